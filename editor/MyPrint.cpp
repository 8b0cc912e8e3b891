// Printing rich text page by page with exact margins.
#include "editor/MyPrint.h"

#include "platform/RichTextBox.h"
#include "store/RuntimeError.h"

#include <QPainter>
#include <QPrinter>
#include <QRectF>

namespace bb {

void PrintRtf(RichTextBox& Box, QPrinter& printer, int LeftMargin, int TopMargin, int RightMargin,
              int BottomMargin)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw RuntimeError(482, "Printer error");

    // The painter's origin is the corner of the printable area; the margins
    // are measured from the paper's edges, so the distance from the paper's
    // edge to the printable area (the printer's physical offset) comes off.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double perTwipX = printer.resolution() / 1440.0;
    const double perTwipY = printer.resolution() / 1440.0;
    const double offsetX = printable.left() - paper.left();
    const double offsetY = printable.top() - paper.top();
    const double left = LeftMargin * perTwipX - offsetX;
    const double top = TopMargin * perTwipY - offsetY;
    const double right = (paper.width() - RightMargin * perTwipX) - offsetX;
    const double bottom = (paper.height() - BottomMargin * perTwipY) - offsetY;
    const QRectF drawing(QPointF(left, top), QPointF(right, bottom));

    const int length = Box.TextLength();
    int first = 0;
    for (;;) {
        const int next = Box.FormatRange(painter, drawing, first);
        // A page that took no text (margins wider than the paper) would
        // repeat for ever: what is left cannot be printed on this paper.
        if (next >= length || next <= first)
            break;
        first = next;
        if (!printer.newPage()) {
            painter.end();
            throw RuntimeError(482, "Printer error");
        }
    }
    if (!painter.end())
        throw RuntimeError(482, "Printer error");
}

} // namespace bb

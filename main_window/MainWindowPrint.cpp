// Printing: the page in the browser pane, the current recipe, or the recipe
// the editor put into the scratch box rtbT.
#include "main_window/MainWindow.h"

#include "editor/MyPrint.h"
#include "platform/BrowserPane.h"
#include "platform/PrintDialog.h"
#include "platform/RichTextBox.h"
#include "store/Host.h"

#include <QPrinter>

namespace bb {

namespace {

constexpr double kPrintFontSize = 14;     // points
constexpr long kPrintColor = 0x000000;    // black
constexpr int kPrintMargin = 1440;        // one inch, in twips, on every side

} // namespace

void MainWindow::PrintIt(bool UseCurrentRecipe)
{
    try {
        // An edit of the reading pane is written before anything is printed.
        SavePendingInPlaceEdit();
        if (!rtbT)
            return;

        // The printer of the dialog; it keeps the last choice for the next print.
        const auto choosePrinter = [this]() -> QPrinter* {
            if (!Printer)
                Printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            const bool chosen = PrintDialog ? PrintDialog(*Printer) : ShowPrintDialog(*Printer, this);
            return chosen ? Printer.get() : nullptr;
        };

        if (UseCurrentRecipe) {
            // A page in the browser pane is printed by the browser itself.
            // What the pane shows decides, not the caption: after the recipe
            // button the caption may still name the page.
            if (RightPane == Pane::Browser && Browser) {
                Browser->setFocus();
                if (QPrinter* printer = choosePrinter())
                    Browser->Print(*printer);
                return;
            }
            if (CurrentRecipe() < 1) {
                Messages()->MsgBox("Please, select a recipe you want to print.", MsgButtons::OK,
                                   MsgIcon::None, kAppTitle);
                return;
            }
            if (!rtbSee)
                return;
            int current = -1;
            ShowRecipe(current);
            rtbT->TextRTF(rtbSee->TextRTF());
        }

        // One size and colour for the whole text: the pane's scaled sizes,
        // its enlarged coloured title and the marks of the search words go;
        // fonts, bold, italic, underline and alignment stay.
        rtbT->SelStart(0);
        rtbT->SelLength(rtbT->TextLength());
        rtbT->SelFontSize(kPrintFontSize);
        rtbT->SelColor(kPrintColor);
        rtbT->SelStart(0);

        QPrinter* printer = choosePrinter();
        if (!printer)
            return;   // cancelled: nothing is printed, no message
        PrintRtf(*rtbT, *printer, kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin);
    } catch (...) {
        // Any failure ends the print without a message.
    }
}

} // namespace bb

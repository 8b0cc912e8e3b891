#pragma once
// Printing to PDF files in place of a printer, and reading back what was
// printed: the pages, their size and the words on them with their boxes in
// points (poppler's pdftotext), and a page as a picture (pdftoppm). Both
// programs come with poppler-utils, which scripts/setup installs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bb::test {

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;   // points from the paper's top left
};

struct PdfPage {
    double width = 0, height = 0;                    // points
    std::vector<PdfWord> words;

    QString Text() const
    {
        QStringList list;
        for (const auto& w : words)
            list << w.text;
        return list.join(' ');
    }
};

// The poppler program `name`, or an empty string (with a test failure) when
// it is missing.
inline QString PopplerTool(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        ADD_FAILURE() << name.toStdString() << " is missing: scripts/setup installs poppler-utils";
    return path;
}

// The pages of a PDF file and the words on each of them.
inline std::vector<PdfPage> ReadPdf(const QString& file)
{
    std::vector<PdfPage> pages;
    const QString tool = PopplerTool("pdftotext");
    if (tool.isEmpty())
        return pages;
    QProcess p;
    p.start(tool, {"-bbox", "-enc", "UTF-8", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << file.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return pages;
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString text = m.captured(7);
            text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"")
                .replace("&apos;", "'");
            pages.back().words.push_back({text, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// Page `page` (1-based) of a PDF file as a picture, `dpi` dots per inch.
inline QImage PdfPageImage(const QString& file, int page, int dpi = 50)
{
    const QString tool = PopplerTool("pdftoppm");
    if (tool.isEmpty())
        return {};
    const QString stem = file + ".page";
    QProcess p;
    p.start(tool, {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                   QString::number(page), "-singlefile", file, stem});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << file.toStdString();
        return {};
    }
    return QImage(stem + ".png");
}

// Whether any pixel of the picture has colour (is not a shade of grey).
inline bool HasColouredPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int hi = std::max({c.red(), c.green(), c.blue()});
            const int lo = std::min({c.red(), c.green(), c.blue()});
            if (hi - lo > 40)
                return true;
        }
    return false;
}

// The smallest rectangle holding every dark pixel (ink) of the picture;
// empty when the page is blank.
inline QRect InkBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Whether any pixel of the picture is dark (ink on the page).
inline bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// A PDF printer in place of the printer the print dialog would choose: US
// Letter paper, portrait, with a printable area `printable` millimetres in
// from the paper's edges (left, top, right, bottom).
inline void MakePdfPrinter(QPrinter& printer, const QString& file, const QMarginsF& printable = {})
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, printable,
                                      QPageLayout::Millimeter));
}

// The print dialog's stand-in: counts its calls, and when it answers "print"
// it has chosen a PDF file.
struct PdfPrintDialog {
    QString file;
    bool print = true;          // false: the user cancels
    QMarginsF printable;        // millimetres, see MakePdfPrinter
    int calls = 0;

    std::function<bool(QPrinter&)> Seam()
    {
        return [this](QPrinter& printer) {
            ++calls;
            if (print)
                MakePdfPrinter(printer, file, printable);
            return print;
        };
    }
};

} // namespace bb::test

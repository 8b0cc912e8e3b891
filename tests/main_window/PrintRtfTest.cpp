// Rich text printed page by page: margins from the paper's edges whatever the
// printer's printable area, every line on exactly one page, full pages.
#include "editor/MyPrint.h"
#include "platform/RichTextBox.h"
#include "store/RuntimeError.h"
#include "tests/main_window/PrintFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bb::test {
namespace {

// Paragraphs "P001 ..." to "Pnnn ...", each wrapping over about two lines of
// short words at 14 points.
std::string NumberedRtf(int paragraphs)
{
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 ";
    for (int i = 1; i <= paragraphs; ++i) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "P%03d", i);
        s += tag;
        s += " salt the fish and set it in a pan with oil, dill and a bit of lime; "
             "turn it once and cook it on a low heat till it is done\\par\r\n";
    }
    return s + "}";
}

// The paragraph numbers in the order they were printed, over all pages.
std::vector<int> PrintedParagraphs(const std::vector<PdfPage>& pages)
{
    static const QRegularExpression tag("^P(\\d{3})$");
    std::vector<int> numbers;
    for (const auto& page : pages)
        for (const auto& w : page.words)
            if (const auto m = tag.match(w.text); m.hasMatch())
                numbers.push_back(m.captured(1).toInt());
    return numbers;
}

struct MarginCase {
    const char* name;
    QMarginsF printable;   // the printer's unprintable edges, millimetres
    int left, top, right, bottom;   // twips from the paper's edges
};
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

class PrintRtfMargins : public ::testing::TestWithParam<MarginCase> {
protected:
    QTemporaryDir dir;
    RichTextBox box;
};

TEST_P(PrintRtfMargins, LongTextFillsPagesInsideTheMarginsAndLosesNoLine)
{
    const MarginCase c = GetParam();
    const int paragraphs = 60;
    box.TextRTF(NumberedRtf(paragraphs));
    const QString file = dir.filePath("long.pdf");
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, file, c.printable);

    PrintRtf(box, printer, c.left, c.top, c.right, c.bottom);

    const double left = c.left / 20.0, top = c.top / 20.0;   // points
    const double right = 612 - c.right / 20.0, bottom = 792 - c.bottom / 20.0;
    auto pages = ReadPdf(file);
    ASSERT_GE(pages.size(), 3u);

    std::vector<int> expected;
    for (int i = 1; i <= paragraphs; ++i)
        expected.push_back(i);
    EXPECT_EQ(PrintedParagraphs(pages), expected);

    for (size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(page.width, 612);
        EXPECT_DOUBLE_EQ(page.height, 792);
        ASSERT_FALSE(page.words.empty());
        double minX = 1e9, minY = 1e9, maxX = 0, maxY = 0;
        for (const auto& w : page.words) {
            minX = std::min(minX, w.xMin);
            minY = std::min(minY, w.yMin);
            maxX = std::max(maxX, w.xMax);
            maxY = std::max(maxY, w.yMax);
        }
        // Inside the margins, and the text starts at the left and top margins
        // and wraps near the right one.
        EXPECT_GE(minX, left - 0.5);
        EXPECT_LE(minX, left + 3);
        EXPECT_GE(minY, top - 0.5);
        EXPECT_LE(minY, top + 8);
        EXPECT_LE(maxX, right + 0.5);
        EXPECT_GE(maxX, right - 40);
        EXPECT_LE(maxY, bottom + 0.5);
        // Every page but the last is full: less than two lines left over.
        if (i + 1 < pages.size()) {
            EXPECT_GE(maxY, bottom - 2 * 14 * 1.4);
        }
        // What shows on paper (at 72 dots per inch, a dot is a point) lies
        // inside the margins too.
        const QRect ink = InkBounds(PdfPageImage(file, int(i) + 1, 72));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), left - 1);
        EXPECT_GE(ink.top(), top - 1);
        EXPECT_LE(ink.right(), right + 1);
        EXPECT_LE(ink.bottom(), bottom + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrintRtfMargins,
    ::testing::Values(MarginCase{"WholePaperPrintable_OneInch", {0, 0, 0, 0}, 1440, 1440, 1440, 1440},
                      MarginCase{"OffsetPrintableArea_OneInch", {10, 15, 5, 20}, 1440, 1440, 1440, 1440},
                      MarginCase{"OffsetPrintableArea_UnevenMargins", {6, 6, 6, 6}, 720, 2880, 2160, 1440}),
    [](const auto& info) { return std::string(info.param.name); });

class PrintRtfTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RichTextBox box;
    QPrinter printer{QPrinter::HighResolution};

    std::vector<PdfPage> Print(int left = 1440, int top = 1440, int right = 1440, int bottom = 1440)
    {
        const QString file = dir.filePath("out.pdf");
        MakePdfPrinter(printer, file);
        PrintRtf(box, printer, left, top, right, bottom);
        return ReadPdf(file);
    }
};

TEST_F(PrintRtfTest, ShortTextIsOnePage)
{
    box.TextRTF(NumberedRtf(2));
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Text().startsWith("P001 salt the fish")) << pages[0].Text().toStdString();
    EXPECT_EQ(PrintedParagraphs(pages), (std::vector<int>{1, 2}));
}

// Paragraphs "Line 1" to "Line n", one line each.
std::string LinesRtf(int lines)
{
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 ";
    for (int i = 1; i <= lines; ++i)
        s += "Line " + std::to_string(i) + "\\par\r\n";
    return s + "}";
}

TEST_F(PrintRtfTest, EachLineIsPrintedOnceOverTwoPages)
{
    // Enough lines for a second page: the page after the first holds none of
    // the lines of the page before, not even above its top margin where the
    // paper would not show it (the file's text would).
    const int lines = 50;
    box.TextRTF(LinesRtf(lines));
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    std::map<QString, int> printed;
    for (const auto& page : pages)
        for (size_t i = 0; i + 1 < page.words.size(); ++i)
            if (page.words[i].text == "Line")
                ++printed[page.words[i + 1].text];
    ASSERT_EQ(printed.size(), size_t(lines));
    for (const auto& [number, count] : printed)
        EXPECT_EQ(count, 1) << "Line " << number.toStdString();
    // The second page starts inside its top margin.
    ASSERT_FALSE(pages[1].words.empty());
    for (const auto& w : pages[1].words)
        EXPECT_GE(w.yMin, 72 - 0.5) << w.text.toStdString();
}

TEST_F(PrintRtfTest, EmptyBoxIsOneEmptyPage)
{
    box.TextRTF("");
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].words.empty());
}

TEST_F(PrintRtfTest, MarginsWiderThanThePaperEndWithOnePage)
{
    box.TextRTF(NumberedRtf(5));
    const auto pages = Print(7000, 1440, 7000, 1440);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(PrintRtfTest, PrinterThatCannotStartRaisesPrinterError)
{
    box.TextRTF(NumberedRtf(1));
    MakePdfPrinter(printer, dir.filePath("no such folder/out.pdf"));
    try {
        PrintRtf(box, printer, 1440, 1440, 1440, 1440);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 482);
    }
}

} // namespace
} // namespace bb::test

/*
 * Checks that BrowserPane opens local HTML files at a named or id anchor, with that heading at the
 * top of the view. It also checks that addresses split at the last hash, that missing files get
 * the pane's own error page, that only links to local files are followed, and that printing yields
 * several PDF pages whose count ignores the screen font. Text in code page 1252 without a charset
 * must read correctly. Each test writes its pages into a fresh temporary directory through Write
 * and navigates the pane to them, and TopLine reports which block sits at the top of the shown
 * pane.
 */
#include "platform/BrowserPane.h"

#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using bb::BrowserPane;

namespace {

// A long page with a heading "Bimini" (anchor TheBiminiTwist) far down and an
// id-anchored heading "Palomar" further on, and a link to a second file.
QString LongPage()
{
    // The link target has a blank in its name, matching the file FollowsLinksToLocalFiles writes.
    // The 80-paragraph fillers push each heading far enough down that reaching it needs a scroll.
    QString html = "<html><body><h1>Knots</h1><p><a href=\"other page.htm#Second\">other</a></p>";
    for (int i = 0; i < 80; ++i)
        html += QString("<p>Filler line %1</p>").arg(i);
    html += "<h2><a name=\"TheBiminiTwist\"></a>Bimini</h2>";
    for (int i = 0; i < 80; ++i)
        html += QString("<p>More filler %1</p>").arg(i);
    html += "<h2 id=\"PalomarKnot\">Palomar</h2>";
    for (int i = 0; i < 80; ++i)
        html += QString("<p>Tail %1</p>").arg(i);
    return html + "</body></html>";
}

// The pane is shown at 400 by 300, so layout and scrolling take place and a top line exists to
// read.
class BrowserPaneTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    BrowserPane pane;

    void SetUp() override
    {
        pane.resize(400, 300);
        pane.show();
    }

    // Writes the HTML as UTF-8 into the temporary directory and returns the full path; a failed
    // open is reported but does not end the test.
    QString Write(const QString& name, const QString& html)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
        return path;
    }

    // The text of the first block visible at the top of the view.
    QString TopLine() { return pane.cursorForPosition(QPoint(5, 5)).block().text(); }
};

} // namespace

TEST_F(BrowserPaneTest, OpensAtAnAnchorWithTheHeadingAtTheTop)
{
    const QString path = Write("Knots.htm", LongPage());
    struct Case { QString suffix; QString top; };
    // The empty suffix opens the page at its start, and mid(1) of an empty string gives the empty
    // anchor expected.
    for (const Case& c : {Case{"#TheBiminiTwist", "Bimini"}, Case{"#PalomarKnot", "Palomar"},
                          Case{"", "Knots"}}) {
        pane.Navigate(path + c.suffix);
        EXPECT_EQ(TopLine(), c.top) << c.suffix.toStdString();
        EXPECT_TRUE(pane.PageFound());
        EXPECT_EQ(pane.CurrentFile(), path);
        EXPECT_EQ(pane.CurrentAnchor(), c.suffix.mid(1));
    }
}

TEST_F(BrowserPaneTest, BlanksAndHashInTheNameSplitAtTheLastHash)
{
    // The file name itself holds blanks and a '#1'.
    const QString path = Write("SEAFOOD-buying #1 and prep.htm", LongPage());
    pane.Navigate(path + "#TheBiminiTwist");
    EXPECT_TRUE(pane.PageFound());
    EXPECT_EQ(pane.CurrentFile(), path);
    EXPECT_EQ(pane.CurrentAnchor(), "TheBiminiTwist");
    EXPECT_EQ(TopLine(), "Bimini");

    pane.Navigate(path);   // the "#" belongs to the name and there is no anchor
    EXPECT_TRUE(pane.PageFound());
    EXPECT_EQ(pane.CurrentFile(), path);
    EXPECT_EQ(TopLine(), "Knots");

    QString file, anchor;
    // With several hashes, the anchor is only what follows the last one: 'a#b#c' gives file 'a#b'
    // and anchor 'c'.
    BrowserPane::SplitAddress("a#b#c", file, anchor);
    EXPECT_EQ(file, "a#b");
    EXPECT_EQ(anchor, "c");
}

TEST_F(BrowserPaneTest, MissingFileShowsOurErrorPage)
{
    const QString missing = dir.filePath("Help.htm");
    // CurrentFile is the path without its anchor, even when the file does not exist.
    pane.Navigate(missing + "#Top");
    EXPECT_FALSE(pane.PageFound());
    EXPECT_EQ(pane.CurrentFile(), missing);
    EXPECT_TRUE(pane.toPlainText().contains("The page Help.htm could not be found."));

    // Once the file is there, the same address opens it.
    Write("Help.htm", "<html><body><h1>Help</h1></body></html>");
    // The earlier miss does not stick: the same address opens the file once it has been written.
    pane.Navigate(missing);
    EXPECT_TRUE(pane.PageFound());
    EXPECT_EQ(pane.toPlainText().trimmed(), "Help");
}

TEST_F(BrowserPaneTest, FollowsLinksToLocalFiles)
{
    const QString first = Write("Knots.htm", LongPage());
    QString second = "<html><body><h1>Other</h1>";
    for (int i = 0; i < 80; ++i)
        second += QString("<p>x %1</p>").arg(i);
    second += "<h2><a name=\"Second\"></a>Second heading</h2>";
    for (int i = 0; i < 80; ++i)
        second += QString("<p>y %1</p>").arg(i);
    const QString other = Write("other page.htm", second + "</body></html>");

    pane.Navigate(first);
    // The spy starts after the first Navigate, so it counts only the followed link.
    QSignalSpy changed(&pane, &BrowserPane::DocumentChanged);
    // Follow the link as a click on it would.
    pane.setSource(QUrl::fromLocalFile(first).resolved(QUrl("other%20page.htm#Second")));
    EXPECT_EQ(pane.CurrentFile(), other);
    EXPECT_EQ(pane.CurrentAnchor(), "Second");
    EXPECT_EQ(TopLine(), "Second heading");
    EXPECT_EQ(changed.count(), 1);

    pane.setSource(QUrl("https://example.org/"));   // not a local document: stays
    EXPECT_EQ(pane.CurrentFile(), other);
    EXPECT_EQ(TopLine(), "Second heading");

    // A local link to a file that does not exist shows the error page instead.
    pane.setSource(QUrl::fromLocalFile(dir.filePath("gone.htm")));   // a broken link
    EXPECT_FALSE(pane.PageFound());
    EXPECT_TRUE(pane.toPlainText().contains("The page gone.htm could not be found."));
}

TEST_F(BrowserPaneTest, PrintsTheDocumentOnShow)
{
    pane.Navigate(Write("Knots.htm", LongPage()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("out.pdf");
    printer.setOutputFileName(pdf);
    pane.Print(printer);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counting '/Type /Page' followed by a newline, return or blank leaves out '/Type /Pages', so
    // a count above one means the long page printed on several pages.
    EXPECT_GT(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

// The window scales the text on the screen; the printed pages do not change
// with it.
TEST_F(BrowserPaneTest, ThePrintedPagesDoNotFollowTheScreensTextSize)
{
    pane.Navigate(Write("Knots.htm", LongPage()));
    auto pages = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        pane.Print(printer);
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        return bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ");
    };
    // One print at the default font gives the reference page count, and a 30-point screen font
    // must not change it.
    const qsizetype plain = pages("plain.pdf");
    QFont large = pane.font();
    large.setPointSize(30);
    pane.setFont(large);
    EXPECT_EQ(pages("large.pdf"), plain);
}

TEST_F(BrowserPaneTest, CodePage1252WithoutCharsetIsReadAsSuch)
{
    struct Case { QByteArray bytes; QString text; };
    // The first case has no charset and bytes that are not valid UTF-8, to be read as code page
    // 1252; the second is valid UTF-8; the third declares iso-8859-1.
    const std::vector<Case> cases = {
        {"<html><body>FISHERMEN\x92S Saut\xe9ing</body></html>", "FISHERMEN\u2019S Saut\u00e9ing"},
        {"<html><body>UTF-8 caf\xc3\xa9</body></html>", "UTF-8 caf\u00e9"},
        {"<html><head><meta charset=\"iso-8859-1\"></head><body>d\xe9" "clar\xe9</body></html>",
         "d\u00e9clar\u00e9"}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, so no earlier page is reused.
        const QString path = dir.filePath(QString("doc%1.htm").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        pane.Navigate(path);
        EXPECT_EQ(pane.toPlainText(), c.text) << c.bytes.toStdString();
    }
}

// The print command of the main window and of the editor: what reaches the
// paper, what the user is told, and what a cancelled dialog leaves.
#include "platform/BrowserPane.h"
#include "tests/main_window/PrintFixture.h"
#include "tests/main_window/ReadingTestFixture.h"

#include <QTextBlock>
#include <functional>
#include <QTextCursor>
#include <QTextFragment>

namespace bb::test {
namespace {

// Runs the reading fixture's window over five stocked recipes (two sound, three damaged) and a
// knots page, and points the print dialog at a PDF file in a temporary folder, so that each test
// can read back what was printed.
class PrintItTest : public ReadingTest {
protected:
    QTemporaryDir out;
    PdfPrintDialog dialog;

    void SetUp() override
    {
        ReadingTest::SetUp();
        // Recipes 3, 4 and 5 are malformed RTF (unclosed groups with out-of-range control words,
        // control bytes with a stray picture group cut to 25 bytes, and 3000 open braces);
        // DamagedRecipesPrintWithoutFailing prints each of them.
        df.Stock({
            {"Crab Cakes", RecipeRtf("Crab Cakes", {"Fold the crab into the crabmeat.", "Fry the cakes, then more crab."})},
            {"Chowder", RecipeRtf("Chowder", {"Clams and potatoes."})},
            {"Broken", "{\\rtf1\\ansi {\\b unclosed {{{{ \\fs-999999 \\u99999999 \\bin5 ab"},
            {"Garbage", std::string("\x01\x02}}}{\\pict\\jpegblip 0102zz}\x00\xff", 25)},
            {"Deep", std::string(3000, '{') + "deep"},
        });
        df.File("Data/Knots.htm",
                "<html><body><h1>Bowline knot</h1><p>Make a loop that will not slip.</p></body></html>");
        dialog.file = out.filePath("printed.pdf");
    }

    // The window only exists once Start has run, so the dialog seam can only be set afterwards;
    // the data files from SetUp must already be in place by then.
    void StartWindow(const std::string& commandLine = "")
    {
        ASSERT_TRUE(Start(commandLine));
        w->PrintDialog = dialog.Seam();
    }

    // The PDF is written only when the dialog answered "print", so tests that print more than once
    // remove it first.
    bool Printed() const { return QFileInfo::exists(dialog.file); }
    std::vector<PdfPage> Pages() const { return ReadPdf(dialog.file); }

    // Every character of rtbT: its size (points) and colour (&HBBGGRR).
    std::vector<std::pair<double, long>> ScratchFormats() const
    {
        std::vector<std::pair<double, long>> formats;
        for (QTextBlock b = w->rtbT->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                const QColor c = f.foreground().color();
                // The colour is packed with red in the low byte, as &HBBGGRR: black gives 0, and
                // pure blue gives 0xFF0000 = 16711680.
                formats.push_back({f.fontPointSize(), long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16)});
            }
        return formats;
    }
};

TEST_F(PrintItTest, NoCurrentRecipeAsksForOneAndPrintsNothing)
{
    StartWindow();
    // With -1 as the current recipe there is nothing to print: PrintIt must show its message
    // before the dialog is ever called.
    w->CurrentRecipe(-1);
    // true prints what the window's pane shows; false prints the editor's box rtbT.
    w->PrintIt(true);

    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Please, select a recipe you want to print.");
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(msgs.shown[0].title, "Brinebook");
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_FALSE(Printed());
}

TEST_F(PrintItTest, CurrentRecipePrintsInOneSizeAndBlack)
{
    StartWindow();
    w->SearchWords = "crab";   // marked in blue in the pane
    int one = 1;
    w->ShowRecipe(one);
    int two = 2;
    w->CurrentRecipe(two);     // the pane still shows recipe 1; 2 is current
    w->rtbT->Text("left over from a search");

    w->PrintIt(true);

    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(dialog.calls, 1);
    // The current recipe is shown again and is what is printed.
    EXPECT_TRUE(PaneText().startsWith("Chowder\r")) << PaneText().toStdString();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Text(), "Chowder Clams and potatoes.");
    // Once printing is done, rtbT holds no leftover text and no search marking: every fragment is
    // 14 points and black.
    for (const auto& [size, colour] : ScratchFormats()) {
        EXPECT_EQ(size, 14);
        EXPECT_EQ(colour, 0);
    }
}

TEST_F(PrintItTest, TitleAndSearchWordsPrintLikeTheBody)
{
    StartWindow();
    w->SearchWords = "crab";
    int one = 1;
    w->ShowRecipe(one);

    w->PrintIt(true);

    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Text(), "Crab Cakes Fold the crab into the crabmeat. Fry the cakes, then more crab.");
    // The title is no taller than the body, and nothing is in colour.
    const auto& words = pages[0].words;
    ASSERT_GE(words.size(), 3u);
    // The word boxes come from pdftotext: words[0] is "Crab" from the title, words[1] "Cakes", and
    // words[2] "Fold", the first word of the body.
    const double title = words[0].yMax - words[0].yMin;
    const double body = words[2].yMax - words[2].yMin;
    EXPECT_NEAR(title, body, 0.5);
    // The page is rendered at 50 dots per inch; a pixel counts as coloured when its channels
    // differ by more than 40.
    const QImage page = PdfPageImage(dialog.file, 1);
    EXPECT_TRUE(HasInk(page));
    EXPECT_FALSE(HasColouredPixel(page));
}

TEST_F(PrintItTest, CancelledDialogPrintsNothingAndSaysNothing)
{
    StartWindow();
    // With print false, the seam returns false and leaves the printer unset, so no file can
    // appear.
    dialog.print = false;
    int one = 1;
    w->ShowRecipe(one);
    w->PrintIt(true);
    w->rtbT->Text("the editor's recipe");
    w->PrintIt(false);

    // Both calls reached the dialog, once for the pane and once for the editor; neither showed a
    // message.
    EXPECT_EQ(dialog.calls, 2);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_FALSE(Printed());
}

TEST_F(PrintItTest, EditorsTextIsPrintedEvenWhileTheBrowserShowsAPage)
{
    StartWindow();
    w->lblCategory->setText("KNOTS");
    w->ShowBrowser(w->strPath() + "Knots.htm");
    w->rtbT->Text("Editor's Pie\rLayer the cod and the pastry.");

    // false prints rtbT even though the pane shows a browser page, and the editor's text stays as
    // typed.
    w->PrintIt(false);

    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Text(), "Editor's Pie Layer the cod and the pastry.");
    EXPECT_EQ(w->rtbT->Text(), "Editor's Pie\rLayer the cod and the pastry.");
}

TEST_F(PrintItTest, BrowserPageIsPrintedByTheBrowser)
{
    StartWindow();
    w->lblCategory->setText("KNOTS");
    w->ShowBrowser(w->strPath() + "Knots.htm");
    ASSERT_TRUE(w->BrowserIsNeeded());
    int one = 1;
    w->CurrentRecipe(one);
    w->rtbT->Text("untouched");

    w->PrintIt(true);

    EXPECT_EQ(dialog.calls, 1);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    // The browser prints in its own way (with a page number).
    EXPECT_TRUE(pages[0].Text().startsWith("Bowline knot Make a loop that will not slip."))
        << pages[0].Text().toStdString();
    // The browser printed the page itself, so the scratch box was left as it was.
    EXPECT_EQ(w->rtbT->Text(), "untouched");
    EXPECT_TRUE(msgs.shown.empty());
}

// After a page of the browser pane, the recipe button puts the recipe back on
// view under its category's heading: Print prints the recipe.
TEST_F(PrintItTest, ThePaneOnViewIsPrintedAfterTheRecipeButtonLeftAPage)
{
    df.File("Data/Help.htm", "<html><body><h1>Help page</h1></body></html>");
    const std::vector<std::pair<std::string, std::function<void(MainWindow&)>>> pages = {
        {"Help", [](MainWindow& m) { m.ibHelp_Click(); }},
        {"KNOTS",
         [](MainWindow& m) {
             m.lblCategory->setText("KNOTS");
             m.ShowKnots();
         }},
        {"BUYING AND PREPARATION TIPS",
         [](MainWindow& m) {
             m.lblCategory->setText("BUYING AND PREPARATION TIPS");
             m.ShowTips();
         }},
    };
    for (const auto& [caption, open] : pages) {
        SCOPED_TRACE(caption);
        // Each case starts a new window, and the previous case's PDF is removed so that Pages
        // reads only this case's output.
        QFile::remove(dialog.file);
        StartWindow();
        int two = 2;
        // Recipe 2 is "Chowder", which is why the copy printed must read "Chowder Clams and
        // potatoes." after the pane returns to text.
        w->CurrentRecipe(two);
        open(*w);
        ASSERT_EQ(w->RightPane, MainWindow::Pane::Browser);
        w->ibRecipeButton_Click();
        // The heading must come back to the category that the recipe was last shown from.
        ASSERT_EQ(w->lblCategory->text().toStdString(), w->strLastRecipeCategory);
        ASSERT_EQ(w->RightPane, MainWindow::Pane::Text);

        w->PrintIt(true);

        EXPECT_TRUE(msgs.shown.empty());
        const auto printed = Pages();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].Text(), "Chowder Clams and potatoes.");
    }
}

TEST_F(PrintItTest, DamagedRecipesPrintWithoutFailing)
{
    StartWindow();
    // Recipes 3 to 5 are the damaged ones; each only has to produce a file with at least one page.
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE("recipe " + std::to_string(n));
        QFile::remove(dialog.file);
        w->ShowRecipe(n);
        w->PrintIt(true);
        EXPECT_TRUE(Printed());
        EXPECT_GE(Pages().size(), 1u);
    }
}

TEST_F(PrintItTest, EmptyScratchBoxPrintsOneBlankPage)
{
    StartWindow();
    w->rtbT->Text("");
    w->PrintIt(false);

    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].words.empty());
    // No pixel darker than grey 128 may appear on the page, so not even a box or a rule is
    // printed.
    EXPECT_FALSE(HasInk(PdfPageImage(dialog.file, 1)));
}

TEST_F(PrintItTest, PendingInPlaceEditIsSavedAndPrinted)
{
    // After "/E", the text typed into the shown recipe is an unsaved edit; PrintIt must store it
    // in recipe 1 before printing it.
    StartWindow("/E");
    int one = 1;
    w->ShowRecipe(one);
    TypeAtEnd(" zander");

    w->PrintIt(true);

    EXPECT_NE(StoredRtf(1).find("zander"), std::string::npos);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Text().endsWith("zander")) << pages[0].Text().toStdString();
}

TEST_F(PrintItTest, NextDialogStartsFromTheLastChoice)
{
    StartWindow();
    int one = 1;
    w->ShowRecipe(one);
    w->PrintIt(true);
    ASSERT_TRUE(Printed());

    QString offered;
    // This seam records the file that the printer offers and then cancels; the offered file must
    // be the one chosen in the previous dialog.
    w->PrintDialog = [&](QPrinter& printer) {
        offered = printer.outputFileName();
        return false;
    };
    w->PrintIt(true);
    EXPECT_EQ(offered, dialog.file);
}

} // namespace
} // namespace bb::test

// Recipe pictures: finding the file, the three layouts, pictures that cannot
// be shown; the browser pane and hiding every control for a re-layout.
#include "tests/main_window/ReadingTestFixture.h"

#include "platform/BrowserPane.h"

#include <QFrame>

#include <filesystem>

namespace bb::test {
namespace {

// ---------------------------------------------------------------------------
// Finding the picture file
// ---------------------------------------------------------------------------

class PictureLookupTest : public ReadingTest {
protected:
    // The stock pictures in a folder of their own (as on a disc), the custom
    // ones in the data folder.
    std::string stock, custom;
    void StartWithFolders()
    {
        ASSERT_TRUE(Start());
        df.Folder("CD/Food Photos");
        stock = df.Path("CD/Food Photos/");
        custom = df.Data() + "Food Photos/";
        w->Store->strStockPicturePath = stock;
        w->Store->strCustomPicturePath = custom;
    }
};

TEST_F(PictureLookupTest, FindsFirstExtensionInOrderInTheRightFolder)
{
    StartWithFolders();
    if (HasFatalFailure())
        return;
    std::filesystem::remove(df.Path("Data/Food Photos/3.jpg"));
    struct Case {
        std::string name;                 // what is asked for
        std::vector<std::string> files;   // files made, relative to Root()
        std::string found;                // expected, relative to Root(); "" none
    };
    const Case cases[] = {
        {"2", {"CD/Food Photos/2.gif", "CD/Food Photos/2.jpg"}, "CD/Food Photos/2.jpg"},
        {"1", {"CD/Food Photos/1.gif", "CD/Food Photos/1.bmp"}, "CD/Food Photos/1.bmp"},
        {"5", {"CD/Food Photos/5.gif"}, "CD/Food Photos/5.gif"},
        // Mixed case on disk is found and named as it is on disk.
        {"4", {"CD/Food Photos/4.JPG"}, "CD/Food Photos/4.JPG"},
        // A stock recipe's picture given in edit mode lies in the custom
        // folder and comes before the stock one.
        {"3", {"CD/Food Photos/3.jpg", "Data/Food Photos/3.gif"}, "Data/Food Photos/3.gif"},
        // The user's recipe: custom folder first, then the stock folder.
        {"6", {"Data/Food Photos/6.bmp", "CD/Food Photos/6.jpg"}, "Data/Food Photos/6.bmp"},
        {"7", {"CD/Food Photos/7.jpg"}, "CD/Food Photos/7.jpg"},
        // A title; a trailing blank is found on the second try.
        {"Salmon Family", {"CD/Food Photos/Salmon Family.jpg"}, "CD/Food Photos/Salmon Family.jpg"},
        {"Shrimp ", {"CD/Food Photos/Shrimp.gif"}, "CD/Food Photos/Shrimp.gif"},
        {"Nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : c.files)
            df.File(f, "picture");   // only its name matters here
        const std::string want = c.found.empty() ? "" : df.Path(c.found);
        EXPECT_EQ(w->CheckForAPicture(c.name), want);
        EXPECT_EQ(w->strPictureFileName, want);
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PictureLookupTest, FourDotsMeansTheCurrentRecipe)
{
    StartWithFolders();
    if (HasFatalFailure())
        return;
    Picture("CD/Food Photos/5.jpg", 8, 8);
    w->CurrentRecipe(5);
    EXPECT_EQ(w->CheckForAPicture("...."), df.Path("CD/Food Photos/5.jpg"));
}

// A missing stock picture folder is told once per session: on a disc the
// user is asked for it (OK looks again, Cancel gives up), on a local
// cookbook no disc can help and none is asked for. Custom numbers and titles
// never ask.
TEST_F(PictureLookupTest, MissingStockFolderIsToldOncePerSession)
{
    const std::string disc = "Can't find picture folder.\rPlease, make sure the CD is in the drive.";
    const std::string local = "Can't find picture folder.\rThe folder \"Food Photos\" is missing from the data "
                              "folder, so the recipes are shown without their pictures.";
    struct Case {
        const char* name;
        bool onDisc;
        std::vector<MsgResult> answers;
        std::vector<std::string> told;
        MsgButtons buttons;
    };
    const Case cases[] = {
        {"a disc: asked until given up", true, {MsgResult::OK, MsgResult::Cancel}, {disc, disc}, MsgButtons::OKCancel},
        {"a local cookbook: told, no disc asked for", false, {}, {local}, MsgButtons::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.shown.clear();
        StartWithFolders();
        if (HasFatalFailure())
            return;
        if (c.onDisc)
            w->Store->strPathCD = df.Path("NoDisc/");
        w->Store->strStockPicturePath = df.Path("NoDisc/Food Photos/");
        w->strPictureFileName = "old";
        msgs.answers.assign(c.answers.begin(), c.answers.end());
        // Four stock recipes looked up, as four clicks on their rows.
        for (const char* n : {"2", "1", "2", "5"}) {
            EXPECT_EQ(w->CheckForAPicture(n), "") << n;
            EXPECT_EQ(w->strPictureFileName, "") << n;
        }
        w->CheckForAPicture("6");
        w->CheckForAPicture("Salmon");
        EXPECT_EQ(msgs.Texts(), c.told);
        for (const auto& m : msgs.shown) {
            EXPECT_EQ(m.buttons, c.buttons);
            EXPECT_EQ(m.title, "Brinebook");
        }
    }
}

TEST_F(ReadingTest, MissingFolderThenCancelShowsTheText)
{
    ASSERT_TRUE(Start());
    // Only the disc holds recipe 3's picture.
    std::filesystem::remove(df.Path("Data/Food Photos/3.jpg"));
    w->Store->strPathCD = df.Path("NoDisc/");
    w->Store->strStockPicturePath = df.Path("NoDisc/Food Photos/");
    msgs.answers = {MsgResult::Cancel};
    w->CurrentRecipe(3);
    w->ShowCurRecipePicture();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(PaneText().startsWith("Grilled Salmon"));
}

TEST_F(ReadingTest, RecipeOutsideThePicturesSetShowsItsText)
{
    ASSERT_TRUE(Start());
    Picture("Data/Food Photos/2.jpg", 8, 8);   // a file, but 2 is not in the set
    w->CurrentRecipe(2);
    w->ShowCurRecipePicture();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_EQ(w->strPictureFileName, "");
    EXPECT_TRUE(PaneText().startsWith("Chowder"));
}

// ---------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------

TEST(PictureLayoutTest, FitCentresThePictureInTheBox)
{
    struct Case {
        double boxL, boxT, boxW, boxH, picH, picW;
        double frL, frT, frW, frH;
    };
    const Case cases[] = {
        // Twice as wide as high into a 12810 x 8685 box: the width fills.
        {6000, 3870, 12810, 8685, 1000, 2000, 6000, 3870 + (8685 - 6405) / 2.0, 12810, 6405},
        // Tall picture: the height fills, 8685 x 4342 (4342.5 to even).
        {6000, 3870, 12810, 8685, 2000, 1000, 6000 + (12810 - 4342) / 2.0, 3870, 4342, 8685},
        // Smaller than the box: enlarged to fit as well.
        {0, 0, 1000, 1000, 10, 20, 0, 250, 1000, 500},
    };
    for (const Case& c : cases) {
        const auto r = MainWindow::FitPicture(c.boxL, c.boxT, c.boxW, c.boxH, c.picH, c.picW);
        EXPECT_TRUE(r.Fitted);
        EXPECT_DOUBLE_EQ(r.FrameLeft, c.frL);
        EXPECT_DOUBLE_EQ(r.FrameTop, c.frT);
        EXPECT_DOUBLE_EQ(r.FrameWidth, c.frW);
        EXPECT_DOUBLE_EQ(r.FrameHeight, c.frH);
        // The picture fills the frame exactly.
        EXPECT_DOUBLE_EQ(r.PicLeft, 0);
        EXPECT_DOUBLE_EQ(r.PicTop, 0);
        EXPECT_DOUBLE_EQ(r.PicWidth, c.frW);
        EXPECT_DOUBLE_EQ(r.PicHeight, c.frH);
    }
}

TEST(PictureLayoutTest, FillCoversTheBoxAndCutsEqually)
{
    // Twice as wide as high on the 12845 x 8745 pane: the height equals the
    // pane's, the sides are cut off equally. The ratio is taken from the
    // fitted size (6422 x 12845, 6422.5 rounded to even), so the width is
    // 8745 / (6422 / 12845) rounded.
    auto r = MainWindow::FillWithPicture(5970, 3830, 12845, 8745, 1000, 2000);
    EXPECT_TRUE(r.Fitted);
    EXPECT_DOUBLE_EQ(r.FrameLeft, 5970);
    EXPECT_DOUBLE_EQ(r.FrameTop, 3830);
    EXPECT_DOUBLE_EQ(r.FrameWidth, 12845);
    EXPECT_DOUBLE_EQ(r.FrameHeight, 8745);
    EXPECT_DOUBLE_EQ(r.PicHeight, 8745);
    EXPECT_DOUBLE_EQ(r.PicWidth, 17491);
    EXPECT_DOUBLE_EQ(r.PicTop, 0);
    EXPECT_DOUBLE_EQ(r.PicLeft, (12845 - 17491) / 2.0);

    // A tall picture: the width equals the pane's, top and bottom cut
    // equally (fitted 500 x 167, ratio 500 / 167).
    r = MainWindow::FillWithPicture(0, 0, 1000, 500, 3000, 1000);
    EXPECT_DOUBLE_EQ(r.PicWidth, 1000);
    EXPECT_DOUBLE_EQ(r.PicHeight, 2994);
    EXPECT_DOUBLE_EQ(r.PicTop, (500 - 2994) / 2.0);
    EXPECT_DOUBLE_EQ(r.PicLeft, 0);
}

TEST(PictureLayoutTest, PictureWithoutSizeLeavesAnEmptyFrame)
{
    for (auto [h, w] : {std::pair{0.0, 0.0}, {0.0, 100.0}, {100.0, 0.0}}) {
        auto r = MainWindow::FitPicture(100, 200, 1000, 800, h, w);
        EXPECT_FALSE(r.Fitted);
        EXPECT_DOUBLE_EQ(r.FrameWidth, 0);
        EXPECT_DOUBLE_EQ(r.FrameHeight, 0);
        r = MainWindow::FillWithPicture(100, 200, 1000, 800, h, w);
        EXPECT_FALSE(r.Fitted);
        EXPECT_DOUBLE_EQ(r.FrameWidth, 0);
        EXPECT_DOUBLE_EQ(r.PicWidth, 0);
    }
}

TEST_F(ReadingTest, RecipePictureIsFittedOnTheWatermark)
{
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);
    w->ShowCurRecipePicture();
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Picture);
    EXPECT_EQ(w->strPictureFileName, df.Path("Data/Food Photos/3.jpg"));
    const QRect box = w->imgWaterMark[3]->geometry();
    const QRect fr = w->frPic->geometry();
    // Twice as wide as high: the width fills the box, centred vertically.
    EXPECT_NEAR(fr.width(), box.width(), 1);
    EXPECT_NEAR(fr.height(), box.width() / 2.0, 1);
    EXPECT_NEAR(fr.center().y(), box.center().y(), 1);
    EXPECT_EQ(w->imgPicture->geometry(), QRect(QPoint(0, 0), fr.size()));
    EXPECT_TRUE(w->imgPicture->HasPicture());
}

TEST_F(ReadingTest, FavoritesInDescriptionModeFillsThePane)
{
    ASSERT_TRUE(Start());
    w->lblCategory->setText("MY FAVORITES");
    w->booEncyclopediaMode = true;
    Pane().Text(QString());
    w->strPictureFileName = df.Path("Data/Food Photos/3.jpg");
    w->UpdatePicture(0, false);
    EXPECT_EQ(w->frPic->geometry(), w->ShapeBrowser->geometry());
    const QRect img = w->imgPicture->geometry();
    EXPECT_NEAR(img.height(), w->ShapeBrowser->height(), 1);
    EXPECT_LT(img.x(), 0);
    EXPECT_NEAR(img.x() + img.width() / 2.0, w->ShapeBrowser->width() / 2.0, 1);
}

TEST_F(ReadingTest, DescriptionPictureGoesBesideTheText)
{
    ASSERT_TRUE(Start());
    w->lblCategory->setText("CRAB");
    w->booEncyclopediaMode = true;
    Pane().Text("Crab family.");
    w->strPictureFileName = df.Path("Data/Food Photos/3.jpg");
    w->UpdatePicture(0, false);
    const QRect box = w->Shape3->geometry();
    const QRect fr = w->frPic->geometry();
    EXPECT_NEAR(fr.width(), box.width(), 1);
    EXPECT_NEAR(fr.center().y(), box.center().y(), 1);
}

TEST_F(ReadingTest, PictureThatCannotBeLoadedLeavesTheFrameEmpty)
{
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);
    w->ShowCurRecipePicture();
    ASSERT_TRUE(w->imgPicture->HasPicture());
    df.File("Data/Food Photos/damaged.jpg", "not a picture");
    for (std::string file : {df.Path("Data/Food Photos/damaged.jpg"), df.Path("Data/Food Photos/gone.jpg")}) {
        SCOPED_TRACE(file);
        w->strPictureFileName = file;
        w->UpdatePicture(0, false);
        EXPECT_FALSE(w->imgPicture->HasPicture());
        EXPECT_EQ(w->frPic->width(), 0);
        EXPECT_EQ(w->frPic->height(), 0);
        // A re-layout of the empty frame does nothing harmful either.
        w->UpdatePicture(0, true);
        EXPECT_EQ(w->frPic->width(), 0);
    }
    EXPECT_EQ(w->strPictureFileName, "");   // the missing one clears the name
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ReadingTest, KeepPictureRefitsWithoutReadingTheFile)
{
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);
    w->ShowCurRecipePicture();
    const QRect before = w->frPic->geometry();
    df.Remove("Data/Food Photos/3.jpg");
    w->UpdatePicture(0, true);
    EXPECT_TRUE(w->imgPicture->HasPicture());
    EXPECT_NEAR(w->frPic->width(), before.width(), 1);
    EXPECT_TRUE(w->frPic->isVisible());
}

// ---------------------------------------------------------------------------
// Browser pane and hiding for a re-layout
// ---------------------------------------------------------------------------

TEST_F(ReadingTest, HelpOpensInTheBrowserPaneAtTheShapesPlace)
{
    df.File("Data/Help.htm", "<html><body><h1>Brinebook help</h1><a name=\"find\"></a><p>Finding</p></body></html>");
    ASSERT_TRUE(Start());
    w->ShowBrowser(w->strPath() + "Help.htm");
    ASSERT_NE(w->Browser, nullptr);
    EXPECT_EQ(w->Browser, w->WebBrowser[1]);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Browser);
    EXPECT_TRUE(w->Browser->isVisible());
    EXPECT_EQ(w->Browser->geometry(), w->ShapeBrowser->geometry());
    EXPECT_TRUE(w->Browser->PageFound());
    EXPECT_TRUE(w->Browser->CurrentFile().endsWith("Help.htm"));
    EXPECT_TRUE(w->Browser->toPlainText().contains("Brinebook help"));
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_FALSE(w->frPic->isVisible());

    // A second call reuses the browser and goes to the anchor.
    BrowserPane* first = w->Browser;
    w->ShowBrowser(w->strPath() + "Help.htm#find");
    EXPECT_EQ(w->Browser, first);
    EXPECT_EQ(w->Browser->CurrentAnchor().toStdString(), "find");

    w->HideBrowser();
    EXPECT_EQ(w->Browser, nullptr);
    EXPECT_EQ(w->WebBrowser[1], nullptr);
    w->HideBrowser();   // nothing to hide: nothing happens
}

TEST_F(ReadingTest, MissingHelpFileShowsTheErrorPage)
{
    ASSERT_TRUE(Start());
    w->ShowBrowser(w->strPath() + "Help.htm");
    ASSERT_NE(w->Browser, nullptr);
    EXPECT_FALSE(w->Browser->PageFound());
    EXPECT_TRUE(w->Browser->isVisible());
    EXPECT_TRUE(w->Browser->toPlainText().contains("Help.htm"));
}

TEST_F(ReadingTest, HideAllTwiceThenShowRestoresTheControlsVisibleBefore)
{
    ASSERT_TRUE(Start());
    std::vector<QWidget*> visible, hidden;
    for (const ControlEntry& c : w->Controls)
        if (auto* wd = qobject_cast<QWidget*>(c.control); wd && c.kind != ControlKind::Menu)
            (wd->isHidden() ? hidden : visible).push_back(wd);
    ASSERT_FALSE(visible.empty());
    w->HideAll(true);
    for (QWidget* wd : visible)
        EXPECT_TRUE(wd->isHidden()) << wd->objectName().toStdString();
    w->HideAll(true);
    w->HideAll(false);
    for (QWidget* wd : visible)
        EXPECT_FALSE(wd->isHidden()) << wd->objectName().toStdString();
    for (QWidget* wd : hidden)
        EXPECT_TRUE(wd->isHidden()) << wd->objectName().toStdString();
}

} // namespace
} // namespace bb::test

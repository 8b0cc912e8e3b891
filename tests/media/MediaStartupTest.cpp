// The video view and the documents opened the way the user opens them: a
// window started over a data folder, its category rows and chapter rows
// clicked, its window resized. The player runs on a scripted engine.
#include "media/PlayerView.h"
#include "platform/BrowserPane.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "tests/main_window/MainWindowFixture.h"
#include "tests/media/FakeMediaEngine.h"

#include <QFile>
#include <QScrollBar>

#include <cmath>

namespace bb::test {
namespace {

// Runs the real start-up over a data folder, then gives the window's player a scripted engine, so
// clicks and resizes go through the same paths the user takes.
class MediaStartupTest : public MainWindowTest {
protected:
    // The order matters: start-up must succeed before the media controls are made, and Player1
    // exists only after CreateMediaControls. The video file holds three placeholder bytes, which
    // the scripted engine never reads. The knots file holds a single named anchor for the knots
    // test.
    void StartWithVideo()
    {
        Folder(10, StandardCategories());
        df.File("Data/Pelorin Video.avi", "avi");
        df.File("Data/Knots.htm", "<html><body><p>Knots</p><a name=\"TheBiminiTwist\"></a><p>Bimini</p></body></html>");
        ASSERT_TRUE(Start());
        w->resize(1024, 700);
        w->CreateMediaControls();
        // The raw pointer is taken before ownership moves into the player; it stays valid as long
        // as the player keeps the engine.
        auto e = std::make_unique<FakeMediaEngine>();
        engine = e.get();
        player = w->Player1();
        player->SetEngine(std::move(e));
        w->show();
    }
    void Open(const std::string& category)
    {
        std::string name = category;
        w->SimulateCategoryClick(name);
    }
    // Returns the 1-based row number that ChoiceClick takes for the row whose trimmed title
    // matches, e.g. Row(0) gives 1. Returns -1 when no row on the shown page matches.
    int ChapterRow(const std::string& title)
    {
        for (int i = 0; i < L(2).RowCount(); ++i)
            if (L(2).Row(i).SubItem2.trimmed().toStdString() == title)
                return i + 1;
        return -1;
    }

    FakeMediaEngine* engine = nullptr;
    PlayerView* player = nullptr;
};

TEST_F(MediaStartupTest, OpeningTheVideoPlaysItAllWithTheChaptersListed)
{
    StartWithVideo();
    Open("VIDEO");

    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(w->lblCategory->text(), "VIDEO");
    ASSERT_GE(L(2).RowCount(), 1);
    for (int i = 0; i < L(2).RowCount(); ++i)
        EXPECT_EQ(L(2).Row(i).SmallIcon, 4) << i;
    EXPECT_EQ(L(2).SelectedIndex(), 0);
    // The first row plays everything: 1278 seconds is 21 × 60 + 18, which gives the caption and
    // the chapter end below.
    EXPECT_EQ(w->lblVideoText->text(), "Play All (21 min. 18 s.)");
    EXPECT_EQ(w->ChapterStart, 0);
    EXPECT_EQ(w->ChapterEnd, 1278);
    // PlayState 2 means playing, and position 0 means the whole video starts from its beginning.
    EXPECT_EQ(player->PlayState(), 2);
    EXPECT_EQ(engine->positionMs, 0);
    EXPECT_DOUBLE_EQ(player->SelectionEnd(), 1278);
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(w->imgVideoChapters->isVisible());
}

TEST_F(MediaStartupTest, ChoosingAChapterPlaysItsStretchUnderItsTitle)
{
    StartWithVideo();
    Open("VIDEO");
    // Twelve lines per page, redrawn from the first row, puts all twelve chapter rows on the page
    // that ChapterRow scans.
    w->LinesPerPage(2, 12);
    w->ShowListItems(2, 0, true);
    const int row = ChapterRow("Cooking Tips");
    ASSERT_GT(row, 0);

    w->ChoiceClick(row, false);

    EXPECT_EQ(w->lblVideoText->text(), "Cooking Tips");
    // The Cooking Tips chapter runs from 606 to 699 seconds, so the engine is sent to 606 × 1000
    // ms and the selection covers the same stretch in seconds.
    EXPECT_EQ(engine->positionMs, 606000);
    EXPECT_DOUBLE_EQ(player->SelectionStart(), 606);
    EXPECT_DOUBLE_EQ(player->SelectionEnd(), 699);
    EXPECT_EQ(player->PlayState(), 2);
}

TEST_F(MediaStartupTest, AChapterChosenAfterThePlayerWasRemovedShowsItAgain)
{
    StartWithVideo();
    Open("VIDEO");
    w->HidePlayer();
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(w->imgVideoChapters->isVisible()) << "the chapters are still listed";

    // Row 1 is Play All. A chapter click after HidePlayer shows the player and its transport
    // pictures again.
    w->ChoiceClick(1, false);
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(w->imgFF->isVisible());
    EXPECT_EQ(player->PlayState(), 2);
}

TEST_F(MediaStartupTest, ALayoutPassPutsThePlayerAndItsPicturesOnTheirScaledPlaces)
{
    StartWithVideo();
    Open("VIDEO");
    w->resize(800, 560);
    w->ResizeIt();

    // The player takes its placement shape's geometry, and the title label ends one pixel above
    // the player's top.
    EXPECT_EQ(player->geometry(), w->shpMediaPlayer->geometry());
    EXPECT_EQ(w->lblVideoText->geometry().bottom() + 1, player->y());
    // The expected left of imgFF is 15390 twips scaled by the client width over 19200 twips, then
    // turned into pixels. For example, at 9600 client twips and 15 twips per pixel: 0.5 × 15390 /
    // 15 = 513. The 1.5-pixel tolerance absorbs rounding.
    const double scale = w->ClientWidthTwips() / 19200.0;
    const double ffLeftPixels = 15390 * scale / w->TwipsPerPixelX();
    EXPECT_NEAR(w->imgFF->x(), ffLeftPixels, 1.5);
    EXPECT_TRUE(w->imgFF->isVisible());
}

TEST_F(MediaStartupTest, HelpOrTheRecipeTextDuringTheVideoRemoveThePlayerButKeepTheChapters)
{
    // Each pass calls StartWithVideo again, so engine and player point at that pass's objects.
    // Help (pass 0) and the recipe button (pass 1) are each checked from a playing video.
    for (int button = 0; button < 2; ++button) {
        StartWithVideo();
        Open("VIDEO");
        if (button == 0)
            w->ibHelp_Click();
        else
            w->ibRecipeButton_Click();
        EXPECT_EQ(player->PlayState(), 0) << button;
        EXPECT_FALSE(player->isVisible()) << button;
        EXPECT_FALSE(w->imgPausePlay->isVisible()) << button;
        EXPECT_TRUE(w->imgVideoChapters->isVisible()) << button;

        // Clicking a chapter row brings the player back while the category caption stays VIDEO.
        w->ChoiceClick(1, false);
        EXPECT_TRUE(player->isVisible()) << button;
        EXPECT_EQ(player->PlayState(), 2) << button;
        EXPECT_EQ(w->lblCategory->text(), "VIDEO") << button;
    }
}

TEST_F(MediaStartupTest, OpeningAnotherCategoryStopsTheVideoAndTakesTheChapterHeaderAway)
{
    StartWithVideo();
    Open("VIDEO");
    // Opening another category after the video stops it and hides the player together with the
    // chapter header.
    Open("CRAB");
    EXPECT_FALSE(w->imgVideoChapters->isVisible());
    EXPECT_EQ(player->PlayState(), 0);
    EXPECT_FALSE(player->isVisible());
}

TEST_F(MediaStartupTest, TipsEntriesOpenTheDocumentAtTheirPlace)
{
    StartWithVideo();
    // The shipped tips document is copied into the data folder, so the real anchors are there to
    // land on.
    QFile sample(QString(BRINEBOOK_SOURCE_DIR) + "/sample/documents/SEAFOOD-buying and prep.htm");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    df.File("Data/SEAFOOD-buying and prep.htm", sample.readAll().toStdString());
    Open("BUYING AND PREPARATION TIPS");
    // Twenty-five lines per page puts rows 1 to 20 on the first page.
    w->LinesPerPage(2, 25);
    w->ShowListItems(2, 0, true);
    ASSERT_GE(L(2).RowCount(), 20);
    ASSERT_NE(w->Browser, nullptr);

    w->ChoiceClick(1, false);
    EXPECT_TRUE(w->Browser->PageFound());
    EXPECT_TRUE(w->Browser->CurrentAnchor().isEmpty()) << "the document from its top";
    w->ChoiceClick(19, false);
    const QString fillets = w->Browser->CurrentAnchor();
    const int at19 = w->Browser->verticalScrollBar()->value();
    EXPECT_EQ(fillets, "FILLETS");
    // Rows 19 and 20 lead to the same anchor. Clicking row 2 first moves the view back to the top,
    // so an equal scroll value after row 20 shows the place was reached again, not left where it
    // was.
    w->ChoiceClick(2, false);
    w->ChoiceClick(20, false);
    EXPECT_EQ(w->Browser->CurrentAnchor(), fillets);
    EXPECT_EQ(w->Browser->verticalScrollBar()->value(), at19);
}

TEST_F(MediaStartupTest, KnotsListTheirEntriesAndOpenTheDocumentInTheBrowser)
{
    StartWithVideo();
    Open("KNOTS");

    EXPECT_TRUE(w->BrowserIsNeeded());
    ASSERT_GE(L(2).RowCount(), 2);
    EXPECT_EQ(L(2).Row(0).SubItem2.toStdString(), "FISHERMEN'S KNOTS for OFFSHORE BIG GAME");
    // The heading row is told apart only by its colour against the first entry under it.
    EXPECT_NE(L(2).Row(0).SubItem2Color, L(2).Row(1).SubItem2Color) << "the heading stands out";
    EXPECT_EQ(L(2).SelectedIndex(), 0);
    EXPECT_TRUE(w->imgKnots->isVisible());

    w->ChoiceClick(2, false);
    if (!w->Browser)
        GTEST_SKIP() << "the browser pane is not in this build yet";
    // Row 2 is The Bimini Twist; the browser must open the data folder's Knots.htm at that entry's
    // anchor.
    EXPECT_EQ(w->Browser->CurrentFile().toStdString(), w->strPath() + "Knots.htm");
    EXPECT_EQ(w->Browser->CurrentAnchor(), "TheBiminiTwist");
}

} // namespace
} // namespace bb::test

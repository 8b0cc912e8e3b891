// The main window's video view, transport pictures and reference documents,
// over a data folder with the video and a scripted media engine.
#include "main_window/MainWindow.h"
#include "media/PlayerView.h"
#include "media/ReferenceDocuments.h"
#include "media/VideoChapters.h"
#include "platform/BrowserPane.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/ScreenMetrics.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"
#include "tests/media/FakeMediaEngine.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace bb {
namespace {

using test::FakeMediaEngine;

// The exact prompt the record store shows while searching for a disc. Tests queue Cancel as the
// answer to it.
const std::string kCdPrompt = "Please put Brinebook CD in the drive and then click OK.";

// Builds a MainWindow without running start-up, then supplies the controls and models start-up
// would have made. Each is created only when absent, so anything the constructor already made is
// kept.
class MediaWindowTest : public ::testing::Test {
protected:
    MediaWindowTest()
    {
        // The video file exists in the data folder before the window is built; its contents are
        // never read by the scripted engine.
        df.File("Data/Pelorin Video.avi", "avi");
        MainWindow::Services s;
        s.messages = &msgs;
        s.wait = &wait;
        s.pump = &pump;
        s.fso = &fs;
        s.metrics = &metrics;
        w = std::make_unique<MainWindow>(s);
        w->resize(1000, 750);
        // Controls and models the start-up would have made.
        if (!w->lblCategory)
            w->lblCategory = new Label(w.get());
        if (!w->lblVideoText) {
            w->lblVideoText = new Label(w.get());
            // The title label starts hidden with a fixed height; placing the player moves the
            // label so its bottom touches the player's top.
            w->lblVideoText->setGeometry(400, 300, 430, 33);
            w->lblVideoText->hide();
        }
        if (!w->lblFound)
            w->lblFound = new Label(w.get());
        if (!w->lvwX[2])
            w->lvwX[2] = new ListView(w.get());
        for (ImageBox** header : {&w->imgVideoChapters, &w->imgKnots, &w->imgTips}) {
            if (!*header) {
                *header = new ImageBox(w.get());
                (*header)->hide();
            }
        }
        if (!w->shpMediaPlayer) {
            w->shpMediaPlayer = new Shape(w.get());
            // The hidden placement shape fixes where the player goes: ShowMediaPlayer copies its
            // geometry onto the player.
            w->shpMediaPlayer->setGeometry(550, 336, 538, 405);
            w->shpMediaPlayer->hide();
        }
        if (!w->VList[2])
            w->VList[2] = std::make_shared<VirtualList>(nullptr, &pump);
        // Two solid pictures of different colours, so ShowsPicture can tell Pause from Play by
        // their pixels alone.
        w->ImageList1 = {{"Pause", Solid(Qt::red)}, {"Play", Solid(Qt::green)}};
        // Pointing the video path at the data folder lets the local video be found without a disc
        // search.
        w->VideoPath() = df.Data();

        w->CreateMediaControls();
        auto e = std::make_unique<FakeMediaEngine>();
        engine = e.get();
        player = w->Player1();
        player->SetEngine(std::move(e));
        w->show();
    }

    static QPixmap Solid(QColor c)
    {
        QPixmap pm(76, 54);
        pm.fill(c);
        return pm;
    }
    // Converting both pixmaps to ARGB32 lets pictures that hold the same pixels in different
    // internal formats compare equal.
    static bool SamePicture(const QPixmap& a, const QPixmap& b)
    {
        return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
               b.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Returns false when the key is not in ImageList1, as well as when the shown picture differs.
    bool ShowsPicture(const std::string& key)
    {
        for (const auto& [k, pm] : w->ImageList1)
            if (k == key)
                return SamePicture(w->imgPausePlay->Picture(), pm);
        return false;
    }
    // A store for FindCD, with the drives the test gives.
    void UseStore()
    {
        // The store shares the fixture's scripted messages, wait and file system, so the disc
        // search answers with msgs.answers and sees only fs.drives.
        w->Store = std::make_shared<RecordStore>(msgs, wait, fs);
        w->Store->strPath = df.Data();
    }
    // Loads the local video, moves to the given second (e.g. 100 gives positionMs 100000), then
    // drops the calls recorded so far, so later checks see only the test's own.
    void Playing(double seconds)
    {
        w->VideoPath() = df.Data();
        player->FileName(FromCp1252(df.Data() + "Pelorin Video.avi"));
        player->CurrentPosition(seconds);
        engine->TakeCalls();
    }

    test::DataFolder df;
    test::ScriptedMessages msgs;
    test::RecordingWait wait;
    test::HookPump pump;
    test::FolderFileSystem fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;
    FakeMediaEngine* engine = nullptr;
    PlayerView* player = nullptr;
};

// ---------------------------------------------------------------------------
// Chapter rows
// ---------------------------------------------------------------------------

TEST_F(MediaWindowTest, TheVideoViewListsTheTwelveChaptersAndPlaysTheVideoFromItsStart)
{
    w->lblCategory->setText("VIDEO");
    // Set beforehand to show that ShowMovie clears it.
    w->booEncyclopediaMode = true;
    w->ShowMovie();

    EXPECT_TRUE(msgs.shown.empty()) << "the local video needs no disc";
    VirtualList& L = *w->VList[2];
    ASSERT_EQ(L.Count(), 12);
    struct Row {
        const char* text;
        const char* tag;
    };
    // Each text is indented by eight spaces; the tag holds the start and end second. Play All
    // spans 0 to 1278.
    const Row rows[] = {
        {"        Play All (21 min. 18 s.)", "0 1278"}, {"        Enjoying Seafood", "0 99"},
        {"        Why Fresh Seafood", "101 205"},       {"        Varieties of Seafood", "206 248"},
        {"        Selecting Your Seafood", "251 384"},  {"        Filleting and Skinning", "385 606"},
        {"        Cooking Tips", "606 699"},            {"        Cooking Techniques", "700 834"},
        {"        Sauteing", "835 987"},                {"        Broiling", "988 1067"},
        {"        Baking", "1068 1144"},                {"        Things to Remember", "1145 1278"},
    };
    for (int i = 0; i < 12; ++i) {
        // Item numbers start at 1, so row i is item i + 1 while its Num is i.
        const VirtualListItem* item = L.Item(i + 1);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->Text, rows[i].text) << i;
        EXPECT_EQ(item->Tag, rows[i].tag) << i;
        EXPECT_EQ(item->Num, i) << i;
        // The key is the text without its eight-space indent, e.g. "Cooking Tips".
        EXPECT_EQ(item->Key, std::string(rows[i].text).substr(8)) << i;
        EXPECT_EQ(item->Icon, 4) << i;
        EXPECT_FALSE(item->Bold) << i;
    }
    EXPECT_EQ(w->SelectedKey[2], "1");

    EXPECT_EQ(player->FileName(), FromCp1252(df.Data() + "Pelorin Video.avi"));
    EXPECT_EQ(player->PlayState(), 2);
    EXPECT_EQ(engine->positionMs, 0);
    EXPECT_FALSE(w->booEncyclopediaMode);
    EXPECT_EQ(w->lblCategory->text(), "VIDEO");
}

TEST_F(MediaWindowTest, TheVideoViewStandsOnItsPlacementShapeWithTheTitleRightAbove)
{
    w->ShowMovie();
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->geometry(), w->shpMediaPlayer->geometry());
    EXPECT_TRUE(w->lblVideoText->isVisible());
    // QRect::bottom() is top + height − 1, so bottom + 1 equal to the player's y means the label
    // sits directly on the player with no gap.
    EXPECT_EQ(w->lblVideoText->geometry().bottom() + 1, player->y());
    for (ImageBox* img : {w->imgPausePlay, w->imgFF, w->imgFR, w->imgVideoChapters})
        EXPECT_TRUE(img->isVisible()) << img->objectName().toStdString();
    EXPECT_TRUE(ShowsPicture("Pause")) << "the video plays: a click pauses it";
    EXPECT_FALSE(w->lblFound->isVisible());

    // Moved shape (a new layout): the player follows it.
    w->shpMediaPlayer->setGeometry(300, 200, 400, 300);
    w->ShowMediaPlayer();
    EXPECT_EQ(player->geometry(), QRect(300, 200, 400, 300));
    EXPECT_EQ(w->lblVideoText->geometry().bottom() + 1, 200);
}

TEST_F(MediaWindowTest, WithoutTheVideoAndWithoutADiscTheUserIsToldAndNothingChanges)
{
    UseStore();
    w->VideoPath().clear();
    df.Remove("Data/Pelorin Video.avi");
    // One existing row shows that a failed video search leaves the second list as it was.
    w->VList[2]->Add("Crab Cakes", "7", 7, std::string("k7"), 0, false);
    // Cancel answers the disc prompt and OK the video-missing message, in the order they are
    // shown.
    msgs.answers = {MsgResult::Cancel, MsgResult::OK};

    w->ShowMovie();

    ASSERT_EQ(msgs.Texts(), (std::vector<std::string>{kCdPrompt, kVideoMissingMessage}));
    EXPECT_EQ(msgs.shown[1].buttons, MsgButtons::OK);
    EXPECT_EQ(msgs.shown[1].icon, MsgIcon::None);
    EXPECT_EQ(msgs.shown[1].title, "Brinebook");
    EXPECT_EQ(w->VList[2]->Count(), 1);
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(MediaWindowTest, ADiscWithTheRecipesButNoVideoIsSearchedOnce)
{
    UseStore();
    w->VideoPath().clear();
    df.Remove("Data/Pelorin Video.avi");
    df.File("cd/Data/Recipes.qdb", "x");
    // A drive whose folder holds the recipes counts as the disc; the second number is the drive
    // type the store is given.
    fs.drives = {DriveInfo{df.Path("cd"), 4}};

    w->ShowMovie();

    // The disc is found, so there is no prompt; it lacks the video, so only the missing-video
    // message is shown and nothing is played.
    EXPECT_EQ(msgs.Texts(), (std::vector<std::string>{kVideoMissingMessage}));
    // The video path is still set to the disc's data folder, even though the video itself was not
    // there.
    EXPECT_EQ(w->VideoPath(), df.Path("cd/") + "Data/");
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(MediaWindowTest, TheVideoOnADiscIsFoundAndKept)
{
    UseStore();
    w->VideoPath().clear();
    df.Remove("Data/Pelorin Video.avi");
    df.File("cd/Data/Recipes.qdb", "x").File("cd/Data/Pelorin Video.avi", "avi");
    fs.drives = {DriveInfo{df.Path("cd"), 4}};

    w->ShowMovie();

    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(w->VideoPath(), df.Path("cd/") + "Data/");
    EXPECT_EQ(player->FileName(), FromCp1252(df.Path("cd/Data/Pelorin Video.avi")));
}

// ---------------------------------------------------------------------------
// Playing a chapter
// ---------------------------------------------------------------------------

TEST_F(MediaWindowTest, AChapterPlaysItsStretch)
{
    Playing(40);
    int start = 606, end = 699;
    w->RewindAndPlay(start, end);
    // The order is Stop, seek, then play. The seek is in milliseconds: 606 seconds becomes 606000.
    EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"Stop", "SetPosition 606000", "Play"}));
    EXPECT_DOUBLE_EQ(player->SelectionStart(), 606);
    EXPECT_DOUBLE_EQ(player->SelectionEnd(), 699);
    EXPECT_TRUE(player->isVisible()) << "a hidden player is shown again";
    EXPECT_TRUE(w->imgPausePlay->isVisible());

    // The chapter ends at its last second.
    engine->ReachPosition(699200);
    EXPECT_EQ(player->PlayState(), 1);
}

TEST_F(MediaWindowTest, AChapterChosenWhileTheVideoStillLoadsStartsAtItsSecond)
{
    // Loading is held back, so the requested second must wait for FinishLoading before it can be
    // applied.
    engine->loadAtOnce = false;
    player->FileName(FromCp1252(df.Data() + "Pelorin Video.avi"));
    int start = 1145, end = 1278;
    w->RewindAndPlay(start, end);
    EXPECT_EQ(engine->positionMs, 0);
    engine->FinishLoading();
    // Once the length is known, the held start of 1145 seconds is applied as 1145000 ms and
    // playback runs.
    EXPECT_EQ(engine->positionMs, 1145000);
    EXPECT_EQ(player->PlayState(), 2);
}

TEST_F(MediaWindowTest, AChapterOfAVideoThatHasGoneIsNotPlayed)
{
    UseStore();
    Playing(10);
    df.Remove("Data/Pelorin Video.avi");
    // The video vanished after it was loaded. Cancel answers the disc prompt and OK the
    // missing-video message, and the engine receives no call.
    msgs.answers = {MsgResult::Cancel, MsgResult::OK};
    int start = 0, end = 99;
    w->RewindAndPlay(start, end);
    EXPECT_EQ(msgs.Texts(), (std::vector<std::string>{kCdPrompt, kVideoMissingMessage}));
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(MediaWindowTest, AChapterPlaysFromTheDiscWhenTheVideoHasMovedThere)
{
    UseStore();
    Playing(10);
    df.Remove("Data/Pelorin Video.avi");
    df.File("cd/Data/Recipes.qdb", "x").File("cd/Data/Pelorin Video.avi", "avi");
    fs.drives = {DriveInfo{df.Path("cd"), 4}};
    int start = 606, end = 699;
    w->RewindAndPlay(start, end);
    EXPECT_TRUE(msgs.shown.empty());
    // The player's file is rebuilt from the newly found folder rather than kept from before.
    EXPECT_EQ(player->FileName(), FromCp1252(df.Path("cd/Data/Pelorin Video.avi"))) << "the file follows the folder";
    EXPECT_EQ(player->PlayState(), 2);
}

// ---------------------------------------------------------------------------
// Removing the player
// ---------------------------------------------------------------------------

TEST_F(MediaWindowTest, HidingThePlayerStopsItAndKeepsTheChapterHeaderOnlyOverChapters)
{
    struct Case {
        int firstRowIcon;   // -1: the list is empty
        bool headerStays;
    };
    // Icon 4 marks chapter rows, as the video view sets them. Any other first-row icon, or an
    // empty list, takes the chapter header away.
    const Case cases[] = {{4, true}, {2, false}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        w->ShowMovie();
        // Three rows when the case has an icon, none for the empty case; only the first row's icon
        // is set.
        w->lvwX[2]->SetRowCount(c.firstRowIcon < 0 ? 0 : 3);
        if (c.firstRowIcon >= 0)
            w->lvwX[2]->Row(0).SmallIcon = c.firstRowIcon;
        engine->TakeCalls();

        w->HidePlayer();

        EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"Stop"}));
        EXPECT_FALSE(player->isVisible());
        // The hidden player is also moved entirely outside the screen rectangle that the fixed
        // metrics report.
        EXPECT_FALSE(QRect(QPoint(0, 0), metrics.screen).intersects(player->geometry()))
            << "parked off the screen";
        for (QWidget* x : {static_cast<QWidget*>(w->lblVideoText), static_cast<QWidget*>(w->imgFF),
                           static_cast<QWidget*>(w->imgFR), static_cast<QWidget*>(w->imgPausePlay)})
            EXPECT_FALSE(x->isVisible());
        EXPECT_EQ(w->imgVideoChapters->isVisible(), c.headerStays) << c.firstRowIcon;
    }
}

TEST_F(MediaWindowTest, HidingThePlayerDuringAHoldEndsTheHold)
{
    Playing(100);
    w->imgFF_MouseDown();
    w->HidePlayer();
    // HidePlayer stops the repeat timer that the held press started.
    EXPECT_FALSE(w->tmrFFFR->isActive());
    engine->TakeCalls();
    // Calling the timer handler directly shows that it makes no step by itself once the hold has
    // ended, not only that the timer is stopped.
    w->tmrFFFR_Timer();
    EXPECT_TRUE(engine->calls.empty()) << "no step moves the hidden video";
}

// ---------------------------------------------------------------------------
// Transport pictures
// ---------------------------------------------------------------------------

TEST_F(MediaWindowTest, ThePausePlayPictureShowsWhatAClickWillDo)
{
    w->ShowMovie();
    EXPECT_TRUE(ShowsPicture("Pause")) << "the video plays as the player is placed";
    w->HidePlayer();
    w->ShowMediaPlayer();
    // After HidePlayer stops the video, placing the player again shows Play, because a click would
    // start it.
    EXPECT_TRUE(ShowsPicture("Play")) << "stopped: a click plays";
    int start = 0, end = 1278;   // "Play All", as opening the first row does
    w->RewindAndPlay(start, end);
    EXPECT_TRUE(ShowsPicture("Pause")) << "playing";
    QTest::mouseClick(w->imgPausePlay, Qt::LeftButton);
    EXPECT_EQ(player->PlayState(), 1);
    EXPECT_TRUE(ShowsPicture("Play"));
    QTest::mouseClick(w->imgPausePlay, Qt::LeftButton);
    EXPECT_EQ(player->PlayState(), 2);
    EXPECT_TRUE(ShowsPicture("Pause"));

    // Stopped leaves the picture as it was; a click then plays.
    player->Stop();
    EXPECT_TRUE(ShowsPicture("Pause"));
    w->imgPausePlay_Click();
    EXPECT_EQ(player->PlayState(), 2);
}

TEST_F(MediaWindowTest, ADoubleClickOnPausePlayActsTwice)
{
    w->ShowMovie();
    engine->TakeCalls();
    // A double click first delivers its click and then the double click, and each toggles: Pause,
    // then Play.
    w->imgPausePlay_Click();      // the click of a double click
    w->imgPausePlay_DblClick();   // and the double click itself
    EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"Pause", "Play"}));
}

TEST_F(MediaWindowTest, AShortPressOnASeekPictureJumpsFiveSecondsAndRestoresPlay)
{
    struct Case {
        bool forward;
        int stateBefore;   // 1 paused, 2 playing
        qint64 expectedMs;
        int stateAfter;
    };
    // Each case starts at 100 s. A short press moves 5 s (105000 or 95000 ms) and the release
    // restores the state held before the press.
    const Case cases[] = {
        {true, 2, 105000, 2},
        {true, 1, 105000, 1},
        {false, 2, 95000, 2},
        {false, 1, 95000, 1},
    };
    for (const Case& c : cases) {
        Playing(100);
        if (c.stateBefore == 1)
            player->Pause();
        ImageBox* img = c.forward ? w->imgFF : w->imgFR;
        img->show();
        QTest::mousePress(img, Qt::LeftButton);
        // While held, the press pauses the video, marks the picture's Tag "x", keeps the earlier
        // state in the player's Tag ("1" or "2") and starts the repeat timer.
        EXPECT_EQ(player->PlayState(), 1) << "paused while held";
        EXPECT_EQ(img->Tag, "x");
        EXPECT_EQ(player->Tag, std::to_string(c.stateBefore));
        EXPECT_TRUE(w->tmrFFFR->isActive());
        QTest::mouseRelease(img, Qt::LeftButton);

        EXPECT_EQ(engine->positionMs, c.expectedMs) << c.forward << c.stateBefore;
        EXPECT_EQ(player->PlayState(), c.stateAfter) << c.forward << c.stateBefore;
        // The release clears both tags and stops the timer, so the next press starts from a clean
        // state.
        EXPECT_TRUE(img->Tag.empty());
        EXPECT_TRUE(player->Tag.empty());
        EXPECT_FALSE(w->tmrFFFR->isActive());
    }
}

TEST_F(MediaWindowTest, AStoppedVideoStaysPausedAfterASeek)
{
    Playing(0);
    player->Stop();
    w->imgFF_MouseDown();
    w->imgFF_MouseUp();
    // From stopped, a forward seek lands at 5000 ms and leaves the video paused rather than
    // stopped.
    EXPECT_EQ(player->PlayState(), 1);
    EXPECT_EQ(engine->positionMs, 5000);
}

TEST_F(MediaWindowTest, HoldingASeekPictureStepsOneSecondPerTick)
{
    Playing(600);
    w->imgFR_MouseDown();
    for (int tick = 0; tick < 5; ++tick)
        w->tmrFFFR_Timer();
    // 600 s back 5 gives 595, and five ticks of 1 give 590000 ms.
    EXPECT_EQ(engine->positionMs, 590000) << "5 at the press and 5 ticks of 1";
    w->imgFR_MouseUp();
    w->tmrFFFR_Timer();
    EXPECT_EQ(engine->positionMs, 590000) << "no step after the release";

    w->imgFF_MouseDown();
    for (int tick = 0; tick < 3; ++tick)
        w->tmrFFFR_Timer();
    w->imgFF_MouseUp();
    // 590 forward 5 gives 595, and three ticks give 598000 ms; the release resumes playing because
    // the video was playing at the press.
    EXPECT_EQ(engine->positionMs, 598000);
    EXPECT_EQ(player->PlayState(), 2);
}

TEST_F(MediaWindowTest, SeekingStopsAtBothEndsOfTheVideo)
{
    Playing(3);
    w->imgFR_MouseDown();
    w->tmrFFFR_Timer();
    w->imgFR_MouseUp();
    // 3 s back 5 would be −2, so the position is held at 0, and a tick keeps it there.
    EXPECT_EQ(engine->positionMs, 0);

    Playing(1277);
    w->imgFF_MouseDown();
    w->tmrFFFR_Timer();
    w->tmrFFFR_Timer();
    w->imgFF_MouseUp();
    // 1277 s forward 5 would be 1282 s, past the scripted length of 1280000 ms, so the position is
    // held at the end through both ticks.
    EXPECT_EQ(engine->positionMs, 1280000);
}

TEST_F(MediaWindowTest, FastReverseWinsWhenBothPicturesAreMarked)
{
    Playing(100);
    w->imgFF->Tag = "x";
    w->imgFR->Tag = "x";
    // With both pictures marked, a tick steps back one second: 100 to 99 s.
    w->tmrFFFR_Timer();
    EXPECT_EQ(engine->positionMs, 99000);
}

// ---------------------------------------------------------------------------
// Reference documents
// ---------------------------------------------------------------------------

TEST_F(MediaWindowTest, TheKnotsTableFillsTheSecondList)
{
    w->lblCategory->setText("KNOTS");
    w->ShowKnots();

    VirtualList& L = *w->VList[2];
    // The knots table has 45 entries. Headings are unindented and bold; knots are indented by
    // eight spaces. Every tag is the document's path with the entry's anchor appended.
    ASSERT_EQ(L.Count(), 45);
    const std::string doc = w->strPath() + "Knots.htm";
    struct Row {
        int row;
        const char* text;
        const char* anchor;
        bool bold;
    };
    const Row rows[] = {
        {1, "FISHERMEN'S KNOTS for OFFSHORE BIG GAME", "#FISHERMENS_KNOTS_for_OFFSHORE_BIG_GAME", true},
        {2, "        The Bimini Twist", "#TheBiminiTwist", false},
        {15, "OTHER POPULAR FISHERMEN\x92S KNOTS", "#OTHER_POPULAR_FISHERMENS_KNOTS", true},
        {26, "FLY FISHING KNOTS", "#FLY_FISHING_KNOTS", true},
        {37, "        Joining Coated Wireto Mono", "#JoiningCoatedWiretoMono", false},
        {45, "        Spider Hitch Knot", "#SpiderHitchKnot", false},
    };
    for (const Row& r : rows) {
        const VirtualListItem* item = L.Item(r.row);
        ASSERT_NE(item, nullptr) << r.row;
        EXPECT_EQ(item->Text, r.text) << r.row;
        EXPECT_EQ(item->Tag, doc + r.anchor) << r.row;
        EXPECT_EQ(item->Bold, r.bold) << r.row;
        EXPECT_EQ(item->Num, 0);
        EXPECT_EQ(item->Icon, 0);
    }
    // The same knot under two headings leads to the same place.
    for (auto [a, b] : {std::pair{19, 41}, {21, 33}, {25, 36}}) {
        EXPECT_EQ(L.Item(a)->Text, L.Item(b)->Text);
        EXPECT_EQ(L.Item(a)->Tag, L.Item(b)->Tag);
    }
    int bold = 0;
    for (int i = 1; i <= 45; ++i)
        bold += L.Item(i)->Bold ? 1 : 0;
    // Only the three headings, at rows 1, 15 and 26, are bold.
    EXPECT_EQ(bold, 3);
    EXPECT_EQ(w->SelectedKey[2], "1");
    EXPECT_TRUE(w->imgKnots->isVisible());
    EXPECT_FALSE(w->lblFound->isVisible());
}

TEST_F(MediaWindowTest, TheTipsTableFillsTheSecondList)
{
    w->lblCategory->setText("BUYING AND PREPARATION TIPS");
    w->ShowTips();

    VirtualList& L = *w->VList[2];
    ASSERT_EQ(L.Count(), 99);
    const std::string doc = w->strPath() + "SEAFOOD-buying and prep.htm";
    // Only the first of the 99 entries is bold, and its tag has no anchor. Other entries are
    // indented by four spaces, and any trailing spaces and dots are kept.
    EXPECT_EQ(L.Item(1)->Text, "TABLE OF CONTENT");
    EXPECT_TRUE(L.Item(1)->Bold);
    EXPECT_EQ(L.Item(1)->Tag, doc) << "the first entry opens the document at its top";
    EXPECT_EQ(L.Item(8)->Text, "    MOLLUSKS - Live Oysters ");
    EXPECT_EQ(L.Item(25)->Text, "    WHEN BUYING FRESH FISH    .    .    .    ");
    EXPECT_EQ(L.Item(47)->Text, "    Saut\xE9ing or Pan-frying");
    EXPECT_EQ(L.Item(47)->Tag, doc + "#SauteingOrPanFrying");
    EXPECT_EQ(L.Item(99)->Tag, doc + "#PREPARING_SQUID");
    // Rows 19 and 20, and rows 50 and 83, lead to the same anchor.
    EXPECT_EQ(L.Item(19)->Tag, L.Item(20)->Tag);
    EXPECT_EQ(L.Item(50)->Tag, L.Item(83)->Tag);
    for (int i = 2; i <= 99; ++i)
        EXPECT_FALSE(L.Item(i)->Bold) << i;
    EXPECT_TRUE(w->imgTips->isVisible());
}

TEST_F(MediaWindowTest, TheDocumentsStopTheVideo)
{
    w->ShowMovie();
    engine->TakeCalls();
    w->ShowKnots();
    // Opening a document sends the engine a single Stop and hides the player and its Pause/Play
    // picture.
    EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"Stop"}));
    EXPECT_FALSE(player->isVisible());
    EXPECT_FALSE(w->imgPausePlay->isVisible());
}

TEST_F(MediaWindowTest, TheBrowserOwnsThePaneOnlyForTheDocumentsAndHelp)
{
    // The caption must match exactly: case matters ("Help" but not "HELP"), and so does a trailing
    // space.
    const std::pair<const char*, bool> cases[] = {
        {"KNOTS", true},  {"BUYING AND PREPARATION TIPS", true},
        {"Help", true},   {"knots", false},
        {"HELP", false},  {"VIDEO", false},
        {"", false},      {"KNOTS ", false},
    };
    for (auto [caption, needed] : cases) {
        w->lblCategory->setText(caption);
        EXPECT_EQ(w->BrowserIsNeeded(), needed) << caption;
    }
}

TEST_F(MediaWindowTest, TheKnotsDocumentOpensInTheBrowserPane)
{
    // ShowKnots opens the knots document from its top, even though the file has an anchor.
    df.File("Data/Knots.htm", "<html><body><a name=\"TheBiminiTwist\"></a>Bimini</body></html>");
    w->lblCategory->setText("KNOTS");
    w->ShowKnots();
    if (!w->Browser)
        GTEST_SKIP() << "the browser pane is not in this build yet";
    EXPECT_TRUE(w->Browser->CurrentFile().endsWith("Knots.htm"));
    EXPECT_TRUE(w->Browser->CurrentAnchor().isEmpty()) << "from its top";
}

} // namespace
} // namespace bb

// The press-and-hold line buttons of the main window and the repeat timer
// they share with the scroll tracks. The timer's ticks are run by the tests.
#include "platform/RtbUtil.h"
#include "tests/main_window/ScrollFixture.h"

namespace bb::test {
namespace {

using ScrollButtonTest = ScrollFixture;

struct ListButton {
    const char* name;
    int list;
    PictureButton* MainWindow::*button;
    void (MainWindow::*down)();
    void (MainWindow::*up)();
};

const ListButton kCatUp{"ibCatUp", 1, &MainWindow::ibCatUp, &MainWindow::ibCatUp_MouseDown,
                        &MainWindow::ibCatUp_MouseUp};
const ListButton kCatDown{"ibCatDown", 1, &MainWindow::ibCatDown, &MainWindow::ibCatDown_MouseDown,
                          &MainWindow::ibCatDown_MouseUp};
const ListButton kChUp{"ibChUp", 2, &MainWindow::ibChUp, &MainWindow::ibChUp_MouseDown,
                       &MainWindow::ibChUp_MouseUp};
const ListButton kChDown{"ibChDown", 2, &MainWindow::ibChDown, &MainWindow::ibChDown_MouseDown,
                         &MainWindow::ibChDown_MouseUp};

TEST_F(ScrollButtonTest, ClickAndHoldMoveTheListOneItemPerTickAndOneAtTheRelease)
{
    const struct {
        ListButton button;
        int count;
        int start;
        int ticks;
        int expected;
    } cases[] = {
        {kCatDown, 30, 1, 0, 2},     // a click: items 1 to 10 become 2 to 11
        {kChDown, 30, 1, 3, 5},      // held for three ticks, then released: four items
        {kChUp, 30, 15, 3, 11},
        {kCatUp, 30, 21, 2, 18},
        {kCatUp, 30, 1, 0, 1},       // at item 1 up stays
        {kCatDown, 30, 21, 0, 21},   // at the last full page down stays
        {kChDown, 30, 19, 5, 21},    // held past the end stops at the last full page
        {kChDown, 8, 1, 2, 1},       // a list that fits stays at item 1
        {kCatUp, 0, 1, 1, 1},        // an empty list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button.name << " from " << c.start << " of " << c.count << ", "
                                        << c.ticks << " ticks");
        FillList(c.button.list, c.count, 10);
        w->ShowListItems(int16_t(c.button.list), c.start, true);
        w->VList[c.button.list]->startPos = c.start;
        PictureButton* button = w.get()->*c.button.button;

        (w.get()->*c.button.down)();
        EXPECT_EQ(button->Tag, "x");
        EXPECT_TRUE(w->tmrScrolls->isActive());
        EXPECT_EQ(w->VList[c.button.list]->startPos, c.start) << "a press alone does not move the list";
        for (int k = 0; k < c.ticks; ++k)
            w->tmrScrolls_Timer();
        (w.get()->*c.button.up)();

        EXPECT_EQ(w->VList[c.button.list]->startPos, c.expected);
        EXPECT_EQ(button->Tag, "");
        EXPECT_FALSE(w->tmrScrolls->isActive());
    }
}

TEST_F(ScrollButtonTest, LineStepMovesTheThumbWithTheList)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 1, true);
    w->ibCatDown_MouseDown();
    for (int k = 0; k < 9; ++k)
        w->tmrScrolls_Timer();
    w->ibCatDown_MouseUp();
    EXPECT_EQ(w->VList[1]->startPos, 11);
    EXPECT_NEAR(ThumbOffset(1), 2600.0 / 19 * 10, TwipsPerPixel());
}

TEST_F(ScrollButtonTest, TickServesOnlyTheFirstHeldControlInItsOrder)
{
    // With two marks at once (a release that never came) the fixed order
    // decides: list 2's buttons, then list 1's, then the pane's, then tracks.
    // The last press on a track was below the thumb of the pane; a held
    // track repeats it once, whichever track holds the mark.
    constexpr int kPage = -1;
    const struct {
        const char* held;
        int list1;
        int list2;
        int paneLine;   // kPage: one page down
    } cases[] = {
        {"ibChDown ibCatDown", 11, 12, 0},
        {"ibChUp ibChDown", 11, 10, 0},
        {"ibCatUp ibCatDown", 10, 11, 0},
        {"ibCatDown ibRecipeDown", 12, 11, 0},
        {"ibRecipeDown lblScroll(3)", 11, 11, 1},
        {"ibRecipeUp ibRecipeDown", 11, 11, 0},
        {"lblScroll(2) lblScroll(3)", 11, 11, kPage},
        {"lblScroll(1) lblScroll(2) lblScroll(3)", 11, 11, kPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ShowPane();
        w->rtbSee->Text(Paragraphs(60));
        w->ScrollBarPlace();
        FillList(1, 30, 10);
        FillList(2, 30, 10);
        PlaceListBar(1, 3000, 400);
        w->ShowListItems(1, 11, true);
        w->ShowListItems(2, 11, true);

        const std::string held = c.held;
        auto mark = [&](const char* name, PictureButton* b) {
            b->Tag = held.find(name) != std::string::npos ? "x" : "";
        };
        mark("ibChUp", w->ibChUp);
        mark("ibChDown", w->ibChDown);
        mark("ibCatUp", w->ibCatUp);
        mark("ibCatDown", w->ibCatDown);
        mark("ibRecipeUp", w->ibRecipeUp);
        mark("ibRecipeDown", w->ibRecipeDown);
        for (int i = 1; i <= 3; ++i)
            w->lblScroll[i]->Tag = held.find("lblScroll(" + std::to_string(i) + ")") != std::string::npos ? "x" : "";
        w->LastScrollIndex = 3;
        w->LastScrollY = Track(3).height - 1;

        w->tmrScrolls_Timer();
        EXPECT_EQ(w->VList[1]->startPos, c.list1);
        EXPECT_EQ(w->VList[2]->startPos, c.list2);
        EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), c.paneLine == kPage ? w->LinesPerPage(3) : c.paneLine);

        for (PictureButton* b : {w->ibChUp, w->ibChDown, w->ibCatUp, w->ibCatDown, w->ibRecipeUp, w->ibRecipeDown})
            b->Tag.clear();
        for (int i = 1; i <= 3; ++i)
            w->lblScroll[i]->Tag.clear();
    }
}

TEST_F(ScrollButtonTest, HeldPaneTrackRepeatsItsPageEveryTick)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(200));
    w->ScrollBarPlace();
    const int page = w->LinesPerPage(3);
    const float below = Track(3).height - 10;
    w->lblScroll_MouseDown(3, 1, 0, 50, below);
    w->tmrScrolls_Timer();
    w->tmrScrolls_Timer();
    w->lblScroll_MouseUp(3, 1, 0, 50, below);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 3 * page);
    // Released: a stray tick does nothing.
    w->tmrScrolls_Timer();
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 3 * page);
}

TEST_F(ScrollButtonTest, PaneButtonGivesThePaneTheFocus)
{
    ShowPane();
    w->activateWindow();
    w->rtbSee->Text(Paragraphs(60));
    w->ScrollBarPlace();
    w->ibRecipeDown_MouseDown();
    EXPECT_TRUE(w->rtbSee->hasFocus());
    w->ibRecipeDown_MouseUp();
}

TEST_F(ScrollButtonTest, ButtonsWithoutListsOrTextDoNothing)
{
    // Before the start-up made the list models, and with an empty pane.
    w->ibCatDown_MouseDown();
    w->tmrScrolls_Timer();
    w->ibCatDown_MouseUp();
    w->ibChUp_MouseDown();
    w->tmrScrolls_Timer();
    w->ibChUp_MouseUp();
    w->ibRecipeDown_MouseDown();
    w->tmrScrolls_Timer();
    w->ibRecipeDown_MouseUp();
    w->ScrollBarPlace();
    EXPECT_TRUE(w->ibRecipeDown->isHidden());
    EXPECT_FALSE(w->tmrScrolls->isActive());
}

} // namespace
} // namespace bb::test

// The main window's drawn scroll bars: the thumb follows the lists and the
// reading pane, a press on the track pages, dragging the thumb scrolls, and the
// pane's bar appears only for a text longer than the pane.
#include "main_window/MainWindow.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/RtbUtil.h"
#include "platform/ScreenMetrics.h"
#include "store/VirtualList.h"
#include "tests/main_window/ScrollFixture.h"

#include <gtest/gtest.h>

#include <QTest>

namespace bb::test {
namespace {

using ScrollBarTest = ScrollFixture;

// ---------------------------------------------------------------------------
// Visibility of the second list's bar
// ---------------------------------------------------------------------------

struct BarVisibilityCase {
    int rows;
    const char* caption;
    bool shown;
};

TEST_F(ScrollBarTest, SecondListShowsItsBarOnlyWhenRowsDoNotFitOrUnderAllRecipes)
{
    const BarVisibilityCase cases[] = {
        {10, "FAVORITES", false},
        {12, "FAVORITES", false},
        {13, "FAVORITES", true},
        {0, "FAVORITES", false},
        {10, "ALL RECIPES", true},
        {0, "ALL RECIPES", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows under " << c.caption);
        FillList(2, c.rows, 12);
        w->lblCategory->setText(c.caption);
        w->UpdateScroll(2, 0, false);
        EXPECT_EQ(!w->imgGarlic[2]->isHidden(), c.shown);
        EXPECT_EQ(!w->imgScroll[2]->isHidden(), c.shown);
        EXPECT_EQ(!w->lblScroll[2]->isHidden(), c.shown);
    }
}

TEST_F(ScrollBarTest, CategoryListBarIsNeverHiddenOrShownByTheUpdate)
{
    FillList(1, 3, 10);
    w->imgGarlic[1]->hide();
    w->UpdateScroll(1, 0, false);
    EXPECT_TRUE(w->imgGarlic[1]->isHidden());
    w->imgGarlic[1]->show();
    w->UpdateScroll(1, 0, false);
    EXPECT_FALSE(w->imgGarlic[1]->isHidden());
}

// ---------------------------------------------------------------------------
// The thumb of a list
// ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, ListThumbStandsInProportionToTheFirstShownItem)
{
    // 30 items, 10 a page, a track 3000 high and a thumb 400 high: the 19
    // steps from item 1 to item 20 share the 2600 twips between the ends.
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    const double span = Track(1).height - Track(1).thumbHeight;
    const struct {
        int start;
        double offset;
    } cases[] = {
        {1, 0},
        {11, 2600.0 / 19 * 10},
        {20, span},
        {21, span},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start);
        w->ShowListItems(1, c.start, true);
        EXPECT_EQ(w->VList[1]->startPos, c.start);
        EXPECT_NEAR(ThumbOffset(1), c.offset, TwipsPerPixel());
    }
}

TEST_F(ScrollBarTest, ListThumbStaysAtTheTopWhenThereIsNothingToScroll)
{
    // Totals of 0 and 1 and lists that fit on a page leave nothing to divide.
    const struct {
        int count;
        int linesPerPage;
    } cases[] = {{0, 10}, {1, 10}, {10, 10}, {11, 10}, {3, 10}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.linesPerPage << " a page");
        FillList(1, c.count, c.linesPerPage);
        PlaceListBar(1, 3000, 400);
        w->VList[1]->startPos = 1;
        w->UpdateScroll(1, 0, false);
        EXPECT_NEAR(ThumbOffset(1), 0, 0.5);
    }
}

TEST_F(ScrollBarTest, TrackShorterThanItsThumbKeepsTheThumbAtTheTrackTop)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 300, 600);
    for (int start : {1, 11, 21}) {
        w->VList[1]->startPos = start;
        w->UpdateScroll(1, 0, false);
        EXPECT_NEAR(ThumbOffset(1), 0, 0.5) << "start " << start;
    }
    // Dragging it shows the list from its first item.
    w->VList[1]->startPos = 11;
    DragThumb(1, 200, 5000);
    EXPECT_EQ(w->VList[1]->startPos, 1);
}

TEST_F(ScrollBarTest, HiddenThumbIsNotMoved)
{
    FillList(2, 30, 10);
    PlaceListBar(2, 3000, 400);
    w->UpdateScroll(2, 0, false);
    w->lblCategory->setText("FAVORITES");
    w->imgGarlic[2]->hide();
    const int before = w->imgGarlic[2]->y();
    w->VList[2]->startPos = 21;
    w->MoveGarlic(2);
    EXPECT_EQ(w->imgGarlic[2]->y(), before);
}

// ---------------------------------------------------------------------------
// Dragging the thumb of a list
// ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, DraggingTheThumbToAnEndShowsTheListFromThatEnd)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 11, true);

    DragThumb(1, 200, 200 + 10000);   // far below the track
    EXPECT_EQ(w->VList[1]->startPos, 21);
    EXPECT_NEAR(ThumbOffset(1), Track(1).height - Track(1).thumbHeight, 0.5);

    DragThumb(1, 100, 100 - 10000);   // far above it
    EXPECT_EQ(w->VList[1]->startPos, 1);
    EXPECT_NEAR(ThumbOffset(1), 0, 0.5);
}

TEST_F(ScrollBarTest, DraggedThumbFollowsThePointerWithItsGrabPoint)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 1, true);
    // Half way down the track shows the list from about the middle item.
    const float half = (Track(1).height - Track(1).thumbHeight) / 2;
    DragThumb(1, 150, 150 + half);
    EXPECT_NEAR(ThumbOffset(1), half, TwipsPerPixel());
    EXPECT_NEAR(w->VList[1]->startPos, 11, 1);

    // Without a grab point a move does nothing.
    const int y = w->imgGarlic[1]->y();
    w->imgGarlic_MouseMove(1, 1, 0, 0, 1500);
    EXPECT_EQ(w->imgGarlic[1]->y(), y);
}

TEST_F(ScrollBarTest, ThumbIsLeftAloneByListRedrawsWhileHeld)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 1, true);
    w->imgGarlic_MouseDown(1, 1, 0, 0, 100);
    const int y = w->imgGarlic[1]->y();
    w->ShowListItems(1, 21, true);
    EXPECT_EQ(w->imgGarlic[1]->y(), y);
    w->imgGarlic_MouseUp(1, 1, 0, 0, 100);
    EXPECT_TRUE(w->imgGarlic[1]->Tag.empty());
}

// ---------------------------------------------------------------------------
// Pressing a list's track
// ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, PressOnTheThumbLeavesTheListAndMarksTheTrack)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 11, true);
    const float onThumb = ThumbOffset(1) + Track(1).thumbHeight / 2;
    w->lblScroll_MouseDown(1, 1, 0, 100, onThumb);
    EXPECT_EQ(w->VList[1]->startPos, 11);
    EXPECT_EQ(w->lblScroll[1]->Tag, "x");
    EXPECT_TRUE(w->tmrScrolls->isActive());
    w->lblScroll_MouseUp(1, 1, 0, 100, onThumb);
    EXPECT_EQ(w->lblScroll[1]->Tag, "");
    EXPECT_FALSE(w->tmrScrolls->isActive());
}

TEST_F(ScrollBarTest, PressOnTheTrackPagesTheListTowardsThePress)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->ShowListItems(1, 1, true);

    // Below the thumb: one page down, and the thumb follows.
    const float below = Track(1).height - 10;
    w->lblScroll_MouseDown(1, 1, 0, 100, below);
    w->lblScroll_MouseUp(1, 1, 0, 100, below);
    EXPECT_EQ(w->VList[1]->startPos, 11);
    EXPECT_NEAR(ThumbOffset(1), 2600.0 / 19 * 10, TwipsPerPixel());

    // A double click there: the press pages once and its second press once more.
    w->ShowListItems(1, 1, true);
    w->lblScroll_MouseDown(1, 1, 0, 100, below);
    w->lblScroll_MouseUp(1, 1, 0, 100, below);
    w->lblScroll_DblClick(1);
    EXPECT_EQ(w->VList[1]->startPos, 21);

    // Above the thumb: one page up.
    w->lblScroll_MouseDown(1, 1, 0, 100, 10);
    w->lblScroll_MouseUp(1, 1, 0, 100, 10);
    EXPECT_EQ(w->VList[1]->startPos, 11);
}

// ---------------------------------------------------------------------------
// The reading pane
// ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, TextThatFitsThePaneShowsNoBar)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(2));
    w->ShowScrollBar(true);
    w->ScrollBarPlace();
    EXPECT_TRUE(w->ibRecipeUp->isHidden());
    EXPECT_TRUE(w->ibRecipeDown->isHidden());
    EXPECT_TRUE(w->lblScroll[3]->isHidden());
    EXPECT_TRUE(w->imgGarlic[3]->isHidden());
    EXPECT_TRUE(w->imgScroll[3]->isHidden());
    EXPECT_EQ(w->LastFirstLine, 0);

    // The hidden bar's thumb is not moved, whatever the pane does.
    const int y = w->imgGarlic[3]->y();
    w->rtbSee->LineScroll(1);
    w->UpdateScroll(3, 0, false);
    EXPECT_EQ(w->imgGarlic[3]->y(), y);
}

TEST_F(ScrollBarTest, LongerTextShowsTheBarWithTheRangeOfTheLastPage)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(60));
    w->ScrollBarPlace();

    EXPECT_FALSE(w->ibRecipeUp->isHidden());
    EXPECT_FALSE(w->ibRecipeDown->isHidden());
    EXPECT_FALSE(w->lblScroll[3]->isHidden());
    EXPECT_FALSE(w->imgGarlic[3]->isHidden());
    EXPECT_FALSE(w->imgScroll[3]->isHidden());

    // The pane is back at its start, the thumb at the track's top.
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 0);
    EXPECT_NEAR(ThumbOffset(3), 0, 0.5);

    // The range is the first visible line with the end of the text in view,
    // and a page is what the pane shows.
    const int page = w->rtbSee->LinesPerPage();
    EXPECT_EQ(w->LinesPerPage(3), page);
    w->rtbSee->SelStart(w->rtbSee->TextLength());
    const int lastFirst = GetFirstVisibleLine(*w->rtbSee);
    EXPECT_GT(lastFirst, 0);
    EXPECT_EQ(w->LastFirstLine, lastFirst);

    // The bar hangs below the up button, which stands at the browser's top.
    EXPECT_EQ(w->ibRecipeUp->y(), w->ShapeBrowser->y());
    EXPECT_GE(w->lblScroll[3]->y(), w->ibRecipeUp->y() + w->ibRecipeUp->height());
    EXPECT_LE(w->lblScroll[3]->y() + w->lblScroll[3]->height(), w->ibRecipeDown->y());

    // At the end of the text the thumb is at the track's bottom.
    w->UpdateScroll(3, 0, false);
    EXPECT_NEAR(ThumbOffset(3), Track(3).height - Track(3).thumbHeight, 0.5);
}

TEST_F(ScrollBarTest, DescriptionModeHangsTheBarFromThePaneWithItsOwnTrack)
{
    ShowPane();
    const QPixmap recipeTrack(30, 620);
    QPixmap descriptionTrack(31, 620);
    descriptionTrack.fill(Qt::darkGreen);
    w->ImageList1 = {{"Scroll3", recipeTrack}, {"Scroll3-2", descriptionTrack}};
    w->EncyclopediaMode(true);
    w->rtbSee->Text(Paragraphs(60));
    w->ScrollBarPlace();
    EXPECT_EQ(w->ibRecipeUp->y(), w->rtbSee->y());
    EXPECT_EQ(w->imgScroll[3]->Picture().width(), 31);
    w->EncyclopediaMode(false);
    w->ScrollBarPlace();
    EXPECT_EQ(w->imgScroll[3]->Picture().width(), 30);
}

TEST_F(ScrollBarTest, PressOnThePaneTrackPagesTowardsThePress)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(80));
    w->ScrollBarPlace();
    const int page = w->LinesPerPage(3);
    ASSERT_GT(page, 1);

    const float below = Track(3).height - 10;
    w->lblScroll_MouseDown(3, 1, 0, 50, below);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), page);
    EXPECT_GT(ThumbOffset(3), 0);
    w->lblScroll_MouseUp(3, 1, 0, 50, below);

    // On the thumb nothing moves.
    const float onThumb = ThumbOffset(3) + 1;
    w->lblScroll_MouseDown(3, 1, 0, 50, onThumb);
    w->lblScroll_MouseUp(3, 1, 0, 50, onThumb);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), page);

    // Above the thumb: one page up.
    w->lblScroll_MouseDown(3, 1, 0, 50, 5);
    w->lblScroll_MouseUp(3, 1, 0, 50, 5);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 0);
}

TEST_F(ScrollBarTest, DoubleClickOnTheTrackPagesTwice)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(120));
    w->ScrollBarPlace();
    const int page = w->LinesPerPage(3);
    const float below = Track(3).height - 10;
    // As the window system delivers it: press, release, double click, release.
    w->lblScroll_MouseDown(3, 1, 0, 50, below);
    w->lblScroll_MouseUp(3, 1, 0, 50, below);
    w->lblScroll_DblClick(3);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 2 * page);
}

TEST_F(ScrollBarTest, DraggingThePaneThumbScrollsTheText)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(80));
    w->ScrollBarPlace();
    const int range = int(w->LastFirstLine);
    DragThumb(3, 100, 100 + 100000);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), range);
    DragThumb(3, 100, 100 - 100000);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 0);
}

TEST_F(ScrollBarTest, PaneLineButtonsMoveOneLineAndStopAtTheEnds)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(40));
    w->ScrollBarPlace();
    const int range = int(w->LastFirstLine);

    w->ibRecipeUp_MouseDown();
    w->ibRecipeUp_MouseUp();
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 0);

    w->ibRecipeDown_MouseDown();
    EXPECT_EQ(w->ibRecipeDown->Tag, "x");
    EXPECT_TRUE(w->tmrScrolls->isActive());
    w->tmrScrolls_Timer();
    w->tmrScrolls_Timer();
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 2);
    w->ibRecipeDown_MouseUp();
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 3);
    EXPECT_EQ(w->ibRecipeDown->Tag, "");
    EXPECT_FALSE(w->tmrScrolls->isActive());
    EXPECT_GT(ThumbOffset(3), 0);

    w->rtbSee->LineScroll(range - 3);
    ASSERT_EQ(GetFirstVisibleLine(*w->rtbSee), range);
    w->ibRecipeDown_MouseDown();
    w->tmrScrolls_Timer();
    w->ibRecipeDown_MouseUp();
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), range);
}

// ---------------------------------------------------------------------------
// Through the window's own mouse events
// ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, MouseDragOnTheThumbScrollsTheCategoryList)
{
    FillList(1, 30, 10);
    PlaceListBar(1, 3000, 400);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->ShowListItems(1, 1, true);

    ImageBox* thumb = w->imgGarlic[1];
    const QPoint grab(thumb->width() / 2, 5);
    QTest::mousePress(thumb, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x(), grab.y() + 1000), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(thumb, &move);
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(grab.x(), 5));
    EXPECT_EQ(w->VList[1]->startPos, 21);
    EXPECT_TRUE(thumb->Tag.empty());
}

} // namespace
} // namespace bb::test

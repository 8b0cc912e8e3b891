// The scrolling procedures nothing in the program calls: the six presses of
// the line buttons, paging a box to either end, the picture swap and the
// early one-line move.
#include "platform/ImageBox.h"
#include "platform/RtbUtil.h"
#include "store/RuntimeError.h"
#include "tests/main_window/ScrollFixture.h"

namespace bb::test {
namespace {

using ScrollSpareTest = ScrollFixture;

TEST_F(ScrollSpareTest, EachPressMarksItsButtonHeldAndStartsTheTimer)
{
    const struct {
        void (MainWindow::*press)();
        PictureButton* MainWindow::*button;
        void (MainWindow::*release)();
    } presses[] = {
        {&MainWindow::PressRecipeDown, &MainWindow::ibRecipeDown, &MainWindow::ibRecipeDown_MouseUp},
        {&MainWindow::PressRecipeUp, &MainWindow::ibRecipeUp, &MainWindow::ibRecipeUp_MouseUp},
        {&MainWindow::PressCatDown, &MainWindow::ibCatDown, &MainWindow::ibCatDown_MouseUp},
        {&MainWindow::PressCatUp, &MainWindow::ibCatUp, &MainWindow::ibCatUp_MouseUp},
        {&MainWindow::PressChDown, &MainWindow::ibChDown, &MainWindow::ibChDown_MouseUp},
        {&MainWindow::PressChUp, &MainWindow::ibChUp, &MainWindow::ibChUp_MouseUp},
    };
    for (const auto& p : presses) {
        (w.get()->*p.press)();
        EXPECT_EQ((w.get()->*p.button)->Tag, "x");
        EXPECT_TRUE(w->tmrScrolls->isActive());
        (w.get()->*p.release)();
        EXPECT_EQ((w.get()->*p.button)->Tag, "");
        EXPECT_FALSE(w->tmrScrolls->isActive());
    }
    // A held press steps the list like the button's own mouse-down.
    FillList(2, 30, 10);
    // The list is drawn from item 1 and its startPos set to 1, so the steps counted below all
    // start from the first item.
    w->ShowListItems(int16_t(2), 1, true);
    w->VList[2]->startPos = 1;
    // A press alone does not move the list. Each tick moves it one item, and the release moves it
    // one more: 1 → 2 → 3 on the two ticks, then 4 at the release.
    w->PressChDown();
    w->tmrScrolls_Timer();
    w->tmrScrolls_Timer();
    w->ibChDown_MouseUp();
    EXPECT_EQ(w->VList[2]->startPos, 4);
}

// The shared fixture pane is 200 pixels high, so 200 one-line paragraphs overflow it and the
// pane's bar is on view before any paging.
TEST_F(ScrollSpareTest, EndOfDocPagesToEitherEndAndBringsTheBarBack)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(200));
    w->ScrollBarPlace();
    ASSERT_TRUE(w->ibRecipeDown->isVisible());

    // With false the box pages away from the top: the first visible line must end above 0. The bar
    // hidden during paging must be shown again, because it was on view before.
    w->xEndOfDoc(w->rtbSee, false);
    EXPECT_TRUE(w->rtbSee->isVisible());
    EXPECT_TRUE(w->ibRecipeDown->isVisible()) << "the bar was on view, so it comes back";
    const int down = GetFirstVisibleLine(*w->rtbSee);
    EXPECT_GT(down, 0);

    w->xEndOfDoc(w->rtbSee, true);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 0);

    // Text that fits shows no bar, and paging does not bring one.
    w->rtbSee->Text(Paragraphs(2));
    w->ScrollBarPlace();
    ASSERT_FALSE(w->ibRecipeDown->isVisible());
    // Two paragraphs fit the pane and place no bar. Paging must neither show a bar nor leave the
    // box hidden.
    w->xEndOfDoc(w->rtbSee, false);
    EXPECT_FALSE(w->ibRecipeDown->isVisible());
    EXPECT_TRUE(w->rtbSee->isVisible());
    w->xEndOfDoc(nullptr, true);   // no box: nothing happens
}

TEST_F(ScrollSpareTest, DoButtonTakesThePictureByKey)
{
    // Different sizes and fills make two pixmaps with different cache keys, so comparing keys
    // tells which picture the image box received.
    QPixmap track(30, 620), description(31, 620);
    track.fill(Qt::darkGreen);
    description.fill(Qt::darkBlue);
    w->ImageList1 = {{"Scroll3", track}, {"Scroll3-2", description}};
    ImageBox* img = w->imgScroll[3];
    w->DoButton(img, "Scroll3-2");
    EXPECT_EQ(img->Picture().cacheKey(), description.cacheKey());
    w->DoButton(img, "Scroll3");
    EXPECT_EQ(img->Picture().cacheKey(), track.cacheKey());
    // A key missing from ImageList1 must throw RuntimeError with number 35601. Reaching
    // ADD_FAILURE means the call returned instead.
    try {
        w->DoButton(img, "No such picture");
        ADD_FAILURE() << "an unknown key was accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 35601);
    }
}

TEST_F(ScrollSpareTest, TheEarlyOneLineMoveLeavesTheTextWhereItIs)
{
    ShowPane();
    w->rtbSee->Text(Paragraphs(60));
    w->ScrollBarPlace();
    w->rtbSee->LineScroll(5);
    const QString text = w->rtbSee->toPlainText();
    w->xOneLineMove(true);
    w->xOneLineMove(false);
    EXPECT_EQ(GetFirstVisibleLine(*w->rtbSee), 5);
    EXPECT_EQ(w->rtbSee->toPlainText(), text);
}

} // namespace
} // namespace bb::test

// The reading pane's drawn scroll bar on a shown window under a window
// manager: shown exactly when the text is taller than the pane, after every
// way of putting a recipe on view and after every layout pass.
#include "tests/desktop/ResizeDesktop.h"

#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"

#include <QScrollBar>

namespace bb::test {
namespace {

// The recipe text is on view on its shape, and its bar tells the truth: shown
// when the text is taller than the pane, and then its down button scrolls.
::testing::AssertionResult BarTellsTheTruth(MainWindow& m)
{
    RichTextBox& pane = *m.rtbSee;
    if (m.RightPane != MainWindow::Pane::Text || !pane.isVisible())
        return ::testing::AssertionFailure() << "the recipe text is not on view";
    if (pane.geometry() != m.Shape1->geometry())
        return ::testing::AssertionFailure() << "the pane is not on its shape";
    const double textHeight = pane.document()->size().height();
    const int paneHeight = pane.viewport()->height();
    const bool taller = textHeight > paneHeight;
    const bool shown = m.ibRecipeDown->isVisible() && m.lblScroll[3]->isVisible() && m.imgGarlic[3]->isVisible();
    if (taller != shown)
        return ::testing::AssertionFailure() << "text " << textHeight << " px high in a pane of " << paneHeight
                                             << " px, the bar " << (shown ? "shown" : "hidden");
    if (shown) {
        const int first = pane.FirstVisibleLine();
        m.OneLineMove(false);
        const int after = pane.FirstVisibleLine();
        m.OneLineMove(true);
        if (after <= first)
            return ::testing::AssertionFailure() << "the down button does not scroll";
        if (m.LinesPerPage(3) < 1)
            return ::testing::AssertionFailure() << "no lines per page";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ResizeDesktopTest, ThePaneBarFollowsTheTextAtTwoSizes)
{
    StartShown();
    for (const bool small : {false, true}) {
        if (small) {
            Restore();
            Drag(720, -1);
        }
        for (int recipe : {1, 2, 3, 1}) {
            SCOPED_TRACE(std::string(small ? "small window, recipe " : "maximized, recipe ") +
                         std::to_string(recipe));
            w->ShowRecipe(recipe);
            EXPECT_TRUE(BarTellsTheTruth(*w));
        }
    }
    // Layout passes with each on view.
    int longRecipe = 2, shortRecipe = 1;
    w->ShowRecipe(longRecipe);
    Drag(900, -1);
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the long recipe after a drag";
    w->ShowRecipe(shortRecipe);
    Maximize();
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the short recipe after maximize";
    Restore();
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the short recipe after restore";
    w->ShowRecipe(longRecipe);
    Drag(700, -1);
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the long recipe after a drag";

    // The photograph on view: no bar of the text it hides, through a resize.
    w->CurrentRecipe(shortRecipe);
    w->ShowCurRecipePicture();
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Picture);
    Drag(800, -1);
    EXPECT_FALSE(w->ibRecipeDown->isVisible()) << "a bar beside the photograph";
    EXPECT_FALSE(w->lblScroll[3]->isVisible()) << "a bar beside the photograph";
}

TEST_F(ResizeDesktopTest, ThePaneBarIsRightAfterEveryWayOfShowingARecipe)
{
    StartShown();
    Restore();
    Drag(720, -1);
    int longRecipe = 2;

    // A category, then the recipe with a photograph pressed twice: the
    // picture, then the text.
    w->ShowRecipe(longRecipe);
    OpenCategory("CRAB");
    w->ChoiceClick(1, false);
    if (w->RightPane != MainWindow::Pane::Text)
        w->ChoiceClick(1, false);
    EXPECT_EQ(w->CurrentRecipe(), 1);
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the short recipe after its picture";
    w->ChoiceClick(2, false);
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the long recipe";
    w->ChoiceClick(1, false);
    w->ChoiceClick(1, false);
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "the short recipe after the long one and its picture";

    // The recipe button in the video view, for a recipe made current while
    // the video plays (the chapters themselves are no recipes).
    w->ShowRecipe(longRecipe);
    int shortRecipe = 3;
    OpenCategory("VIDEO");
    w->CurrentRecipe(shortRecipe);
    w->ibRecipeButton_Click();
    EXPECT_TRUE(BarTellsTheTruth(*w)) << "after the recipe button in the video view";

    // Alt+N on the second list.
    OpenCategory("MY FAVORITES");
    w->lvwX[2]->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(w->lvwX[2], Qt::Key_N, Qt::AltModifier);
        if (w->RightPane != MainWindow::Pane::Text)
            w->ibRecipeButton_Click();
        EXPECT_TRUE(BarTellsTheTruth(*w)) << "Alt+N to recipe " << w->CurrentRecipe();
    }
}

} // namespace
} // namespace bb::test

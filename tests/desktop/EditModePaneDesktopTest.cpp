// The reading pane in edit mode on a shown window under a window manager. In
// edit mode a recipe keeps the font sizes it was stored with (an edit saves
// what the pane holds), so its text can be taller than the pane even in a
// window where the same recipe fits outside edit mode: the pane's bar must
// then be there, at the pane's right edge, whatever view came before.
#include "tests/desktop/ResizeDesktop.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"

namespace bb::test {
namespace {

class EditModePaneDesktopTest : public ResizeDesktopTest {
protected:
    void StartInEditMode() { StartShown(true); }

    // The text on view, and its bar shown exactly when the text is taller
    // than the pane, lying along the pane's right edge.
    ::testing::AssertionResult BarIsRight()
    {
        RichTextBox& pane = *w->rtbSee;
        QTest::qWait(20);
        if (w->RightPane != MainWindow::Pane::Text || !pane.isVisible())
            return ::testing::AssertionFailure() << "the recipe text is not on view";
        const double textHeight = pane.document()->size().height();
        const int paneHeight = pane.viewport()->height();
        const bool taller = textHeight > paneHeight;
        const bool shown = w->ibRecipeDown->isVisible() && w->lblScroll[3]->isVisible() &&
                           w->imgGarlic[3]->isVisible() && w->imgScroll[3]->isVisible();
        if (taller != shown)
            return ::testing::AssertionFailure() << "text " << textHeight << " px high in a pane of " << paneHeight
                                                 << " px, the bar " << (shown ? "shown" : "hidden");
        const QRect track = w->lblScroll[3]->geometry();
        const int edge = pane.geometry().right();
        if (shown && !(track.left() <= edge && track.right() >= edge))
            return ::testing::AssertionFailure() << "the bar (" << track.left() << " to " << track.right()
                                                 << ") is not on the pane's right edge " << edge;
        return ::testing::AssertionSuccess();
    }
};

// Recipe 1 has a photograph: a press on its row shows the photograph, the
// recipe button its text, at the sizes it was stored with (10 points here),
// which in a small window is taller than the pane.
TEST_F(EditModePaneDesktopTest, TheFirstTextShownAfterTheWindowIsRestoredHasItsBar)
{
    df.Stock({{"Crab Cakes", DesktopRecipe("Crab Cakes", 40)},
              {"Long Chowder", DesktopRecipe("Long Chowder", 120)},
              {"Shrimp", DesktopRecipe("Shrimp", 2)}});
    StartInEditMode();
    Restore();
    OpenCategory("MY FAVORITES");
    w->ChoiceClick(1, false);
    if (w->RightPane != MainWindow::Pane::Text)
        w->ibRecipeButton_Click();
    ASSERT_EQ(w->CurrentRecipe(), 1);
    EXPECT_TRUE(BarIsRight()) << "the first text after the restore";
    w->ShowCurRecipePicture();
    w->ibRecipeButton_Click();
    EXPECT_TRUE(BarIsRight()) << "the text again after its photograph";
}

} // namespace
} // namespace bb::test

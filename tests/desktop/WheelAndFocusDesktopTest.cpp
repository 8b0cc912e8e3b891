// The program as the user starts it, with the keyboard and the wheel: the
// category list has the keyboard focus after start-up, and the wheel moves
// the two lists by rows and the reading pane by whole lines, its drawn thumb
// following.
#include "tests/desktop/DesktopTools.h"
#include "tests/desktop/ResizeDesktop.h"

#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "store/VirtualList.h"

#include <QApplication>
#include <QScrollBar>

namespace bb::test {
namespace {

class WheelAndFocusDesktopTest : public ResizeDesktopTest {
protected:
    // Recipes 1 to 40, recipe 2 longer than any pane; 30 categories, more
    // than the category list shows; "MY FAVORITES" holds 1 to 40.
    void SetUp() override
    {
        ResizeDesktopTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<Rec> stock;
        for (int i = 1; i <= 40; ++i) {
            const std::string t = "Recipe " + std::to_string(i);
            stock.push_back({t, DesktopRecipe(t, i == 2 ? 120 : 3)});
        }
        df.Stock(stock);
        std::string all;
        for (int i = 1; i <= 40; ++i)
            all += " " + std::to_string(i);
        all += " ";
        std::vector<std::pair<std::string, std::string>> categories = {
            {"MY FAVORITES", all}, {"ALL RECIPES WITH PICTURES", " 1 "}, {"ALL RECIPES", "*"}};
        for (int i = 1; i <= 27; ++i)
            categories.push_back({"GROUP " + std::to_string(i), " " + std::to_string(i) + " " +
                                                                    std::to_string(i + 1) + " "});
        df.File("Data/Categories.ctg", CategoriesFileBytes(0, categories));
    }

    int Lines() const { return QApplication::wheelScrollLines(); }
};

// ---------------------------------------------------------------------------
// Focus after start-up
// ---------------------------------------------------------------------------

TEST_F(WheelAndFocusDesktopTest, AfterStartUpTheCategoryListHasTheKeyboardFocus)
{
    programPump = true;
    StartShown();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::qWait(300);
    ListView* categories = w->lvwX[1];
    EXPECT_EQ(QApplication::focusWidget(), categories);
    ASSERT_EQ(categories->SelectedIndex(), 0);
    ASSERT_EQ(w->lblCategory->text(), "MY FAVORITES");

    // Down moves to the next category, Return opens it.
    Xdo({"key", "Down"}, 300);
    EXPECT_EQ(categories->SelectedIndex(), 1);
    Xdo({"key", "Down"}, 300);
    EXPECT_EQ(categories->SelectedIndex(), 2);
    Xdo({"key", "Return"}, 300);
    EXPECT_EQ(w->lblCategory->text(), "ALL RECIPES");
    // Next opens the category after it (the button leaves the focus on the list).
    ClickOn(w->ibNext);
    EXPECT_EQ(w->lblCategory->text().trimmed(), "GROUP 1");
    EXPECT_EQ(QApplication::focusWidget(), categories);

    // The layout passes of a restore and a maximize (as the one after the
    // start-up's show) leave the focus where it was, the window active.
    Restore();
    Maximize();
    EXPECT_EQ(QApplication::focusWidget(), categories);
    Xdo({"key", "Down"}, 300);
    Xdo({"key", "Return"}, 300);
    EXPECT_EQ(w->lblCategory->text().trimmed(), "GROUP 2");
}

// ---------------------------------------------------------------------------
// The wheel
// ---------------------------------------------------------------------------

TEST_F(WheelAndFocusDesktopTest, TheWheelMovesTheListsByRows)
{
    StartShown();
    if (HasFatalFailure())
        return;
    for (int i : {1, 2}) {
        SCOPED_TRACE("list " + std::to_string(i));
        ListView* list = w->lvwX[i];
        VirtualList& model = *w->VList[i];
        ASSERT_GT(model.Count(), w->LinesPerPage(int16_t(i)) + 2 * Lines()) << "the list must scroll";
        ASSERT_EQ(model.startPos, 1);
        const int thumbTop = w->imgGarlic[i]->y();
        const QString firstRow = list->Row(0).Text + list->Row(0).SubItem2;

        WheelOver(list, 2);
        EXPECT_EQ(model.startPos, 1 + 2 * Lines());
        EXPECT_NE(list->Row(0).Text + list->Row(0).SubItem2, firstRow) << "the rows shown moved";
        EXPECT_GT(w->imgGarlic[i]->y(), thumbTop) << "the thumb followed";

        WheelOver(list, -1);
        EXPECT_EQ(model.startPos, 1 + Lines());
        // Up past the first row: the list stops at its start.
        WheelOver(list, -3);
        EXPECT_EQ(model.startPos, 1);
        EXPECT_EQ(w->imgGarlic[i]->y(), thumbTop);
    }
    // Down past the end: the last full page.
    WheelOver(w->lvwX[1], 20);
    EXPECT_EQ(w->VList[1]->startPos, w->VList[1]->Count() - w->LinesPerPage(1) + 1);
}

// The top of the first line in view, in pixels from the view's top: 0 (or a
// fraction of a pixel above) when a whole line stands at the top.
int FirstLineTop(RichTextBox& pane)
{
    return pane.cursorRect(pane.cursorForPosition(QPoint(2, 1))).top();
}

TEST_F(WheelAndFocusDesktopTest, TheWheelMovesTheReadingPaneByWholeLinesAndItsThumbFollows)
{
    StartShown();
    if (HasFatalFailure())
        return;
    // Recipe 2's text: longer than the pane, with its drawn bar.
    ClickOn(w->lvwX[2], QPoint(60, w->lvwX[2]->RowHeight() * 3 / 2));
    ASSERT_EQ(w->CurrentRecipe(), 2);
    RichTextBox* pane = w->rtbSee;
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Text);
    ASSERT_TRUE(w->imgGarlic[3]->isVisible()) << "no bar: the text fits";
    ASSERT_EQ(pane->FirstVisibleLine(), 0);
    const int thumbTop = w->imgGarlic[3]->y();

    struct Step {
        int notches;
        int firstLine;   // the first line in view afterwards
    };
    for (const Step s : {Step{1, Lines()}, Step{2, 3 * Lines()}, Step{-1, 2 * Lines()}}) {
        SCOPED_TRACE(s.notches);
        WheelOver(pane, s.notches);
        EXPECT_EQ(pane->FirstVisibleLine(), s.firstLine);
        const int top = FirstLineTop(*pane);
        EXPECT_TRUE(top >= -1 && top <= 0) << "a part of a line at the top: its top at " << top;
        // The thumb stands where the bar puts it for that line.
        const double span = w->lblScroll[3]->height() - w->imgGarlic[3]->height();
        const double expected = w->lblScroll[3]->y() + span / std::lround(w->LastFirstLine) * s.firstLine;
        EXPECT_NEAR(w->imgGarlic[3]->y(), expected, 1.5);
        EXPECT_GT(w->imgGarlic[3]->y(), thumbTop);
    }
    // Back to the top: the thumb at the top of its track.
    WheelOver(pane, -10);
    EXPECT_EQ(pane->FirstVisibleLine(), 0);
    EXPECT_EQ(w->imgGarlic[3]->y(), thumbTop);
}

} // namespace
} // namespace bb::test

// The found line below the second list and the wait state around a fill.
#include "tests/main_window/ReadingTestFixture.h"

#include "store/VirtualList.h"

namespace bb::test {
namespace {

// Rows empties list model 2 first, so each case counts exactly n rows and none are left over from
// an earlier case; the list's Tag holds a recipe set written like the categories file's, rather
// than "*", which stands for all recipes.
class StatusLineTest : public ReadingTest {
protected:
    // List model 2 with n recipe rows, drawn as a number list.
    void Rows(int n)
    {
        w->VList[2]->ClearAll();
        for (int i = 1; i <= n; ++i)
            w->VList[2]->Add("Recipe", std::to_string(i), i, "", 0, false);
        w->lvwX[2]->Tag = " 1 2 ";
    }
};

TEST_F(StatusLineTest, CaptionsAndToolTipsByCount)
{
    ASSERT_TRUE(Start());
    const std::string hint =
        "To add recipes to the Favorites category, find the recipe you like and then press the Add button.";
    struct Case {
        int n;
        std::string category;
        std::string extra;
        std::string caption;
        std::string tip;
        std::string pictureTip;   // "-" : left as it was
    };
    // The Favorites hint goes on the picture only when that category is empty; any other empty
    // category clears the picture's tip, and a non-empty one leaves it as it was.
    const Case cases[] = {
        {0, "MY FAVORITES", "", "0 recipes found ", "0 recipes found in this category or search.", hint},
        {0, "CRAB", "", "0 recipes found ", "0 recipes found in this category or search.", ""},
        {1, "CRAB", "", "1 recipe found ", "1 recipe found in this category or search.", "-"},
        {3, "CRAB", "...", "3 recipes found ...", "3 recipes found in this category or search.", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Rows(c.n);
        w->lblCategory->setText(QString::fromStdString(c.category));
        // The tip and the hidden label are reset before each call, so the checks below show what
        // ReportRecipesFound itself changed or kept.
        w->imgPicture->setToolTip("before");
        w->lblFound->hide();
        w->ReportRecipesFound(c.extra);
        EXPECT_FALSE(w->lblFound->isHidden());
        EXPECT_EQ(w->lblFound->text().toStdString(), c.caption);
        EXPECT_EQ(w->lblFound->toolTip().toStdString(), c.tip);
        EXPECT_EQ(w->imgPicture->toolTip().toStdString(), c.pictureTip == "-" ? "before" : c.pictureTip);
        // The picture invites a click only when there is something to show.
        EXPECT_EQ(w->imgPicture->testAttribute(Qt::WA_SetCursor), c.n != 0);
    }
}

TEST_F(StatusLineTest, AllRecipesCountsTheRecipesNotDeletedAndLeavesToolTips)
{
    ASSERT_TRUE(Start());
    Rows(2);
    // With "*" the count comes from TotalRecipes: the caption reads 1234567 although the list
    // holds only 2 rows.
    w->lvwX[2]->Tag = "*";
    w->TotalRecipes(1234567);
    w->lblFound->setToolTip("kept");
    w->imgPicture->setToolTip("kept too");
    w->ReportRecipesFound("");
    EXPECT_EQ(w->lblFound->text().toStdString(), "1234567 recipes found ");
    EXPECT_EQ(w->lblFound->toolTip().toStdString(), "kept");
    EXPECT_EQ(w->imgPicture->toolTip().toStdString(), "kept too");
}

TEST_F(StatusLineTest, WaitStateHidesListAndClearsLineThenReports)
{
    ASSERT_TRUE(Start());
    Rows(4);
    // The depth is measured from whatever Start left, so only this test's change to the wait state
    // is checked.
    const int depth = wait.depth;
    w->DecorateWait(true, "");
    w->DecorateWait(true, "");   // twice is once
    // A second DecorateWait(true) while already waiting adds no depth, so one DecorateWait(false)
    // undoes both.
    EXPECT_EQ(wait.depth, depth + 1);
    EXPECT_TRUE(w->lvwX[2]->isHidden());
    EXPECT_EQ(w->lblFound->text().toStdString(), "");

    // Ending the wait shows list 2 again and reports its 4 rows with the extra text appended to
    // the caption.
    w->DecorateWait(false, "...");
    EXPECT_EQ(wait.depth, depth);
    EXPECT_FALSE(w->lvwX[2]->isHidden());
    EXPECT_EQ(w->lblFound->text().toStdString(), "4 recipes found ...");
    // A further end of the wait does not take the depth below its starting value; it still
    // rewrites the caption.
    w->DecorateWait(false, "");
    EXPECT_EQ(wait.depth, depth);
    EXPECT_EQ(w->lblFound->text().toStdString(), "4 recipes found ");
}

TEST_F(StatusLineTest, ProgressShowsOnlyAboveHalf)
{
    ASSERT_TRUE(Start());
    w->lblFound->setText("Found");
    // 50 is not above half, so the label keeps "Found"; 80 is, so it replaces the text with the
    // message.
    w->xShowProgress(50, "Reading");
    EXPECT_EQ(w->lblFound->text().toStdString(), "Found");
    w->xShowProgress(80, "Reading");
    EXPECT_EQ(w->lblFound->text().toStdString(), "Reading");
}

// A press on a recipe row shows its picture, a further press on the same row
// its text, then the picture again; another row starts with its picture.
TEST_F(ReadingTest, PressesOnARecipeRowSwitchBetweenPictureAndText)
{
    ASSERT_TRUE(Start());
    std::string crab = "CRAB";
    w->SimulateCategoryClick(crab);
    ASSERT_EQ(w->VList[2]->Count(), 4);
    // rowOf gives the 1-based row that holds a key, or 0 when no row has it; ChoiceClick takes
    // that 1-based number.
    auto rowOf = [&](const std::string& key) {
        for (int i = 0; i < w->lvwX[2]->RowCount(); ++i)
            if (w->lvwX[2]->Row(i).Key.toStdString() == key)
                return i + 1;
        return 0;
    };
    const int row3 = rowOf("k3");
    const int row2 = rowOf("k2");
    ASSERT_GT(row3, 0);
    ASSERT_GT(row2, 0);

    w->ChoiceClick(row3, false);
    EXPECT_EQ(w->CurrentRecipe(), 3);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
    w->ChoiceClick(row3, false);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(PaneText().startsWith("Grilled Salmon"));
    w->ChoiceClick(row3, false);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);

    // Recipe 2 is not in the pictures set " 3 6 ", so its first press already shows its text.
    w->ChoiceClick(row2, false);   // no picture: its text
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(PaneText().startsWith("Chowder"));
}

} // namespace
} // namespace bb::test

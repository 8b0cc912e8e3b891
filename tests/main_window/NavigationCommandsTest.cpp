// Commands and keys of the main window, presses on the lists, removing a
// recipe from the second list and the pictures-only controls.
#include "tests/main_window/NavigationTestFixture.h"

#include "editor/SearchWindow.h"

#include <QCheckBox>

namespace bb::test {
namespace {

class CommandsTest : public WindowFixture {
protected:
    // Categories with recipes: "FISH" 1..3, "SHELLFISH" 4..12, "MY FAVORITES"
    // 9 2 7 (in the order they were added), "EMPTY" none.
    void BuildCookbook()
    {
        Build(12,
              {{"MY FAVORITES", " 9 2 7 "},
               {"FISH", NumberList(1, 3)},
               {"SHELLFISH", NumberList(4, 12)},
               {"EMPTY", " "}},
              3, 5);
    }

    void Open(const std::string& category)
    {
        std::string name = category;
        w->SimulateCategoryClick(name);
    }

    void Click(QWidget* button)
    {
        button->setGeometry(500, 10, 80, 30);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::vector<QString> Titles()
    {
        std::vector<QString> t;
        for (int i = 0; i < List(2)->RowCount(); ++i)
            t.push_back(List(2)->Row(i).SubItem2);
        return t;
    }
};

TEST_F(CommandsTest, EnterOpensTheSelectedRowOfTheFocusedListButNotInAnEditedTextBox)
{
    BuildCookbook();
    Open("FISH");
    EXPECT_EQ(w->lblCategory->text(), "FISH");

    // Enter on the category list opens the selected category.
    List(1)->setFocus();
    w->SelectedKey[1] = "SHELLFISH";
    w->HighlightSelected(1, true);
    Tap(Qt::Key_Return);
    EXPECT_EQ(w->lblCategory->text(), "SHELLFISH");
    EXPECT_EQ(SelectedText(2), "Recipe 4");

    // Enter on the second list opens its selected row.
    List(2)->setFocus();
    Tap(Qt::Key_Down);
    Tap(Qt::Key_Down);
    Tap(Qt::Key_Return);
    EXPECT_EQ(w->CurrentRecipe(), 6);
    EXPECT_EQ(Focus(), List(2));

    // Enter in the reading pane while it is read-only opens the second list's row.
    Place(2, 1, 1);
    w->rtbSee->show();
    w->rtbSee->Locked(true);
    w->rtbSee->setFocus();
    ASSERT_EQ(Focus(), w->rtbSee);
    Tap(Qt::Key_Enter);
    EXPECT_EQ(w->CurrentRecipe(), 4);

    // While the pane is edited in place, Enter is the pane's own: a new line.
    Place(2, 1, 3);
    w->rtbSee->setPlainText("one");
    w->rtbSee->Locked(false);
    w->rtbSee->setFocus(); // the redraw of the list parked the focus
    ASSERT_EQ(Focus(), w->rtbSee);
    w->rtbSee->moveCursor(QTextCursor::End);
    Tap(Qt::Key_Return);
    EXPECT_EQ(w->CurrentRecipe(), 4);
    EXPECT_EQ(w->rtbSee->toPlainText(), "one\n");
}

TEST_F(CommandsTest, BackAndNextWalkTheFocusedListAndLeaveItTheFocus)
{
    BuildCookbook();
    Open("SHELLFISH");

    // The category list has the focus: next and back open categories.
    List(1)->setFocus();
    // SHELLFISH is on the last of three rows: next scrolls the list by one.
    Click(w->ibNext);
    EXPECT_EQ(w->lblCategory->text(), "EMPTY");
    EXPECT_EQ(StartPos(1), 2);
    EXPECT_EQ(SelectedRow(1), 3);
    Click(w->ibBack);
    EXPECT_EQ(w->lblCategory->text(), "SHELLFISH");
    EXPECT_EQ(Focus(), List(1));
    Click(w->ibBack);
    EXPECT_EQ(w->lblCategory->text(), "FISH");
    Click(w->ibBack);
    EXPECT_EQ(w->lblCategory->text(), "MY FAVORITES");
    EXPECT_EQ(StartPos(1), 1);
    Click(w->ibBack);   // at the top: back opens the first row again
    EXPECT_EQ(w->lblCategory->text(), "MY FAVORITES");
    EXPECT_EQ(SelectedRow(1), 1);
    EXPECT_EQ(Focus(), List(1));

    // The second list has the focus: next and back open recipes.
    Open("SHELLFISH");
    List(2)->setFocus();
    Click(w->ibNext);
    EXPECT_EQ(w->CurrentRecipe(), 5);
    Click(w->ibNext);
    EXPECT_EQ(w->CurrentRecipe(), 6);
    Click(w->ibBack);
    EXPECT_EQ(w->CurrentRecipe(), 5);
    EXPECT_EQ(Focus(), List(2));
    // Alt+N and Alt+B act like the buttons.
    Tap(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(w->CurrentRecipe(), 6);
    Tap(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(w->CurrentRecipe(), 5);
    // Next walks past the page: the list scrolls by one item.
    for (int i = 0; i < 5; ++i)
        Click(w->ibNext);
    EXPECT_EQ(w->CurrentRecipe(), 10);
    EXPECT_EQ(StartPos(2), 3);
    EXPECT_EQ(SelectedRow(2), 5);
    EXPECT_EQ(Focus(), List(2));

    // Any other focus walks the second list too.
    Place(2, 1, 2);
    w->chkFocusCatcher->setFocus();
    Click(w->ibNext);
    EXPECT_EQ(SelectedText(2), "Recipe 6");
}

TEST_F(CommandsTest, NextOnTheLastRowOfAShortListOpensNothingBackOnTheFirstReopensIt)
{
    BuildCookbook();
    Open("FISH");
    List(2)->setFocus();
    Place(2, 1, 3);
    w->CurrentRecipe(2);
    Click(w->ibNext);
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_EQ(SelectedRow(2), 3);

    Place(2, 1, 1);
    w->CurrentRecipe(-1);
    Click(w->ibBack);
    EXPECT_EQ(w->CurrentRecipe(), 1);
    EXPECT_EQ(SelectedRow(2), 1);
}

TEST_F(CommandsTest, ReturnToFavoritesScrollsTheCategoryListBackAndOpensFavorites)
{
    BuildCookbook();
    Open("EMPTY");
    EXPECT_EQ(StartPos(1), 2);
    Click(w->ibReset);
    EXPECT_EQ(StartPos(1), 1);
    EXPECT_EQ(w->lblCategory->text(), "MY FAVORITES");
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 9", "Recipe 2", "Recipe 7"}));
}

TEST_F(CommandsTest, F1ShowsHelpCtrlFShowsTheSearchWindowAndFAloneDoesNothing)
{
    BuildCookbook();
    Open("FISH");
    List(2)->setFocus();
    Tap(Qt::Key_F);
    EXPECT_EQ(w->lblCategory->text(), "FISH");
    // The layout creates the search window hidden; F alone does not show it.
    EXPECT_TRUE(w->frmSearch == nullptr || !w->frmSearch->isVisible());
    Tap(Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(w->frmSearch, nullptr);
    EXPECT_TRUE(w->frmSearch->isVisible());
    QApplication::setActiveWindow(w.get());
    List(2)->setFocus();
    Tap(Qt::Key_F1);
    EXPECT_EQ(w->lblCategory->text(), "Help");
}

TEST_F(CommandsTest, PressOnAListOpensTheRowUnderThePointer)
{
    BuildCookbook();
    Open("FISH");
    const int h = List(2)->RowHeight();
    QTest::mouseClick(List(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, h + h / 2));
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_EQ(w->SelectedKey[2], "k2");

    // Below the last row of a short page: nothing opens.
    QTest::mouseClick(List(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 3 * h + h / 2));
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_EQ(SelectedRow(2), 2);

    // A right press opens the row and offers the menu.
    int menus = 0;
    w->popUpMenuExec = [&] { ++menus; };
    QTest::mouseClick(List(2), Qt::RightButton, Qt::NoModifier, QPoint(20, h / 2));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(w->CurrentRecipe(), 1);

    // On the category list a press opens the category.
    const int h1 = List(1)->RowHeight();
    QTest::mouseClick(List(1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 2 * h1 + h1 / 2));
    EXPECT_EQ(w->lblCategory->text(), "SHELLFISH");
}

TEST_F(CommandsTest, MouseMoveShowsTheRowUnderThePointerAsToolTip)
{
    BuildCookbook();
    Open("FISH");
    const float rowTwips = float(List(2)->RowHeight()) * w->TwipsPerPixelY();
    w->lvwX_MouseMove(2, 0, 0, 10, rowTwips * 1.5f);
    EXPECT_EQ(List(2)->toolTip(), "Recipe 2");
    w->lvwX_MouseMove(1, 0, 0, 10, rowTwips * 0.5f);
    EXPECT_EQ(List(1)->toolTip(), "MY FAVORITES");
    w->lvwX_MouseMove(2, 0, 0, 10, rowTwips * 3.5f);
    EXPECT_EQ(List(2)->toolTip(), "");
}

TEST_F(CommandsTest, RemovingRecipesFromUnorderedListsFindsThemAndTheLastRemovalClearsThePane)
{
    BuildCookbook();
    Open("MY FAVORITES");
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 9", "Recipe 2", "Recipe 7"}));

    // A number that is not listed changes nothing.
    w->RemoveFrom_lvwX2(4);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 9", "Recipe 2", "Recipe 7"}));

    // 2 stands between larger numbers.
    w->RemoveFrom_lvwX2(2);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 9", "Recipe 7"}));
    EXPECT_EQ(w->CurrentRecipe(), 9);

    // The last row selected and removed: the row above takes the selection.
    Place(2, 1, 2);
    w->RemoveFrom_lvwX2(7);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 9"}));
    EXPECT_EQ(SelectedRow(2), 1);
    EXPECT_EQ(w->CurrentRecipe(), 9);

    // The last recipe goes: none is current and the pane shows no recipe.
    w->rtbSee->TextRTF("{\\rtf1 Recipe 9}");
    w->rtbSee->show();
    w->RemoveFrom_lvwX2(9);
    EXPECT_EQ(List(2)->RowCount(), 0);
    EXPECT_EQ(w->CurrentRecipe(), -1);
    EXPECT_FALSE(w->rtbSee->toPlainText().contains("Recipe 9"));
    EXPECT_FALSE(w->rtbSee->isVisible());
}

TEST_F(CommandsTest, RemovingFromAnAscendingListKeepsTheSelectionsPlace)
{
    BuildCookbook();
    Open("SHELLFISH");
    Place(2, 1, 3);
    w->RemoveFrom_lvwX2(6);
    EXPECT_EQ(Titles(), (std::vector<QString>{"Recipe 4", "Recipe 5", "Recipe 7", "Recipe 8", "Recipe 9"}));
    EXPECT_EQ(SelectedRow(2), 3);
    EXPECT_EQ(w->CurrentRecipe(), 7);
}

TEST_F(CommandsTest, ThePicturesOnlyLabelTicksAndUnticksTheBoxAndBothShowTogether)
{
    BuildCookbook();
    w->lblJustWithPics->setGeometry(10, 850, 200, 20);
    w->ShowCheckBox(true);
    EXPECT_FALSE(w->chkJustWithPictures->isHidden());
    EXPECT_FALSE(w->lblJustWithPics->isHidden());
    QTest::mouseClick(w->lblJustWithPics, Qt::LeftButton);
    EXPECT_EQ(w->chkJustWithPictures->checkState(), Qt::Checked);
    QTest::mouseClick(w->lblJustWithPics, Qt::LeftButton);
    EXPECT_EQ(w->chkJustWithPictures->checkState(), Qt::Unchecked);
    w->ShowCheckBox(false);
    EXPECT_TRUE(w->chkJustWithPictures->isHidden());
    EXPECT_TRUE(w->lblJustWithPics->isHidden());
}

} // namespace
} // namespace bb::test

// The choice dialog, deleting recipes, the pop-up menu's Edit and Delete, and
// a user's recipe from its creation to its deletion across reopenings.
#include "tests/editor/EditorFixture.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"

#include <QTest>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// One row of the choice dialog's expected look. An empty caption means the button must be
// disabled, which the test checks as State 2; any other caption means State 0. An empty `edit`
// disables both Edit and Delete, so `edit` and `del` are always empty together in the table.
struct DialogCase {
    int current;       // the current recipe
    bool editMode;
    bool favorite;     // the current recipe is in "MY FAVORITES"
    std::string favorites;   // caption of the favorites button ("" = disabled)
    std::string edit;        // caption of Edit ("" = Edit and Delete disabled)
    std::string del;
};

// Recipe -1 and 0 disable every button but Create and Cancel. Stock recipe 3 gets Edit and Delete
// only under /E. User recipe 5 gets them in both modes. Deleted recipe 6 never gets them, though
// it can still be added to favorites.
TEST_F(EditorTest, ChoiceDialogCaptionsAndStates)
{
    // Recipes 1..4 are stock, 5 the user's, 6 the user's but deleted.
    const std::vector<DialogCase> cases = {
        {-1, false, false, "", "", ""},
        {-1, true, false, "", "", ""},
        {0, true, false, "", "", ""},
        {2, false, true, "&Remove Recipe #2 From Favorites", "", ""},
        {3, false, false, "&Add Recipe #3 To Favorites", "", ""},
        {3, true, false, "&Add Recipe #3 To Favorites", "&Edit Recipe #3", "&Delete Recipe #3"},
        {5, false, true, "&Remove Recipe #5 From Favorites", "&Edit Recipe #5", "&Delete Recipe #5"},
        {5, true, true, "&Remove Recipe #5 From Favorites", "&Edit Recipe #5", "&Delete Recipe #5"},
        {6, false, false, "&Add Recipe #6 To Favorites", "", ""},
        {6, true, false, "&Add Recipe #6 To Favorites", "", ""},
    };
    // The favorites list " 2 5 " is what makes `favorite` true for exactly recipes 2 and 5 in the
    // table above.
    Folder({"Mine 5", ""}, " 2 5 ");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + (c.editMode ? " /E" : ""));
        // Each case starts a fresh main window, so a mode or current recipe from the previous row
        // cannot leak into this one.
        ASSERT_TRUE(Start(c.editMode ? "/E" : ""));
        w->CurrentRecipe(c.current);
        // Guards the table against the folder: a wrong `favorite` column would make every caption
        // check below misleading.
        ASSERT_EQ(w->IsInFavorites(c.current), c.favorite);
        // Stays false unless Choice actually showed the dialog and ran the callback.
        bool ran = false;
        Choice([&](AddChoiceDialog& d) {
            ran = true;
            EXPECT_EQ(d.windowTitle(), "Brinebook");
            EXPECT_EQ(d.ibAddNewRecipe->Caption(), "Create New Recipe");
            EXPECT_EQ(d.ibAddNewRecipe->State(), 0);
            EXPECT_EQ(d.CancelButton->Caption(), "Cancel");
            EXPECT_EQ(d.CancelButton->State(), 0);
            EXPECT_EQ(d.ibAddToFavorites->Caption().toStdString(), c.favorites);
            EXPECT_EQ(d.ibAddToFavorites->State(), c.favorites.empty() ? 2 : 0);
            EXPECT_EQ(d.ibEdit->Caption().toStdString(), c.edit);
            EXPECT_EQ(d.ibEdit->State(), c.edit.empty() ? 2 : 0);
            EXPECT_EQ(d.ibDelete->Caption().toStdString(), c.del);
            EXPECT_EQ(d.ibDelete->State(), c.del.empty() ? 2 : 0);
            // AddMode is only meaningful while the favorites button is enabled; it is true when
            // the click would add, false when it would remove.
            if (!c.favorites.empty()) {
                EXPECT_EQ(d.AddMode, !c.favorite);
            }
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(ran);
        // Cancel must close the dialog without opening the editor.
        EXPECT_EQ(Editor(), nullptr);
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EditorTest, ChoiceDialogButtonsAct)
{
    Folder({"Mine 5", "Mine 6"}, " 2 5 ");
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);

    // The favorites button adds, and on the next opening removes.
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibAddToFavorites, Qt::LeftButton); });
    EXPECT_TRUE(w->IsInFavorites(3));
    // Adding appends at the end of the stored list: " 2 5 " becomes " 2 5 3 ". Removing then
    // restores " 2 5 " exactly.
    EXPECT_EQ(CategoryValue("MY FAVORITES"), " 2 5 3 ");
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibAddToFavorites, Qt::LeftButton); });
    EXPECT_FALSE(w->IsInFavorites(3));
    EXPECT_EQ(CategoryValue("MY FAVORITES"), " 2 5 ");

    // Create New Recipe shows the editor on the templates.
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibAddNewRecipe, Qt::LeftButton); });
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->rtbTitle->Text(), "TYPE THE TITLE HERE");
    // Records 5 and 6 exist, so a new recipe takes the next number, 7.
    EXPECT_EQ(Editor()->RecipeNumber, 7);
    Editor()->ibCancel_Click();
    // Flush runs after Cancel so that Editor() is null again before the next dialog opens.
    Flush();

    // Edit opens the current recipe.
    w->CurrentRecipe(6);
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibEdit, Qt::LeftButton); });
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->windowTitle(), "Edit Recipe #6");
    // The editor's first paragraph is the recipe's title, here "Mine 6".
    EXPECT_EQ(Paragraphs(Editor()->rtbRecipe->TextRTF()).at(0), "Mine 6");
    Editor()->ibCancel_Click();
    Flush();

    // A disabled button does nothing.
    w->CurrentRecipe(2);
    Choice([](AddChoiceDialog& d) {
        QTest::mouseClick(d.ibEdit, Qt::LeftButton);
        QTest::mouseClick(d.ibDelete, Qt::LeftButton);
        d.CancelButton_Click();
    });
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EditorTest, DeleteAsksAndCancelChangesNothing)
{
    Folder({"Mine 5", "Mine 6"}, " 2 5 ", " 3 5 ");
    df.File("Data/Food Photos/5.jpg", "picture");
    ASSERT_TRUE(Start());
    const std::string records = CustomBytes();
    const std::string categories = df.Read("Data/Categories.ctg");
    const int total = w->TotalRecipes();
    w->CurrentRecipe(5);

    // Scripted answers are consumed in order by the message boxes. Here Cancel answers the delete
    // question.
    msgs.answers = {MsgResult::Cancel};
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibDelete, Qt::LeftButton); });
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Permanently delete recipe #5?");
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(msgs.shown[0].title, "Brinebook");
    // Snapshots taken before the question must match byte for byte: records, categories, the
    // picture, the count and the current recipe.
    EXPECT_EQ(CustomBytes(), records);
    EXPECT_EQ(df.Read("Data/Categories.ctg"), categories);
    EXPECT_TRUE(df.Has("Data/Food Photos/5.jpg"));
    EXPECT_EQ(w->TotalRecipes(), total);
    EXPECT_EQ(w->CurrentRecipe(), 5);
}

TEST_F(EditorTest, DeleteConfirmedRemovesTheRecipeEverywhere)
{
    Folder({"Mine 5", "Mine 6"}, " 2 5 ", " 3 5 ");
    df.File("Data/Food Photos/5.jpg", "picture");
    ASSERT_TRUE(Start());
    const int total = w->TotalRecipes();
    std::string favorites = "MY FAVORITES";
    // The recipe is picked from the favorites list, so the deleted recipe is one the shown list
    // holds.
    w->SimulateCategoryClick(favorites);
    w->SimulateChoiceClick("5");
    ASSERT_EQ(w->CurrentRecipe(), 5);

    msgs.answers = {MsgResult::OK};
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibDelete, Qt::LeftButton); });
    EXPECT_EQ(msgs.Texts(), Strings{"Permanently delete recipe #5?"});
    EXPECT_EQ(Custom(5).title, "");
    EXPECT_EQ(Custom(6).title, "Mine 6");
    EXPECT_FALSE(df.Has("Data/Food Photos/5.jpg"));
    EXPECT_EQ(w->TotalRecipes(), total - 1);
    // Deletion strips 5 from every category: favorites " 2 5 " becomes " 2 ", and pictures " 3 5 "
    // becomes " 3 ".
    EXPECT_EQ(CategoryValue("MY FAVORITES"), " 2 ");
    EXPECT_EQ(CategoryValue("ALL RECIPES WITH PICTURES"), " 3 ");
    EXPECT_FALSE(w->IsInFavorites(5));
    EXPECT_NE(w->CurrentRecipe(), 5);

    // Deleting it again does nothing and asks nothing.
    msgs.shown.clear();
    // Once the title is empty the recipe counts as gone, so a second delete returns false before
    // asking anything.
    EXPECT_FALSE(w->DeleteRecipe(5, true, false));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EditorTest, AFailedDeleteLeavesTheRecipeAndItsPicture)
{
    Folder({"Mine 5", "Mine 6"}, " 2 5 ", " 3 5 ");
    df.File("Data/Food Photos/5.jpg", "picture");
    ASSERT_TRUE(Start());
    const std::string records = CustomBytes();
    const std::string categories = df.Read("Data/Categories.ctg");
    const int total = w->TotalRecipes();
    w->CurrentRecipe(5);
    // Every store write now throws RuntimeError(61), so the delete fails after the user confirms.
    w->Store->WriteHook = [](const std::string&, const std::string&) { throw RuntimeError(61); };

    msgs.answers = {MsgResult::OK};
    EXPECT_FALSE(w->DeleteRecipe(5, true, false));
    ASSERT_EQ(msgs.shown.size(), 2u);   // the question, then the store's report
    // rfind with position 0 is a prefix test: the second message must begin with "Error updating
    // recipe".
    EXPECT_EQ(msgs.shown[1].text.rfind("Error updating recipe", 0), 0u) << msgs.shown[1].text;
    // A failed write must leave the records, picture, categories, total and current recipe as they
    // were.
    EXPECT_EQ(CustomBytes(), records);
    EXPECT_TRUE(df.Has("Data/Food Photos/5.jpg"));
    EXPECT_EQ(df.Read("Data/Categories.ctg"), categories);
    EXPECT_EQ(w->TotalRecipes(), total);
    EXPECT_EQ(w->CurrentRecipe(), 5);
}

TEST_F(EditorTest, StockRecipesAreProtectedOutsideEditMode)
{
    Folder();
    ASSERT_TRUE(Start());
    const std::string stock = df.Read("Data/Recipes.qdb");
    // Outside edit mode a stock recipe cannot be deleted. No question is shown and Recipes.qdb
    // stays byte-identical.
    EXPECT_FALSE(w->DeleteRecipe(2, true, false));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(df.Read("Data/Recipes.qdb"), stock);

    ASSERT_TRUE(Start("/E"));
    msgs.answers = {MsgResult::OK};
    // Under /E the same delete is asked and done, and the stock title becomes empty.
    EXPECT_TRUE(w->DeleteRecipe(2, true, false));
    EXPECT_EQ(w->GetRecipeTitle(2), "");
}

TEST_F(EditorTest, DeletingTheCurrentRecipeDropsItsPendingInPlaceEdit)
{
    Folder({"Mine 5", "Mine 6"});
    ASSERT_TRUE(Start("/E"));
    int five = 5;
    w->ShowRecipe(five);
    w->InPlaceEdit(true);
    w->rtbSee->setFocus();
    w->rtbSee->SelStart(0);
    QTest::keyClicks(w->rtbSee, "Edited ");
    // Modified is set directly so the edit counts as pending regardless of how the typed keys are
    // handled.
    w->Modified = true;

    msgs.answers = {MsgResult::OK};
    ASSERT_TRUE(w->DeleteRecipe(5, true, false));
    // Moving on would write a pending edit back; there is none.
    EXPECT_FALSE(w->InPlaceEdit() && w->Modified);
    // Moving to recipe 6 is the step that would write a pending edit back. The checks after it
    // prove recipe 5 was not revived.
    w->CurrentRecipe(6);
    EXPECT_EQ(Custom(5).title, "");
    EXPECT_EQ(w->GetRecipeTitle(5), "");
}

TEST_F(EditorTest, DeletingARecipeOpenInTheEditorClosesIt)
{
    Folder({"Mine 5", "Mine 6"});
    ASSERT_TRUE(Start());
    w->EditRecipe(6);
    ASSERT_NE(Editor(), nullptr);
    Editor()->rtbRecipe->SelStart(0);
    Editor()->rtbRecipe->SelText("Unsaved ");

    // Another recipe's deletion leaves the editor as it is.
    msgs.answers = {MsgResult::OK};
    // Deleting recipe 5 must not touch an editor open on recipe 6 or its unsaved text.
    ASSERT_TRUE(w->DeleteRecipe(5, true, false));
    Flush();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(Editor()->rtbRecipe->Text().startsWith("Unsaved "));

    // Its own closes it without saving.
    msgs.answers = {MsgResult::OK};
    // Deleting the edited recipe closes the editor. The empty title afterwards shows the "Unsaved
    // " text was never stored.
    ASSERT_TRUE(w->DeleteRecipe(6, true, false));
    Flush();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Custom(6).title, "");
    EXPECT_EQ(w->GetRecipeTitle(6), "");
}

TEST_F(EditorTest, PopUpEditAndDeleteActOnlyOnRecipesThatExist)
{
    Folder({"Mine 5", ""});   // 6 is deleted
    ASSERT_TRUE(Start());
    ListView& list = *w->lvwX[2];
    // Turns list 2 into a single selected row carrying `tag`, which the pop-up commands read as
    // the recipe number.
    const auto select = [&](const QString& tag) {
        list.SetRowCount(1);
        ListRow r = list.Row(0);
        r.Tag = tag;
        r.Key = "k" + tag;
        list.SetRow(0, r);
        list.SetSelectedIndex(0);
    };
    const std::string records = CustomBytes();
    // The rejected tags are a deleted recipe (6), two numbers below the first recipe (0, -1), one
    // past the last (99), and stock recipe 2 outside edit mode.
    for (const QString tag : {"6", "0", "-1", "99", "2"}) {
        SCOPED_TRACE(tag.toStdString());
        select(tag);
        w->mnuPopUpEdit_Click();
        EXPECT_EQ(Editor(), nullptr);
        w->mnuPopUpDelete_Click();
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_FALSE(w->RecipeCanBeChanged(tag.toInt()));
    }
    // None of the rejected commands may have rewritten the user records.
    EXPECT_EQ(CustomBytes(), records);

    select("5");
    w->mnuPopUpEdit_Click();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->windowTitle(), "Edit Recipe #5");
    Editor()->ibCancel_Click();
    Flush();
    msgs.answers = {MsgResult::OK};
    select("5");
    w->mnuPopUpDelete_Click();
    EXPECT_EQ(msgs.Texts(), Strings{"Permanently delete recipe #5?"});
    EXPECT_EQ(Custom(5).title, "");
}

TEST_F(EditorTest, AUsersRecipeFromCreationToDeletionSurvivesReopening)
{
    Folder({"Mine 5"}, " 2 ");
    ASSERT_TRUE(Start());
    const int total = w->TotalRecipes();

    // Add: the recipe opens in "MY FAVORITES".
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibAddNewRecipe, Qt::LeftButton); });
    ASSERT_NE(Editor(), nullptr);
    Editor()->rtbTitle->SelStart(0);
    // Selects the whole template title so that typing replaces it rather than adding to it.
    Editor()->rtbTitle->SelLength(Editor()->rtbTitle->TextLength());
    Editor()->rtbTitle->SelText("Oyster stew");
    QTest::mouseClick(Editor()->ibAdd, Qt::LeftButton);
    Flush();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(w->lblCategory->text(), "MY FAVORITES");
    // The new recipe, number 6, is shown in "MY FAVORITES" with its own row selected.
    EXPECT_EQ(w->CurrentRecipe(), 6);
    ASSERT_GE(w->lvwX[2]->SelectedIndex(), 0);
    EXPECT_EQ(w->lvwX[2]->Row(w->lvwX[2]->SelectedIndex()).Tag, "6");
    EXPECT_EQ(w->TotalRecipes(), total + 1);

    // Start reopens from the data folder, so these checks see only what was written to disk.
    ASSERT_TRUE(Start());
    EXPECT_EQ(w->TotalNumRecords(), 6);
    EXPECT_EQ(w->TotalRecipes(), total + 1);
    EXPECT_EQ(w->GetRecipeTitle(6), "Oyster stew");
    EXPECT_TRUE(w->IsInFavorites(6));

    // Edit: a new first line becomes the title.
    w->CurrentRecipe(6);
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibEdit, Qt::LeftButton); });
    ASSERT_NE(Editor(), nullptr);
    Editor()->rtbRecipe->SelStart(0);
    Editor()->rtbRecipe->SelText("Creamy ");
    QTest::mouseClick(Editor()->ibAdd, Qt::LeftButton);
    Flush();
    EXPECT_EQ(Editor(), nullptr);

    ASSERT_TRUE(Start());
    // "Creamy " was typed at the start of the first paragraph, and that paragraph is stored as the
    // new title.
    EXPECT_EQ(w->GetRecipeTitle(6), "Creamy Oyster stew");
    EXPECT_EQ(Paragraphs(w->GetRecipeRTF(6)).at(0), "Creamy Oyster stew");
    EXPECT_EQ(w->TotalRecipes(), total + 1);

    // Delete.
    w->CurrentRecipe(6);
    msgs.answers = {MsgResult::OK};
    Choice([](AddChoiceDialog& d) { QTest::mouseClick(d.ibDelete, Qt::LeftButton); });
    EXPECT_EQ(w->TotalRecipes(), total);

    ASSERT_TRUE(Start());
    EXPECT_EQ(w->GetRecipeTitle(6), "");
    EXPECT_EQ(w->TotalRecipes(), total);
    EXPECT_FALSE(w->IsInFavorites(6));
    // The deleted record keeps its slot: TotalNumRecords stays at 6 while TotalRecipes drops back.
    EXPECT_EQ(w->TotalNumRecords(), 6);

    // The number is never given out again.
    AddRecipeWindow& e = NewRecipe();
    // Because record 6 still exists, the next new recipe gets 7 rather than reusing 6.
    EXPECT_EQ(e.RecipeNumber, 7);
}

} // namespace
} // namespace bb::test

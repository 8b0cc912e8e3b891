// The recipe editor and the choice dialog over a fake host: what they change
// through it, without a main window or a data folder.
#include "tests/editor/EditorHostFixture.h"

#include "editor/AddChoiceDialog.h"
#include "platform/PictureButton.h"
#include "tests/editor/RecipeRtf.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace bb::test {
namespace {

// Each test gets its own FakeEditorHost, and its screen metrics are installed for the length of
// the test so the dialog and editor measure against them.
class EditorHostTest : public ::testing::Test {
protected:
    // Holds everything the dialog and editor change: the recipes, favorites, the current recipe,
    // the open editor, the pane lock and the messages shown.
    FakeEditorHost host;

    void SetUp() override { SetScreen(&host.metrics); }
    // Clears the installed screen so nothing after this test points at the metrics of a host that
    // is about to be destroyed.
    void TearDown() override { SetScreen(nullptr); }

    // Stock recipe 2 (a favorite) and the user's recipe 5; 1, 3 and 4 are deleted.
    void Reset()
    {
        // Every case calls Reset first, so a case that deleted recipe 5 or added recipe 6 leaves
        // nothing behind for the next one.
        host.recipes = {{2, {"Stock 2", BodyRtf("Stock 2", "stock text")}},
                        {5, {"Mine 5", BodyRtf("Mine 5", "my text")}}};
        // With five numbers used, the next new recipe gets number 6. That is the editorOn value of
        // CreateNewRecipe and the number the save test looks up.
        host.total = 5;
        host.favorites = {2};
        // Saves succeed by default; the save test clears this so the host refuses to write.
        host.writable = true;
    }

    // Runs the choice dialog on the current recipe and clicks one of its buttons.
    void Choose(PictureButton* AddChoiceDialog::*button)
    {
        // The dialog takes the current recipe from the host when it is activated, so host.current
        // must be set before Choose is called.
        AddChoiceDialog d(host);
        d.Form_Activate();
        // The dialog is destroyed when Choose returns, so anything a click opens has to live in
        // the host, as host.editor does.
        QTest::mouseClick(d.*button, Qt::LeftButton);
    }
    // Delivers pending deleteLater events so an editor that unloaded itself is really gone, and
    // host.editor is null, before the next check.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

struct ChoiceCase {
    const char* name;
    int current;
    // One member serves both favorite cases: clicked on a recipe that is not a favorite it adds
    // it, and clicked on favorite 2 it removes it.
    PictureButton* AddChoiceDialog::*button;
    std::set<int> favorites;     // afterwards
    std::set<int32_t> recipes;   // the recipes left
    int editorOn;                // the recipe the editor holds, 0 when not loaded
};

TEST_F(EditorHostTest, EachChoiceActsOnTheCurrentRecipeThroughTheHost)
{
    const std::vector<ChoiceCase> cases = {
        {"AddToFavorites", 5, &AddChoiceDialog::ibAddToFavorites, {2, 5}, {2, 5}, 0},
        {"RemoveFromFavorites", 2, &AddChoiceDialog::ibAddToFavorites, {}, {2, 5}, 0},
        {"NoCurrentRecipeNoFavorite", -1, &AddChoiceDialog::ibAddToFavorites, {2}, {2, 5}, 0},
        {"CreateNewRecipe", 2, &AddChoiceDialog::ibAddNewRecipe, {2}, {2, 5}, 6},
        {"Edit", 5, &AddChoiceDialog::ibEdit, {2}, {2, 5}, 5},
        {"EditOfAStockRecipeIsDisabled", 2, &AddChoiceDialog::ibEdit, {2}, {2, 5}, 0},
        {"Delete", 5, &AddChoiceDialog::ibDelete, {2}, {2}, 0},
        {"DeleteOfAStockRecipeIsDisabled", 2, &AddChoiceDialog::ibDelete, {2}, {2, 5}, 0},
        {"Cancel", 5, &AddChoiceDialog::CancelButton, {2}, {2, 5}, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Set after Reset and before the dialog activates; -1 means no current recipe, so the
        // favorites button changes nothing.
        host.current = c.current;
        Choose(c.button);
        EXPECT_EQ(host.favorites, c.favorites);
        std::set<int32_t> left;
        for (const auto& [n, r] : host.recipes)
            left.insert(n);
        EXPECT_EQ(left, c.recipes);
        // An editor opened by Edit holds the chosen recipe's number, while one opened by
        // CreateNewRecipe holds 6.
        EXPECT_EQ(host.editor ? host.editor->RecipeNumber : 0, c.editorOn);
        if (host.editor) {
            EXPECT_TRUE(host.editor->isVisible());
            // Any opened editor is cancelled and flushed so the next case starts without one; the
            // check below also proves that Cancel cleared host.editor.
            host.editor->ibCancel_Click();
            Flush();
        }
        EXPECT_EQ(host.editor, nullptr);
        // No choice may raise a message box, not even the disabled Edit and Delete on stock recipe
        // 2.
        EXPECT_TRUE(host.messages.shown.empty());
    }
}

struct SaveCase {
    const char* name;
    int recipe;                  // 0: a new recipe
    bool writable;
    std::function<void(AddRecipeWindow&)> edit;
    std::string title;           // recipe 5's (or the new recipe's) title afterwards
    bool closed;                 // the editor unloaded itself
};

TEST_F(EditorHostTest, SavingWritesThroughTheHostAndAFailureKeepsTheEditorOpen)
{
    // Selects the whole title and replaces it, so the title afterwards is exactly the new text.
    const auto retypeTitle = [](AddRecipeWindow& e) {
        e.rtbTitle->SelStart(0);
        e.rtbTitle->SelLength(e.rtbTitle->TextLength());
        e.rtbTitle->SelText("Lobster roll");
    };
    // Puts a break, " Salmon pie" and another break at the start of the body. The Update cases
    // expect the title "Salmon pie", taken from the first line with text and stripped of its
    // leading blank.
    const auto newFirstLine = [](AddRecipeWindow& e) {
        e.rtbRecipe->SelStart(0);
        e.rtbRecipe->SelText("\r Salmon pie\r");
    };
    const std::vector<SaveCase> cases = {
        {"NewRecipe", 0, true, retypeTitle, "Lobster roll", true},
        {"NewRecipeTheStoreRefuses", 0, false, retypeTitle, "", false},
        {"Update", 5, true, newFirstLine, "Salmon pie", true},
        {"UpdateTheStoreRefuses", 5, false, newFirstLine, "Mine 5", false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Overrides Reset's writable flag for the cases where the store refuses.
        host.writable = c.writable;
        if (c.recipe == 0) {
            // A new recipe comes from frmAddRecipe_Load and has to be shown explicitly; an
            // existing recipe is opened through EditRecipe.
            host.frmAddRecipe_Load().show();
        } else {
            host.EditRecipe(c.recipe);
            EXPECT_TRUE(host.paneLocked) << "the pane may not edit the recipe the editor holds";
        }
        AddRecipeWindow* e = host.editor;
        ASSERT_NE(e, nullptr);
        c.edit(*e);
        // Captured before the save so a refused save can be checked to leave the user's text
        // untouched.
        const QString typed = e->rtbRecipe->Text();

        // ibAdd_Click returns whether the editor closed itself.
        EXPECT_EQ(e->ibAdd_Click(), c.closed);
        Flush();
        // A new recipe is stored as 6 because Reset sets total to 5.
        const int32_t n = c.recipe == 0 ? 6 : c.recipe;
        const auto stored = host.recipes.find(n);
        // An empty expected title means nothing may be stored under that number: a refused new
        // recipe leaves no recipe 6, and a refused update keeps "Mine 5".
        if (c.title.empty()) {
            EXPECT_EQ(stored, host.recipes.end());
        } else {
            ASSERT_NE(stored, host.recipes.end());
            EXPECT_EQ(stored->second.title, c.title);
            // The first paragraph of the stored RTF must equal the stored title.
            EXPECT_EQ(Paragraphs(stored->second.rtf).at(0), c.title);
        }
        if (c.closed) {
            EXPECT_EQ(host.editor, nullptr);
            // Closing after a save must release the pane lock that EditRecipe took.
            EXPECT_FALSE(host.paneLocked);
            continue;
        }
        // The editor stays open with what the user typed, ready to try again.
        ASSERT_EQ(host.editor, e);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->isEnabled());
        EXPECT_EQ(e->rtbRecipe->Text(), typed);
        // Cancel after a refusal must also close the editor and release the lock.
        e->ibCancel_Click();
        Flush();
        EXPECT_EQ(host.editor, nullptr);
        EXPECT_FALSE(host.paneLocked);
    }
}

} // namespace
} // namespace bb::test

// What the program keeps of the recipes between uses, the word index of the
// user's recipes and the deleted recipes of the list of all recipes, follows
// every write: adding and editing in the editor, deleting, and a write made
// past the window straight through the store.
#include "editor/Search.h"
#include "editor/SearchText.h"
#include "store/VirtualList.h"
#include "store/WordIndex.h"
#include "tests/editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bb::test {
namespace {

using Numbers = std::vector<int32_t>;

class KeptAfterWrites : public EditorTest {
protected:
    std::unique_ptr<SearchHost> host;

    void SetUpWindow()
    {
        Folder({"Mine 5", "Mine 6"});
        WriteWordIndex(df.Data() + "Search.qdb", df.Data() + "Search.ind",
                       {{"recipe", {1, 2, 3, 4}}, {"stock", {1, 2, 3, 4}}, {"text", {1, 2, 3, 4}}});
        ASSERT_TRUE(Start("/E"));
        msgs.answers.clear();
        host = MakeMainWindowSearchHost(*w);
    }

    Numbers Listed()
    {
        Numbers out;
        for (int32_t i = 1; i <= w->VList[2]->Count(); ++i)
            if (const VirtualListItem* item = w->VList[2]->Item(i))
                out.push_back(item->Num);
        return out;
    }
    Numbers Search(std::string words)
    {
        Search::FindRecipes(*host, words, false);
        return Listed();
    }
    // What a search of the user's recipes must find: each recipe read now.
    Numbers UserRecipesHolding(const std::string& word)
    {
        Numbers out;
        for (int32_t n = w->OriginalNumRecords() + 1; n <= w->TotalNumRecords(); ++n)
            if (!w->GetRecipeTitle(n).empty() && Search::RecipeText(w->GetRecipeRTF(n)).HasWholeWord(word))
                out.push_back(n);
        return out;
    }
    // The rows of the list of all recipes, and what they must be.
    Numbers AllRecipes()
    {
        w->LinesPerPage(2, 50);
        std::string mode = "*";
        int32_t first = 1;
        w->ShowRecipesIn_lvwX2(mode, first, 0, true);
        Numbers out;
        for (int i = 0; i < w->lvwX[2]->RowCount(); ++i)
            out.push_back(w->lvwX[2]->Row(i).Tag.toInt());
        EXPECT_EQ(static_cast<int32_t>(out.size()), w->VList[2]->Count());
        return out;
    }
    Numbers NotDeleted()
    {
        Numbers out;
        for (int32_t n = 1; n <= w->TotalNumRecords(); ++n)
            if (!w->GetRecipeTitle(n).empty())
                out.push_back(n);
        return out;
    }
    static void Retype(RichTextBox& box, const QString& text)
    {
        box.SelStart(0);
        box.SelLength(box.TextLength());
        box.SelText(text);
    }
    // The search and the list agree with the files as they are now.
    void ExpectCurrent(const std::string& word)
    {
        EXPECT_EQ(Search(word), UserRecipesHolding(word)) << word;
        EXPECT_EQ(AllRecipes(), NotDeleted());
    }
};

TEST_F(KeptAfterWrites, TheSearchAndTheListOfAllRecipesFollowEveryWrite)
{
    SetUpWindow();
    EXPECT_EQ(Search("mine"), (Numbers{5, 6}));
    EXPECT_EQ(AllRecipes(), (Numbers{1, 2, 3, 4, 5, 6}));

    {
        SCOPED_TRACE("added in the editor");
        AddRecipeWindow& e = NewRecipe();
        Retype(*e.rtbTitle, "Pickled herring");
        ASSERT_TRUE(e.ibAdd_Click());
        Flush();
        EXPECT_EQ(Search("herring"), (Numbers{7}));
        ExpectCurrent("herring");
    }
    {
        SCOPED_TRACE("edited in the editor");
        w->EditRecipe(5);
        ASSERT_NE(Editor(), nullptr);
        Editor()->rtbRecipe->SelStart(0);
        Editor()->rtbRecipe->SelText("Smoked ");
        ASSERT_TRUE(Editor()->ibAdd_Click());
        Flush();
        EXPECT_EQ(Search("smoked"), (Numbers{5}));
        ExpectCurrent("smoked");
    }
    {
        SCOPED_TRACE("deleted");
        ASSERT_TRUE(w->DeleteRecipe(6, false, true));
        EXPECT_EQ(Search("mine"), (Numbers{5}));
        ExpectCurrent("mine");
        EXPECT_EQ(AllRecipes(), (Numbers{1, 2, 3, 4, 5, 7}));
    }
    {
        SCOPED_TRACE("written past the window, through the store");
        ASSERT_TRUE(w->Store->UpdateRecipe(5, BodyRtf("Kippers", "my text"), "Kippers"));
        EXPECT_EQ(Search("kippers"), (Numbers{5}));
        ExpectCurrent("smoked");
        ASSERT_TRUE(w->Store->UpdateRecipe(2, "", ""));
        ExpectCurrent("kippers");   // as many records as before, one more of them deleted
        ASSERT_TRUE(w->Store->AddRecipeTo_QDB_IND("Eel pie", BodyRtf("Eel pie", "my text")));
        EXPECT_EQ(Search("eel"), (Numbers{8}));
        ExpectCurrent("eel");
        EXPECT_EQ(AllRecipes(), (Numbers{1, 3, 4, 5, 7, 8}));
    }
}

} // namespace
} // namespace bb::test

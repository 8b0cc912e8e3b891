// The stamp that tells the word search whether any recipe can have changed
// since it read the user's recipes.
#include "tests/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace bb::test {
namespace {

class RecordsStamp : public StoreFixture {};

TEST_F(RecordsStamp, ChangesWithEveryWriteAndStaysOtherwise)
{
    df.Stock({{"Crab Cakes", "{\\rtf1 crab}"}, {"Chowder", "{\\rtf1 clams}"}})
        .Custom({{"Mine", "{\\rtf1 dill}"}});
    RecordStore& s = Start();
    const std::string first = s.RecordsStamp();
    ASSERT_FALSE(first.empty());
    s.GetRecipeTitle(3);
    s.GetRecipeRTF(3);
    EXPECT_EQ(s.RecordsStamp(), first);   // reading changes nothing

    // A rewrite in place, the same length: only the store's own count shows it.
    ASSERT_TRUE(s.UpdateRecipe(3, "{\\rtf1 mint}", "Mine"));
    const std::string second = s.RecordsStamp();
    EXPECT_NE(second, first);
    ASSERT_TRUE(s.AddRecipeTo_QDB_IND("Another", "{\\rtf1 salt}"));
    const std::string third = s.RecordsStamp();
    EXPECT_NE(third, second);
    ASSERT_TRUE(s.UpdateRecipe(4, "", ""));   // deleted
    EXPECT_NE(s.RecordsStamp(), third);

    // A store started anew on other files.
    const std::string before = s.RecordsStamp();
    df.Custom({{"Other", "{\\rtf1 pepper and more}"}});
    EXPECT_NE(Start().RecordsStamp(), before);
    df.Remove("Data/Custom Recipes.qdb");
    EXPECT_EQ(store->RecordsStamp(), "");   // unknown
}

} // namespace
} // namespace bb::test

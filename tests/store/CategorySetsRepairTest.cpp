// Which recipes start-up takes out of the favorites and the pictures set, and
// which pictured recipes it adds to the pictures set, by the shape of their
// record: a number goes only when its title reads, without error, as empty;
// a pictured recipe comes only when its title reads and is not empty.
#include "tests/store/StoreFixture.h"

#include "tests/support/CategoriesFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

const std::string kOne = "One\r\n{\\rtf1 one}\r\n";
const std::string kTwo = "Two\r\n{\\rtf1 two}\r\n";

struct RecordCase {
    const char* name;
    std::string third;      // the bytes of recipe 3, the last record of the file
    int32_t entry;          // its index entry; 0 (none given): where its bytes start
    bool goes;              // 3 leaves both sets
    bool comes;             // 3, with its picture, joins the pictures set
};

const int32_t kAtStart = 1 + int32_t((kOne + kTwo).size());

const RecordCase kCases[] = {
    {"DeletedBareCrLf", "\r\n", 0, true, false},
    {"DeletedWithBlanks", "\r\n      \r\n", 0, true, false},
    {"EmptyTitleBeforeABody", "\r\n{\\rtf1 body}\r\n", 0, true, false},
    {"LoneLfFirst", "\n{\\rtf1 body}\r\n", 0, true, false},
    {"LoneCrFirst", "\r{\\rtf1 body}\r\n", 0, true, false},
    {"EmptyRecordAtTheEndOfTheFile", "", 0, true, false},
    {"Title", "Three\r\n{\\rtf1 three}\r\n", 0, false, true},
    {"BlankTitle", " \r\n{\\rtf1 three}\r\n", 0, false, true},
    {"OneByteTitleWithoutItsEnd", "T", 0, false, true},
    {"TitleLongerThanOneRead", std::string(700, 'T') + "\r\n{\\rtf1 x}\r\n", 0, false, true},
    {"EntryOfZero", "\r\n", -1, false, false},
    {"EntryPastTheEndOfTheFile", "\r\n", kAtStart + 100, false, false},
};

class CategorySetsRepairTest : public StoreFixture, public ::testing::WithParamInterface<RecordCase> {
protected:
    // Recipes 1 to 3 with recipe 3 as the case gives it, and the two sets.
    void Folder(const std::string& favorites, const std::string& pictures)
    {
        const RecordCase& c = GetParam();
        const int32_t third = c.entry == 0 ? kAtStart : (c.entry < 0 ? 0 : c.entry);
        df.File("Data/Recipes.qdb", kOne + kTwo + c.third)
            .File("Data/Recipes Index.ind", IndexBytes({1, 1 + int32_t(kOne.size()), third}))
            .Custom({})
            .File("Data/Food Photos/3.jpg", "picture");
        CategoryPairs pairs = SampleCategories();
        pairs[0].second = favorites;
        pairs[1].second = pictures;
        df.File("Data/Categories.ctg", CategoriesFileBytes(0, pairs));
    }
    std::string Sets()
    {
        const std::string bytes = df.Read("Data/Categories.ctg");
        const size_t from = bytes.find("MY FAVORITES");
        return bytes.substr(from, bytes.find("BUYING") - from);
    }
    std::string SetsOf(const std::string& favorites, const std::string& pictures)
    {
        return "MY FAVORITES\r\n" + favorites + "\r\nALL RECIPES WITH PICTURES\r\n" + pictures + "\r\n";
    }
};

TEST_P(CategorySetsRepairTest, ARecipeLeavesTheSetsOnlyWhenItsTitleReadsEmpty)
{
    const RecordCase& c = GetParam();
    Folder(" 1 3 ", " 2 3 ");
    Start();
    EXPECT_EQ(store->PutCategorySetsInOrder(), c.goes);
    EXPECT_EQ(Sets(), c.goes ? SetsOf(" 1 ", " 2 ") : SetsOf(" 1 3 ", " 2 3 "));
    EXPECT_EQ(df.Read("Data/Recipes.qdb"), kOne + kTwo + c.third);
}

TEST_P(CategorySetsRepairTest, APicturedRecipeJoinsOnlyWhenItsTitleReadsAndIsNotEmpty)
{
    const RecordCase& c = GetParam();
    Folder(" 1 ", " 2 ");
    Start();
    EXPECT_EQ(store->PutCategorySetsInOrder(), c.comes);
    EXPECT_EQ(Sets(), c.comes ? SetsOf(" 1 ", " 2 3 ") : SetsOf(" 1 ", " 2 "));
    EXPECT_EQ(df.Read("Data/Recipes.qdb"), kOne + kTwo + c.third);
}

INSTANTIATE_TEST_SUITE_P(Records, CategorySetsRepairTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

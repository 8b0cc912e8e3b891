// A fill of recipe rows reads the titles of the rows that are asked for (the
// rows a page draws), not of every row it adds.
#include "store/VirtualList.h"

#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bb {
namespace {

// The main window whose first page, when the model asks for it, draws its
// rows: the titles read are written down.
class PagingHost : public ListHost {
public:
    VirtualList* list = nullptr;
    int16_t lines = 5;
    std::map<int32_t, std::string> titles;    // missing: "Recipe n"
    std::set<int32_t> pictures;
    std::vector<int32_t> titlesRead;
    std::vector<std::string> drawn;           // the first page's titles, as drawn
    std::function<void(int32_t)> onTitle;     // runs inside a title read

    bool ShowRecipesIn_lvwX2(std::string&, int32_t&, int16_t, bool) override
    {
        drawn.clear();
        for (int32_t i = 1; i <= lines; ++i)
            if (const VirtualListItem* item = list->Item(i))
                drawn.push_back(item->Text + (item->Icon == 2 ? " [picture]" : ""));
        return true;
    }
    std::string GetRecipeTitle(int32_t n) override
    {
        titlesRead.push_back(n);
        if (onTitle)
            onTitle(n);
        auto it = titles.find(n);
        return it != titles.end() ? it->second : "Recipe " + std::to_string(n);
    }
    bool HasPicture(const std::string& NumText) override { return pictures.count(std::stoi(NumText)) != 0; }
    void DecorateWait(bool, const std::string&) override {}
    void UpdateScroll(int16_t, int32_t, bool) override {}
    void ReportRecipesFound(const std::string&) override {}
    int16_t LinesPerPage(int16_t Index) override { return Index == 2 ? lines : 0; }
    int32_t OriginalNumRecords() override { return 1000; }
};

std::string Range(int32_t from, int32_t to)
{
    std::string s = " ";
    for (int32_t n = from; n <= to; ++n)
        s += std::to_string(n) + " ";
    return s;
}

class VirtualListTitles : public ::testing::Test {
protected:
    test::HookPump pump;
    PagingHost host;
    VirtualList list{&host, &pump};
    void SetUp() override { host.list = &list; }
};

TEST_F(VirtualListTitles, AFillReadsOnlyTheTitlesOfTheRowsAskedFor)
{
    host.pictures = {3};
    host.titles[2] = "";   // a deleted recipe still has its row, without a title
    ASSERT_TRUE(list.StringToNums(Range(1, 400)));
    EXPECT_EQ(list.Count(), 400);
    // The first page was drawn as soon as it was full, with its titles and icons.
    EXPECT_EQ(host.drawn, (std::vector<std::string>{"Recipe 1", "", "Recipe 3 [picture]", "Recipe 4", "Recipe 5"}));
    EXPECT_EQ(host.titlesRead, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Numbers, keys and tags need no title.
    EXPECT_EQ(list.strNumbers, Range(1, 400));
    EXPECT_EQ(list.Peek(300)->Key, "k300");
    EXPECT_EQ(list.Peek(300)->Tag, "300");
    EXPECT_EQ(list.Find(250, true), 250);
    EXPECT_EQ(host.titlesRead.size(), 5u);
    // A row asked for later reads its title then, once, as it is then.
    host.titles[300] = "Renamed Chowder";
    EXPECT_EQ(list.Item(300)->Text, "Renamed Chowder");
    EXPECT_EQ(list.Item("k300")->Text, "Renamed Chowder");
    EXPECT_EQ(list.Item(3)->Icon, 2);
    EXPECT_EQ(host.titlesRead, (std::vector<int32_t>{1, 2, 3, 4, 5, 300}));
}

TEST_F(VirtualListTitles, ATitleReadThatChangesTheModelLeavesNoStaleRow)
{
    host.lines = 0;   // nothing more is drawn
    ASSERT_TRUE(list.StringToNums(Range(1, 50)));
    // The host runs a nested fill while it reads a title (a message box pumps
    // events, and a click opens another category).
    host.onTitle = [&](int32_t n) {
        if (n == 40) {
            host.onTitle = nullptr;
            list.StringToNums(Range(101, 110));
        }
    };
    EXPECT_EQ(list.Item(40), nullptr);   // position 40 is gone
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Item(2)->Text, "Recipe 102");
    host.onTitle = [&](int32_t) { list.ClearAll(); };
    EXPECT_EQ(list.Item("k105"), nullptr);
}

TEST_F(VirtualListTitles, RowsWithoutAHostHaveNoTitle)
{
    VirtualList bare;
    ASSERT_TRUE(bare.AddRecipe(7));
    EXPECT_EQ(bare.Item(1)->Text, "");
    EXPECT_FALSE(bare.Item(1)->TitlePending);
    EXPECT_EQ(bare.Item(1)->Key, "k7");
}

} // namespace
} // namespace bb

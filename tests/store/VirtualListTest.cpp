/*
 * Tests the VirtualList recipe model against a host that writes each call-back down as text, and
 * against a pump whose hook can act between items. Fill clears the model and adds numbers, then
 * empties the log; Nums reads the numbers back by position. The cases cover keys and icons,
 * duplicate keys, position lookup and CurrentIndex, counts in virtual mode, removal with and
 * without a sorted search, binary search past 32767 rows, custom numbers above the original count
 * and the SearchGeneration counter. The fill cases check the order of the wait, page, scroll and
 * found-line call-backs, and the result when a nested fill, a clear or a cancel runs inside the
 * pump.
 */
#include "store/VirtualList.h"

#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace bb {
namespace {

// The main window as a list model sees it: every call-back is written down.
class RecordingListHost : public ListHost {
public:
    // Set in SetUp so that the page and scroll call-backs can log the model's count at the moment
    // they run; -1 is logged when it is unset.
    VirtualList* list = nullptr;        // to note its count when a page is drawn
    int16_t linesPerPage = 10;
    int32_t originalNumRecords = 100;
    std::set<int32_t> pictures;
    std::set<int32_t> deleted;
    std::vector<std::string> calls;

    void DecorateWait(bool Waiting, const std::string& Extra) override
    {
        calls.push_back(std::string("DecorateWait(") + (Waiting ? "True" : "False") + ",\"" + Extra + "\")");
    }
    bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t Spare, bool Force) override
    {
        calls.push_back("ShowRecipesIn_lvwX2(\"" + Mode + "\"," + std::to_string(First) + "," +
                        std::to_string(Spare) + "," + (Force ? "True" : "False") + ") with " +
                        std::to_string(list ? list->Count() : -1));
        return true;
    }
    void UpdateScroll(int16_t Index, int32_t Spare, bool NoRefresh) override
    {
        calls.push_back("UpdateScroll(" + std::to_string(Index) + "," + std::to_string(Spare) + "," +
                        (NoRefresh ? "True" : "False") + ") with " + std::to_string(list ? list->Count() : -1));
    }
    void ReportRecipesFound(const std::string& Extra) override
    {
        calls.push_back("ReportRecipesFound(\"" + Extra + "\")");
    }
    // Only list index 2 reports a page size; any other index gets 0 lines.
    int16_t LinesPerPage(int16_t Index) override { return Index == 2 ? linesPerPage : 0; }
    // NumText is the recipe number as text, so it is turned back into an int for the lookup.
    bool HasPicture(const std::string& NumText) override { return pictures.count(std::stoi(NumText)) != 0; }
    std::string GetRecipeTitle(int32_t RecipeNum) override
    {
        // A deleted recipe gives an empty title, and the model keeps that empty title as the row's
        // text.
        return deleted.count(RecipeNum) ? std::string() : "Recipe " + std::to_string(RecipeNum);
    }
    // Numbers above this count are the ones NextCustomRecipeNum returns.
    int32_t OriginalNumRecords() override { return originalNumRecords; }
};

// Builds the space-framed list that StringToNums reads: NumberList(1, 3) gives " 1 2 3 ", and from
// greater than to gives " ".
std::string NumberList(int32_t from, int32_t to)
{
    std::string s = " ";
    for (int32_t n = from; n <= to; ++n)
        s += std::to_string(n) + " ";
    return s;
}

class VirtualListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SearchGeneration is a global, so each test starts it from 0.
        SearchGeneration = 0;
        host.list = &list;
        // The model calls back into the host and the pump, which both stay alive for as long as
        // the list does.
        list.SetHost(&host);
        list.SetPump(&pump);
    }
    // Fills the model with these numbers (no call-backs recorded).
    void Fill(const std::vector<int32_t>& nums)
    {
        list.ClearAll();
        for (int32_t n : nums)
            list.AddRecipe(n);
        // Adding rows can call the host, so the log is emptied after the fill and each test sees
        // only its own calls.
        host.calls.clear();
    }
    std::vector<int32_t> Nums()
    {
        std::vector<int32_t> out;
        // Positions are 1-based and run up to Count.
        for (int32_t i = 1; i <= list.Count(); ++i)
            out.push_back(list.Item(i)->Num);
        return out;
    }

    RecordingListHost host;
    test::HookPump pump;
    // Declared last, so it is destroyed before the host and the pump it points at.
    VirtualList list;
};

TEST_F(VirtualListTest, AddRecipeKeysNumbersAndIcons)
{
    host.pictures = {15};
    host.deleted = {203};
    // Recipe 15 has a picture, so its icon is 2; recipe 203 is deleted, so its text is empty, but
    // it still gets a row, a key and a tag.
    Fill({12, 15, 203});
    EXPECT_EQ(list.strNumbers, " 12 15 203 ");
    EXPECT_EQ(list.Count(), 3);
    const struct {
        int32_t pos;
        std::string key, text, tag;
        int16_t icon;
    } rows[] = {{1, "k12", "Recipe 12", "12", 0}, {2, "k15", "Recipe 15", "15", 2}, {3, "k203", "", "203", 0}};
    for (const auto& r : rows) {
        const VirtualListItem* item = list.Item(r.key);
        ASSERT_NE(item, nullptr) << r.key;
        EXPECT_EQ(item->Index, r.pos);
        EXPECT_EQ(item->Text, r.text);
        EXPECT_EQ(item->Tag, r.tag);
        EXPECT_EQ(item->Icon, r.icon);
        EXPECT_FALSE(item->Bold);
        EXPECT_EQ(item->ForeColor, 0);
    }
    // NumsToString rebuilds the same space-framed list from the rows.
    EXPECT_EQ(list.NumsToString(), " 12 15 203 ");
}

TEST_F(VirtualListTest, DuplicateAndDefaultKeys)
{
    Fill({12, 15, 203});
    // Adding a number already present fails and leaves both the count and strNumbers untouched.
    EXPECT_FALSE(list.AddRecipe(15));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.strNumbers, " 12 15 203 ");

    list.AddRecipe(7);
    std::string key;
    EXPECT_TRUE(list.Add("Play All", "0 1278", 0, key, 4, false));
    EXPECT_EQ(key, "k4") << "no key and no number: the count before the item";
    EXPECT_EQ(list.Item("k4")->Text, "Play All");
    // The row added with number 0 puts " 0 " into strNumbers like any recipe.
    EXPECT_EQ(list.strNumbers, " 12 15 203 7 0 ");

    std::string named = "SALMON";
    // The first row keeps its tag; the second Add is refused on its key alone, even though its
    // text differs.
    EXPECT_TRUE(list.Add("SALMON", " 1 2 ", 0, named, 0, true));
    EXPECT_FALSE(list.Add("     SALMON", " 3 ", 0, "SALMON", 0, false)) << "names are keys too";
    EXPECT_EQ(list.Item("SALMON")->Tag, " 1 2 ");
}

TEST_F(VirtualListTest, ItemByPositionAndCurrentIndex)
{
    EXPECT_EQ(list.Item(1), nullptr);
    EXPECT_EQ(list.CurrentIndex, 0) << "an empty model leaves CurrentIndex alone";
    Fill({12, 15, 203});
    // Each position lookup sets CurrentIndex to the position asked for, even one past the end such
    // as 9; position 0 leaves it as it was.
    EXPECT_EQ(list.Item(2)->Num, 15);
    EXPECT_EQ(list.CurrentIndex, 2);
    // GetNext moves CurrentIndex one on and returns null past the last row.
    ASSERT_NE(list.GetNext(), nullptr);
    EXPECT_EQ(list.Item(list.CurrentIndex)->Num, 203);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.Item(9), nullptr);
    EXPECT_EQ(list.CurrentIndex, 9);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.CurrentIndex, 9);
    EXPECT_EQ(list.Item("k99"), nullptr);
}

TEST_F(VirtualListTest, VirtualMode)
{
    Fill({12, 15});
    // Count(n) turns on virtual mode: the rows exist only as a count, so a lookup by position or
    // by key returns null, yet CurrentIndex still follows.
    list.startPos = 40;
    list.Count(250);
    EXPECT_TRUE(list.VirtualMode);
    EXPECT_EQ(list.Count(), 250);
    EXPECT_EQ(host.calls, std::vector<std::string>{"DecorateWait(False,\"\")"}) << "a bare count ends a wait state";
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.CurrentIndex, 5);
    EXPECT_EQ(list.Item("k12"), nullptr);

    list.RemoveNum(77777, true);
    EXPECT_EQ(list.Count(), 249) << "one row less, whichever number";
    // A CurrentIndex past the new count is pulled back to it, so 300 becomes 248.
    list.CurrentIndex = 300;
    list.RemoveNum(1, false);
    EXPECT_EQ(list.Count(), 248);
    EXPECT_EQ(list.CurrentIndex, 248);

    // ClearAll leaves virtual mode and empties the numbers.
    list.ClearAll();
    EXPECT_FALSE(list.VirtualMode);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.strNumbers, " ");
    EXPECT_EQ(list.startPos, 40) << "ClearAll keeps the first shown row";
}

TEST_F(VirtualListTest, RemoveNum)
{
    struct Case {
        const char* name;
        std::vector<int32_t> nums;
        int32_t remove;
        bool sorted;
        std::vector<int32_t> left;
        std::string strNumbers;
        int32_t currentIndex;
    };
    // CurrentIndex ends at the position the removed row had, limited to the new count, and at 0
    // when the number is absent or the list becomes empty; Sorted on an unsorted list still finds
    // the number, as the favorites and pictures rows show.
    const std::vector<Case> cases = {
        {"last of a sorted list", {4, 5, 12}, 12, true, {4, 5}, " 4 5 ", 2},
        {"first of a sorted list", {4, 5, 12}, 4, true, {5, 12}, " 5 12 ", 1},
        {"absent", {4, 5, 12}, 6, true, {4, 5, 12}, " 4 5 12 ", 0},
        {"favorites, searched one by one", {30, 7, 19}, 7, false, {30, 19}, " 30 19 ", 2},
        {"favorites order with Sorted: found all the same", {30, 7, 19}, 30, true, {7, 19}, " 7 19 ", 1},
        {"pictures set order with Sorted", {40, 3, 27, 1, 9}, 1, true, {40, 3, 27, 9}, " 40 3 27 9 ", 4},
        {"only item", {8}, 8, true, {}, " ", 0},
    };
    for (const Case& c : cases) {
        Fill(c.nums);
        list.RemoveNum(c.remove, c.sorted);
        EXPECT_EQ(list.CurrentIndex, c.currentIndex) << c.name;
        EXPECT_EQ(Nums(), c.left) << c.name;
        EXPECT_EQ(list.strNumbers, c.strNumbers) << c.name;
        // After a removal the positions are renumbered 1 to Count and the removed key no longer
        // resolves.
        for (int32_t i = 1; i <= list.Count(); ++i)
            EXPECT_EQ(list.Item(i)->Index, i) << c.name;
        EXPECT_EQ(list.Item("k" + std::to_string(c.remove)), nullptr) << c.name << ": its key is gone";
        for (int32_t n : c.left)
            EXPECT_EQ(list.Item("k" + std::to_string(n))->Num, n) << c.name << ": the other keys stay";
    }
}

TEST_F(VirtualListTest, BinarySearchAndFind)
{
    Fill({4, 5, 6, 7, 9, 10, 12});
    struct Case {
        int32_t num, expected;
    };
    // Over positions 1 to 7 of 4,5,6,7,9,10,12, a found number gives its position and an absent
    // one gives minus the position it would take: 8 would go at 5, so -5; 13 would go past the
    // end, so -8.
    for (const Case& c : {Case{7, 4}, Case{8, -5}, Case{1, -1}, Case{13, -8}, Case{4, 1}, Case{12, 7}, Case{11, -7}})
        EXPECT_EQ(list.BinarySearch(c.num, 1, 7), c.expected) << c.num;
    // A low bound of 0 also returns 0 instead of searching.
    EXPECT_EQ(list.BinarySearch(7, 0, 7), 0);
    EXPECT_EQ(list.BinarySearch(7, 1, 99), 0) << "out of range ends with 0";
    EXPECT_TRUE(list.IsIn(9));
    EXPECT_FALSE(list.IsIn(8));
    // Find gives the same position with either sorted flag, and 0 when the number is absent.
    EXPECT_EQ(list.Find(10, true), 6);
    EXPECT_EQ(list.Find(10, false), 6);
    EXPECT_EQ(list.Find(8, true), 0);

    list.ClearAll();
    // On an empty model the range 1 to 0 returns -1, that is, insert position 1 negated.
    EXPECT_EQ(list.BinarySearch(7, 1, 0), -1);
    EXPECT_FALSE(list.IsIn(7));
}

TEST_F(VirtualListTest, BinarySearchBeyond32767Items)
{
    // With no host, Add makes rows without call-backs; the numbers 2, 4, up to 80000 are sorted,
    // so every odd number is absent.
    list.SetHost(nullptr);
    list.ClearAll();
    const int32_t n = 40000;
    for (int32_t i = 1; i <= n; ++i)
        list.Add("", "", 2 * i, "", 0, false);
    ASSERT_EQ(list.Count(), n);
    // The positions on either side of 32767 and 32768 show that the search works past the 16-bit
    // range.
    for (int32_t pos : {1, 2, 16384, 32767, 32768, 32769, 39999, 40000}) {
        EXPECT_EQ(list.BinarySearch(2 * pos, 1, n), pos);
        EXPECT_EQ(list.BinarySearch(2 * pos - 1, 1, n), -pos) << "absent: where it would go";
    }
    EXPECT_EQ(list.BinarySearch(2 * n + 1, 1, n), -(n + 1));
    EXPECT_TRUE(list.IsIn(70000));
    // 70000 sits at position 35000; once it is removed, 70002 moves into that place and its Index
    // is renumbered.
    list.RemoveNum(70000, true);
    EXPECT_EQ(list.Count(), n - 1);
    EXPECT_EQ(list.Item(35000)->Num, 70002);
    EXPECT_EQ(list.Item(35000)->Index, 35000);
}

TEST_F(VirtualListTest, NextCustomRecipeNum)
{
    // Each call returns the next number above OriginalNumRecords (100), and -1 once none are left,
    // with true starting again from the front; 100 itself does not count.
    host.originalNumRecords = 100;
    struct Case {
        std::vector<int32_t> nums;
        std::vector<int32_t> results;
    };
    for (const Case& c : {Case{{98, 99, 101, 105}, {101, 105, -1, -1}}, Case{{98, 100, 101}, {101, -1, -1}},
                          Case{{98, 100}, {-1, -1}}, Case{{}, {-1}}, Case{{120, 130}, {120, 130, -1}}}) {
        Fill(c.nums);
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.results.size(); ++i)
            got.push_back(list.NextCustomRecipeNum(i == 0));
        EXPECT_EQ(got, c.results);
    }
    Fill({98, 99, 101, 105});
    list.NextCustomRecipeNum(true);
    EXPECT_EQ(list.NextCustomRecipeNum(true), 101) << "Restart begins again";
}

TEST_F(VirtualListTest, SearchGenerationWraps)
{
    SearchGeneration = 0;
    // Each ClearAll adds one to SearchGeneration, and after 1000 the next one wraps to 1 instead
    // of 0.
    for (int i = 0; i < 1000; ++i)
        list.ClearAll();
    EXPECT_EQ(SearchGeneration, 1000);
    list.ClearAll();
    EXPECT_EQ(SearchGeneration, 1);
    list.StringToNums(" 1 ");
    EXPECT_EQ(SearchGeneration, 2) << "a fill starts with ClearAll";
    VirtualList other;
    other.ClearAll();
    EXPECT_EQ(SearchGeneration, 3) << "the counter is shared by every model";
}

// What the main window sees of a fill: the first page as soon as it is full,
// the found line and scroll bar every 200 items, the wait state around it.
TEST_F(VirtualListTest, ProgressiveFillCallBacks)
{
    // With 10 lines per page, fewer than 10 items never draw the page; at 10 items the page is
    // drawn with 10 rows and the wait is marked "..."; the scroll bar and the found line update at
    // every 200 items; the wait ends once.
    host.linesPerPage = 10;
    const std::string page = "ShowRecipesIn_lvwX2(\"same\",1,0,True) with 10";
    const std::string start = "DecorateWait(True,\"\")";
    const std::string end = "DecorateWait(False,\"\")";
    const std::string firstPage = "DecorateWait(False,\"...\")";
    struct Case {
        int32_t items;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {0, {start, end}},
        {9, {start, end}},
        {10, {start, page, firstPage, end}},
        {401,
         {start, page, firstPage, "UpdateScroll(2,0,True) with 200", "ReportRecipesFound(\"...\")",
          "UpdateScroll(2,0,True) with 400", "ReportRecipesFound(\"...\")", end}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        pump.count = 0;
        EXPECT_TRUE(list.StringToNums(NumberList(1, c.items)));
        EXPECT_EQ(host.calls, c.calls) << c.items << " items";
        EXPECT_EQ(list.Count(), c.items);
        EXPECT_EQ(pump.count, c.items) << "the pump runs after every item";
        EXPECT_FALSE(list.booSearching);
        EXPECT_EQ(list.strNumbers, NumberList(1, c.items));
    }
}

TEST_F(VirtualListTest, FillSkipsTokensThatAreNoNumbers)
{
    // Tokens that are not plain decimal numbers within int32 are skipped: x, 1e3, the overflowing
    // 99999999999 and -0x1; none of them leaves a row such as k0.
    EXPECT_TRUE(list.StringToNums(" 12 x 15 1e3 99999999999 -0x1 20 "));
    EXPECT_EQ(Nums(), (std::vector<int32_t>{12, 15, 20}));
    EXPECT_EQ(list.strNumbers, " 12 15 20 ");
    EXPECT_EQ(list.Item("k0"), nullptr);
}

// A click inside the pump opens another category: the newer fill owns the
// model, the found line and the wait state.
TEST_F(VirtualListTest, FillInterruptedByNestedFill)
{
    struct Case {
        const char* name;
        int16_t linesPerPage;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"before the first page",
         10,
         {"DecorateWait(True,\"\")", "DecorateWait(True,\"\")", "DecorateWait(False,\"\")"}},
        {"after the first page",
         2,
         {"DecorateWait(True,\"\")", "ShowRecipesIn_lvwX2(\"same\",1,0,True) with 2", "DecorateWait(False,\"...\")",
          "DecorateWait(True,\"\")", "ShowRecipesIn_lvwX2(\"same\",1,0,True) with 2", "DecorateWait(False,\"...\")",
          "DecorateWait(False,\"\")"}},
    };
    for (const Case& c : cases) {
        host.linesPerPage = c.linesPerPage;
        host.calls.clear();
        pump.count = 0;
        bool nestedStarted = false;
        bool nestedResult = false;
        pump.hook = [&] {
            // At the third pump the hook starts a nested fill; the outer fill then finds the model
            // no longer its own and returns false, leaving only the nested rows.
            if (!nestedStarted && pump.count == 3) {
                nestedStarted = true;
                nestedResult = list.StringToNums(" 7 8 9 ");
            }
        };
        const bool completed = list.StringToNums(" 1 2 3 4 5 6 ");
        pump.hook = nullptr;

        EXPECT_FALSE(completed) << c.name;
        EXPECT_TRUE(nestedResult) << c.name;
        EXPECT_EQ(Nums(), (std::vector<int32_t>{7, 8, 9})) << c.name << ": only the newer rows";
        EXPECT_EQ(list.strNumbers, " 7 8 9 ") << c.name;
        EXPECT_FALSE(list.booSearching) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name << ": the wait state ends once";
        EXPECT_EQ(pump.count, 3 + 3) << c.name << ": the older fill stops after the item it was adding";
    }
}

TEST_F(VirtualListTest, FillStoppedByOtherChangeEndsItsWaitState)
{
    // The chapter list clears the model inside the pump and never touches the
    // wait state; the search window's Cancel sets the counter to 0.
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"chapter list", [&] { list.ClearAll(); list.Add("Play All", "0 1278", 1, "Play All", 4, false); }},
        {"cancel", [&] { SearchGeneration = 0; }},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        pump.count = 0;
        // At the second pump the change runs; the fill stops, returns false and ends its own wait
        // state once.
        pump.hook = [&] {
            if (pump.count == 2)
                c.change();
        };
        EXPECT_FALSE(list.StringToNums(" 1 2 3 4 ")) << c.name;
        pump.hook = nullptr;
        EXPECT_FALSE(list.booSearching) << c.name;
        EXPECT_EQ(host.calls, (std::vector<std::string>{"DecorateWait(True,\"\")", "DecorateWait(False,\"\")"}))
            << c.name;
        EXPECT_EQ(pump.count, 2) << c.name;
    }
}

} // namespace
} // namespace bb

// The array number list: growth, positions out of range, its own fill with
// call-backs every 500 numbers, removal, and the self-tests of both lists.
#include "store/NumsClass.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace bb {
namespace {

// The main window as the fill sees it; each call is written down with the
// count the list had at that moment.
class CountingHost : public ListHost {
public:
    // Returns the list's count at the moment a call is logged; it gives -1 until a test binds it,
    // as the fill test does with list.Count(), so each logged call shows how far the fill had
    // come.
    std::function<int32_t()> count = [] { return -1; };
    std::vector<std::string> calls;
    // OriginalNumRecords returns this; the search test expects NextCustomRecipeNum to yield only
    // the numbers above it, 101 and 105 out of 98 99 101 105.
    int32_t original = 100;

    void DecorateWait(bool Waiting, const std::string& Extra) override
    {
        calls.push_back(std::string("DecorateWait(") + (Waiting ? "True" : "False") + ",\"" + Extra + "\")");
    }
    // Logs the draw with the count at that moment and reports success; the fill test expects it
    // once, at count 10, which is the page size LinesPerPage gives for index 2.
    bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t, bool Force) override
    {
        calls.push_back("ShowRecipesIn_lvwX2(\"" + Mode + "\"," + std::to_string(First) + "," +
                        (Force ? "True" : "False") + ") at " + std::to_string(count()));
        return true;
    }
    void UpdateScroll(int16_t Index, int32_t, bool) override
    {
        calls.push_back("UpdateScroll(" + std::to_string(Index) + ") at " + std::to_string(count()));
    }
    void ReportRecipesFound(const std::string& Extra) override
    {
        calls.push_back("ReportRecipesFound(\"" + Extra + "\") at " + std::to_string(count()));
    }
    // Only list index 2 has a page, of 10 lines; the fill test's expected log uses index 2 for the
    // first draw and for every UpdateScroll.
    int16_t LinesPerPage(int16_t Index) override { return Index == 2 ? 10 : 0; }
    bool HasPicture(const std::string&) override { return false; }
    std::string GetRecipeTitle(int32_t n) override { return "Recipe " + std::to_string(n); }
    int32_t OriginalNumRecords() override { return original; }
};

// Positions are 1-based and run to Count inclusive, so this gives the numbers in list order
// without asking for an out-of-range position.
std::vector<int32_t> Numbers(NumsClass& list)
{
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= list.Count(); ++i)
        out.push_back(list.Item(i));
    return out;
}

TEST(NumsClassTest, TheArrayStartsWithFiveSlotsAndGrowsByThirty)
{
    NumsClass list;
    std::vector<int32_t> capacities;
    // A capacity is logged only when it changes, so {5, 35, 65} means the array held 5 slots for
    // the first five adds, became 35 on the sixth and 65 on the thirty-sixth.
    for (int32_t n = 1; n <= 40; ++n) {
        list.Add(n * 3);
        if (capacities.empty() || capacities.back() != list.Capacity())
            capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{5, 35, 65}));
    EXPECT_EQ(list.Count(), 40);
    EXPECT_EQ(list.LastNumber(), 120);
    // Add leaves CurrentIndex on the number just added, here position 40; Item(7) reads 7 × 3 =
    // 21.
    EXPECT_EQ(list.CurrentIndex, 40);
    EXPECT_EQ(list.Item(7), 21);
}

TEST(NumsClassTest, PositionsOutsideTheListFailWithIndexOutOfBound)
{
    NumsClass list;
    for (int32_t n : {4, 5, 6})
        list.Add(n);
    struct Case {
        int32_t position;
        const char* description;
    };
    // Each bad position is 0, one past the count (4 for three numbers) or negative; the
    // description starts with the position as given.
    for (const Case& c : {Case{0, "0 Index out of bound"}, Case{4, "4 Index out of bound"},
                          Case{-2, "-2 Index out of bound"}}) {
        for (bool assign : {false, true}) {
            try {
                if (assign)
                    list.Item(c.position, 99);
                else
                    list.Item(c.position);
                ADD_FAILURE() << "position " << c.position << " was accepted";
            } catch (const RuntimeError& e) {
                // The cast makes the comparison with 0x80040001, whose top bit is set, independent
                // of whether the field's type is signed.
                EXPECT_EQ(static_cast<uint32_t>(e.number), 0x80040001u);
                EXPECT_EQ(e.description, c.description);
            }
        }
    }
    EXPECT_EQ(Numbers(list), (std::vector<int32_t>{4, 5, 6})) << "a refused assignment changed a number";

    // A valid assignment moves CurrentIndex to its position.
    list.Item(2, 50);
    EXPECT_EQ(list.CurrentIndex, 2);
    EXPECT_EQ(Numbers(list), (std::vector<int32_t>{4, 50, 6}));
    // GetNext past the end reaches the caller as the error of Item.
    list.Item(3);
    // Item(3) left CurrentIndex on the last position, so stepping on to 4 fails.
    EXPECT_THROW(list.GetNext(), RuntimeError);
    NumsClass empty;
    EXPECT_THROW(empty.LastNumber(), RuntimeError);
}

TEST(NumsClassTest, RemovalMovesTheLaterNumbersDown)
{
    NumsClass list;
    list.StringToNums(" 4 5 6 7 9 10 12 ");
    // 7 sits at position 4, and removing it leaves CurrentIndex there, on the 9 that moved down.
    list.RemoveNum(7, true);
    EXPECT_EQ(list.CurrentIndex, 4);
    list.RemoveNum(1, true);  // absent: nothing changes
    list.RemoveNum(12, true); // the last one: CurrentIndex may point past the end
    // 12 was at position 6 after the first removal; CurrentIndex stays 6 although only five
    // numbers remain.
    EXPECT_EQ(list.CurrentIndex, 6);
    EXPECT_EQ(Numbers(list), (std::vector<int32_t>{4, 5, 6, 9, 10}));
    EXPECT_EQ(list.NumsToString(), " 4 5 6 9 10 ");
    // Unsorted lists are still searched position by position.
    NumsClass unsorted;
    unsorted.StringToNums(" 30 10 20 ");
    unsorted.RemoveNum(10, true);
    EXPECT_EQ(unsorted.NumsToString(), " 30 20 ");
    // Virtual mode has no rule of its own here: the count stays.
    NumsClass virtualList;
    virtualList.Count(250);
    virtualList.RemoveNum(3, false);
    EXPECT_EQ(virtualList.Count(), 250);
}

TEST(NumsClassTest, SearchesFollowTheListModel)
{
    CountingHost host;
    NumsClass list(&host);
    list.StringToNums(" 98 99 101 105 ");
    // A hit returns its position; a miss returns the negative of the position where the number
    // would go, so 100, between 99 and 101, gives -3.
    EXPECT_EQ(list.BinarySearch(101, 1, 4), 3);
    EXPECT_EQ(list.BinarySearch(100, 1, 4), -3);
    EXPECT_TRUE(list.IsIn(105));
    EXPECT_FALSE(list.IsIn(104));
    // true starts the walk over and false continues it; once no number above 100 is left, each
    // call returns -1.
    EXPECT_EQ(list.NextCustomRecipeNum(true), 101);
    EXPECT_EQ(list.NextCustomRecipeNum(false), 105);
    EXPECT_EQ(list.NextCustomRecipeNum(false), -1);
    EXPECT_EQ(list.NextCustomRecipeNum(false), -1);
}

TEST(NumsClassTest, TheFillDrawsTheFirstPageAndReportsEveryFiveHundredNumbers)
{
    // SearchGeneration is global, so each fill test sets it before counting on its value.
    SearchGeneration = 7;
    CountingHost host;
    NumsClass list(&host);
    host.count = [&] { return list.Count(); };
    std::string numbers = " ";
    // Each number is followed by an x token, giving 2000 tokens of which 1000 are numbers.
    for (int32_t n = 1; n <= 1000; ++n)
        numbers += std::to_string(n) + " x ";
    EXPECT_TRUE(list.StringToNums(numbers));
    EXPECT_EQ(SearchGeneration, 8) << "the fill advances the counter once, not again in ClearAll";
    EXPECT_EQ(list.Count(), 1000) << "tokens that are no numbers are skipped";
    EXPECT_FALSE(list.booSearching);
    // The first page is drawn once ten numbers are in, then the wait mark changes to "...", every
    // 500 numbers the scroll and the count are reported, and the wait ends with an empty text.
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "DecorateWait(True,\"\")",
                              "ShowRecipesIn_lvwX2(\"same\",1,False) at 10",
                              "DecorateWait(False,\"...\")",
                              "UpdateScroll(2) at 500",
                              "ReportRecipesFound(\"...\") at 500",
                              "UpdateScroll(2) at 1000",
                              "ReportRecipesFound(\"...\") at 1000",
                              "DecorateWait(False,\"\")",
                          }));
}

TEST(NumsClassTest, AFillStopsWhenTheCounterChanges)
{
    SearchGeneration = 0;
    test::HookPump pump;
    NumsClass list(nullptr, &pump);
    int pumps = 0;
    // The third pump call changes the counter; the fill then stops with three numbers, so the
    // change is seen before a fourth is added.
    pump.hook = [&] {
        if (++pumps == 3)
            AdvanceSearchGeneration();
    };
    EXPECT_FALSE(list.StringToNums(" 1 2 3 4 5 "));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.booSearching) << "left to the fill that changed the counter";
}

TEST(NumsClassTest, BothSelfTestsLeaveFourFiveSixNineTen)
{
    NumsClass nums;
    EXPECT_EQ(nums.TestIt(), " 4 5 6 9 10 ");
    VirtualList list;
    EXPECT_EQ(list.TestIt(), " 4 5 6 9 10 ");
}

TEST(NumsClassTest, TheListModelRefusesItemAssignmentAndIgnoresXItem)
{
    VirtualList list;
    // AddRecipe keeps strNumbers in the blank-framed list form checked at the end.
    list.AddRecipe(12);
    list.AddRecipe(15);
    VirtualListItem replacement;
    replacement.Num = 99;
    try {
        // Assigning an item fails with error 438, yet CurrentIndex has already moved to 2 and the
        // stored item keeps 15.
        list.Item(2, replacement);
        ADD_FAILURE() << "an item took an assigned value";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 438);
    }
    EXPECT_EQ(list.CurrentIndex, 2);
    EXPECT_EQ(list.Item(2)->Num, 15);
    // xItem, given a number or a text, leaves strNumbers unchanged.
    list.xItem(42);
    list.xItem(std::string("anything"));
    EXPECT_EQ(list.strNumbers, " 12 15 ");
}

} // namespace
} // namespace bb

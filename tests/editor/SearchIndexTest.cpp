// The word search gives the same hits in the same order whether its index is
// looked up through our builder's positions or read in order, and number
// lists that are not written plainly are still compared as text.
#include "editor/Search.h"
#include "store/WordIndex.h"

#include "tests/editor/SearchFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bb {
namespace {

using test::FakeSearchHost;

// The fixture's index as our builder writes it, with positions.
void WriteWithPositions(FakeSearchHost& host)
{
    std::vector<WordIndexEntry> entries;
    for (const auto& [word, nums] : test::kIndex)
        entries.push_back({word, ParseNumberLine(nums)});
    WriteWordIndex(host.df.Data() + "Search.qdb", host.df.Data() + "Search.ind", entries);
}

struct Outcome {
    std::vector<int32_t> nums;
    std::string foundLine;
    int32_t current;
    bool operator==(const Outcome&) const = default;
};

Outcome SearchOnce(FakeSearchHost& host, const std::string& words, bool onlyShown,
            const std::vector<int32_t>& shown)
{
    if (!shown.empty())
        host.Show(shown);
    std::string w = words;
    Search::FindRecipes(host, w, onlyShown);
    return {host.Nums(), host.foundLine, host.current};
}

TEST(FindRecipesIndex, SameHitsInTheSameOrderThroughThePositions)
{
    struct Case {
        std::string words;
        bool onlyShown;
        std::vector<int32_t> shown;
    };
    const std::vector<Case> cases = {
        {"crab", false, {}},
        {"pan fried", false, {}},   // equally long lists: "pan" drives, 9 before 3
        {"fried pan", false, {}},
        {"crab cakes", false, {}},
        {"salmon, dill", false, {}},
        {"The crab", false, {}},
        {"zander", false, {}},
        {"crab", true, {9, 7, 5, 3, 2, 11, 12}},
        {"cakes", true, {2, 3, 12}},
        {"the", true, {5, 3, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        FakeSearchHost inOrder;          // its fixture index has no positions
        FakeSearchHost byPositions;
        WriteWithPositions(byPositions);
        const Outcome expected = SearchOnce(inOrder, c.words, c.onlyShown, c.shown);
        EXPECT_EQ(SearchOnce(byPositions, c.words, c.onlyShown, c.shown), expected);
    }
}

// Once a number line has been read and found to ascend, a later search that
// it does not drive tests it in its text: the hits and their order stay.
TEST(FindRecipesIndex, ALineKnownToAscendGivesTheSameHitsWhenTestedInItsText)
{
    FakeSearchHost inOrder;        // no positions: every line is read into numbers
    FakeSearchHost byPositions;
    WriteWithPositions(byPositions);   // "pan" lists 9 before 3: it does not ascend
    for (const char* words : {"crab cakes", "cakes crab", "pan fried", "fried pan", "salmon dill", "dill salmon",
                              "crab the", "crab fried pan", "zander crab"}) {
        for (bool restricted : {false, true}) {
            SCOPED_TRACE(std::string(words) + (restricted ? ", restricted" : ""));
            const std::vector<int32_t> shown = restricted ? std::vector<int32_t>{9, 7, 5, 3, 2, 11, 12}
                                                          : std::vector<int32_t>{};
            const Outcome expected = SearchOnce(inOrder, words, restricted, shown);
            EXPECT_EQ(SearchOnce(byPositions, words, restricted, shown), expected);   // lines read
            EXPECT_EQ(SearchOnce(byPositions, words, restricted, shown), expected);   // known to ascend
        }
    }
}

// Lists whose numbers are not all written plainly match by their text, as
// the number lists always did: " 07 " is not " 7 ".
TEST(FindRecipesIndex, NumbersNotWrittenPlainlyAreComparedAsText)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> index;
        std::string words;
        std::vector<int32_t> hits;
    };
    const std::vector<Case> cases = {
        {{{"crab", " 3 07 5 "}, {"dill", " 5 7 3 9 "}}, "crab dill", {3, 5}},
        {{{"crab", " 3 +5 7 "}, {"dill", " 5 7 3 9 "}}, "crab dill", {3, 7}},
        {{{"crab", " 3 +5 7 "}, {"dill", " +5 7 3 9 "}}, "crab dill", {3, 5, 7}},
        {{{"crab", " 3 x 7 "}, {"dill", " x 7 3 9 4 "}}, "crab dill", {3, 7}},
        {{{"crab", " 2 3 2 "}, {"dill", " 3 2 9 9 "}}, "crab dill", {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index[0].second + "/" + c.index[1].second);
        FakeSearchHost host;
        test::WriteWordIndex(host.df, c.index);
        host.total = host.original;   // no user recipes
        std::string w = c.words;
        Search::FindRecipes(host, w, false);
        EXPECT_EQ(host.Nums(), c.hits);
    }
}

// A host whose user recipes can be edited and whose store gives a stamp.
class StampedHost : public FakeSearchHost {
public:
    std::string stamp;
    std::map<int32_t, std::string> edited;   // rich text that replaces the fixture's
    std::string RecordsStamp() override { return stamp; }
    std::string GetRecipeRTF(int32_t n) override
    {
        const std::string rtf = FakeSearchHost::GetRecipeRTF(n);
        auto it = edited.find(n);
        return it != edited.end() ? it->second : rtf;
    }
};

// While the stamp stays, the user's recipes are not read again; a new stamp
// makes the search read them, and finds what they say now.
TEST(FindInCustomRecipesStamp, UnchangedRecipesAreNotReadAgain)
{
    StampedHost host;
    host.stamp = "stamp 1 of this test";
    EXPECT_EQ(Search::FindInCustomRecipes(host, "dill", ""), " 11 12 ");
    const int reads = host.textReads;
    EXPECT_EQ(reads, 3);   // 11, 12, 14; 13 is deleted and has no text to read
    EXPECT_EQ(Search::FindInCustomRecipes(host, "crab", ""), " 11 ");
    EXPECT_EQ(Search::FindInCustomRecipes(host, "dill", " 14 12 "), " 12 ");
    EXPECT_EQ(host.textReads, reads);

    host.edited[14] = "Crabmeat Salad\rWith dill now.";
    host.stamp = "stamp 2 of this test";
    EXPECT_EQ(Search::FindInCustomRecipes(host, "dill", ""), " 11 12 14 ");
    EXPECT_EQ(host.textReads, reads + 3);

    host.stamp = "";   // unknown: every recipe is read
    EXPECT_EQ(Search::FindInCustomRecipes(host, "dill", ""), " 11 12 14 ");
    EXPECT_EQ(host.textReads, reads + 6);
}

} // namespace
} // namespace bb

/*
 * Exercises the search functions against a fake host and a word index written to disk. GetWordNums
 * looks a word up in the Search.qdb word file, bounded by the Search.ind index. FindRecipes
 * combines those number lines with the text of the user recipes and writes its outcome back into
 * the host: the list numbers, the current recipe, the found line, and counters of reports, shows
 * and text reads. Each case builds its own FakeSearchHost or DataFolder, so files and counters do
 * not carry over between cases. SearchGeneration is global, and setting it to 0 from the pump hook
 * cancels a running search.
 */
#include "editor/Search.h"

#include "tests/editor/SearchFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace bb {
namespace {

using test::FakeSearchHost;

// ---------------------------------------------------------------------------
// Lookups in the word index
// ---------------------------------------------------------------------------

TEST(GetWordNums, FindsTheWordInLowerCaseAndLowersTheCallersWord)
{
    // Entries are written in byte order, so the entry starting with 0xE9 goes after every plain
    // word; the lookup relies on this order when it stops at the first greater word.
    test::DataFolder df;
    // Letters above 127 sort after all plain letters.
    test::WriteWordIndex(df, {{"crab", " 2 3 "}, {"crabmeat", " 4 "}, {"salmon", " 4 6 "},
                              {"\xE9touff\xE9" "e", " 8 "}});
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    struct Case {
        std::string word, lowered, numbers;
    };
    // Each case checks the returned number line, spaces included, and that the caller's word was
    // lowered in place.
    const Case cases[] = {
        {"Crab", "crab", " 2 3 "},
        {"CRABMEAT", "crabmeat", " 4 "},
        {"\xC9TOUFF\xC9" "E", "\xE9touff\xE9" "e", " 8 "},   // code page 1252 capitals
        {"salmon", "salmon", " 4 6 "},
        {"cra", "cra", ""},        // stops at "crab", which is greater
        {"aaa", "aaa", ""},        // before the first word
        {"zander", "zander", ""},  // after the last word
    };
    for (const Case& c : cases) {
        std::string word = c.word;
        // GetWordNums takes the word by reference and rewrites it, so each case passes a fresh
        // copy.
        EXPECT_EQ(Search::GetWordNums(qdb, ind, word), c.numbers) << c.word;
        EXPECT_EQ(word, c.lowered);
    }
}

TEST(GetWordNums, DamagedOrMissingIndexFindsNothingAndReadsNoFurtherThanTheFile)
{
    test::DataFolder df;
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    std::string word = "salmon";
    // With neither file present the lookup simply returns an empty line.
    EXPECT_EQ(Search::GetWordNums(qdb, ind, word), "");   // no files at all

    // "Search.ind" promises 40 more words than "Search.qdb" holds.
    test::WriteWordIndex(df, {{"crab", " 2 "}, {"salmon", " 4 "}}, 40);
    word = "salmon";
    // Even though the index claims 40 more words than the word file holds, a word in the file is
    // still found and a missing one returns empty.
    EXPECT_EQ(Search::GetWordNums(qdb, ind, word), " 4 ");
    word = "zander";
    EXPECT_EQ(Search::GetWordNums(qdb, ind, word), "");

    // The word count is the index length / 4, halves to even: 10 bytes are
    // 2 words, 6 bytes 2 words as well, 5 bytes 1 word.
    df.File("Data/Search.qdb", "crab\r\n 2 \r\ndill\r\n 3 \r\nsalmon\r\n 4 \r\n");
    // Worked numbers: 6 / 4 = 1.5 rounds to 2, so dill, the second word, is reachable but salmon,
    // the third, is not; 5 / 4 = 1.25 gives 1, so only crab is; 12 / 4 = 3 reaches salmon.
    for (auto [length, salmonFound, dillFound] : {std::tuple{10, false, true}, std::tuple{6, false, true},
                                                  std::tuple{5, false, false}, std::tuple{12, true, true}}) {
        // Only the length of the index file changes between rounds; the word file stays the same.
        df.File("Data/Search.ind", std::string(size_t(length), '\x01'));
        word = "salmon";
        EXPECT_EQ(Search::GetWordNums(qdb, ind, word), salmonFound ? " 4 " : "") << length;
        word = "dill";
        EXPECT_EQ(Search::GetWordNums(qdb, ind, word), dillFound ? " 3 " : "") << length;
    }

    // An empty index and a missing word file.
    df.File("Data/Search.ind", "");
    word = "crab";
    EXPECT_EQ(Search::GetWordNums(qdb, ind, word), "");
    // The 8-byte index still promises two words, but with the word file gone nothing is found.
    df.File("Data/Search.ind", std::string(8, '\x01')).Remove("Data/Search.qdb");
    EXPECT_EQ(Search::GetWordNums(qdb, ind, word), "");
}

TEST(StopWords, OnlyTheLowerCaseFormsAreStopWords)
{
    for (const char* w : {"and", "or", "a", "the", "of", "for"})
        EXPECT_TRUE(Search::IsStopWord(w)) << w;
    // A capital letter, a near miss, or two stop words together do not count as a stop word.
    for (const char* w : {"And", "THE", "an", "fo", "of the"})
        EXPECT_FALSE(Search::IsStopWord(w)) << w;
}

TEST(StopWords, AQueryOfStopWordsAndPunctuationHasNothingToSearchFor)
{
    // "The" stays searchable because stop words are matched in lower case only, while "a-or/for"
    // breaks at its punctuation into stop words alone.
    const std::pair<const char*, bool> cases[] = {
        {"crab", true},        {"the and of", false}, {"The", true},   {"?????", false},
        {",.; - !", false},    {"   ", false},        {"salmon, the", true}, {"a-or/for", false},
    };
    for (const auto& [words, searchable] : cases)
        EXPECT_EQ(Search::HasSearchableWord(words), searchable) << words;
}

// ---------------------------------------------------------------------------
// Searches over the fixture
// ---------------------------------------------------------------------------

struct SearchCase {
    const char* name;
    std::string words;
    bool only;                           // chkOnly
    std::vector<int32_t> shown;          // list model 2 before the search
    // A tag of "*" also sets the list count to the host's total, so the list stands for every
    // recipe.
    std::string tag;                     // lvwX(2)'s tag
    std::vector<int32_t> expected;       // list model 2 afterwards, in order
    // -1 means the search left no recipe current.
    int32_t current;                     // current recipe afterwards (1 before)
    std::string foundLine;
    // When set, Search.qdb is deleted first, so stock recipes cannot be hits and only user recipe
    // text matches.
    bool removeIndex = false;
};

TEST(FindRecipes, TableOfSearches)
{
    // Index hits come before user recipes and keep the shown list's order: within 12 7 3 11 2,
    // crab gives 7 3 2 from the index, then 11 from its text.
    const SearchCase cases[] = {
        {"stop words only find nothing", "the and of", false, {4, 6}, "", {}, -1, "0 recipes found "},
        // A character the code page lacks arrives as "?".
        {"letters of other alphabets find nothing", "?????", false, {4, 6}, "", {}, -1, "0 recipes found "},
        {"a capitalised stop word is looked up", "The", false, {}, "", {2, 5, 11}, 2, "3 recipes found "},
        {"words joined by a comma", "salmon,dill", false, {}, "", {4, 6, 8, 12}, 4, "4 recipes found "},
        {"a word not in the index", "deluxe crab", false, {}, "", {11}, 11, "1 recipe found "},
        {"an index word and whole words only", "crab", false, {}, "", {2, 3, 5, 7, 9, 11}, 2,
         "6 recipes found "},
        {"equal lists: the earlier drives", "pan fried", false, {}, "", {9, 3}, 9, "2 recipes found "},
        {"equal lists, the other way round", "fried pan", false, {}, "", {3, 9}, 3, "2 recipes found "},
        {"restricted on an empty list", "crab", true, {}, "", {}, -1, "0 recipes found "},
        {"restricted, punctuation only", ",.;", true, {9, 3, 12, 4}, "", {}, -1, "0 recipes found "},
        {"restricted, stop words only", "and", true, {9, 3, 12, 11}, "", {}, -1, "0 recipes found "},
        {"a deleted user recipe is never a hit", "crab", true, {13, 11}, "", {11}, 11, "1 recipe found "},
        {"restricted within favorites in the order added", "crab", true, {12, 7, 3, 11, 2}, "",
         {7, 3, 2, 11}, 7, "4 recipes found "},
        {"restricted while every recipe is listed", "cakes", true, {}, "*", {2, 3, 7, 11}, 2,
         "4 recipes found "},
        {"nothing found leaves no recipe current", "zander", false, {4}, "", {}, -1, "0 recipes found "},
        {"missing index: the word still restricts", "crab", true, {2, 3, 11}, "", {11}, 11,
         "1 recipe found ", true},
        {"missing index: user recipes are still found", "crab dill", false, {}, "", {11}, 11,
         "1 recipe found ", true},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSearchHost host;
        if (c.removeIndex)
            host.df.Remove("Data/Search.qdb");
        host.Show(c.shown);
        host.tag2 = c.tag;
        // With the tag "*" the list is counted as holding every recipe, so a restricted search
        // covers all of them.
        if (c.tag == "*")
            host.list.Count(host.total);
        // The report counter is zeroed just before the search, so the check below counts only this
        // search.
        host.reports = 0;
        std::string words = c.words;
        Search::FindRecipes(host, words, c.only);
        EXPECT_EQ(host.Nums(), c.expected);
        EXPECT_EQ(host.current, c.current);
        EXPECT_EQ(host.foundLine, c.foundLine);
        // Every outcome, including "nothing found" and a query of stop words only, is reported
        // exactly once.
        EXPECT_EQ(host.reports, 1);
        // A recipe is shown when one was found; when none was, none stays on show.
        EXPECT_EQ(host.pictureShows, c.expected.empty() ? 0 : 1);
        EXPECT_EQ(host.noRecipeShows, c.expected.empty() ? 1 : 0);
    }
}

TEST(FindRecipes, WordsComeBackWithoutPunctuationAndEmptyWordsDoNothing)
{
    FakeSearchHost host;
    host.Show({4});
    std::string words = "salmon,dill!";
    Search::FindRecipes(host, words, false);
    // Each punctuation mark becomes a space in the caller's string, so the string keeps its
    // length: "salmon,dill!" becomes "salmon dill ".
    EXPECT_EQ(words, "salmon dill ");

    const int16_t before = SearchGeneration;
    host.Show({4});
    host.reports = 0;
    std::string empty;
    // An empty query returns before touching the list or reporting anything.
    Search::FindRecipes(host, empty, false);
    EXPECT_EQ(host.Nums(), std::vector<int32_t>{4});
    EXPECT_EQ(host.reports, 0);
    EXPECT_NE(SearchGeneration, before);   // only the Show above advanced it
}

// When the shown list holds chapters rather than recipes, the restricted flag does not limit the
// search: "cakes" gives the same four hits as when every recipe is listed.
TEST(FindRecipes, RestrictedSearchOfAVideoChapterListSearchesEverything)
{
    FakeSearchHost host;
    host.list.ClearAll();
    for (int i = 1; i <= 3; ++i)
        host.list.Add("Chapter " + std::to_string(i), "0 60", i, "Chapter " + std::to_string(i), 4, false);
    std::string words = "cakes";
    Search::FindRecipes(host, words, true);
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 7, 11}));
}

TEST(FindRecipes, FirstPageIsDrawnAtTheEndOnlyWhenItNeverFilled)
{
    FakeSearchHost host;
    host.lines = 3;
    // With a 3-line page, six hits overfill it, so the search makes no closing draw; with 20
    // lines, the four "cakes" hits never fill it, so the search draws the first page once at the
    // end.
    std::string words = "crab";   // six hits: the list model draws the page itself
    Search::FindRecipes(host, words, false);
    EXPECT_EQ(host.firstPageDraws, 0);

    host.lines = 20;
    words = "cakes";
    Search::FindRecipes(host, words, false);
    EXPECT_EQ(host.firstPageDraws, 1);
}

// ---------------------------------------------------------------------------
// Cancellation and nested searches
// ---------------------------------------------------------------------------

TEST(FindRecipes, CancelAtTheKthCandidateKeepsTheHitsSoFarAndShowsNothing)
{
    // "crab": candidates 2 3 5 7 9 from the index, then user recipes 11 to 14.
    struct Case {
        int k;
        std::vector<int32_t> kept;
        int textReads;
    };
    const Case cases[] = {
        {1, {2}, 0},
        {3, {2, 3, 5}, 0},
        {5, {2, 3, 5, 7, 9}, 0},
        {6, {2, 3, 5, 7, 9, 11}, 1},   // stopped in the user recipes
        {7, {2, 3, 5, 7, 9, 11}, 2},
    };
    // pump.count counts the pump calls, one per candidate. Cancelling at call k keeps the hits
    // made so far. At k = 6 only recipe 11's text has been read; at k = 7 recipe 12's text is read
    // too, but it has no crab, so the list stays the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        FakeSearchHost host;
        host.pump.hook = [&] {
            if (host.pump.count == c.k)
                SearchGeneration = 0;   // the search window's Cancel
        };
        host.reports = 0;
        std::string words = "crab";
        Search::FindRecipes(host, words, false);
        EXPECT_EQ(host.Nums(), c.kept);
        EXPECT_EQ(host.textReads, c.textReads);
        EXPECT_EQ(host.reports, 0);
        // A cancelled search reports nothing and leaves recipe 1, the one current before, in
        // place.
        EXPECT_EQ(host.current, 1);
        // Cancelling leaves no search counted as running.
        EXPECT_EQ(Search::RunningSearches(), 0);
    }
}

TEST(FindRecipes, ASearchStartedFromInsideThePumpReplacesTheRunningOne)
{
    FakeSearchHost host;
    std::optional<int> runningInside;
    host.pump.hook = [&] {
        // At the second pump call the hook starts a salmon search while the crab search is still
        // running.
        if (host.pump.count == 2) {
            runningInside = Search::RunningSearches();
            std::string inner = "salmon";
            Search::FindRecipes(host, inner, false);
        }
    };
    std::string words = "crab";
    Search::FindRecipes(host, words, false);
    EXPECT_EQ(runningInside, 1);
    // The outer crab search ends without adding to the list or reporting, so only the inner salmon
    // hits and their found line remain.
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{4, 6, 8, 10, 12}));
    EXPECT_EQ(host.reports, 1);   // only the inner search showed its result
    EXPECT_EQ(host.foundLine, "5 recipes found ");
    EXPECT_EQ(host.current, 4);
    EXPECT_EQ(Search::RunningSearches(), 0);
}

TEST(FindInCustomRecipes, WholeWordsAnyCaseEveryWordAndTheCandidatesGiven)
{
    struct Case {
        std::string words, numList, result;
        std::vector<int32_t> added;
    };
    // Every word must appear as a whole word, in any case, stop words included. A number list
    // limits the candidates, keeps its order and skips entries that are not numbers. Deleted
    // recipe 13 is never a hit.
    const Case cases[] = {
        {"CRAB", "", " 11 ", {11}},                 // not in "Crabmeat"
        {"crabmeat", "", " 14 ", {14}},
        {"dill the", "", " 11 ", {11}},             // stop words are words here
        {"dill", " 12 11 ", " 12 11 ", {12, 11}},   // the list's order
        {"dill", " 12 x 13 ", " 12 ", {12}},        // not a number: passed over
        {"zander", "", "", {}},
        {"", "", "", {}},
        {"   ", " 13 14 ", " 14 ", {14}},           // no word to miss, but 13 is deleted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words + "|" + c.numList);
        FakeSearchHost host;
        // The list is cleared first, so Nums() shows only what FindInCustomRecipes added to it.
        host.list.ClearAll();
        EXPECT_EQ(Search::FindInCustomRecipes(host, c.words, c.numList), c.result);
        EXPECT_EQ(host.Nums(), c.added);
    }
}

} // namespace
} // namespace bb

namespace bb::test {
namespace {

// A damaged word index whose "crab" line runs to 10 MB (the same numbers over
// and over): the search walks it once, lists each recipe once, and Cancel
// stops it at once wherever it is.
TEST(FindRecipes, ANumberLineOf10MBIsWalkedOnceAndCancelStopsIt)
{
    // Worked size: " 2 3 5 7 9 " is followed by "9 7 5 3 2 " repeated until the line reaches 10u
    // << 20 = 10,485,760 bytes, so every number after the first five is a repeat.
    std::string crab = " 2 3 5 7 9 ";
    while (crab.size() < (10u << 20))
        crab += "9 7 5 3 2 ";
    auto index = kIndex;
    for (auto& [word, nums] : index)
        if (word == "crab")
            nums = crab;

    {
        SCOPED_TRACE("cancelled at the third candidate");
        FakeSearchHost host;
        WriteWordIndex(host.df, index);
        host.pump.hook = [&] {
            if (host.pump.count == 3)
                SearchGeneration = 0;   // the search window's Cancel
        };
        std::string words = "crab";
        Search::FindRecipes(host, words, false);
        EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 5}));
        EXPECT_EQ(host.reports, 0);
        // At most one pump call after the cancel shows the search stops right away instead of
        // finishing the rest of the line.
        EXPECT_LE(host.pump.count, 4);
        EXPECT_EQ(Search::RunningSearches(), 0);
    }
    {
        SCOPED_TRACE("run to the end");
        FakeSearchHost host;
        WriteWordIndex(host.df, index);
        std::string words = "crab";
        Search::FindRecipes(host, words, false);
        // The repeats add nothing, and user recipe 11 still follows from its text.
        EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 5, 7, 9, 11}));
        EXPECT_EQ(host.reports, 1);
    }
}

} // namespace
} // namespace bb::test

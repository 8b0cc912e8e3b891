// The lookup by positions: it must give what the sequential reading of the
// index gives, for every word and every missing word, on an index our builder
// writes (where it uses the positions) and on indexes whose "Search.ind" holds
// no usable positions or that are damaged (where it reads in order instead).
#include "store/DataCheck.h"
#include "store/WordIndex.h"
#include "store/WholeFile.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bb {
namespace {

// Words of 1 to 9 letters, some above code 127, with many words that begin
// with another word ("crab", "crabs", "crabmeat"), and number lists of every
// length (empty ones too).
std::vector<WordIndexEntry> GeneratedIndex(int words, unsigned seed)
{
    std::mt19937 rnd(seed);
    const std::string letters = "abcdeilmnorstu\xE8\xE9\xF1";
    std::set<std::string> chosen;
    while (static_cast<int>(chosen.size()) < words) {
        std::string w;
        const int len = 1 + static_cast<int>(rnd() % 9);
        for (int i = 0; i < len; ++i)
            w += letters[rnd() % letters.size()];
        chosen.insert(w);
        if (rnd() % 4 == 0)
            chosen.insert(w + "s");
    }
    std::vector<WordIndexEntry> entries;
    for (const std::string& w : chosen) {
        WordIndexEntry e{w, {}};
        const int count = static_cast<int>(rnd() % 7 == 0 ? 0 : rnd() % 40);
        int32_t n = 0;
        for (int i = 0; i < count; ++i)
            e.numbers.push_back(n += 1 + static_cast<int32_t>(rnd() % 500));
        entries.push_back(std::move(e));
    }
    return entries;
}

// The words to look up: every word, and missing words before the first,
// between every two neighbours, and after the last.
std::vector<std::string> Probes(const std::vector<WordIndexEntry>& entries)
{
    std::vector<std::string> probes = {"", "0", "a0"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& w = entries[i].word;
        probes.push_back(w);
        probes.push_back(w.substr(0, w.size() - 1));   // a shorter word before it
        probes.push_back(w + "\x01");                   // just after it
        probes.push_back(w + "zz");
        if (i + 1 < entries.size() && entries[i + 1].word.size() > 1)
            probes.push_back(entries[i + 1].word.substr(0, entries[i + 1].word.size() - 1) + "\x01");
    }
    probes.push_back("\xFF");
    probes.push_back("\xFF\xFF\xFF\xFF");
    return probes;
}

// Three pairs at the positions 1, 14 and 25, as our builder writes them.
const std::string kGoodPairs = "clam\r\n 1 2 \r\ncrab\r\n 3 \r\ndill\r\n 4 5 \r\n";

class WordIndexLookup : public ::testing::Test {
protected:
    test::DataFolder df;
    std::string qdb = df.Data() + "Search.qdb";
    std::string ind = df.Data() + "Search.ind";

    // Looks every probe up both ways; returns how many lookups used the positions.
    int ExpectSameAsSequential(WordIndexReader& reader, const std::vector<std::string>& probes)
    {
        int byPositions = 0;
        for (const std::string& p : probes) {
            EXPECT_EQ(reader.Lookup(qdb, ind, p), LookupWordNumbersSequential(qdb, ind, p))
                << "word \"" << p << "\"";
            byPositions += reader.UsedPositions() ? 1 : 0;
        }
        return byPositions;
    }
};

TEST_F(WordIndexLookup, AgreesWithTheSequentialLookupOnEveryWordOfAGeneratedIndex)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<WordIndexEntry> entries = GeneratedIndex(seed == 1 ? 1500 : 200, seed);
        WriteWordIndex(qdb, ind, entries);
        WordIndexReader reader;
        std::vector<std::string> probes = Probes(entries);
        // Each sequential lookup reads the whole index: of the large one,
        // every seventh probe (the kinds of probe take turns, so each kind
        // is met) keeps the test short; every word is looked up below.
        if (probes.size() > 2000) {
            std::vector<std::string> some;
            for (std::size_t i = 0; i < probes.size(); i += 7)
                some.push_back(probes[i]);
            probes.swap(some);
        }
        EXPECT_EQ(ExpectSameAsSequential(reader, probes), static_cast<int>(probes.size()));
        // And the answers are the index's own.
        for (const WordIndexEntry& e : entries)
            ASSERT_EQ(reader.Lookup(qdb, ind, e.word), FormatNumberLine(e.numbers)) << e.word;
    }
}

TEST_F(WordIndexLookup, SmallIndexesAtTheEdges)
{
    const std::vector<std::vector<WordIndexEntry>> indexes = {
        {{"crab", {3}}},
        {{"crab", {}}, {"crabs", {1, 2}}},
        {{"a", {1}}, {"b", {2}}, {"c", {3}}},
    };
    for (const auto& entries : indexes) {
        WriteWordIndex(qdb, ind, entries);
        WordIndexReader reader;
        std::vector<std::string> probes = Probes(entries);
        EXPECT_EQ(ExpectSameAsSequential(reader, probes), static_cast<int>(probes.size()));
    }
}

// Indexes whose "Search.ind" holds no positions of our builder, or whose files
// do not fit together: the lookup reads in order and answers the same. Where
// the positions fit, they are used, also at the edges of the format.
TEST_F(WordIndexLookup, FallsBackToTheSequentialLookupWhenThePositionsDoNotFit)
{
    struct Case {
        const char* name;
        std::string qdb, ind;
        bool positions = false;   // the positions fit: they are used
    };
    const std::vector<Case> cases = {
        {"the positions our builder writes", kGoodPairs, test::IndexBytes({1, 14, 25}), true},
        {"entries all 1, as other builders write", kGoodPairs, test::IndexBytes({1, 1, 1})},
        {"entries of zeros", kGoodPairs, test::IndexBytes({0, 0, 0})},
        {"a length that is no whole number of entries", kGoodPairs, test::IndexBytes({1, 14, 25}) + "\x01"},
        {"a position in the middle of a line", kGoodPairs, test::IndexBytes({1, 15, 25})},
        {"a position on a number line", kGoodPairs, test::IndexBytes({1, 7, 25})},
        {"positions beyond the file", kGoodPairs, test::IndexBytes({1, 14, 9999})},
        {"more entries than pairs", kGoodPairs, test::IndexBytes({1, 14, 25, 32})},
        {"fewer entries than pairs: the pairs after them are not read", kGoodPairs, test::IndexBytes({1, 14}), true},
        {"words out of order", "dill\r\n 4 \r\nclam\r\n 1 \r\ncrab\r\n 3 \r\n", test::IndexBytes({1, 12, 23})},
        {"a pair with a line too many", "clam\r\n 1 2 \r\n 9 \r\ncrab\r\n 3 \r\ndill\r\n 4 5 \r\n",
         test::IndexBytes({1, 18, 30})},
        {"line ends of LF only", "clam\n 1 2 \ncrab\n 3 \ndill\n 4 5 \n", test::IndexBytes({1, 12, 22})},
        {"the last word without its number line", "clam\r\n 1 2 \r\ncrab", test::IndexBytes({1, 14}), true},
        {"an empty index", "", ""},
    };
    const std::vector<std::string> probes = {"", "a", "clam", "clams", "crab", "crabs", "d", "dill", "zebra"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        df.File("Data/Search.qdb", c.qdb);
        df.File("Data/Search.ind", c.ind);
        WordIndexReader reader;
        const int byPositions = ExpectSameAsSequential(reader, probes);
        EXPECT_EQ(byPositions, c.positions ? static_cast<int>(probes.size()) : 0);
    }
}

TEST_F(WordIndexLookup, ReadsTheFilesAgainWhenTheyChange)
{
    WordIndexReader reader;
    WriteWordIndex(qdb, ind, {{"crab", {1}}, {"dill", {2}}});
    EXPECT_EQ(reader.Lookup(qdb, ind, "crab"), " 1 ");
    EXPECT_TRUE(reader.UsedPositions());
    // Same sizes, other numbers: a file rewritten in place.
    df.File("Data/Search.qdb", "crab\r\n 7 \r\ndill\r\n 8 \r\n");
    EXPECT_EQ(reader.Lookup(qdb, ind, "crab"), " 7 ");
    // A new index put in place by our writer.
    WriteWordIndex(qdb, ind, {{"clam", {4}}, {"crab", {5, 6}}});
    EXPECT_EQ(reader.Lookup(qdb, ind, "crab"), " 5 6 ");
    EXPECT_EQ(reader.Lookup(qdb, ind, "dill"), "");
    // Gone: nothing is found, and nothing fails.
    df.Remove("Data/Search.qdb");
    EXPECT_EQ(reader.Lookup(qdb, ind, "crab"), "");
    // Back again.
    WriteWordIndex(qdb, ind, {{"crab", {9}}});
    EXPECT_EQ(reader.Lookup(qdb, ind, "crab"), " 9 ");
    // Another index in another folder.
    test::DataFolder other;
    WriteWordIndex(other.Data() + "Search.qdb", other.Data() + "Search.ind", {{"crab", {11}}});
    EXPECT_EQ(reader.Lookup(other.Data() + "Search.qdb", other.Data() + "Search.ind", "crab"), " 11 ");
}

// A large index is not read whole: each lookup reads the word lines its
// binary search needs and the number line it finds. Its answers are the
// sequential lookup's for every word and every missing word.
TEST_F(WordIndexLookup, ALargeIndexIsReadOnlyWhereItsLookupsLead)
{
    const std::vector<std::vector<WordIndexEntry>> indexes = {
        GeneratedIndex(500, 4), GeneratedIndex(200, 5),
        {{"crab", {3}}}, {{"crab", {}}, {"crabs", {1, 2}}}, {{"a", {1}}, {"b", {2}}, {"c", {3}}}};
    for (const auto& entries : indexes) {
        SCOPED_TRACE(entries.size());
        WriteWordIndex(qdb, ind, entries);
        WordIndexReader reader;
        reader.SetWholeReadLimit(0);
        const std::vector<std::string> probes = Probes(entries);
        EXPECT_EQ(ExpectSameAsSequential(reader, probes), static_cast<int>(probes.size()));
    }
}

// A large index whose positions do not fit its lines: a lookup that meets
// the misfit reads in order; a misfit only the whole file shows is found by
// the data check in idle time, which tells the reader, and from then on every
// lookup reads in order, as for a small index. Only words out of order are
// damage the check names; positions that do not fit are not.
TEST_F(WordIndexLookup, ALargeIndexThatDoesNotFitItsPositionsIsReadInOrder)
{
    struct Case {
        const char* name;
        std::string qdb, ind;
        bool fits;      // the positions fit every word, which ascend
        bool damage;    // the check names damage
        bool met;       // a lookup meets the misfit itself and reads in order
    };
    const std::vector<Case> cases = {
        {"the positions our builder writes", kGoodPairs, test::IndexBytes({1, 14, 25}), true, false, false},
        {"fewer entries than pairs", kGoodPairs, test::IndexBytes({1, 14}), true, false, false},
        {"the last word without its number line", "clam\r\n 1 2 \r\ncrab",
         test::IndexBytes({1, 14}), true, false, false},
        {"a position in the middle of a line", kGoodPairs, test::IndexBytes({1, 15, 25}), false, false, true},
        {"a position on a number line", kGoodPairs, test::IndexBytes({1, 7, 25}), false, false, false},
        {"line ends of LF only", "clam\n 1 2 \ncrab\n 3 \ndill\n 4 5 \n",
         test::IndexBytes({1, 12, 22}), false, false, true},
        {"words out of order", "dill\r\n 4 \r\nclam\r\n 1 \r\ncrab\r\n 3 \r\n",
         test::IndexBytes({1, 12, 23}), false, true, false},
        {"a pair with a line too many", "clam\r\n 1 2 \r\n 9 \r\ncrab\r\n 3 \r\ndill\r\n 4 5 \r\n",
         test::IndexBytes({1, 18, 30}), false, true, false},
    };
    const std::vector<std::string> probes = {"", "a", "clam", "clams", "crab", "crabs", "d", "dill", "zebra"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        df.File("Data/Search.qdb", c.qdb);
        df.File("Data/Search.ind", c.ind);
        EXPECT_EQ(CheckWordIndexFiles(qdb, ind).empty(), !c.damage);
        WordIndexReader reader;
        reader.SetWholeReadLimit(0);
        if (c.fits) {
            EXPECT_EQ(ExpectSameAsSequential(reader, probes), static_cast<int>(probes.size()));
            continue;
        }
        if (c.met) {
            WordIndexReader alone;
            alone.SetWholeReadLimit(0);
            EXPECT_LT(ExpectSameAsSequential(alone, probes), static_cast<int>(probes.size()));
        }
        reader.NoteUnfit(WordIndexIdentity(qdb, ind));
        EXPECT_EQ(ExpectSameAsSequential(reader, probes), 0);
    }
}

// The data check tells the program's reader when a large index does not fit
// its positions: its lookups then give what reading in order gives.
TEST_F(WordIndexLookup, TheDataCheckTellsTheLookupsOfALargeIndexThatDoesNotFit)
{
    // Some 5 MB of words (more than is read whole); each position but the
    // first points at its word's number line, where a line begins too.
    std::vector<WordIndexEntry> entries;
    const std::vector<int32_t> numbers(30, 12345);
    for (int i = 0; i < 30000; ++i) {
        char w[16];
        std::snprintf(w, sizeof w, "w%06d", i);
        entries.push_back({w, numbers});
    }
    WriteWordIndex(qdb, ind, entries);
    std::vector<int32_t> positions;
    int32_t at = 1;
    for (const WordIndexEntry& e : entries) {
        positions.push_back(positions.empty() ? at : at + static_cast<int32_t>(e.word.size()) + 2);
        at += static_cast<int32_t>(e.word.size() + FormatNumberLine(e.numbers).size()) + 4;
    }
    df.File("Data/Search.ind", test::IndexBytes(positions));
    ASSERT_EQ(CheckWordIndexFiles(qdb, ind), "");   // no damage the user is told of
    for (const char* w : {"w000000", "w012345", "w029999", "w015000x", "a", "z"})
        EXPECT_EQ(LookupWordNumbers(qdb, ind, w), LookupWordNumbersSequential(qdb, ind, w)) << w;
}

// A line known to hold plainly written numbers in ascending order is searched
// in its text, by halves: it finds what a search for " n " finds.
TEST(AscendingLineHolds, FindsWhatASearchOfTheTextFinds)
{
    const std::vector<std::string> lines = {"", " ", " 7 ", "7", " 1 2 3 ", "  3   15 100  2000   ",
                                            " -40 -3 0 9 2147483647 ", " 1 10 100 1000 10000 100000 "};
    for (const std::string& line : lines)
        for (int32_t v : {-41, -40, -3, -1, 0, 1, 2, 3, 7, 9, 10, 14, 15, 16, 99, 100, 1000, 2000, 10000,
                          99999, 100000, 2147483647})
            EXPECT_EQ(AscendingLineHolds(line, v), (" " + line + " ").find(" " + std::to_string(v) + " ") !=
                                                       std::string::npos)
                << v << " in \"" << line << "\"";
}

// The number lines are read digit by digit now: the edges of what is
// written plainly.
TEST(ParseCanonicalNumberLine, TheEdgesOfPlainlyWrittenNumbers)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2147483648", false}, {"-2147483649", false}, {"12345678901", false}, {"99999999999999999999", false},
        {"00", false},         {"-", false},           {"1-2", false},         {"- 1", false},
        {"5x", false},         {"+5", false},          {"-00", false},         {"0", true},
        {"-2147483648 2147483647", true},             {"1000000000", true},   {"  1  2 ", true}};
    for (const auto& [line, plain] : cases) {
        std::vector<int32_t> numbers;
        EXPECT_EQ(ParseCanonicalNumberLine(line, numbers), plain) << line;
        if (plain) {
            EXPECT_EQ(numbers, ParseNumberLine(line)) << line;
        }
    }
}

TEST(ParseCanonicalNumberLine, NumbersOnlyWhenEveryTokenIsWrittenPlainly)
{
    struct Case {
        std::string line;
        bool plain;
        std::vector<int32_t> numbers;
    };
    const std::vector<Case> cases = {
        {" 12 15 203 ", true, {12, 15, 203}},
        {"12  15", true, {12, 15}},
        {"", true, {}},
        {"   ", true, {}},
        {" 0 -3 2147483647 -2147483648 ", true, {0, -3, 2147483647, -2147483648}},
        {" 007 ", false, {}},
        {" +5 ", false, {}},
        {" -0 ", false, {}},
        {" - ", false, {}},
        {" 2147483648 ", false, {}},
        {" 12x ", false, {}},
        {" 1\t2 ", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> numbers;
        EXPECT_EQ(ParseCanonicalNumberLine(c.line, numbers), c.plain) << '"' << c.line << '"';
        if (c.plain) {
            EXPECT_EQ(numbers, c.numbers) << '"' << c.line << '"';
        }
    }
}

} // namespace
} // namespace bb

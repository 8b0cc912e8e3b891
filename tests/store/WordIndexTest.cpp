// The word index files: the punctuation the word search blanks out, the exact
// bytes of "Search.qdb" / "Search.ind", the lookup, and the word limit.
#include "store/RuntimeError.h"
#include "store/WordIndex.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bb {

// Google Test looks for a PrintTo overload in the type's own namespace, so failed comparisons of
// entries print the word and its number line instead of raw bytes.
void PrintTo(const WordIndexEntry& e, std::ostream* os)
{
    *os << '"' << e.word << "\":" << FormatNumberLine(e.numbers);
}

namespace {

TEST(PunctuationToSpaces, TheThirtyFiveCharactersInTheirOrder)
{
    const std::string expected = std::string("\t\n\r.,- :;()[]{}\"'/\\=+`!~@#$%^&*<>?|");
    // The escapes make the literal hard to count by eye, so this checks the expected string itself
    // before it is compared with the set.
    ASSERT_EQ(expected.size(), 35u);
    EXPECT_EQ(std::string(kPunctuationCharacters), expected);
}

TEST(PunctuationToSpaces, BlanksEveryPunctuationCharacterAndKeepsTheRest)
{
    struct Case { std::string in, out; };
    // Each punctuation character becomes exactly one space and the length stays the same. For
    // example, " (" in the second case becomes two spaces, and "'s" becomes " s".
    const std::vector<Case> cases = {
        {"salmon,dill", "salmon dill"},
        {"pan-fried (crab's) cakes!", "pan fried  crab s  cakes "},
        {"a\tb\r\nc", "a b  c"},
        {"1/2 cup; 350F.", "1 2 cup  350F "},
        {"under_score", "under_score"},                   // not in the set
        {"cr\xE8me \x92quoted\x92", "cr\xE8me \x92quoted\x92"}, // 1252 letters and quotes stay
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        PunctuationToSpaces(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    // Blanking the whole set gives 35 spaces. So every character in the set is blanked, and
    // nothing outside it is needed for the result.
    std::string all(kPunctuationCharacters);
    PunctuationToSpaces(all);
    EXPECT_EQ(all, std::string(35, ' '));
}

TEST(WordIndexFormat, BytesOfBothFiles)
{
    // "cakes\r\n" is 7 bytes and " 6 \r\n" is 5 bytes. That puts "crab" at 1-based position 13,
    // which gives the entries 1 and 13.
    WordIndexFiles f = SerializeWordIndex({{"cakes", {6}}, {"crab", {6, 8, 36}}});
    EXPECT_EQ(f.qdb, "cakes\r\n 6 \r\ncrab\r\n 6 8 36 \r\n");
    // Entries: the 1-based position of each word's line.
    EXPECT_EQ(f.ind, test::IndexBytes({1, 13}));
}

TEST(WordIndexFormat, RefusesWordsThatAreNotSortedUniqueAndPlain)
{
    // Each list breaks a different rule, and every one of them must be refused with error number
    // 5.
    const std::vector<std::vector<WordIndexEntry>> bad = {
        {{"crab", {1}}, {"cakes", {1}}},  // descending
        {{"crab", {1}}, {"crab", {2}}},   // twice
        {{"", {1}}},                      // empty
        {{"crab cakes", {1}}},            // a blank inside
    };
    for (const auto& entries : bad) {
        try {
            SerializeWordIndex(entries);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to check the remaining lists.
            ADD_FAILURE() << "accepted " << entries.back().word;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 5);
        }
    }
}

TEST(WordIndexFormat, HoldsAtMost32767Words)
{
    test::DataFolder df;
    auto words = [](int n) {
        std::vector<WordIndexEntry> entries;
        for (int i = 0; i < n; ++i) {
            char w[16];
            std::snprintf(w, sizeof w, "w%06d", i);
            entries.push_back({w, {1}});
        }
        return entries;
    };
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    // At exactly the limit the write succeeds, and the index holds 4 bytes for each word.
    WriteWordIndex(qdb, ind, words(kMaxIndexWords));
    EXPECT_EQ(df.Read("Data/Search.ind").size(), 4u * kMaxIndexWords);
    const std::string before = df.Read("Data/Search.qdb");
    try {
        // One word over the limit must throw error 6, and its text names both the count and the
        // limit.
        WriteWordIndex(qdb, ind, words(kMaxIndexWords + 1));
        FAIL() << "an index of 32,768 words was written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 6);
        EXPECT_NE(e.description.find("32768"), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("32767"), std::string::npos) << e.description;
    }
    EXPECT_EQ(df.Read("Data/Search.qdb"), before);   // the old index is untouched
    // Only the two index files are left, so the refused write left no temporary file behind.
    EXPECT_EQ(df.Names(), (std::vector<std::string>{"Search.ind", "Search.qdb"}));
}

TEST(WordIndexFormat, RoundTripAndLookup)
{
    test::DataFolder df;
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    const std::vector<WordIndexEntry> entries = {
        {"1", {3}}, {"and", {1, 2, 3}}, {"crab", {6, 8}}, {"crabmeat", {6}},
        {"cr\xE8me", {9}},  // a letter above 127 sorts after every plain letter
    };
    WriteWordIndex(qdb, ind, entries);
    // Reading the written files back gives the same entries in the same order.
    EXPECT_EQ(ReadWordIndex(qdb, ind), entries);

    struct Case { std::string word, numbers; };
    for (const Case& c : {Case{"crab", " 6 8 "}, Case{"crabmeat", " 6 "}, Case{"cr\xE8me", " 9 "},
                          Case{"1", " 3 "}, Case{"and", " 1 2 3 "},
                          Case{"cra", ""},      // a prefix is not a word
                          Case{"0", ""},        // before the first word
                          Case{"zzz", ""},      // after the last word
                          Case{"Crab", ""}})    // not lower case: never found
        EXPECT_EQ(LookupWordNumbers(qdb, ind, c.word), c.numbers) << c.word;
    // A missing record file yields an empty answer; no exception is expected.
    EXPECT_EQ(LookupWordNumbers(df.Data() + "none.qdb", ind, "crab"), "");
}

TEST(WordIndexFormat, AnIndexPromisingMoreWordsThanTheFileHoldsStopsAtTheEnd)
{
    test::DataFolder df;
    // The record file is 11 bytes, so position 12 is one past its end and position 40 lies far
    // beyond it. Reading stops there, after one entry.
    df.File("Data/Search.qdb", "crab\r\n 6 \r\n").File("Data/Search.ind", test::IndexBytes({1, 12, 40}));
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    EXPECT_EQ(ReadWordIndex(qdb, ind), (std::vector<WordIndexEntry>{{"crab", {6}}}));
    EXPECT_EQ(LookupWordNumbers(qdb, ind, "shrimp"), "");
    EXPECT_EQ(LookupWordNumbers(qdb, ind, "crab"), " 6 ");
}

TEST(WordIndexFormat, NumberLines)
{
    // Even an empty list gives a single space, so every formatted line begins and ends with a
    // space.
    EXPECT_EQ(FormatNumberLine({}), " ");
    EXPECT_EQ(FormatNumberLine({12, 15, 203}), " 12 15 203 ");
    EXPECT_EQ(ParseNumberLine(" 12  15 203 "), (std::vector<int32_t>{12, 15, 203}));
    // Tokens that are not numbers, or that overflow 32 bits, are skipped here rather than failing
    // the line. This is unlike ParseCanonicalNumberLine.
    EXPECT_EQ(ParseNumberLine("x 7 99999999999 -3"), (std::vector<int32_t>{7, -3}));
}

} // namespace
} // namespace bb

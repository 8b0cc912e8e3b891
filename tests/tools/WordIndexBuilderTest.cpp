// The word-index builder: which words a recipe's plain text gives, and the
// index it writes from them.
#include "store/RuntimeError.h"
#include "store/WordIndex.h"
#include "tests/support/DataFolder.h"
#include "tools/wordindex/WordIndexBuilder.h"

#include <gtest/gtest.h>

#include <QString>

namespace bb {

// Lets gtest print a mismatched entry as "word": followed by its number line; it sits in namespace
// bb so that argument-dependent lookup finds it beside WordIndexEntry.
void PrintTo(const WordIndexEntry& e, std::ostream* os)
{
    *os << '"' << e.word << "\":" << FormatNumberLine(e.numbers);
}

namespace {

using Words = std::vector<std::string>;

TEST(IndexWordsOf, SplitsAtEveryCharacterThatIsNotALetterOrDigit)
{
    struct Case { QString text; Words words; };
    // Expected words are lower-case code page 1252 bytes in std::string, hence the \x escapes.
    // Underscores, tabs and line breaks split words, as do curly quotes, dashes and the euro sign;
    // a letter with no 1252 byte splits too, and empty text gives no words.
    const std::vector<Case> cases = {
        {"Pan-Fried Trout", {"pan", "fried", "trout"}},
        {"the crab's shell", {"the", "crab", "s", "shell"}},
        {"1 1/2 cups, 350 degrees", {"1", "1", "2", "cups", "350", "degrees"}},
        {"salt_pork\tand\r\nbacon", {"salt", "pork", "and", "bacon"}},
        {QString::fromUtf8("CRÈME Brûlée"), {"cr\xE8me", "br\xFBl\xE9" "e"}},
        {QString::fromUtf8("ŒUVRE Šaran"), {"\x9Cuvre", "\x9A" "aran"}},  // 1252 letters above 127
        {QString::fromUtf8("“Quoted” — dash…"), {"quoted", "dash"}},
        {QString::fromUtf8("crab€cake"), {"crab", "cake"}},
        {QString::fromUtf8("Ωmega"), {"mega"}},  // no 1252 byte: ends the word
        {"", {}},
    };
    // The input text is printed on failure to show which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(IndexWordsOf(c.text), c.words) << c.text.toStdString();
}

TEST(IndexWordsOf, LowerCaseFollowsCodePage1252)
{
    // Upper-case 1252 bytes map to lower case: C8 becomes E8 by the usual 0x20 step, while the 8C,
    // 8A, 8E and 9F letters map to 9C, 9A, 9E and FF.
    EXPECT_EQ(LowerCase1252("CR\xC8ME"), "cr\xE8me");
    EXPECT_EQ(LowerCase1252("\x8C\x8A\x8E\x9F"), "\x9C\x9A\x9E\xFF");
    EXPECT_EQ(LowerCase1252("\xD7\xF7"), "\xD7\xF7");   // the multiplication and division signs
}

TEST(WordIndexBuilder, SortedUniqueWordsWithAscendingNumbers)
{
    WordIndexBuilder b;
    // The word "crab" appears twice in recipe 7 but gets the number 7 only once. Recipes are added
    // as 7, 2, 5, yet each word's numbers come out ascending.
    b.AddRecipe(7, "Crab and crab");
    b.AddRecipe(2, QString::fromUtf8("Crème of crab, 2 cups"));
    b.AddRecipe(5, "Zucchini");
    const std::vector<WordIndexEntry> expected = {
        // By byte: "cr\xE8me" follows "crab" (0xE8 > 'a') and precedes "cups" ('r' < 'u').
        {"2", {2}}, {"and", {7}}, {"crab", {2, 7}}, {"cr\xE8me", {2}}, {"cups", {2}},
        {"of", {2}}, {"zucchini", {5}},
    };
    EXPECT_EQ(b.Entries(), expected);
}

TEST(WordIndexBuilder, WritesWhatTheLookupFinds)
{
    test::DataFolder df;
    WordIndexBuilder b;
    b.AddRecipe(1, "Grilled Swordfish Steaks with Caper Salsa");
    b.AddRecipe(2, "Grilled Shrimp Skewers");
    const std::string qdb = df.Data() + "Search.qdb", ind = df.Data() + "Search.ind";
    // Write produces both a .qdb and an .ind file, which the reads below open together.
    b.Write(qdb, ind);
    EXPECT_EQ(ReadWordIndex(qdb, ind), b.Entries());
    // The lookup returns the numbers separated by spaces, with a leading and a trailing space.
    EXPECT_EQ(LookupWordNumbers(qdb, ind, "grilled"), " 1 2 ");
    EXPECT_EQ(LookupWordNumbers(qdb, ind, "shrimp"), " 2 ");
    EXPECT_EQ(LookupWordNumbers(qdb, ind, "with"), " 1 ");
}

TEST(WordIndexBuilder, RefusesMoreThan32767WordsAndWritesNothing)
{
    test::DataFolder df;
    WordIndexBuilder b;
    QString text;
    // The loop runs kMaxIndexWords + 1 times with distinct words w0, w1, …, one more than the
    // limit.
    for (int i = 0; i <= kMaxIndexWords; ++i)
        text += QString("w%1 ").arg(i);
    b.AddRecipe(1, text);
    ASSERT_EQ(b.WordCount(), static_cast<std::size_t>(kMaxIndexWords) + 1);
    try {
        b.Write(df.Data() + "Search.qdb", df.Data() + "Search.ind");
        FAIL() << "wrote an index of 32,768 words";
    } catch (const RuntimeError& e) {
        // The error carries number 6 and a message that names the limit.
        EXPECT_EQ(e.number, 6);
        EXPECT_NE(e.description.find("at most 32767"), std::string::npos) << e.description;
    }
    // An empty folder shows that the refused Write left no partial file behind.
    EXPECT_TRUE(df.Names().empty());
}

} // namespace
} // namespace bb

/*
 * Checks the QStrings token walker and its text helpers, together with the free functions for
 * blank-framed number lists and recipe-number parsing. GetToken, CountTokens and GetTokenAfter
 * share a walk kept in the QStrings object: a position of 0, or a Continue flag, picks up where
 * the last call on the same text stopped, so each case uses one object and makes its calls in
 * order. Positions are 1-based, and after a token the position lands just past the separator that
 * ends it, or at length + 1 at the end of the text. The static helpers rewrite their first
 * argument in place as well as returning a result.
 */
#include "store/QStrings.h"
#include "store/RuntimeError.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace bb {
namespace {

// One call of GetToken: the text, the position passed in (nullopt: the
// position the previous call left), and what comes back.
struct TokenCall {
    // The text is given per call, so a case can switch texts between calls on the same object.
    std::string source;
    std::optional<int32_t> pos;
    std::string token;
    // For " 12 15 " read from 1, the 12 fills positions 2 and 3 and its separator is at 4, so the
    // walk stands at 5; after 15 it stands at 8, one past the seven characters, and stays there
    // returning empty.
    int32_t posAfter;
};

struct TokenCase {
    const char* name;
    std::string separator;
    std::vector<TokenCall> calls; // on one QStrings object, in order
};

TEST(QStringsTest, GetTokenWalks)
{
    const std::string list = " 12 15 ";
    // Runs of separators are skipped before a token; a position of 0 on a different text or on a
    // fresh object starts at 1; an out-of-range position returns empty and leaves the position as
    // it was; an empty separator makes the rest of the text one token.
    const std::vector<TokenCase> cases = {
        {"number list", " ", {{list, 1, "12", 5}, {list, {}, "15", 8}, {list, {}, "", 8}}},
        {"three numbers",
         " ",
         {{" 12 15 203 ", 1, "12", 5}, {" 12 15 203 ", {}, "15", 8}, {" 12 15 203 ", {}, "203", 12},
          {" 12 15 203 ", {}, "", 12}}},
        {"repeated number",
         " ",
         {{" 12 12 5 ", 1, "12", 5}, {" 12 12 5 ", {}, "12", 8}, {" 12 12 5 ", {}, "5", 10},
          {" 12 12 5 ", {}, "", 10}}},
        {"run of separators skipped", " ", {{"a  b", 1, "a", 3}, {"a  b", {}, "b", 5}, {"a  b", {}, "", 5}}},
        {"only separators", " ", {{"   ", 1, "", 4}}},
        {"leading and trailing runs", " ", {{"  7  ", 1, "7", 5}, {"  7  ", {}, "", 6}, {"  7  ", {}, "", 6}}},
        {"no separator at the ends", " ", {{"4 5", 1, "4", 3}, {"4 5", {}, "5", 4}, {"4 5", {}, "", 4}}},
        {"two-character separator", ", ", {{"a, , b", 1, "a", 4}, {"a, , b", {}, "b", 7}}},
        {"continuation with position 0",
         " ",
         {{list, 1, "12", 5}, {list, 0, "15", 8}, {list, 0, "", 8}, {list, 0, "", 8}, {list, 1, "12", 5}}},
        {"position 0 on another text starts at 1",
         " ",
         {{list, 1, "12", 5}, {" 7 8 ", 0, "7", 4}, {" 7 8 ", 0, "8", 6}}},
        {"position 0 on a fresh object starts at 1", " ", {{list, 0, "12", 5}}},
        {"position out of range", " ", {{list, 9, "", 9}, {list, -3, "", -3}, {"", 1, "", 1}}},
        {"empty separator: the rest is one token", "", {{"abc", 1, "abc", 4}, {"abc", 2, "bc", 4}}},
    };
    for (const TokenCase& c : cases) {
        // A fresh object for each case, so no case inherits another's walk.
        QStrings q;
        // pos outlives the calls of a case: a call without a position passes on what the previous
        // call wrote back.
        int32_t pos = 0;
        int step = 0;
        for (const TokenCall& call : c.calls) {
            if (call.pos)
                pos = *call.pos;
            EXPECT_EQ(q.GetToken(call.source, pos, c.separator), call.token) << c.name << ", call " << step;
            EXPECT_EQ(pos, call.posAfter) << c.name << ", call " << step;
            ++step;
        }
    }
}

TEST(QStringsTest, ReplaceStr)
{
    struct Case {
        std::string source, find, replacement, expected;
    };
    // Together the cases fix where the scan resumes: a blank shared by two occurrences does not
    // save the second, yet an inserted replacement holding the search text is not matched again,
    // so "aaa" with a replaced by ba gives each a exactly one ba.
    const std::vector<Case> cases = {
        {" 12 12 5 ", " 12 ", " ", " 5 "},    // the replacement joins the next occurrence
        {" 3 12 ", " 12 ", " ", " 3 "},
        {" 12 112 12 ", " 12 ", " ", " 112 "},
        {" 1 1 1 ", " 1 ", " ", " "},
        {" 4 5 ", " 12 ", " ", " 4 5 "},
        {"aaaa", "aa", "a", "a"},
        {"", "x", "y", ""},
        {"abc", "", "x", "abc"},               // empty search text: unchanged
        {"aXa", "a", "aa", "aaXaa"},           // replacement holds the search text
        {"aaa", "a", "ba", "bababa"},
        {" 7 ", " 7 ", " 7 7 ", " 7 7 "},
    };
    for (const Case& c : cases) {
        std::string source = c.source;
        EXPECT_EQ(QStrings::ReplaceStr(source, c.find, c.replacement), c.expected) << '"' << c.source << '"';
        EXPECT_EQ(source, c.expected) << "the argument is rewritten too";
    }
}

TEST(QStringsTest, TrimSpaces)
{
    // Only blanks are trimmed; tabs at either end stay, as does the inner text.
    EXPECT_EQ(QStrings::TrimSpaces("  7 "), "7");
    EXPECT_EQ(QStrings::TrimSpaces(""), "");
    EXPECT_EQ(QStrings::TrimSpaces("   "), "");
    EXPECT_EQ(QStrings::TrimSpaces("\t7 a \t"), "\t7 a \t");
    EXPECT_EQ(QStrings::TrimSpaces("     SALMON"), "SALMON");
}

TEST(QStringsTest, StrAndExchangesAndWraps)
{
    QStrings q;
    std::string a = " 1 2 3 ";
    std::string b = " 2 ";
    // StrAnd returns the tokens common to both lists, each wrapped in its own separators and
    // joined, and stores that in its first argument; it leaves in the second the first's old text
    // framed by one more separator at each end.
    EXPECT_EQ(q.StrAnd(a, b, " "), " 2 ");
    EXPECT_EQ(a, " 2 ");
    EXPECT_EQ(b, "  1 2 3  ");

    std::string c = " 12 15 ";
    std::string d = " 12 15 16 ";
    // 12 and 15 are common, giving " 12 " + " 15 " = " 12  15 " with a doubled blank.
    EXPECT_EQ(q.StrAnd(c, d, " "), " 12  15 ");

    // Another separator still ends at the last token.
    std::string e = " 1 2 ";
    std::string f = "x1x2x3x";
    EXPECT_EQ(q.StrAnd(e, f, "x"), "x1xx2x");
}

TEST(QStringsTest, CountTokensContinuesTheLastWalk)
{
    QStrings q;
    const std::string list = " 12 15 203 ";
    // Counting reads the tokens through the shared walk, so a second count of the same text finds
    // none left, and after GetToken has taken 12 two remain.
    EXPECT_EQ(q.CountTokens(list, " "), 3);
    EXPECT_EQ(q.CountTokens(list, " "), 0) << "the walk stopped at the end";
    int32_t pos = 1;
    q.GetToken(list, pos, " ");
    EXPECT_EQ(q.CountTokens(list, " "), 2);
    EXPECT_EQ(q.CountTokens(" 1 2 ", " "), 2) << "another text starts at its beginning";
    // An empty separator makes the whole text a single token.
    EXPECT_EQ(q.CountTokens("abc", ""), 1);
}

TEST(QStringsTest, GetTokenAfter)
{
    QStrings q;
    // Continue true reads the next token of the walk; false finds the marker again and takes the
    // token right after it.
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "=", " ", false), "5");
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "=", " ", true), "6");
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "=", " ", true), "");
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "=", " ", false), "5") << "without Continue it starts again";
    // A missing marker returns "0" instead of an empty text.
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "#", " ", false), "0");
    EXPECT_EQ(q.GetTokenAfter("x=5 6", "=", " ", true), "6") << "a missing marker leaves the walk alone";
}

TEST(QStringsTest, DelTokens)
{
    struct Case {
        std::string source, start;
        int16_t count;
        std::string expected, result;
    };
    // Deletion starts at the token equal to start and takes count + 1 tokens with their
    // separators, so count 0 removes b alone and count 1 removes b and c; an absent start token
    // returns "" and leaves the text as it was.
    for (const Case& c : std::vector<Case>{{"a b c d", "b", 1, "a d", "a d"},
                                           {"a b c d", "b", 0, "a c d", "a c d"},
                                           {"a b c d", "z", 1, "a b c d", ""}}) {
        std::string s = c.source;
        EXPECT_EQ(QStrings::DelTokens(s, c.start, c.count, " "), c.result);
        EXPECT_EQ(s, c.expected);
    }
    std::string s = "a b";
    try {
        // "a b" has no separator after b, so taking b and one more token fails with error 5, and
        // the text is kept.
        QStrings::DelTokens(s, "b", 1, " ");
        ADD_FAILURE() << "too few separators must fail";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 5);
    }
    EXPECT_EQ(s, "a b");
}

TEST(QStringsTest, DelStrFromTo)
{
    std::string s = "abc[x]def";
    // The start marker stays; the text after it, through the end marker, goes.
    QStrings::DelStrFromTo(s, "[", "]");
    EXPECT_EQ(s, "abc[def");
}

TEST(QStringsTest, NumberLists)
{
    std::string list;
    // Adding returns false for a number already present and appends new ones at the end, not in
    // sorted order.
    EXPECT_TRUE(NumListAdd(list, 7));
    EXPECT_EQ(list, " 7 ");
    EXPECT_FALSE(NumListAdd(list, 7));
    EXPECT_TRUE(NumListAdd(list, 112));
    EXPECT_TRUE(NumListAdd(list, -3));
    EXPECT_EQ(list, " 7 112 -3 ");
    // Membership is by whole token, so 12 and 11 are not found inside 112.
    EXPECT_FALSE(NumListContains(list, 12));
    EXPECT_FALSE(NumListContains(list, 11));
    EXPECT_TRUE(NumListContains(list, -3));
    EXPECT_FALSE(NumListRemove(list, 12));
    EXPECT_TRUE(NumListRemove(list, 7));
    EXPECT_EQ(list, " 112 -3 ");

    // Normalizing leaves exactly one blank at each end, and an empty list becomes a single blank.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"", " "}, {" ", " "}, {"12 15", " 12 15 "}, {"12 15 ", " 12 15 "}, {" 12 15", " 12 15 "}}) {
        NumListNormalize(in);
        EXPECT_EQ(in, out);
    }
}

TEST(QStringsTest, ParseRecipeNum)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Accepted: one optional sign and leading zeros within the int32 range. Refused: overflow,
    // fractions, trailing characters, empty text, a lone sign and two signs.
    for (const Case& c : {Case{"12", true, 12}, Case{"-4", true, -4}, Case{"+9", true, 9}, Case{"007", true, 7},
                          Case{"2147483647", true, 2147483647}, Case{"2147483648", false, 0},
                          Case{"x", false, 0}, Case{"1.5", false, 0}, Case{"12a", false, 0}, Case{"", false, 0},
                          Case{"+", false, 0}, Case{"+-1", false, 0}}) {
        int32_t v = 0;
        EXPECT_EQ(ParseRecipeNum(c.text, v), c.ok) << c.text;
        // The value is checked only on success; what a refused text leaves in v is not tested.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace bb

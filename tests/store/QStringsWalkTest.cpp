// GetToken remembers the text of its last call without copying or comparing
// it on every call; a call with position 0 still continues only a walk of the
// same text.
#include "store/QStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bb {
namespace {

TEST(QStringsWalk, PositionZeroContinuesOnlyTheSameText)
{
    struct Case {
        const char* name;
        std::string (*next)(std::string& walked);   // the text of the call with position 0
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the same string", [](std::string& s) -> std::string { return s; }, "15"},
        {"an equal copy", [](std::string& s) { return std::string(s.data(), s.size()); }, "15"},
        {"another text of the same length", [](std::string&) { return std::string(" 21 26 203 "); }, "21"},
        {"the same string changed in place", [](std::string& s) { s[1] = '4'; return std::string(); }, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStrings q;
        std::string list = " 12 15 203 ";
        int32_t pos = 1;
        ASSERT_EQ(q.GetToken(list, pos, " "), "12");
        std::string other = c.next(list);
        int32_t zero = 0;
        if (other.empty())
            EXPECT_EQ(q.GetToken(list, zero, " "), c.expected);   // the changed string itself
        else
            EXPECT_EQ(q.GetToken(other, zero, " "), c.expected);
    }
}

TEST(QStringsWalk, ALongListIsWalkedTokenByToken)
{
    std::string list = " ";
    for (int n = 1; n <= 200000; ++n)
        list += std::to_string(n) + " ";
    QStrings q;
    int32_t pos = 1;
    int expected = 1;
    for (std::string t = q.GetToken(list, pos, " "); !t.empty(); t = q.GetToken(list, pos, " "))
        ASSERT_EQ(t, std::to_string(expected++));
    EXPECT_EQ(expected, 200001);
    EXPECT_EQ(q.CountTokens(list, " "), 0);   // the walk has ended
    EXPECT_EQ(q.CountTokens(" 1 2 ", " "), 2);
}

} // namespace
} // namespace bb

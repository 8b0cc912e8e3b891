// The pictures set is asked once for every drawn row: its lookup must answer
// exactly what a search of the list's text for " n " answers.
#include "store/NumberSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bb {
namespace {

TEST(NumberSet, AnswersAsTheSearchOfTheListsText)
{
    const std::vector<std::string> lists = {
        "",
        " ",
        " 3 12 ",
        "3 12",                       // the ends have no blank beside them
        " 3  12   007 -4 ",
        " 2147483647 -2147483648 2147483648 ",
        " 12 12 x 1e3 +5 -0 0 ",
        " \xE9 12\r 7 ",
    };
    const std::vector<std::string> texts = {"3",  "12", "7",  "007", "-4",  "0",   "-0", "+5", "1e3",
                                            "x",  "\xE9", "12\r", "2147483647", "-2147483648",
                                            "2147483648", "4", "13", "1", "2"};
    for (const std::string& list : lists) {
        const NumberSet set(list);
        for (const std::string& t : texts)
            EXPECT_EQ(set.Contains(t), list.find(" " + t + " ") != std::string::npos)
                << "\"" << t << "\" in \"" << list << "\"";
    }
}

TEST(NumberSet, ATextThatIsNoTokenIsNeverContained)
{
    const NumberSet set(" 3 12 ");
    EXPECT_FALSE(set.Contains(""));
    EXPECT_FALSE(set.Contains("3 12"));   // the caller searches the text for these
}

} // namespace
} // namespace bb

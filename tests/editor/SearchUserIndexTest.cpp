// The word index of the user's recipes: it finds what the whole-word find in
// each recipe's text finds, in the same order, for every kind of word, and
// after the first search it reads again only the recipes written since.
#include "editor/Search.h"
#include "editor/SearchText.h"
#include "store/VirtualList.h"

#include "tests/editor/SearchFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bb::test {
namespace {

// User recipes 11 to 18 with texts of every kind, and a stamp that says when
// they changed. Stock recipes 1 to 10 play no part here.
class UserRecipesHost : public FakeSearchHost {
public:
    std::string stamp = "first";
    std::map<int32_t, std::pair<std::string, std::string>> recipes = {
        {11, {"Cr\xE8me", "{\\rtf1\\ansi Cr\\'e8me br\\'fbl\\'e9e with CRAB_meat and crab\\'92s claws.}"}},
        {12, {"Salmon", "{\\rtf1\\ansi Salmon 2\\'bd lb; the \\'bd cup of dill.}"}},
        {13, {"Emoji", "{\\rtf1\\ansi Emoji \\u-10178?\\u-8832? crab party, with dill.}"}},
        {14, {"", ""}},
        {15, {"Crabmeat", "{\\rtf1\\ansi Nothing but crabmeat here.}"}},
        {16, {"Dill", "{\\rtf1\\ansi Dill, dill and more DILL for the crab.}"}},
        {17, {"No text", ""}},
        {18, {"Underscores", "{\\rtf1\\ansi crab_ _meat and crab__meat, 1,5 kg.}"}},
    };
    std::map<int32_t, int> reads;   // rich-text reads per recipe

    UserRecipesHost() { total = 18; }
    std::string RecordsStamp() override { return stamp; }
    std::string GetRecipeTitle(int32_t n) override
    {
        auto it = recipes.find(n);
        return it != recipes.end() ? it->second.first : FakeSearchHost::GetRecipeTitle(n);
    }
    std::string GetRecipeRTF(int32_t n) override
    {
        auto it = recipes.find(n);
        if (it == recipes.end())
            return FakeSearchHost::GetRecipeRTF(n);
        ++reads[n];
        return it->second.second;
    }
    int Reads() const
    {
        int n = 0;
        for (const auto& [num, count] : reads)
            n += count;
        return n;
    }
};

// The hits of the user's recipes as the whole-word find of each text gives them.
std::string Expected(UserRecipesHost& host, const std::vector<std::string>& words, const std::vector<int32_t>& order)
{
    std::string out = " ";
    for (int32_t n : order) {
        const auto& [title, rtf] = host.recipes.at(n);
        if (title.empty() || rtf.empty())
            continue;
        const Search::RecipeText text(rtf);
        bool all = true;
        for (const std::string& w : words)
            all = all && text.HasWholeWord(w);
        if (all)
            out += std::to_string(n) + " ";
    }
    return out == " " ? std::string() : out;
}

TEST(UserRecipeIndex, FindsWhatTheWholeWordFindOfEachTextFinds)
{
    const std::vector<std::vector<std::string>> queries = {
        {"crab"},  {"CRAB"},   {"dill"},          {"dill", "crab"}, {"crab_meat"}, {"crab\x92s"}, {"\x92s"},
        {"\xBD"},  {"2\xBD"},  {"cr\xE8me"},      {"br\xFBl\xE9\x65"}, {"the"},    {"_meat"},     {"_"},
        {"crab_"}, {"1,5"},    {"zander"},        {"crab", "zander"},  {},          {"crabmeat"}, {"MEAT"},
    };
    const std::vector<int32_t> all = {11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<int32_t> shuffled = {16, 13, 11, 17, 18, 12, 15, 14};
    UserRecipesHost host;
    for (const auto& words : queries) {
        std::string joined;
        for (const std::string& w : words)
            joined += w + " ";
        joined += " ";
        SCOPED_TRACE("\"" + joined + "\"");
        host.list.ClearAll();
        EXPECT_EQ(Search::FindInCustomRecipes(host, joined, ""), Expected(host, words, all));
        std::string candidates = " ";
        for (int32_t n : shuffled)
            candidates += std::to_string(n) + " ";
        host.list.ClearAll();
        EXPECT_EQ(Search::FindInCustomRecipes(host, joined, candidates), Expected(host, words, shuffled));
    }
    // Every recipe with a title was read once, by the first search.
    EXPECT_EQ(host.Reads(), 7);
}

// After a write the program reports, only the recipe written is read again;
// a stamp that changed without such a report has every recipe read again.
TEST(UserRecipeIndex, ReadsAgainOnlyTheRecipesWrittenSince)
{
    UserRecipesHost host;
    auto find = [&](const std::string& words) {
        host.list.ClearAll();
        return Search::FindInCustomRecipes(host, words, "");
    };
    EXPECT_EQ(find("dill"), " 12 13 16 ");
    EXPECT_EQ(host.Reads(), 7);   // every recipe with a title

    struct Step {
        const char* name;
        int32_t n;                   // recipe written (0: none reported)
        std::string title, rtf;      // its new record
        std::string words, found;
        int reads;                   // rich-text reads it costs
    };
    const std::vector<Step> steps = {
        {"changed", 15, "Crabmeat", "{\\rtf1\\ansi Crabmeat with dill.}", "dill", " 12 13 15 16 ", 1},
        {"deleted", 12, "", "", "dill", " 13 15 16 ", 0},
        {"added", 19, "Eel", "{\\rtf1\\ansi Smoked eel, dill.}", "dill", " 13 15 16 19 ", 1},
        {"text of a deleted one back", 12, "Salmon", "{\\rtf1\\ansi Salmon, dill.}", "dill", " 12 13 15 16 19 ", 1},
        {"nothing written", 0, "", "", "eel", " 19 ", 0},
        {"changed but not reported", -16, "Dill", "{\\rtf1\\ansi No more of it.}", "dill", " 12 13 15 19 ", 8},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = host.Reads();
        const std::string old = host.stamp;
        const std::string now = "stamp " + std::to_string(++step);
        if (s.n != 0) {
            const int32_t n = s.n < 0 ? -s.n : s.n;
            host.recipes[n] = {s.title, s.rtf};
            host.total = std::max(host.total, n);
            host.stamp = now;
            if (s.n > 0)
                Search::RecipeWritten(n, old, now);
        }
        EXPECT_EQ(find(s.words), s.found);
        EXPECT_EQ(host.Reads() - before, s.reads);
    }
}

} // namespace
} // namespace bb::test

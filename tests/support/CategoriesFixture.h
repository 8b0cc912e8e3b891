#pragma once
// A categories file written byte by byte from a readable list of categories,
// and a category host that records what the categories ask of the main window.
#include "store/CategoryHost.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bb::test {

using CategoryPairs = std::vector<std::pair<std::string, std::string>>;

// The categories of a small data folder: the six special rows, then two
// ordinary ones after "ALL RECIPES".
inline CategoryPairs SampleCategories()
{
    return {
        {"MY FAVORITES", " 12 15 "},
        {"ALL RECIPES WITH PICTURES", " 3 12 "},
        {"BUYING AND PREPARATION TIPS", "TIPS"},
        {"VIDEO", "VIDEO"},
        {"KNOTS", "KNOTS"},
        {"ALL RECIPES", "*"},
        {"SALMON", " 1 2 3 "},
        {"SHRIMP", " 4 5 "},
    };
}

// The bytes of a categories file: the printed total, then name and value
// lines, each ended by CR LF.
inline std::string CategoriesFileBytes(int32_t total, const CategoryPairs& pairs)
{
    std::string s = (total < 0 ? "" : " ") + std::to_string(total) + " \r\n";
    for (const auto& [name, value] : pairs)
        s += name + "\r\n" + value + "\r\n";
    return s;
}

// Records every call the categories make into the main window, in order.
class RecordingCategoryHost : public CategoryHost {
public:
    int32_t total = 0;          // TotalRecipes
    std::string caption;        // lblCategory
    bool fillCompletes = true;  // what ShowRecipesIn_lvwX2 answers
    std::vector<std::string> calls;

    int32_t RecalculateTotalRecipes() override
    {
        calls.push_back("RecalculateTotalRecipes");
        return total;
    }
    int32_t TotalRecipes() override { return total; }
    void ClearCategoryList() override { calls.push_back("ClearCategoryList"); }
    void ShowListItems(int16_t Index, int32_t First, bool Force) override
    {
        calls.push_back("ShowListItems(" + std::to_string(Index) + "," + std::to_string(First) + "," +
                        (Force ? "True" : "False") + ")");
    }
    std::string CategoryCaption() override { return caption; }
    bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t Spare, bool Force) override
    {
        calls.push_back("ShowRecipesIn_lvwX2(\"" + Mode + "\"," + std::to_string(First) + "," +
                        std::to_string(Spare) + "," + (Force ? "True" : "False") + ")");
        return fillCompletes;
    }
    void SimulateChoiceClick(const std::string& NumText) override
    {
        calls.push_back("SimulateChoiceClick(\"" + NumText + "\")");
    }
    void RemoveFrom_lvwX2(int32_t RecipeNum) override
    {
        calls.push_back("RemoveFrom_lvwX2(" + std::to_string(RecipeNum) + ")");
    }
};

} // namespace bb::test

#pragma once
// What the categories need from the main window: the recipe totals, the
// category list and the second list. The main window implements it; tests
// record the calls. ShowRecipesIn_lvwX2 has the same signature as in ListHost,
// so one implementation serves both.
#include <cstdint>
#include <string>

namespace bb {

class CategoryHost {
public:
    virtual ~CategoryHost() = default;

    // Recounts the recipe totals from the record files (at start-up) and
    // returns TotalRecipes.
    virtual int32_t RecalculateTotalRecipes() = 0;
    // The current number of recipes not deleted, written as the first line of
    // the categories file.
    virtual int32_t TotalRecipes() = 0;

    // Removes every row of the category list view.
    virtual void ClearCategoryList() = 0;
    // Draws list Index (1 categories, 2 second list) from model position First
    // (0 keeps the current first row); Force redraws even when nothing changed.
    virtual void ShowListItems(int16_t Index, int32_t First, bool Force) = 0;

    // The caption of the opened category (lblCategory).
    virtual std::string CategoryCaption() = 0;
    // Fills the second list from the number list Mode and draws it; False when
    // the fill was stopped by a newer one.
    virtual bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t Spare, bool Force) = 0;
    // Selects and opens the recipe NumText in the second list.
    virtual void SimulateChoiceClick(const std::string& NumText) = 0;
    // Takes the recipe's row out of the second list when it is listed there.
    virtual void RemoveFrom_lvwX2(int32_t RecipeNum) = 0;
};

} // namespace bb

#pragma once
// What a list model needs from the main window while it fills: the wait state
// and found line, the second list's first page and scroll bar, the page size,
// and recipe titles and pictures. The main window implements it; tests record
// the calls.
#include <cstdint>
#include <string>

namespace bb {

class ListHost {
public:
    virtual ~ListHost() = default;

    // Waiting True starts the wait state (hourglass, second list hidden, found
    // line empty); False ends it and writes the found line followed by Extra.
    virtual void DecorateWait(bool Waiting, const std::string& Extra) = 0;

    // Draws (and with a number list as Mode, fills) the second list from row
    // First. Mode and First may be rewritten, as the caller's variables.
    // Returns False when a fill it started was stopped by a newer one; the
    // caller then leaves its remaining steps to the newer fill.
    virtual bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t Spare, bool Force) = 0;

    // Brings the drawn scroll bar of area Index (1, 2 lists, 3 reading pane) up to date.
    virtual void UpdateScroll(int16_t Index, int32_t Spare, bool NoRefresh) = 0;

    // Writes the found line ("n recipes found") followed by a blank and Extra.
    virtual void ReportRecipesFound(const std::string& Extra) = 0;

    // Whole rows visible in list Index (1 or 2); 0 before the first layout.
    virtual int16_t LinesPerPage(int16_t Index) = 0;

    // Whether the recipe whose number is NumText has a picture.
    virtual bool HasPicture(const std::string& NumText) = 0;

    // The recipe's title; empty for a deleted recipe.
    virtual std::string GetRecipeTitle(int32_t RecipeNum) = 0;

    // The number of stock recipes; higher numbers are the user's own.
    virtual int32_t OriginalNumRecords() = 0;
};

} // namespace bb

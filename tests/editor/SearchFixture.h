#pragma once
// A small cookbook for the word search: ten stock recipes in the word index,
// four user recipes searched by their text (13 deleted), and a main window
// that keeps list model 2, the current recipe and the found line.
#include "editor/Search.h"
#include "store/ListHost.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bb::test {

// "Search.qdb" and "Search.ind" for word lines and number lines, as stored.
inline void WriteWordIndex(DataFolder& df, const std::vector<std::pair<std::string, std::string>>& pairs,
                           int extraIndexEntries = 0)
{
    std::string qdb, ind;
    for (const auto& [word, nums] : pairs) {
        ind += std::string("\x01\x00\x00\x00", 4);
        qdb += word + "\r\n" + nums + "\r\n";
    }
    for (int i = 0; i < extraIndexEntries; ++i)
        ind += std::string("\x01\x00\x00\x00", 4);
    df.File("Data/Search.qdb", qdb);
    df.File("Data/Search.ind", ind);
}

// The index of the stock recipes 1 to 10. "pan" and "fried" list the same two
// recipes in opposite orders, so the driving list shows in the hits' order.
inline const std::vector<std::pair<std::string, std::string>> kIndex = {
    {"cakes", " 2 3 7 "},
    {"crab", " 2 3 5 7 9 "},
    {"dill", " 4 6 8 "},
    {"fried", " 3 9 "},
    {"pan", " 9 3 "},
    {"salmon", " 4 6 8 10 "},
    {"the", " 2 5 "},
};

// User recipes (11 to 14) as the text of their rich text; 13 is deleted.
inline const std::map<int32_t, std::pair<std::string, std::string>> kCustom = {
    {11, {"Crab Cakes Deluxe", "Crab Cakes Deluxe\rThe best crab cakes, with dill."}},
    {12, {"Salmon with Dill", "Salmon with Dill\rPoached salmon and dill sauce."}},
    {13, {"", ""}},
    {14, {"Crabmeat Salad", "Crabmeat Salad\rNothing but crabmeat here."}},
};

// The main window as the search sees it.
class FakeSearchHost : public SearchHost, public ListHost {
public:
    DataFolder df;
    VirtualList list;
    HookPump pump;
    ScriptedMessages messages;
    std::string tag2;                  // lvwX(2)'s tag
    int32_t original = 10;
    int32_t total = 14;
    int32_t current = 1;
    int16_t lines = 20;
    std::string caption;               // lblCategory
    std::string lastCategory;
    std::string searchWords;
    std::string foundLine;             // lblFound
    int reports = 0;                   // ReportRecipesFound calls
    int firstPageDraws = 0;
    int pictureShows = 0;
    int noRecipeShows = 0;             // ShowNoRecipe calls
    int textReads = 0;                 // GetRecipeRTF calls: user recipes examined
    std::vector<std::string> waits;    // DecorateWait calls
    float catLeft = 300, catTop = 1500, catHeight = 4500;
    double twipsPerPixel = 15;

    FakeSearchHost()
    {
        WriteWordIndex(df, kIndex);
        list.SetHost(this);
        list.SetPump(&pump);
    }

    // Fills list model 2 with these recipe rows (no fill, no pump).
    void Show(const std::vector<int32_t>& nums)
    {
        list.ClearAll();
        for (int32_t n : nums)
            list.AddRecipe(n);
    }
    std::vector<int32_t> Nums()
    {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= list.Count(); ++i)
            if (VirtualListItem* item = list.Item(i))
                out.push_back(item->Num);
        return out;
    }

    // SearchHost
    VirtualList& List2() override { return list; }
    std::string List2Tag() override { return tag2; }
    std::string SelectedRowTag2() override
    {
        // The second list selects its first row when it is drawn anew.
        VirtualListItem* item = list.Count() > 0 ? list.Item(1) : nullptr;
        return item ? item->Tag : std::string();
    }
    int16_t LinesPerPage2() override { return lines; }
    void SetColumnsForRecipes_X2() override {}
    void ShowFirstPage2() override { ++firstPageDraws; }
    void HideHeaderImages() override {}
    void DecorateWait(bool Waiting, const std::string& Extra) override
    {
        waits.push_back(std::string(Waiting ? "True" : "False") + "," + Extra);
        if (!Waiting)
            ReportRecipesFound(Extra);
    }
    void ReportRecipesFound(const std::string& Extra) override
    {
        ++reports;
        const int32_t n = list.Count();
        foundLine = std::to_string(n) + (n == 1 ? " recipe found" : " recipes found") + " " + Extra;
    }
    int32_t OriginalNumRecords() override { return original; }
    int32_t TotalNumRecords() override { return total; }
    std::string SearchQDBFileName() override { return df.Data() + "Search.qdb"; }
    std::string SearchINDFileName() override { return df.Data() + "Search.ind"; }
    std::string GetRecipeTitle(int32_t n) override
    {
        auto it = kCustom.find(n);
        if (it != kCustom.end())
            return it->second.first;
        return n >= 1 && n <= original ? "Stock recipe " + std::to_string(n) : std::string();
    }
    std::string GetRecipeRTF(int32_t n) override
    {
        ++textReads;
        if (n < 1 || n > total)
            throw RuntimeError(63);
        auto it = kCustom.find(n);
        return it != kCustom.end() ? it->second.second : "Stock recipe text";
    }
    int32_t CurrentRecipe() override { return current; }
    void CurrentRecipe(int32_t n) override
    {
        if (n < -1 || n > total)
            throw RuntimeError(63, "Bad Recipe Number");
        current = n;
    }
    void ShowCurRecipePicture() override { ++pictureShows; }
    void ShowNoRecipe() override
    {
        ++noRecipeShows;
        current = -1;
    }
    bool ListOneRecipe2(int32_t n) override
    {
        Show({n});
        ReportRecipesFound("");
        return true;
    }
    void CategoryCaption(const std::string& c) override { caption = c; }
    std::string& strLastRecipeCategory() override { return lastCategory; }
    std::string& SearchWords() override { return searchWords; }
    void CategoryListRect(float& Left, float& Top, float& Height) override
    {
        Left = catLeft;
        Top = catTop;
        Height = catHeight;
    }
    double TwipsPerPixelX() override { return twipsPerPixel; }
    double TwipsPerPixelY() override { return twipsPerPixel; }
    std::string ArtFolder() override { return {}; }
    MessageService& Messages() override { return messages; }
    void DoEvents() override { pump.DoEvents(); }

    // ListHost (what list model 2 calls while it is filled)
    bool ShowRecipesIn_lvwX2(std::string&, int32_t&, int16_t, bool) override { return true; }
    void UpdateScroll(int16_t, int32_t, bool) override {}
    int16_t LinesPerPage(int16_t Index) override { return Index == 2 ? lines : 0; }
    bool HasPicture(const std::string&) override { return false; }
};

} // namespace bb::test

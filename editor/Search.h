#pragma once
// The word search. Stock recipes are found through the word index ("Search.qdb"
// and "Search.ind" in the data folder), the user's own recipes by a whole-word
// find in their text, one recipe at a time. Hits go into list model 2 as they
// are found, so the second list's first page is drawn while the search runs;
// the event pump runs after every candidate, and the search stops as soon as
// SearchGeneration changes (another fill cleared a list model, or the search
// window's Cancel set it to 0).
//
// The module reaches the main window through SearchHost: the main window's
// adapter forwards each call to the window's public member of the same name;
// tests put a fake in its place.
#include "store/Host.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class VirtualList;

// What the word search and the search window use of the main window.
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // ---- The second list and its model ----
    virtual VirtualList& List2() = 0;              // VList(2)
    virtual std::string List2Tag() = 0;            // lvwX(2)'s tag: "*" while every recipe is listed
    virtual std::string SelectedRowTag2() = 0;     // tag of lvwX(2)'s selected row, "" when none
    virtual int16_t LinesPerPage2() = 0;           // LinesPerPage(2)
    virtual void SetColumnsForRecipes_X2() = 0;
    // ShowRecipesIn_lvwX2 in mode "same" from the first row (spare 0, forced):
    // draws a first page that never filled up during the search.
    virtual void ShowFirstPage2() = 0;
    // Hides the header pictures above the second list (video, knots, tips).
    virtual void HideHeaderImages() = 0;

    // ---- Status line ----
    virtual void DecorateWait(bool Waiting, const std::string& Extra) = 0;
    virtual void ReportRecipesFound(const std::string& Extra) = 0;

    // ---- The store ----
    virtual int32_t OriginalNumRecords() = 0;
    virtual int32_t TotalNumRecords() = 0;
    virtual std::string SearchQDBFileName() = 0;
    virtual std::string SearchINDFileName() = 0;
    virtual std::string GetRecipeTitle(int32_t RecipeNum) = 0;
    virtual std::string GetRecipeRTF(int32_t RecipeNum) = 0;   // may throw RuntimeError
    // A text that stays the same while no recipe can have changed; "" when
    // unknown. The search keeps the user's recipes' texts while it stays.
    virtual std::string RecordsStamp() { return std::string(); }

    // ---- The reading pane ----
    virtual int32_t CurrentRecipe() = 0;
    virtual void CurrentRecipe(int32_t n) = 0;      // RuntimeError 63 outside -1..TotalNumRecords
    virtual void ShowCurRecipePicture() = 0;
    // No recipe current, none on show (a search that found nothing).
    virtual void ShowNoRecipe() {}
    // The second list lists recipe n alone, selected (the answer of a number
    // search). False when a newer fill took the list over meanwhile.
    virtual bool ListOneRecipe2(int32_t /*n*/) { return true; }

    // ---- Window state the search window reads and sets ----
    virtual void CategoryCaption(const std::string& Caption) = 0;   // lblCategory
    virtual std::string& strLastRecipeCategory() = 0;
    virtual std::string& SearchWords() = 0;
    // The category list's rectangle in twips, in the main window's client area.
    virtual void CategoryListRect(float& Left, float& Top, float& Height) = 0;
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    // The data folder's "art/" folder ("" when unknown).
    virtual std::string ArtFolder() = 0;

    // ---- Services ----
    virtual MessageService& Messages() = 0;
    virtual void DoEvents() = 0;
};

namespace Search {

// The stop words, each with a blank on both sides. Compared case-sensitively.
inline constexpr const char* kStopWords = " and  or  a  the  of  for ";
bool IsStopWord(const std::string& Token);

// Whether Words (code page 1252) holds a word the search looks for: a word
// that is not a stop word once punctuation separates the words. A character
// the code page lacks arrives as "?", punctuation like any other.
bool HasSearchableWord(std::string Words);

// The number line the word index holds for Word, or "" when the word is not
// there. Word is lower-cased in place first. A missing or damaged index, or a
// "Search.ind" that promises more words than "Search.qdb" holds, gives "":
// reading stops at the end of the file.
std::string GetWordNums(const std::string& QdbPath, const std::string& IndPath, std::string& Word);

// Finds the recipes that hold every word of Words that is not a stop word (the
// punctuation of store/WordIndex.h's PunctuationToSpaces separates words) and
// puts them into list model 2 (index hits in the order of the shortest number
// list, then the user's recipes that hold all the words), then shows the list,
// writes the found line and makes the selected row's recipe current when
// anything was found; when nothing was found no recipe stays current or on
// show. Words without a searchable word (HasSearchableWord) find nothing.
// OnlyShown restricts the search to the recipes the second
// list shows now (when it shows recipes and not every recipe). Words comes
// back with its punctuation turned into blanks. A search that a newer fill or
// Cancel stopped leaves the hits so far and returns without its showing step.
void FindRecipes(SearchHost& Host, std::string& Words, bool OnlyShown);

// Searches the user's recipes for every blank-separated word of Words (whole
// words, any case, stop words included) and adds each hit to list model 2.
// NumList names the candidates in order; empty means every user recipe.
// Returns the hits as a number list (" 51 53 "), or "" when there are none.
// Deleted recipes are never hits. While the host's stamp tells when recipes
// change, the user's recipes are looked up in a word index kept in memory
// (editor/SearchUserIndex.h); otherwise each candidate is read.
std::string FindInCustomRecipes(SearchHost& Host, const std::string& Words, const std::string& NumList);

// How many word searches are running now (nested ones count each). The search
// window's Cancel stops them whenever this is above 0.
int RunningSearches();

// Tells the word search that the program wrote recipe n (added, changed or
// deleted it); StampBefore and StampAfter are the store's stamps
// (SearchHost::RecordsStamp) just before and after the write. The search's
// index of the user's recipes then reads only that recipe again.
void RecipeWritten(int32_t RecipeNum, const std::string& StampBefore, const std::string& StampAfter);

} // namespace Search

} // namespace bb

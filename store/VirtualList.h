#pragma once
// The list model behind the main window's two list views: all rows of a list
// (categories, recipes of a category or search, chapters, document entries),
// or only a count of rows for the list of all recipes (virtual mode).
//
// Filling from a number list is progressive: the event pump runs after every
// item, so another fill may start inside it. Every fill starts with ClearAll,
// which advances the program-wide SearchGeneration; a fill stops as soon as
// the counter differs from the value it started with. Hold no item pointer
// across a pump or any other change of the model; look the item up again by
// key or position.
#include "store/Host.h"
#include "store/ListHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bb {

// The cancellation counter of long fills, 0 at start-up. ClearAll of any model
// advances it: 1, 2, ..., 1000, 1, ... The search window's Cancel sets it to 0.
extern int16_t SearchGeneration;
// Advances SearchGeneration (after 1000 back to 1) and returns the new value.
int16_t AdvanceSearchGeneration();

struct VirtualListItem {
    std::string Text;     // shown text
    std::string Tag;      // recipe number as text, a category's value, chapter seconds, an address
    int32_t Num = 0;      // recipe number (sort key); 0 for categories and document entries
    int16_t Icon = 0;     // 2 = recipe with a picture, 4 = video chapter, 0 = none
    std::string Key;      // unique in its model
    bool Bold = false;
    int32_t Index = 0;    // 1-based position in the model
    int32_t ForeColor = 0; // &HBBGGRR
    // A recipe row whose title and picture icon are not read yet: they are
    // read when the row is first asked for (Item), so that a fill of thousands
    // of recipes reads only the titles of the rows that are drawn.
    bool TitlePending = false;
};

class VirtualList {
public:
    explicit VirtualList(ListHost* host = nullptr, EventPump* pump = nullptr);
    VirtualList(const VirtualList&) = delete;
    VirtualList& operator=(const VirtualList&) = delete;

    void SetHost(ListHost* host) { Host = host; }
    void SetPump(EventPump* pump) { Pump = pump; }

    bool VirtualMode = false;   // only a count, no items
    bool booSearching = false;  // a fill from a number list is running
    int32_t CurrentIndex = 0;   // position of the last item asked for by position
    std::string strWord;
    int32_t startPos = 0;       // position (virtual mode: recipe number) on the first shown row
    std::string strNumbers = " "; // the items' numbers as a number list, in list order

    // Appends an item. An empty Key becomes "k" and Num when Num is not 0, else
    // "k" and the count before this item (the caller's variable too). A key
    // already in the model adds nothing. Returns whether the item was added.
    // When the second list's first page is full, or every 200 items, the main
    // window is asked to draw it and refresh the found line and scroll bar.
    bool Add(const std::string& Text, const std::string& Tag, int32_t Num, std::string& Key,
             int16_t Icon, bool Bold);
    bool Add(const std::string& Text, const std::string& Tag, int32_t Num, const std::string& Key,
             int16_t Icon, bool Bold);

    // Appends the row of a recipe: its title, number, key "k" & number and the
    // camera icon when it has a picture. The title and icon are read from the
    // host when the row is first asked for by Item.
    bool AddRecipe(int32_t RecipeNum);

    // Empties the model and fills it with the recipes of the number list,
    // running the event pump after each. Returns True when every number was
    // read; False when a newer fill (or a cancel) changed SearchGeneration
    // meanwhile: then the fill has ended its own searching state and wait
    // state (unless something else ended the wait state already) and the
    // caller should leave its remaining steps to whoever changed the counter.
    // Tokens that are not numbers are skipped. Numbers is taken by value: the
    // caller's text may change while the pump runs.
    bool StringToNums(std::string Numbers);

    // Makes room for n more items (a fill that knows how many may come).
    void Reserve(int32_t n);

    // Advances SearchGeneration and empties the model; it leaves virtual mode.
    // startPos is kept.
    void ClearAll();

    // Rows: the virtual count in virtual mode, else the number of items.
    int32_t Count() const;
    // Enters virtual mode with n rows and ends a wait state.
    void Count(int32_t n);

    // The item at a 1-based position (CurrentIndex becomes the position unless
    // it is 0, also when it is out of range), or by key; nullptr when absent
    // or in virtual mode. The pointer is valid until the model next changes.
    VirtualListItem* Item(int32_t Position);
    VirtualListItem* Item(const std::string& Key);
    // The item at a 1-based position as it stands, without reading a pending
    // title and without moving CurrentIndex; nullptr when absent or in
    // virtual mode. For callers that need only numbers and keys.
    const VirtualListItem* Peek(int32_t Position) const;

    // Assigning a value to the item at a position: CurrentIndex becomes the
    // position, and since an item takes no assigned value the assignment
    // always fails, with error 438. Nothing in the program assigns items.
    void Item(int32_t Position, const VirtualListItem& Value);
    // Accepts one value and does nothing.
    template <typename T>
    void xItem(const T&) {}
    // The self-test of the array number list (NumsClass::TestIt), run on a
    // new NumsClass with this model's host; returns the numbers it leaves.
    std::string TestIt();

    // The numbers as a number list; empty when the model has no items.
    std::string NumsToString() const;
    // The item after CurrentIndex, or nullptr.
    VirtualListItem* GetNext();
    // Whether Num is in a model ordered by ascending Num.
    bool IsIn(int32_t Num) const;

    // Binary search for Num between positions Lo and Hi of a model ordered by
    // ascending Num: the position, or -p when absent and p is where it would
    // be inserted; -1 for an empty range (Hi 0), 0 for positions out of range.
    int32_t BinarySearch(int32_t Num, int32_t Lo, int32_t Hi) const;

    // Call by call, the numbers above OriginalNumRecords of an ascending model
    // (the user's own recipes), then -1. Restart begins again.
    int32_t NextCustomRecipeNum(bool Restart);

    // The position of the item with Num, 0 when there is none. Sorted tries
    // the binary search first; a model whose numbers are not in ascending
    // order is still searched item by item, so the item is found wherever it
    // stands.
    int32_t Find(int32_t Num, bool Sorted) const;

    // Removes the item with Num (in virtual mode: one row of the count).
    void RemoveNum(int32_t Num, bool Sorted);

    // Renumbers the items and rebuilds strNumbers.
    void RebuildIndex();

private:
    int32_t ItemCount() const { return static_cast<int32_t>(colList.size()); }
    const VirtualListItem* At(int32_t Position) const
    {
        return colList[static_cast<size_t>(Position - 1)].get();
    }
    // The main window's wait state, as the fills see it (see StringToNums).
    void Decorate(bool Waiting, const std::string& Extra);
    // Reads the pending title and icon of the item with Key. The host may run
    // the event pump (a message box), so the item is looked up again after it.
    void ReadPendingTitle(const std::string& Key);

    ListHost* Host = nullptr;
    EventPump* Pump = nullptr;
    // Items in list order; each item keeps its address until it is removed.
    std::vector<std::unique_ptr<VirtualListItem>> colList;
    std::unordered_map<std::string, VirtualListItem*> keyIndex;
    int32_t VirtualCount = 0;
    int32_t NextPos = 0;
    // A fill of this model started the wait state and nothing has ended it
    // since: a fill that is stopped ends it only then, so that it is ended
    // once, by the newest fill when that one ran to its end.
    bool waitOpen = false;
    // The next item Add appends is a recipe row whose title is read later.
    bool nextPending_ = false;
};

} // namespace bb

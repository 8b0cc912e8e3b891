/*
 * Keeps a list model as owning items in colList, with keyIndex mapping each key to its item and
 * strNumbers spelling the numbers in list order; Add, RemoveNum and ClearAll keep the three in
 * step. StringToNums fills the model from a blank-separated number list: it adds recipe rows whose
 * titles are read only when Item first asks for them, runs the event pump as it goes, and stops
 * once SearchGeneration moves. Virtual mode drops all items and keeps only a row count, so every
 * item lookup then returns nullptr.
 */
#include "store/VirtualList.h"
#include "store/Guarded.h"
#include "store/NumsClass.h"
#include "store/OrderedSearch.h"
#include "store/RuntimeError.h"

#include "store/QStrings.h"

#include <algorithm>
#include <utility>

namespace bb {

int16_t SearchGeneration = 0;

int16_t AdvanceSearchGeneration()
{
    // For example, 999 becomes 1000 and 1000 wraps to 1. The result is never 0, so a cancel that
    // sets the counter to 0 always differs from the value a fill captured.
    SearchGeneration = static_cast<int16_t>(SearchGeneration >= 1000 ? 1 : SearchGeneration + 1);
    return SearchGeneration;
}

VirtualList::VirtualList(ListHost* host, EventPump* pump) : Host(host), Pump(pump) {}

void VirtualList::Decorate(bool Waiting, const std::string& Extra)
{
    waitOpen = Waiting;
    if (Host)
        Host->DecorateWait(Waiting, Extra);
}

bool VirtualList::Add(const std::string& Text, const std::string& Tag, int32_t Num, std::string& Key,
                      int16_t Icon, bool Bold)
{
    // For example, Num 0 in a model of 3 items gets key "k3". Num set to a nonzero value gets "k"
    // followed by NumText of it.
    if (Key.empty() && Num != 0)
        Key = "k" + NumText(Num);
    if (Key.empty())
        Key = "k" + std::to_string(ItemCount());
    // The flag is taken before the duplicate check, so a rejected add cannot leave it set for the
    // next item.
    const bool pending = std::exchange(nextPending_, false);
    // The key's slot is claimed first with nullptr, and it is filled at the slot assignment only
    // after the item is built.
    const auto [slot, inserted] = keyIndex.try_emplace(Key, nullptr);
    if (!inserted)
        return false;

    auto item = std::make_unique<VirtualListItem>();
    item->TitlePending = pending;
    item->Num = Num;
    item->Text = Text;
    item->Tag = Tag;
    item->Icon = Icon;
    item->Bold = Bold;
    item->Key = Key;
    slot->second = item.get();
    colList.push_back(std::move(item));
    // The count after push_back is the new item's 1-based position.
    const int32_t index = ItemCount();
    colList.back()->Index = index;
    // strNumbers starts as " ", so items 5 and 7 give " 5 7 ".
    strNumbers += NumText(Num);
    strNumbers += ' ';

    // The second list's first page is drawn as soon as it is full, and the
    // found line and scroll bar follow every 200 items.
    if (Host) {
        // The item is already stored, so a failure while drawing is swallowed and Add still
        // reports success.
        try {
            // This is an equality test, so the first page is drawn once, when the count reaches
            // the page size.
            if (index == Host->LinesPerPage(2)) {
                std::string mode = "same";
                int32_t first = 1;
                Host->ShowRecipesIn_lvwX2(mode, first, 0, true);
                Decorate(false, "...");
            }
            if (index % 200 == 0) {
                Host->UpdateScroll(2, 0, true);
                Host->ReportRecipesFound("...");
            }
        } catch (...) {
        }
    }
    return true;
}

bool VirtualList::Add(const std::string& Text, const std::string& Tag, int32_t Num, const std::string& Key,
                      int16_t Icon, bool Bold)
{
    // The copy lets the other overload fill in an empty key without touching the caller's const
    // text.
    std::string key = Key;
    return Add(Text, Tag, Num, key, Icon, Bold);
}

bool VirtualList::AddRecipe(int32_t RecipeNum)
{
    const std::string numText = NumText(RecipeNum);
    std::string key = "k" + numText;
    // Without a host there is no title to read: the row stays without one.
    nextPending_ = Host != nullptr;
    return Add(std::string(), numText, RecipeNum, key, 0, false);
}

void VirtualList::ReadPendingTitle(const std::string& Key)
{
    auto it = keyIndex.find(Key);
    if (it == keyIndex.end() || !it->second->TitlePending)
        return;
    const int32_t num = it->second->Num;
    std::string title;
    bool picture = false;
    if (Host) {
        title = Host->GetRecipeTitle(num);
        picture = Host->HasPicture(NumText(num));
    }
    // The model may have changed while the host read.
    it = keyIndex.find(Key);
    // Checking Num as well rejects a key that now belongs to a different row.
    if (it == keyIndex.end() || !it->second->TitlePending || it->second->Num != num)
        return;
    it->second->Text = std::move(title);
    it->second->Icon = picture ? 2 : 0;
    it->second->TitlePending = false;
}

bool VirtualList::StringToNums(std::string Numbers)
{
    ClearAll();
    // ClearAll has just advanced the counter, so this captured value is between 1 and 1000 and
    // belongs to this fill.
    const int16_t generation = SearchGeneration;
    booSearching = true;
    Guarded([&] { Decorate(true, ""); });

    // The tokens of the blank-separated list, runs of blanks skipped (as
    // QStrings::GetToken walks it, without comparing the whole text each time).
    size_t pos = 0;
    auto nextToken = [&] {
        // For example, "  12  7 " yields "12", then "7", then an empty token that ends the loop.
        const size_t b = Numbers.find_first_not_of(' ', pos);
        if (b == std::string::npos) {
            pos = Numbers.size();
            return std::string();
        }
        const size_t e = std::min(Numbers.find(' ', b), Numbers.size());
        pos = e;
        return Numbers.substr(b, e - b);
    };
    // Room for the rows to come, but no more than a large cookbook's worth:
    // a damaged list may repeat its numbers millions of times.
    Reserve(static_cast<int32_t>(std::min<size_t>(std::count(Numbers.begin(), Numbers.end(), ' '), 1u << 20)));
    std::string token = nextToken();
    // Tokens that add no row (a number listed again, text that is no
    // number) cost no title read; the events still get their turn now and
    // then, so a list of any length fills in time linear in its size.
    int32_t passedOver = 0;
    while (!token.empty()) {
        int32_t num = 0;
        bool added = false;
        // Duplicates are caught here by key, before AddRecipe, so they neither add a row nor read
        // a title.
        if (ParseRecipeNum(token, num) && keyIndex.find("k" + NumText(num)) == keyIndex.end()) {
            Guarded([&] { AddRecipe(num); });
            added = true;
        }
        token = nextToken();
        // Because of short-circuiting, passedOver counts only tokens that added nothing, so the
        // pump runs after each new row and after every 1024th skipped token.
        if (added || ++passedOver % 1024 == 0) {
            Guarded([&] {
                if (Pump)
                    Pump->DoEvents();
            });
        }
        // The pump may have started another fill or a cancel, so the counter is checked after each
        // step.
        if (SearchGeneration != generation) {
            // Something newer owns the model now. End what this fill started;
            // a newer fill that ran to its end has ended the wait state itself.
            booSearching = false;
            if (waitOpen)
                Guarded([&] { Decorate(false, ""); });
            return false;
        }
    }
    booSearching = false;
    Guarded([&] { Decorate(false, ""); });
    return true;
}

void VirtualList::Reserve(int32_t n)
{
    // A virtual model stores no items, so nothing is reserved.
    if (n <= 0 || VirtualMode)
        return;
    const auto want = static_cast<size_t>(n) + colList.size();
    colList.reserve(want);
    keyIndex.reserve(want);
}

void VirtualList::ClearAll()
{
    // The counter is advanced even when the model is empty, so a fill running on any model stops.
    AdvanceSearchGeneration();
    CurrentIndex = 0;
    keyIndex.clear();
    colList.clear();
    VirtualMode = false;
    strNumbers = " ";
}

int32_t VirtualList::Count() const
{
    return VirtualMode ? VirtualCount : ItemCount();
}

void VirtualList::Count(int32_t n)
{
    // Decorate(false) inside also clears waitOpen, so a stopped fill will not end the wait state
    // again.
    VirtualMode = true;
    VirtualCount = n;
    // A virtual model holds no items.
    keyIndex.clear();
    colList.clear();
    strNumbers = " ";
    Guarded([&] { Decorate(false, ""); });
}

VirtualListItem* VirtualList::Item(int32_t Position)
{
    if (Count() < 1)
        return nullptr;
    // CurrentIndex moves before the range check, so an out-of-range position is still remembered.
    if (Position != 0)
        CurrentIndex = Position;
    if (VirtualMode || Position < 1 || Position > ItemCount())
        return nullptr;
    // The title read may pump events and shrink the model or switch it to virtual mode, so the
    // position is checked again before indexing.
    if (colList[static_cast<size_t>(Position - 1)]->TitlePending) {
        const std::string key = colList[static_cast<size_t>(Position - 1)]->Key;
        ReadPendingTitle(key);
        if (VirtualMode || Position > ItemCount())
            return nullptr;
    }
    return colList[static_cast<size_t>(Position - 1)].get();
}

VirtualListItem* VirtualList::Item(const std::string& Key)
{
    if (Count() < 1 || VirtualMode)
        return nullptr;
    auto it = keyIndex.find(Key);
    if (it != keyIndex.end() && it->second->TitlePending) {
        ReadPendingTitle(Key);
        if (VirtualMode)
            return nullptr;
        // The lookup may have rehashed or erased entries, so the old iterator is replaced.
        it = keyIndex.find(Key);
    }
    return it == keyIndex.end() ? nullptr : it->second;
}

void VirtualList::Item(int32_t Position, const VirtualListItem&)
{
    CurrentIndex = Position;
    // The position is recorded first, and then the call always fails.
    throw RuntimeError(438);
}

std::string VirtualList::TestIt()
{
    NumsClass list(Host, Pump);
    return list.TestIt();
}

const VirtualListItem* VirtualList::Peek(int32_t Position) const
{
    if (VirtualMode || Position < 1 || Position > ItemCount())
        return nullptr;
    return colList[static_cast<size_t>(Position - 1)].get();
}

std::string VirtualList::NumsToString() const
{
    // An empty model gives "", unlike strNumbers, which then holds " ".
    if (colList.empty())
        return std::string();
    std::string s = " ";
    for (const auto& item : colList) {
        s += NumText(item->Num);
        s += ' ';
    }
    return s;
}

VirtualListItem* VirtualList::GetNext()
{
    return Item(CurrentIndex + 1);
}

bool VirtualList::IsIn(int32_t Num) const
{
    // An absent number gives a negative p, so the range test stops At from being called with it.
    const int32_t p = BinarySearch(Num, 1, ItemCount());
    return p >= 1 && p <= ItemCount() && At(p)->Num == Num;
}

int32_t VirtualList::BinarySearch(int32_t Num, int32_t Lo, int32_t Hi) const
{
    return OrderedBinarySearch(Num, Lo, Hi, ItemCount(), [this](int32_t p) { return At(p)->Num; });
}

int32_t VirtualList::NextCustomRecipeNum(bool Restart)
{
    const int32_t n = ItemCount();
    if (Restart || NextPos == 0)
        NextPos = FirstCustomPosition(Host ? Host->OriginalNumRecords() : 0, n,
                                      [this](int32_t p) { return At(p)->Num; });
    // The post-increment returns the current item and moves on, so each call yields the next
    // number until the end, and then -1.
    if (NextPos >= 1 && NextPos <= n)
        return At(NextPos++)->Num;
    return -1;
}

int32_t VirtualList::Find(int32_t Num, bool Sorted) const
{
    return OrderedFind(Num, Sorted, ItemCount(), [this](int32_t p) { return At(p)->Num; });
}

void VirtualList::RemoveNum(int32_t Num, bool Sorted)
{
    if (VirtualMode) {
        // This shrinks the count by one but not below zero, and Count(n) also ends any wait state.
        Count(std::max(0, VirtualCount - 1));
    } else {
        const int32_t p = Find(Num, Sorted);
        if (p > 0) {
            const VirtualListItem* gone = At(p);
            const auto it = keyIndex.find(gone->Key);
            // The fast path removes the entry only when the key still points at this item;
            // otherwise the whole map is scanned.
            if (it != keyIndex.end() && it->second == gone)
                keyIndex.erase(it);
            else // the caller changed the item's Key
                std::erase_if(keyIndex, [gone](const auto& entry) { return entry.second == gone; });
            // Erasing moves the later items up, so RebuildIndex renumbers them, and CurrentIndex
            // then names the item that took the freed position.
            colList.erase(colList.begin() + (p - 1));
            RebuildIndex();
            CurrentIndex = p;
        }
    }
    // For example, removing position 3 of 3 leaves 2 items, so CurrentIndex is clamped from 3 to
    // 2.
    if (CurrentIndex > Count())
        CurrentIndex = Count();
}

void VirtualList::RebuildIndex()
{
    // Index and strNumbers are both rebuilt in one pass over every item.
    strNumbers = " ";
    int32_t i = 0;
    for (auto& item : colList) {
        item->Index = ++i;
        strNumbers += NumText(item->Num);
        strNumbers += ' ';
    }
}

} // namespace bb

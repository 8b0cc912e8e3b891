#include "store/VirtualList.h"
#include "store/Guarded.h"

#include "store/QStrings.h"

#include <algorithm>

namespace bb {

int16_t SearchGeneration = 0;

int16_t AdvanceSearchGeneration()
{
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
    if (Key.empty() && Num != 0)
        Key = "k" + NumText(Num);
    if (Key.empty())
        Key = "k" + std::to_string(ItemCount());
    if (keyIndex.find(Key) != keyIndex.end())
        return false;

    auto item = std::make_unique<VirtualListItem>();
    item->Num = Num;
    item->Text = Text;
    item->Tag = Tag;
    item->Icon = Icon;
    item->Bold = Bold;
    item->Key = Key;
    keyIndex.emplace(Key, item.get());
    colList.push_back(std::move(item));
    const int32_t index = ItemCount();
    colList.back()->Index = index;
    strNumbers += NumText(Num);
    strNumbers += ' ';

    // The second list's first page is drawn as soon as it is full, and the
    // found line and scroll bar follow every 200 items.
    if (Host) {
        try {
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
    std::string key = Key;
    return Add(Text, Tag, Num, key, Icon, Bold);
}

bool VirtualList::AddRecipe(int32_t RecipeNum)
{
    const std::string numText = NumText(RecipeNum);
    std::string title;
    bool picture = false;
    if (Host) {
        title = Host->GetRecipeTitle(RecipeNum);
        picture = Host->HasPicture(numText);
    }
    std::string key = "k" + numText;
    return Add(title, numText, RecipeNum, key, picture ? 2 : 0, false);
}

bool VirtualList::StringToNums(std::string Numbers)
{
    ClearAll();
    const int16_t generation = SearchGeneration;
    booSearching = true;
    Guarded([&] { Decorate(true, ""); });

    // The tokens of the blank-separated list, runs of blanks skipped (as
    // QStrings::GetToken walks it, without comparing the whole text each time).
    size_t pos = 0;
    auto nextToken = [&] {
        const size_t b = Numbers.find_first_not_of(' ', pos);
        if (b == std::string::npos) {
            pos = Numbers.size();
            return std::string();
        }
        const size_t e = std::min(Numbers.find(' ', b), Numbers.size());
        pos = e;
        return Numbers.substr(b, e - b);
    };
    std::string token = nextToken();
    // Tokens that add no row (a number listed again, text that is no
    // number) cost no title read; the events still get their turn now and
    // then, so a list of any length fills in time linear in its size.
    int32_t passedOver = 0;
    while (!token.empty()) {
        int32_t num = 0;
        bool added = false;
        if (ParseRecipeNum(token, num) && keyIndex.find("k" + NumText(num)) == keyIndex.end()) {
            Guarded([&] { AddRecipe(num); });
            added = true;
        }
        token = nextToken();
        if (added || ++passedOver % 1024 == 0) {
            Guarded([&] {
                if (Pump)
                    Pump->DoEvents();
            });
        }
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

void VirtualList::ClearAll()
{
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
    if (Position != 0)
        CurrentIndex = Position;
    if (VirtualMode || Position < 1 || Position > ItemCount())
        return nullptr;
    return colList[static_cast<size_t>(Position - 1)].get();
}

VirtualListItem* VirtualList::Item(const std::string& Key)
{
    if (Count() < 1 || VirtualMode)
        return nullptr;
    const auto it = keyIndex.find(Key);
    return it == keyIndex.end() ? nullptr : it->second;
}

std::string VirtualList::NumsToString() const
{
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
    const int32_t p = BinarySearch(Num, 1, ItemCount());
    return p >= 1 && p <= ItemCount() && At(p)->Num == Num;
}

int32_t VirtualList::BinarySearch(int32_t Num, int32_t Lo, int32_t Hi) const
{
    if (Lo < 1 || Hi < 1)
        return Hi == 0 ? -1 : 0;
    const int32_t n = ItemCount();
    if (Lo > n || Hi > n)
        return 0;
    while (static_cast<int64_t>(Lo) < static_cast<int64_t>(Hi) - 1) {
        // The middle, a half rounded to the even neighbour.
        const int64_t sum = static_cast<int64_t>(Lo) + Hi;
        int64_t mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0)
            ++mid;
        const int32_t m = static_cast<int32_t>(mid);
        const int32_t v = At(m)->Num;
        if (v == Num)
            return m;
        if (v < Num)
            Lo = m;
        else
            Hi = m;
    }
    if (At(Lo)->Num == Num)
        return Lo;
    if (At(Hi)->Num == Num)
        return Hi;
    if (At(Hi)->Num < Num)
        return -(Hi + 1);
    if (At(Lo)->Num < Num)
        return -(Lo + 1);
    return -Lo;
}

int32_t VirtualList::NextCustomRecipeNum(bool Restart)
{
    const int32_t n = ItemCount();
    if (Restart || NextPos == 0) {
        const int32_t original = Host ? Host->OriginalNumRecords() : 0;
        int32_t p = BinarySearch(original, 1, n);
        const bool found = p >= 1;
        if (!found)
            p = -p;
        if (p > n || (p == n && found))
            NextPos = -1;
        else
            NextPos = found ? p + 1 : p;
    }
    if (NextPos >= 1 && NextPos <= n)
        return At(NextPos++)->Num;
    return -1;
}

int32_t VirtualList::Find(int32_t Num, bool Sorted) const
{
    const int32_t n = ItemCount();
    if (Sorted) {
        const int32_t p = BinarySearch(Num, 1, n);
        if (p >= 1 && p <= n && At(p)->Num == Num)
            return p;
    }
    for (int32_t i = 1; i <= n; ++i)
        if (At(i)->Num == Num)
            return i;
    return 0;
}

void VirtualList::RemoveNum(int32_t Num, bool Sorted)
{
    if (VirtualMode) {
        Count(std::max(0, VirtualCount - 1));
    } else {
        const int32_t p = Find(Num, Sorted);
        if (p > 0) {
            const VirtualListItem* gone = At(p);
            const auto it = keyIndex.find(gone->Key);
            if (it != keyIndex.end() && it->second == gone)
                keyIndex.erase(it);
            else // the caller changed the item's Key
                std::erase_if(keyIndex, [gone](const auto& entry) { return entry.second == gone; });
            colList.erase(colList.begin() + (p - 1));
            RebuildIndex();
            CurrentIndex = p;
        }
    }
    if (CurrentIndex > Count())
        CurrentIndex = Count();
}

void VirtualList::RebuildIndex()
{
    strNumbers = " ";
    int32_t i = 0;
    for (auto& item : colList) {
        item->Index = ++i;
        strNumbers += NumText(item->Num);
        strNumbers += ' ';
    }
}

} // namespace bb

/*
 * Holds recipe numbers in a vector whose first count slots are in use, read and written through
 * 1-based positions via At. Add, Item and RemoveNum move CurrentIndex, and GetNext steps on from
 * it. The searches hand At to the shared ordered-search templates, so they assume ascending
 * numbers. StringToNums refills the list from a blank-separated list and pumps events after each
 * token. It gives up once SearchGeneration no longer matches the value it took at its start.
 * Virtual mode changes only what Count reports.
 */
#include "store/NumsClass.h"

#include "store/Guarded.h"
#include "store/OrderedSearch.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <algorithm>

namespace bb {

NumsClass::NumsClass(ListHost* host, EventPump* pump) : Host(host), Pump(pump) {}

int32_t NumsClass::LastNumber() const
{
    if (count < 1)
        throw RuntimeError(9);
    return At(count);
}

void NumsClass::Add(int32_t Num)
{
    // A default list has no slots. The first Add gives it 5, and a full array gains 30, so the
    // sixth number makes 35 slots.
    if (numbers.empty())
        numbers.resize(kFirstCapacity);
    if (count >= Capacity())
        numbers.resize(numbers.size() + kGrowth);
    ++count;
    numbers[static_cast<size_t>(count - 1)] = Num;
    CurrentIndex = count;
}

int32_t NumsClass::Item(int32_t Position)
{
    // The range is the stored count even in virtual mode, where Count() may report another number.
    if (Position < 1 || Position > count)
        throw RuntimeError(kIndexOutOfBound, NumText(Position) + " Index out of bound");
    CurrentIndex = Position;
    return At(Position);
}

void NumsClass::Item(int32_t Position, int32_t Num)
{
    if (Position < 1 || Position > count)
        throw RuntimeError(kIndexOutOfBound, NumText(Position) + " Index out of bound");
    CurrentIndex = Position;
    numbers[static_cast<size_t>(Position - 1)] = Num;
}

int32_t NumsClass::Count() const
{
    return VirtualMode ? virtualCount : count;
}

void NumsClass::Count(int32_t n)
{
    VirtualMode = true;
    virtualCount = n;
    if (Host)
        Guarded([&] { Host->DecorateWait(false, ""); });
}

std::string NumsClass::NumsToString() const
{
    if (count < 1)
        return std::string();
    std::string s = " ";
    for (int32_t i = 1; i <= count; ++i) {
        s += NumText(At(i));
        s += ' ';
    }
    return s;
}

bool NumsClass::StringToNums(std::string Numbers)
{
    // If a fill starts during DoEvents, or anything else advances the generation, this fill
    // returns false. It keeps the numbers read so far and leaves booSearching set.
    const int16_t generation = AdvanceSearchGeneration();
    ClearAll();
    booSearching = true;
    if (Host)
        Guarded([&] { Host->DecorateWait(true, ""); });

    QStrings tokens;
    int32_t pos = 1;
    int32_t read = 0;
    for (std::string token = tokens.GetToken(Numbers, pos, " "); !token.empty();
         token = tokens.GetToken(Numbers, pos, " ")) {
        int32_t num = 0;
        if (ParseRecipeNum(token, num)) {
            Add(num);
            ++read;
            if (Host) {
                Guarded([&] {
                    // Equality makes this run once per fill: as soon as a page of the second list
                    // is filled, its first rows are shown before the rest arrive.
                    if (read == Host->LinesPerPage(2)) {
                        std::string mode = "same";
                        int32_t first = 1;
                        Host->ShowRecipesIn_lvwX2(mode, first, 0, false);
                        Host->DecorateWait(false, "...");
                    }
                });
                if (read % 500 == 0)
                    Guarded([&] {
                        Host->UpdateScroll(2, 0, true);
                        Host->ReportRecipesFound("...");
                    });
            }
        }
        if (Pump)
            Guarded([&] { Pump->DoEvents(); });
        if (SearchGeneration != generation)
            return false;
    }
    booSearching = false;
    if (Host)
        Guarded([&] { Host->DecorateWait(false, ""); });
    return true;
}

void NumsClass::ClearAll()
{
    CurrentIndex = 0;
    count = 0;
    numbers.assign(kFirstCapacity, 0);
    VirtualMode = false;
}

int32_t NumsClass::GetNext()
{
    return Item(CurrentIndex + 1);
}

bool NumsClass::IsIn(int32_t Num) const
{
    const int32_t p = BinarySearch(Num, 1, count);
    return p >= 1 && p <= count && At(p) == Num;
}

int32_t NumsClass::BinarySearch(int32_t Num, int32_t Lo, int32_t Hi) const
{
    return OrderedBinarySearch(Num, Lo, Hi, count, [this](int32_t p) { return At(p); });
}

int32_t NumsClass::NextCustomRecipeNum(bool Restart)
{
    // The position is kept between calls. With numbers 3 8 12 and 8 as the last stock number, the
    // first call returns 12 and the next returns -1. A position of -1 stays until Restart.
    if (Restart || NextPos == 0)
        NextPos = FirstCustomPosition(Host ? Host->OriginalNumRecords() : 0, count,
                                      [this](int32_t p) { return At(p); });
    if (NextPos >= 1 && NextPos <= count)
        return At(NextPos++);
    return -1;
}

int32_t NumsClass::Find(int32_t Num, bool Sorted) const
{
    return OrderedFind(Num, Sorted, count, [this](int32_t p) { return At(p); });
}

std::string NumsClass::TestIt()
{
    NumsClass list(Host, Pump);
    list.StringToNums(" 4 5 6 7 9 10 12 ");
    for (const int32_t n : {7, 1, 13, 1, 12})
        list.RemoveNum(n, true);
    return list.NumsToString();
}

void NumsClass::RemoveNum(int32_t Num, bool Sorted)
{
    const int32_t p = Find(Num, Sorted);
    if (p < 1)
        return;
    // Shifts the numbers after p down one and zeroes the freed slot. Removing 5 from 4 5 6 leaves
    // 4 6 with count 2, and CurrentIndex then points at 6, the number that followed.
    std::copy(numbers.begin() + p, numbers.begin() + count, numbers.begin() + (p - 1));
    numbers[static_cast<size_t>(count - 1)] = 0;
    --count;
    CurrentIndex = p;
}

} // namespace bb

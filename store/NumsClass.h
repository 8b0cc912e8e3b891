#pragma once
// A number list kept in an array: the list model's operations over recipe
// numbers only, with no texts, keys, icons or row objects. Nothing in the
// program fills one today; it stands beside VirtualList, which the lists use,
// and follows it rule for rule except where noted here.
//
// The array starts with 5 slots and grows by 30 when full. Positions outside
// 1 to Count() given to Item fail with error &H80040001. A fill from a number
// list advances SearchGeneration itself and refreshes the found line and
// scroll bar every 500 numbers.
#include "store/Host.h"
#include "store/ListHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bb {

class NumsClass {
public:
    // The error Item raises for a position out of range: the object-defined
    // base (&H80040000) plus 1.
    static constexpr int kIndexOutOfBound = static_cast<int>(0x80040001u);
    static constexpr int32_t kFirstCapacity = 5;
    static constexpr int32_t kGrowth = 30;

    explicit NumsClass(ListHost* host = nullptr, EventPump* pump = nullptr);

    bool VirtualMode = false;
    bool booSearching = false;
    int32_t CurrentIndex = 0;
    std::string strWord;
    int32_t startPos = 0;

    // The number at the last used position; error 9 when the list is empty.
    int32_t LastNumber() const;
    // Appends a number, growing the array by 30 slots when it is full.
    void Add(int32_t Num);
    // The number at a position (CurrentIndex becomes the position); error
    // &H80040001 " Index out of bound" outside 1 to Count().
    int32_t Item(int32_t Position);
    // Replaces the number at a position, with the same check.
    void Item(int32_t Position, int32_t Num);
    int32_t Count() const;
    // Enters virtual mode with n rows and ends a wait state.
    void Count(int32_t n);
    // A blank, then each number followed by a blank; empty for no numbers.
    std::string NumsToString() const;
    // Empties the list and fills it from a number list, running the event
    // pump after each number. False when SearchGeneration changed meanwhile.
    bool StringToNums(std::string Numbers);
    // Empties the list into a new array of 5 slots; leaves virtual mode. Does
    // not advance SearchGeneration.
    void ClearAll();
    // The number after CurrentIndex; past the end the error of Item.
    int32_t GetNext();
    bool IsIn(int32_t Num) const;
    int32_t BinarySearch(int32_t Num, int32_t Lo, int32_t Hi) const;
    int32_t NextCustomRecipeNum(bool Restart);
    int32_t Find(int32_t Num, bool Sorted) const;
    // Accepts one value and does nothing.
    template <typename T>
    void xItem(const T&) {}
    // The self-test: a new list from " 4 5 6 7 9 10 12 " loses 7, 1, 13, 1
    // and 12 (sorted). Returns the numbers left, as a number list.
    std::string TestIt();
    // Removes the number; the numbers after it move down one place.
    void RemoveNum(int32_t Num, bool Sorted);

    // Slots the array has now.
    int32_t Capacity() const { return static_cast<int32_t>(numbers.size()); }

private:
    int32_t At(int32_t Position) const { return numbers[static_cast<size_t>(Position - 1)]; }
    ListHost* Host = nullptr;
    EventPump* Pump = nullptr;
    std::vector<int32_t> numbers; // the slots; the first `count` are in use
    int32_t count = 0;
    int32_t virtualCount = 0;
    int32_t NextPos = 0;
};

} // namespace bb

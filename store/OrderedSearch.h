#pragma once
// The searches the two number-list models share over positions 1..n whose
// numbers ascend; numAt(p) gives the number at position p.
#include <cstdint>

namespace bb {

// Binary search for Num between positions Lo and Hi: the position, or -p when
// absent and p is where it would be inserted; -1 for an empty range (Hi 0),
// 0 for positions out of range. The middle is a half rounded to the even
// neighbour, so the same positions are probed as the old lists did.
template <typename NumAt>
int32_t OrderedBinarySearch(int32_t Num, int32_t Lo, int32_t Hi, int32_t n, NumAt numAt)
{
    if (Lo < 1 || Hi < 1)
        return Hi == 0 ? -1 : 0;
    if (Lo > n || Hi > n)
        return 0;
    while (static_cast<int64_t>(Lo) < static_cast<int64_t>(Hi) - 1) {
        const int64_t sum = static_cast<int64_t>(Lo) + Hi;
        int64_t mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0)
            ++mid;
        const int32_t m = static_cast<int32_t>(mid);
        const int32_t v = numAt(m);
        if (v == Num)
            return m;
        if (v < Num)
            Lo = m;
        else
            Hi = m;
    }
    if (numAt(Lo) == Num)
        return Lo;
    if (numAt(Hi) == Num)
        return Hi;
    if (numAt(Hi) < Num)
        return -(Hi + 1);
    if (numAt(Lo) < Num)
        return -(Lo + 1);
    return -Lo;
}

// The position of Num among n positions, 0 when absent. Sorted tries the
// binary search first; a list whose numbers are not in ascending order is
// still searched position by position, so the number is found wherever it
// stands.
template <typename NumAt>
int32_t OrderedFind(int32_t Num, bool Sorted, int32_t n, NumAt numAt)
{
    if (Sorted) {
        const int32_t p = OrderedBinarySearch(Num, 1, n, n, numAt);
        if (p >= 1 && p <= n && numAt(p) == Num)
            return p;
    }
    for (int32_t i = 1; i <= n; ++i)
        if (numAt(i) == Num)
            return i;
    return 0;
}

// The first position NextCustomRecipeNum returns after a restart: the one
// after the last stock number (Original), or -1 when no position is left.
template <typename NumAt>
int32_t FirstCustomPosition(int32_t Original, int32_t n, NumAt numAt)
{
    int32_t p = OrderedBinarySearch(Original, 1, n, n, numAt);
    const bool found = p >= 1;
    if (!found)
        p = -p;
    if (p > n || (p == n && found))
        return -1;
    return found ? p + 1 : p;
}

} // namespace bb

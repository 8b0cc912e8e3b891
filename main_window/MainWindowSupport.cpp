// Small helpers shared by the main window's files: the old run time's
// whole-number conversion and rounding halves to even.
#include "main_window/MainWindowSupport.h"

#include "platform/ScreenMetrics.h"
#include "store/RuntimeError.h"

#include <cctype>
#include <cstdint>

namespace bb {

// Only spaces count as blanks, not tabs. Examples: "  -42 " gives -42; "12a" and "+" give false
// with overflow false; "-2147483648" fits exactly; "99999999999" sets overflow.
bool ParseWholeNumber(const std::string& text, int32_t& value, bool& overflow)
{
    overflow = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    long long v = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Once v passes 10^10 the remaining digits are still consumed but not added, so v never
        // overflows long long yet stays beyond the 32-bit range.
        if (v <= 10'000'000'000LL)
            v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN) {
        overflow = true;
        return false;
    }
    value = int32_t(v);
    return true;
}

// Overflow raises 6; anything else unreadable raises 13.
int32_t ToWholeNumber(const std::string& text)
{
    int32_t v = 0;
    bool overflow = false;
    if (ParseWholeNumber(text, v, overflow))
        return v;
    throw RuntimeError(overflow ? 6 : 13);
}

int RoundHalfEven(double v)
{
    return ScreenMetrics::RoundHalfEven(v);
}

} // namespace bb

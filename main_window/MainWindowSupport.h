#pragma once
// Small helpers shared by the main window's files: running a step whose
// failure is passed over (store/Guarded.h), the old run time's whole-number
// conversion, and colours written &HBBGGRR.
#include "store/Guarded.h"

#include <QColor>

#include <cstdint>
#include <string>

namespace bb {

// Reads a whole number the way the old run time converted text: blanks
// around it allowed, an optional sign, decimal digits. False for text that is
// not a number; `overflow` is set when it is a number beyond 32 bits.
bool ParseWholeNumber(const std::string& text, int32_t& value, bool& overflow);
// The same, raising RuntimeError 13 "Type mismatch" for text that is not a
// number and 6 "Overflow" beyond 32 bits.
int32_t ToWholeNumber(const std::string& text);

// A colour written &HBBGGRR.
inline QColor ColorFromBGR(int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double v);

} // namespace bb

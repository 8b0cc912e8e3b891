/*
 * Copies the text and shifts each listed capital byte by a fixed offset, for example 'A' to 'a'
 * and 0xC0 to 0xE0, so the length is kept.
 */
#include "store/LCase1252.h"

namespace bb {

std::string LCase1252(std::string_view Text)
{
    std::string out(Text);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<unsigned char>(c + 32);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)   // Š Œ Ž
            c = static_cast<unsigned char>(c + 16);
        else if (c == 0x9F)                              // Ÿ
            c = 0xFF;
        ch = static_cast<char>(c);
    }
    return out;
}

} // namespace bb

#pragma once
// Lower case of code page 1252 text, byte for byte: A-Z, the accented
// capitals À-Þ (not ×), and Š, Œ, Ž, Ÿ. Every other byte stays as it is, so
// the length never changes. The one lower-casing rule of the program: the word
// search, the category descriptions and the word-index builder all use it.
#include <string>
#include <string_view>

namespace bb {

std::string LCase1252(std::string_view Text);

} // namespace bb

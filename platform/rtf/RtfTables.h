#pragma once
// The RTF reader's tables: the destinations it passes over, the control words
// that stand for one character, the code pages of the fonts' character sets
// with Qt's converters for them, and what symbol fonts draw for the bullets
// and marks of lists.
#include <QByteArray>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace bb::rtf {

// Fonts whose characters are symbols rather than letters of a code page.
enum class SymbolFont : uint8_t { None, Symbol, Wingdings };

// A destination whose text the reader does not show.
bool IsSkippedDestination(std::string_view w);
// The character a control word stands for, or 0.
char16_t WordChar(std::string_view w);

// The code page of a font's character set (\fcharsetN); 0 = the document's.
int CharsetCodePage(long long charset);
// Qt's name for the converter of a Windows code page number.
QByteArray ConverterName(int cp);

// A code page's characters, from Qt's converter: the bytes that stand for a
// character alone, and the bytes that begin a character of two or more.
struct CodePage {
    QByteArray converter;
    std::array<char16_t, 256> chars{};
    std::bitset<256> lead;
    bool multibyte = false;
};

// The table of code page cp, or null when the converter does not know it
// (the text is then read as code page 1252). Built once per thread.
const CodePage* CodePageTable(int cp);

// What a symbol font draws for the codes that lists use as bullets and
// marks; 0 for the others.
char16_t SymbolChar(SymbolFont font, unsigned code);

// Which symbol font a font of the font table is, by its name (trimmed) and
// character set (\fcharsetN, -1 when not given). The writer judges the names
// it writes by the same rule, so that text reads back as it was.
SymbolFont SymbolFontNamed(const QString& name, int charset);

} // namespace bb::rtf

#pragma once
// What the editor's spell check shares with its tests and tools: the
// characters that separate words, and StripAtNull for the checker's
// fixed-length texts. CheckSpelling itself is a procedure of the editor
// window (AddRecipeWindow).
#include <QString>
#include <string>
#include <vector>

namespace bb {

// The characters between words: TAB, LF, CR, full stop, comma, hyphen-minus,
// blank, colon, semicolon, the three kinds of brackets, double quote,
// apostrophe, slash, backslash, equals, plus, grave accent, and
// ! ~ @ # $ % ^ & * < > ? |. Every other character belongs to a word; so
// "don't" is "don" and "t", "1/2" is "1" and "2", "15-minute" is "15" and
// "minute". The rich-text box's line break inside a paragraph (VT) ends a
// word as well, like the paragraph break it stands beside.
extern const QString kSpellDelimiters;

// s up to, not including, its first NUL character; all of s when it has none.
std::string StripAtNull(const std::string& s);

// The words of a text as the spell check walks them, in order.
std::vector<QString> SpellCheckWords(const QString& text);

} // namespace bb

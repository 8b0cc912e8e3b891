#pragma once
// Rich text (RTF) in code page 1252, read into and written from a
// QTextDocument.
//
// ReadRtf replaces the document's content. It reads the subset that recipe
// texts use: fonts, colours, sizes, bold, italic, underline, strike-out,
// alignment, indents and paragraph spacing, \uN characters, \'hh bytes and
// raw code page 1252 bytes. Destinations it does not show ({\*...}, pictures,
// style sheets, headers, document information) are skipped, unknown control
// words ignored and everything after the outermost closing brace ignored.
// Bytes that do not start with "{\rtf" are taken as plain code page 1252
// text, CR LF, CR or LF each ending a paragraph. Damaged input is read as far
// as it goes; the reader never recurses on the input's nesting, keeps at most
// kRtfMaxDepth group states and never reads beyond the input.
//
// A final \par with no text after it ends the last paragraph instead of
// opening an empty one; WriteRtf writes every paragraph, the last included,
// followed by \par, so that documents ending in an empty paragraph survive.
//
// Font sizes are written as \fsN (half points). A size that is not a whole
// number of half points (15.6 pt) is written as the nearest half point
// followed by \bbfshN, the size in hundredths of a point, which this reader
// restores exactly and other readers ignore as an unknown control word.
#include <QTextDocument>
#include <string>

namespace bb {

inline constexpr int kRtfMaxDepth = 256;

void ReadRtf(const std::string& bytes, QTextDocument& doc);
std::string WriteRtf(const QTextDocument& doc);

// True when the bytes are read as rich text (they start with "{\rtf").
bool LooksLikeRtf(const std::string& bytes);

// Block format properties that keep indents and spacing in twips, so that a
// round trip does not lose them to the conversion into pixels.
enum RtfBlockProperty {
    kRtfLeftIndentTwips = 0x100100, // QTextFormat::UserProperty + 0x100
    kRtfRightIndentTwips,
    kRtfFirstIndentTwips,
    kRtfSpaceBeforeTwips,
    kRtfSpaceAfterTwips,
};

} // namespace bb

#pragma once
// Rich text (RTF) read into a QTextDocument, and written from one in code
// page 1252.
//
// ReadRtf replaces the document's content. It reads the subset that recipe
// texts use: fonts, colours, sizes, bold, italic, underline, strike-out,
// superscript and subscript, alignment, indents and paragraph spacing, \uN
// characters, \'hh bytes and raw bytes. Bytes are read in the code page of
// their font's character set (\fcharsetN, \cpgN), else of the document
// (\ansicpgN, \mac, \pc, \pca; code page 1252 when none is named or Qt has
// no converter for it), double-byte code pages included; the bullets and
// marks of symbol fonts (Symbol, Wingdings, character set 2) become the
// characters they draw. List numbers and bullets ({\pntext ...}) and footnote
// marks (\chftn) are kept as text; a table row becomes one paragraph, its
// cells separated by a tab, nested tables' cells too. Destinations it does
// not show ({\*...}, pictures, footnotes, style sheets, headers, document
// information) are skipped, unknown control words ignored and everything
// after the outermost closing brace ignored. Bytes that do not start with
// "{\rtf" are taken as plain code page 1252 text, CR LF, CR or LF each
// ending a paragraph. Damaged input is read as far as it goes; the reader
// never recurses on the input's nesting, keeps a group's state only when the
// group changes it (closing any group restores what it changed, however deep)
// and never reads beyond the input. Its time and memory grow in step with
// the input.
//
// A final \par with no text after it ends the last paragraph instead of
// opening an empty one; WriteRtf writes every paragraph, the last included,
// followed by \par, so that documents ending in an empty paragraph survive.
//
// Font sizes are written as \fsN (half points). A size that is not a whole
// number of half points (15.6 pt) is written as the nearest half point
// followed by \bbfshN, the size in hundredths of a point, which this reader
// restores exactly and other readers ignore as an unknown control word.
// Characters outside code page 1252, and the five control characters that
// stand for the bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), are
// written as \uN with a fallback, so that every reader gets the same
// characters back.
#include <QTextDocument>
#include <string>

namespace bb {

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

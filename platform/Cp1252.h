#pragma once
// Conversion between the single-byte code page 1252 bytes that every data
// file holds and Qt's UTF-16 strings. Qt's own converter does the work (no
// hand-written table). Bytes that code page 1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) decode as the C1 control of the same number; characters
// that code page 1252 cannot hold encode as "?".
#include <QString>
#include <string>

namespace bb {

QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);

// The character that byte b stands for in code page 1252.
QChar Cp1252Char(unsigned char b);
// The code page 1252 byte of character c, or -1 when the code page has none.
int Cp1252Byte(QChar c);

} // namespace bb

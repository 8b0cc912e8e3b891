#pragma once
// File and folder paths between the program's byte strings and Qt.
//
// A path is kept as the file system's own bytes (std::string): what the
// current directory, the data folder and the names under it are on disk. On
// Linux those bytes are the local 8-bit encoding of file names (UTF-8 here),
// so a path becomes a QString through QFile::decodeName, never as code page
// 1252 text: a folder named "José" stays "José". Texts read from the data
// files stay code page 1252 (platform/Cp1252.h).
#include <QString>
#include <string>

namespace bb {

// The QString naming the file or folder whose path bytes are `path`.
QString PathName(const std::string& path);
// The path bytes of a file or folder named by a QString.
std::string PathBytes(const QString& name);
// A path as code page 1252 text, for a message that names it.
std::string PathForMessage(const std::string& path);

} // namespace bb

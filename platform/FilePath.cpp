/*
 * Converts paths between bytes and QString through Qt's file-name codec. PathForMessage decodes
 * the path and then encodes it as code page 1252, so a character the code page lacks shows as "?".
 */
#include "platform/FilePath.h"

#include "platform/Cp1252.h"

#include <QFile>

namespace bb {

QString PathName(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string PathBytes(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string PathForMessage(const std::string& path)
{
    return ToCp1252(PathName(path));
}

} // namespace bb

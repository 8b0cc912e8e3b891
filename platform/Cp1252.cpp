#include "platform/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace bb {

namespace {

// Both directions built once from Qt's converter; the per-character lookups
// of the RTF reader and writer use them.
struct Cp1252Tables {
    std::array<QChar, 256> toChar{};
    std::unordered_map<char16_t, unsigned char> toByte;

    Cp1252Tables()
    {
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            QString s = decoder.decode(QByteArrayView(&byte, 1));
            QChar c = s.size() == 1 ? s.at(0) : QChar(char16_t(b));
            if (c == QChar::ReplacementCharacter)
                c = QChar(char16_t(b)); // undefined byte: keep it as the C1 control
            toChar[b] = c;
            toByte.emplace(c.unicode(), static_cast<unsigned char>(b));
        }
    }
};

const Cp1252Tables& Tables()
{
    static const Cp1252Tables tables;
    return tables;
}

} // namespace

QString FromCp1252(const std::string& bytes)
{
    // Plain ASCII (number lists, most titles) reads the same in the code
    // page: no converter is needed for it.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder decoder("windows-1252");
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    // Some converters refuse the five undefined bytes: map byte by byte instead.
    const auto& t = Tables();
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes)
        out.append(t.toChar[b]);
    return out;
}

std::string ToCp1252(const QString& text)
{
    const auto& t = Tables();
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            out.push_back(char(c.unicode()));
            continue;
        }
        auto it = t.toByte.find(c.unicode());
        out.push_back(it != t.toByte.end() ? char(it->second) : '?');
    }
    return out;
}

QChar Cp1252Char(unsigned char b)
{
    return Tables().toChar[b];
}

int Cp1252Byte(QChar c)
{
    const auto& t = Tables();
    auto it = t.toByte.find(c.unicode());
    return it != t.toByte.end() ? int(it->second) : -1;
}

} // namespace bb

// The RTF reader's tables: destinations, characters of control words, code
// pages and symbol fonts.
#include "platform/rtf/RtfTables.h"

#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>

namespace bb::rtf {

bool IsSkippedDestination(std::string_view w)
{
    static const char* const names[] = {
        "info", "stylesheet", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "filetbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "generator", "nonshppict",
        "fldinst", "shp", "shpinst", "author", "operator", "title", "subject", "keywords",
        "comment", "doccomm", "bkmkstart", "bkmkend", "pn", "private", "userprops",
        "template", "mmathPr", "wgrffmtfilter", "pgdsctbl", "protusertbl", "xe", "tc", "txe",
        // The text for readers that do not know nested tables (the cells of
        // nested tables are read themselves).
        "nonesttables",
    };
    for (const char* n : names)
        if (w == n)
            return true;
    return false;
}

// The character a control word stands for, or 0.
char16_t WordChar(std::string_view w)
{
    struct Entry {
        const char* word;
        char16_t ch;
    };
    static const Entry words[] = {
        {"line", QChar::LineSeparator}, {"tab", '\t'},        {"emdash", 0x2014},
        {"endash", 0x2013},            {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},            {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
    };
    for (const Entry& e : words)
        if (w == e.word)
            return e.ch;
    return 0;
}

// ---------------------------------------------------------------- code pages

// The code page of a font's character set (\fcharsetN); 0 = the document's.
int CharsetCodePage(long long charset)
{
    switch (charset) {
    case 77: return 10000;  // Mac Roman
    case 78: return 10001;  // Mac Japanese
    case 79: return 10003;  // Mac Korean
    case 80: return 10008;  // Mac simplified Chinese
    case 81: return 10002;  // Mac traditional Chinese
    case 85: return 10006;  // Mac Greek
    case 86: return 10081;  // Mac Turkish
    case 88: return 10029;  // Mac Central European
    case 89: return 10007;  // Mac Cyrillic
    case 128: return 932;   // Shift JIS
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB 2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;      // ANSI, default, and character sets without a converter
    }
}

// Qt's name for the converter of a Windows code page number.
QByteArray ConverterName(int cp)
{
    switch (cp) {
    case 10000: return "macintosh";
    case 10001: return "Shift_JIS";
    case 10002: return "Big5";
    case 10003: return "EUC-KR";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10008: return "GB2312";
    case 10029: return "x-mac-centraleurroman";
    case 10081: return "x-mac-turkish";
    case 65001: return "UTF-8";
    default: break;
    }
    if (cp == 437 || cp == 850 || cp == 852 || cp == 855 || cp == 857 || cp == 860 || cp == 861 ||
        cp == 862 || cp == 863 || cp == 865 || cp == 866 || cp == 869)
        return "IBM" + QByteArray::number(cp);
    return "windows-" + QByteArray::number(cp);
}

// The table of code page cp, or null when the converter does not know it
// (the text is then read as code page 1252).
const CodePage* CodePageTable(int cp)
{
    thread_local std::map<int, std::unique_ptr<CodePage>> tables;
    auto it = tables.find(cp);
    if (it != tables.end())
        return it->second.get();
    std::unique_ptr<CodePage> table;
    const QByteArray name = ConverterName(cp);
    if (QStringDecoder probe(name.constData()); probe.isValid()) {
        table = std::make_unique<CodePage>();
        table->converter = name;
        for (int b = 0; b < 256; ++b) {
            QStringDecoder decoder(name.constData());
            const char byte = char(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            if (s.isEmpty()) {
                table->lead.set(size_t(b));
                table->multibyte = true;
                table->chars[size_t(b)] = QChar::ReplacementCharacter;
            } else {
                table->chars[size_t(b)] = s.at(0).unicode();
            }
        }
    }
    return tables.emplace(cp, std::move(table)).first->second.get();
}

// What a symbol font draws for the codes that lists use as bullets and
// marks; 0 for the others.
char16_t SymbolChar(SymbolFont font, unsigned code)
{
    struct Entry {
        unsigned char code;
        char16_t ch;
    };
    static const Entry symbol[] = {
        {0xB7, 0x2022}, // bullet
        {0xA7, 0x2663}, // club
        {0xA8, 0x2666}, // diamond
        {0xA9, 0x2665}, // heart
        {0xAA, 0x2660}, // spade
        {0xAE, 0x2192}, // arrow
        {0xDE, 0x21D2}, // double arrow
        {0xE0, 0x25CA}, // lozenge
    };
    static const Entry wingdings[] = {
        {0x6C, 0x25CF}, // black circle
        {0x6E, 0x25A0}, // black square
        {0x6F, 0x25A1}, // white square
        {0x71, 0x2751}, // shadowed square
        {0x75, 0x25C6}, // black diamond
        {0x76, 0x2756}, // diamond of four diamonds
        {0x9F, 0x2022}, // bullet
        {0xA7, 0x25AA}, // small black square
        {0xA8, 0x25FB}, // white medium square
        {0xD8, 0x27A2}, // arrowhead
        {0xE8, 0x2794}, // arrow
        {0xFB, 0x2717}, // ballot x
        {0xFC, 0x2713}, // check mark
        {0xFE, 0x2611}, // ballot box with check
    };
    if (font == SymbolFont::Symbol) {
        for (const Entry& e : symbol)
            if (e.code == code)
                return e.ch;
    } else if (font == SymbolFont::Wingdings) {
        for (const Entry& e : wingdings)
            if (e.code == code)
                return e.ch;
    }
    return 0;
}

SymbolFont SymbolFontNamed(const QString& name, int charset)
{
    if (name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
        return SymbolFont::Wingdings;
    if (charset == 2 || name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Symbol;
    return SymbolFont::None;
}

} // namespace bb::rtf

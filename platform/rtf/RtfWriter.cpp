// RTF writer: the document's blocks and fragments as code page 1252 RTF,
// each change of character format written as the control words that differ.
#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfTables.h"

#include <QTextBlock>
#include <QTextFragment>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bb {

namespace {

// Used when a block has no twips of its own: 1440 twips per inch over 96 pixels per inch gives 15,
// so a 10-pixel margin becomes 150 twips.
constexpr double kTwipsPerPixel = 15.0;

// WriteDiff compares these fields one by one, so a new property needs a field here and a line in
// both WriteFull and WriteDiff.
struct RunFormat {
    int font = 0;
    int hundredths = 2400; // size in 1/100 pt
    int color = 0;         // index of the colour table, 0 = automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int script = 0; // 0 normal, 1 superscript, 2 subscript
    bool operator==(const RunFormat&) const = default;
};

// Alignment is 0 left, 1 right, 2 centre or 3 justified, which is the index into WritePara's
// words; the rest are twips. A zero field is left out, since \pard resets it.
struct ParaFormat {
    int align = 0;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    bool operator==(const ParaFormat&) const = default;
};

struct FontEntry {
    QString family;
    QFont::StyleHint hint;
    rtf::SymbolFont symbol; // what a reader makes of the name as written
};

// Builds the RTF for one document in one call to Write. fonts_ and colors_ grow as runs are
// converted, and delimit_ tells later writes whether literal text needs a separating blank.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc)
    {
        const QFont def = doc.defaultFont();
        defaultSize_ = def.pointSizeF() > 0 ? def.pointSizeF() : 12.0;
        // Registered before any run, so the default family gets index 0, matching \deff0 in the
        // header.
        FontIndex(def.family(), def.styleHint());
    }

    std::string Write()
    {
        // First pass: the font and colour tables.
        std::vector<std::pair<QTextBlock, std::vector<std::pair<QString, RunFormat>>>> blocks;
        // Every run is converted before the header is assembled, so each font and colour the body
        // names is already in the tables; the header is then put in front of the body.
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            std::vector<std::pair<QString, RunFormat>> runs;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid() || frag.charFormat().isImageFormat())
                    continue;
                runs.emplace_back(frag.text(), Run(frag.charFormat()));
            }
            blocks.emplace_back(b, std::move(runs));
        }

        std::string body;
        RunFormat cur;
        bool first = true;
        ParaFormat curPara;
        for (auto& [block, runs] : blocks) {
            const ParaFormat para = Para(block.blockFormat());
            // \pard resets every paragraph property, so a block formatted like the previous one
            // writes nothing, while a changed one writes all its non-zero values again.
            if (first || !(para == curPara)) {
                body += "\\pard";
                WritePara(body, para);
                curPara = para;
            }
            // An empty first block has no run, so its starting properties come from the block's
            // own character format.
            if (first) {
                // Every property once, so that the reader needs no defaults.
                RunFormat start = runs.empty() ? Run(block.charFormat()) : runs.front().second;
                WriteFull(body, start);
                cur = start;
                first = false;
            }
            // The paragraph mark of an empty block gets the block's character format; without
            // this, the empty line would keep the previous run's font and size.
            if (runs.empty()) {
                const RunFormat mark = Run(block.charFormat());
                WriteDiff(body, cur, mark);
                cur = mark;
            }
            for (auto& [text, fmt] : runs) {
                WriteDiff(body, cur, fmt);
                cur = fmt;
                WriteText(body, text, fonts_[size_t(fmt.font)].symbol);
            }
            body += "\\par\r\n";
            // The CR LF after \par ends that control word, so the next text needs no blank.
            delimit_ = false;
        }

        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            // Every font is declared \fcharset0, the character set FontIndex passes to
            // SymbolFontNamed, so a reader classifies each name as the writer did.
            out += "{\\f" + std::to_string(i) + FamilyWord(fonts_[i].hint) + "\\fcharset0 ";
            out += Escaped(fonts_[i].family);
            out += ";}";
        }
        out += "}";
        if (!colors_.empty()) {
            // The empty first entry is colour 0, the automatic colour, which is why ColorIndex
            // counts from 1. The table is left out when no run has a colour.
            out += "\r\n{\\colortbl ;";
            for (const QColor& c : colors_)
                out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green())
                       + "\\blue" + std::to_string(c.blue()) + ";";
            out += "}";
        }
        out += "\r\n\\viewkind4\\uc1";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    static const char* FamilyWord(QFont::StyleHint hint)
    {
        switch (hint) {
        case QFont::Serif:
            return "\\froman\\fprq2";
        case QFont::SansSerif:
            return "\\fswiss";
        case QFont::TypeWriter:
            return "\\fmodern";
        case QFont::Cursive:
            return "\\fscript";
        case QFont::Decorative:
            return "\\fdecor";
        default:
            return "\\fnil";
        }
    }

    // A font name as code page 1252 bytes: the characters that end or
    // escape a name go as \'hh, and those outside the code page as "?", so
    // that a reader gets back the name it is judged by.
    static std::string Escaped(const QString& name)
    {
        std::string out;
        for (QChar c : name) {
            int b = Cp1252Byte(c);
            if (b < 0x20)
                b = '?';
            if (b >= 0x80 || b == '\\' || b == '{' || b == '}' || b == ';') {
                char hex[16];
                std::snprintf(hex, sizeof hex, "\\'%02x", b);
                out += hex;
            } else {
                out.push_back(char(b));
            }
        }
        return out;
    }

    // The name a reader gets from Escaped(name).
    static QString AsRead(const QString& name)
    {
        // Applies only Escaped's "?" substitution plus the reader's trimming, so SymbolFontNamed
        // judges the same name a reader will see.
        QString read;
        for (QChar c : name)
            read.append(Cp1252Byte(c) < 0x20 ? QChar('?') : c);
        return read.trimmed();
    }

    // Matches on family alone, so the style hint of the first format that named a family is the
    // one written. The returned index is the \fN number.
    int FontIndex(const QString& family, QFont::StyleHint hint)
    {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].family == family)
                return int(i);
        fonts_.push_back(FontEntry{family, hint, rtf::SymbolFontNamed(AsRead(family), 0)});
        return int(fonts_.size() - 1);
    }

    // Colours match on rgb(), which ignores alpha, so colours that differ only in transparency
    // share an entry. Indices start at 1 because entry 0 is automatic.
    int ColorIndex(const QColor& c)
    {
        for (size_t i = 0; i < colors_.size(); ++i)
            if (colors_[i].rgb() == c.rgb())
                return int(i + 1);
        colors_.push_back(c);
        return int(colors_.size());
    }

    RunFormat Run(const QTextCharFormat& f)
    {
        RunFormat r;
        QString family;
        const QVariant families = f.property(QTextFormat::FontFamilies);
        if (families.isValid())
            family = families.toStringList().value(0);
        if (family.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
            family = f.property(QTextFormat::FontFamily).toString();
        if (family.isEmpty())
            family = doc_.defaultFont().family();
        const auto hint = f.hasProperty(QTextFormat::FontStyleHint) ? f.fontStyleHint()
                                                                      : doc_.defaultFont().styleHint();
        r.font = FontIndex(family, hint);
        const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultSize_;
        // Clamped to 0.5 to 1638 pt and kept in hundredths, so 10.5 pt becomes 1050.
        r.hundredths = int(std::lround(std::clamp(size, 0.5, 1638.0) * 100.0));
        // Weights above Medium count as bold, so DemiBold is written as \b.
        r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Medium
                                                         : doc_.defaultFont().bold();
        r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : doc_.defaultFont().italic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            r.script = 1;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            r.script = 2;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            r.color = ColorIndex(f.foreground().color());
        return r;
    }

    static int Twips(const QTextBlockFormat& f, int property, double pixels)
    {
        // A twips value stored in the format's property wins and is written back exactly.
        // Otherwise the pixel margin is converted, so 20 px gives 300 twips.
        if (f.hasProperty(property))
            return f.intProperty(property);
        return int(std::lround(pixels * kTwipsPerPixel));
    }

    static ParaFormat Para(const QTextBlockFormat& f)
    {
        ParaFormat p;
        // AlignRight is tested before AlignHCenter and AlignJustify. Left, leading and no
        // alignment all give 0, which writes no word.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignRight)
            p.align = 1;
        else if (a & Qt::AlignHCenter)
            p.align = 2;
        else if (a & Qt::AlignJustify)
            p.align = 3;
        p.li = Twips(f, kRtfLeftIndentTwips, f.leftMargin());
        p.ri = Twips(f, kRtfRightIndentTwips, f.rightMargin());
        p.fi = Twips(f, kRtfFirstIndentTwips, f.textIndent());
        p.sb = Twips(f, kRtfSpaceBeforeTwips, f.topMargin());
        p.sa = Twips(f, kRtfSpaceAfterTwips, f.bottomMargin());
        return p;
    }

    // Each control word sets delimit_, because a letter or digit written right after it would be
    // read as part of the word or its parameter.
    void Word(std::string& out, const char* word, int param)
    {
        out += word;
        out += std::to_string(param);
        delimit_ = true;
    }
    void Word(std::string& out, const char* word)
    {
        out += word;
        delimit_ = true;
    }

    void WritePara(std::string& out, const ParaFormat& p)
    {
        // The \pard that the caller appended is a control word too, so text after a block with no
        // paragraph values still gets its blank.
        delimit_ = true;
        static const char* const aligns[] = {"", "\\qr", "\\qc", "\\qj"};
        if (p.align)
            Word(out, aligns[p.align]);
        if (p.li)
            Word(out, "\\li", p.li);
        if (p.ri)
            Word(out, "\\ri", p.ri);
        if (p.fi)
            Word(out, "\\fi", p.fi);
        if (p.sb)
            Word(out, "\\sb", p.sb);
        if (p.sa)
            Word(out, "\\sa", p.sa);
    }

    void WriteSize(std::string& out, int hundredths)
    {
        // \fs counts half points, so 1050 hundredths give \fs21. A size off that grid, such as
        // 1025, rounds to \fs21 and also writes \bbfsh1025 with the exact hundredths.
        const int half = int(std::lround(hundredths / 50.0));
        Word(out, "\\fs", std::max(1, half));
        if (half * 50 != hundredths)
            Word(out, "\\bbfsh", hundredths);
    }

    void WriteFull(std::string& out, const RunFormat& r)
    {
        Word(out, "\\f", r.font);
        WriteSize(out, r.hundredths);
        Word(out, "\\cf", r.color);
        Word(out, r.bold ? "\\b" : "\\b0");
        Word(out, r.italic ? "\\i" : "\\i0");
        Word(out, r.underline ? "\\ul" : "\\ulnone");
        Word(out, r.strike ? "\\strike" : "\\strike0");
        if (r.script)
            WriteScript(out, r.script);
    }

    void WriteScript(std::string& out, int script)
    {
        static const char* const words[] = {"\\nosupersub", "\\super", "\\sub"};
        Word(out, words[std::clamp(script, 0, 2)]);
    }

    void WriteDiff(std::string& out, const RunFormat& from, const RunFormat& to)
    {
        if (from.font != to.font)
            Word(out, "\\f", to.font);
        if (from.hundredths != to.hundredths)
            WriteSize(out, to.hundredths);
        if (from.color != to.color)
            Word(out, "\\cf", to.color);
        if (from.bold != to.bold)
            Word(out, to.bold ? "\\b" : "\\b0");
        if (from.italic != to.italic)
            Word(out, to.italic ? "\\i" : "\\i0");
        if (from.underline != to.underline)
            Word(out, to.underline ? "\\ul" : "\\ulnone");
        if (from.strike != to.strike)
            Word(out, to.strike ? "\\strike" : "\\strike0");
        if (from.script != to.script)
            WriteScript(out, to.script);
    }

    // Text in the run's font. In a symbol font a reader takes the codes the
    // font draws as symbols for those symbols: such a letter goes as \uN.
    void WriteText(std::string& out, const QString& text, rtf::SymbolFont symbol)
    {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '\t') {
                Word(out, "\\tab");
                continue;
            }
            if (u == QChar::LineSeparator) {
                Word(out, "\\line");
                continue;
            }
            if (u == 0x00A0) {
                // \~ is a control symbol that ends itself, so the text after it needs no blank.
                out += "\\~";
                delimit_ = false;
                continue;
            }
            if (u == 0xFFFC || u == 0x2029 || u < 0x20)
                continue;
            // The blank that ends a pending control word is written just before the next written
            // character, so dropped characters never leave one behind.
            if (delimit_) {
                out.push_back(' ');
                delimit_ = false;
            }
            if (u == '\\' || u == '{' || u == '}') {
                out.push_back('\\');
                out.push_back(char(u));
                continue;
            }
            const int b = Cp1252Byte(c);
            // The C1 controls that stand for the bytes code page 1252 leaves
            // undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
            const bool undefinedByte = u >= 0x80 && u < 0xA0;
            const bool drawnAsSymbol = symbol != rtf::SymbolFont::None && b >= 0x20
                                       && rtf::SymbolChar(symbol, unsigned(b)) != 0;
            if (drawnAsSymbol) {
                out += "\\u" + std::to_string(int(int16_t(u))) + "?";
            } else if (b >= 0x20 && b < 0x80) {
                out.push_back(char(b));
            } else if (b >= 0x80 && !undefinedByte) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "\\'%02x", b);
                out += hex;
            } else if (b >= 0x80) {
                // Other readers would take the bare byte for a character of
                // their own: it goes as \uN, with the byte for readers that
                // do not know \u.
                char hex[32];
                std::snprintf(hex, sizeof hex, "\\u%d\\'%02x", int(u), b);
                out += hex;
            } else {
                // Outside code page 1252: a Unicode character with "?" for
                // readers that do not know \u.
                out += "\\u" + std::to_string(int(int16_t(u))) + "?";
            }
        }
    }

    const QTextDocument& doc_;
    double defaultSize_ = 12.0;
    std::vector<FontEntry> fonts_;
    std::vector<QColor> colors_;
    // True while the last thing written is a control word that a following letter or digit would
    // run into. The blank, \~ and the CR LF after \par clear it.
    bool delimit_ = false;
};

} // namespace

std::string WriteRtf(const QTextDocument& doc)
{
    return Writer(doc).Write();
}

} // namespace bb

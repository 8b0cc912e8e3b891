// RTF reader: a single pass over the bytes with an explicit stack of group
// states (no recursion), building the document through one QTextCursor, a
// whole paragraph at a time.
#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfTables.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bb {

namespace {

using namespace rtf;

constexpr int kMaxHalfPoints = 3276; // 1638 pt
constexpr int kMaxTwips = 31680;     // 22 inches
constexpr double kTwipsPerPixel = 15.0; // document units are pixels at 96 DPI
// The longest paragraph a document gets. Qt lays out a paragraph as a whole,
// each time the pane's width or fonts change, so a damaged record of many
// megabytes without a paragraph mark would keep the window busy for minutes;
// longer runs of text are cut into paragraphs of this length (at a blank
// where one comes within the last kParagraphSlack characters). No recipe has
// paragraphs anywhere near this long.
constexpr int kLongestParagraph = 65536;
constexpr int kParagraphSlack = 1024;
constexpr int kDefaultCodePage = 1252;

enum class Script : uint8_t { Normal, Super, Sub };

struct CharState {
    int font = -1;        // font number of the font table, -1 = \deff
    int halfPoints = 24;  // \fsN
    int hundredths = -1;  // \bbfshN, exact size in 1/100 pt; -1 = from halfPoints
    int color = 0;        // \cfN, 0 = automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Script script = Script::Normal; // \super, \sub, \up, \dn
    bool operator==(const CharState&) const = default;
};

struct CharStateHash {
    size_t operator()(const CharState& s) const
    {
        size_t h = size_t(s.font) * 1000003u;
        h ^= size_t(s.halfPoints) * 7919u + size_t(s.hundredths) * 31u + size_t(s.color) * 131071u;
        h ^= size_t(s.bold) | size_t(s.italic) << 1 | size_t(s.underline) << 2 | size_t(s.strike) << 3 |
             size_t(s.script) << 4;
        return h;
    }
};

struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0; // twips
    bool inTable = false; // \intbl or \itapN: the paragraph lies in a table cell
    bool operator==(const ParaState&) const = default;
};

enum class Dest : uint8_t { Text, FontTable, ColorTable, Skip };

struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool operator==(const Group&) const = default;
};

struct FontEntry {
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
    int codePage = 0; // 0: the document's code page
    SymbolFont symbol = SymbolFont::None;
};

int Clamp(long long v, int lo, int hi)
{
    return int(std::clamp<long long>(v, lo, hi));
}

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------- reader

class Reader {
public:
    Reader(const std::string& in, QTextDocument& doc) : in_(in), cursor_(&doc) {}

    void Run()
    {
        size_t i = 0;
        const size_t n = in_.size();
        while (i < n && !done_) {
            const unsigned char c = static_cast<unsigned char>(in_[i]);
            if (c == '{') {
                ++i;
                OpenGroup();
            } else if (c == '}') {
                ++i;
                CloseGroup();
            } else if (c == '\\') {
                i = ControlAt(i);
            } else {
                ++i;
                if (depth_ == 0)
                    continue; // text before the first brace
                if (c == '\r' || c == '\n' || c == 0)
                    continue;
                Byte(c);
            }
        }
        Finish();
    }

private:
    // ------------------------------------------------------------ groups
    //
    // The state of the group being read is cur_. A group that changes it
    // first saves the state it started with (once), and closing the group
    // brings that back; groups that change nothing cost nothing, however
    // deep they nest.

    const Group& Top() const { return cur_; }

    Group& Edit()
    {
        if (saved_.empty() || saved_.back().depth != depth_)
            saved_.push_back(Saved{depth_, cur_});
        return cur_;
    }

    void OpenGroup()
    {
        skip_ = 0;
        EndMultibyte();
        ++depth_;
    }

    void CloseGroup()
    {
        skip_ = 0;
        EndMultibyte();
        if (depth_ == 0)
            return;
        if (Top().dest == Dest::FontTable)
            CommitFont();
        if (depth_ == 1) {
            done_ = true; // the outermost group ends the document
            return;
        }
        if (!saved_.empty() && saved_.back().depth == depth_) {
            cur_ = saved_.back().state;
            saved_.pop_back();
        }
        --depth_;
    }

    // ------------------------------------------------------------ control words

    // Reads the control word or symbol at position i; returns the position after it.
    size_t ControlAt(size_t i)
    {
        const size_t n = in_.size();
        ++i; // the backslash
        if (i >= n)
            return i;
        const unsigned char c = static_cast<unsigned char>(in_[i]);
        if (!std::isalpha(c)) {
            ++i;
            if (depth_ == 0)
                return i;
            return Symbol(c, i);
        }
        const size_t wordStart = i;
        while (i < n && i - wordStart < 32 && std::isalpha(static_cast<unsigned char>(in_[i])))
            ++i;
        while (i < n && std::isalpha(static_cast<unsigned char>(in_[i])))
            ++i; // over-long word: the rest is dropped
        std::string_view word(in_.data() + wordStart, std::min<size_t>(i - wordStart, 32));
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (i < n && in_[i] == '-' && i + 1 < n && std::isdigit(static_cast<unsigned char>(in_[i + 1]))) {
            negative = true;
            ++i;
        }
        int digits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(in_[i]))) {
            if (digits < 10)
                param = param * 10 + (in_[i] - '0');
            ++digits;
            ++i;
        }
        hasParam = digits > 0;
        if (negative)
            param = -param;
        if (i < n && in_[i] == ' ')
            ++i; // the delimiting blank belongs to the word
        if (depth_ == 0)
            return i;
        if (word == "bin") {
            // Binary data of param bytes follows; never beyond the input.
            const size_t len = hasParam && param > 0 ? size_t(param) : 0;
            return std::min(n, i + len);
        }
        Word(word, hasParam, param);
        return i;
    }

    // Handles the control symbol c; i is the position after it. Returns the
    // position after the symbol's own data (the two hex digits of \'hh).
    size_t Symbol(unsigned char c, size_t i)
    {
        if (c == '\'') {
            const size_t n = in_.size();
            const int hi = i < n ? HexValue(static_cast<unsigned char>(in_[i])) : -1;
            const int lo = i + 1 < n ? HexValue(static_cast<unsigned char>(in_[i + 1])) : -1;
            if (hi < 0) // no hex digits: nothing to read
                return i;
            if (lo < 0) { // one digit only
                Byte(static_cast<unsigned char>(hi), true);
                return i + 1;
            }
            Byte(static_cast<unsigned char>(hi * 16 + lo), true);
            return i + 2;
        }
        if (c == '\\' || c == '{' || c == '}') {
            Byte(c, true);
            return i;
        }
        EndMultibyte();
        SimpleSymbol(c);
        return i;
    }

    void SimpleSymbol(unsigned char c)
    {
        if (c == '*') {
            if (Top().dest != Dest::Skip)
                Edit().dest = Dest::Skip;
            return;
        }
        if (c == '~') {
            Char(QChar(0x00A0));
            return;
        }
        if (c == '_') {
            Char(QChar('-'));
            return;
        }
        if (c == '\r' || c == '\n') {
            Word("par", false, 0);
            return;
        }
        if (c == '\t') {
            Char(QChar('\t'));
            return;
        }
        // \- (optional hyphen), \: (index entry) and others: nothing shown.
        if (skip_ > 0)
            --skip_;
    }

    void Word(std::string_view w, bool hasParam, long long param)
    {
        EndMultibyte();
        const Group& g = Top();
        if (g.dest == Dest::Skip)
            return;
        if (g.dest == Dest::FontTable) {
            FontTableWord(w, hasParam, param);
            return;
        }
        if (g.dest == Dest::ColorTable) {
            const int v = Clamp(param, 0, 255);
            if (w == "red")
                red_ = v, colorSet_ = true;
            else if (w == "green")
                green_ = v, colorSet_ = true;
            else if (w == "blue")
                blue_ = v, colorSet_ = true;
            return;
        }
        if (skip_ > 0 && w != "u") {
            --skip_; // a control word counts as one fallback character
            return;
        }
        if (TextWord(w, hasParam, param))
            return;
        if (DocumentWord(w, hasParam, param))
            return;
        Group next = g;
        StateWord(next, w, hasParam, param);
        if (!(next == g))
            Edit() = next;
        // Everything else (\rtf, \deflang, \viewkind, \lang, \nowidctlpar,
        // ...) changes nothing that is shown.
    }

    // Words that stand for text or structure. False for the others.
    bool TextWord(std::string_view w, bool hasParam, long long param)
    {
        if (w == "par" || w == "sect" || w == "page") {
            if (w == "par" && Top().para.inTable)
                CellParagraph();
            else
                Paragraph();
        } else if (w == "cell") {
            // A nested table just ended this cell's content: its last cell
            // already stands for the separator.
            if (!afterNestedCell_)
                ++pendingCells_;
            afterNestedCell_ = false;
        } else if (w == "nestcell") {
            ++pendingCells_;
            afterNestedCell_ = true;
        } else if (w == "row") {
            Paragraph();
        } else if (w == "u") {
            if (!hasParam)
                return true;
            long long v = param;
            if (v < 0)
                v += 65536;
            if (v < 0 || v > 0xFFFF)
                v = '?';
            if (skip_ > 0)
                skip_ = 0;
            if (v >= 0xF000 && v <= 0xF0FF) {
                // A symbol font's character in the private-use area.
                if (const char16_t s = SymbolChar(FontOf(Top().chr).symbol, unsigned(v - 0xF000)))
                    v = s;
            }
            Char(QChar(char16_t(v)));
            skip_ = Top().uc;
        } else if (const char16_t ch = WordChar(w)) {
            Char(QChar(ch));
        } else if (w == "chftn") {
            // The reference mark of a footnote: its number.
            for (QChar c : QString::number(++footnotes_))
                Char(c);
        } else {
            return false;
        }
        return true;
    }

    // Words that set something for the whole document. False for the others.
    bool DocumentWord(std::string_view w, bool hasParam, long long param)
    {
        if (w == "deff") {
            BeforeTablesChange();
            deff_ = Clamp(param, 0, 1 << 20);
        } else if (w == "ansi") {
            SetDocumentCodePage(kDefaultCodePage);
        } else if (w == "ansicpg") {
            if (hasParam && param > 0)
                SetDocumentCodePage(Clamp(param, 1, 65535));
        } else if (w == "mac") {
            SetDocumentCodePage(10000);
        } else if (w == "pc") {
            SetDocumentCodePage(437);
        } else if (w == "pca") {
            SetDocumentCodePage(850);
        } else {
            return false;
        }
        AfterTablesChange();
        return true;
    }

    // Words that change the group's state (in next).
    void StateWord(Group& g, std::string_view w, bool hasParam, long long param)
    {
        const bool on = !hasParam || param != 0;
        CharState& ch = g.chr;
        ParaState& pa = g.para;
        if (w == "uc") {
            g.uc = Clamp(param, 0, 10);
        } else if (w == "pard") {
            pa = ParaState{};
        } else if (w == "plain") {
            ch = CharState{};
        } else if (w == "b") {
            ch.bold = on;
        } else if (w == "i") {
            ch.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash"
                   || w == "ulth" || w == "ulwave") {
            ch.underline = on;
        } else if (w == "ulnone") {
            ch.underline = false;
        } else if (w == "strike") {
            ch.strike = on;
        } else if (w == "super") {
            ch.script = Script::Super;
        } else if (w == "sub") {
            ch.script = Script::Sub;
        } else if (w == "nosupersub") {
            ch.script = Script::Normal;
        } else if (w == "up") {
            ch.script = on ? Script::Super : Script::Normal;
        } else if (w == "dn") {
            ch.script = on ? Script::Sub : Script::Normal;
        } else if (w == "fs") {
            ch.halfPoints = hasParam ? Clamp(param, 2, kMaxHalfPoints) : 24;
            ch.hundredths = -1;
        } else if (w == "bbfsh") {
            if (hasParam && param > 0)
                ch.hundredths = Clamp(param, 50, kMaxHalfPoints * 50);
        } else if (w == "f") {
            ch.font = hasParam ? Clamp(param, 0, 1 << 20) : -1;
        } else if (w == "cf") {
            ch.color = hasParam ? Clamp(param, 0, 1 << 20) : 0;
        } else if (w == "ql") {
            pa.align = 0;
        } else if (w == "qr") {
            pa.align = 1;
        } else if (w == "qc") {
            pa.align = 2;
        } else if (w == "qj") {
            pa.align = 3;
        } else if (w == "li") {
            pa.li = Clamp(param, -kMaxTwips, kMaxTwips);
        } else if (w == "ri") {
            pa.ri = Clamp(param, -kMaxTwips, kMaxTwips);
        } else if (w == "fi") {
            pa.fi = Clamp(param, -kMaxTwips, kMaxTwips);
        } else if (w == "sb") {
            pa.sb = Clamp(param, 0, kMaxTwips);
        } else if (w == "sa") {
            pa.sa = Clamp(param, 0, kMaxTwips);
        } else if (w == "intbl") {
            pa.inTable = true;
        } else if (w == "itap") {
            pa.inTable = hasParam && param > 0;
        } else if (w == "fonttbl") {
            g.dest = Dest::FontTable;
            fontNum_ = -1;
            fontName_.clear();
        } else if (w == "colortbl") {
            g.dest = Dest::ColorTable;
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        } else if (IsSkippedDestination(w)) {
            g.dest = Dest::Skip;
        }
    }

    // ------------------------------------------------------------ fonts and colours

    void FontTableWord(std::string_view w, bool hasParam, long long param)
    {
        if (w == "f") {
            CommitFont();
            fontNum_ = hasParam ? Clamp(param, 0, 1 << 20) : -1;
            fontHint_ = QFont::AnyStyle;
            fontCharset_ = -1;
            fontCodePage_ = 0;
        } else if (w == "froman") {
            fontHint_ = QFont::Serif;
        } else if (w == "fswiss") {
            fontHint_ = QFont::SansSerif;
        } else if (w == "fmodern") {
            fontHint_ = QFont::TypeWriter;
        } else if (w == "fscript") {
            fontHint_ = QFont::Cursive;
        } else if (w == "fdecor") {
            fontHint_ = QFont::Decorative;
        } else if (w == "fnil") {
            fontHint_ = QFont::AnyStyle;
        } else if (w == "fcharset") {
            fontCharset_ = hasParam ? Clamp(param, 0, 255) : -1;
        } else if (w == "cpg") {
            fontCodePage_ = hasParam ? Clamp(param, 0, 65535) : 0;
        } else if (IsSkippedDestination(w) || w == "panose" || w == "falt") {
            Edit().dest = Dest::Skip;
        }
    }

    void CommitFont()
    {
        if (fontNum_ < 0)
            return;
        FontEntry entry;
        entry.hint = fontHint_;
        entry.codePage = fontCodePage_ > 0 ? fontCodePage_ : CharsetCodePage(fontCharset_);
        std::string bytes = fontName_;
        fontName_.clear();
        entry.name = Decode(bytes, entry.codePage > 0 ? entry.codePage : docCodePage_).trimmed();
        entry.symbol = SymbolFontNamed(entry.name, fontCharset_);
        if (entry.symbol != SymbolFont::None)
            entry.codePage = kDefaultCodePage; // symbol codes are not letters of a code page
        if (!entry.name.isEmpty() || !fonts_.count(fontNum_)) {
            BeforeTablesChange();
            fonts_[fontNum_] = entry;
            AfterTablesChange();
        }
        fontNum_ = -1;
    }

    const FontEntry& FontOf(const CharState& s) const
    {
        static const FontEntry none;
        auto it = fonts_.find(s.font >= 0 ? s.font : deff_);
        if (it == fonts_.end())
            it = fonts_.find(deff_);
        return it != fonts_.end() ? it->second : none;
    }

    void SetDocumentCodePage(int cp)
    {
        docCodePage_ = cp;
        byteFont_ = -2;
    }

    static QString Decode(const std::string& bytes, int cp)
    {
        if (cp != kDefaultCodePage) {
            if (const CodePage* table = CodePageTable(cp)) {
                QStringDecoder decoder(table->converter.constData());
                return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            }
        }
        return FromCp1252(bytes);
    }

    // ------------------------------------------------------------ text bytes

    // A byte of text (raw or from \'hh and escapes) in the code page of the
    // font it is written in.
    void Byte(unsigned char b, bool escaped = false)
    {
        const Group& g = Top();
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';' && !escaped)
                CommitFont();
            else if (fontNum_ >= 0 && fontName_.size() < 256 && b >= 0x20)
                fontName_.push_back(char(b)); // line breaks and controls are no part of a name
            return;
        case Dest::ColorTable:
            if (b == ';') {
                if (colors_.size() < 4096) {
                    BeforeTablesChange();
                    if (colorSet_)
                        colors_.push_back(QColor(red_, green_, blue_));
                    else
                        colors_.push_back(std::nullopt);
                    AfterTablesChange();
                }
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
            return;
        case Dest::Text:
            break;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (mbPending_ > 0) {
            MultibyteByte(b);
            return;
        }
        if (b == '\t') {
            Char(QChar('\t'));
            return;
        }
        if (b < 0x20 && !escaped)
            return;
        if (byteFont_ != g.chr.font)
            ChooseByteCodePage(g.chr);
        if (byteSymbol_ != SymbolFont::None) {
            const char16_t s = SymbolChar(byteSymbol_, b);
            Char(s ? QChar(s) : Cp1252Char(b));
        } else if (b < 0x80) {
            Char(QChar(char16_t(b)));
        } else if (!byteTable_) {
            Char(Cp1252Char(b));
        } else if (byteTable_->lead.test(b)) {
            MultibyteByte(b);
        } else {
            Char(QChar(byteTable_->chars[b]));
        }
    }

    void ChooseByteCodePage(const CharState& s)
    {
        byteFont_ = s.font;
        const FontEntry& f = FontOf(s);
        byteSymbol_ = f.symbol;
        const int cp = f.codePage > 0 ? f.codePage : docCodePage_;
        byteTable_ = cp == kDefaultCodePage ? nullptr : CodePageTable(cp);
    }

    // A byte of a character of two or more bytes (a lead byte, then the
    // bytes that follow it, raw or escaped).
    void MultibyteByte(unsigned char b)
    {
        if (!multibyte_ || multibyteTable_ != byteTable_) {
            multibyte_.emplace(byteTable_->converter.constData());
            multibyteTable_ = byteTable_;
        }
        const char byte = char(b);
        const QString out = multibyte_->decode(QByteArrayView(&byte, 1));
        ++mbPending_;
        if (!out.isEmpty()) {
            mbPending_ = 0;
            for (QChar c : out)
                Char(c);
        } else if (mbPending_ >= 4) {
            EndMultibyte();
        }
    }

    // Anything but a byte of text drops a character left incomplete.
    void EndMultibyte()
    {
        if (mbPending_ == 0)
            return;
        mbPending_ = 0;
        if (multibyte_)
            multibyte_->resetState();
    }

    // ------------------------------------------------------------ text and paragraphs

    void Char(QChar c)
    {
        if (Top().dest != Dest::Text)
            return;
        const char16_t u = c.unicode();
        if (u == 0x2029) {
            Paragraph();
            return;
        }
        // Characters the document keeps for its own structure, and controls.
        if ((u < 0x20 && u != '\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0xFEFF)
            return;
        afterNestedCell_ = false;
        if (pendingCells_ > 0) {
            const int cells = pendingCells_;
            pendingCells_ = 0;
            cellBlank_ = false;
            for (int k = 0; k < cells; ++k)
                Append(QChar('\t'));
        }
        if (cellBlank_) {
            cellBlank_ = false;
            if (!paraText_.isEmpty() && paraText_.back() != QChar(' ') && u != ' ')
                Append(QChar(' '));
        }
        Append(c);
    }

    void Append(QChar c)
    {
        if (pendingPar_) {
            pendingPar_ = false;
            WriteParagraph(parPara_, parChar_);
        }
        const char16_t u = c.unicode();
        if (paraText_.size() >= kLongestParagraph - kParagraphSlack &&
            (u == ' ' || paraText_.size() >= kLongestParagraph)) {
            // A run too long for one paragraph continues in a new one with
            // the same formats (the blank it was cut at starts that one).
            EndRun();
            WriteParagraph(Top().para, Top().chr);
        }
        const CharState& s = Top().chr;
        if (runs_.empty() || runs_.back().format || !(runs_.back().state == s)) {
            EndRun();
            runs_.push_back(TextRun{0, s, std::nullopt});
        }
        ++runs_.back().length;
        paraText_.append(c);
    }

    // A run takes its format when it ends, from the fonts and colours known
    // then.
    // A font, colour or default font is about to change what a run's state
    // means: the text read so far keeps the format it was read with (its
    // bytes were decoded by the fonts known then), and later text starts a
    // new run whose format is made from the new tables.
    void BeforeTablesChange()
    {
        EndRun();
    }

    void AfterTablesChange()
    {
        formats_.clear();
        byteFont_ = -2;
    }

    void EndRun()
    {
        if (!runs_.empty() && !runs_.back().format)
            runs_.back().format = CharFormat(runs_.back().state);
    }

    // A paragraph mark inside a table cell keeps the row on one line.
    void CellParagraph()
    {
        cellBlank_ = true;
    }

    // Ends the paragraph being read. It is written when the next one starts
    // (or the text ends), so that a final \par opens no empty paragraph.
    void Paragraph()
    {
        if (Top().dest != Dest::Text)
            return;
        pendingCells_ = 0;
        cellBlank_ = false;
        afterNestedCell_ = false;
        if (pendingPar_)
            WriteParagraph(parPara_, parChar_);
        EndRun();
        pendingPar_ = true;
        parPara_ = Top().para;
        parChar_ = Top().chr;
    }

    // Writes the paragraph read so far as a block of the document, with the
    // paragraph format it ends with; an empty one takes the character format
    // of its paragraph mark, which sets its height. A block's character
    // format is otherwise that of the text before it, as Qt gives a block
    // inserted after that text.
    void WriteParagraph(const ParaState& para, const CharState& mark)
    {
        const bool empty = paraText_.isEmpty();
        QTextCharFormat markFormat;
        if (empty)
            markFormat = CharFormat(mark);
        if (blocks_ == 0) {
            cursor_.setBlockFormat(BlockFormat(para));
            if (empty)
                cursor_.setBlockCharFormat(markFormat);
        } else {
            cursor_.insertBlock(BlockFormat(para), empty ? markFormat : textEnd_);
        }
        qsizetype at = 0;
        for (const TextRun& r : runs_) {
            cursor_.insertText(paraText_.sliced(at, r.length), r.format ? *r.format : CharFormat(r.state));
            at += r.length;
        }
        textEnd_ = empty ? markFormat : runs_.back().format ? *runs_.back().format : CharFormat(runs_.back().state);
        ++blocks_;
        paraText_.clear();
        runs_.clear();
    }

    void Finish()
    {
        if (depth_ == 0)
            return;
        EndRun();
        // A final \par ends the last paragraph instead of opening an empty one.
        if (pendingPar_)
            WriteParagraph(parPara_, parChar_);
        else
            WriteParagraph(Top().para, Top().chr);
    }

    // ------------------------------------------------------------ formats

    const QTextCharFormat& CharFormat(const CharState& s)
    {
        auto it = formats_.find(s);
        if (it != formats_.end())
            return it->second;
        if (formats_.size() >= 4096)
            formats_.clear();
        return formats_.emplace(s, MakeCharFormat(s)).first->second;
    }

    QTextCharFormat MakeCharFormat(const CharState& s) const
    {
        QTextCharFormat f;
        const FontEntry& font = FontOf(s);
        if (!font.name.isEmpty()) {
            f.setFontFamilies(QStringList{font.name});
            f.setFontStyleHint(font.hint);
        }
        f.setFontPointSize(s.hundredths > 0 ? s.hundredths / 100.0 : s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (s.script == Script::Super)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (s.script == Script::Sub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (s.color > 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)])
            f.setForeground(*colors_[size_t(s.color)]);
        return f;
    }

    const QTextBlockFormat& BlockFormat(const ParaState& p)
    {
        if (!blockFormatState_ || !(*blockFormatState_ == p)) {
            blockFormat_ = MakeBlockFormat(p);
            blockFormatState_ = p;
        }
        return blockFormat_;
    }

    static QTextBlockFormat MakeBlockFormat(const ParaState& p)
    {
        QTextBlockFormat f;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                               Qt::AlignJustify};
        f.setAlignment(aligns[std::clamp(p.align, 0, 3)]);
        f.setLeftMargin(p.li / kTwipsPerPixel);
        f.setRightMargin(p.ri / kTwipsPerPixel);
        f.setTextIndent(p.fi / kTwipsPerPixel);
        f.setTopMargin(p.sb / kTwipsPerPixel);
        f.setBottomMargin(p.sa / kTwipsPerPixel);
        if (p.li)
            f.setProperty(kRtfLeftIndentTwips, p.li);
        if (p.ri)
            f.setProperty(kRtfRightIndentTwips, p.ri);
        if (p.fi)
            f.setProperty(kRtfFirstIndentTwips, p.fi);
        if (p.sb)
            f.setProperty(kRtfSpaceBeforeTwips, p.sb);
        if (p.sa)
            f.setProperty(kRtfSpaceAfterTwips, p.sa);
        return f;
    }

    const std::string& in_;
    QTextCursor cursor_;

    struct Saved {
        long long depth;
        Group state;
    };
    Group cur_;
    std::vector<Saved> saved_; // the states that the open groups started with, where they changed
    long long depth_ = 0;      // groups open; 0 before the first brace
    bool done_ = false;
    int skip_ = 0; // fallback characters of \uN still to skip

    int deff_ = 0;
    int docCodePage_ = kDefaultCodePage;
    std::map<int, FontEntry> fonts_;
    int fontNum_ = -1;
    std::string fontName_;
    QFont::StyleHint fontHint_ = QFont::AnyStyle;
    int fontCharset_ = -1;
    int fontCodePage_ = 0;

    // How bytes of text are read in the font last seen (byteFont_ -2: not
    // chosen yet); the table is null for code page 1252.
    int byteFont_ = -2;
    SymbolFont byteSymbol_ = SymbolFont::None;
    const CodePage* byteTable_ = nullptr;
    std::optional<QStringDecoder> multibyte_;
    const CodePage* multibyteTable_ = nullptr;
    int mbPending_ = 0; // bytes of an incomplete character given to multibyte_

    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    // The paragraph being read, in runs of one character state.
    struct TextRun {
        qsizetype length;
        CharState state;
        std::optional<QTextCharFormat> format; // set when the run ends
    };
    QString paraText_;
    std::vector<TextRun> runs_;
    int blocks_ = 0;              // blocks written
    QTextCharFormat textEnd_;     // the format at the end of what is written
    bool pendingPar_ = false;     // the paragraph read so far has ended
    ParaState parPara_;           // ... with these formats
    CharState parChar_;
    int pendingCells_ = 0;            // cells ended since the row's last text
    bool afterNestedCell_ = false;    // a nested table's cell ended just now
    bool cellBlank_ = false;          // a paragraph mark inside a cell
    int footnotes_ = 0;

    std::unordered_map<CharState, QTextCharFormat, CharStateHash> formats_;
    std::optional<ParaState> blockFormatState_;
    QTextBlockFormat blockFormat_;
};

void ReadPlainText(const std::string& bytes, QTextDocument& doc)
{
    QString text = FromCp1252(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Control characters other than TAB and the line ends carry nothing a
    // reader could see, and rich text cannot hold them: drop them here too.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n'; });
    // Lines too long for one paragraph are cut as in rich text.
    QString cut;
    cut.reserve(text.size() + text.size() / (kLongestParagraph - kParagraphSlack) + 1);
    qsizetype line = 0;
    for (QChar c : std::as_const(text)) {
        if (c == '\n') {
            line = 0;
        } else if (line >= kLongestParagraph - kParagraphSlack && (c == ' ' || line >= kLongestParagraph)) {
            cut.append(QLatin1Char('\n'));
            line = 0;
        }
        if (c != '\n')
            ++line;
        cut.append(c);
    }
    QTextCursor cursor(&doc);
    cursor.insertText(cut);
}

} // namespace

bool LooksLikeRtf(const std::string& bytes)
{
    return bytes.compare(0, 5, "{\\rtf") == 0;
}

void ReadRtf(const std::string& bytes, QTextDocument& doc)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    {
        // Emptied and filled in one edit, so that a view of the document
        // sees one new document and lays it out a part at a time, between
        // other events, rather than all at once.
        QTextCursor batch(&doc);
        batch.beginEditBlock();
        doc.clear();
        if (LooksLikeRtf(bytes)) {
            Reader reader(bytes, doc);
            reader.Run();
        } else {
            ReadPlainText(bytes, doc);
        }
        batch.endEditBlock();
    }
    doc.setUndoRedoEnabled(undo);
}

} // namespace bb

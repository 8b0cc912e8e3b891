// RTF reader: a single pass over the bytes with an explicit stack of group
// states (no recursion), building the document through one QTextCursor.
#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace bb {

namespace {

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

struct CharState {
    int font = -1;        // font number of the font table, -1 = \deff
    int halfPoints = 24;  // \fsN
    int hundredths = -1;  // \bbfshN, exact size in 1/100 pt; -1 = from halfPoints
    int color = 0;        // \cfN, 0 = automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0; // twips
    bool operator==(const ParaState&) const = default;
};

enum class Dest { Text, FontTable, ColorTable, Skip };

struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct FontEntry {
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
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

bool IsSkippedDestination(std::string_view w)
{
    static const char* const names[] = {
        "info", "stylesheet", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "filetbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "generator", "nonshppict",
        "fldinst", "shp", "shpinst", "author", "operator", "title", "subject", "keywords",
        "comment", "doccomm", "bkmkstart", "bkmkend", "pn", "pntext", "private", "userprops",
        "template", "mmathPr", "wgrffmtfilter", "pgdsctbl", "protusertbl", "xe", "tc", "txe",
    };
    for (const char* n : names)
        if (w == n)
            return true;
    return false;
}

class Reader {
public:
    Reader(const std::string& in, QTextDocument& doc) : in_(in), doc_(doc), cursor_(&doc) {}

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
                if (stack_.empty())
                    continue; // text before the first brace
                if (c == '\r' || c == '\n' || c == 0)
                    continue;
                Byte(c);
            }
        }
        Finish();
    }

private:
    Group& Top() { return stack_.back(); }

    void OpenGroup()
    {
        skip_ = 0;
        if (stack_.empty()) {
            stack_.push_back(Group{});
            return;
        }
        if (int(stack_.size()) >= kRtfMaxDepth) {
            ++overflow_; // deeper groups share the deepest state kept
            return;
        }
        stack_.push_back(stack_.back());
    }

    void CloseGroup()
    {
        skip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty())
            return;
        if (Top().dest == Dest::FontTable)
            CommitFont();
        if (stack_.size() == 1) {
            done_ = true; // the outermost group ends the document
            return;
        }
        stack_.pop_back();
    }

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
            if (stack_.empty())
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
        if (stack_.empty())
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
        SimpleSymbol(c);
        return i;
    }

    void SimpleSymbol(unsigned char c)
    {
        if (c == '*') {
            Top().dest = Dest::Skip;
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            Byte(c, true);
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
        Group& g = Top();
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
        const bool on = !hasParam || param != 0;
        CharState& ch = g.chr;
        ParaState& pa = g.para;
        if (w == "par" || w == "sect" || w == "page") {
            Paragraph();
        } else if (w == "line") {
            Char(QChar(QChar::LineSeparator));
        } else if (w == "tab") {
            Char(QChar('\t'));
        } else if (w == "cell") {
            Char(QChar('\t'));
        } else if (w == "row") {
            Paragraph();
        } else if (w == "u") {
            if (!hasParam)
                return;
            long long v = param;
            if (v < 0)
                v += 65536;
            if (v < 0 || v > 0xFFFF)
                v = '?';
            if (skip_ > 0)
                skip_ = 0;
            Char(QChar(char16_t(v)));
            skip_ = g.uc;
        } else if (w == "uc") {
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
        } else if (w == "deff") {
            deff_ = Clamp(param, 0, 1 << 20);
        } else if (w == "fonttbl") {
            g.dest = Dest::FontTable;
            fontNum_ = -1;
            fontName_.clear();
        } else if (w == "colortbl") {
            g.dest = Dest::ColorTable;
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        } else if (w == "emdash") {
            Char(QChar(0x2014));
        } else if (w == "endash") {
            Char(QChar(0x2013));
        } else if (w == "bullet") {
            Char(QChar(0x2022));
        } else if (w == "lquote") {
            Char(QChar(0x2018));
        } else if (w == "rquote") {
            Char(QChar(0x2019));
        } else if (w == "ldblquote") {
            Char(QChar(0x201C));
        } else if (w == "rdblquote") {
            Char(QChar(0x201D));
        } else if (IsSkippedDestination(w)) {
            g.dest = Dest::Skip;
        }
        // Everything else (\rtf, \ansi, \ansicpg, \deflang, \viewkind, \lang,
        // \nowidctlpar, ...) changes nothing that is shown.
    }

    void FontTableWord(std::string_view w, bool hasParam, long long param)
    {
        if (w == "f") {
            CommitFont();
            fontNum_ = hasParam ? Clamp(param, 0, 1 << 20) : -1;
            fontHint_ = QFont::AnyStyle;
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
        } else if (IsSkippedDestination(w) || w == "panose" || w == "falt") {
            Top().dest = Dest::Skip;
        }
        // \fprq, \fcharset, \cpg: the text is code page 1252 whatever they say.
    }

    void CommitFont()
    {
        if (fontNum_ < 0)
            return;
        QString name = FromCp1252(fontName_).trimmed();
        if (!name.isEmpty() || !fonts_.count(fontNum_))
            fonts_[fontNum_] = FontEntry{name, fontHint_};
        fontNum_ = -1;
        fontName_.clear();
    }

    // A byte of text (raw or from \'hh and escapes), code page 1252.
    void Byte(unsigned char b, bool escaped = false)
    {
        Group& g = Top();
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';' && !escaped)
                CommitFont();
            else if (fontNum_ >= 0 && fontName_.size() < 256)
                fontName_.push_back(char(b));
            return;
        case Dest::ColorTable:
            if (b == ';') {
                if (colors_.size() < 4096) {
                    if (colorSet_)
                        colors_.push_back(QColor(red_, green_, blue_));
                    else
                        colors_.push_back(std::nullopt);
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
        if (b == '\t') {
            Char(QChar('\t'));
            return;
        }
        if (b < 0x20 && !escaped)
            return;
        Char(Cp1252Char(b));
    }

    void Char(QChar c)
    {
        Group& g = Top();
        if (g.dest != Dest::Text)
            return;
        const char16_t u = c.unicode();
        if (u == 0x2029) {
            Paragraph();
            return;
        }
        // Characters the document keeps for its own structure, and controls.
        if ((u < 0x20 && u != '\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0xFEFF)
            return;
        if (pendingPar_)
            InsertParagraphBreak();
        if (blockLength_ >= kLongestParagraph - kParagraphSlack &&
            (u == ' ' || blockLength_ >= kLongestParagraph)) {
            // A run too long for one paragraph continues in a new one with
            // the same formats (the blank it was cut at starts that one).
            Flush();
            EndBlock(g.para, g.chr);
            cursor_.insertBlock();
            blockLength_ = 0;
        }
        if (!text_.isEmpty() && g.chr != textState_)
            Flush();
        if (text_.isEmpty())
            textState_ = g.chr;
        text_.append(c);
        ++blockLength_;
        blockHasText_ = true;
    }

    void Flush()
    {
        if (text_.isEmpty())
            return;
        cursor_.insertText(text_, CharFormat(textState_));
        text_.clear();
    }

    void Paragraph()
    {
        if (Top().dest != Dest::Text)
            return;
        if (pendingPar_)
            InsertParagraphBreak();
        Flush();
        pendingPar_ = true;
        parPara_ = Top().para;
        parChar_ = Top().chr;
    }

    void InsertParagraphBreak()
    {
        pendingPar_ = false;
        EndBlock(parPara_, parChar_);
        cursor_.insertBlock();
        blockHasText_ = false;
        blockLength_ = 0;
    }

    // Gives the block now ending its paragraph format; an empty block also
    // takes the character format of its paragraph mark, which sets its height.
    void EndBlock(const ParaState& para, const CharState& mark)
    {
        cursor_.setBlockFormat(BlockFormat(para));
        if (!blockHasText_) {
            const QTextCharFormat f = CharFormat(mark);
            cursor_.setBlockCharFormat(f);
        }
    }

    void Finish()
    {
        if (stack_.empty())
            return;
        Flush();
        if (pendingPar_) {
            pendingPar_ = false;
            EndBlock(parPara_, parChar_); // the final paragraph mark
        } else {
            EndBlock(Top().para, Top().chr);
        }
    }

    QTextCharFormat CharFormat(const CharState& s) const
    {
        QTextCharFormat f;
        const int fontNum = s.font >= 0 ? s.font : deff_;
        auto it = fonts_.find(fontNum);
        if (it == fonts_.end())
            it = fonts_.find(deff_);
        if (it != fonts_.end() && !it->second.name.isEmpty()) {
            f.setFontFamilies(QStringList{it->second.name});
            f.setFontStyleHint(it->second.hint);
        }
        f.setFontPointSize(s.hundredths > 0 ? s.hundredths / 100.0 : s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (s.color > 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)])
            f.setForeground(*colors_[size_t(s.color)]);
        return f;
    }

    static QTextBlockFormat BlockFormat(const ParaState& p)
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
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::vector<Group> stack_;
    int overflow_ = 0;
    bool done_ = false;
    int skip_ = 0; // fallback characters of \uN still to skip

    int deff_ = 0;
    std::map<int, FontEntry> fonts_;
    int fontNum_ = -1;
    std::string fontName_;
    QFont::StyleHint fontHint_ = QFont::AnyStyle;

    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    QString text_;
    CharState textState_;
    bool blockHasText_ = false;
    int blockLength_ = 0;   // characters in the paragraph being read
    bool pendingPar_ = false;
    ParaState parPara_;
    CharState parChar_;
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
    doc.clear();
    {
        QTextCursor batch(&doc);
        batch.beginEditBlock();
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

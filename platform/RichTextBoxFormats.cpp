// The rich-text box's formats: those of the selection (fonts, sizes,
// colours, styles, alignment), and the sizes and colours set on the text for
// showing only, which the stored text does not keep.
#include "platform/RichTextBox.h"

#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace bb {

namespace {

long ToBgr(const QColor& c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

bool IsBold(const QTextCharFormat& f)
{
    return f.fontWeight() > QFont::Medium;
}

// The formats SelFontSize and SelColor set, also for showing only.
QTextCharFormat SizeFormat(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(std::min(points, 1638.0));
    return f;
}

QTextCharFormat ColorFormat(long bgr)
{
    QTextCharFormat f;
    f.setForeground(QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    return f;
}

} // namespace

// ---------------------------------------------------------------- formats

std::vector<QTextCharFormat> RichTextBox::SelectionFormats() const
{
    const QTextCursor c = textCursor();
    std::vector<QTextCharFormat> formats;
    if (c.hasSelection()) {
        const int from = c.selectionStart();
        const int to = c.selectionEnd();
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= from || f.position() >= to)
                    continue;
                formats.push_back(f.charFormat());
            }
        }
    }
    if (formats.empty())
        formats.push_back(c.charFormat());
    return formats;
}

void RichTextBox::ApplyCharFormat(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    SuspendLayoutForLargeSelection(c);
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        mergeCurrentCharFormat(f); // what is typed next
}

long RichTextBox::SelColor() const
{
    long color = -2;
    for (const QTextCharFormat& f : SelectionFormats()) {
        const long c = f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush
                           ? ToBgr(f.foreground().color())
                           : 0;
        if (color == -2)
            color = c;
        else if (color != c)
            return -1;
    }
    return color;
}

void RichTextBox::SelColor(long bgr)
{
    ApplyCharFormat(ColorFormat(bgr));
}

double RichTextBox::SelFontSize() const
{
    double size = -1;
    for (const QTextCharFormat& f : SelectionFormats()) {
        const double s = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                    : document()->defaultFont().pointSizeF();
        if (size < 0)
            size = s;
        else if (size != s)
            return 0;
    }
    return size;
}

void RichTextBox::SelFontSize(double points)
{
    if (points > 0)
        ApplyCharFormat(SizeFormat(points));
}

bool RichTextBox::SelBold() const
{
    const auto formats = SelectionFormats();
    return std::all_of(formats.begin(), formats.end(), IsBold);
}

void RichTextBox::SelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    ApplyCharFormat(f);
}

bool RichTextBox::SelItalic() const
{
    const auto formats = SelectionFormats();
    return std::all_of(formats.begin(), formats.end(), [](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::SelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    ApplyCharFormat(f);
}

bool RichTextBox::SelUnderline() const
{
    const auto formats = SelectionFormats();
    return std::all_of(formats.begin(), formats.end(),
                       [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::SelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    ApplyCharFormat(f);
}

int RichTextBox::SelAlignment() const
{
    const QTextCursor c = textCursor();
    int result = -2;
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        const int v = (a & Qt::AlignRight) ? rtfRight : (a & Qt::AlignHCenter) ? rtfCenter : rtfLeft;
        if (result == -2)
            result = v;
        else if (result != v)
            return rtfMixed;
        if (b == last)
            break;
    }
    return result == -2 ? rtfLeft : result;
}

void RichTextBox::SelAlignment(int alignment)
{
    QTextBlockFormat f;
    f.setAlignment(alignment == rtfRight ? Qt::AlignRight : alignment == rtfCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCursor c = textCursor();
    SuspendLayoutForLargeSelection(c);
    c.mergeBlockFormat(f);
}

// ---------------------------------------------------------------- shown only

namespace {

// What a piece of text had before a size or a colour for showing only was
// set on it: its size in points (-1: none of its own) and its colour (a
// brush, or false: none of its own).
constexpr int kStoredSize = QTextFormat::UserProperty + 0x2701;
constexpr int kStoredColor = QTextFormat::UserProperty + 0x2702;

struct Piece {
    int start;
    int end;
    QTextCharFormat format;
};

// Calls visit(start, end, formatIndex) for the runs of one character format
// between from and to, paragraph marks included (a mark's format is the next
// paragraph's character format), in the order of the text.
template <typename Visit>
void ForEachPiece(const QTextDocument& doc, int from, int to, Visit visit)
{
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int s = std::max(from, f.position());
            const int e = std::min(to, f.position() + f.length());
            if (s < e)
                visit(s, e, f.charFormatIndex());
        }
        const int mark = b.position() + b.length() - 1;
        const QTextBlock next = b.next();
        if (next.isValid() && mark >= from && mark < to)
            visit(mark, mark + 1, next.charFormatIndex());
    }
}

std::vector<Piece> PiecesOf(const QTextDocument& doc, int from, int to)
{
    const QList<QTextFormat> formats = doc.allFormats();
    std::vector<Piece> pieces;
    ForEachPiece(doc, from, to, [&](int s, int e, int index) {
        pieces.push_back({s, e, formats.value(index).toCharFormat()});
    });
    return pieces;
}

// The marks of what a format had, for a format that has none yet.
QTextCharFormat KeptOf(const QTextCharFormat& f)
{
    QTextCharFormat keep;
    keep.setProperty(kStoredSize, f.hasProperty(QTextFormat::FontPointSize) ? f.property(QTextFormat::FontPointSize)
                                                                            : QVariant(-1.0));
    keep.setProperty(kStoredColor, f.hasProperty(QTextFormat::ForegroundBrush)
                                       ? f.property(QTextFormat::ForegroundBrush)
                                       : QVariant(false));
    return keep;
}

// A format with what it had back in place of what it shows.
QTextCharFormat StoredOf(QTextCharFormat f)
{
    const QVariant size = f.property(kStoredSize);
    if (size.toDouble() > 0)
        f.setProperty(QTextFormat::FontPointSize, size);
    else
        f.clearProperty(QTextFormat::FontPointSize);
    const QVariant color = f.property(kStoredColor);
    if (color.typeId() == QMetaType::QBrush)
        f.setProperty(QTextFormat::ForegroundBrush, color);
    else
        f.clearProperty(QTextFormat::ForegroundBrush);
    f.clearProperty(kStoredSize);
    f.clearProperty(kStoredColor);
    return f;
}

} // namespace

void RichTextBox::ApplyShownFormat(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        // What is typed next.
        QTextCharFormat next = f;
        if (!currentCharFormat().hasProperty(kStoredSize))
            next.merge(KeptOf(currentCharFormat()));
        mergeCurrentCharFormat(next);
        return;
    }
    SuspendLayoutForLargeSelection(c);
    // One change: the marks of what each piece had, with the format shown.
    // Neighbouring pieces that get the same marks (or that have theirs
    // already) take them and the format in one merge: a long text of one
    // size and colour is a few merges, not one for each of its runs.
    // The runs are found first and changed afterwards: a change may join
    // the pieces it changes with their neighbours.
    struct Run {
        int start;
        int end;
        QTextCharFormat marks;
    };
    std::vector<Run> runs;
    const QList<QTextFormat> formats = document()->allFormats();
    std::unordered_map<int, QTextCharFormat> marksOf; // worked out once for each format
    ForEachPiece(*document(), c.selectionStart(), c.selectionEnd(), [&](int s, int e, int index) {
        auto known = marksOf.find(index);
        if (known == marksOf.end()) {
            const QTextCharFormat format = formats.value(index).toCharFormat();
            known = marksOf.emplace(index, format.hasProperty(kStoredSize) ? QTextCharFormat() : KeptOf(format)).first;
        }
        if (!runs.empty() && runs.back().end == s && runs.back().marks == known->second)
            runs.back().end = e;
        else
            runs.push_back({s, e, known->second});
    });
    c.beginEditBlock();
    QTextCursor range(document());
    for (const Run& run : runs) {
        QTextCharFormat merged = run.marks;
        merged.merge(f);
        range.setPosition(run.start);
        range.setPosition(run.end, QTextCursor::KeepAnchor);
        range.mergeCharFormat(merged);
    }
    c.endEditBlock();
}

void RichTextBox::ShowSelFontSize(double points)
{
    if (points > 0)
        ApplyShownFormat(SizeFormat(points));
}

void RichTextBox::ShowSelColor(long bgr)
{
    ApplyShownFormat(ColorFormat(bgr));
}

std::unique_ptr<QTextDocument> RichTextBox::StoredDocument() const
{
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc.get());
    const int end = std::max(0, doc->characterCount() - 1);
    for (const Piece& p : PiecesOf(*doc, 0, end)) {
        if (!p.format.hasProperty(kStoredSize))
            continue;
        c.setPosition(p.start);
        c.setPosition(p.end, QTextCursor::KeepAnchor);
        c.setCharFormat(StoredOf(p.format));
    }
    // The first paragraph's own character format (an emptied box's).
    const QTextCharFormat first = doc->begin().charFormat();
    if (first.hasProperty(kStoredSize)) {
        c.setPosition(0);
        c.setBlockCharFormat(StoredOf(first));
    }
    return doc;
}

std::string RichTextBox::StoredTextRTF() const
{
    return WriteRtf(*StoredDocument());
}

} // namespace bb

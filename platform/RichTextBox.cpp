#include "platform/RichTextBox.h"

#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintDevice>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

namespace bb {

namespace {

// Texts at least this long are not laid out while their box is hidden. No
// recipe comes near it; a damaged record of megabytes does.
constexpr int kLargeText = 100000;

struct DisplayLine {
    double top = 0;
    double bottom = 0;
    int start = 0; // document position of the line's first character
};

// Every display line of the laid-out document, top to bottom.
std::vector<DisplayLine> DisplayLines(const QTextDocument& doc)
{
    std::vector<DisplayLine> lines;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->documentSize(); // finishes the layout
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.isVisible())
            continue;
        const QTextLayout* tl = b.layout();
        if (!tl)
            continue;
        const double blockTop = layout->blockBoundingRect(b).top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = blockTop + line.y();
            lines.push_back(DisplayLine{top, top + line.height(), b.position() + line.textStart()});
        }
    }
    return lines;
}

// The scroll value that puts line i at the top of the view.
int LineTopValue(const std::vector<DisplayLine>& lines, int i)
{
    if (i <= 0)
        return 0;
    return int(std::ceil(lines[size_t(i)].top - 0.01));
}

QString ToDocumentText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n'; });
    return t;
}

} // namespace

QString DocumentText(const QTextDocument& doc)
{
    QString t = doc.toRawText();
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\r'));
    t.replace(QChar(QChar::LineSeparator), QLatin1Char('\v'));
    return t;
}

struct RichTextBox::LineCache {
    std::vector<DisplayLine> lines;
    quint64 changes = 0;
};

RichTextBox::~RichTextBox() = default;

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // Anything that may move a display line: the text, its formats, a new
    // width or font (Qt lays the text out again and asks for a repaint).
    auto changed = [this] { ++layoutChanges_; };
    connect(document(), &QTextDocument::contentsChange, this, changed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, changed);
    setAcceptRichText(false); // HTML is not taken; rich text comes as RTF (below)
    document()->setUndoRedoEnabled(true);
    setTabStopDistance(48); // tab stops every half inch
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (loading_)
            return;
        RestoreTypingFormat();
        emit Change();
    });
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] { KeepTypingFormat(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::OnSelectionMoved);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::OnSelectionMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RichTextBox::OnScrolled);
}

// ---------------------------------------------------------------- content

void RichTextBox::Load(const std::function<void()>& fill)
{
    if (BeforeReplace)
        BeforeReplace();
    loading_ = true;
    // The box holds no caret while the text goes in. One left in the
    // document would be carried along by the insertions and end up selecting
    // the whole new text; moving it back to the start below would then have
    // the whole text laid out at once, rather than a part at a time.
    setTextCursor(QTextCursor());
    fill();
    loading_ = false;
    QTextCursor c(document());
    setTextCursor(c);
    // Typing in the box, emptied or not, goes on in the format of the text
    // loaded (at its start).
    typingFormat_ = c.charFormat();
    emit Change();
    OnSelectionMoved();
}

void RichTextBox::KeepTypingFormat()
{
    if (loading_ || restoringFormat_ || TextLength() == 0)
        return;
    typingFormat_ = currentCharFormat();
}

void RichTextBox::RestoreTypingFormat()
{
    // Qt keeps no character format in an empty document: the caret would
    // fall back to the box's own font. The format of the text that was there
    // is put on the empty paragraph and the caret instead.
    if (restoringFormat_ || TextLength() != 0 || !typingFormat_.isValid())
        return;
    if (currentCharFormat() == typingFormat_ && QTextCursor(document()).blockCharFormat() == typingFormat_)
        return;
    restoringFormat_ = true;
    QTextCursor c(document());
    c.setBlockCharFormat(typingFormat_);
    setCurrentCharFormat(typingFormat_);
    restoringFormat_ = false;
}

void RichTextBox::keyPressEvent(QKeyEvent* e)
{
    // Alt with a key is a command (a menu, a window's own key), never text.
    // Ctrl and Alt together may be AltGr, which types.
    const Qt::KeyboardModifiers m = e->modifiers();
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !e->text().isEmpty()) {
        e->ignore();
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!enter || isReadOnly() || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    const QTextCharFormat format = TextLength() == 0 && typingFormat_.isValid() ? typingFormat_ : currentCharFormat();
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertBlock(c.blockFormat(), format);
    c.endEditBlock();
    setTextCursor(c);
    setCurrentCharFormat(format);
    ensureCursorVisible();
    e->accept();
}

std::string RichTextBox::TextRTF() const
{
    return WriteRtf(*document());
}

void RichTextBox::TextRTF(const std::string& rtf)
{
    Load([&] { ReadRtf(rtf, *document()); });
}

QString RichTextBox::Text() const
{
    return DocumentText(*document());
}

void RichTextBox::Text(const QString& text)
{
    if (text.startsWith(QLatin1String("{\\rtf"))) {
        TextRTF(ToCp1252(text));
        return;
    }
    Load([&] {
        QTextDocument* doc = document();
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCursor c(doc);
        const QTextCharFormat f = c.charFormat(); // the first character's format
        c.select(QTextCursor::Document);
        c.insertText(ToDocumentText(text), f);
        doc->setUndoRedoEnabled(undo);
    });
}

int RichTextBox::TextLength() const
{
    return std::max(0, document()->characterCount() - 1);
}

// ---------------------------------------------------------------- selection

void RichTextBox::SelectRange(int anchor, int position)
{
    const int len = TextLength();
    anchor = std::clamp(anchor, 0, len);
    position = std::clamp(position, 0, len);
    // A caret sent where the text is not laid out yet would have it laid out
    // that far (a cursor lays out its own line when it moves).
    const QTextLayout* target = document()->findBlock(position).layout();
    if (!target || target->lineCount() == 0)
        SuspendLayoutWhileHidden();
    caretSetWhileSuspended_ = layoutSuspended_;
    QTextCursor c(document());
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    LayOutTo(position);
    setTextCursor(c); // also scrolls the caret into view
}

void RichTextBox::LayOutTo(int position)
{
    if (layoutSuspended_)
        return;
    document()->documentLayout()->blockBoundingRect(document()->findBlock(position));
    SyncScrollRange();
}

void RichTextBox::SyncScrollRange()
{
    // Qt lays a long text out a part at a time and gives the box the height
    // laid out so far only from the event loop; a resize of the same width
    // has it take that height now, for code that scrolls at once.
    QWidget* view = viewport();
    QResizeEvent e(view->size(), view->size());
    QCoreApplication::sendEvent(view, &e);
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::SelStart(int pos)
{
    SelectRange(pos, pos);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SelLength(int len)
{
    const int start = SelStart();
    SelectRange(start, start + std::max(0, len));
}

QString RichTextBox::SelText() const
{
    QString t = textCursor().selectedText();
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\r'));
    t.replace(QChar(QChar::LineSeparator), QLatin1Char('\v'));
    return t;
}

void RichTextBox::SelText(const QString& text)
{
    QTextCursor c = textCursor();
    c.insertText(ToDocumentText(text));
    setTextCursor(c);
}

std::string RichTextBox::SelRTF() const
{
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        QTextCursor(&part).insertFragment(c.selection());
    return WriteRtf(part);
}

void RichTextBox::SelRTF(const std::string& rtf)
{
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    ReadRtf(rtf, part);
    QTextCursor c = textCursor();
    c.insertFragment(QTextDocumentFragment(&part));
    setTextCursor(c);
}

void RichTextBox::Span(const QString& chars, bool forward, bool negate)
{
    // Reads the text a paragraph at a time from the selection on, not the
    // whole text: spanning a recipe's first line reads that line only.
    const QTextDocument* doc = document();
    const int length = TextLength();
    QTextBlock block;
    QString blockText; // the block's text and mark, as Text() gives them
    auto charAt = [&](int pos) {
        if (!block.isValid() || pos < block.position() || pos >= block.position() + block.length()) {
            block = doc->findBlock(pos);
            blockText = block.text() + doc->characterAt(block.position() + block.length() - 1);
            blockText.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\r'));
            blockText.replace(QChar(QChar::LineSeparator), QLatin1Char('\v'));
        }
        return blockText.at(pos - block.position());
    };
    const QTextCursor c = textCursor();
    int start = c.selectionStart();
    int end = c.selectionEnd();
    auto spanned = [&](QChar ch) { return chars.contains(ch) != negate; };
    if (forward) {
        while (end < length && spanned(charAt(end)))
            ++end;
        SelectRange(start, end);
    } else {
        while (start > 0 && spanned(charAt(start - 1)))
            --start;
        SelectRange(end, start);
    }
}

int RichTextBox::Find(const QString& text, int start, int end, int options)
{
    if (text.isEmpty())
        return -1;
    const int len = TextLength();
    int from = 0;
    int to = len;
    if (start < 0 && end < 0) {
        const QTextCursor c = textCursor();
        from = c.selectionStart();
        to = c.hasSelection() ? c.selectionEnd() : len;
    } else {
        from = std::max(0, start);
        to = end < 0 ? len : std::min(end, len);
    }
    if (from > to)
        return -1;
    QTextDocument::FindFlags flags;
    if (options & rtfMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    // Whole words: no letter or digit may continue the hit on a side where
    // the find text itself begins or ends with one. (Qt's own whole-word
    // option also refuses "\\i " before a word, as it ignores the find
    // text's own edges.)
    const bool wholeWord = (options & rtfWholeWord) != 0;
    const QString all = wholeWord ? Text() : QString();
    auto isWord = [](QChar c) { return c.isLetterOrNumber(); };
    const bool wordStart = isWord(text.front());
    const bool wordEnd = isWord(text.back());
    int at = from;
    while (at <= to) {
        const QTextCursor hit = document()->find(text, at, flags);
        if (hit.isNull() || hit.selectionStart() < from || hit.selectionEnd() > to)
            return -1;
        const int s = hit.selectionStart();
        const int e = hit.selectionEnd();
        if (wholeWord && ((wordStart && s > 0 && isWord(all.at(s - 1)))
                          || (wordEnd && e < all.size() && isWord(all.at(e))))) {
            at = s + 1;
            continue;
        }
        SelectRange(s, e);
        return s;
    }
    return -1;
}

// ---------------------------------------------------------------- clipboard

namespace {
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");
} // namespace

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(SelText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The selection as stored: text moved within the box, or copied to
    // another one, keeps its own sizes, not those it is shown at.
    const std::unique_ptr<QTextDocument> stored = StoredDocument();
    QTextCursor range(stored.get());
    range.setPosition(textCursor().selectionStart());
    range.setPosition(textCursor().selectionEnd(), QTextCursor::KeepAnchor);
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    if (range.hasSelection())
        QTextCursor(&part).insertFragment(range.selection());
    const std::string rtf = WriteRtf(part);
    data->setData(kRtfMime, QByteArray(rtf.data(), qsizetype(rtf.size())));
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    const QString format = source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlt;
    if (source->hasFormat(format)) {
        const QByteArray bytes = source->data(format);
        SelRTF(std::string(bytes.constData(), size_t(bytes.size())));
    } else if (source->hasText()) {
        SelText(source->text());
    }
    ensureCursorVisible();
}

// ---------------------------------------------------------------- look

bool RichTextBox::Locked() const
{
    return isReadOnly();
}

void RichTextBox::Locked(bool locked)
{
    setReadOnly(locked);
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

void RichTextBox::Transparent(bool on)
{
    transparent_ = on;
    UpdatePalette();
}

void RichTextBox::HideSelection(bool on)
{
    hideSelection_ = on;
    UpdatePalette();
}

void RichTextBox::UpdatePalette()
{
    QPalette p = palette();
    if (transparent_) {
        p.setColor(QPalette::Base, Qt::transparent);
        viewport()->setAutoFillBackground(false);
    } else {
        p.setColor(QPalette::Base, Qt::white);
        viewport()->setAutoFillBackground(true);
    }
    if (hideSelection_) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
    viewport()->update();
}

void RichTextBox::OnSelectionMoved()
{
    if (loading_)
        return;
    const int start = SelStart();
    const int length = SelLength();
    if (start == lastSelStart_ && length == lastSelLength_)
        return;
    lastSelStart_ = start;
    lastSelLength_ = length;
    emit SelChange();
}

// ---------------------------------------------------------------- layout while hidden

void RichTextBox::showEvent(QShowEvent* e)
{
    ResumeLayout();
    QTextEdit::showEvent(e);
}

void RichTextBox::SuspendLayoutWhileHidden()
{
    QTextDocument* doc = document();
    if (layoutSuspended_ || isVisible() || doc->characterCount() < kLargeText || doc->pageSize().isNull())
        return;
    layoutSuspended_ = true;
    suspendedPageSize_ = doc->pageSize();
    suspendedScroll_ = verticalScrollBar()->value();
    caretSetWhileSuspended_ = false;
    // Qt's layout does nothing for a document without a page size.
    doc->setPageSize(QSizeF(0, 0));
}

void RichTextBox::SuspendLayoutForLargeSelection(const QTextCursor& c)
{
    // A new format for a selection has Qt lay all of it out again.
    if (c.selectionEnd() - c.selectionStart() >= kLargeText)
        SuspendLayoutWhileHidden();
}

void RichTextBox::ResumeLayout()
{
    if (!layoutSuspended_)
        return;
    layoutSuspended_ = false;
    QTextDocument* doc = document();
    // A resize while hidden may have given the page its new width already.
    // Either way the whole text is laid out anew, a part at a time.
    if (doc->pageSize().isNull())
        doc->setPageSize(suspendedPageSize_);
    // The caret set meanwhile scrolls into view, as it would have then;
    // otherwise the box shows the place it showed, laid out that far.
    if (caretSetWhileSuspended_) {
        LayOutTo(textCursor().position());
        ensureCursorVisible();
        return;
    }
    doc->documentLayout()->hitTest(QPointF(0, suspendedScroll_ + viewport()->height()), Qt::FuzzyHit);
    SyncScrollRange();
    verticalScrollBar()->setValue(suspendedScroll_);
}

// ---------------------------------------------------------------- lines

void RichTextBox::SyncGeometry()
{
    ResumeLayout();
    // The resizes a shown box would have had. The scroll area's own places
    // its viewport; the viewport's (held back too while the box is hidden)
    // wraps the text to the new width, and the range follows. The text is
    // wrapped only for a window on the screen: until the window is shown,
    // nobody sees the lines, and a huge text is not laid out for nothing.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(size(), QSize());
        QCoreApplication::sendEvent(this, &e);
    }
    QWidget* view = viewport();
    if (view && window()->isVisible() && view->testAttribute(Qt::WA_PendingResizeEvent)) {
        view->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(view->size(), QSize());
        QCoreApplication::sendEvent(view, &e);
    }
}

const RichTextBox::LineCache& RichTextBox::Lines() const
{
    const_cast<RichTextBox*>(this)->ResumeLayout(); // measuring needs the layout
    document()->documentLayout()->documentSize();   // finishes the layout
    if (!lines_ || lines_->changes != layoutChanges_) {
        if (!lines_)
            lines_ = std::make_unique<LineCache>();
        lines_->lines = DisplayLines(*document());
        lines_->changes = layoutChanges_;
    }
    return *lines_;
}

int RichTextBox::LineCount() const
{
    return int(Lines().lines.size());
}

int RichTextBox::FirstVisibleLine() const
{
    const auto& lines = Lines().lines;
    const int y = verticalScrollBar()->value();
    const auto below = std::partition_point(lines.begin(), lines.end(),
                                            [y](const DisplayLine& l) { return l.bottom <= y; });
    if (below != lines.end())
        return int(below - lines.begin());
    return lines.empty() ? 0 : int(lines.size() - 1);
}

void RichTextBox::LineScroll(int n)
{
    const auto& lines = Lines().lines;
    if (lines.empty() || n == 0)
        return;
    SyncScrollRange(); // the whole text is laid out now
    const int first = FirstVisibleLine();
    const long long target = std::clamp<long long>((long long)first + n, 0, (long long)lines.size() - 1);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(LineTopValue(lines, int(target)), bar->minimum(), bar->maximum()));
}

int RichTextBox::LinesPerPage() const
{
    const auto& lines = Lines().lines;
    if (lines.empty())
        return 1;
    const int first = FirstVisibleLine();
    const double limit = LineTopValue(lines, first) + viewport()->height() + 0.01;
    int count = 0;
    for (size_t i = size_t(first); i < lines.size() && lines[i].bottom <= limit; ++i)
        ++count;
    return std::max(1, count);
}

void RichTextBox::wheelEvent(QWheelEvent* e)
{
    if (!wholeLines_) {
        QTextEdit::wheelEvent(e);
        return;
    }
    e->accept();
    if (e->modifiers() & Qt::ControlModifier)
        return;   // no zoom: the program sets the text's sizes
    // A notch is 120 eighths of a degree; a finer wheel adds up to notches.
    wheelAngle_ += e->angleDelta().y();
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0)
        LineScroll(-notches * QApplication::wheelScrollLines());
}

void RichTextBox::OnScrolled(int value)
{
    if (wholeLines_ && !snapping_) {
        QScrollBar* bar = verticalScrollBar();
        const auto& lines = Lines().lines;
        if (value > bar->minimum() && value < bar->maximum() && !lines.empty()) {
            // The line whose top is at or above the view's top, and the next.
            int lo = 0, hi = int(lines.size()) - 1; // the last line whose top is at or above
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (LineTopValue(lines, mid) <= value)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            const size_t i = size_t(lo);
            const int above = LineTopValue(lines, int(i));
            if (above != value) {
                const bool down = value > lastScroll_;
                int target = above;
                if (down && i + 1 < lines.size())
                    target = LineTopValue(lines, int(i + 1));
                target = std::clamp(target, bar->minimum(), bar->maximum());
                snapping_ = true;
                bar->setValue(target);
                snapping_ = false;
                value = bar->value();
            }
        }
    }
    if (snapping_)
        return;
    lastScroll_ = value;
    emit Scrolled();
}

void RichTextBox::PageUp()
{
    LineScroll(-LinesPerPage());
}

void RichTextBox::PageDown()
{
    LineScroll(LinesPerPage());
}

// ---------------------------------------------------------------- printing

int RichTextBox::FormatRange(QPainter& painter, const QRectF& page, int start) const
{
    return RenderTextRange(*document(), painter, page, start);
}

int RenderTextRange(const QTextDocument& doc, QPainter& painter, const QRectF& page, int start)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    const int length = std::max(0, copy->characterCount() - 1);
    if (start >= length || page.width() <= 0 || page.height() <= 0)
        return length;
    start = std::max(0, start);

    // Lay out in screen units (96 per inch) and scale to the device.
    QPaintDevice* device = painter.device();
    const double sx = device ? device->logicalDpiX() / 96.0 : 1.0;
    const double sy = device ? device->logicalDpiY() / 96.0 : 1.0;
    const double width = page.width() / sx;
    const double height = page.height() / sy;
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);

    auto lines = DisplayLines(*copy);
    if (lines.empty())
        return length;
    size_t first = 0;
    while (first + 1 < lines.size() && lines[first + 1].start <= start)
        ++first;

    // The text before the page goes from the copy: the layout draws the line
    // just above the area it is asked to draw as well, which the clip hides
    // on paper but a PDF would keep as text. A paragraph cut inside keeps
    // its format without the first line's indent; the page starts with no
    // paragraph spacing above its first line.
    const int offset = lines[first].start;
    if (offset > 0) {
        const QTextBlock block = copy->findBlock(offset);
        QTextBlockFormat format = block.blockFormat();
        if (block.position() != offset)
            format.setTextIndent(0);
        format.setTopMargin(0);
        QTextCursor cut(copy.get());
        cut.setPosition(offset, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setBlockFormat(format);
        copy->setTextWidth(width);
        lines = DisplayLines(*copy);
        if (lines.empty())
            return length;
        first = 0;
    }

    const double top = lines[first].top;
    size_t end = first;
    while (end < lines.size() && lines[end].bottom <= top + height + 0.01)
        ++end;
    if (end == first)
        end = first + 1; // a line taller than the page still goes on it
    const double bottom = lines[end - 1].bottom;

    painter.save();
    painter.translate(page.left(), page.top());
    painter.scale(sx, sy);
    painter.translate(0, -top);
    const QRectF clip(0, top, width, bottom - top);
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // The line below the page touches the clip's bottom edge; a clip a hair
    // shorter keeps the layout from drawing it at all (the painter's clip
    // would only hide it, and a PDF would still hold its text).
    context.clip = clip.adjusted(0, 0, 0, -0.1);
    context.palette.setColor(QPalette::Text, Qt::black);
    copy->documentLayout()->draw(&painter, context);
    painter.restore();

    return end < lines.size() ? offset + lines[end].start : length;
}

} // namespace bb

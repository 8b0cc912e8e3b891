/*
 * Draws and drives the owner-drawn list. rows_ holds the row pool that the program sizes and
 * writes, and columns_ holds the width and alignment of up to three drawn columns; each change
 * ends in update() or a repaint of one row's rectangle. paintEvent paints the background, then
 * each row that meets the dirty area cell by cell, eliding each text to the part of its cell
 * inside the widget. background_ is a cached image of the back colour and watermark that HaloFor
 * averages under a text; SetBackColor, SetWatermark and resizeEvent drop it so it is rebuilt when
 * next needed. Mouse, key, wheel and focus events are accepted and passed on as signals.
 */
#include "platform/ListView.h"
#include "platform/Contrast.h"

#include "store/RuntimeError.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

namespace bb {

namespace {

// Icons are drawn at this size whatever the pixmap's own size; while any icon is registered,
// column 0's text starts kIconSize + 2 pixels in, on every row.
constexpr int kIconSize = 16;
constexpr int kPad = 3;   // blank space at each end of a cell

// The last column that is shown: a left-aligned text in it may use the room
// up to the list's right edge, so that no text is cut while the list has
// room beside it.
int LastShownColumn(const QList<ListColumn>& columns)
{
    // Only the first three entries of columns_ are ever drawn, so later ones never count here; -1
    // when none of them has a positive width. Example: widths {120, 0, 80} give 2, and {120, 80,
    // 0} give 1.
    int last = -1;
    for (int c = 0; c < columns.size() && c < 3; ++c)
        if (columns[c].width > 0)
            last = c;
    return last;
}

} // namespace

ListView::ListView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // No automatic fill, so without a back colour or watermark the widgets beneath show through
    // the rows.
    setAutoFillBackground(false);
    // Tracking makes MouseMove fire with no button held, which the program needs to set tool tips
    // as the pointer moves.
    setMouseTracking(true);
    columns_ = {ListColumn{200, Qt::AlignLeft}};
}

void ListView::SetRowCount(int count)
{
    // A negative count becomes 0. Shrinking drops rows from the end; growing appends default
    // ListRows.
    count = qMax(0, count);
    if (count == RowCount())
        return;
    rows_.resize(count);
    // The selected row went with the dropped rows, so the selection is cleared rather than left
    // pointing past the end.
    if (selected_ >= count)
        selected_ = -1;
    update();
}

void ListView::CheckIndex(int index) const
{
    // Every indexed accessor goes through here; with 5 rows, both 5 and -1 throw error 35600.
    if (index < 0 || index >= RowCount())
        throw RuntimeError(35600, "Index out of bounds");
}

ListRow& ListView::Row(int index)
{
    CheckIndex(index);
    return rows_[index];
}

const ListRow& ListView::Row(int index) const
{
    CheckIndex(index);
    return rows_[index];
}

void ListView::SetRow(int index, const ListRow& row)
{
    CheckIndex(index);
    rows_[index] = row;
    // The whole row is replaced, so only its rectangle needs repainting.
    RefreshRow(index);
}

void ListView::RefreshRow(int index)
{
    // An out-of-range index, including -1 for no selection, is ignored, so callers can pass
    // selected_ without checking it.
    if (index >= 0 && index < RowCount())
        update(RowRect(index));
}

int ListView::FindKey(const QString& key) const
{
    // Linear scan with exact, case-sensitive comparison; with duplicate keys the lowest index
    // wins.
    for (int i = 0; i < RowCount(); ++i)
        if (rows_[i].Key == key)
            return i;
    return -1;
}

int ListView::RowHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    // The taller of the normal and bold faces, plus 2 pixels, so bold rows keep the same pitch.
    // Example: font height 13 gives 15, or 17 while any icon is registered.
    const int text = qMax(QFontMetrics(font()).height(), QFontMetrics(bold).height()) + 2;
    return icons_.isEmpty() ? text : qMax(text, kIconSize + 1);
}

int ListView::RowAt(int y) const
{
    // Needed because integer division truncates toward zero: y = -5 would otherwise give row 0.
    if (y < 0)
        return -1;
    // Rows start at y 0 with no scroll offset. Example: row height 17 and y 40 give row 2, or -1
    // when there are fewer than three rows.
    const int row = y / RowHeight();
    return row < RowCount() ? row : -1;
}

int ListView::VisibleRows() const
{
    // A partly visible row at the bottom is not counted.
    return height() / RowHeight();
}

QRect ListView::RowRect(int index) const
{
    const int h = RowHeight();
    // The full width of the list, whatever the column widths; rows past the bottom edge lie
    // outside the widget.
    return QRect(0, index * h, width(), h);
}

void ListView::SetColumns(const QList<ListColumn>& columns)
{
    // Not checked: a width of 0 or less simply hides that column when painting.
    columns_ = columns;
    update();
}

void ListView::SetColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    // Pads with hidden default columns up to `column`. Example: with one column, SetColumnWidth(2,
    // 90) adds a hidden column 1 and sets column 2 to 90.
    while (columns_.size() <= column)
        columns_.append(ListColumn{});
    columns_[column].width = qMax(0, width);
    update();
}

void ListView::SetSelectedIndex(int index)
{
    // The check runs before anything changes, so a bad index leaves the selection as it was.
    if (index != -1)
        CheckIndex(index);
    if (index == selected_)
        return;
    // Both the old and the new row are repainted so that the highlight moves.
    RefreshRow(selected_);
    selected_ = index;
    RefreshRow(selected_);
}

void ListView::SetHideSelection(bool hide)
{
    if (hide == hideSelection_)
        return;
    hideSelection_ = hide;
    RefreshRow(selected_);
}

bool ListView::ShowsSelection() const
{
    // With hideSelection_ true (the default), the highlight is shown only while the list has the
    // focus.
    return selected_ >= 0 && (!hideSelection_ || hasFocus());
}

void ListView::SetSmallIcon(int number, const QPixmap& icon)
{
    // The first icon registered changes RowHeight and the text indent, so the whole list repaints.
    // Number 0 can be stored, but rows with SmallIcon 0 never draw an icon.
    icons_[number] = icon;
    update();
}

void ListView::ClearSmallIcons()
{
    icons_.clear();
    update();
}

void ListView::SetForeColor(const QColor& color)
{
    foreColor_ = color;
    // The cached background does not depend on the text colour, so it is kept.
    update();
}

void ListView::SetBackColor(const QColor& color)
{
    backColor_ = color;
    // The cache holds the old colour; it is rebuilt on the next HaloFor.
    background_ = QImage();
    update();
}

void ListView::SetWatermark(const QPixmap& picture, const QRect& target)
{
    watermark_ = picture;
    watermarkTarget_ = target;
    background_ = QImage();
    update();
}

QString ListView::ShownText(int index, int column) const
{
    // The row is checked first, so a bad row throws even when the column is also bad. A hidden
    // column, or a column outside 0..2, gives an empty string.
    CheckIndex(index);
    if (column < 0 || column >= columns_.size() || column > 2 || columns_[column].width <= 0)
        return QString();
    const ListRow& row = rows_[index];
    // Repeats paintEvent's cell geometry so the result matches the drawn text: x is the sum of the
    // earlier widths, a left-aligned last column stretches to the right edge, and column 0 loses
    // the icon indent.
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += qMax(0, columns_[c].width);
    QRect cell(x, RowRect(index).top(), columns_[column].width, RowHeight());
    if (column == LastShownColumn(columns_) && !(columns_[column].align & Qt::AlignRight))
        cell.setRight(qMax(cell.right(), width() - 1));
    if (column == 0)
        cell.setLeft(cell.left() + (icons_.isEmpty() ? 0 : kIconSize + 2));
    QFont f = font();
    f.setBold(row.Bold);
    const QString s = column == 0 ? row.Text : column == 1 ? row.SubItem1 : row.SubItem2;
    // Only the part of the cell inside the list counts, less kPad pixels at each end.
    const QRect textRect = cell.intersected(rect()).adjusted(kPad, 0, -kPad, 0);
    return QFontMetrics(f).elidedText(s, Qt::ElideRight, qMax(0, textRect.width()));
}

void ListView::SetToolTipText(const QString& text)
{
    // Skips setToolTip when the text has not changed, since the program calls this on every mouse
    // move.
    if (text != toolTip())
        setToolTip(text);
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cached image has the old size and would no longer line up with the rows.
    background_ = QImage();
}

const QImage& ListView::Background() const
{
    // Built only when the list alone decides the pixels under the text: a watermark, or a fully
    // opaque back colour. Otherwise it stays null and HaloFor draws no outline.
    const bool known = !watermark_.isNull() || (backColor_.isValid() && backColor_.alpha() == 255);
    if (background_.isNull() && known && !size().isEmpty()) {
        background_ = QImage(size(), QImage::Format_RGB32);
        // The image starts as the back colour or white, so transparent parts of a watermark
        // average over that colour.
        background_.fill(backColor_.isValid() ? backColor_ : QColor(Qt::white));
        QPainter p(&background_);
        PaintBackground(p, rect());
    }
    return background_;
}

void ListView::PaintBackground(QPainter& p, const QRect& area) const
{
    // A colour with alpha 0 paints nothing. The watermark is stretched over its target, or over
    // the whole list when the target is empty.
    if (backColor_.isValid() && backColor_.alpha() > 0)
        p.fillRect(area, backColor_);
    if (!watermark_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(watermarkTarget_.isEmpty() ? rect() : watermarkTarget_, watermark_);
    }
}

QColor ListView::HaloFor(const QColor& text, const QRect& area) const
{
    // The mean colour beneath the text; a text that does not stand out from
    // it by 4.5 : 1 gets a thin outline of black or white, whichever stands
    // out more from the text, so that every row reads on any watermark.
    const QImage& bg = Background();
    if (bg.isNull())
        return QColor();
    const QRect r = area.intersected(bg.rect());
    if (r.isEmpty())
        return QColor();
    // Samples every second pixel in each direction, a quarter of the area. Example: a 100 x 17
    // text rectangle samples 50 x 9 = 450 pixels.
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QRgb c = bg.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++n;
        }
    if (n == 0)
        return QColor();
    const QColor mean(int(red / n), int(green / n), int(blue / n));
    if (ContrastRatio(text, mean) >= 4.5)
        return QColor();
    // The outline alpha of 200 or 220 leaves it slightly see-through.
    return ContrastRatio(text, Qt::black) > ContrastRatio(text, Qt::white) ? QColor(0, 0, 0, 200) : QColor(255, 255, 255, 220);
}

void ListView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Saved and restored because PaintBackground turns on smooth pixmap scaling.
    p.save();
    PaintBackground(p, event->rect());
    p.restore();

    const QColor text = foreColor_.isValid() ? foreColor_ : palette().color(QPalette::Text);
    const bool showSelection = ShowsSelection();
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::Active, QPalette::HighlightedText);
    const int indent = icons_.isEmpty() ? 0 : kIconSize + 2;
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);

    const int lastColumn = LastShownColumn(columns_);
    for (int i = 0; i < RowCount(); ++i) {
        const QRect r = RowRect(i);
        // Rows whose top is at or below the bottom edge end the loop; rows outside the dirty area
        // are skipped, so RefreshRow repaints cheaply.
        if (r.top() >= height())
            break;
        if (!r.intersects(event->rect()))
            continue;
        const ListRow& row = rows_[i];
        const bool selected = showSelection && i == selected_;
        // The highlight covers the full row width, on top of the background and under the text.
        if (selected)
            p.fillRect(r, highlight);
        p.setFont(row.Bold ? bold : normal);
        const QFontMetrics fm(p.font());
        int x = 0;
        for (int c = 0; c < columns_.size() && c < 3; ++c) {
            const ListColumn& col = columns_[c];
            if (col.width <= 0)
                continue;
            QRect cell(x, r.top(), col.width, r.height());
            x += col.width;
            // The last shown left-aligned column stretches to the list's right edge, matching
            // LastShownColumn and ShownText.
            if (c == lastColumn && !(col.align & Qt::AlignRight))
                cell.setRight(qMax(cell.right(), width() - 1));
            p.save();
            // The clip keeps the icon and text from painting into the neighbouring column.
            p.setClipRect(cell.intersected(rect()));
            QString s;
            QColor color;
            if (c == 0) {
                // The icon is centred vertically, 1 pixel from the cell's left edge. An
                // unregistered number draws nothing, but the text is still indented while any icon
                // exists.
                if (row.SmallIcon != 0 && icons_.contains(row.SmallIcon)) {
                    const QRect iconRect(cell.left() + 1, cell.top() + (cell.height() - kIconSize) / 2,
                                         kIconSize, kIconSize);
                    p.drawPixmap(iconRect, icons_.value(row.SmallIcon));
                }
                cell.setLeft(cell.left() + indent);
                s = row.Text;
                color = row.ForeColor;
            } else if (c == 1) {
                s = row.SubItem1;
                color = row.SubItem1Color;
            } else {
                s = row.SubItem2;
                color = row.SubItem2Color;
            }
            if (!s.isEmpty()) {
                // A text longer than the part of its cell inside the list ends
                // in an ellipsis there; it is never cut off by the list's edge.
                const QRect textRect = cell.intersected(rect()).adjusted(kPad, 0, -kPad, 0);
                // Selected rows use the highlight text colour and ignore the row's own colours.
                const QColor pen = selected ? highlightText : (color.isValid() ? color : text);
                const QString shown = fm.elidedText(s, Qt::ElideRight, qMax(0, textRect.width()));
                const int flags = int(col.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
                // No halo on a selected row: the highlight fill is not in the background image
                // that HaloFor averages.
                const QColor halo = selected ? QColor() : HaloFor(pen, textRect);
                if (halo.isValid()) {
                    p.setPen(halo);
                    // The halo is the text drawn at the eight one-pixel offsets, with the real
                    // text drawn over it afterwards.
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            if (dx != 0 || dy != 0)
                                p.drawText(textRect.translated(dx, dy), flags, shown);
                }
                p.setPen(pen);
                p.drawText(textRect, flags, shown);
            }
            p.restore();
        }
    }
}

void ListView::wheelEvent(QWheelEvent* event)
{
    // Accepted so the wheel never reaches the widgets beneath.
    event->accept();
    // A notch is 120 eighths of a degree; a finer wheel adds up to notches.
    wheelAngle_ += event->angleDelta().y();
    // Division truncates toward zero, so the remainder keeps its sign. Example: three deltas of 40
    // give 0, 0, then 1 notch, which emits -1 times the desktop's scroll lines, moving up.
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0)
        emit Wheel(-notches * QApplication::wheelScrollLines());
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    // The press is accepted and never changes the selection; the row and the position in list
    // pixels go to the program.
    event->accept();
    const QPoint pos = event->position().toPoint();
    emit MouseDown(RowAt(pos.y()), event->button(), event->modifiers(), pos);
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    emit MouseMove(RowAt(pos.y()), event->buttons(), event->modifiers(), pos);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    emit MouseUp(RowAt(pos.y()), event->button(), event->modifiers(), pos);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    emit DoubleClick(RowAt(pos.y()), event->button(), event->modifiers(), pos);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Every key is accepted so it never propagates to the parent; the Qt key code is passed on
    // unchanged.
    event->accept();
    emit KeyDown(event->key(), event->modifiers(), event->isAutoRepeat());
}

void ListView::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    emit KeyUp(event->key(), event->modifiers(), event->isAutoRepeat());
}

void ListView::focusInEvent(QFocusEvent* event)
{
    // The reason is recorded before the base handler runs and before GotFocus, so handlers can
    // read LastFocusReason.
    lastFocusReason_ = event->reason();
    QWidget::focusInEvent(event);
    // ShowsSelection depends on hasFocus, so the selected row is repainted.
    RefreshRow(selected_);
    emit GotFocus();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Losing the focus can hide the highlight, so the selected row is repainted.
    RefreshRow(selected_);
    emit LostFocus();
}

} // namespace bb

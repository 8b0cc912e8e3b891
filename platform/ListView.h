#pragma once
// The paged list view: an owner-drawn report list whose rows the program
// decides entirely. It holds a pool of rows that the program sizes
// (SetRowCount) and writes (Row / SetRow); it never scrolls, never selects on
// its own and never acts on a key: mouse and key events go to the program as
// signals with the row under the pointer. Rows are numbered from 0.
//
// Columns: the first shows the row's small icon and Text, the second
// SubItem1, the third SubItem2; widths in pixels, set by the program (0 hides
// a column). No column headers are drawn. A left-aligned text in the last
// shown column may run on to the list's right edge.
//
// Background: by default nothing is painted under the rows, so the widgets
// beneath (a watermark image) show through. SetBackColor paints a plain
// colour under the rows, SetWatermark a picture of the program's own over
// that colour (the colour shows where the picture does not reach). Over a
// background the list knows, a text that does not stand out from what lies
// beneath it gets a thin black or white outline.
//
// Selection: the selected row is drawn highlighted (the whole row) while the
// list has the keyboard focus, or always when hide-selection is off.
//
// The wheel: the list does not scroll itself; it tells the program how many
// lines the wheel asks for.
//
// Focus and keys: the list takes the focus on a click and by Tab. Every key
// that reaches it is taken (the window sees keys first through its own event
// filter); shortcuts such as Alt + an access letter still work. A double click
// arrives as MouseDown, MouseUp, DoubleClick, MouseUp.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace bb {

struct ListRow {
    QString Key;
    QString Tag;
    QString Text;           // first column, after the icon
    int SmallIcon = 0;      // number in the image list; 0 = none
    QString SubItem1;       // second column
    QString SubItem2;       // third column
    QColor ForeColor;       // colour of Text; invalid = the list's text colour
    QColor SubItem1Color;   // invalid = the list's text colour
    QColor SubItem2Color;   // invalid = the list's text colour
    bool Bold = false;      // the whole row in the bold face of the list's font
};

struct ListColumn {
    int width = 0;                          // pixels; 0 hides the column
    Qt::Alignment align = Qt::AlignLeft;    // Qt::AlignLeft or Qt::AlignRight
};

class ListView : public QWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    QString Tag;   // free text of the program's own

    // Row pool. SetRowCount drops rows from the end or appends empty ones.
    int RowCount() const { return int(rows_.size()); }
    void SetRowCount(int count);
    // Row access. An index outside 0 .. RowCount()-1 raises RuntimeError 35600
    // "Index out of bounds", as the old list control did, so a move to a row
    // that does not exist fails and the caller's error handling applies.
    // After writing through Row(), call RefreshRow (or update()) to repaint;
    // SetRow repaints itself.
    ListRow& Row(int index);
    const ListRow& Row(int index) const;
    void SetRow(int index, const ListRow& row);
    void RefreshRow(int index);
    // The first row with this key, or -1.
    int FindKey(const QString& key) const;
    // The row at a vertical position in pixels from the top, or -1 below the
    // last row or above the first.
    int RowAt(int y) const;
    // The height of one row in pixels, from the font (and the icons' height).
    int RowHeight() const;
    // Whole rows that fit in the list's current height.
    int VisibleRows() const;

    // The text of a cell (column 0 Text, 1 SubItem1, 2 SubItem2) as it is
    // drawn: ending in "…" when it does not fit the part of its column that
    // lies inside the list (for the last column, the room up to the list's
    // right edge). Raises error 35600 for a row that does not exist.
    QString ShownText(int index, int column) const;

    // Columns.
    void SetColumns(const QList<ListColumn>& columns);
    void SetColumnWidth(int column, int width);
    QList<ListColumn> Columns() const { return columns_; }

    // Selection: the selected row or -1. The list never changes it by itself,
    // except that rows removed by SetRowCount take it with them. Selecting a row
    // that does not exist raises RuntimeError 35600; -1 clears the selection.
    int SelectedIndex() const { return selected_; }
    void SetSelectedIndex(int index);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    // Whether the selected row is drawn highlighted now.
    bool ShowsSelection() const;

    // Small icons by number (the image list); a pixmap is drawn at 16 x 16.
    void SetSmallIcon(int number, const QPixmap& icon);
    void ClearSmallIcons();

    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    // An invalid colour (the default) paints no background.
    void SetBackColor(const QColor& color);
    // A picture painted under the rows, stretched over `target` (in the list's
    // pixels; an empty rectangle means the whole list). A null pixmap removes it.
    void SetWatermark(const QPixmap& picture, const QRect& target = QRect());

    // The tool tip shown over the list; the program sets it as the mouse moves.
    void SetToolTipText(const QString& text);

    // Why the list last received the focus (a press on it, Tab, the program).
    Qt::FocusReason LastFocusReason() const { return lastFocusReason_; }

signals:
    // Row = the row under the pointer or -1; positions in pixels from the list's top-left.
    void MouseDown(int row, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseMove(int row, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseUp(int row, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void DoubleClick(int row, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // Every key; autoRepeat is true for the repeats of a held key (and, on X11,
    // for the key-ups between them).
    void KeyDown(int key, Qt::KeyboardModifiers shift, bool autoRepeat);
    void KeyUp(int key, Qt::KeyboardModifiers shift, bool autoRepeat);
    // The wheel turned over the list: lines to move (negative: up), as many
    // a notch as the desktop's setting says.
    void Wheel(int lines);
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintBackground(QPainter& p, const QRect& area) const;
    // The background as painted, null when the list paints none of its own.
    const QImage& Background() const;
    // The outline colour for a text over an area, invalid when it needs none.
    QColor HaloFor(const QColor& text, const QRect& area) const;
    QRect RowRect(int index) const;
    void CheckIndex(int index) const;

    QList<ListRow> rows_;
    QList<ListColumn> columns_;
    QMap<int, QPixmap> icons_;
    int selected_ = -1;
    bool hideSelection_ = true;
    QColor foreColor_;
    QColor backColor_;
    QPixmap watermark_;
    QRect watermarkTarget_;
    mutable QImage background_;
    Qt::FocusReason lastFocusReason_ = Qt::OtherFocusReason;
    int wheelAngle_ = 0;   // eighths of a degree not yet turned into lines
};

} // namespace bb

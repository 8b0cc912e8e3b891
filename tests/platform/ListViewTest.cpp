/*
 * Tests the list control inside a window painted a known red, so grabbed pixels show whether the
 * list draws over its parent. The fixture lays out four rows in three columns: a narrow first
 * column, a right-aligned number and a title, with keys k1 to k4. It gives the focus to a line
 * edit, so the list starts unfocused. The tests then check row hit-testing, row height, key events
 * with repeat flags, transparency and the watermark, selection painting, out-of-range errors,
 * column layout and colours, icons by number, and how the last column's text is cut.
 */
#include "platform/ListView.h"
#include "store/RuntimeError.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using bb::ListRow;
using bb::ListView;

namespace {

// Any pixel of this colour in a grab comes from the window, not the list.
const QColor kParentColour(200, 30, 40);

class ListViewTest : public ::testing::Test {
protected:
    // window is declared first so that it exists when the two members below take it as their
    // parent; it deletes them as its children.
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    ListView* list = new ListView(&window);

    void SetUp() override
    {
        window.resize(300, 300);
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, kParentColour);
        window.setPalette(pal);
        // The edit sits below the list's 200-pixel height, so the two never overlap.
        other->setGeometry(0, 270, 100, 24);
        list->setGeometry(0, 0, 300, 200);
        list->SetColumns({{40, Qt::AlignLeft}, {60, Qt::AlignRight}, {200, Qt::AlignLeft}});
        list->SetRowCount(4);
        for (int i = 0; i < 4; ++i) {
            ListRow r;
            r.Key = QString("k%1").arg(i + 1);
            r.SubItem1 = QString::number(i + 1);
            r.SubItem2 = QString("Recipe %1").arg(i + 1);
            list->SetRow(i, r);
        }
        window.show();
        window.activateWindow();
        // The focus checks need an active window. A fatal failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    // Grabs the whole window on each call, so it sees every repaint since the last call. The list
    // starts at 0,0, so window and list coordinates agree.
    QColor At(int x, int y) { return window.grab().toImage().pixelColor(x, y); }
    // How many pixels of a row's strip have the colour.
    int Count(int row, const QColor& c)
    {
        // Row k covers pixel lines k*h through (k+1)*h - 1 across the full list width; exact
        // colour equality leaves out anti-aliased edges.
        const QImage img = window.grab().toImage();
        const int h = list->RowHeight();
        int n = 0;
        for (int y = row * h; y < (row + 1) * h; ++y)
            for (int x = 0; x < list->width(); ++x)
                if (img.pixelColor(x, y) == c)
                    ++n;
        return n;
    }
};

} // namespace

TEST_F(ListViewTest, RowUnderThePointer)
{
    const int h = list->RowHeight();
    ASSERT_GT(h, QFontMetrics(list->font()).height());
    struct Case { int y; int row; };
    // With four rows of height h, y from 0 to h-1 is row 0, h is row 1 and 4h-1 is still row 3.
    // The values 4h, 199 (below the rows) and -1 (above them) give -1.
    for (const Case& c : {Case{0, 0}, Case{h - 1, 0}, Case{h, 1}, Case{4 * h - 1, 3},
                          Case{4 * h, -1}, Case{199, -1}, Case{-1, -1}})
        EXPECT_EQ(list->RowAt(c.y), c.row) << c.y;

    QList<int> downs, ups;
    QObject::connect(list, &ListView::MouseDown,
                     [&](int row, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { downs << row; });
    QObject::connect(list, &ListView::MouseUp,
                     [&](int row, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ups << row; });
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, h + h / 2));
    QTest::mouseClick(list, Qt::RightButton, {}, QPoint(50, 190));   // below the last row
    // MouseDown and MouseUp carry the same -1 as RowAt for a point below the rows.
    EXPECT_EQ(downs, QList<int>({1, -1}));
    EXPECT_EQ(ups, QList<int>({1, -1}));
    EXPECT_TRUE(list->hasFocus());               // a click gives it the focus
    EXPECT_EQ(list->SelectedIndex(), -1);        // but selects nothing by itself

    QSignalSpy moves(list, &ListView::MouseMove);
    QTest::mouseMove(list, QPoint(10, 2 * h + 1));
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(0).toInt(), 2);
}

TEST_F(ListViewTest, RowHeightFollowsTheFont)
{
    const int small = list->RowHeight();
    QFont big = list->font();
    // Doubling the point size must raise RowHeight. VisibleRows counts only whole rows, so a
    // 200-pixel list with 30-pixel rows would show 6.
    big.setPointSize(big.pointSize() * 2);
    list->setFont(big);
    EXPECT_GT(list->RowHeight(), small);
    EXPECT_EQ(list->VisibleRows(), list->height() / list->RowHeight());
}

TEST_F(ListViewTest, KeysCarryTheAutoRepeatFlag)
{
    list->setFocus();
    QList<std::tuple<QString, int, bool>> seen;
    QObject::connect(list, &ListView::KeyDown, [&](int key, Qt::KeyboardModifiers, bool rep) {
        seen.append({"down", key, rep});
    });
    QObject::connect(list, &ListView::KeyUp, [&](int key, Qt::KeyboardModifiers, bool rep) {
        seen.append({"up", key, rep});
    });
    // A held key on X11: press, then release/press pairs flagged as repeats, then the real release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent repRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QKeyEvent repPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    // Events go in the order the window system sends them, and KeyDown and KeyUp pass on each
    // event's repeat flag unchanged.
    for (QKeyEvent* e : {&press, &repRelease, &repPress, &release})
        QApplication::sendEvent(list, e);
    using T = std::tuple<QString, int, bool>;
    EXPECT_EQ(seen, (QList<T>{T{"down", Qt::Key_Down, false}, T{"up", Qt::Key_Down, true},
                             T{"down", Qt::Key_Down, true}, T{"up", Qt::Key_Down, false}}));
    // The list accepts the key, so it is not passed on to the parent.
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(list->SelectedIndex(), -1);   // the list itself never moves the selection
}

TEST_F(ListViewTest, TransparentBackgroundShowsWhatLiesBeneath)
{
    // Four rows plus ten pixels lies beneath the last row, where only the background can show.
    const int below = 4 * list->RowHeight() + 10;   // no rows there
    EXPECT_EQ(At(250, below), kParentColour);
    EXPECT_EQ(At(250, 2), kParentColour);          // beside a row's text

    QPixmap mark(10, 10);
    mark.fill(Qt::green);
    // A watermark fills the empty area, and an empty pixmap removes it again.
    list->SetWatermark(mark);
    EXPECT_EQ(At(250, below), QColor(Qt::green));
    list->SetWatermark(QPixmap());
    list->SetBackColor(QColor(0x44E5F2));   // an opaque background when asked
    EXPECT_EQ(At(250, below), QColor(0x44E5F2));
}

TEST_F(ListViewTest, SelectionDrawnWithFocusOrWhenNotHidden)
{
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    list->SetSelectedIndex(1);
    // HideSelection starts true, so with the focus on the edit the selected row draws no
    // highlight.
    ASSERT_TRUE(list->HideSelection());
    EXPECT_EQ(Count(1, highlight), 0);       // hidden while another control has the focus

    list->setFocus();
    // More highlighted pixels than the list is wide means more than one full line of pixels, not
    // just an outline.
    EXPECT_GT(Count(1, highlight), list->width());   // the whole row is highlighted
    EXPECT_EQ(Count(0, highlight), 0);

    other->setFocus();
    list->SetHideSelection(false);
    EXPECT_GT(Count(1, highlight), list->width());

    list->SetRowCount(1);                    // the selected row went with the pool
    EXPECT_EQ(list->SelectedIndex(), -1);
}

TEST_F(ListViewTest, RowsThatDoNotExistRaiseIndexOutOfBounds)
{
    // Row 3 is selected first so that the unchanged check after the failures has a value to
    // compare.
    list->SetSelectedIndex(3);
    auto number = [](auto&& step) {
        try {
            step();
        } catch (const bb::RuntimeError& e) {
            return e.number;
        }
        return 0;
    };
    // Out-of-range indexes for SetSelectedIndex, Row and SetRow all throw 35600, and the failed
    // set leaves the selection as it was. -1 is accepted and clears the selection.
    EXPECT_EQ(number([&] { list->SetSelectedIndex(4); }), 35600);   // below a short page
    EXPECT_EQ(number([&] { list->Row(-1); }), 35600);
    EXPECT_EQ(number([&] { list->SetRow(4, ListRow{}); }), 35600);
    EXPECT_EQ(list->SelectedIndex(), 3);   // unchanged
    EXPECT_EQ(number([&] { list->SetSelectedIndex(-1); }), 0);
    EXPECT_EQ(list->SelectedIndex(), -1);
}

TEST_F(ListViewTest, RowColoursAndColumns)
{
    list->SetForeColor(Qt::white);
    ListRow r = list->Row(0);
    r.SubItem1 = "8888";
    r.SubItem1Color = QColor(0, 0, 128);   // navy
    r.SubItem2 = "MMMMMMMM";
    r.SubItem2Color = QColor(0, 0, 255);
    list->SetRow(0, r);
    const QImage img = window.grab().toImage();
    const int h = list->RowHeight();
    // Reports whether any pixel of row 0 between x0 and x1 - 1 has exactly the colour.
    auto colourIn = [&](int x0, int x1, const QColor& c) {
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    // Column edges here lie at 0, 40, 100 and 300 pixels.
    EXPECT_TRUE(colourIn(40, 100, QColor(0, 0, 128)));    // the number in its column
    EXPECT_FALSE(colourIn(40, 70, QColor(0, 0, 128)));    // right-aligned: its left part is empty
    EXPECT_TRUE(colourIn(100, 300, QColor(0, 0, 255)));   // the title in its column
    EXPECT_FALSE(colourIn(0, 100, QColor(0, 0, 255)));

    // Zero widths hide the first two columns, so the title starts at x 0 and the navy number
    // appears nowhere.
    list->SetColumnWidth(0, 0);   // the one-title layout
    list->SetColumnWidth(1, 0);
    list->SetColumnWidth(2, 300);
    const QImage one = window.grab().toImage();
    bool number = false, title = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 300; ++x) {
            number |= one.pixelColor(x, y) == QColor(0, 0, 128);
            title |= x < 60 && one.pixelColor(x, y) == QColor(0, 0, 255);
        }
    EXPECT_FALSE(number);
    EXPECT_TRUE(title);
    // FindKey returns the row index of a key: k3 was set on row 2, and an unknown key gives -1.
    EXPECT_EQ(list->FindKey("k3"), 2);
    EXPECT_EQ(list->FindKey("k9"), -1);
}

TEST_F(ListViewTest, SmallIconByNumber)
{
    QPixmap camera(16, 16);
    camera.fill(Qt::yellow);
    list->SetSmallIcon(2, camera);
    // Assigning through Row changes the stored row, so Row returns a reference here; update() then
    // asks for the repaint that the grab shows.
    list->Row(2).SmallIcon = 2;
    list->Row(3).SmallIcon = 5;   // no such image: nothing drawn
    list->update();
    const int h = list->RowHeight();
    // Sampling at x 8, half a row down, hits row 2's 16×16 icon, while row 3's unknown number
    // leaves the parent's red showing.
    EXPECT_GE(h, 17);
    EXPECT_EQ(At(8, 2 * h + h / 2), QColor(Qt::yellow));
    EXPECT_EQ(At(8, 3 * h + h / 2), kParentColour);
}

// A text in the last column runs on to the list's right edge before it is
// cut: a list wider than its columns leaves no room beside a cut text.
TEST_F(ListViewTest, TheLastColumnsTextUsesTheRoomUpToTheListsEdge)
{
    const QFontMetrics fm(list->font());
    const int pad = 3;
    struct Case {
        const char* name;
        QList<bb::ListColumn> columns;   // on a list 300 pixels wide
        int column;                      // the column the text stands in
        int textWidth;                   // pixels the text needs
        bool whole;
    };
    // In the first two cases the title column starts at 100 on a 300-pixel list, leaving 200
    // pixels, so 180 fits whole and 260 is cut. A single 270-pixel column still gives its 285 all
    // 300 pixels. A column that is not last, or a right-aligned last column, keeps its 60 pixels,
    // so 90 is cut.
    const Case cases[] = {
        {"title column narrower than the list, the title fits the list", {{40, Qt::AlignLeft}, {60, Qt::AlignRight}, {120, Qt::AlignLeft}}, 2, 180, true},
        {"title column narrower than the list, the title is longer than it", {{40, Qt::AlignLeft}, {60, Qt::AlignRight}, {120, Qt::AlignLeft}}, 2, 260, false},
        {"a single column of 0.9 of the list", {{270, Qt::AlignLeft}}, 0, 285, true},
        {"the number column is not the last: it keeps its width", {{40, Qt::AlignLeft}, {60, Qt::AlignRight}, {200, Qt::AlignLeft}}, 1, 90, false},
        {"a right-aligned last column keeps its width", {{40, Qt::AlignLeft}, {60, Qt::AlignRight}}, 1, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->SetColumns(c.columns);
        QString text;
        // Builds a run of m's no wider than textWidth minus 3 pixels of padding on each side, so
        // the text needs close to textWidth pixels.
        while (fm.horizontalAdvance(text + "m") <= c.textWidth - 2 * pad)
            text += "m";
        // Column 0 is written to Text, 1 to SubItem1 and any other column to SubItem2.
        ListRow r = list->Row(0);
        (c.column == 0 ? r.Text : c.column == 1 ? r.SubItem1 : r.SubItem2) = text;
        list->SetRow(0, r);
        const QString shown = list->ShownText(0, c.column);
        if (c.whole) {
            EXPECT_EQ(shown, text);
        } else {
            // A cut text ends with the ellipsis character U+2026 and must still fit within the
            // list's width less the padding.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_LE(fm.horizontalAdvance(shown), list->width() - 2 * pad) << "cut inside the list";
        }
    }
}

// Every row of a list reads on its watermark: over the program's own
// watermark of the second list, a text whose colour hardly differs from it
// (blue headings, black numbers) stands out by at least 4.5 : 1 from what is
// next to it, and the designed background colour shows where no picture is.
#include "platform/Contrast.h"
#include "platform/ListView.h"

#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using bb::ListColumn;
using bb::ListRow;
using bb::ListView;

namespace {

// The contrast between the lightest and the darkest pixel of an area: the
// text against what surrounds its strokes.
double ContrastIn(const QImage& img, const QRect& area)
{
    double lo = 1, hi = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = bb::Luminance(img.pixelColor(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return (hi + 0.05) / (lo + 0.05);
}

TEST(ListContrast, EveryRowReadsOnTheSecondListsWatermark)
{
    QPixmap mark(QString(BRINEBOOK_SOURCE_DIR) + "/sample/art/main_imgWaterMark2.png");
    ASSERT_FALSE(mark.isNull());
    ListView list;
    list.resize(340, 300);
    QFont f("Arial");
    f.setPointSizeF(10);
    list.setFont(f);
    list.SetForeColor(Qt::white);
    list.SetBackColor(QColor(0xF2, 0xE5, 0x44));   // &H44E5F2
    list.SetWatermark(mark);
    list.SetColumns({{20, Qt::AlignLeft}, {60, Qt::AlignRight}, {250, Qt::AlignLeft}});

    struct Case {
        const char* name;
        QColor number;
        QColor title;
        bool bold;
    };
    const Case cases[] = {
        {"a heading in bold blue", QColor(), QColor(0, 0, 255), true},
        {"a stock recipe: black number, white title", QColor(0, 0, 0), QColor(), false},
        {"a user's recipe: navy number", QColor(0, 0, 128), QColor(), false},
    };
    const int rows = int(std::size(cases));
    list.SetRowCount(rows * 4);
    for (int k = 0; k < rows * 4; ++k) {   // each case on rows all down the list
        const Case& c = cases[k % rows];
        ListRow r;
        r.SubItem1 = "42";
        r.SubItem2 = "SHRIMP - Raw and Peeled";
        r.SubItem1Color = c.number;
        r.SubItem2Color = c.title;
        r.Bold = c.bold;
        list.SetRow(k, r);
    }
    const QImage shot = list.grab().toImage();
    const int h = list.RowHeight();
    for (int k = 0; k < rows * 4; ++k) {
        SCOPED_TRACE(cases[k % rows].name);
        SCOPED_TRACE(k);
        EXPECT_GE(ContrastIn(shot, QRect(20, k * h, 60, h)), 4.5) << "the number";
        EXPECT_GE(ContrastIn(shot, QRect(80, k * h, 250, h)), 4.5) << "the title";
    }

    // Beyond the picture (here it covers only the top half) the colour shows.
    list.SetWatermark(mark, QRect(0, 0, 340, 150));
    EXPECT_EQ(list.grab().toImage().pixelColor(335, 295), QColor(0xF2, 0xE5, 0x44));
}

} // namespace

// The recipe editor's layout: its size at load within the work area, every
// control on its design rectangle scaled to the client area, and the
// proportional pass after a change of size.
#include "tests/editor/EditorFixture.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace bb::test {
namespace {

class EditorLayoutTest : public EditorTest {
protected:
    AddRecipeWindow* e = nullptr;

    void Open()
    {
        Folder();
        ASSERT_TRUE(Start());
        e = &NewRecipe();
        QCoreApplication::processEvents();
    }

    // Every registered control's rectangle, twips.
    std::vector<std::pair<QWidget*, AddRecipeWindow::TwipsRect>> Rects() const
    {
        std::vector<std::pair<QWidget*, AddRecipeWindow::TwipsRect>> out;
        for (QWidget* c : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto r = e->ControlRect(c);
            if (r.width > 0 || r.height > 0)
                out.push_back({c, r});
        }
        return out;
    }

    // Design rectangles (twips) of the controls, on the background's
    // 9765 x 10815 twips.
    struct Design {
        QWidget* control;
        float left, top, width, height;
    };
    std::vector<Design> Designs() const
    {
        return {
            {e->rtbTitle, 405, 1725, 7770, 450},         {e->rtbRecipe, 480, 3150, 7695, 7425},
            {e->rtbT, 10320, 6480, 615, 975},           {e->imgTitleHide, 30, 1080, 8235, 1095},
            {e->shpOrig, 0, 0, 9735, 10815},            {e->ibAdd, 8280, 1540, 1350, 540},
            {e->ibCancel, 8280, 2220, 1335, 540},        {e->ibPrint, 6870, 375, 720, 690},
            {e->ibItalic, 255, 375, 720, 690},           {e->ibBold, 990, 375, 720, 690},
            {e->ibUnderline, 1725, 375, 720, 690},       {e->ibPaste, 2460, 375, 720, 690},
            {e->ibSpell, 3195, 375, 720, 690},           {e->ibLeft, 4170, 375, 720, 690},
            {e->ibCenter, 4920, 375, 720, 690},          {e->ibRight, 5670, 375, 720, 690},
            {e->imgPicPreview, 8160, 90, 1455, 1335},    {e->shpPic, 8160, 120, 1455, 1335},
            {e->ibAssignPicture, 8280, 2910, 1380, 705},
            {e->ibRemovePicture, 8280, 3960, 1350, 705}, {e->imgBackGround, 0, 0, 9765, 10815},
        };
    }
    // Where a control belongs at the present client size: its design
    // rectangle scaled to the client area, rounded once to whole pixels.
    QRect Expected(const Design& d) const
    {
        const float rw = e->ClientWidthTwips() / 9765;
        const float rh = e->ClientHeightTwips() / 10815;
        auto px = [](float twips) { return ScreenMetrics::RoundHalfEven(twips / 15); };
        return QRect(px(d.left * rw), e->menuBar->height() + px(d.top * rh), px(d.width * rw), px(d.height * rh));
    }

    void ResizeClient(int width, int height)
    {
        e->resize(width, height);
        QCoreApplication::processEvents();
        e->ResizeIt();
    }
};

TEST_F(EditorLayoutTest, EveryControlStartsOnItsDesignRectangle)
{
    Open();
    if (HasFatalFailure())
        return;
    // The background covers the client area below the menu bar.
    const int menu = e->menuBar->height();
    EXPECT_EQ(e->imgBackGround->geometry(), QRect(0, menu, e->width(), e->height() - menu));
    const float rw = e->ClientWidthTwips() / 9765;
    const float rh = e->ClientHeightTwips() / 10815;
    for (const Design& d : Designs()) {
        SCOPED_TRACE(d.control->metaObject()->className() + std::string(" ") +
                     d.control->accessibleName().toStdString());
        const auto r = e->ControlRect(d.control);
        // Whole pixels of 15 twips, each rounded once.
        EXPECT_NEAR(r.left, d.left * rw, 7.5);
        EXPECT_NEAR(r.top, d.top * rh, 7.5);
        EXPECT_NEAR(r.width, d.width * rw, 7.5);
        EXPECT_NEAR(r.height, d.height * rh, 7.5);
        const QRect g = d.control->geometry();
        EXPECT_EQ(g, QRect(qRound(r.left / 15), menu + qRound(r.top / 15), qRound(r.width / 15),
                           qRound(r.height / 15)));
    }
    EXPECT_EQ(e->OrigWidth, 9735);
    EXPECT_EQ(e->OrigHeight, 10815);
}

TEST_F(EditorLayoutTest, ControlsFollowTheClientArea)
{
    Open();
    if (HasFatalFailure())
        return;
    const int width = e->width();
    const int height = e->height();
    const int menu = e->menuBar->height();
    const auto before = Rects();
    ASSERT_GE(before.size(), 21u);

    struct Case {
        const char* name;
        int width, height;   // the window's new size
    };
    const Case cases[] = {
        {"DoubleWidth", 2 * width, height},
        {"DoubleHeight", width, menu + 2 * (height - menu)},
        {"BothDoubled", 2 * width, menu + 2 * (height - menu)},
        {"OnePixelWider", width + 1, height},
        {"Smaller", width * 9 / 10, height * 9 / 10},
        // Back to the size it had: back to the rectangles it had.
        {"Back", width, height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResizeClient(c.width, c.height);
        // Every control on its design rectangle scaled to the client area,
        // whatever sizes the window had before.
        for (const Design& d : Designs()) {
            SCOPED_TRACE(d.control->metaObject()->className());
            EXPECT_EQ(d.control->geometry(), Expected(d));
        }
        EXPECT_EQ(e->imgBackGround->geometry(), QRect(0, menu, e->width(), e->height() - menu));
        // The scratch box stays beyond the right edge.
        EXPECT_GT(e->rtbT->geometry().left(), e->width());
        EXPECT_EQ(e->menuBar->width(), e->width());
    }
    for (const auto& [control, r0] : before) {
        const auto r = e->ControlRect(control);
        EXPECT_EQ(r.left, r0.left);
        EXPECT_EQ(r.width, r0.width);
        EXPECT_EQ(r.top, r0.top);
        EXPECT_EQ(r.height, r0.height);
    }
}

TEST_F(EditorLayoutTest, APassAtTheSameSizeOrMinimizedMovesNothing)
{
    Open();
    if (HasFatalFailure())
        return;
    const auto before = Rects();
    e->ResizeIt();
    for (const auto& [control, r0] : before)
        EXPECT_EQ(e->ControlRect(control).left, r0.left);

    // Minimized, a pass returns at once, whatever the size says.
    e->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(e->isMinimized());
    e->resize(e->width() / 2, e->height() / 2);
    QCoreApplication::processEvents();
    e->ResizeIt();
    for (const auto& [control, r0] : before) {
        const auto r = e->ControlRect(control);
        EXPECT_EQ(r.left, r0.left);
        EXPECT_EQ(r.width, r0.width);
        EXPECT_EQ(r.height, r0.height);
    }
}

TEST_F(EditorLayoutTest, TheWindowFitsTheWorkAreaAtLoad)
{
    struct Case {
        QRect work;
        bool designSize;   // the client area has the design size
    };
    for (const Case& c : {Case{{0, 0, 1600, 1160}, true}, Case{{0, 0, 800, 560}, false},
                          Case{{0, 0, 500, 1160}, false}}) {
        SCOPED_TRACE(c.work.width());
        metrics.workArea = c.work;
        Open();
        if (HasFatalFailure())
            return;
        const QMargins frame = metrics.frame;
        const int outerW = e->width() + frame.left() + frame.right();
        const int outerH = e->height() + frame.top() + frame.bottom();
        EXPECT_LE(outerW, c.work.width());
        EXPECT_LE(outerH, c.work.height());
        if (c.designSize) {
            EXPECT_EQ(e->width(), 9750 / 15);
            EXPECT_EQ(e->height() - e->menuBar->height(), 10710 / 15);
        } else {
            // The design aspect, the whole window within 99 % of the work area.
            EXPECT_NEAR(double(outerW) / outerH, 9735.0 / 10815, 0.01);
            EXPECT_TRUE(outerH >= int(0.98 * c.work.height()) || outerW >= int(0.98 * c.work.width()));
        }
        // The background still covers the client area.
        EXPECT_EQ(e->imgBackGround->geometry().size(),
                  QSize(e->width(), e->height() - e->menuBar->height()));
        w.reset();
        Flush();
    }
}

} // namespace
} // namespace bb::test

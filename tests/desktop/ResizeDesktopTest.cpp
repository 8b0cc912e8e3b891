// The main window under a window manager: its shape after the user drags its
// border, its smallest size, and the right-hand pane after restore, drag and
// maximize with each view on show.
#include "tests/desktop/ResizeDesktop.h"

#include "media/TransportArt.h"
#include "platform/BrowserPane.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"

#include <QScrollBar>

#include <cmath>
#include <functional>

namespace bb::test {
namespace {

// ---------------------------------------------------------------------------
// Aspect ratio and minimum size
// ---------------------------------------------------------------------------

TEST_F(ResizeDesktopTest, TheTitleBarIsMeasuredWhileMaximized)
{
    StartShown();
    const float expected = float(WorkArea().height() - w->height()) * w->TwipsPerPixelY();
    EXPECT_GT(expected, 0);
    EXPECT_EQ(w->TitleBarHeight, expected);
}

struct DragCase {
    const char* name;
    QSize to;         // client size the drag ends at (from 840 x 630); -1 keeps that side
    bool widthLeads;  // the width changed more: the height follows it
    bool enlarged;    // the result is below the smallest size and is enlarged
};

// Drags the restored window from 840 x 630 to each case's size and checks the
// outer size the window settles at.
void CheckDrags(ResizeDesktopTest& t, MainWindow& w, const std::vector<DragCase>& cases,
                const std::function<void(int, int, int)>& drag, const std::function<QSize()>& outerSize,
                QRect workArea)
{
    const float title = w.TitleBarHeight / w.TwipsPerPixelY();   // pixels, measured while maximized
    // The smallest outer size: the work area's width / 2.3 wide; a window
    // lower than (work-area height - title bar) / 2.3 becomes that width x
    // 0.75 plus the title bar high.
    const double minWidth = workArea.width() / 2.3;
    const double lowest = (workArea.height() - title) / 2.3;
    const double enlargedHeight = minWidth * 0.75 + title;
    (void)t;
    for (DragCase c : cases) {
        SCOPED_TRACE(c.name);
        drag(840, 630, 1);
        const QSize start = w.size();
        drag(c.to.width(), c.to.height(), 2);
        if (c.to.width() < 0)
            c.to.setWidth(start.width());
        if (c.to.height() < 0)
            c.to.setHeight(start.height());
        const QSize outer = outerSize();
        const std::string size = std::to_string(outer.width()) + " x " + std::to_string(outer.height());
        EXPECT_GE(outer.width(), std::floor(minWidth)) << size;
        EXPECT_GE(outer.height(), std::floor(lowest)) << size;
        if (c.enlarged) {
            EXPECT_NEAR(outer.width(), minWidth, 1) << size;
            EXPECT_NEAR(outer.height(), enlargedHeight, 2) << size;
        } else {
            // The design's proportions, the dragged side as the user left it.
            EXPECT_NEAR(outer.height(), outer.width() * 0.75, 2) << size;
            if (c.widthLeads)
                EXPECT_EQ(w.width(), c.to.width()) << size;
            else
                EXPECT_EQ(w.height(), c.to.height()) << size;
        }
        // The layout followed: the background fills the client area.
        EXPECT_EQ(w.imgBackGroundMain->size(), w.size());
    }
}

TEST_F(ResizeDesktopTest, ADraggedBorderKeepsTheDesignsAspect)
{
    StartShown();
    Restore();
    CheckDrags(*this, *w,
               {
                   {"WiderOnly", {1040, -1}, true, false},
                   {"NarrowerOnly", {700, -1}, true, false},
                   {"TallerOnly", {-1, 900}, false, false},
                   {"LowerOnly", {-1, 560}, false, false},
               },
               [&](int cw, int ch, int steps) { Drag(cw, ch, steps); }, [&] { return Outer(); }, WorkArea());
}

TEST_F(ResizeDesktopTest, ADragBelowTheSmallestSizeIsEnlargedToIt)
{
    StartShown();
    Restore();
    CheckDrags(*this, *w,
               {
                   {"MostlyLower", {900, 420}, false, true},
                   {"TooSmall", {400, 300}, true, true},
                   {"TooNarrow", {500, -1}, true, true},
               },
               [&](int cw, int ch, int steps) { Drag(cw, ch, steps); }, [&] { return Outer(); }, WorkArea());
}

// The window's outer size is its smallest size or more and has the design's
// proportions (within the rounding to whole pixels).
::testing::AssertionResult SmallestSizeAndAspect(MainWindow& w, QSize outer, QRect work)
{
    const std::string size = std::to_string(outer.width()) + " x " + std::to_string(outer.height());
    const double title = w.TitleBarHeight / w.TwipsPerPixelY();
    if (outer.width() < std::floor(work.width() / 2.3))
        return ::testing::AssertionFailure() << size << ": narrower than " << work.width() / 2.3;
    if (outer.height() < std::floor((work.height() - title) / 2.3))
        return ::testing::AssertionFailure() << size << ": lower than " << (work.height() - title) / 2.3;
    // The smallest height follows the smallest width (plus the title bar);
    // every other size keeps the outer proportions.
    const bool smallest = std::abs(outer.width() - work.width() / 2.3) <= 1;
    const double height = smallest ? work.width() / 2.3 * 0.75 + title : outer.width() * 0.75;
    if (std::abs(outer.height() - height) > 2)
        return ::testing::AssertionFailure() << size << ": off the design's proportions (height " << height << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(ResizeDesktopTest, AResizeByTheSameAmountBothWaysKeepsTheSmallestSizeAndAspect)
{
    StartShown();
    Restore();
    struct Case {
        const char* name;
        int by;   // pixels taken off the width and the height alike
    };
    for (const Case c : {Case{"BelowTheSmallestSize", 400}, Case{"StillLargeEnough", 60}}) {
        SCOPED_TRACE(c.name);
        Drag(900, -1, 1);
        const QSize start = w->size();
        // One step, as `xdotool windowsize` or a drag of the corner makes it.
        Drag(start.width() - c.by, start.height() - c.by, 1);
        EXPECT_TRUE(SmallestSizeAndAspect(*w, Outer(), WorkArea()));
        EXPECT_EQ(w->imgBackGroundMain->size(), w->size());
    }
}

TEST_F(ResizeDesktopTest, ARestoreBelowTheSmallestSizeIsEnlargedToIt)
{
    // The window's size before the start-up maximized it is its design
    // size, below the smallest size of this screen: a restore returns to it.
    StartShown();
    Restore();
    EXPECT_TRUE(SmallestSizeAndAspect(*w, Outer(), WorkArea()));
    EXPECT_EQ(w->imgBackGroundMain->size(), w->size());
    // A restore to a size that is right is left as it is.
    Drag(1000, -1, 1);
    const QSize kept = w->size();
    Maximize();
    Restore();
    EXPECT_EQ(w->size(), kept);
}

// ---------------------------------------------------------------------------
// The right-hand pane after restore, drag and maximize
// ---------------------------------------------------------------------------

// The browser pane is on view, on its shape.
::testing::AssertionResult BrowserOnShape(MainWindow& m)
{
    if (!m.Browser)
        return ::testing::AssertionFailure() << "no browser";
    if (!m.Browser->isVisible())
        return ::testing::AssertionFailure() << "the browser is hidden";
    const QRect shape = m.ShapeBrowser->geometry();
    if (m.Browser->geometry() != shape)
        return ::testing::AssertionFailure() << "browser at " << m.Browser->geometry().x() << ","
                                             << m.Browser->geometry().y() << " " << m.Browser->width() << " x "
                                             << m.Browser->height() << ", shape " << shape.x() << "," << shape.y()
                                             << " " << shape.width() << " x " << shape.height();
    return ::testing::AssertionSuccess();
}

TEST_F(ResizeDesktopTest, ADocumentStaysOnViewThroughRestoreDragAndMaximize)
{
    StartShown();
    OpenCategory("KNOTS");
    ASSERT_TRUE(BrowserOnShape(*w));
    Restore();
    EXPECT_TRUE(BrowserOnShape(*w)) << "after restore";
    Drag(1040, 700);
    EXPECT_TRUE(BrowserOnShape(*w)) << "after a drag";
    Drag(1000, 750);
    EXPECT_TRUE(BrowserOnShape(*w)) << "after a drag that keeps the proportions";
    Drag(400, 300);
    EXPECT_TRUE(BrowserOnShape(*w)) << "after a drag below the smallest size";
    Maximize();
    EXPECT_TRUE(BrowserOnShape(*w)) << "after maximize";
}

TEST_F(ResizeDesktopTest, TheRecipeButtonInTheVideoViewKeepsThePlayerAwayAfterResizes)
{
    StartShown();
    OpenCategory("VIDEO");
    ASSERT_TRUE(w->MediaPlayer1->isVisible());
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Player);
    // The chapters are no recipes: none is current. One made current while
    // the video plays is shown by the recipe button, which stops the video.
    ASSERT_EQ(w->CurrentRecipe(), -1);
    w->CurrentRecipe(1);
    w->ibRecipeButton_Click();
    ASSERT_EQ(w->lblCategory->text(), "VIDEO");
    ASSERT_FALSE(w->MediaPlayer1->isVisible());

    auto recipeOnView = [&](const char* when) {
        EXPECT_EQ(w->RightPane, MainWindow::Pane::Text) << when;
        EXPECT_FALSE(w->MediaPlayer1->isVisible()) << when;
        EXPECT_FALSE(w->imgPausePlay->isVisible()) << when;
        EXPECT_TRUE(w->rtbSee->isVisible()) << when;
        EXPECT_EQ(w->rtbSee->geometry(), w->Shape1->geometry()) << when;
    };
    Restore();
    recipeOnView("after restore");
    Drag(1040, 700);
    recipeOnView("after a drag");
    Maximize();
    recipeOnView("after maximize");

    // A chapter brings the player back.
    w->SimulateChoiceClick("");
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Player);
    EXPECT_TRUE(w->MediaPlayer1->isVisible());
}

TEST_F(ResizeDesktopTest, ThePausePlayPictureFollowsThePlayerThroughResizes)
{
    StartShown();
    OpenCategory("VIDEO");
    ASSERT_EQ(w->Player1()->PlayState(), 2);
    const QImage pause = DrawTransportPicture(TransportSymbol::Pause, QSize(76, 54)).toImage();
    const QImage play = DrawTransportPicture(TransportSymbol::Play, QSize(76, 54)).toImage();
    auto picture = [&] { return w->imgPausePlay->Picture().toImage(); };
    ASSERT_EQ(picture(), pause) << "playing: a click pauses";

    Restore();
    EXPECT_EQ(picture(), pause) << "after restore";
    Drag(1040, 700);
    EXPECT_EQ(picture(), pause) << "after a drag";
    EXPECT_EQ(w->MediaPlayer1->geometry(), w->shpMediaPlayer->geometry());

    w->imgPausePlay_Click();
    ASSERT_EQ(w->Player1()->PlayState(), 1);
    EXPECT_EQ(picture(), play);
    Maximize();
    EXPECT_EQ(picture(), play) << "paused, after maximize";
}

} // namespace
} // namespace bb::test

// Proportional layout, font scaling and the window's aspect and minimum size.
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"
#include "platform/RichTextBox.h"

#include <QFont>

namespace bb::test {
namespace {

TEST(LayoutArithmetic, ScalesDesignRectanglesByTheWidthAndHeightRatios)
{
    struct Case {
        PossitionItem design;
        float rW, rH;
        PossitionItem expected;
    };
    const std::vector<Case> cases = {
        // lvwX(1) in a client 0.8 as wide and 0.75 as high as the design.
        {{3375, 960, 3780, 4020, "lvwX(1)"}, 1.25f, 14400.0f / 10800.0f, {2531.25f, 768, 2835, 3216, ""}},
        // The same list in the design size itself.
        {{3375, 960, 3780, 4020, "lvwX(1)"}, 1, 1, {3375, 960, 3780, 4020, ""}},
        // The background covers the client area exactly.
        {{0, 0, 14400, 19200, "imgBackGroundMain"}, 1.25f, 14400.0f / 10800.0f, {0, 0, 10800, 15360, ""}},
    };
    for (const Case& c : cases) {
        const PossitionItem r = MainWindow::ScaledRect(c.design, c.rW, c.rH);
        EXPECT_NEAR(r.Left, c.expected.Left, 0.01) << c.design.Name;
        EXPECT_NEAR(r.Top, c.expected.Top, 0.01) << c.design.Name;
        EXPECT_NEAR(r.Width, c.expected.Width, 0.01) << c.design.Name;
        EXPECT_NEAR(r.Height, c.expected.Height, 0.01) << c.design.Name;
    }
}

TEST(LayoutArithmetic, RowsPerPageAreTruncatedNotRounded)
{
    struct Case {
        double list, row;
        int rows;
    };
    const std::vector<Case> cases = {
        {3780, 240, 15},      // 15.75
        {3780, 255, 14},
        {3599.5, 240, 15},    // 3600 after rounding halves to even
        {239.5, 240, 1},      // 240 / 240
        {240.5, 240.5, 1},    // both round to 240
        {3780, 0, 0},         // no row to measure
        {100, 240, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::RowsThatFit(c.list, c.row), c.rows) << c.list << " / " << c.row;
}

TEST_F(MainWindowTest, LayoutPassScalesEveryControlToTheClientArea)
{
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    // 0.8 of the design width and 0.75 of its height: 15360 x 10800 twips.
    w->resize(1024, 720);
    // Opening "MY FAVORITES" showed its description; a recipe view puts the
    // reading pane on its recipe shape.
    w->EncyclopediaMode(false);
    w->ResizeIt();
    EXPECT_EQ(w->imgBackGroundMain->geometry(), QRect(0, 0, 1024, 720));
    // 768, 2531.25, 3216 x 2835 twips at 15 twips per pixel.
    EXPECT_EQ(L(1).geometry(), QRect(51, 169, 214, 189));
    EXPECT_EQ(w->Shape1->geometry(), QRect(333, 198, 646, 425));
    EXPECT_EQ(w->rtbSee->geometry(), w->Shape1->geometry()) << "the reading pane sits on its shape";

    // Rows per page measured on a real row of each list.
    EXPECT_EQ(w->LinesPerPage(1), MainWindow::RowsThatFit(L(1).height() * 15.0, L(1).RowHeight() * 15.0));
    EXPECT_EQ(w->LinesPerPage(2), MainWindow::RowsThatFit(L(2).height() * 15.0, L(2).RowHeight() * 15.0));
    EXPECT_GT(w->LinesPerPage(1), 0);

    // Repeated passes at one size give the same rectangles.
    const QRect before = L(2).geometry();
    w->ResizeIt();
    EXPECT_EQ(L(2).geometry(), before);
}

TEST_F(MainWindowTest, LayoutPassBeforeTheListModelsExistDoesNothingToTheLists)
{
    w = std::make_unique<MainWindow>(Services());
    w->DesignWidth = 19200;
    w->DesignHeight = 14400;
    w->AspectRatio = 0.75f;
    w->InitResize();
    w->resize(1280, 960);
    w->ResizeIt();   // no models, no store: must not fail
    EXPECT_EQ(L(1).geometry(), QRect(64, 225, 268, 252));
    EXPECT_EQ(L(2).RowCount(), 0);
    EXPECT_EQ(L(1).RowCount(), 1) << "the blank row the measure added stays until the list is drawn";
    EXPECT_GT(w->LinesPerPage(1), 0);
}

TEST_F(MainWindowTest, AMinimizedWindowIsNotLaidOut)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    w->resize(1024, 720);
    w->ResizeIt();
    const QRect before = L(1).geometry();
    w->setWindowState(Qt::WindowMinimized);
    w->resize(640, 480);
    w->ResizeIt();
    EXPECT_EQ(L(1).geometry(), before);
}

TEST_F(MainWindowTest, ListRowsFollowTheLayoutsPageSize)
{
    Folder(40, StandardCategories());
    ASSERT_TRUE(Start());
    std::string all = "ALL RECIPES";
    w->SimulateCategoryClick(all);
    w->resize(1280, 960);
    w->ResizeIt();
    const int lines = w->LinesPerPage(2);
    ASSERT_GT(lines, 0);
    EXPECT_EQ(L(2).RowCount(), std::min(lines, 40));
}

// ---------------------------------------------------------------------------
// Font scaling
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, FontsScaleWithTheWindowHeightAndKeepTheirSmallestSizes)
{
    struct Case {
        float factor;
        const char* rtbTag;
        double list, total, family;
    };
    const std::vector<Case> cases = {
        {1.0f, "13", 13.2, 15.75, 9.75},
        {0.8f, "10", 10.56, 12.6, 7.8},
        {0.3f, "8", 7.0, 5.0, 5.0},
        {2.5f, "32", 33.0, 39.375, 24.375},
    };
    for (const Case& c : cases) {
        w = std::make_unique<MainWindow>(Services());
        w->AdjustAllFontSizes(c.factor);
        EXPECT_EQ(w->rtbSee->Tag(), c.rtbTag) << c.factor;
        EXPECT_NEAR(L(1).font().pointSizeF(), c.list, 0.01) << c.factor;
        EXPECT_NEAR(L(2).font().pointSizeF(), c.list, 0.01) << c.factor;
        EXPECT_NEAR(w->lblTotal->font().pointSizeF(), c.total, 0.01) << c.factor;
        EXPECT_NEAR(w->lblFamily->font().pointSizeF(), c.family, 0.01) << c.factor;
        // A second pass scales from the design size again.
        w->AdjustAllFontSizes(c.factor);
        EXPECT_NEAR(w->lblTotal->font().pointSizeF(), c.total, 0.01) << c.factor;
        EXPECT_TRUE(w->rtbT->isHidden()) << "the scratch box stays hidden";
    }
}

TEST_F(MainWindowTest, ScrollTracksKeepTheirFont)
{
    w = std::make_unique<MainWindow>(Services());
    const double before = w->lblScroll[2]->font().pointSizeF();
    w->AdjustAllFontSizes(2.0f);
    EXPECT_EQ(w->lblScroll[2]->font().pointSizeF(), before);
    EXPECT_TRUE(w->lblScroll[2]->Tag.empty());
}

TEST_F(MainWindowTest, SetRtbFontSizeRaisesASmallSizeToEight)
{
    w = std::make_unique<MainWindow>(Services());
    w->rtbSee->TextRTF("{\\rtf1 Crab cakes\\par Mix the crab.}");
    int size = 6;
    w->SetRtbFontSize(w->rtbSee, size);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(w->rtbSee->Tag(), "8");
    w->rtbSee->SelStart(0);
    w->rtbSee->SelLength(w->rtbSee->TextLength());
    EXPECT_EQ(w->rtbSee->SelFontSize(), 8);
    EXPECT_EQ(w->rtbSee->SelLength(), w->rtbSee->TextLength());
}

// ---------------------------------------------------------------------------
// Aspect ratio and minimum size
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, AfterAResizeTheWindowKeepsItsAspectAndMinimumSize)
{
    // The fixed screen: work area 1024 x 728 pixels, frame 4, 30, 4, 4.
    struct Case {
        const char* name;
        QSize client;       // the size the user left the window at
        float dw, dh;       // twips changed since the tracking started
        float width, height;  // expected outer size, twips
        bool resizing;      // tracking still marked afterwards
        float title = 0;    // TitleBarHeight, twips
    };
    const float W = 1024 * 15, H = 728 * 15;
    const std::vector<Case> cases = {
        {"HeightChangedMore", {800, 600}, 100, 300, 634 * 15 / 0.75f, 634 * 15, false},
        {"WidthChangedMore", {800, 600}, 600, 0, 808 * 15, 808 * 15 * 0.75f, false},
        // Nothing changed (a restore) and the window has its proportions.
        {"NoChangeOnAspect", {800, 572}, 0, 0, 808 * 15, 606 * 15, false},
        // A restore to a size off the proportions, or a change of the same
        // size both ways: the height follows the width.
        {"NoChangeOffAspect", {800, 600}, 0, 0, 808 * 15, 808 * 15 * 0.75f, false},
        {"EqualChanges", {800, 600}, -200, -200, 808 * 15, 808 * 15 * 0.75f, false},
        {"TooSmall", {300, 200}, 900, 0, W / 2.3f, W / 2.3f * 0.75f, false},
        {"NoChangeTooSmall", {300, 200}, 0, 0, W / 2.3f, W / 2.3f * 0.75f, false},
        {"EqualChangesTooSmall", {300, 200}, -400, -400, W / 2.3f, W / 2.3f * 0.75f, false},
        // The smallest size's shape (its height follows the width plus the
        // title bar) is no change to correct.
        {"NoChangeSmallestShape", {437, 330}, 0, 0, 445 * 15, 364 * 15, false, 30 * 15},
    };
    (void)H;
    for (const Case& c : cases) {
        w = std::make_unique<MainWindow>(Services());
        w->AspectRatio = 0.75f;
        w->TitleBarHeight = c.title;
        w->resize(c.client);
        w->LastWidth = w->WindowWidthTwips() - c.dw;
        w->LastHeight = w->WindowHeightTwips() - c.dh;
        w->Resizing = true;
        w->tmrResize_Timer();
        EXPECT_NEAR(w->WindowWidthTwips(), c.width, 15) << c.name;
        EXPECT_NEAR(w->WindowHeightTwips(), c.height, 15) << c.name;
        EXPECT_EQ(w->Resizing, c.resizing) << c.name;
    }
}

TEST_F(MainWindowTest, AResizeOfTheNormalWindowStartsOneTracking)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    w->setWindowState(Qt::WindowNoState);
    w->resize(900, 700);
    w->ResizeIt();
    EXPECT_TRUE(w->Resizing);
    EXPECT_TRUE(w->tmrResize->isActive());
    EXPECT_EQ(w->LastHeight, w->WindowHeightTwips());
    w->resize(950, 700);
    w->ResizeIt();
    EXPECT_EQ(w->LastWidth, 908 * 15.0f) << "later passes of the same drag keep the first size";
    w->tmrResize->stop();
}

} // namespace
} // namespace bb::test

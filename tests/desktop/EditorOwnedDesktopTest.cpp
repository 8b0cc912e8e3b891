// The recipe editor on the real screen (the window manager's frame and work
// area, the program's own pictures): owned by the main window and kept above
// it, laid out from its design through a drag a pixel at a time, sized and
// centred with its real frame, and the picture over an edited recipe's title.
#include "tests/desktop/DesktopTools.h"
#include "tests/desktop/ResizeDesktop.h"

#include "editor/AddRecipeWindow.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

namespace bb::test {
namespace {

class EditorOnTheDesktop : public ResizeDesktopTest {
protected:
    AddRecipeWindow* e = nullptr;

    // The editor's pictures, as the program ships them.
    void CopyEditorArt()
    {
        df.Folder("Data/art");
        const QDir art(QString(BRINEBOOK_SOURCE_DIR) + "/sample/art");
        for (const QString& f : art.entryList({"editor_*.png"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(art.filePath(f), QString::fromStdString(df.Path("Data/art/")) + f));
    }

    // Waits until the window manager has framed the editor and it has kept
    // its place and size for a while.
    void Settled()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->frameGeometry() != e->geometry(); }, 5000)) << "no frame";
        QRect last;
        int still = 0;
        // A window that never keeps still is judged by the checks that follow.
        (void)QTest::qWaitFor(
            [&] {
                still = e->frameGeometry() == last ? still + 1 : 0;
                last = e->frameGeometry();
                return still >= 5;
            },
            5000);
    }

    // "Create New Recipe".
    void OpenNew()
    {
        StartShown();
        if (::testing::Test::HasFatalFailure())
            return;
        e = &w->frmAddRecipe_Load();
        e->show();
        Settled();
    }

    unsigned long Id(const QWidget* widget) const { return (unsigned long)widget->winId(); }
};

// ---------------------------------------------------------------------------
// Ownership
// ---------------------------------------------------------------------------

TEST_F(EditorOnTheDesktop, OwnedByTheMainWindowAndKeptAboveIt)
{
    OpenNew();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(TransientFor(Id(e)), Id(w.get())) << "the editor is not owned by the main window";
    ASSERT_TRUE(StackedAbove(Id(e), Id(w.get())));

    // A click on a category of the main window (beside the editor).
    ListView* categories = w->lvwX[1];
    ASSERT_FALSE(e->frameGeometry().contains(categories->mapToGlobal(categories->rect().center())));
    ClickOn(categories, QPoint(40, categories->RowHeight() / 2));
    EXPECT_EQ(QApplication::activeWindow(), w.get()) << "the click went to the main window";
    EXPECT_TRUE(StackedAbove(Id(e), Id(w.get()))) << "after a click on the main window";
    EXPECT_TRUE(e->isVisible());

    // The editor's print button: its print dialog (a stand-in, modal to the
    // main window as the real one is) opens and is closed.
    bool asked = false;
    w->PrintDialog = [&](QPrinter&) {
        asked = true;
        QDialog dialog(w.get());
        dialog.setWindowTitle("Print");
        dialog.resize(300, 200);
        QTimer::singleShot(400, &dialog, &QDialog::reject);
        dialog.exec();
        return false;
    };
    ClickOn(e->ibPrint);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked && !QApplication::activeModalWidget(); }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(StackedAbove(Id(e), Id(w.get()))) << "after the print dialog closed";
    EXPECT_TRUE(e->isVisible());
}

// ---------------------------------------------------------------------------
// Layout through a drag
// ---------------------------------------------------------------------------

// Design rectangles (twips, on the 9765 x 10815 background) of the controls
// the drag is checked on.
struct DesignedControl {
    const char* name;
    QWidget* (*control)(AddRecipeWindow&);
    double left, top, width, height;
};

#define CONTROL(name) #name, [](AddRecipeWindow& e) -> QWidget* { return e.name; }

// Where a control belongs at the editor's present client size: its design
// rectangle scaled to the client area and rounded once to whole pixels.
QRect Expected(const AddRecipeWindow& e, const DesignedControl& d)
{
    const double rw = double(e.ClientWidthTwips()) / 9765;
    const double rh = double(e.ClientHeightTwips()) / 10815;
    const int menu = e.menuBar->height();
    auto px = [](double twips) { return ScreenMetrics::RoundHalfEven(twips / 15); };
    return QRect(px(float(d.left * rw)), menu + px(float(d.top * rh)), px(float(d.width * rw)),
                 px(float(d.height * rh)));
}

TEST_F(EditorOnTheDesktop, ADragAPixelAtATimeKeepsTheDesignLayout)
{
    OpenNew();
    if (HasFatalFailure())
        return;
    const DesignedControl controls[] = {
        {CONTROL(rtbTitle), 405, 1725, 7770, 450},
        {CONTROL(rtbRecipe), 480, 3150, 7695, 7425},
        {CONTROL(ibItalic), 255, 375, 720, 690},
        {CONTROL(ibBold), 990, 375, 720, 690},
        {CONTROL(ibCenter), 4920, 375, 720, 690},
        {CONTROL(ibRight), 5670, 375, 720, 690},
        {CONTROL(ibPrint), 6870, 375, 720, 690},
        {CONTROL(ibAdd), 8280, 1540, 1350, 540},
        {CONTROL(imgBackGround), 0, 0, 9765, 10815},
    };
    ASSERT_EQ(e->width(), 650);
    const int height = e->height();
    // The right border dragged from 650 to 950 pixels, as the window manager
    // passes the pointer's moves on: one pixel at a time, each size carried
    // out before the next is asked for.
    const QString id = QString::number(Id(e));
    QStringList steps;
    for (int width = 651; width <= 950; ++width)
        steps << "windowsize" << id << QString::number(width) << QString::number(height);
    RunTool("xdotool", steps);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->width() == 950; }, 5000)) << e->width();
    QTest::qWait(100);
    std::vector<QRect> dragged;
    for (const DesignedControl& d : controls) {
        SCOPED_TRACE(d.name);
        dragged.push_back(d.control(*e)->geometry());
        EXPECT_EQ(dragged.back(), Expected(*e, d));
    }
    // The same size reached in one step: the same layout.
    RunTool("xdotool", {"windowsize", "--sync", id, "650", QString::number(height)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->width() == 650; }, 5000));
    RunTool("xdotool", {"windowsize", "--sync", id, "950", QString::number(height)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->width() == 950; }, 5000));
    QTest::qWait(100);
    for (size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(controls[i].name);
        EXPECT_EQ(controls[i].control(*e)->geometry(), dragged[i]);
    }
}

// ---------------------------------------------------------------------------
// The picture over an edited recipe's title
// ---------------------------------------------------------------------------

TEST_F(EditorOnTheDesktop, ThePictureOverAnEditedRecipesTitleCoversTheTitleBox)
{
    CopyEditorArt();
    if (HasFatalFailure())
        return;
    StartShown(true);
    if (HasFatalFailure())
        return;
    e = &w->frmAddRecipe_Load();
    int32_t n = 1;
    ASSERT_TRUE(e->LoadRecipeToUpdate(n));
    Settled();
    ASSERT_EQ(e->windowTitle(), "Edit Recipe #1");
    ASSERT_TRUE(e->imgTitleHide->isVisible());
    ASSERT_FALSE(e->rtbTitle->isVisible());
    QTest::qWait(200);

    // Nothing of the title box (its paper, border or shadow: warm colours on
    // the cool background) shows beside the picture: below it, and to its
    // right up to Add (below the preview's frame, which lies over the
    // picture). The window's own border at the far left is no part of it.
    const QRect hide = e->imgTitleHide->geometry();
    const QImage shot = e->grab().toImage();
    const int previewBottom = e->shpPic->geometry().bottom() + 6;
    const int left = e->rtbTitle->x() - 8;
    const QRect below(left, hide.bottom() + 1, e->ibAdd->x() - left, 6);
    const QRect right(hide.right() + 1, previewBottom, e->ibAdd->x() - hide.right() - 1,
                      hide.bottom() - previewBottom + 1);
    for (const QRect& strip : {below, right}) {
        int warm = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > c.blue() + 12)
                    ++warm;
            }
        EXPECT_EQ(warm, 0) << "the title box shows at " << strip.x() << "," << strip.y() << " " << strip.width()
                           << " x " << strip.height();
    }
    EXPECT_LE(e->imgTitleHide->geometry().right(), e->ibAdd->x()) << "the picture runs under Add";
}

// ---------------------------------------------------------------------------
// A small screen
// ---------------------------------------------------------------------------

// Runs on a 1024 x 600 desktop (DESKTOP_SIZE=1024x600; see tests/CMakeLists.txt).
TEST_F(EditorOnTheDesktop, SmallScreen_TheEditorFitsTheWorkAreaWithItsFrame)
{
    if (QGuiApplication::primaryScreen()->size() != QSize(1024, 600))
        GTEST_SKIP() << "runs on a 1024 x 600 desktop";
    OpenNew();
    if (HasFatalFailure())
        return;
    const QRect work = WorkArea();
    const QRect frame = e->frameGeometry();
    const std::string where = std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
                              std::to_string(frame.width()) + " x " + std::to_string(frame.height());
    EXPECT_TRUE(work.contains(frame)) << where;
    // Centred over the (maximized) main window, which fills the work area.
    EXPECT_NEAR(frame.center().x(), w->frameGeometry().center().x(), 1) << where;
    EXPECT_NEAR(frame.center().y(), w->frameGeometry().center().y(), 1) << where;
    // 99 % of the work area's height, the design's proportions.
    EXPECT_NEAR(frame.height(), 0.99 * work.height(), 1.5) << where;
    EXPECT_NEAR(double(frame.width()) / frame.height(), 9735.0 / 10815, 0.01) << where;
    // The whole body box is on the screen.
    const QRect body(e->rtbRecipe->mapToGlobal(QPoint(0, 0)), e->rtbRecipe->size());
    EXPECT_TRUE(work.contains(body));
}

} // namespace
} // namespace bb::test

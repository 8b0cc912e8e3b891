// The recipe editor on a real desktop: minimized and restored by the window
// manager, resized, kept from shrinking below its smallest size, and closed by
// its close box (the window manager's close request) after real typing.
#include "tests/editor/EditorFixture.h"

#include "platform/PictureButton.h"

#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPointer>
#include <QTest>

namespace bb::test {
namespace {

class EditorDesktopTest : public EditorTest {
protected:
    AddRecipeWindow* e = nullptr;

    void Open()
    {
        metrics.screen = {1600, 1200};
        metrics.workArea = {0, 0, 1600, 1200};
        Folder();
        ASSERT_TRUE(Start());
        w->show();
        e = &NewRecipe();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    }

    std::vector<AddRecipeWindow::TwipsRect> Rects() const
    {
        std::vector<AddRecipeWindow::TwipsRect> out;
        for (QWidget* c : {static_cast<QWidget*>(e->rtbRecipe), static_cast<QWidget*>(e->ibAdd),
                           static_cast<QWidget*>(e->imgBackGround), static_cast<QWidget*>(e->ibRight)})
            out.push_back(e->ControlRect(c));
        return out;
    }
};

bool Same(const std::vector<AddRecipeWindow::TwipsRect>& a, const std::vector<AddRecipeWindow::TwipsRect>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].width != b[i].width ||
            a[i].height != b[i].height)
            return false;
    return true;
}

TEST_F(EditorDesktopTest, MinimizeAndRestoreMoveNothing)
{
    Open();
    if (HasFatalFailure())
        return;
    const auto before = Rects();
    const QSize size = e->size();
    e->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->isMinimized(); }, 5000));
    EXPECT_TRUE(Same(Rects(), before));
    e->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e->isMinimized() && e->isVisible(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(e->size(), size);
    EXPECT_TRUE(Same(Rects(), before));
}

TEST_F(EditorDesktopTest, ResizedByTheUserAndNeverBelowItsSmallestSize)
{
    Open();
    if (HasFatalFailure())
        return;
    const auto before = Rects();
    const int menu = e->menuBar->height();
    const QSize size = e->size();
    // Twice as wide (the window manager allows it on this screen).
    e->resize(2 * size.width(), size.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->width() == 2 * size.width(); }, 5000));
    QTest::qWait(50);
    const auto wide = Rects();
    // Each rectangle is scaled from its design and rounded once: within a
    // pixel (15 twips) of twice the rectangle it had.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(wide[i].left, 2 * before[i].left, 15);
        EXPECT_NEAR(wide[i].width, 2 * before[i].width, 15);
        EXPECT_EQ(wide[i].top, before[i].top);
    }
    // Far too small: the window stops at its smallest size, and the
    // background still covers the client area.
    e->resize(50, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->width() < size.width(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(e->size(), e->minimumSize());
    EXPECT_GE(e->width(), int(0.79 * 9750 / 15));
    EXPECT_GE(e->height() - menu, int(0.79 * 10710 / 15));
    EXPECT_EQ(e->imgBackGround->geometry(), QRect(0, menu, e->width(), e->height() - menu));
    // Back to the size it had: the rectangles it had.
    e->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->size() == size; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(Same(Rects(), before));
}

// Runs a desktop tool (xdotool, wmctrl) and waits for it.
void Desktop(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ASSERT_TRUE(p.waitForFinished(10000)) << program.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
}

// The close box asks about unsaved work as the program does elsewhere: Yes
// saves, No drops it, Cancel keeps the editor with its text. Nothing unsaved:
// nothing asked.
TEST_F(EditorDesktopTest, TheCloseBoxAsksAboutUnsavedWork)
{
    Open();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* name;
        const char* typed;            // "" types nothing
        MsgResult answer;
        bool asked;
        bool stillOpen;
        size_t recipesAfter;
    };
    const Case cases[] = {
        {"nothing typed", "", MsgResult::Yes, false, false, 2},
        {"Cancel", "Kohlrabi Crab", MsgResult::Cancel, true, true, 2},
        {"No", "Kohlrabi Crab", MsgResult::No, true, false, 2},
        {"Yes", "Kohlrabi Crab", MsgResult::Yes, true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!e || !e->isVisible()) {
            e = &NewRecipe();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        }
        if (*c.typed) {
            // A real click into the title box and real keys over its text.
            const QPoint p = e->rtbTitle->mapToGlobal(QPoint(20, e->rtbTitle->height() / 2));
            Desktop("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
            Desktop("xdotool", {"key", "ctrl+a"});
            Desktop("xdotool", {"type", "--delay", "30", c.typed});
            ASSERT_TRUE(QTest::qWaitFor([&] { return e->rtbTitle->Text() == c.typed; }, 10000))
                << e->rtbTitle->Text().toStdString();
        }
        msgs.shown.clear();
        msgs.answers = {c.answer};
        // The editor deletes itself once closed: watched through a guard.
        const QPointer<AddRecipeWindow> closing = e;
        Desktop("wmctrl", {"-i", "-c", QString::number(e->winId())});
        // What came of the close box is checked below, time-out or not.
        (void)QTest::qWaitFor([&] { return !closing || !closing->isVisible() || !msgs.shown.empty(); }, 10000);
        QTest::qWait(100);
        Flush();
        if (c.asked) {
            ASSERT_EQ(msgs.Texts(), std::vector<std::string>{"Save the changes to the new recipe?"});
            EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(msgs.shown.empty()) << msgs.shown[0].text;
        }
        e = Editor();
        EXPECT_EQ(e != nullptr && e->isVisible(), c.stillOpen);
        if (c.stillOpen) {
            EXPECT_EQ(e->rtbTitle->Text().toStdString(), c.typed);
        }
        EXPECT_EQ(CustomRecords().size(), c.recipesAfter);
    }
    EXPECT_EQ(CustomRecords().back().title, "Kohlrabi Crab");
}

} // namespace
} // namespace bb::test

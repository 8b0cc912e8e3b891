#pragma once
// The main window shown on the test desktop (Xvfb with openbox): started on a
// small data folder, maximized by the window manager, and restored, resized
// and maximized again through the window manager with wmctrl and xdotool, as
// a user's clicks and drags do. The real screen metrics are used: the work
// area, the frame and the title bar are the window manager's.
#include "main_window/MainWindow.h"
#include "media/PlayerView.h"
#include "platform/FileSystemObject.h"
#include "platform/ScreenMetrics.h"
#include "tests/media/FakeMediaEngine.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bb::test {

// Rich text of a recipe: the title paragraph, then the body paragraphs.
inline std::string DesktopRecipe(const std::string& title, int paragraphs)
{
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + title + "\\par\r\n";
    for (int i = 1; i <= paragraphs; ++i)
        s += "Step " + std::to_string(i) + ": stir the pot and taste the broth once more.\\par\r\n";
    return s + "}";
}

class ResizeDesktopTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages msgs;
    RecordingWait wait;
    HookPump pump;
    FileSystemObject fs;
    std::unique_ptr<MainWindow> w;
    FakeMediaEngine* engine = nullptr;

    // Recipes: 1 "Crab Cakes" (short, with a photograph), 2 "Long Chowder"
    // (longer than any pane), 3 "Shrimp" (short).
    void SetUp() override
    {
        SetScreen(nullptr);
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through scripts/with-desktop";
        df.Stock({{"Crab Cakes", DesktopRecipe("Crab Cakes", 12)},
                  {"Long Chowder", DesktopRecipe("Long Chowder", 120)},
                  {"Shrimp", DesktopRecipe("Shrimp", 2)}});
        df.Custom({});
        // A description of the crab category, longer than its pane.
        std::string crab = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 Crab\\par\r\n";
        for (int i = 0; i < 60; ++i)
            crab += "Crabs walk sideways and live along every coast.\\par\r\n";
        const std::string record = "Crab\r\n" + crab + "}\r\n\r\n\\qqk\r\n";
        df.File("Data/CategyD.qdb", record).File("Data/CategyD Index.ind", IndexBytes({1}));
        Categories({{"CRAB", " 1 2 "}});
        std::string knots = "<html><body>";
        for (int i = 0; i < 40; ++i)
            knots += "<h2>Knot " + std::to_string(i) + "</h2><p>Pass the end through the loop and pull.</p>";
        df.File("Data/Knots.htm", knots + "</body></html>");
        df.File("Data/Help.htm", "<html><body><h1>Help</h1><p>Pick a category.</p></body></html>");
        df.File("Data/Pelorin Video.avi", "avi");
        df.Folder("Data/Food Photos");
        Picture("Data/RecipeView.jpg", 640, 480, QColor(20, 90, 110));
        Picture("Data/Food Photos/1.jpg", 400, 300, QColor(200, 120, 40));
    }
    void TearDown() override
    {
        if (w)
            w->close();
        w.reset();
    }

    // The categories file: the favorites (1 to 3), the special categories,
    // then these ordinary ones.
    void Categories(const CategoryPairs& ordinary)
    {
        CategoryPairs all = {{"MY FAVORITES", " 1 2 3 "},
                             {"ALL RECIPES WITH PICTURES", " 1 "},
                             {"BUYING AND PREPARATION TIPS", "TIPS"},
                             {"VIDEO", "VIDEO"},
                             {"KNOTS", "KNOTS"},
                             {"ALL RECIPES", "*"}};
        all.insert(all.end(), ordinary.begin(), ordinary.end());
        df.File("Data/Categories.ctg", CategoriesFileBytes(0, all));
    }

    void Picture(const std::string& rel, int width, int height, QColor colour)
    {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path(rel)), "JPG"));
    }

    // Starts the program as a user does (in edit mode when asked): start-up,
    // shown, maximized by the window manager. The player gets an engine that
    // plays nothing.
    // The program's own event pump and hourglass in place of the recording
    // ones: fills let the events through, as they do for the user.
    bool programPump = false;

    void StartShown(bool editMode = false)
    {
        w = std::make_unique<MainWindow>(programPump ? MainWindow::Services{&msgs, nullptr, nullptr, &fs, nullptr}
                                                     : MainWindow::Services{&msgs, &wait, &pump, &fs, nullptr});
        w->CommandLine = editMode ? "/E" : "";   // the start-up reads edit mode from it
        w->CurrentDirectory = df.Root();
        ASSERT_TRUE(w->Form_Load());
        w->CreateMediaControls();
        auto e = std::make_unique<FakeMediaEngine>();
        engine = e.get();
        w->Player1()->SetEngine(std::move(e));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->width() == WorkArea().width(); }, 5000))
            << "not maximized: " << w->width() << " x " << w->height();
        Settle();
    }

    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QString WindowId() const { return QString::number(w->winId()); }

    static void Run(const QString& program, const QStringList& args)
    {

        QProcess p;
        p.start(program, args);
        ASSERT_TRUE(p.waitForFinished(10000)) << program.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    }

    // Waits until the window manager's answers have arrived and the resize
    // timer has done its work: the window has kept its size for a while and
    // no tracking is running.
    void Settle()
    {

        QSize last;
        int still = 0;
        // A window that never settles is judged by the checks that follow.
        (void)QTest::qWaitFor(
            [&] {
                const bool idle = !w->Resizing && !(w->tmrResize && w->tmrResize->isActive());
                if (w->size() == last && idle)
                    ++still;
                else
                    still = 0;
                last = w->size();
                return still >= 4;
            },
            5000);
    }

    void Restore()
    {
        Run("wmctrl", {"-i", "-r", WindowId(), "-b", "remove,maximized_vert,maximized_horz"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 5000));
        Settle();
    }
    void Maximize()
    {
        Run("wmctrl", {"-i", "-r", WindowId(), "-b", "add,maximized_vert,maximized_horz"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->width() == WorkArea().width(); }, 5000));
        Settle();
    }
    // A drag of the border to a client size of width x height pixels: the
    // window manager resizes the window in a few steps in quick succession,
    // as it does while the pointer moves. Only the dragged edges move: a side
    // that keeps its size in the target keeps the window's size of the moment
    // (a drag of the right edge leaves the height alone); -1 keeps a side.
    void Drag(int width, int height, int steps = 2)
    {
        const QSize from = w->size();
        const bool moveX = width >= 0 && width != from.width();
        const bool moveY = height >= 0 && height != from.height();
        QSize last = from;
        if (!moveX && !moveY)
            return;
        for (int i = 1; i <= steps; ++i) {
            const int cw = moveX ? from.width() + (width - from.width()) * i / steps : w->width();
            const int ch = moveY ? from.height() + (height - from.height()) * i / steps : w->height();
            // No event is handled between the steps, and each step has been
            // carried out by the window manager before the next one starts:
            // the window sees one quick gesture, however slow the desktop.
            Run("xdotool", {"windowsize", "--sync", WindowId(), QString::number(cw), QString::number(ch)});
            last = QSize(cw, ch);
        }
        // The window manager's answer arrives first; the correction 100 ms later.
        (void)QTest::qWaitFor([&] { return w->size() == last; }, 3000);
        Settle();
    }

    // Outer size (frame and title bar included), pixels.
    QSize Outer() const { return w->frameGeometry().size(); }
    QMargins Frame() const
    {
        const QRect o = w->frameGeometry(), i = w->geometry();
        return {i.left() - o.left(), i.top() - o.top(), o.right() - i.right(), o.bottom() - i.bottom()};
    }

    void OpenCategory(const std::string& name)
    {
        std::string n = name;
        w->SimulateCategoryClick(n);
        QTest::qWait(50);
    }
};

} // namespace bb::test

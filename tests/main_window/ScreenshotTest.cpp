// Draws the main window over a real data folder into a picture, for looking at
// by eye. Runs only when BRINEBOOK_SHOT_DIR names a folder holding "Data/";
// the picture goes to that folder as "main-window.png" (and one per category
// named in BRINEBOOK_SHOT_CATEGORIES, separated by "|").
#include "main_window/MainWindow.h"
#include "platform/ListView.h"
#include "platform/ScreenMetrics.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(MainWindowScreenshot, DrawsTheWindowOverADataFolder)
{
    const QString dir = qEnvironmentVariable("BRINEBOOK_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set BRINEBOOK_SHOT_DIR to a folder holding Data/";
    FixedScreenMetrics screen;
    screen.screen = {1280, 1024};
    screen.workArea = {0, 0, 1280, 984};
    SetScreen(&screen);
    {
        MainWindow w;
        w.CurrentDirectory = dir.toStdString();
        ASSERT_TRUE(w.Form_Load());
        w.show();
        w.setGeometry(0, 0, 1280, 960);
        QTest::qWait(300);
        w.ResizeIt();
        QTest::qWait(200);
        ASSERT_TRUE(w.grab().save(dir + "/main-window.png"));
        // The two lists, three times enlarged.
        for (int i = 1; i <= 2; ++i) {
            const QRect r = w.lvwX[i]->geometry().adjusted(-20, -20, 20, 20);
            ASSERT_TRUE(w.grab(r).toImage().scaled(r.size() * 3).save(dir + QString("/list-%1.png").arg(i)));
        }
        int n = 0;
        for (const QString& name : qEnvironmentVariable("BRINEBOOK_SHOT_CATEGORIES").split('|', Qt::SkipEmptyParts)) {
            std::string cat = name.toStdString();
            w.SimulateCategoryClick(cat);
            QTest::qWait(200);
            ASSERT_TRUE(w.grab().save(dir + QString("/main-window-%1.png").arg(++n)));
        }
        w.close();
    }
    SetScreen(nullptr);
}

} // namespace
} // namespace bb

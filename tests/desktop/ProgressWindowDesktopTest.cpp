// The progress window on a real desktop: it stays above the other windows
// while a job runs, even when another window is brought forward, and it is
// centred on the work area with its frame.
#include "main_window/ProgressWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(ProgressWindowDesktop, StaysAboveAWindowBroughtForward)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget other;
    other.resize(1200, 900);
    other.move(50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    ProgressWindow w;
    w.ShowIt("Formatting Recipes");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Value(40);

    other.raise();
    other.activateWindow();
    const QPoint centre = w.mapToGlobal(w.rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::topLevelAt(centre) == &w; }, 3000))
        << "the window under the progress window's centre is not the progress window";
    EXPECT_EQ(w.windowTitle(), "Formatting Recipes ... 40% done.");

    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_NEAR(frame.center().x(), avail.width() / 2, 20);
    EXPECT_NEAR(frame.center().y(), avail.height() / 2, 30);

    w.Done();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
} // namespace bb

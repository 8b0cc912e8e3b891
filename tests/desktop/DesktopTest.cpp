// The desktop the tests in this folder run on: a real X display with a window
// manager, so that a window asked to be maximized fills the work area below a
// title bar, as it does for a user.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(Desktop, AWindowManagerMaximizesAndFramesWindows)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget w;
    w.resize(300, 200);
    w.showMaximized();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == avail.width(); }, 5000))
        << "window " << w.width() << "x" << w.height() << ", work area " << avail.width();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_GT(w.frameGeometry().height(), w.height()) << "no title bar";
}

} // namespace
} // namespace bb

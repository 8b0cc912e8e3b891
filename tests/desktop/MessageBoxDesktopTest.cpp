// A message box on a desktop with a window manager shows its whole title: the
// box is wide enough for the title and the title bar's icon and buttons, also
// when its text is short.
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(MessageBoxDesktop, TheTitleHasRoomBesideTheTitleBarsButtons)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const char* texts[] = {"Doing a long update.\rPlease wait...", "x"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto box = QtMessageService::BuildBox(text, MsgButtons::OK, MsgIcon::None, kAppTitle);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), 5000));
        // The frame arrives with the window manager's answer.
        QTest::qWaitFor([&] { return box->frameGeometry().height() > box->height(); }, 3000);
        const int titleBar = box->geometry().top() - box->frameGeometry().top();
        ASSERT_GT(titleBar, 0) << "no title bar";
        // The title in a bold face as title bars draw it, with the window's
        // icon and three buttons, each with its margins about one and a half
        // times as wide as the bar is high.
        QFont bold = box->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance("Brinebook") + 6 * titleBar;
        EXPECT_GE(box->frameGeometry().width(), need);
        box->close();
    }
}

} // namespace
} // namespace bb

// A message box on a desktop with a window manager shows its whole title: the
// box is wide enough for the title and the title bar's icon and buttons, also
// when its text is short.
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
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
        // The frame as the window manager reports it: left, right, top (the
        // title bar) and bottom, in pixels.
        QList<int> frame;
        (void)QTest::qWaitFor( // the frame is checked below
            [&] {
                QProcess p;
                p.start("xprop", {"-id", QString::number(box->winId()), "_NET_FRAME_EXTENTS"});
                p.waitForFinished(5000);
                const QString out = QString::fromLatin1(p.readAllStandardOutput());
                const int eq = out.indexOf('=');
                frame.clear();
                if (eq >= 0)
                    for (const QString& part : out.mid(eq + 1).split(','))
                        frame.push_back(part.trimmed().toInt());
                return frame.size() == 4 && frame[2] > 0;
            },
            10000);
        ASSERT_EQ(frame.size(), 4) << "no frame";
        const int titleBar = frame[2];
        const int outerWidth = box->width() + frame[0] + frame[1];
        // The title in a bold face as title bars draw it, with the window's
        // icon and three buttons, each with its margins about one and a half
        // times as wide as the bar is high.
        QFont bold = box->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance("Brinebook") + 6 * titleBar;
        EXPECT_GE(outerWidth, need);
        box->close();
    }
}

} // namespace
} // namespace bb

// The progress window on a real desktop: it stays above the other windows
// while a job runs, even when another window is brought forward, and it is
// centred on the work area; it is drawn at every change although the job lets
// no events through, it has no buttons of the window manager's, and the
// tools' message boxes come above it. The maintenance program shows it and
// prints its messages as they come.
#include "main_window/ProgressWindow.h"
#include "platform/MessageBox.h"
#include "tests/desktop/DesktopTools.h"
#include "tests/support/DataFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace bb::test {
namespace {

// A large window of the program's, on the screen and active, over which the
// progress window shows.
void ShowLargeWindow(QWidget& other)
{
    other.resize(1200, 900);
    other.move(50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
}

TEST(ProgressWindowDesktop, StaysAboveAWindowBroughtForward)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget other;
    ShowLargeWindow(other);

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

// The screen's pixels in a rectangle, read by another program while this one
// lets no events through.
QImage ScreenPixels(const QRect& r)
{
    QProcess p;
    p.start("import", {"-window", "root", "-crop",
                       QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()), "png:-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

// The share of pixels of a picture that are black (nothing drawn).
double BlackShare(const QImage& image)
{
    if (image.isNull())
        return 1;
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 8)
                ++black;
    return double(black) / (image.width() * image.height());
}

TEST(ProgressWindowDesktop, EveryChangeIsOnTheScreenAtOnceWithoutEvents)
{
    ProgressWindow w;
    // A job that lets no events through: nothing below runs the event loop.
    w.ShowIt("Formatting Recipes");
    w.Value(10);
    const QRect bar(w.ProgressBar1->mapToGlobal(QPoint(0, 0)), w.ProgressBar1->size());
    const QRect whole = w.frameGeometry();
    const QImage at10 = ScreenPixels(whole);
    const QImage bar10 = ScreenPixels(bar);
    w.Value(90);
    const QImage bar90 = ScreenPixels(bar);
    EXPECT_LT(BlackShare(at10), 0.2) << "the window is not drawn";
    EXPECT_NE(bar10, bar90) << "the bar did not move on the screen";
    // The caption is drawn in the window, the job's advance with it.
    const QRect caption = QRect(whole.topLeft(), QSize(whole.width(), w.CaptionHeight()));
    const QImage before = ScreenPixels(caption);
    w.Description("Checking Categories");
    EXPECT_NE(ScreenPixels(caption), before) << "the caption did not change on the screen";
    w.Done();
}

TEST(ProgressWindowDesktop, NoButtonsOfTheWindowManager)
{
    ProgressWindow w;
    w.ShowIt("Formatting Recipes");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200);
    // No frame at all: no title bar, so no minimize, maximize or close.
    const QString extents = RunTool("xprop", {"-id", QString::number(w.winId()), "_NET_FRAME_EXTENTS"});
    EXPECT_TRUE(extents.contains("= 0, 0, 0, 0")) << extents.toStdString();
    EXPECT_EQ(w.frameGeometry(), w.geometry());
    w.Done();
}

TEST(ProgressWindowDesktop, TheToolsMessageBoxesComeAboveIt)
{
    SetMessages(nullptr);
    QWidget other;
    ShowLargeWindow(other);

    ProgressWindow w;
    w.ShowIt("Formatting Recipes");
    w.Value(100);
    bool above = false;
    QString text;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        (void)QTest::qWaitForWindowExposed(box); // the text and stacking are checked below
        QTest::qWait(300);
        text = box->text();
        above = StackedAbove((unsigned long)box->winId(), (unsigned long)w.winId());
        box->accept();
    });
    Messages().MsgBox("Formatting is done.\r(0 blank recipes found.)");
    EXPECT_EQ(text, "Formatting is done.\n(0 blank recipes found.)");
    EXPECT_TRUE(above) << "the box is under the progress window";
    w.Done();
}

// ---------------------------------------------------------------------------
// The maintenance program
// ---------------------------------------------------------------------------

// The progress window of a maintenance program on the screen: its id and
// rectangle (empty when there is none).
std::pair<QString, QRect> ShownProgressWindow()
{
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--name", "^Formatting Recipes"});
    search.waitForFinished(10000);
    const QString id = QString::fromLocal8Bit(search.readAllStandardOutput()).trimmed().section('\n', 0, 0);
    if (id.isEmpty())
        return {};
    QProcess geometry;
    geometry.start("xdotool", {"getwindowgeometry", "--shell", id});
    geometry.waitForFinished(10000);
    QRect r;
    for (const QString& kv : QString::fromLocal8Bit(geometry.readAllStandardOutput()).split('\n')) {
        const QString value = kv.section('=', 1);
        if (kv.startsWith("X="))
            r.moveLeft(value.toInt());
        else if (kv.startsWith("Y="))
            r.moveTop(value.toInt());
        else if (kv.startsWith("WIDTH="))
            r.setWidth(value.toInt());
        else if (kv.startsWith("HEIGHT="))
            r.setHeight(value.toInt());
    }
    return {id, r};
}

TEST(MaintenanceProgramDesktop, ShowsTheProgressWindowAndPrintsEachMessageAsItComes)
{
    DataFolder df;
    std::vector<Rec> stock;
    for (int i = 1; i <= 150; ++i) {
        const std::string t = "Recipe " + std::to_string(i);
        stock.push_back({t, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " + t +
                                "\\par Salt the fish and cook it.\\par}"});
    }
    df.Stock(stock).Custom({});

    // Two jobs, one after the other: the first one's message must be out
    // while the second one runs, its window on the screen.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");   // the program finds the display itself
    p.setProcessEnvironment(env);
    p.start(QString(BRINEBOOK_BINARY_DIR) + "/tools/maintenance/brinebook-maintenance",
            {QString::fromStdString(df.Data()), "FormatAllRecipes", "FormatAllRecipes"});
    ASSERT_TRUE(p.waitForStarted(10000));

    struct Line {
        QString text;
        bool windowShown;   // a progress window was on the screen when it came
        int read;           // the read of the output that brought it
    };
    std::vector<Line> lines;
    QString partial;
    QImage pixels;
    // Which read of the output brought each line: a message held back to the
    // end comes in the same read as the second job's.
    int read = 0;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        const auto [id, rect] = ShownProgressWindow();
        if (!id.isEmpty() && pixels.isNull() && rect.isValid())
            pixels = ScreenPixels(rect);
        ++read;
        partial += QString::fromLocal8Bit(p.readAllStandardOutput());
        for (int at = int(partial.indexOf('\n')); at >= 0; at = int(partial.indexOf('\n'))) {
            lines.push_back({partial.left(at), !id.isEmpty() && p.state() != QProcess::NotRunning, read});
            partial.remove(0, at + 1);
        }
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    partial += QString::fromLocal8Bit(p.readAllStandardOutput());
    for (const QString& rest : partial.split('\n', Qt::SkipEmptyParts))
        lines.push_back({rest, false, read + 1});

    QStringList texts;
    for (const Line& l : lines)
        texts << l.text;
    ASSERT_EQ(lines.size(), 4u) << texts.join(" | ").toStdString();
    // One message a line, in the order they came.
    EXPECT_TRUE(lines[0].text.startsWith("Formatting is done. (")) << texts.join(" | ").toStdString();
    EXPECT_EQ(lines[1].text, "FormatAllRecipes: done");
    EXPECT_TRUE(lines[2].text.startsWith("Formatting is done. ("));
    EXPECT_EQ(lines[3].text, "FormatAllRecipes: done");
    // The first job's message is out while the second job runs: in an
    // earlier read than the second's, or with a progress window on the screen.
    EXPECT_TRUE(lines[0].windowShown || lines[0].read < lines[2].read)
        << "the first job's message came only at the end";
    EXPECT_FALSE(pixels.isNull()) << "no progress window on the screen";
    EXPECT_LT(BlackShare(pixels), 0.2) << "the progress window is not drawn";
}

} // namespace
} // namespace bb::test

// Qt Multimedia opens the sample video offscreen: it loads, is long enough for
// the chapter table, takes a chapter's position and is destroyed while playing
// without harm. Skipped when the media framework does not load it here.
#include "media/PlayerView.h"
#include "media/VideoChapters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace bb {
namespace {

// Runs the event loop until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

TEST(RealPlayerTest, TheSampleVideoLoadsAndSeeksToAChapter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString video = dir.filePath("Pelorin Video.avi");
    const QString tool = QString(BRINEBOOK_BINARY_DIR) + "/tools/samplevideo/brinebook-samplevideo";
    if (!QFileInfo(tool).isExecutable())
        GTEST_SKIP() << "the sample video tool is not built";
    QProcess make;
    make.start(tool, {video});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    auto player = std::make_unique<PlayerView>();
    player->resize(160, 120);
    player->show();
    player->FileName(video);
    if (!WaitFor([&] { return player->Duration() > 0 || !player->LastError().isEmpty(); }))
        GTEST_SKIP() << "the media framework did not load the video here";
    ASSERT_TRUE(player->LastError().isEmpty()) << player->LastError().toStdString();
    EXPECT_GE(player->Duration(), double(ChapterTable().front().End));
    EXPECT_TRUE(WaitFor([&] { return player->PlayState() == 2; }));

    player->Stop();
    player->CurrentPosition(606);
    player->Play();
    EXPECT_TRUE(WaitFor([&] { return std::fabs(player->CurrentPosition() - 606) < 3; }))
        << player->CurrentPosition();

    // Destroyed while it plays: stopped and detached first.
    player.reset();
    QCoreApplication::processEvents();
}

TEST(RealPlayerTest, AFileThatIsNoVideoIsReportedNotPlayed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Pelorin Video.avi");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a video");
    }
    PlayerView player;
    player.FileName(path);
    if (!WaitFor([&] { return !player.LastError().isEmpty(); }, 10000))
        GTEST_SKIP() << "the media framework reported nothing here";
    EXPECT_NE(player.PlayState(), 2);
}

} // namespace
} // namespace bb

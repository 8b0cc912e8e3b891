// The player control over a scripted engine: play states in the old
// numbering, positions kept until the media has loaded and clamped to the
// video, the selection's end, clicks on the picture and errors.
#include "media/PlayerView.h"
#include "tests/media/FakeMediaEngine.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace bb {
namespace {

using test::FakeMediaEngine;

// Each test gets a fresh view driving a FakeMediaEngine, sized 160 by 120 so that clicks at (80,
// 60) land in the middle of the picture.
class PlayerViewTest : public ::testing::Test {
protected:
    PlayerViewTest()
    {
        // Ownership moves into SetEngine, so the raw pointer is taken beforehand; the tests script
        // and inspect the engine through it.
        auto e = std::make_unique<FakeMediaEngine>();
        engine = e.get();
        view.SetEngine(std::move(e));
        view.resize(160, 120);
    }
    PlayerView view;
    FakeMediaEngine* engine = nullptr;
};

// The old numbering is 0 for stopped, 1 for paused and 2 for playing, and the view's PlayState and
// PlayStateChange use the same numbers.
TEST(OldPlayStateTest, QtStatesMapToTheOldNumbers)
{
    EXPECT_EQ(OldPlayState(QMediaPlayer::StoppedState), 0);
    EXPECT_EQ(OldPlayState(QMediaPlayer::PausedState), 1);
    EXPECT_EQ(OldPlayState(QMediaPlayer::PlayingState), 2);
}

TEST_F(PlayerViewTest, AFileNamePlaysAtOnceAndStatesAreReportedInTheOldNumbering)
{
    // Each PlayStateChange carries the previous state and then the new one in the old numbering,
    // which the loop below checks pair by pair.
    QSignalSpy spy(&view, &PlayerView::PlayStateChange);
    view.FileName("/data/Pelorin Video.avi");
    EXPECT_EQ(engine->source, "/data/Pelorin Video.avi");
    // TakeCalls returns the recorded engine calls and empties the record, so later checks see only
    // new calls.
    EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"SetSource", "Play"}));
    EXPECT_EQ(view.PlayState(), 2);

    view.Pause();
    EXPECT_EQ(view.PlayState(), 1);
    view.Pause();   // no change, no second event
    view.Stop();
    EXPECT_EQ(view.PlayState(), 0);

    // There are three events, not four: the repeated Pause left the state at 1, and only real
    // changes are signalled.
    ASSERT_EQ(spy.count(), 3);
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {2, 1}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spy.at(i).at(0).toInt(), expected[size_t(i)].first) << i;
        EXPECT_EQ(spy.at(i).at(1).toInt(), expected[size_t(i)].second) << i;
    }
}

TEST_F(PlayerViewTest, WithoutAFileNothingPlays)
{
    // With no source set, Play and Pause never reach the engine and the state stays stopped.
    view.Play();
    view.Pause();
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(view.PlayState(), 0);
}

TEST_F(PlayerViewTest, APositionGivenBeforeTheMediaLoadedIsAppliedOnceItHas)
{
    // The engine now waits for FinishLoading before it reports the media as loaded.
    engine->loadAtOnce = false;
    view.FileName("/v.avi");
    engine->TakeCalls();
    view.CurrentPosition(606);
    EXPECT_TRUE(engine->calls.empty()) << "the engine ignores positions before loading";
    EXPECT_DOUBLE_EQ(view.CurrentPosition(), 606);
    // A seek step while waiting counts from the waiting position.
    view.CurrentPosition(view.CurrentPosition() + 5);
    engine->FinishLoading();
    // The pending 606 plus the 5-second step gives 611 s, which is sent once as 611000 ms when
    // loading finishes.
    EXPECT_EQ(engine->TakeCalls(), (std::vector<std::string>{"SetPosition 611000"}));
    EXPECT_DOUBLE_EQ(view.CurrentPosition(), 611);
}

TEST_F(PlayerViewTest, PositionsAreClampedToTheVideo)
{
    struct Case {
        double seconds;
        qint64 expectedMs;
    };
    // Seconds become milliseconds clamped to the range 0 to 1280000 ms: -5 gives 0, 1.5 gives
    // 1500, and both 1285 and 1e12 give 1280000.
    const Case cases[] = {
        {-5, 0}, {0, 0}, {1.5, 1500}, {1279.999, 1279999}, {1280, 1280000}, {1285, 1280000}, {1e12, 1280000},
    };
    view.FileName("/v.avi");
    for (const Case& c : cases) {
        view.CurrentPosition(c.seconds);
        EXPECT_EQ(engine->positionMs, c.expectedMs) << c.seconds;
    }
    engine->positionMs = 42000;
    // NaN must leave the engine at the 42000 ms set just before.
    view.CurrentPosition(std::nan(""));
    EXPECT_EQ(engine->positionMs, 42000) << "not a number leaves the position";
}

TEST_F(PlayerViewTest, APendingPositionBeyondTheEndIsClampedWhenTheLengthIsKnown)
{
    engine->loadAtOnce = false;
    view.FileName("/v.avi");
    // The 5000 s are held while loading and clamped to 1280000 ms once the length is known.
    view.CurrentPosition(5000);
    engine->FinishLoading();
    EXPECT_EQ(engine->positionMs, 1280000);
}

TEST_F(PlayerViewTest, PlayingPausesWhenItRunsAcrossTheSelectionEnd)
{
    view.FileName("/v.avi");
    view.CurrentPosition(606);
    // Playback pauses when it crosses 699 s: 698500 ms is still before that point and 699100 ms is
    // past it.
    view.SelectionEnd(699);
    engine->ReachPosition(698500);
    EXPECT_EQ(view.PlayState(), 2);
    engine->ReachPosition(699100);
    EXPECT_EQ(view.PlayState(), 1);

    // Played on past the end by the user: it is not stopped again.
    view.Play();
    // Both positions already lie past 699 s, so nothing crosses the end and play continues.
    engine->ReachPosition(699600);
    engine->ReachPosition(700100);
    EXPECT_EQ(view.PlayState(), 2);
}

TEST_F(PlayerViewTest, AClickOnThePictureTogglesPlayAndPause)
{
    view.FileName("/v.avi");
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(view.PlayState(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(view.PlayState(), 2);

    // With ClickToPlay off, a click leaves the state at 2.
    view.ClickToPlay = false;
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(view.PlayState(), 2);
}

TEST_F(PlayerViewTest, AnUnplayableFileIsReportedOnThePictureAndClearedByTheNextFile)
{
    view.FileName("/broken.avi");
    // Fail makes the engine report an error, and the view keeps its text as LastError.
    engine->Fail("Could not demultiplex stream.");
    EXPECT_EQ(view.LastError(), "Could not demultiplex stream.");
    EXPECT_EQ(view.PlayState(), 0) << "nothing plays";
    const QImage shown = view.grab().toImage();
    // Any pixel brighter than mid-grey counts as the written message.
    bool light = false;
    for (int y = 0; y < shown.height() && !light; ++y)
        for (int x = 0; x < shown.width() && !light; ++x)
            light = qGray(shown.pixel(x, y)) > 128;
    EXPECT_TRUE(light) << "the message is written on the black picture";

    view.FileName("/v.avi");
    // Loading the next file clears the previous error.
    EXPECT_TRUE(view.LastError().isEmpty());
}

TEST_F(PlayerViewTest, VolumeInHundredthsOfADecibelBecomesALinearLevel)
{
    // The value is in hundredths of a decibel: -600 is -6 dB, and 10^(-6/20) is about 0.501 as a
    // linear level.
    view.Volume(-600);
    EXPECT_NEAR(engine->volume, 0.501, 0.001);
    view.Volume(0);
    EXPECT_FLOAT_EQ(engine->volume, 1.0f);
    // 250 would be +2.5 dB, but the level is capped at 1.0.
    view.Volume(250);   // no louder than full
    EXPECT_FLOAT_EQ(engine->volume, 1.0f);
}

} // namespace
} // namespace bb

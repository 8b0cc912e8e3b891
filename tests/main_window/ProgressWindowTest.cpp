// The progress window: its caption and label follow the job, it repaints at
// once on a change and not on a repeated value, and Done shows 100% before
// the window goes.
#include "main_window/ProgressWindow.h"
#include "platform/ScreenMetrics.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace bb {
namespace {

// Counts the window's paint events and notes what it showed as it went.
class Watcher : public QObject {
public:
    int paints = 0;
    QString titleWhenHidden, labelWhenHidden;
    int barWhenHidden = -1;
    ProgressWindow* w = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        if (e->type() == QEvent::Hide) {
            titleWhenHidden = w->windowTitle();
            labelWhenHidden = w->lblDone->text();
            barWhenHidden = w->ProgressBar1->value();
        }
        return false;
    }
};

class Progress : public ::testing::Test {
protected:
    FixedScreenMetrics metrics;
    std::unique_ptr<ProgressWindow> w;
    Watcher watch;
    void SetUp() override
    {
        SetScreen(&metrics);
        w = std::make_unique<ProgressWindow>();
        watch.w = w.get();
        w->installEventFilter(&watch);
    }
    void TearDown() override
    {
        // The window hides itself while it is destroyed, when it is no
        // longer a ProgressWindow: the watcher must not look at it then.
        w->removeEventFilter(&watch);
        w.reset();
        SetScreen(nullptr);
    }
};

TEST_F(Progress, ShowItShowsTheJobTopmostAndCentred)
{
    w->ShowIt("Formatting Recipes");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->Description(), "Formatting Recipes");
    EXPECT_EQ(w->windowTitle(), "Formatting Recipes...");
    EXPECT_EQ(w->lblDone->text(), "0%");
    // 6795 x 1080 twips at 96 DPI below its caption strip; no frame of the
    // window manager's around it.
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GT(w->CaptionHeight(), 0);
    EXPECT_EQ(w->size(), QSize(453, w->CaptionHeight() + 72));
    EXPECT_EQ(w->ProgressBar1->geometry().top(), w->CaptionHeight() + 48);
    // Centred on the 1024 x 728 work area.
    EXPECT_NEAR(w->x(), (1024 - 453) / 2, 4);
    EXPECT_NEAR(w->y(), (728 - w->height()) / 2, 4);
}

TEST_F(Progress, AValueShowsInTheLabelTheCaptionAndTheBarAtOnce)
{
    w->ShowIt("Checking Categories");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    watch.paints = 0;
    w->Value(40);
    EXPECT_EQ(w->lblDone->text(), "40%");
    EXPECT_EQ(w->windowTitle(), "Checking Categories ... 40% done.");
    EXPECT_EQ(w->Value(), 40);
    EXPECT_GE(watch.paints, 1) << "repainted without waiting for the event loop";
}

TEST_F(Progress, TheSameValueTwiceChangesNothingTheSecondTime)
{
    w->ShowIt("Checking Categories");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Value(40);
    ASSERT_GE(watch.paints, 1);
    w->setWindowTitle("changed meanwhile");
    watch.paints = 0;
    w->Value(40);
    EXPECT_EQ(watch.paints, 0);
    EXPECT_EQ(w->windowTitle(), "changed meanwhile");
}

TEST_F(Progress, DoneShows100PercentBeforeTheWindowGoes)
{
    w->ShowIt("Checking Categories");
    w->Value(40);
    w->Done();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(watch.labelWhenHidden, "100%");
    EXPECT_EQ(watch.titleWhenHidden, "Checking Categories ... 100% done.");
    EXPECT_EQ(watch.barWhenHidden, 100);
    // Unloaded: the next job starts afresh.
    w->ShowIt("Next");
    EXPECT_EQ(w->lblDone->text(), "0%");
    EXPECT_EQ(w->Value(), 0);
}

TEST_F(Progress, ValuesOutsideTheBarsRangeStayWithinIt)
{
    struct Case {
        int16_t value;
        bool visible;
        const char* label;
    };
    for (const Case& c : {Case{101, false, "100%"}, Case{32767, false, "100%"}, Case{-5, true, "0%"}}) {
        SCOPED_TRACE(c.value);
        w->ShowIt("Job");
        w->Value(50);
        watch.labelWhenHidden.clear();
        w->Value(c.value);
        EXPECT_EQ(w->isVisible(), c.visible);
        EXPECT_EQ(c.visible ? w->lblDone->text() : watch.labelWhenHidden, c.label);
        EXPECT_TRUE(w->Value() >= 0 && w->Value() <= 100);
        w->Hide();
    }
}

} // namespace
} // namespace bb

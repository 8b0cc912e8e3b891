#pragma once
// A main window for the scroll-bar tests: scripted services, a 96 DPI screen,
// list models filled by the test, the bars placed on chosen tracks and the
// reading pane at a chosen size.
#include "main_window/MainWindow.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "store/VirtualList.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

namespace bb::test {

class ScrollFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainWindow::Services s;
        s.messages = &messages;
        s.wait = &wait;
        s.pump = &pump;
        s.metrics = &metrics;
        SetScreen(&metrics);
        w = std::make_unique<MainWindow>(s);
    }

    void TearDown() override
    {
        w.reset();
        SetScreen(nullptr);
        EXPECT_TRUE(messages.shown.empty()) << "unexpected message: " << messages.shown.front().text;
    }

    // List i with n items, linesPerPage rows on a page, drawn from item 1.
    void FillList(int i, int n, int linesPerPage)
    {
        w->VList[i] = std::make_shared<VirtualList>(nullptr, &pump);
        for (int k = 1; k <= n; ++k) {
            if (i == 1)
                w->VList[i]->Add("Category " + std::to_string(k), "", 0, "c" + std::to_string(k), 0, false);
            else
                w->VList[i]->Add("Recipe " + std::to_string(k), std::to_string(k), k, std::string(), 0, false);
        }
        w->LinesPerPage(i, linesPerPage);
        w->SelectedKey[i].clear();
        w->LastFirst1 = 0;
        w->LastMode2.clear();
        w->LastLines2 = 0;
        w->VList[i]->startPos = 1;
    }

    // Track i trackHeight high with a thumb thumbHeight high (twips), shown.
    void PlaceListBar(int i, float trackHeight, float thumbHeight)
    {
        w->MoveControlTwips(w->lblScroll[i], w->ControlLeft(w->lblScroll[i]), 600, w->ControlWidth(w->lblScroll[i]),
                            trackHeight);
        w->MoveControlTwips(w->imgGarlic[i], w->ControlLeft(w->imgGarlic[i]), 600, w->ControlWidth(w->imgGarlic[i]),
                            thumbHeight);
        w->lblScroll[i]->show();
        w->imgGarlic[i]->show();
    }

    // The window shown with the reading pane 400 x 200 pixels beside its bar.
    void ShowPane()
    {
        w->resize(640, 480);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->ShapeBrowser->setGeometry(90, 50, 430, 300);
        w->rtbSee->setGeometry(100, 60, 400, 200);
        w->ibRecipeUp->setGeometry(530, 40, 30, 40);
        w->ibRecipeDown->setGeometry(530, 320, 30, 40);
        w->lblScroll[3]->setGeometry(525, 90, 40, 200);
        w->imgGarlic[3]->setGeometry(530, 90, 24, 29);
        w->imgScroll[3]->setGeometry(530, 40, 30, 320);
    }

    // n short paragraphs, one display line each.
    static QString Paragraphs(int n)
    {
        QStringList lines;
        for (int k = 1; k <= n; ++k)
            lines << QStringLiteral("Line %1").arg(k);
        return lines.join('\n');
    }

    struct TrackTwips {
        float top = 0;
        float height = 0;
        float thumbTop = 0;
        float thumbHeight = 0;
    };
    TrackTwips Track(int i) const
    {
        return {w->ControlTop(w->lblScroll[i]), w->ControlHeight(w->lblScroll[i]), w->ControlTop(w->imgGarlic[i]),
                w->ControlHeight(w->imgGarlic[i])};
    }
    // The thumb's top below the track's top, twips.
    float ThumbOffset(int i) const { return Track(i).thumbTop - Track(i).top; }
    float TwipsPerPixel() const { return float(metrics.TwipsPerPixelY()); }

    // Grabs thumb i at grabY (twips within the thumb), moves the pointer to
    // toY in the thumb's coordinates of the grab, and lets go.
    void DragThumb(int i, float grabY, float toY)
    {
        w->imgGarlic_MouseDown(i, 1, 0, 0, grabY);
        w->imgGarlic_MouseMove(i, 1, 0, 0, toY);
        w->imgGarlic_MouseUp(i, 1, 0, 0, toY);
    }

    ScriptedMessages messages;
    RecordingWait wait;
    HookPump pump;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;
};

} // namespace bb::test

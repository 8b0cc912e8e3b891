/*
 * Tests the platform layer's Qt-backed services: how message text is converted and message boxes
 * are built and answered, how twips and pixels convert against a fixed screen, the small layout
 * helpers in Util, the nesting hourglass and the event pump. Several tests install a fake with
 * SetMessages or SetScreen and later pass nullptr, which the checks show brings back the default
 * service, so later tests see the real one again. Tests that judge painting show the widgets and
 * grab them, so they check the pixels Qt actually drew.
 */
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"
#include "platform/WaitCursor.h"
#include "tests/support/FakeServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <cmath>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace bb;

// ---- message boxes ----

TEST(MessageBoxTest, LineBreaksAndCodePage)
{
    // Each case pairs raw bytes with the text the box should show: a CR LF pair and a lone CR both
    // become one LF, so "a\r\n\r\nb" keeps its blank line as "a\n\nb".
    struct Case { std::string bytes; QString shown; };
    const std::vector<Case> cases = {
        {"one\r\ntwo", "one\ntwo"},
        {"one\rtwo\nthree", "one\ntwo\nthree"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"It\x92s caf\xe9 <b>", QString::fromUtf8("It\u2019s caf\u00e9 <b>")}};
    // Bytes above 0x7F come out as the last case expects, 0x92 as a right single quote and 0xE9 as
    // é, while "<b>" stays as literal characters; a failing case prints its raw bytes.
    for (const Case& c : cases)
        EXPECT_EQ(QtMessageService::DisplayText(c.bytes), c.shown) << c.bytes;
}

TEST(MessageBoxTest, ButtonsIconAndTitle)
{
    // Each case gives the requested button set, the Qt buttons expected on the box, and the button
    // that Escape should trigger: Cancel or No when present, Ok when it is alone.
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButtons want;
        QMessageBox::StandardButton escape;
    };
    const std::vector<Case> cases = {
        {MsgButtons::OK, QMessageBox::Ok, QMessageBox::Ok},
        {MsgButtons::OKCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No}};
    for (const Case& c : cases) {
        // The default title constant is passed here, and the text's CR LF must reach the box as a
        // single LF.
        auto box = QtMessageService::BuildBox("Delete?\r\nSure", c.buttons, MsgIcon::None, kAppTitle);
        EXPECT_EQ(box->standardButtons(), c.want);
        EXPECT_EQ(box->standardButton(box->escapeButton()), c.escape);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowTitle(), "Brinebook");
        EXPECT_EQ(box->text(), "Delete?\nSure");
        // Plain-text format keeps markup-like characters in a message from being drawn as rich
        // text.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
    // A non-default icon and title must pass through unchanged.
    auto box = QtMessageService::BuildBox("x", MsgButtons::OK, MsgIcon::Critical, "Saltgalley");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->windowTitle(), "Saltgalley");
}

TEST(MessageBoxTest, ShownBoxAnswersTheButtonPressed)
{
    // MsgBox runs the box modally and blocks, so the button press has to come from inside the
    // event loop that it starts.
    QtMessageService service;
    struct Case { MsgButtons buttons; QMessageBox::StandardButton press; MsgResult want; };
    const std::vector<Case> cases = {
        {MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
        {MsgButtons::YesNo, QMessageBox::Yes, MsgResult::Yes},
        {MsgButtons::OKCancel, QMessageBox::Cancel, MsgResult::Cancel},
        {MsgButtons::OK, QMessageBox::Ok, MsgResult::OK}};
    for (const Case& c : cases) {
        // A zero-delay timer fires once the modal loop is running; the lambda finds the box as the
        // active modal widget and clicks the wanted button, and that click ends MsgBox with the
        // matching result.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(c.press)->click();
        });
        EXPECT_EQ(service.MsgBox("Question", c.buttons), c.want);
    }
}

TEST(MessageBoxTest, SeamIsReplaceable)
{
    // The scripted service answers from its queue and records each box it was asked to show,
    // without opening a window.
    test::ScriptedMessages scripted;
    scripted.answers.push_back(MsgResult::No);
    SetMessages(&scripted);
    EXPECT_EQ(Messages().MsgBox("Sure?", MsgButtons::YesNo), MsgResult::No);
    // Passing nullptr brings back the Qt-backed service, as the last check confirms through
    // Messages().
    SetMessages(nullptr);
    ASSERT_EQ(scripted.shown.size(), 1u);
    EXPECT_EQ(scripted.shown[0].text, "Sure?");
    EXPECT_NE(dynamic_cast<QtMessageService*>(&Messages()), nullptr);
}

// ---- screen metrics and twips ----

TEST(ScreenMetricsTest, TwipsBothWays)
{
    // The fixed metrics give 15 twips per pixel, which is 96 dpi at 1440 twips to the inch, and a
    // screen 1024 pixels wide.
    FixedScreenMetrics s;
    EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(s.PixelsToTwipsX(100), 1500.0);
    EXPECT_DOUBLE_EQ(s.ScreenWidthTwips(), 1024 * 15.0);
    // Both axes get the same dpi, and X and Y must give the same pixels. At 96 dpi, 1507 twips is
    // 100.47 px, which rounds to 100, and 1508 is 100.53, which rounds to 101. Exact halves round
    // to even, so -1.5 becomes -2. At 72 dpi a pixel is 20 twips, so 300 twips is 15 px.
    struct Case { double dpi; double twips; int px; };
    const std::vector<Case> cases = {
        {96, 1500, 100}, {96, 1507, 100}, {96, 1508, 101},
        {96, 112.5, 8},     // 7.5 px: halves to even
        {96, 97.5, 6},      // 6.5 px: halves to even
        {96, -22.5, -2},    // -1.5 px
        {120, 1200, 100},   // 12 twips per pixel
        {144, 1005, 100},   // 10 twips per pixel, 100.5 -> 100
        {72, 300, 15}};
    for (const Case& c : cases) {
        s.dpiX = s.dpiY = c.dpi;
        EXPECT_EQ(s.TwipsToPixelsX(c.twips), c.px) << c.dpi << " " << c.twips;
        EXPECT_EQ(s.TwipsToPixelsY(c.twips), c.px) << c.dpi << " " << c.twips;
    }
    // The axes are independent: 10 px is 150 twips across at 96 dpi and 120 twips down at 120 dpi.
    s.dpiX = 96;
    s.dpiY = 120;
    EXPECT_DOUBLE_EQ(s.PixelsToTwipsX(10), 150.0);
    EXPECT_DOUBLE_EQ(s.PixelsToTwipsY(10), 120.0);
}

TEST(ScreenMetricsTest, SeamIsReplaceable)
{
    FixedScreenMetrics fixed;
    // With the fixed screen installed, Util reads the work area from it: 800 x 560 px at 15 twips
    // per pixel is 12000 x 8400 twips.
    fixed.workArea = QRect(0, 0, 800, 560);
    SetScreen(&fixed);
    EXPECT_DOUBLE_EQ(Util::GetWorkAreaWidth(), 12000.0);
    EXPECT_DOUBLE_EQ(Util::GetWorkAreaHeight(), 8400.0);
    // Once the real screen is back, only plausibility is checked, since its dpi and work area
    // depend on the machine.
    SetScreen(nullptr);
    EXPECT_GT(Screen().LogicalDpiX(), 0.0);
    EXPECT_FALSE(Screen().WorkArea().isEmpty());
}

// ---- utilities ----

TEST(UtilTest, MinAndMaxReturnTheFirstOfEqualValues)
{
    EXPECT_EQ(Util::Min(3, 5), 3);
    EXPECT_EQ(Util::Min(5, 3), 3);
    EXPECT_EQ(Util::Max(3, 5), 5);
    EXPECT_EQ(Util::Max(5, 3), 5);
    // Equal values: the first argument (told apart by the sign of zero).
    EXPECT_TRUE(std::signbit(Util::Min(-0.0, 0.0)));
    // With the arguments swapped, Min returns +0.0; Max likewise returns its first argument, -0.0,
    // when the two compare equal.
    EXPECT_FALSE(std::signbit(Util::Min(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Util::Max(-0.0, 0.0)));
}

TEST(UtilTest, FitInBox)
{
    // Sizes are given height first; h, w, left and top are the expected results, and -1 means the
    // call must leave the origins unwritten.
    struct Case {
        double boxH, boxW, picH, picW;
        bool fitted;
        double h, w, left, top;   // box left 1000, box top 2000
    };
    // Worked case: 400 x 300 in a 200 x 200 box scales by min(200/400, 200/300) = 0.5 to 200 x
    // 150, and the spare 50 across splits evenly, giving left 1025. The rounded width is used for
    // centring: 133.33 becomes 133, so left is 1000 + (300 - 133) / 2 = 1083.5. An empty box gives
    // scale 0, so the picture becomes 0 x 0 centred at 1100, 2000 and still counts as fitted.
    const std::vector<Case> cases = {
        {200, 200, 400, 300, true, 200, 150, 1025, 2000},   // reduced, centred across
        {200, 200, 100, 400, true, 50, 200, 1000, 2075},    // wide: centred down
        {200, 200, 10, 10, true, 200, 200, 1000, 2000},     // enlarged
        {200, 300, 3, 2, true, 200, 133, 1083.5, 2000},     // 133.33 rounded
        {100, 100, 3, 200, true, 2, 100, 1000, 2049},       // 1.5 rounds to 2 (even)
        {100, 100, 5, 200, true, 2, 100, 1000, 2049},       // 2.5 rounds to 2 (even)
        {200, 200, 0, 300, false, 0, 300, -1, -1},          // empty picture: unchanged
        {200, 200, 400, 0, false, 400, 0, -1, -1},
        {200, 200, 0, 0, false, 0, 0, -1, -1},
        {0, 200, 400, 300, true, 0, 0, 1100, 2000}};        // empty box
    for (const Case& c : cases) {
        // left and top start at -1 so that a call which fits nothing can be seen not to write
        // them.
        double h = c.picH, w = c.picW, left = -1, top = -1;
        EXPECT_EQ(Util::FitInBox(c.boxH, c.boxW, h, w, 1000, 2000, left, top), c.fitted);
        EXPECT_EQ(h, c.h) << c.picH << "x" << c.picW;
        EXPECT_EQ(w, c.w) << c.picH << "x" << c.picW;
        EXPECT_DOUBLE_EQ(left, c.left) << c.picH << "x" << c.picW;
        EXPECT_DOUBLE_EQ(top, c.top) << c.picH << "x" << c.picW;
        double h2 = c.picH, w2 = c.picW;   // without the origins: same extents
        // The overload without origins must produce the same height and width.
        Util::FitInBox(c.boxH, c.boxW, h2, w2);
        EXPECT_EQ(h2, c.h);
        EXPECT_EQ(w2, c.w);
    }
}

TEST(UtilTest, ClientSizeAndCentring)
{
    FixedScreenMetrics fixed;   // work area 1024 x 728, frame 4/30/4/4
    SetScreen(&fixed);
    QWidget form;
    form.resize(400, 300);
    // The client size is the widget's own 400 x 300 pixels at 15 twips each; a null widget gives
    // 0.
    EXPECT_DOUBLE_EQ(Util::GetClientWidth(&form), 6000.0);
    EXPECT_DOUBLE_EQ(Util::GetClientHeight(&form), 4500.0);
    EXPECT_DOUBLE_EQ(Util::GetClientWidth(nullptr), 0.0);
    // Not shown yet: the outer size is 408 x 334 with the usual frame.
    Util::CenterOnWorkArea(&form);
    // The outer frame is centred on the work area: 408 = 400 + 4 + 4 and 334 = 300 + 30 + 4, so x
    // = (1024 - 408) / 2 = 308 and y = (728 - 334) / 2 = 197.
    EXPECT_EQ(form.pos(), QPoint((1024 - 408) / 2, (728 - 334) / 2));
    // A null widget must not fail; the real screen is restored afterwards for the tests that
    // follow.
    Util::CenterOnWorkArea(nullptr);
    SetScreen(nullptr);
}

TEST(UtilTest, CopyPositionAndClearCollection)
{
    QWidget parent;
    QWidget a(&parent), b(&parent);
    b.setGeometry(10, 20, 30, 40);
    // The first widget takes the second's whole geometry; a null on either side must not fail.
    Util::CopyPosition(&a, &b);
    EXPECT_EQ(a.geometry(), QRect(10, 20, 30, 40));
    Util::CopyPosition(nullptr, &b);
    Util::CopyPosition(&a, nullptr);

    std::vector<int> items{1, 2, 3};
    Util::ClearCollection(items);
    EXPECT_TRUE(items.empty());
    // A second clear shows that an already empty collection is accepted.
    Util::ClearCollection(items);
    EXPECT_TRUE(items.empty());
}

TEST(UtilTest, TransparentTextBoxShowsWhatLiesBeneath)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(200, 30, 40));
    parent.setPalette(pal);
    QTextEdit box(&parent);
    box.setFrameShape(QFrame::NoFrame);
    box.setGeometry(0, 0, 200, 100);
    parent.show();
    // The probe point lies below and to the right of any text, where the box paints only its
    // background.
    const QPoint probe(150, 80);   // beyond the (empty) text

    // Before the change, the text box's own background hides the parent's red.
    EXPECT_NE(parent.grab().toImage().pixelColor(probe), QColor(200, 30, 40));
    Util::SetTransparent(&box, true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(probe), QColor(200, 30, 40));
    Util::SetTransparent(&box, true);   // twice: off still restores the original
    Util::SetTransparent(&box, false);
    // After two ons, a single off brings back the opaque look, so the first background is kept and
    // not the transparent one.
    EXPECT_NE(parent.grab().toImage().pixelColor(probe), QColor(200, 30, 40));
    Util::SetTransparent(nullptr, true);
}

TEST(UtilTest, MakeTopmostKeepsThePlace)
{
    QWidget form;
    form.setGeometry(50, 60, 300, 200);
    // Qt hides a widget whose window flags change, so MakeTopmost must leave the form shown,
    // carrying the stay-on-top flag, at its earlier size and place.
    Util::MakeTopmost(&form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.geometry().size(), QSize(300, 200));
    EXPECT_EQ(form.geometry().topLeft(), QPoint(50, 60));
}

// ---- hourglass and event pump ----

TEST(WaitCursorTest, NestedOnOffPairs)
{
    QWidget window;
    // The hourglass stays until every on has a matching off; the WaitCursor keeps the count.
    WaitCursor wait(&window);
    wait.SetHourglass(true);
    wait.SetHourglass(true);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    wait.SetHourglass(false);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);   // still one "on" open
    wait.SetHourglass(false);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    wait.SetHourglass(false);   // an extra "off" is ignored
    EXPECT_EQ(wait.Depth(), 0);
    // After an ignored extra off, one on shows the hourglass again, so the depth never went below
    // zero.
    wait.SetHourglass(true);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
}

TEST(WaitCursorTest, RestoresTheWindowsOwnPointer)
{
    QWidget window;
    // The window's own pointer must come back, not a default arrow.
    window.setCursor(Qt::PointingHandCursor);
    {
        WaitCursor wait(&window);
        wait.SetHourglass(true);
        EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
        wait.SetHourglass(false);
        EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
        wait.SetHourglass(true);
    }   // gone while on: the pointer comes back
    // Destroying the WaitCursor while it was on has restored the pointer.
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    auto* gone = new QWidget;
    // This WaitCursor outlives its window; turning it on and off afterwards must not touch the
    // deleted widget.
    WaitCursor orphan(gone);
    delete gone;
    orphan.SetHourglass(true);   // a deleted window is no error
    orphan.SetHourglass(false);
}

TEST(EventPumpTest, RunsPendingEvents)
{
    QtEventPump pump;
    bool ran = false;
    // A zero-delay timer stays pending until the pump processes events.
    QTimer::singleShot(0, [&] { ran = true; });
    pump.DoEvents();
    EXPECT_TRUE(ran);
}

// A loop that pumps after every item gets its posted events on every call and
// its timers and input soon after, however fast it calls.
TEST(EventPumpTest, BackToBackCallsStillDeliverEverything)
{
    QtEventPump pump;
    // A first pump drains anything already queued, so the counts below start from this test's own
    // events.
    pump.DoEvents();
    int delivered = 0;
    // Counts only User events delivered to this object, and passes every event on to QObject.
    struct Counter : QObject {
        int& n;
        explicit Counter(int& count) : n(count) {}
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                ++n;
            return QObject::event(e);
        }
    } counter(delivered);
    // Each posted event must arrive within the very next DoEvents call, so the count equals the
    // iteration number.
    for (int i = 1; i <= 3; ++i) {
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        pump.DoEvents();
        EXPECT_EQ(delivered, i);
    }
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    while (!ran)
        pump.DoEvents();   // ends: the timer fires at a later poll
    EXPECT_TRUE(ran);
}

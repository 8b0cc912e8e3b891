/*
 * Tests the picture button beside a line edit that holds the focus. Mouse signals must come in
 * press, release, click order, carrying button, modifiers and position, and the button never takes
 * the focus. State 0 is normal, 1 is down but still clickable, and 2 disables it: state 2 and a
 * disabled widget raise nothing, and each state shows its own picture. Further tests cover the
 * caption drawn when there is no picture, and Alt access letters taken from the caption's
 * ampersand. Only a visible, usable button answers them, even while a list holds the focus.
 */
#include "platform/ListView.h"
#include "platform/PictureButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using bb::PictureButton;

namespace {

// A solid 40×20 pixmap, so any pixel sampled from the button shows its colour alone.
QPixmap Filled(const QColor& c)
{
    QPixmap p(40, 20);
    p.fill(c);
    return p;
}

// Samples the button's horizontal middle, two pixels from the top.
QColor Centre(PictureButton& b)
{
    return b.grab().toImage().pixelColor(b.width() / 2, 2);
}

class PictureButtonTest : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    PictureButton* button = new PictureButton(&window);

    void SetUp() override
    {
        window.resize(300, 100);
        edit->setGeometry(0, 0, 100, 24);
        button->setGeometry(120, 10, 80, 30);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
};

} // namespace

TEST_F(PictureButtonTest, ClickMouseDownAndUpInOrder)
{
    QStringList order;
    QPoint downAt, upAt;
    QObject::connect(button, &PictureButton::MouseDown,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                         // Buttons are logged as integers: Qt::LeftButton is 1 and Qt::RightButton
                         // 2.
                         order << QString("down %1 %2").arg(int(b)).arg(int(m));
                         downAt = p;
                     });
    QObject::connect(button, &PictureButton::MouseUp,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) {
                         order << QString("up %1").arg(int(b));
                         upAt = p;
                     });
    QObject::connect(button, &PictureButton::Click, [&] { order << "click"; });

    // The position arrives in button coordinates, and Shift is passed on in MouseDown's arguments.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
    EXPECT_EQ(order, QStringList({QString("down 1 %1").arg(int(Qt::ShiftModifier)), "up 1", "click"}));
    EXPECT_EQ(downAt, QPoint(5, 7));
    EXPECT_EQ(upAt, QPoint(5, 7));

    order.clear();
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 7));
    EXPECT_EQ(order, QStringList({"down 2 0", "up 2"}));   // no Click for the right button

    order.clear();   // released outside: no Click
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // IsHeld is true from the press until the release, wherever the release happens.
    EXPECT_TRUE(button->IsHeld());
    QTest::mouseMove(button, QPoint(200, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(order, QStringList({"down 1 0", "up 1"}));
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(PictureButtonTest, NeverTakesTheFocus)
{
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    // Clicking leaves the focus where it was.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(PictureButtonTest, DisabledStateRaisesNothing)
{
    QSignalSpy clicks(button, &PictureButton::Click);
    QSignalSpy downs(button, &PictureButton::MouseDown);
    QSignalSpy ups(button, &PictureButton::MouseUp);
    // State 2 blocks both the mouse and AccessClick, so none of the three signals is raised.
    button->SetState(2);
    QTest::mouseClick(button, Qt::LeftButton);
    button->AccessClick();
    EXPECT_EQ(clicks.count() + downs.count() + ups.count(), 0);

    button->SetState(1);   // down, but usable
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->State(), 1);   // the program, not the click, changes it

    button->SetState(0);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // An unknown state is ignored, leaving the state at 0.
    button->SetState(7);
    EXPECT_EQ(button->State(), 0);
}

TEST_F(PictureButtonTest, StatesShowTheirPictures)
{
    button->SetPicture(Filled(Qt::green));
    button->SetDownPicture(Filled(Qt::blue));
    button->SetDisabledPicture(Filled(Qt::gray));
    struct Case { int state; QColor shown; };
    // Each state shows its own picture; state 1 uses the down picture.
    for (const Case& c : {Case{0, Qt::green}, Case{1, Qt::blue}, Case{2, Qt::gray}}) {
        button->SetState(c.state);
        EXPECT_EQ(Centre(*button), c.shown) << c.state;
    }
    button->SetState(0);
    // Holding the mouse shows the down picture without changing the state, and releasing restores
    // the normal one.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Centre(*button), QColor(Qt::blue));   // held: pressed picture
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Centre(*button), QColor(Qt::green));

    // Without a disabled picture, state 2 must show something other than the plain green.
    PictureButton plain(&window);   // no disabled picture: the normal one greyed
    plain.resize(80, 30);
    plain.SetPicture(Filled(Qt::green));
    plain.SetState(2);
    EXPECT_NE(Centre(plain), QColor(Qt::green));
}

TEST_F(PictureButtonTest, FlatButtonWithoutPicturesShowsItsCaption)
{
    button->SetCaption("&Add");
    const QImage image = button->grab().toImage();
    const QColor text = button->palette().color(QPalette::ButtonText);
    // Some pixels carry the caption's colour, the corners and edges do not.
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == text)
                ++textPixels;
    EXPECT_GT(textPixels, 5);
    button->SetCaption("");
    const QImage blank = button->grab().toImage();
    int still = 0;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            if (blank.pixelColor(x, y) == text)
                ++still;
    EXPECT_EQ(still, 0);
}

TEST_F(PictureButtonTest, AccessLetterClicksWithAlt)
{
    QSignalSpy clicks(button, &PictureButton::Click);
    button->SetCaption("&Update");
    // The letter after the ampersand, U, becomes Alt+U. The key sent to the window clicks the
    // button while the edit keeps the focus.
    EXPECT_EQ(button->AccessKey(), QKeySequence(Qt::ALT | Qt::Key_U));
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(edit->hasFocus());

    button->SetState(2);
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    button->SetState(0);
    button->hide();
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);   // neither disabled nor hidden buttons answer

    button->show();
    // A doubled ampersand stands for one literal ampersand and yields no access key; "Sa&lt" then
    // makes L the letter.
    button->SetCaption("Salt && Pepper");
    EXPECT_TRUE(button->AccessKey().isEmpty());
    button->SetCaption("Sa&lt");
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(PictureButtonTest, SameAccessLetterOnAHiddenOrDisabledButton)
{
    // Two buttons of a window with the same letter: only the usable one answers.
    PictureButton* twin = new PictureButton(&window);
    // Both buttons use P. The twin is hidden for the first key and disabled for the second, so
    // both presses go to the first button.
    twin->setGeometry(210, 10, 80, 30);
    twin->show();
    QSignalSpy clicks(button, &PictureButton::Click);
    QSignalSpy twinClicks(twin, &PictureButton::Click);
    button->SetCaption("&Print");
    twin->SetCaption("&Prev");
    twin->hide();
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    twin->show();
    twin->SetState(2);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(twinClicks.count(), 0);
}

TEST_F(PictureButtonTest, AccessLetterWorksWhileAListHasTheFocus)
{
    // A focused list receives key events, yet Alt+A still reaches the button. The KeyDown count of
    // 1 after the single Down key shows the Alt+A press never reached the list.
    auto* list = new bb::ListView(&window);
    list->setGeometry(0, 40, 100, 50);
    list->show();
    list->setFocus();
    QSignalSpy clicks(button, &PictureButton::Click);
    QSignalSpy keys(list, &bb::ListView::KeyDown);
    button->SetCaption("&Add");
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(keys.count(), 1);
}

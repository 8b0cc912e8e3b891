/*
 * Sends synthetic keystrokes into the Qt event queue for a window's focused control, and maps Qt
 * key codes to the old platform's key numbers.
 */
#include "platform/Keystrokes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace bb {

void PostKeystroke(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A null window sends nothing.
    if (!window)
        return;
    QWidget* top = window->window();
    // Keys go to the focused control of the window's top-level window, or to that window itself
    // when nothing has focus.
    QWidget* target = top->focusWidget();
    if (!target)
        target = top;
    // The text a typed control key carries (Ctrl+V is 0x16): a box that reads
    // the text rather than the key sees the same as from the keyboard.
    QString text;
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(char16_t(key - Qt::Key_A + 1));
    // Posted rather than sent, so the event loop delivers the press and then the release after
    // this call returns.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

int OldKeyCode(int qtKey)
{
    // Qt's codes for letters and digits are their upper-case ASCII values, so they pass through
    // unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // F1 gives 112 and F12 gives 112+11 = 123.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    // Return and keypad Enter share 13.
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    // Keys not listed give 0.
    default: return 0;
    }
}

} // namespace bb

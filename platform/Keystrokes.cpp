#include "platform/Keystrokes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace bb {

void PostKeystroke(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!window)
        return;
    QWidget* top = window->window();
    QWidget* target = top->focusWidget();
    if (!target)
        target = top;
    // The text a typed control key carries (Ctrl+V is 0x16): a box that reads
    // the text rather than the key sees the same as from the keyboard.
    QString text;
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(char16_t(key - Qt::Key_A + 1));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

} // namespace bb

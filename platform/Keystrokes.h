#pragma once
// Keystrokes sent from code, as if typed: a command that wants a control's
// own keyboard handling (the rich-text box's copy, cut and paste) posts the
// key to the control that has the keyboard focus and returns at once; the
// control handles it when the event loop next runs. Keys that reach the
// program's handlers carry the old platform's key codes.
#include <Qt>

class QWidget;

namespace bb {

// Posts a key press and its release for `key` with `modifiers` to the control
// of `window` that has (or, when the window is not active, will get) the
// keyboard focus; the window itself when no control of it has one. Nothing
// happens for a null window. Returns without waiting for the key to be handled.
void PostKeystroke(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers);

// The old platform's key codes (A-Z 65-90, Enter 13, F1 112, Page Up 33 ...)
// for a Qt key; 0 for a key the program does not name.
int OldKeyCode(int qtKey);

} // namespace bb

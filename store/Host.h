#pragma once
// What the store needs from the window system, as plain interfaces: message
// boxes, the hourglass and the event pump. The platform implements them on Qt;
// tests implement them with scripted answers. Texts are code page 1252 bytes.
#include <string>

namespace bb {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical };
enum class MsgResult { OK, Cancel, Yes, No };

inline const std::string kAppTitle = "Brinebook";

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a modal message box and returns the button the user chose.
    virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                             MsgIcon icon = MsgIcon::None, const std::string& title = kAppTitle) = 0;
};

class WaitService {
public:
    virtual ~WaitService() = default;
    // Hourglass on (true) or back to the default pointer (false).
    virtual void SetHourglass(bool on) = 0;
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs pending window-system events; handlers may re-enter the caller.
    virtual void DoEvents() = 0;
};

} // namespace bb

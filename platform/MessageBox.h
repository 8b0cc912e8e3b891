#pragma once
// Message boxes on Qt, and the one process-wide message service that every
// window shows its boxes through (tests put a scripted one in its place).
#include "store/Host.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QMessageBox;

namespace bb {

class QtMessageService : public MessageService {
public:
    // Boxes are modal to `parent`, or to the active window when it is null.
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}

    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                     MsgIcon icon = MsgIcon::None, const std::string& title = kAppTitle) override;

    // The box MsgBox would show, not yet shown: plain text (CR LF, CR and LF
    // each become one line break), the buttons with the first one as default and
    // Cancel or No for the Escape key, no icon or the critical one. Texts are
    // code page 1252 bytes.
    static std::unique_ptr<QMessageBox> BuildBox(const std::string& text, MsgButtons buttons,
                                                 MsgIcon icon, const std::string& title,
                                                 QWidget* parent = nullptr);
    // The text as shown: code page 1252 decoded, every CR LF, CR or LF one "\n".
    static QString DisplayText(const std::string& text);

private:
    QPointer<QWidget> parent_;
};

// The message service every window uses: a QtMessageService until SetMessages
// puts another in its place (not owned; nullptr restores the Qt one).
MessageService& Messages();
void SetMessages(MessageService* service);

} // namespace bb

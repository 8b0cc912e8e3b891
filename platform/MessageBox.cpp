#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/Cp1252.h"

namespace bb {

namespace {

MessageService* g_messages = nullptr;

} // namespace

QString QtMessageService::DisplayText(const std::string& text)
{
    QString s = FromCp1252(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

std::unique_ptr<QMessageBox> QtMessageService::BuildBox(const std::string& text, MsgButtons buttons,
                                                        MsgIcon icon, const std::string& title,
                                                        QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(FromCp1252(title.empty() ? kAppTitle : title));
    box->setTextFormat(Qt::PlainText);
    box->setText(DisplayText(text));
    box->setIcon(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (buttons) {
    case MsgButtons::OK:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::OKCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // The window manager writes the title across the top of the box, beside
    // the box's icon and its buttons. A box only as wide as a short text
    // leaves the title no room and it is cut; the box is made wide enough
    // for its title and those buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const int room = fm.horizontalAdvance(box->windowTitle()) + 8 * fm.height();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

MsgResult QtMessageService::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title)
{
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    // A window of the program's that stays on top of the others (the
    // progress window of a batch job) would cover the box: the box is owned
    // by it, and an owned window stands above its owner.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->isMinimized() && (top->windowFlags() & Qt::WindowStaysOnTopHint)) {
            parent = top;
            break;
        }
    auto box = BuildBox(text, buttons, icon, title, parent);
    box->exec();
    const auto chosen = box->standardButton(box->clickedButton());
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::OKCancel:
        return chosen == QMessageBox::Ok ? MsgResult::OK : MsgResult::Cancel;
    case MsgButtons::YesNo:
        return chosen == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    case MsgButtons::YesNoCancel:
        return chosen == QMessageBox::Yes  ? MsgResult::Yes
               : chosen == QMessageBox::No ? MsgResult::No
                                           : MsgResult::Cancel;
    }
    return MsgResult::OK;
}

MessageService& Messages()
{
    static QtMessageService qtMessages;
    return g_messages ? *g_messages : qtMessages;
}

void SetMessages(MessageService* service)
{
    g_messages = service;
}

} // namespace bb

/*
 * Builds the correction dialog and turns the user's click into a SpellDecision. Each button goes
 * through Choose, which records the action in chosen_ and ends the dialog, Cancel by reject; the
 * rejected signal forces Cancel for Escape and the close box too. Decision reads chosen_ only
 * after an accepted result and takes the replacement from the Change to box. QtSpellDialogService
 * builds the dialog, places it beside the selection in the owner's focused text box, runs it
 * modally and returns Decision.
 */
#include "platform/SpellDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace bb {

SpellDialog::SpellDialog(const QString& word, const QStringList& suggestions, QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle("Spelling");
    // CustomizeWindowHint with only the title and close hints leaves out minimise and maximise, so
    // the dialog keeps the size its layout gives.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);

    auto* notFound = new QLabel("Not in dictionary:", this);
    lblWord = new QLabel(word, this);
    lblWord->setTextFormat(Qt::PlainText);
    lblWord->setFrameShape(QFrame::Panel);
    lblWord->setFrameShadow(QFrame::Sunken);
    lblWord->setMargin(3);
    lblWord->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblWord->font();
    bold.setBold(true);
    lblWord->setFont(bold);
    QPalette wordColours = lblWord->palette();
    wordColours.setColor(QPalette::WindowText, QColor(0xA0, 0x1C, 0x1C));
    lblWord->setPalette(wordColours);

    auto* changeTo = new QLabel("C&hange to:", this);
    txtChangeTo = new QLineEdit(this);
    // The limit counts characters while the record's counts bytes; they agree as long as each
    // character becomes one code page 1252 byte.
    txtChangeTo->setMaxLength(kMaxReplacement);
    // With no suggestions the box starts with the word itself, so Change without editing leaves
    // the word as it was.
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.front());
    changeTo->setBuddy(txtChangeTo);

    auto* suggest = new QLabel("&Suggestions:", this);
    lstSuggestions = new QListWidget(this);
    // The placeholder item is disabled with the list, so it never reaches Change to; the
    // currentTextChanged handler below checks isEnabled for this.
    if (suggestions.isEmpty()) {
        lstSuggestions->addItem("(no suggestions)");
        lstSuggestions->setEnabled(false);
    } else {
        lstSuggestions->addItems(suggestions);
        lstSuggestions->setCurrentRow(0);
    }
    // Six suggestions in sight; more scroll.
    lstSuggestions->setFixedHeight(lstSuggestions->fontMetrics().lineSpacing() * 6 + 2 * lstSuggestions->frameWidth() + 6);
    suggest->setBuddy(lstSuggestions);

    const auto button = [&](const char* caption, SpellDecision::Action action) {
        auto* b = new QPushButton(caption, this);
        // Without autoDefault, moving focus onto a button does not change what Enter presses; only
        // the default set below answers it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { Choose(action); });
        return b;
    };
    cmdIgnore = button("&Ignore", SpellDecision::Ignore);
    cmdIgnoreAll = button("I&gnore All", SpellDecision::IgnoreAll);
    cmdChange = button("&Change", SpellDecision::Change);
    cmdChangeAll = button("Change A&ll", SpellDecision::ChangeAll);
    cmdAdd = button("&Add", SpellDecision::Add);
    cmdCancel = button("Cancel", SpellDecision::Cancel);
    cmdChangeAll->setToolTip("Change this word wherever it comes in the text");
    cmdIgnoreAll->setToolTip("Leave this word alone wherever it comes in the text");
    cmdAdd->setToolTip("Add this word to your word list");
    // Enter takes the first suggestion when there is one, else leaves the word.
    (suggestions.isEmpty() ? cmdIgnore : cmdChange)->setDefault(true);

    grid->addWidget(notFound, 0, 0);
    grid->addWidget(lblWord, 0, 1);
    grid->addWidget(changeTo, 1, 0);
    grid->addWidget(txtChangeTo, 1, 1);
    grid->addWidget(suggest, 2, 0, Qt::AlignTop);
    // The list spans rows 2 to 5, so Add in row 3 and Cancel in row 5 sit beside it; row 4 holds
    // nothing and takes the stretch, pushing Cancel to the list's bottom edge.
    grid->addWidget(lstSuggestions, 2, 1, 4, 1);
    grid->addWidget(cmdIgnore, 1, 2);
    grid->addWidget(cmdIgnoreAll, 1, 3);
    grid->addWidget(cmdChange, 2, 2, Qt::AlignTop);
    grid->addWidget(cmdChangeAll, 2, 3, Qt::AlignTop);
    grid->addWidget(cmdAdd, 3, 2, Qt::AlignTop);
    grid->addWidget(cmdCancel, 5, 3, Qt::AlignBottom);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    // A dialog of one size: nothing in it gains from more room.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Choosing a suggestion copies it into Change to; the guard keeps the disabled placeholder's
    // text out.
    connect(lstSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (lstSuggestions->isEnabled() && !text.isEmpty())
            txtChangeTo->setText(text);
    });
    // A double-click copies the suggestion and answers Change at once, without a button press.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        txtChangeTo->setText(item->text());
        Choose(SpellDecision::Change);
    });
    // Closing the dialog any other way (Escape, the close box) cancels.
    connect(this, &QDialog::rejected, this, [this] { chosen_ = SpellDecision::Cancel; });

    // Focus and a full selection let the user type a replacement straight over the proposed text.
    txtChangeTo->setFocus();
    txtChangeTo->selectAll();
    adjustSize();
}

void SpellDialog::Choose(SpellDecision::Action action)
{
    // chosen_ is set before the dialog ends so that Decision sees it; reject also emits rejected,
    // which sets Cancel again.
    chosen_ = action;
    if (action == SpellDecision::Cancel)
        reject();
    else
        done(QDialog::Accepted);
}

SpellDecision SpellDialog::Decision() const
{
    SpellDecision d;
    // Any result other than Accepted, including a dialog that was never run, yields Cancel
    // whatever chosen_ holds.
    d.action = result() == QDialog::Accepted ? chosen_ : SpellDecision::Cancel;
    // Only Change and Change All carry a replacement; the other actions leave it empty.
    if (d.action == SpellDecision::Change || d.action == SpellDecision::ChangeAll)
        d.replacement = txtChangeTo->text();
    return d;
}

void SpellDialog::PlaceBeside(const QRect& area)
{
    // The layout's size is settled first, because size() is used below to place the dialog.
    adjustSize();
    // Falls back to the primary screen when there is no owner; with no screen at all the dialog
    // stays where Qt puts it.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    // The frame is not known before the dialog is shown: allow for a title bar.
    const QSize outer = frameSize().height() > height() ? frameSize() : size() + QSize(2, 30);
    const int gap = 12;
    // Below the area first, then above it, then against the work area's bottom. Example: area top
    // 680, bottom 700, outer height 300, work bottom 767: y = 712 runs past the bottom, so y = 680
    // - 12 - 300 = 368.
    int y = area.bottom() + gap;
    if (y + outer.height() > work.bottom())
        y = area.top() - gap - outer.height();
    if (y < work.top())
        y = work.bottom() - outer.height();
    int x = area.center().x() - outer.width() / 2;
    // std::clamp needs its upper bound at least its lower; the max keeps that when the dialog is
    // wider than the work area, pinning it to the left edge.
    x = std::clamp(x, work.left(), std::max(work.left(), work.right() - outer.width()));
    // The same for height: a dialog taller than the work area is pinned to its top.
    y = std::clamp(y, work.top(), std::max(work.top(), work.bottom() - outer.height()));
    move(x, y);
}

SpellDecision QtSpellDialogService::Ask(QWidget* owner, const QString& word, const QStringList& suggestions)
{
    SpellDialog dialog(word, suggestions, owner);
    // Keep the word in sight: the box being checked holds it selected.
    if (owner) {
        // Only a visible QTextEdit holding the owner's focus is used; otherwise the dialog keeps
        // Qt's default placement.
        if (auto* box = qobject_cast<QTextEdit*>(owner->focusWidget()); box && box->isVisible()) {
            const QTextCursor sel = box->textCursor();
            // Two collapsed cursors at the selection's ends give caret rectangles whose union
            // covers the selected word, even across lines.
            QTextCursor a(sel);
            a.setPosition(sel.selectionStart());
            QTextCursor b(sel);
            b.setPosition(sel.selectionEnd());
            QRect r = box->cursorRect(a).united(box->cursorRect(b));
            // cursorRect is in viewport coordinates, so the rectangle is mapped to the global
            // coordinates PlaceBeside expects.
            r.moveTopLeft(box->viewport()->mapToGlobal(r.topLeft()));
            dialog.PlaceBeside(r);
        }
    }
    // Blocks in a local event loop until Choose or a close ends the dialog.
    dialog.exec();
    return dialog.Decision();
}

} // namespace bb

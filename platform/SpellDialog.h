#pragma once
// The spell checker's correction dialog: the word that is not in the
// dictionary, a "Change to" box, the suggestions, and Ignore, Ignore All,
// Add, Change, Change All and Cancel. It is modal and owned by the window
// being checked; Cancel, Escape and the close box all cancel.
//
// The checker asks for decisions through SpellDialogService, so tests answer
// it by script; QtSpellDialogService shows the real dialog.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bb {

struct SpellDecision {
    enum Action { Ignore, IgnoreAll, Add, Change, ChangeAll, Cancel };
    Action action = Cancel;
    QString replacement;   // for Change and Change All: what "Change to" held
};

class SpellDialogService {
public:
    virtual ~SpellDialogService() = default;
    // Asks the user about word; suggestions are the dictionary's, best first.
    virtual SpellDecision Ask(QWidget* owner, const QString& word, const QStringList& suggestions) = 0;
};

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    // Longest text "Change to" takes (the checker's record holds 51 bytes).
    static constexpr int kMaxReplacement = 51;

    SpellDialog(const QString& word, const QStringList& suggestions, QWidget* owner = nullptr);

    // The button the user chose (Cancel until one is chosen, and after closing).
    SpellDecision Decision() const;

    // Places the dialog near owner without covering area (global coordinates,
    // e.g. the word being corrected), on the owner's screen.
    void PlaceBeside(const QRect& area);

    QLabel* lblWord = nullptr;            // the word in question
    QLineEdit* txtChangeTo = nullptr;     // "Change to"
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Choose(SpellDecision::Action action);

    SpellDecision::Action chosen_ = SpellDecision::Cancel;
};

// Shows SpellDialog, modal, near the owner's focused text box so that the word
// under correction stays in sight.
class QtSpellDialogService : public SpellDialogService {
public:
    SpellDecision Ask(QWidget* owner, const QString& word, const QStringList& suggestions) override;
};

} // namespace bb

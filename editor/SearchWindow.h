#pragma once
// The "Find Recipes" window (frmSearch): the user types words to look for, or
// the number of one recipe. Modeless, owned by the main window, so it stays
// above it while the user goes on working in the lists. Cancel hides it and
// keeps its mode, both boxes' texts and the check box for the next opening.
//
// The window is in word mode exactly when the words box rtbSearch[1] is
// visible; it keeps no other state of its own. It reads and sets the main
// window's state through a SearchHost (the main window's adapter, or a fake).
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLineEdit;

namespace bb {

class Label;
class PictureButton;
class SearchHost;

// A recipe number typed as text, converted as the old run time did: blanks
// around it allowed, a fraction rounded to the nearest whole number (halves
// to even). Throws RuntimeError 13 for text that is not a number and 6 for a
// number beyond 32 bits.
int32_t ConvertRecipeNumber(const std::string& Text);

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    // The client area, twips: every control whole inside it.
    static constexpr float kClientWidthTwips = 6885;
    static constexpr float kClientHeightTwips = 1935;
    // A window that keeps its host (the main window's adapter), owned by Owner.
    SearchWindow(std::unique_ptr<SearchHost> Host, QWidget* Owner);
    // A window over any host (not owned), with an optional owner window.
    explicit SearchWindow(SearchHost& Host, QWidget* Owner = nullptr);
    ~SearchWindow() override;

    // Runs the search of the current mode: a word search or a recipe number.
    void cmdFind_ClickX();
    // Places the window over the main window's category list.
    void CenterIt();

    // Stops a running word search and hides the window.
    void CloseSearch();
    void SetWordMode();
    void SetNumberMode();
    void SetMode(int16_t Mode);   // 1 word mode, anything else number mode
    bool WordMode() const;

    // Event handlers.
    void Form_Load();
    void Form_Activate();
    // KeyCode and Shift as the old platform numbered them (Enter 13, Esc 27,
    // letters 65-90; Shift 1, Ctrl 2, Alt 4). Never consumes the key.
    void Form_KeyDown(int KeyCode, int Shift);
    void ibFind_Click();
    void ibCancel_Click();
    void ibByWord_Click();
    void ibByNum_Click();
    void lblChkBox_Click();

    // The close box: hides the window and puts it back as a new window would
    // be (word mode, empty boxes, check box cleared). A running search goes
    // on; nothing is destroyed under it.
    void Form_Close();

    // Controls (arrays indexed from 1).
    PictureButton* ibByWord = nullptr;
    PictureButton* ibByNum = nullptr;
    Label* lblPrompt[3] = {nullptr, nullptr, nullptr};
    QLineEdit* rtbSearch[3] = {nullptr, nullptr, nullptr};  // [1] words, [2] number
    QCheckBox* chkOnly = nullptr;
    Label* lblChkBox = nullptr;
    QFrame* linOnly = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    PictureButton* ibFind = nullptr;
    PictureButton* ibCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateControls();
    void PlaceTwips(QWidget* w, float Left, float Top, float Width, float Height);
    void ShowRangeMessage(const std::string& Typed);
    // Shows a message, then gives the keyboard back to Box.
    void Tell(const std::string& Text, QLineEdit* Box);

    std::unique_ptr<SearchHost> ownHost_;
    SearchHost& host_;
};

} // namespace bb

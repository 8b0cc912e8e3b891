#pragma once
// The recipe editor: a modeless window owned by the main window, where the
// user writes a new recipe or changes an existing one.
//
// A one-line title box (new recipes only) sits above the body box; Add (or
// Update) and Cancel stand to the right. Saving a new recipe copies the
// title's first line with its formatting to the top of the body, followed by
// an empty paragraph, and hands the pair to the main window's AddRecipe.
// Saving an existing recipe removes blanks and breaks before the body's first
// text and stores the body under the title taken from its first line.
//
// "Loaded" and "unloaded" are the window's lifetime: the main window holds
// the editor in frmAddRecipe while it is loaded; Unload() (every way out:
// saving, Cancel, the close box) empties it, shows the main window again and
// destroys it, so that the next load starts on a new recipe.
//
// The background and button pictures come from the data folder's "art/"
// folder; without them the window draws plain controls.
//
// Seams for work that is not here yet: the formatting tools (SelectWord,
// UpdateToolsBar), the spell check (CheckSpelling), the pictures
// (NewPictureFileName, ShowPreview, the picture step of saving) and the
// proportional layout (ResizeIt lays the controls out from their design
// rectangles).
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace bb {

class MainWindow;
class MessageService;
class PictureButton;
class RichTextBox;

class AddRecipeWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window (hidden) as a child window of the main window.
    explicit AddRecipeWindow(MainWindow& main);
    ~AddRecipeWindow() override;

    // Design size of the window and its controls' rectangles, twips.
    static constexpr float kDesignWidth = 9750;
    static constexpr float kDesignHeight = 10710;

    // ---- State ----
    // The recipe in the editor: TotalNumRecords + 1 for a new recipe, 0 once unloaded.
    int32_t RecipeNumber = 0;
    // The body box changed since the recipe was loaded into it.
    bool Changed = false;
    // A picture was assigned or removed since loading.
    bool PictureChanged = false;
    // The design aspect the window keeps when it loads (twips).
    float OrigHeight = 0;
    float OrigWidth = 0;
    // The box the formatting tools act on: the one that last had the focus.
    RichTextBox* ActiveRtb = nullptr;
    // True while a save runs (the window is disabled meanwhile).
    bool Saving() const { return saving_; }

    // ---- Controls ----
    RichTextBox* rtbTitle = nullptr;      // one line: the title of a new recipe
    RichTextBox* rtbRecipe = nullptr;     // the body
    RichTextBox* rtbT = nullptr;          // hidden working copy (spell check)
    QLabel* imgBackGround = nullptr;      // the background picture, behind everything
    QLabel* imgTitleHide = nullptr;       // covers the title area while a recipe is edited
    PictureButton* ibAdd = nullptr;       // "Add" / "&Update"
    PictureButton* ibCancel = nullptr;
    PictureButton* ibPrint = nullptr;     // "Print"
    QMenuBar* menuBar = nullptr;
    QMenu* mnuRecipe = nullptr;           // "&Recipe"
    QAction* mnuAdd = nullptr;            // "&Add"
    QAction* mnuCancel = nullptr;         // "&Cancel"

    // ---- Public procedures ----
    // Opens the editor on recipe n and shows it. Refused (false, nothing
    // changes, nothing is shown) for a number that names no recipe, for a
    // stock recipe outside edit mode, while the editor holds unsaved work of
    // another recipe (the main window's EditRecipe asks about it first), and
    // when the reading pane's pending edit cannot be written first. On the
    // recipe it holds already it only comes to the front, keeping its text.
    bool LoadRecipeToUpdate(int32_t& n);
    // The user changed the title, the body or the picture since the editor
    // loaded what it holds.
    bool HasUnsavedWork() const;
    // Saves what the editor holds (a new recipe, or a changed one) and closes
    // the window. True when the window closed; false when the save was refused
    // or failed: the window stays open with its text.
    bool ibAdd_Click();
    void ibCancel_Click();
    void ibPrint_Click();
    void mnuAdd_Click();
    void mnuCancel_Click();
    void Form_Activate() {}
    void rtbRecipe_Change();
    // Every way out: empties both boxes, shows the main window and destroys
    // the editor (the main window's frmAddRecipe becomes nullptr).
    void Unload();

    // How writing a box back as a recipe ended.
    enum class WriteResult {
        Saved,       // stored
        Refused,     // nothing to store under a title: the user was told
        NotAllowed,  // no such recipe, or a stock recipe outside edit mode: nothing said
        Failed,      // the store refused it and has said why
    };
    // Writes a box's text back as recipe n: removes blanks, CRs, LFs and TABs
    // before its first other character, takes the title from its first line
    // (up to the first CR, LF or TAB) and replaces the record. A body with no
    // title text is refused with "Please, enter recipe title."; on any outcome
    // but Saved the box keeps the text it had. Used by the editor's update and
    // by the main window's in-place save of the reading pane.
    static WriteResult WriteBack(MainWindow& main, RichTextBox& box, int32_t n);

    // ---- Seams for the pictures, formatting tools, spell check and layout ----
    // The picture the recipe will have: its path in the local picture folder,
    // "" for none. Every assignment marks the picture as changed.
    const std::string& NewPictureFileName() const { return strNewPictureFileName; }
    void NewPictureFileName(const std::string& v);
    std::string strNewPictureFileName;
    // The file chosen to become the recipe's picture (copied when saved).
    std::string strPictureSource;
    void ShowPreview(const std::string& path);
    // Checks the body's spelling word by word (editor/SpellCheck.cpp).
    void CheckSpelling();
    void SelectWord(RichTextBox*) {}
    void UpdateToolsBar() {}
    // Lays the controls out for the present client size.
    void ResizeIt();
    // Centres the editor over the main window.
    void CenterIt();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void CreateControls();
    // Background and button pictures from the art folder.
    void LoadArtwork();
    void Place(QWidget* w, float left, float top, float width, float height);
    // Keeps the title box to one line: paragraph and line breaks become blanks.
    void KeepTitleOnOneLine();
    bool SaveNewRecipe();
    // The picture step of saving: the old picture file goes, the new one is
    // copied, the pictures set follows, the recipe becomes current.
    void SavePicture();
    void EndSave(bool keepOpen);
    MessageService& Msgs() const;

    // A control and its design rectangle (twips), in creation order.
    struct DesignRect {
        QWidget* w;
        float left, top, width, height;
    };
    std::vector<DesignRect> rects_;

    MainWindow& main_;
    bool saving_ = false;
    bool unloading_ = false;
    bool focusTitleAfterSave_ = false;   // a refused title: the title box gets the focus back
    // The boxes as loaded, to tell the user's changes from what was loaded.
    std::string loadedTitleRtf_;
    std::string loadedBodyRtf_;
    void NoteLoadedText();
    bool fixingTitle_ = false;
    // A spell check is running (its dialog is up or a message is shown).
    bool spelling_ = false;
};

} // namespace bb

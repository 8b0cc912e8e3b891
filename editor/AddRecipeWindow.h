#pragma once
// The recipe editor: a modeless window owned by the main window, where the
// user writes a new recipe or changes an existing one. It reaches the main
// window through an EditorHost (editor/EditorHost.h).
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
// A row of tool buttons above the boxes and the "&Edit" menu format the box
// that last had the focus (AddRecipeTools.cpp). A small preview with Assign
// and Remove buttons picks the recipe's picture, copied into the local
// picture folder when the recipe is saved (AddRecipePictures.cpp). Every
// control is registered with its design rectangle; after each change of size
// the design rectangles are scaled by the ratio between the client area and
// the background picture's design size (AddRecipeLayout.cpp).
#include <QPixmap>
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

class EditorHost;
class ImageBox;
class MessageService;
class PictureButton;
class RichTextBox;
class Shape;

class AddRecipeWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window (hidden), owned by the host's window (the main window).
    explicit AddRecipeWindow(EditorHost& host);
    ~AddRecipeWindow() override;

    // Design size of the window and its controls' rectangles, twips.
    static constexpr float kDesignWidth = 9750;
    static constexpr float kDesignHeight = 10710;
    // The smallest client area the user may size the window to, as a share
    // of the design size (or the size at load, when that is smaller).
    static constexpr float kMinimumScale = 0.8f;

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
    Shape* shpOrig = nullptr;             // invisible: the design aspect
    QMenuBar* menuBar = nullptr;
    QMenu* mnuRecipe = nullptr;           // "&Recipe"
    QAction* mnuAdd = nullptr;            // "&Add"
    QAction* mnuCancel = nullptr;         // "&Cancel"

    // Tool row: pictures with a pressed picture, no captions.
    PictureButton* ibItalic = nullptr;    // "Italic"
    PictureButton* ibBold = nullptr;      // "Bold"
    PictureButton* ibUnderline = nullptr; // "Underline"
    PictureButton* ibPaste = nullptr;     // "Paste"
    PictureButton* ibSpell = nullptr;     // "Spell Checker"
    PictureButton* ibLeft = nullptr;      // "Left Align"
    PictureButton* ibCenter = nullptr;    // "Center"
    PictureButton* ibRight = nullptr;     // "Right Align"
    QMenu* mnuEdit = nullptr;             // "&Edit"
    QAction* mnuCopy = nullptr;           // "&Copy"
    QAction* mnuCut = nullptr;            // "Cu&t"
    QAction* mnuPaste = nullptr;          // "&Paste"
    QAction* mnuBold = nullptr;           // "&Bold", Ctrl+B
    QAction* mnuUnderline = nullptr;      // "&Underline", Ctrl+U
    QAction* mnuItalic = nullptr;         // "&Italic", Ctrl+I
    QAction* mnuSpellCheck = nullptr;     // "&Spell Check"

    // Picture controls.
    ImageBox* imgPicPreview = nullptr;    // the chosen picture, fitted into shpPic
    Shape* shpPic = nullptr;              // invisible: the preview's frame
    PictureButton* ibAssignPicture = nullptr;  // "Assign Picture" / "Change Picture"
    PictureButton* ibRemovePicture = nullptr;  // "Remove Picture", while a picture is assigned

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
    // but Saved the box keeps the text it had. What is written is the box's
    // stored text: sizes and colours set only for showing it are not saved.
    // Used by the editor's update and by the main window's in-place save of
    // the reading pane.
    static WriteResult WriteBack(EditorHost& host, RichTextBox& box, int32_t n);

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

    // ---- Pictures (AddRecipePictures.cpp) ----
    // NewPictureFileName also sets the Assign button's caption and tool tip
    // and whether Remove is shown. strPictureSource is the file as the file
    // system names it; "" when none was chosen since loading. ShowPreview
    // shows a picture file ("" for none) fitted into shpPic and centred there;
    // a picture that is missing, unreadable or has no size leaves it empty.
    //
    // Asks for a picture file (after asking whether to replace the one shown)
    // and shows it; nothing is copied before the recipe is saved. Cancel, or
    // No to the question, changes nothing.
    void ibAssignPicture_Click();
    // After Yes to the question, the recipe will have no picture.
    void ibRemovePicture_Click();
    // The file the picture of recipe n is copied to for a chosen file:
    // the local picture folder, n, and the file's extension in lower case.
    std::string PictureTarget(int32_t n, const std::string& extension) const;

    // ---- Formatting tools and the Edit menu (AddRecipeTools.cpp) ----
    // With nothing selected, selects the run of characters around the caret
    // up to the nearest blank or paragraph break on each side.
    void SelectWord(RichTextBox* box);
    // The style and alignment buttons show ActiveRtb's selection: pressed
    // when all of it has the style (or alignment), else not.
    void UpdateToolsBar();
    void ibBold_Click();
    void ibItalic_Click();
    void ibUnderline_Click();
    void ibLeft_Click();
    void ibCenter_Click();
    void ibRight_Click();
    void ibPaste_Click();
    void ibSpell_Click();
    void mnuBold_Click();
    void mnuItalic_Click();
    void mnuUnderline_Click();
    void mnuCopy_Click();
    void mnuCut_Click();
    void mnuPaste_Click();
    void mnuSpellCheck_Click();
    void rtbTitle_GotFocus();
    void rtbRecipe_GotFocus();
    void rtbTitle_SelChange();
    void rtbRecipe_SelChange();

    // ---- Layout (AddRecipeLayout.cpp) ----
    // Places every control on its design rectangle scaled by the ratio
    // between the client size and the background picture's design size;
    // nothing for a minimized window or at the size of the last pass.
    void ResizeIt();
    // Centres the editor over the main window (kept on the work area).
    void CenterIt();
    // An older layout that fits the boxes to the main window's reading pane;
    // kept for reference, nothing calls it.
    void xResizeIt();
    // A control's present rectangle as the layout keeps it, twips from the
    // client area's top left (below the menu bar); all 0 for a control that
    // is not registered.
    struct TwipsRect {
        float left = 0, top = 0, width = 0, height = 0;
    };
    TwipsRect ControlRect(const QWidget* w) const;
    // The client area (below the menu bar), twips.
    float ClientWidthTwips() const;
    float ClientHeightTwips() const;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void CreateControls();
    // Background and button pictures from the art folder.
    void LoadArtwork();
    // Registers a control with its design rectangle (twips), in creation order.
    void Place(QWidget* w, float left, float top, float width, float height);
    // Moves a registered control to a rectangle in twips of the client area;
    // the rectangle kept is the one the control got, in whole pixels. Its
    // design rectangle follows (the rectangle at the present scale), so that
    // later passes keep it there.
    void MoveTwips(QWidget* w, float left, float top, float width, float height);
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;
    int MenuHeight() const;
    // Sizes the window from the design aspect within the work area, its
    // frame included (as far as the frame is known before it is shown).
    void SizeAtLoad();
    // The size SizeAtLoad gives for a frame of these margins.
    QSize SizeWithin(const QRect& work, const QMargins& frame) const;
    void CreateTools();
    void CreatePictureControls();
    void ConnectTools();
    void ConnectPictureControls();
    void LoadToolArtwork();
    // Shows a picture (null: none) fitted into the preview's frame.
    void ShowPreviewPicture(const QPixmap& picture);
    // Applies a style command to ActiveRtb's selection (the word at the caret
    // when nothing is selected).
    void ToggleStyle(bool (RichTextBox::*get)() const, void (RichTextBox::*set)(bool));
    void Align(int alignment);
    void SendKey(int key);
    // Keeps the title box to one line: paragraph and line breaks become blanks.
    void KeepTitleOnOneLine();
    bool SaveNewRecipe();
    // The picture step of saving: the old picture file goes, the new one is
    // copied, the pictures set follows, the recipe becomes current.
    void SavePicture();
    void EndSave(bool keepOpen);
    MessageService& Msgs() const;

    // A control with its rectangle on the design background (twips, never
    // rounded) and the rectangle it has now (twips of the whole pixels it
    // got), in creation order. Every pass scales the design rectangle, so a
    // drag through many sizes ends where one step to the last size would.
    struct DesignRect {
        QWidget* w;
        TwipsRect design;
        TwipsRect present;
    };
    std::vector<DesignRect> rects_;
    DesignRect* Rect(const QWidget* w);
    // Places a registered control on a present rectangle (twips of the client
    // area), rounded to whole pixels; the rectangle kept is the one it got.
    void PlaceOn(DesignRect& r, const TwipsRect& present);
    // The ratios of the last pass: client area / background's design size.
    float rw_ = 1;
    float rh_ = 1;
    // The window's frame as the window manager drew it, once known: the
    // size at load is corrected with it and the window centred again.
    void FitToFrame();
    bool fittedToFrame_ = false;

    EditorHost& host_;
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

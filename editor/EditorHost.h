#pragma once
// What the recipe editor (with its pictures, tools, layout and spell check),
// its artwork and the choice dialog use of the main window, in small
// interfaces by subject. The main window's adapter forwards each call to the
// window's public member of the same name; tests put a fake in its place.
#include <cstdint>
#include <string>

class QWidget;

namespace bb {

class AddRecipeWindow;
class FileSystemService;
class ListView;
class MessageService;
class RichTextBox;
class ScreenMetrics;
class VirtualList;
class WaitService;

// Sounds, screen metrics, message boxes and the hourglass; the main window
// itself; the folders the program works in.
class EditorServices {
public:
    virtual ~EditorServices() = default;

    virtual void SoundClick() = 0;
    virtual ScreenMetrics* Metrics() = 0;          // nullptr: 15 twips a pixel
    virtual MessageService& Messages() = 0;
    virtual WaitService* Wait() = 0;               // nullptr: no hourglass
    // The main window: the editor's and the dialog's owner, what the editor
    // centres over and shows again when it closes. nullptr: none.
    virtual QWidget* Window() = 0;
    virtual FileSystemService* Files() = 0;        // nullptr: names taken as they are
    virtual std::string strPath() = 0;             // the data folder ("" when unknown)
    // The folder the program runs in ("" = the process's current directory).
    virtual std::string CurrentDirectory() = 0;
};

// The current recipe, the store's recipes, and the reading pane.
class EditorPaneHost {
public:
    virtual ~EditorPaneHost() = default;

    virtual int32_t CurrentRecipe() = 0;
    virtual void CurrentRecipe(int32_t n) = 0;     // RuntimeError 63 outside -1..TotalNumRecords
    virtual int32_t TotalNumRecords() = 0;
    virtual std::string GetRecipeRTF(int32_t RecipeNum) = 0;   // may throw RuntimeError
    // The recipe exists and is the user's own, or edit mode is on.
    virtual bool RecipeCanBeChanged(int32_t RecipeNum) = 0;
    // Writes the reading pane's pending edit; false when it could not be.
    virtual bool SavePendingInPlaceEdit() = 0;
    virtual void InPlaceEdit(bool v) = 0;
    // Locks or unlocks the reading pane (the editor holds a recipe, or lets it go).
    virtual void RefreshPaneLock() = 0;
    virtual void FormatFirstLine(RichTextBox* Rtb) = 0;
    virtual void ShowCurRecipePicture() = 0;
    // The reading pane (nullptr when there is none), its width in twips, and
    // its font scaling applied to another box.
    virtual RichTextBox* rtbSee() = 0;
    virtual float ReadingPaneWidth() = 0;
    virtual void SetRtbFontSize(RichTextBox* Box, int& Size) = 0;
};

// Storing, editing and deleting recipes, and the editor's lifetime.
class EditorRecipeCommands {
public:
    virtual ~EditorRecipeCommands() = default;

    // Stores what the loaded editor holds as a new recipe; false when nothing was stored.
    virtual bool AddRecipe() = 0;
    // Replaces recipe n; false when it was not written (the store has said why).
    virtual bool UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title) = 0;
    virtual void EditRecipe(int32_t RecipeNum) = 0;
    virtual bool DeleteRecipe(int32_t RecipeNum, bool ProtectStock, bool Quiet) = 0;
    // The editor while it is loaded (nullptr when unloaded); the editor
    // empties it when it unloads.
    virtual AddRecipeWindow*& frmAddRecipe() = 0;
    // Loads the editor when it is not loaded (hidden; a new recipe) and returns it.
    virtual AddRecipeWindow& frmAddRecipe_Load() = 0;
    // Asks about the editor's unsaved work; true when the way is clear.
    virtual bool SettleEditorWork(const std::string& Before) = 0;
};

// "MY FAVORITES" and the recipes' pictures.
class EditorPictureHost {
public:
    virtual ~EditorPictureHost() = default;

    virtual bool IsInFavorites(int RecipeNum) = 0;
    virtual void AddToFavorites(int RecipeNum) = 0;
    virtual void RemoveFromFavorites(int RecipeNum) = 0;
    // The picture file of a recipe ("" for none).
    virtual std::string CheckForAPicture(const std::string& PictureName) = 0;
    virtual void AddToAllWithPicture(int RecipeNum) = 0;
    virtual void RemoveFromAllWithPicture(int RecipeNum) = 0;
    // The local picture folder (the user's pictures), ending with "/".
    virtual std::string strCustomPicturePath() = 0;
};

// The second list, redrawn after a picture changed.
class EditorListHost {
public:
    virtual ~EditorListHost() = default;

    virtual ListView* lvwX2() = 0;                 // nullptr when there is none
    virtual VirtualList* VList2() = 0;             // nullptr when there is none
    virtual int32_t SelectedRecipeIn_lvwX2() = 0;  // -1 when none
    virtual void RefreshLvwX(int Index) = 0;
};

// Printing.
class EditorPrintHost {
public:
    virtual ~EditorPrintHost() = default;

    // The hidden box whose text PrintIt(false) prints (nullptr when there is none).
    virtual RichTextBox* rtbT() = 0;
    virtual void PrintIt(bool UseCurrentRecipe) = 0;
};

// Everything the editor and the choice dialog use.
class EditorHost : public EditorServices,
                   public EditorPaneHost,
                   public EditorRecipeCommands,
                   public EditorPictureHost,
                   public EditorListHost,
                   public EditorPrintHost {
};

} // namespace bb

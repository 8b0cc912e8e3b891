// Recipe commands of the main window: the choice dialog, adding, editing and
// deleting recipes, the pop-up menu's Edit and Delete, and the in-place save
// of the reading pane.
#include "main_window/MainWindow.h"
#include "store/Guarded.h"

#include "editor/AddChoiceDialog.h"
#include "editor/AddRecipeWindow.h"
#include "editor/Search.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "store/Host.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <algorithm>
#include <filesystem>

namespace bb {

namespace {

MessageService& MessagesOf(const MainWindow& w)
{
    return w.Messages() ? *w.Messages() : bb::Messages();
}

} // namespace

// ---------------------------------------------------------------------------
// Which recipes the commands act on
// ---------------------------------------------------------------------------

bool MainWindow::RecipeExists(int32_t RecipeNum)
{
    if (RecipeNum < 1 || RecipeNum > TotalNumRecords())
        return false;
    try {
        return !GetRecipeTitle(RecipeNum).empty();
    } catch (...) {
        return false;
    }
}

bool MainWindow::RecipeCanBeChanged(int32_t RecipeNum)
{
    if (RecipeNum <= OriginalNumRecords() && !EditMode)
        return false;
    return RecipeExists(RecipeNum);
}

int32_t MainWindow::SelectedRecipeIn_lvwX2()
{
    ListView* list = lvwX[2];
    if (!list || !ListShowsRecipes)
        return -1;
    const int row = list->SelectedIndex();
    if (row < 0 || row >= list->RowCount())
        return -1;
    bool ok = false;
    const int n = list->Row(row).Tag.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool MainWindow::UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title)
{
    if (!Store)
        return false;
    std::string before;
    Guarded([&] { before = Store->RecordsStamp(); });
    const bool written = Store->UpdateRecipe(n, rtf, title);
    NoteRecipeWritten(n, before);
    return written;
}

void MainWindow::NoteRecipeWritten(int32_t n, const std::string& StampBefore)
{
    std::string after;
    Guarded([&] { after = Store ? Store->RecordsStamp() : std::string(); });
    // The word search's index of the user's recipes reads this one again.
    Guarded([&] { Search::RecipeWritten(n, StampBefore, after); });
    // The deleted recipes of the list of all recipes: this one is looked at
    // again, when they were known before the write.
    const int32_t total = TotalNumRecords();
    const bool followed = !deletedStamp_.empty() && deletedStamp_ == StampBefore && !after.empty() &&
                          (AllRecipesTotal == total || (AllRecipesTotal + 1 == total && n == total));
    deletedStamp_.clear();
    if (!followed || n < 1)
        return;
    if (n <= total) {
        bool deleted = false, read = false;
        Guarded([&] {
            deleted = GetRecipeTitle(n).empty();
            read = true;
        });
        if (!read)
            return;
        const auto at = std::lower_bound(AllRecipesDeleted.begin(), AllRecipesDeleted.end(), n);
        const bool listed = at != AllRecipesDeleted.end() && *at == n;
        if (deleted && !listed)
            AllRecipesDeleted.insert(at, n);
        else if (!deleted && listed)
            AllRecipesDeleted.erase(at);
    }
    AllRecipesTotal = total;
    deletedStamp_ = after;
}

// ---------------------------------------------------------------------------
// The choice dialog and the editor's lifetime
// ---------------------------------------------------------------------------

void MainWindow::frmAddChoice_ShowModal()
{
    AddChoiceDialog dialog(EditorLink());
    dialog.Form_Activate();
    if (frmAddChoice_Runner)
        frmAddChoice_Runner(dialog);
    else
        dialog.exec();
}

AddRecipeWindow& MainWindow::frmAddRecipe_Load()
{
    if (!frmAddRecipe)
        frmAddRecipe = new AddRecipeWindow(EditorLink());
    return *frmAddRecipe;
}

// ---------------------------------------------------------------------------
// Adding, editing, deleting
// ---------------------------------------------------------------------------

bool MainWindow::AddRecipe()
{
    if (!frmAddRecipe || !Store)
        return false;
    // The title box holds one line; any break that reached it still ends the title.
    std::string title = ToCp1252(frmAddRecipe->rtbTitle->Text());
    for (char& c : title)
        if (c == '\r' || c == '\n' || c == '\v')
            c = ' ';
    const std::string body = frmAddRecipe->rtbRecipe->TextRTF();
    std::string before;
    Guarded([&] { before = Store->RecordsStamp(); });
    const bool added = Store->AddRecipeTo_QDB_IND(title, body, kCustomRecFile, kCustomIndFile);
    NoteRecipeWritten(TotalNumRecords() + (added ? 0 : 1), before);
    if (!added)
        return false;   // the store has said why; nothing else changes

    const int32_t n = TotalNumRecords();
    Guarded([&] { TotalRecipes(TotalRecipes() + 1); });
    std::string category = "MY FAVORITES";
    if (lblCategory)
        lblCategory->setText(FromCp1252(category));
    Guarded([&] { AddToFavorites(n); });
    Guarded([&] { SimulateCategoryClick(category); });
    Guarded([&] { SimulateChoiceClick(std::to_string(n)); });
    return true;
}

bool MainWindow::SettleEditorWork(const std::string& Before)
{
    AddRecipeWindow* held = frmAddRecipe;
    if (!held || !held->isVisible() || !held->HasUnsavedWork())
        return true;
    const std::string what = held->RecipeNumber > TotalNumRecords()
                                 ? std::string("the new recipe")
                                 : "recipe #" + std::to_string(held->RecipeNumber);
    const MsgResult answer =
        MessagesOf(*this).MsgBox("Save the changes to " + what + (Before.empty() ? "" : " " + Before) + "?",
                                 MsgButtons::YesNoCancel);
    if (answer == MsgResult::Cancel) {
        Guarded([&] {
            held->raise();
            held->activateWindow();
        });
        return false;
    }
    if (answer == MsgResult::Yes) {
        bool saved = false;
        Guarded([&] { saved = held->ibAdd_Click(); });
        return saved;   // refused or failed: the editor stays open with its text
    }
    Guarded([&] { held->Unload(); });
    return true;
}

void MainWindow::EditRecipe(int32_t RecipeNum)
{
    if (!RecipeCanBeChanged(RecipeNum))
        return;
    // The editor holds the user's unsaved work of another recipe: it is
    // saved, discarded or kept, as the user says, before anything replaces it.
    if (frmAddRecipe && frmAddRecipe->RecipeNumber != RecipeNum &&
        !SettleEditorWork("before editing recipe #" + std::to_string(RecipeNum)))
        return;
    if (!RecipeCanBeChanged(RecipeNum))
        return;
    const bool fresh = frmAddRecipe == nullptr;
    AddRecipeWindow& editor = frmAddRecipe_Load();
    if (!editor.LoadRecipeToUpdate(RecipeNum) && fresh)
        editor.Unload();
}

bool MainWindow::DeleteRecipe(int32_t RecipeNum, bool ProtectStock, bool Quiet)
{
    if (RecipeNum <= OriginalNumRecords() && ProtectStock && !EditMode)
        return false;
    if (!RecipeExists(RecipeNum))
        return false;   // no such recipe, or deleted already
    if (!Quiet) {
        const MsgResult answer = MessagesOf(*this).MsgBox(
            "Permanently delete recipe #" + std::to_string(RecipeNum) + "?", MsgButtons::OKCancel);
        if (answer != MsgResult::OK)
            return false;
    }
    if (!UpdateRecipe(RecipeNum, "", ""))
        return false;   // the store has said why; the recipe and its picture stay

    // A pending in-place edit of this recipe would write it back: it goes.
    if ((RecipeNum == CurrentRecipe() || RecipeNum == PaneRecipe()) && InPlaceEdit())
        Guarded([&] { InPlaceEdit(false); });
    // An editor open on this recipe closes without saving.
    if (frmAddRecipe && frmAddRecipe->RecipeNumber == RecipeNum)
        Guarded([&] { frmAddRecipe->Unload(); });

    // The picture file; a missing or undeletable one is passed over.
    Guarded([&] {
        const std::string picture = CheckForAPicture(std::to_string(RecipeNum));
        if (picture.empty())
            return;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(picture, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(picture, ec);
    });
    Guarded([&] { TotalRecipes(TotalRecipes() - 1); });
    Guarded([&] { RemoveFromFavorites(RecipeNum); });
    Guarded([&] { RemoveFromAllWithPicture(RecipeNum); });
    if (!Quiet)
        Guarded([&] { RemoveFrom_lvwX2(RecipeNum); });
    if (RecipeNum == CurrentRecipe()) {
        Guarded([&] { CurrentRecipe(-1); });
        Guarded([&] {
            if (rtbSee)
                rtbSee->Text(QString());
        });
        Modified = false;   // emptying the pane is no edit
    }
    return true;
}

void MainWindow::mnuPopUpEdit_Click()
{
    SoundClick();
    try {
        const int32_t n = SelectedRecipeIn_lvwX2();
        if (RecipeCanBeChanged(n))
            EditRecipe(n);
    } catch (...) {
    }
}

void MainWindow::mnuPopUpDelete_Click()
{
    SoundClick();
    try {
        const int32_t n = SelectedRecipeIn_lvwX2();
        if (RecipeCanBeChanged(n))
            DeleteRecipe(n, true, false);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// The in-place edit of the reading pane
// ---------------------------------------------------------------------------

// Writes the reading pane back as the recipe it holds (none while it shows a
// description or a document), through the editor's write-back rule
// (SavePendingInPlaceEdit). An open editor is left as it is: the pane is saved
// on its own.
void MainWindow::SaveInPlaceEdit()
{
    Guarded([&] { SavePendingInPlaceEdit(); });
}

} // namespace bb

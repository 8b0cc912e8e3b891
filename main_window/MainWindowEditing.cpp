// Keeping the user's edits: the in-place edit of the reading pane, its one
// write-back rule, the lock that keeps a recipe to one edit at a time, and the
// second list's titles after an update.
//
// The rules:
// - Save or refuse. Whatever puts the reading pane aside (another recipe, the
//   recipe's picture, a category and its description, a document, the video,
//   the editor opening, the window closing) first writes a pending in-place
//   edit. When that write fails, the user is told once and the move does not
//   happen: the pane keeps the edited recipe, its text and Modified, and the
//   next move tries again. A layout pass only parks the pane: it never writes.
// - One write-back rule: the in-place save and the editor's Update both go
//   through AddRecipeWindow::WriteBack (leading blanks and breaks removed, the
//   title is the first line up to CR, LF or TAB).
// - One edit per recipe: while the editor holds a recipe, the reading pane is
//   locked on that recipe; opening the editor first writes the pane's edit.
// - Only what is written is editable: the pane is unlocked only while it
//   holds a recipe's text.
#include "main_window/MainWindow.h"
#include "store/Guarded.h"

#include "editor/AddRecipeWindow.h"
#include "platform/Cp1252.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QTimer>

namespace bb {

bool MainWindow::InPlaceEditPending() const
{
    return booInPlaceEdit && Modified && EditMode && rtbSee && Store && paneRecipe_ > 0 &&
           paneRecipe_ <= TotalNumRecords();
}

bool MainWindow::SavePendingInPlaceEdit()
{
    if (!InPlaceEditPending())
        return true;
    // Re-entered from inside the write (a message box's own event loop), or
    // refused already in this user action: no second attempt, no second box.
    if (paneSaving_ > 0 || paneSaveRefused_)
        return false;

    const int n = paneRecipe_;
    AddRecipeWindow::WriteResult result = AddRecipeWindow::WriteResult::Failed;
    ++paneSaving_;
    // The write-back trims the pane's leading blanks: the window's own change.
    ++paneLoading_;
    try {
        result = AddRecipeWindow::WriteBack(EditorLink(), *rtbSee, n);
    } catch (...) {
        result = AddRecipeWindow::WriteResult::Failed;
    }
    --paneLoading_;
    --paneSaving_;

    if (result == AddRecipeWindow::WriteResult::Saved) {
        Modified = false;
        paneText_ = rtbSee->Text();
        return true;
    }
    if (result == AddRecipeWindow::WriteResult::NotAllowed) {
        // The recipe cannot be written (it could not even be read): say so,
        // as the store does for a write it cannot make.
        MessageService& m = Messages() ? *Messages() : bb::Messages();
        m.MsgBox("Couldn't update recipe #" + std::to_string(n) +
                     "\nThe recipe is no longer in the cookbook or cannot be read.",
                 MsgButtons::OK, MsgIcon::None, kAppTitle);
    }
    // Refused or failed: the user has been told. The edit stays pending and
    // the rest of this action leaves the pane alone.
    paneSaveRefused_ = true;
    QTimer::singleShot(0, this, [this] { paneSaveRefused_ = false; });
    return false;
}

bool MainWindow::EditorHoldsRecipe(int n) const
{
    return frmAddRecipe && n >= 1 && n <= TotalNumRecords() && frmAddRecipe->RecipeNumber == n;
}

void MainWindow::RefreshPaneLock()
{
    if (!rtbSee)
        return;
    // Only a recipe's text is ever written back: a description, the
    // deleted-recipe sentence or an empty pane takes no typing.
    const bool locked = !booInPlaceEdit || paneRecipe_ <= 0 || EditorHoldsRecipe(paneRecipe_);
    if (rtbSee->Locked() != locked)
        rtbSee->Locked(locked);
}

void MainWindow::RecipeTitleChanged(int32_t n, const std::string& title)
{
    const std::string key = "k" + std::to_string(n);
    Guarded([&] {
        if (VList[2])
            if (VirtualListItem* item = VList[2]->Item(key))
                item->Text = title;
    });
    Guarded([&] {
        ListView* list = lvwX[2];
        if (!list || !ListShowsRecipes)
            return;
        const QString tag = QString::number(n);
        for (int i = 0; i < list->RowCount(); ++i) {
            if (list->Row(i).Tag.trimmed() == tag) {
                list->Row(i).SubItem2 = FromCp1252(title);
                list->RefreshRow(i);
            }
        }
    });
}

void MainWindow::WireEditSafety()
{
    if (Store)
        Store->OnTitleChanged = [this](int32_t n, const std::string& title) { RecipeTitleChanged(n, title); };
    if (rtbSee) {
        // Whatever replaces the pane's whole text writes a pending edit first,
        // or, when that fails, is refused and leaves the edit where it is.
        rtbSee->BeforeReplace = [this] {
            if (paneSaving_ > 0)
                return;
            if (!SavePendingInPlaceEdit())
                throw RuntimeError(kEditNotSaved, "The edited recipe could not be saved.");
        };
    }
}

} // namespace bb

// The adapter through which the recipe editor and the choice dialog reach
// the main window's public members.
#include "main_window/MainWindow.h"

#include "editor/EditorHost.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "store/VirtualList.h"

namespace bb {

namespace {

// Each call goes to the main window's public member of the same name.
class MainWindowEditorHost : public EditorHost {
public:
    // Keeps a reference to the window it was made for, so every call below acts on that live
    // window and not on a copy.
    explicit MainWindowEditorHost(MainWindow& m) : M(m) {}

    // Services, the window, the folders.
    void SoundClick() override { M.SoundClick(); }
    ScreenMetrics* Metrics() override { return M.Metrics(); }
    // The window's message service may be absent, but this call must return a reference, so it
    // falls back to the global bb::Messages() service.
    MessageService& Messages() override { return M.Messages() ? *M.Messages() : bb::Messages(); }
    WaitService* Wait() override { return M.Wait(); }
    QWidget* Window() override { return &M; }
    FileSystemService* Files() override { return M.fso; }
    std::string strPath() override { return M.strPath(); }
    std::string CurrentDirectory() override { return M.CurrentDirectory; }

    // The current recipe and the reading pane.
    int32_t CurrentRecipe() override { return M.CurrentRecipe(); }
    void CurrentRecipe(int32_t n) override { M.CurrentRecipe(n); }
    int32_t TotalNumRecords() override { return M.TotalNumRecords(); }
    std::string GetRecipeRTF(int32_t n) override { return M.GetRecipeRTF(n); }
    bool RecipeCanBeChanged(int32_t n) override { return M.RecipeCanBeChanged(n); }
    // Returns false when the pane's pending edit could not be written, or was already refused in
    // this user action; true when nothing was pending or the write succeeded.
    bool SavePendingInPlaceEdit() override { return M.SavePendingInPlaceEdit(); }
    void InPlaceEdit(bool v) override { M.InPlaceEdit(v); }
    void RefreshPaneLock() override { M.RefreshPaneLock(); }
    void FormatFirstLine(RichTextBox* Rtb) override { M.FormatFirstLine(Rtb); }
    void ShowCurRecipePicture() override { M.ShowCurRecipePicture(); }
    RichTextBox* rtbSee() override { return M.rtbSee; }
    // The width is measured from the reading pane control itself through the window's
    // ControlWidth.
    float ReadingPaneWidth() override { return M.ControlWidth(M.rtbSee); }
    // Size is passed by reference, so the window's SetRtbFontSize can change the caller's value.
    void SetRtbFontSize(RichTextBox* Box, int& Size) override { M.SetRtbFontSize(Box, Size); }

    // Recipe commands and the editor's lifetime.
    bool AddRecipe() override { return M.AddRecipe(); }
    bool UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title) override
    {
        return M.UpdateRecipe(n, rtf, title);
    }
    void EditRecipe(int32_t n) override { M.EditRecipe(n); }
    bool DeleteRecipe(int32_t n, bool ProtectStock, bool Quiet) override
    {
        return M.DeleteRecipe(n, ProtectStock, Quiet);
    }
    // Hands out a reference to the window's own pointer, so the editor can set or clear it;
    // EditorHoldsRecipe and RefreshPaneLock read that same pointer to lock the reading pane.
    AddRecipeWindow*& frmAddRecipe() override { return M.frmAddRecipe; }
    AddRecipeWindow& frmAddRecipe_Load() override { return M.frmAddRecipe_Load(); }
    bool SettleEditorWork(const std::string& Before) override { return M.SettleEditorWork(Before); }

    // Favorites and pictures.
    bool IsInFavorites(int n) override { return M.IsInFavorites(n); }
    void AddToFavorites(int n) override { M.AddToFavorites(n); }
    void RemoveFromFavorites(int n) override { M.RemoveFromFavorites(n); }
    std::string CheckForAPicture(const std::string& PictureName) override { return M.CheckForAPicture(PictureName); }
    void AddToAllWithPicture(int n) override { M.AddToAllWithPicture(n); }
    void RemoveFromAllWithPicture(int n) override { M.RemoveFromAllWithPicture(n); }
    std::string strCustomPicturePath() override { return M.strCustomPicturePath(); }

    // The second list.
    ListView* lvwX2() override { return M.lvwX[2]; }
    // Returns a raw pointer; the window keeps ownership of the list.
    VirtualList* VList2() override { return M.VList[2].get(); }
    int32_t SelectedRecipeIn_lvwX2() override { return M.SelectedRecipeIn_lvwX2(); }
    void RefreshLvwX(int Index) override { M.RefreshLvwX(Index); }

    // Printing.
    RichTextBox* rtbT() override { return M.rtbT; }
    void PrintIt(bool UseCurrentRecipe) override { M.PrintIt(UseCurrentRecipe); }

private:
    MainWindow& M;
};

} // namespace

EditorHost& MainWindow::EditorLink()
{
    // The host is made on the first call and kept in editorHost_, so later calls, such as the
    // WriteBack in SavePendingInPlaceEdit, get the same object.
    if (!editorHost_)
        editorHost_ = std::make_shared<MainWindowEditorHost>(*this);
    return *editorHost_;
}

} // namespace bb

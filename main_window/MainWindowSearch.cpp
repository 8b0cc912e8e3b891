// The main window's side of the search: opening, placing, closing the search
// window and its hourglass, and the adapter through which the word search and
// the search window reach the main window's public members.
#include "main_window/MainWindow.h"

#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QCoreApplication>

namespace bb {

namespace {

// Each call goes to the main window's public member of the same name.
class MainWindowSearchHost : public SearchHost {
public:
    explicit MainWindowSearchHost(MainWindow& m) : M(m) {}

    VirtualList& List2() override
    {
        if (!M.VList[2])
            throw RuntimeError(91);
        return *M.VList[2];
    }
    std::string List2Tag() override { return M.lvwX[2] ? ToCp1252(M.lvwX[2]->Tag) : std::string(); }
    std::string SelectedRowTag2() override
    {
        ListView* L = M.lvwX[2];
        if (!L || L->RowCount() < 1)
            return {};
        // The recipe the search makes current is the one the user sees
        // selected: when the remembered selection is not among the rows (a
        // list of another kind was on show), the first row is selected.
        if (L->FindKey(FromCp1252(M.SelectedKey[2])) < 0 || L->SelectedIndex() < 0) {
            M.SelectedKey[2].clear();
            M.HighlightSelected(2, false);
        }
        if (L->SelectedIndex() < 0)
            return {};
        L->SetHideSelection(false);
        return ToCp1252(L->Row(L->SelectedIndex()).Tag);
    }
    int16_t LinesPerPage2() override { return M.LinesPerPage(int16_t(2)); }
    void SetColumnsForRecipes_X2() override { M.SetColumnsForRecipes_X2(); }
    void ShowFirstPage2() override
    {
        std::string mode = "same";
        int32_t first = 1;
        M.ShowRecipesIn_lvwX2(mode, first, 0, true);
    }
    void HideHeaderImages() override
    {
        for (ImageBox* img : {M.imgVideoChapters, M.imgKnots, M.imgTips})
            if (img)
                img->hide();
    }

    void DecorateWait(bool Waiting, const std::string& Extra) override { M.DecorateWait(Waiting, Extra); }
    void ReportRecipesFound(const std::string& Extra) override { M.ReportRecipesFound(Extra); }

    int32_t OriginalNumRecords() override { return M.OriginalNumRecords(); }
    int32_t TotalNumRecords() override { return M.TotalNumRecords(); }
    std::string SearchQDBFileName() override { return M.strSearchQDBFileName(); }
    std::string SearchINDFileName() override { return M.strSearchINDFileName(); }
    std::string GetRecipeTitle(int32_t n) override { return M.GetRecipeTitle(n); }
    std::string GetRecipeRTF(int32_t n) override { return M.GetRecipeRTF(n); }
    std::string RecordsStamp() override { return M.Store ? M.Store->RecordsStamp() : std::string(); }


    int32_t CurrentRecipe() override { return M.CurrentRecipe(); }
    void CurrentRecipe(int32_t n) override { M.CurrentRecipe(n); }
    void ShowCurRecipePicture() override { M.ShowCurRecipePicture(); }
    void ShowNoRecipe() override { M.ShowNoRecipe(); }
    bool ListOneRecipe2(int32_t n) override
    {
        M.SetColumnsForRecipes_X2();
        const std::string number = std::to_string(n);
        std::string mode = " " + number + " ";
        int32_t first = 1;
        if (!M.ShowRecipesIn_lvwX2(mode, first, 0, true))
            return false;
        M.SelectedKey[2] = "k" + number;
        M.HighlightSelected(2, false);
        if (M.lvwX[2])
            M.lvwX[2]->SetHideSelection(false);
        return true;
    }

    void CategoryCaption(const std::string& Caption) override
    {
        if (M.lblCategory)
            M.lblCategory->setText(FromCp1252(Caption));
    }
    std::string& strLastRecipeCategory() override { return M.strLastRecipeCategory; }
    std::string& SearchWords() override { return M.SearchWords; }
    void CategoryListRect(float& Left, float& Top, float& Height) override
    {
        Left = Top = Height = 0;
        if (M.lvwX[1]) {
            Left = M.ControlLeft(M.lvwX[1]);
            Top = M.ControlTop(M.lvwX[1]);
            Height = M.ControlHeight(M.lvwX[1]);
        }
    }
    double TwipsPerPixelX() override { return M.TwipsPerPixelX(); }
    double TwipsPerPixelY() override { return M.TwipsPerPixelY(); }
    std::string ArtFolder() override { return M.strPath().empty() ? std::string() : M.strPath() + "art/"; }

    MessageService& Messages() override { return M.Messages() ? *M.Messages() : bb::Messages(); }
    void DoEvents() override
    {
        if (M.Pump())
            M.Pump()->DoEvents();
        else
            QCoreApplication::processEvents();
    }

private:
    MainWindow& M;
};

} // namespace

std::unique_ptr<SearchHost> MakeMainWindowSearchHost(MainWindow& Main)
{
    return std::make_unique<MainWindowSearchHost>(Main);
}

void MainWindow::frmSearch_Show()
{
    if (unloaded_)
        return;   // the program is ending: no window comes up
    if (!frmSearch)
        frmSearch = new SearchWindow(MakeMainWindowSearchHost(*this), this);
    frmSearch->show();
    frmSearch->raise();
    frmSearch->activateWindow();
}

void MainWindow::frmSearch_CenterIt()
{
    if (unloaded_)
        return;
    if (!frmSearch)   // it loads hidden and places itself
        frmSearch = new SearchWindow(MakeMainWindowSearchHost(*this), this);
    else
        frmSearch->CenterIt();
}

void MainWindow::frmSearch_Unload()
{
    if (!frmSearch)
        return;
    SearchWindow* w = frmSearch;
    frmSearch = nullptr;
    if (Search::RunningSearches() > 0) {
        // A search still runs inside the window's handler: stop it and let
        // the window go once that handler has returned.
        SearchGeneration = 0;
        w->hide();
        w->deleteLater();
    } else {
        delete w;
    }
}

void MainWindow::frmSearch_SetHourglass(bool on)
{
    if (!frmSearch && unloaded_)
        return;   // the program is ending: no window is loaded for it
    if (!frmSearch)
        frmSearch = new SearchWindow(MakeMainWindowSearchHost(*this), this);
    if (on)
        frmSearch->setCursor(Qt::WaitCursor);
    else
        frmSearch->unsetCursor();
}

} // namespace bb

// The main window's side of the maintenance tools: each call goes to the
// window's public member of the same name.
#include "main_window/MaintenanceHost.h"

#include "editor/Search.h"
#include "main_window/MainWindow.h"
#include "main_window/ProgressWindow.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/RichTextToolBox.h"
#include "store/Guarded.h"
#include "store/VirtualList.h"

#include <QApplication>
#include <QCoreApplication>

namespace bb {

namespace {

// Forwards each maintenance-host call to the referenced MainWindow; Window() and Progress() hand
// out the same progress_ object, and ReadingPane() wraps the window's rtbSee.
class Adapter : public MainWindowMaintenanceHost {
public:
    explicit Adapter(MainWindow& m) : M(m), box_(m.rtbSee), search_(MakeMainWindowSearchHost(m)) {}

    ProgressWindow& Window() override { return progress_; }
    ToolTextBox& ReadingPane() override { return box_; }
    ProgressReporter& Progress() override { return progress_; }
    MessageService& Messages() override { return *M.Messages(); }
    void DoEvents() override { QCoreApplication::processEvents(); }
    void Beep() override { QApplication::beep(); }
    void Caption(const std::string& Text) override { M.setWindowTitle(FromCp1252(Text)); }
    int32_t TotalRecipes() override { return M.TotalRecipes(); }
    void TotalRecipes(int32_t n) override { M.TotalRecipes(n); }
    // Runs the search on a copy of the words, so the caller's string is left untouched, then reads
    // the numbers from the second virtual list; returns empty when that list is absent.
    std::string FindRecipeNumbers(const std::string& Words) override
    {
        std::string words = Words;
        Search::FindRecipes(*search_, words, false);
        return M.VList[2] ? M.VList[2]->strNumbers : std::string();
    }
    std::vector<std::string> CategoryRows() override
    {
        std::vector<std::string> rows;
        if (!M.VList[1])
            return rows;
        // Rows are numbered from 1 to Count(); null items are skipped, so the result can be
        // shorter than Count().
        for (int32_t i = 1; i <= M.VList[1]->Count(); ++i)
            if (VirtualListItem* item = M.VList[1]->Item(i))
                rows.push_back(item->Text);
        return rows;
    }
    void ShowCatD(const std::string& CatName) override
    {
        std::string name = CatName;
        M.ShowCatD(name);
    }
    std::string ShownFamilyHeadTitle() override
    {
        // No family head (zero or below) gives an empty title rather than a lookup.
        return M.CatDFamilyHead > 0 ? M.CatTitle(M.CatDFamilyHead) : std::string();
    }
    void CategoryCaption(const std::string& Text) override
    {
        if (M.lblCategory)
            M.lblCategory->setText(FromCp1252(Text));
    }
    void EncyclopediaMode(bool On) override { M.EncyclopediaMode(On); }
    std::string CheckForAPicture(const std::string& PictureName) override
    {
        return M.CheckForAPicture(PictureName);
    }
    void UpdatePicture() override { M.UpdatePicture(0, false); }
    void ShowMainWindow() override { M.show(); }

private:
    // Held by reference: the window must outlive this adapter and everything it hands out.
    MainWindow& M;
    RichTextToolBox box_;
    std::unique_ptr<SearchHost> search_;
    ProgressWindow progress_;
};

} // namespace

// The caller owns the returned host; it must not be used after Main is gone.
std::unique_ptr<MainWindowMaintenanceHost> MakeMainWindowMaintenanceHost(MainWindow& Main)
{
    return std::make_unique<Adapter>(Main);
}

} // namespace bb

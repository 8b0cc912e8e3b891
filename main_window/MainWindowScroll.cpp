// Drawn scroll bars and press-and-hold line buttons of the main window.
// (Bodies to be written; they do nothing yet.)
#include "main_window/MainWindow.h"
#include "main_window/MainWindowSupport.h"

#include "store/VirtualList.h"

namespace bb {

// --- Drawn scroll bars ------------------------------------------------------
void MainWindow::UpdateScroll(int16_t, int32_t, bool) {}
void MainWindow::MoveGarlic(int) {}
void MainWindow::Scroll_lvw(int) {}
void MainWindow::lblScroll_MD(int&, float&, float&) {}
void MainWindow::OneLineMove(bool) {}
void MainWindow::ScrollBarPlace() {}
void MainWindow::ShowScrollBar(bool) {}
void MainWindow::EndOfDoc(RichTextBox*, bool) {}
void MainWindow::lblScroll_MouseDown(int, int, int, float, float) {}
void MainWindow::lblScroll_MouseUp(int, int, int, float, float) {}
void MainWindow::lblScroll_DblClick(int) {}
void MainWindow::imgGarlic_MouseDown(int, int, int, float, float) {}
void MainWindow::imgGarlic_MouseMove(int, int, int, float, float) {}
void MainWindow::imgGarlic_MouseUp(int, int, int, float, float) {}
void MainWindow::xOneLineMove(bool) {}
void MainWindow::xEndOfDoc(RichTextBox*, bool) {}
void MainWindow::DoButton(ImageBox*, const std::string&) {}

// --- Press-and-hold line buttons --------------------------------------------
// One item up or down; at the ends of the list the page stays where it is.
void MainWindow::ListLineUp(int& Index)
{
    Guarded([&] {
        int32_t first = VList[Index]->startPos - 1;
        if (first < 1)
            first = 1;
        ShowListItems(int16_t(Index), first, false);
    });
}

void MainWindow::ListLineDown(int& Index)
{
    Guarded([&] {
        int32_t first = VList[Index]->startPos + 1;
        const int32_t lastStart = VList[Index]->Count() - LinesPerPage(int16_t(Index)) + 1;
        if (first > lastStart)
            first = lastStart;
        if (first < 1)
            first = 1;
        ShowListItems(int16_t(Index), first, false);
    });
}
void MainWindow::ibCatUp_MouseDown() {}
void MainWindow::ibCatUp_MouseUp() {}
void MainWindow::ibCatDown_MouseDown() {}
void MainWindow::ibCatDown_MouseUp() {}
void MainWindow::ibChUp_MouseDown() {}
void MainWindow::ibChUp_MouseUp() {}
void MainWindow::ibChDown_MouseDown() {}
void MainWindow::ibChDown_MouseUp() {}
void MainWindow::ibRecipeUp_MouseDown() {}
void MainWindow::ibRecipeUp_MouseUp() {}
void MainWindow::ibRecipeDown_MouseDown() {}
void MainWindow::ibRecipeDown_MouseUp() {}
void MainWindow::tmrScrolls_Timer() {}
void MainWindow::PressRecipeDown() {}
void MainWindow::PressRecipeUp() {}
void MainWindow::PressCatDown() {}
void MainWindow::PressCatUp() {}
void MainWindow::PressChDown() {}
void MainWindow::PressChUp() {}

} // namespace bb

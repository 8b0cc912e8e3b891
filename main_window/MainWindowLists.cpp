// Paged list views and opening categories and choices of the main window.
#include "main_window/MainWindow.h"

namespace bb {

int16_t MainWindow::LinesPerPage(int16_t Index)
{
    return Index >= 1 && Index <= 3 ? int16_t(intLinesPerPage[Index]) : int16_t(0);
}

void MainWindow::LinesPerPage(int Index, int n)
{
    if (Index >= 1 && Index <= 3)
        intLinesPerPage[Index] = n;
}

bool MainWindow::ShowRecipesIn_lvwX2(std::string&, int32_t&, int16_t, bool) { return true; }
void MainWindow::ShowItemsInLvw1(int&, bool) {}
void MainWindow::ShowListItems(int16_t, int32_t, bool) {}
void MainWindow::EnsureLinesAvailable(int) {}
void MainWindow::HighlightSelected(int, bool) {}
void MainWindow::DivertFocusFrom(int) {}
void MainWindow::RestoreLvwFocus(int) {}
void MainWindow::RefreshListItem(int, int&) {}
void MainWindow::RefreshLvwX(int) {}
void MainWindow::SetColumnsForRecipes_X2() {}
void MainWindow::SetColumnsForKnots_X2() {}
void MainWindow::CategoryClick(int, bool) {}
void MainWindow::ChoiceClick(int, bool) {}
void MainWindow::SortChoices(int, int) {}
void MainWindow::SimulateCategoryClick(std::string&) {}
void MainWindow::SimulateChoiceClick(const std::string&) {}

} // namespace bb

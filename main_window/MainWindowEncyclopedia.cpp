// The category encyclopedia of the main window: a category's description with
// its family. (Bodies to be written; they do nothing yet.)
#include "main_window/MainWindow.h"

namespace bb {

bool MainWindow::EncyclopediaMode() const { return booEncyclopediaMode; }
void MainWindow::EncyclopediaMode(bool v) { booEncyclopediaMode = v; }
void MainWindow::ShowCatD(std::string&) {}
void MainWindow::FindCatD(std::string&) {}
void MainWindow::ShowCatD_byNum(int&) {}
void MainWindow::ShowNextCat(bool) {}
void MainWindow::ShowFamilyControls(bool) {}
void MainWindow::ibELeft_MouseUp() {}
void MainWindow::ibERight_MouseUp() {}

} // namespace bb

// List navigation and list input, commands and keys of the main window.
// (Bodies to be written; they do nothing yet.)
#include "main_window/MainWindow.h"

namespace bb {

// --- List navigation and input ----------------------------------------------
void MainWindow::lvwX_MouseDown(int, int, int, float, float) {}
void MainWindow::lvwX_MouseMove(int, int, int, float, float) {}
void MainWindow::lvwX_KeyDown(int, int&, int) {}
void MainWindow::lvwX_KeyUp(int) {}
void MainWindow::lvwX_GotFocus(int) {}
void MainWindow::SelectNext(int) {}
void MainWindow::SelectPrevious(int) {}
void MainWindow::FlipDown(int, bool) {}
void MainWindow::FlipUp(int, bool) {}
void MainWindow::RemoveFrom_lvwX2(int) {}
void MainWindow::ShowCheckBox(bool) {}
void MainWindow::lblJustWithPics_Click() {}
int MainWindow::LoadOneMoreRecipeTo_lvwX2(int, const std::string&) { return 0; }
void MainWindow::QueryPicturesOnly() {}

// --- Commands and keys ------------------------------------------------------
void MainWindow::Form_KeyDown(int&, int&) {}
void MainWindow::ibBack_Click() {}
void MainWindow::ibReset_Click() {}
void MainWindow::ibNext_Click() {}
void MainWindow::ibHelp_Click() {}
void MainWindow::ibSearch_Click() {}
void MainWindow::ibAdd_Click() {}
void MainWindow::ibPrint_Click() {}
void MainWindow::ibRecipeButton_Click() {}
void MainWindow::ibPhotoButton_Click() {}
void MainWindow::imgPicture_Click() {}
void MainWindow::imgAddToFavorites_Click() {}
void MainWindow::imgSortByName_Click() {}
void MainWindow::imgSortByNum_Click() {}
void MainWindow::mnuPopUpAddToFavorites_Click() {}
void MainWindow::mnuPopUpRemoveFromFavorites_Click() {}

} // namespace bb

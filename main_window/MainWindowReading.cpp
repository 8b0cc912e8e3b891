// Reading pane, status line, recipe pictures and pane switching of the main
// window. (Bodies to be written; they do nothing yet.)
#include "main_window/MainWindow.h"

namespace bb {

// --- Reading pane -----------------------------------------------------------
int MainWindow::CurrentRecipe() const { return lngCurrentRecipe; }
void MainWindow::CurrentRecipe(int n) { lngCurrentRecipe = n; }
int32_t MainWindow::TotalRecipes() { return lngTotalRecipes; }
void MainWindow::TotalRecipes(int32_t n) { lngTotalRecipes = n; }
bool MainWindow::InPlaceEdit() const { return booInPlaceEdit; }
void MainWindow::InPlaceEdit(bool v) { booInPlaceEdit = v; }
void MainWindow::ShowRecipe(int&) {}
void MainWindow::FormatFirstLine(RichTextBox*) {}
void MainWindow::FlipMode() {}
void MainWindow::DimPhotoButton() {}
void MainWindow::NormPhotoButton() {}
void MainWindow::DimRecipeButton() {}
void MainWindow::NormRecipeButton() {}
void MainWindow::EditRecipe_InPlace() {}
void MainWindow::rtbSee_Change() {}
void MainWindow::rtbSee_SelChange() {}

// --- Status line ------------------------------------------------------------
void MainWindow::DecorateWait(bool, const std::string&) {}
void MainWindow::ReportRecipesFound(const std::string&) {}
void MainWindow::xShowProgress(int, const std::string&) {}

// --- Recipe pictures --------------------------------------------------------
std::string MainWindow::CheckForAPicture(std::string) { return {}; }
void MainWindow::ShowCurRecipePicture() {}
void MainWindow::UpdatePicture(float, bool) {}

// --- Pane switching ---------------------------------------------------------
void MainWindow::HideRTB(RichTextBox*) {}
void MainWindow::ShowBrowser(const std::string&) {}
void MainWindow::HideBrowser() {}
void MainWindow::HideAll(bool) {}

} // namespace bb

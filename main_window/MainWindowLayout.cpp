// Proportional layout, font scaling, window aspect and minimum size of the
// main window.
#include "main_window/MainWindow.h"

namespace bb {

void MainWindow::InitResize() {}
void MainWindow::ResizeIt() {}
void MainWindow::PlaceRtbRes() {}
void MainWindow::PlaceRtbCat() {}
void MainWindow::DoFontSizes() {}
void MainWindow::AdjustAllFontSizes(float) {}
void MainWindow::SetRtbFontSize(RichTextBox*, int& Size) { if (Size < 8) Size = 8; }
void MainWindow::MakeAllThisFontSize(int) {}
void MainWindow::tmrResize_Timer() {}
int MainWindow::WindowState() const
{
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}
float MainWindow::ClientWidthTwips() const { return 0; }
float MainWindow::ClientHeightTwips() const { return 0; }
float MainWindow::WindowWidthTwips() const { return 0; }
float MainWindow::WindowHeightTwips() const { return 0; }
void MainWindow::SetWindowWidthTwips(float) {}
void MainWindow::SetWindowHeightTwips(float) {}
float MainWindow::TwipsPerPixelX() const { return 15; }
float MainWindow::TwipsPerPixelY() const { return 15; }
float MainWindow::WorkAreaWidthTwips() const { return 0; }
float MainWindow::WorkAreaHeightTwips() const { return 0; }
float MainWindow::ScreenWidthTwips() const { return 0; }
void MainWindow::MoveControlTwips(QObject*, float, float, float, float) {}
float MainWindow::ControlLeft(const QWidget*) const { return 0; }
float MainWindow::ControlTop(const QWidget*) const { return 0; }
float MainWindow::ControlWidth(const QWidget*) const { return 0; }
float MainWindow::ControlHeight(const QWidget*) const { return 0; }

} // namespace bb

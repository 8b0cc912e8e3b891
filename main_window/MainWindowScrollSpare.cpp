// Scrolling procedures that nothing in the program calls: an early one-line
// move of the pane, paging to either end with key presses, a picture swap for
// a drawn button, and the six presses of the line buttons.
#include "main_window/MainWindow.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "store/RuntimeError.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTime>

namespace bb {

void MainWindow::xOneLineMove(bool /*Up*/)
{
    if (rtbSee)
        rtbSee->viewport()->scroll(0, -500, QRect(0, 0, 222, 159));
    (void)QTime::currentTime();
}

void MainWindow::xEndOfDoc(RichTextBox* Rtb, bool ToStart)
{
    if (!Rtb)
        return;
    const bool barShown = ibRecipeDown && ibRecipeDown->isVisible();
    Rtb->hide();
    ShowScrollBar(false);
    const int key = ToStart ? Qt::Key_PageUp : Qt::Key_PageDown;
    for (int i = 0; i < 8; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Rtb, &press);
    }
    Rtb->show();
    if (barShown)
        ShowScrollBar(true);
}

void MainWindow::DoButton(ImageBox* Img, const std::string& ImageKey)
{
    if (ImageKey.find("Pressed") == std::string::npos)
        SoundClick();
    for (const auto& [key, picture] : ImageList1) {
        if (key == ImageKey) {
            if (Img)
                Img->SetPicture(picture);
            return;
        }
    }
    throw RuntimeError(35601, "Element not found");
}

void MainWindow::PressRecipeDown() { ibRecipeDown_MouseDown(); }
void MainWindow::PressRecipeUp() { ibRecipeUp_MouseDown(); }
void MainWindow::PressCatDown() { ibCatDown_MouseDown(); }
void MainWindow::PressCatUp() { ibCatUp_MouseDown(); }
void MainWindow::PressChDown() { ibChDown_MouseDown(); }
void MainWindow::PressChUp() { ibChUp_MouseDown(); }

} // namespace bb

#include "main_window/MainWindow.h"

namespace bb {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("Brinebook");
}

int RunBrinebook(QApplication& app)
{
    MainWindow w;
    w.showMaximized();
    return app.exec();
}

} // namespace bb

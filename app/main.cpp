// Brinebook: starts the main window in the current directory's "Data/" folder.
#include "main_window/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinebook");
    return bb::RunBrinebook(app);
}

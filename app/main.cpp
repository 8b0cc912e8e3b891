// Brinebook: starts the main window in the current directory's "Data/" folder.
#include "main_window/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The windows draw with the raster engine and never use OpenGL. Without
    // X11's OpenGL integration the video decoder hands its frames over in
    // memory; with it, the decoder tries OpenGL textures and fails on displays
    // whose OpenGL does not work (a virtual frame buffer, a remote session),
    // leaving the video black with "Internal data stream error".
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinebook");
    return bb::RunBrinebook(app);
}

// Seams for the windows and views that are built elsewhere: the search
// window, the choice dialog, the recipe editor, printing, the video view and
// the reference documents. Each seam does nothing until its window or view
// exists; the code that builds it replaces the body here.
#include "main_window/MainWindow.h"

namespace bb {


} // namespace bb

// The start-up report of damaged data files.
#include "main_window/MainWindow.h"

#include "store/Categories.h"
#include "store/RecordStore.h"

namespace bb {

void MainWindow::ReportDamagedFiles()
{
    if (!Store)
        return;
    std::vector<std::string> damaged = Store->DamagedFiles();
    if (objCategories && !objCategories->Damage.empty())
        damaged.push_back(objCategories->Damage);
    if (damaged.empty())
        return;
    // Each file's text says what its damage means; the heading claims no more
    // than holds for every file.
    std::string text = damaged.size() == 1 ? "A file in the data folder is damaged. "
                                           : "Some files in the data folder are damaged. ";
    text += "Brinebook shows what it can still read.";
    for (const std::string& d : damaged)
        text += "\r\n\r\n" + d;
    Messages()->MsgBox(text, MsgButtons::OK, MsgIcon::None);
}

} // namespace bb

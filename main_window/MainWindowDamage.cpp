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
    std::string text = damaged.size() == 1 ? "A file in the data folder is damaged. "
                                           : "Some files in the data folder are damaged. ";
    text += "Brinebook shows what it can still read; recipes it cannot read are shown as deleted.";
    for (const std::string& d : damaged)
        text += "\r\n\r\n" + d;
    Messages()->MsgBox(text, MsgButtons::OK, MsgIcon::None);
}

} // namespace bb

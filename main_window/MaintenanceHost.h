#pragma once
// The maintenance tools on the main window: its reading pane, a progress
// window of their own, its message boxes and the parts of it the checks use.
#include "store/MaintenanceTools.h"

#include <memory>

namespace bb {

class MainWindow;
class ProgressWindow;

class MainWindowMaintenanceHost : public MaintenanceHost {
public:
    virtual ProgressWindow& Window() = 0;   // frmProgress
};

std::unique_ptr<MainWindowMaintenanceHost> MakeMainWindowMaintenanceHost(MainWindow& Main);

} // namespace bb

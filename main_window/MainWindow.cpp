// The main window: construction of its controls, start-up, shutdown, the
// window-message hook and the exit button.
#include "main_window/MainWindow.h"

#include "store/FileSystem.h"

#include <QCloseEvent>

namespace bb {

MainWindow::MainWindow(QWidget* parent) : MainWindow(Services{}, parent) {}

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setWindowTitle("Brinebook");
    fso = services_.fso;
}

MainWindow::~MainWindow() = default;

bool MainWindow::Form_Load() { return true; }
void MainWindow::Form_Resize() { ResizeIt(); }
void MainWindow::Form_Unload() { unloaded_ = true; }
void MainWindow::ibExit_Click() { close(); }
void MainWindow::SubclassMainWindow() { Subclassed = true; }
void MainWindow::RestoreWindowProc() { Subclassed = false; }

void MainWindow::WindowProc(QEvent* e)
{
    if (Subclassed && int(e->type()) == kRefreshWatermarksEvent) {
        RefreshLvwX(1);
        RefreshLvwX(2);
    }
}

static const std::string kEmpty;
const std::string& MainWindow::strPath() const { return kEmpty; }
const std::string& MainWindow::strPathCD() const { return kEmpty; }
const std::string& MainWindow::strStockPicturePath() const { return kEmpty; }
const std::string& MainWindow::strCustomPicturePath() const { return kEmpty; }
const std::string& MainWindow::strSearchQDBFileName() const { return kEmpty; }
const std::string& MainWindow::strSearchINDFileName() const { return kEmpty; }
int32_t MainWindow::OriginalNumRecords() { return 0; }
int32_t MainWindow::TotalNumRecords() const { return 0; }
std::string MainWindow::GetRecipeTitle(int) { return {}; }
std::string MainWindow::GetRecipeRTF(int) { return {}; }

void MainWindow::LoadCategories() {}
void MainWindow::UpdateCategoryFile() {}
bool MainWindow::IsInFavorites(int) { return false; }
void MainWindow::AddToFavorites(int) {}
void MainWindow::RemoveFromFavorites(int) {}
bool MainWindow::HasPicture(const std::string&) { return false; }
void MainWindow::AddToAllWithPicture(int) {}
void MainWindow::RemoveFromAllWithPicture(int) {}
int32_t MainWindow::RecalculateTotalRecipes() { return 0; }
void MainWindow::ClearCategoryList() {}
std::string MainWindow::CategoryCaption() { return {}; }

int MainWindow::ControlIndex(const QObject* control) const
{
    for (size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].control == control)
            return int(i);
    return -1;
}

MessageService* MainWindow::Messages() const { return services_.messages; }
WaitService* MainWindow::Wait() const { return services_.wait; }
EventPump* MainWindow::Pump() const { return services_.pump; }
ScreenMetrics* MainWindow::Metrics() const { return services_.metrics; }

bool MainWindow::event(QEvent* e)
{
    WindowProc(e);
    return QWidget::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!unloaded_)
        Form_Unload();
    e->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    return QWidget::eventFilter(watched, e);
}

int RunBrinebook(QApplication& app)
{
    MainWindow w;
    if (!w.Form_Load())
        return 1;
    w.show();
    return app.exec();
}

} // namespace bb

// The report of damaged data files: what start-up finds, and what the
// reading of the rest of the files finds afterwards in idle time.
#include "main_window/MainWindow.h"

#include "editor/Search.h"
#include "main_window/MainWindowSupport.h"
#include "store/Categories.h"
#include "store/DataCheck.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"

#include <QTimer>

#include <algorithm>

namespace bb {

namespace {

// What start-up reads of the record files and the word index beyond their
// index files: a small cookbook is checked whole before its window shows.
constexpr int64_t kStartupCheckBytes = int64_t(4) << 20;
// What one step in idle time reads: about a millisecond's work.
constexpr int64_t kIdleCheckBytes = int64_t(2) << 20;
// The first step waits until the window has been shown and painted.
constexpr int kFirstIdleStepMs = 100;
// A step waits while a fill or a search runs the events.
constexpr int kBusyRetryMs = 50;
// The recipes of the pictures set one step in idle time judges: a read of
// one byte each, a few milliseconds in all.
constexpr size_t kIdleSetRecipes = 1000;

} // namespace

void MainWindow::ReportDamagedFiles()
{
    if (!Store)
        return;
    dataCheckStamp_ = Store->RecordsStamp();
    dataCheck_ = Store->StartDataCheck(kStartupCheckBytes);
    std::vector<std::string> damaged = dataCheck_->NewFindings();
    if (objCategories && !objCategories->Damage.empty())
        damaged.push_back(objCategories->Damage);
    ShowDamagedFiles(damaged);
    if (dataCheck_->Done())
        DataCheckDone();
    else
        QTimer::singleShot(kFirstIdleStepMs, this, [this] { ContinueDataCheck(); });
}

void MainWindow::ShowDamagedFiles(const std::vector<std::string>& damaged)
{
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

bool MainWindow::DataCheckRunning() const
{
    return dataCheck_ && !dataCheck_->Done();
}

bool MainWindow::BusyFilling() const
{
    return (VList[1] && VList[1]->booSearching) || (VList[2] && VList[2]->booSearching) ||
           Search::RunningSearches() > 0;
}

void MainWindow::PutCategorySetsInOrder()
{
    setsLater_.clear();
    setsNext_ = 0;
    setsDeleted_.clear();
    Guarded([&] { Store->PutCategorySetsInOrder(kStartupSetRecipes, setsLater_); });
    if (!setsLater_.empty())
        QTimer::singleShot(kFirstIdleStepMs, this, [this] { ContinueSetsRepair(); });
}

void MainWindow::JudgeSetRecipes(size_t count)
{
    Guarded([&] {
        const std::vector<int32_t> found = Store->DeletedAmong(setsLater_, setsNext_, count);
        setsDeleted_.insert(setsDeleted_.end(), found.begin(), found.end());
    });
    setsNext_ = std::min(setsLater_.size(), setsNext_ + count);
}

void MainWindow::ContinueSetsRepair()
{
    if (!SetsRepairRunning() || unloaded_)
        return;
    if (BusyFilling()) {
        QTimer::singleShot(kBusyRetryMs, this, [this] { ContinueSetsRepair(); });
        return;
    }
    JudgeSetRecipes(kIdleSetRecipes);
    if (setsNext_ >= setsLater_.size())
        FinishSetsRepair();
    else
        QTimer::singleShot(0, this, [this] { ContinueSetsRepair(); });
}

void MainWindow::FinishSetsRepair()
{
    if (!SetsRepairRunning() || !Store)
        return;
    JudgeSetRecipes(setsLater_.size() - setsNext_);
    setsLater_.clear();
    setsNext_ = 0;
    const std::vector<int32_t> deleted = std::move(setsDeleted_);
    setsDeleted_.clear();
    if (deleted.empty())
        return;
    // The file as it is now (the user's changes since start-up included)
    // loses them, and so do the sets on show, which hold what the file holds.
    Guarded([&] { Store->TakeDeletedOutOfCategorySets(deleted); });
    Guarded([&] {
        if (objCategories)
            objCategories->ForgetDeleted(deleted);
    });
}

void MainWindow::ContinueDataCheck()
{
    if (!DataCheckRunning() || unloaded_)
        return;
    // A fill or a search that runs the events does its own work first.
    if (BusyFilling()) {
        QTimer::singleShot(kBusyRetryMs, this, [this] { ContinueDataCheck(); });
        return;
    }
    Guarded([&] { dataCheck_->Continue(kIdleCheckBytes); });
    if (dataCheck_->Done())
        Guarded([&] { DataCheckDone(); });
    else
        QTimer::singleShot(0, this, [this] { ContinueDataCheck(); });
}

void MainWindow::DataCheckDone()
{
    if (!dataCheck_)
        return;
    // The deleted recipes, as the files were when the check began, when
    // nothing has been written since.
    Guarded([&] {
        std::vector<int32_t> deleted;
        if (Store && !dataCheckStamp_.empty() && Store->RecordsStamp() == dataCheckStamp_ &&
            dataCheck_->EmptyTitles(OriginalNumRecords(), TotalNumRecords(), deleted)) {
            AllRecipesDeleted = std::move(deleted);
            AllRecipesTotal = TotalNumRecords();
            deletedStamp_ = dataCheckStamp_;
        }
    });
    std::vector<std::string> damaged = dataCheck_->NewFindings();
    dataCheck_.reset();
    ShowDamagedFiles(damaged);
}

} // namespace bb

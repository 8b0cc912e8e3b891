#include "platform/DataFolderLock.h"

#include "platform/FilePath.h"

#include <QLockFile>

namespace bb {

DataFolderLock::DataFolderLock(const std::string& folder)
    : folder_(folder),
      fileName_(folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kFileName),
      lock_(std::make_unique<QLockFile>(PathName(fileName_)))
{
    // Held for as long as the program runs: never stale by age, only when
    // its holder is gone.
    lock_->setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

DataFolderLock::Result DataFolderLock::TryLock()
{
    holder_.clear();
    if (lock_->isLocked())
        return Result::Locked;
    if (lock_->tryLock(0))
        return Result::Locked;
    if (lock_->error() != QLockFile::LockFailedError)
        return Result::NotLockable;
    qint64 pid = 0;
    QString host, app;
    if (!lock_->getLockInfo(&pid, &host, &app)) {
        // A lock file without a holder's name (cut short by a power cut) is
        // stale unless a live program still has it open and locked.
        if (lock_->removeStaleLockFile() && lock_->tryLock(0))
            return Result::Locked;
        return Result::HeldElsewhere;
    }
    holder_ = app.toStdString();
    return Result::HeldElsewhere;
}

void DataFolderLock::Unlock()
{
    lock_->unlock();
}

bool DataFolderLock::Locked() const
{
    return lock_->isLocked();
}

std::string DataFolderLock::HeldElsewhereText() const
{
    const std::string folder = "\"" + PathForMessage(folder_) + "\"";
    if (holder_ == "brinebook-maintenance" || holder_ == "brinebook-sampledata")
        return "The cookbook in " + folder + " is being changed by " + holder_ +
               ".\r\nStart again when it has finished.";
    return "The cookbook in " + folder +
           " is already open in Brinebook.\r\nGo on in the window that is open, or close it and start again.";
}

} // namespace bb

#pragma once
// One writer per cookbook. Every program that may write to a data folder (the
// program itself, the maintenance command, the sample-data builder) holds this
// lock while it runs, taken before its first write: a second copy started on
// the same folder is told that the cookbook is already open and writes
// nothing, not even the start-up's recovery and cleanup, which would undo the
// first copy's work in progress.
//
// The lock is the file "Brinebook.lock" in the data folder, holding the
// holder's process number and program name. A holder that crashed leaves the
// file behind; the next program finds that process gone and takes the lock
// over. A folder where no file can be created (read-only) cannot be changed
// by a second copy either: the lock is then not needed and not taken.
#include <memory>
#include <string>

class QLockFile;

namespace bb {

class DataFolderLock {
public:
    // `folder` is the data folder (ending in "/" or not).
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result {
        Locked,          // this program holds the lock
        HeldElsewhere,   // another running program holds it
        NotLockable,     // no lock file can be made here (a read-only folder)
    };
    Result TryLock();
    void Unlock();
    bool Locked() const;

    // The program holding the lock after TryLock answered HeldElsewhere
    // ("brinebook", "brinebook-maintenance"), or "" when unknown.
    const std::string& Holder() const { return holder_; }
    // The lock file's path.
    const std::string& FileName() const { return fileName_; }

    // What a program that found the lock held says, in the program's words.
    std::string HeldElsewhereText() const;

    static constexpr const char* kFileName = "Brinebook.lock";

private:
    std::string folder_;
    std::string fileName_;
    std::string holder_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace bb

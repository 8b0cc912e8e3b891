#pragma once
// The recipe store's file layer: where the data lies, the record and index
// files of the stock and custom recipes, appending and rewriting records, and
// the category-description store.
//
// Record file: records one after another, each "title CR LF body [blanks] CR LF".
// Index file: one little-endian signed 32-bit entry per record, the 1-based
// byte position of the record's first byte. Recipe numbers 1..OriginalNumRecords
// are stock records; higher numbers are custom records.
//
// Errors follow the old run time's numbers (RuntimeError). Paths use "/".
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/RuntimeError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bb {

class DataFolderCheck;

// The file numbers the callers use to name the pairs an append writes to.
enum : int16_t {
    kStockRecFile = 1, kStockIndFile = 2,
    kCatDRecFile = 3, kCatDIndFile = 4,
    kTempRecFile = 11, kTempIndFile = 12,
    kCustomRecFile = 21, kCustomIndFile = 22,
};

// One open data file: a plain descriptor with positioned reads and writes.
class DataFile {
public:
    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile() { Close(); }

    // Opens `path`; throws RuntimeError (53 missing, 75 access, 76 path) on failure.
    void Open(const std::string& path, bool write, bool create);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    int64_t Length() const;                                   // 52 when closed
    // The length as last seen by Open, Length or this handle's own writes,
    // without asking the file; another handle may have changed it since.
    int64_t KnownLength() const;
    // Reads up to `count` bytes at 0-based `offset`; fewer at the end of the file.
    std::string ReadAt(int64_t offset, int64_t count) const;
    // The same into `out`, which holds at least `count` bytes: the number of
    // bytes read. For a walk through a large file with one buffer.
    int64_t ReadInto(int64_t offset, char* out, int64_t count) const;
    // The same, from a copy of the whole file read on first use when the file
    // is no larger than kCopiedBytes (else as ReadAt). The copy lasts until
    // this handle is opened, closed, written or cut again: it suits a file
    // that changes only through other handles after this one is closed, as
    // the readers' index files do.
    std::string ReadCopied(int64_t offset, int64_t count) const;
    static constexpr int64_t kCopiedBytes = int64_t(16) << 20;
    // Changes whenever this handle is opened, closed, written or cut: what
    // was read through it before stands while it stays the same.
    uint64_t Generation() const { return generation_; }
    void WriteAt(int64_t offset, const std::string& bytes) const;
    void Truncate(int64_t length) const;
    void Sync() const;

    // What a reader sees of a file whose last change could not be undone
    // yet: nothing beyond `limit` bytes (-1: no limit), and `overlay` in
    // place of the bytes from 0-based `overlayAt` on (-1: none). Until Close.
    void View(int64_t limit, int64_t overlayAt, std::string overlay);

private:
    int fd_ = -1;
    std::string path_;
    mutable int64_t knownLength_ = -1;
    int64_t limit_ = -1;
    int64_t overlayAt_ = -1;
    std::string overlay_;
    mutable std::string copy_;
    mutable bool copied_ = false;
    mutable uint64_t generation_ = 0;
    void Changed() const;
    // The bytes a read of `count` at `offset` may ask for (the file's limit
    // applied); throws when the file is not open or the range is negative.
    int64_t Readable(int64_t offset, int64_t count) const;
    // Reads until `count` bytes or the end of the file: the number read.
    int64_t ReadFrom(int64_t offset, char* out, int64_t count) const;
    // Puts the overlay over the `got` bytes read at `offset`.
    void ShowOverlay(int64_t offset, char* out, int64_t got) const;
};

class RecordStore {
public:
    RecordStore(MessageService& messages, WaitService& wait, FileSystemService& fs);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // ---- Data location and file names (all folders end with "/") ----
    std::string strPath;      // local data folder: current directory + "Data/"
    std::string strPathCD;    // recipe folder: strPath, or a disc's mount point + "Data/"
    std::string VideoPath;    // strPath when the video is local, else empty
    std::string strRecipesQDBFileName;
    std::string strRecipesINDFileName;
    std::string strRecipesTempQDBFileName;
    std::string strRecipesTempINDFileName;
    std::string strCustomQDBFileName;
    std::string strCustomINDFileName;
    std::string strCatDQDBFileName;
    std::string strCatDINDFileName;
    std::string strCategoriesFileName;
    std::string strCategoryNamesFileName;
    std::string strCatDSourceFileName;
    std::string strSearchQDBFileName;
    std::string strSearchINDFileName;
    std::string strStockPicturePath;
    std::string strCustomPicturePath;

    // The marker written while a rebuilt pair replaces the old one.
    std::string ReplaceMarkerFileName() const { return strPath + "Recipes Replace.mrk"; }
    // The journal kept while a recipe is appended to the custom pair: the two
    // files' lengths before the append.
    std::string AppendJournalFileName() const { return strPath + "Recipes Append.jnl"; }
    // The journal kept while a record is rewritten in place: the bytes the
    // record held before.
    std::string UpdateJournalFileName() const { return strPath + "Recipes Update.jnl"; }

    // Chooses the recipe folder and the video folder from the command line and
    // derives every file name. Returns false when no recipe folder was found:
    // the message has been shown and the program must end.
    bool ChoosePaths(const std::string& commandLine);
    // The "Data/" folder of the last disc drive holding "Data/Recipes.qdb";
    // prompts until one is found or the user cancels (then "").
    std::string FindCD();
    // Sets every file-name variable from strPath and strPathCD.
    void DeriveFileNames();

    // ---- State shared with the main window ----
    int32_t OriginalNumRecords = 0;
    int32_t TotalNumRecords = 0;
    bool EditMode = false;
    // Called after an update with the recipe number and its new title, so the
    // shown row of the second list can follow.
    std::function<void(int32_t, const std::string&)> OnTitleChanged;

    // ---- Start-up ----
    // Finishes or discards a pair replacement that a crash interrupted, rolls
    // back an interrupted append, puts back a record an interrupted in-place
    // rewrite left half written, and removes the program's own temporary
    // files left behind (RemoveLeftoverFiles). Returns true when it found any.
    // What cannot be done yet stays on record and blocks every write
    // (UnfinishedWork) while the readers read the consistent state.
    bool RecoverInterruptedUpdate();
    // Removes the temporary files of the program's own rewrites that a crash
    // left behind: the hidden copies of a whole-file rewrite (".Categories.ctg.
    // 1a2B3c"), the picture copies in the user's picture folder ("..45.picture-
    // 123.copy-456", ".45.picture-123") and the temporary record pairs no
    // marker names. Only names of exactly those forms are touched. Returns
    // how many were removed.
    int RemoveLeftoverFiles();
    // Puts the favorites and the pictures set of the categories file in step
    // with the recipes, where a crash between two writes left them apart: a
    // deleted recipe leaves both sets, and a recipe whose picture file lies in
    // the user's picture folder joins the pictures set. Only facts read
    // without error count. The file is rewritten (quietly; a failure is
    // passed over) only when a set changed; true then.
    bool PutCategorySetsInOrder();
    // The same for start-up, where the first view must not wait for a large
    // pictures set: when that set lists more than `most` recipes, none of
    // them is judged now; they are handed back in `later` (ascending), for
    // DeletedAmong to judge in steps and TakeDeletedOutOfCategorySets to take
    // out the deleted ones. Everything else is done as above.
    bool PutCategorySetsInOrder(size_t most, std::vector<int32_t>& later);
    // The numbers among numbers[from, from + count) whose recipe is certainly
    // deleted (its title reads, without error, as empty).
    std::vector<int32_t> DeletedAmong(const std::vector<int32_t>& numbers, size_t from, size_t count);
    // Takes those of `numbers` whose recipe is still certainly deleted out of
    // both sets of the file as it is now. True when the file was rewritten.
    bool TakeDeletedOutOfCategorySets(const std::vector<int32_t>& numbers);
    // Finishes what a failed write left unfinished (the journals and the
    // marker), as far as it can now. "" when nothing is left; otherwise one
    // sentence naming the file that stops it, which every writer shows when
    // it refuses to write.
    std::string UnfinishedWork();
    // A text naming the problem when the stock recipes cannot be used (the
    // record file is there but its index is missing or empty); "" when fine.
    // The main window shows it and ends instead of going on with a wrong numbering.
    std::string CheckStockIndex();
    // One text per damaged data file (the recipe pairs, the descriptions and
    // the word index), naming the file and what is wrong; empty when all are
    // sound. Reads only; see store/DataCheck.h.
    std::vector<std::string> DamagedFiles();
    // The same check in steps: started, and read on for `budget` bytes
    // (store/DataCheck.h).
    std::unique_ptr<DataFolderCheck> StartDataCheck(int64_t budget);
    // The recipe numbers (ascending) whose title GetRecipeTitle reads as
    // empty, found by reading the index files whole and the first byte of
    // each record. False when the files do not allow it (damaged entries, a
    // file that cannot be read): then the titles must be read one by one.
    bool RecipesWithEmptyTitles(std::vector<int32_t>& numbers);
    // How many of the user's recipes have a title that reads as empty, found
    // the same way. False when not known.
    bool CountEmptyCustomTitles(int32_t& count);
    // (Re)opens the four recipe files; errors are passed over. The stock index
    // is opened read-only; a missing custom index is created empty.
    void OpenQDB_IND_Normal();
    // Opens the description pair (record file and index) for reading.
    void OpenCatD();
    void CloseAll();

    // ---- Recipes ----
    std::string GetRecipeTitle(int32_t n);
    std::string GetRecipeRTF(int32_t n);   // throws RuntimeError 63 for a bad number
    // Recipe n's title and rich text for a tool that rewrites the pair. A
    // closed file is reopened and a missing disc asked for as by the readers
    // above, but a recipe that cannot be read raises RuntimeError saying why
    // (a declined disc prompt, a damaged index, a missing file) instead of
    // reading as a deleted recipe or as "No Disk Error".
    std::pair<std::string, std::string> ReadRecipeOrFail(int32_t n);
    // Appends a record and its index entry to the custom pair (21, 22) or the
    // temporary pair (11, 12). On failure both files are cut back to their old
    // lengths, the message is shown and false is returned.
    bool AddRecipeTo_QDB_IND(const std::string& title, const std::string& rtf,
                             int16_t RecFile = kCustomRecFile, int16_t IndFile = kCustomIndFile);
    // Recounts OriginalNumRecords and TotalNumRecords from the open index files
    // and returns TotalRecipes (the total without deleted custom recipes).
    int32_t RecalculateTotalRecipes();

    // Replaces recipe n (empty title and text delete it). True when written.
    bool UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title);
    bool UpdateRecipe_TheShortWay(int32_t n, const std::string& rtf, const std::string& title);
    bool UpdateRecipe_TheLongWay(int32_t n, const std::string& rtf, const std::string& title);
    // Replaces the user's recipe n by rebuilding the custom pair: the records
    // before it are copied, the new one appended, and every later record read
    // back and appended again. The pair is replaced as by the long way, only
    // once the new one is complete. Nothing in the program calls it; false for
    // a stock number or one beyond the total.
    bool UpdateRecipe_customOnly(int32_t n, const std::string& rtf, const std::string& title);
    // Replaces the pair rec/ind by a complete new pair tempRec/tempInd made in
    // the same folders, as the long update does: a crash at any moment leaves
    // the old pair or the new one. The open files are closed first. Throws
    // RuntimeError; when the new pair was not yet committed the old one is
    // untouched (store/RecordStorePairs.cpp).
    void ReplaceRecordPair(const std::string& tempRec, const std::string& tempInd,
                           const std::string& rec, const std::string& ind);

    // A text that stays the same while no recipe can have changed: it changes
    // with every write step of this store and with the record files' sizes,
    // times and inodes. "" when a file cannot be looked at.
    std::string RecordsStamp();

    // ---- Category descriptions ----
    std::string GetCatTitle(int32_t i);
    std::string GetCatRTF(int32_t i);      // errors reach the caller
    void AddCategoryTo_QDB_IND(const std::string& title, const std::string& rtf);

    // ---- Test seam ----
    // Called before every step that writes or replaces a file, with the step's
    // name and the file it works on; a hook that throws makes the step fail.
    // Each system call a step makes goes through the seam of store/FileCalls.h,
    // which makes one fail with the error number a test chooses.
    std::function<void(const std::string& step, const std::string& path)> WriteHook;

private:
    struct Pair {
        DataFile* rec;
        DataFile* ind;
        std::string recPath;
        std::string indPath;
        int32_t k;
        int32_t count;
    };
    Pair Locate(int32_t n);
    void Step(const char* name, const std::string& path);

    // Where record n lies: its pair, its first byte and the byte after its
    // last (1-based). Raises 63 for a number beyond its pair and 62 for an
    // index entry that does not fit the record file.
    struct Extent {
        Pair pair;
        int64_t start;
        int64_t limit;
    };
    Extent LocateRecord(int32_t n);
    // Whether recipe n's title reads as empty (the first byte of its record
    // is read); throws as the title reader does.
    bool TitleReadsEmpty(int32_t n);
    // TitleReadsEmpty for a recipe number, false on any error.
    bool CertainlyDeleted(int32_t n);
    // PutCategorySetsInOrder with a pictures set of more than `most` recipes
    // handed back in `later`, or with only the numbers in `only` taken out.
    bool RepairCategorySets(size_t most, const std::vector<int32_t>* only, std::vector<int32_t>& later);
    std::string ReadTitleOnce(int32_t n);
    std::string ReadRTFOnce(int32_t n);
    // Reads with the readers' recovery: a closed file reopened, a missing disc
    // asked for. Other failures read as "" (a deleted recipe), unless strict:
    // then every failure that stays is raised.
    template <class Fn> std::string ReadWithRetry(int32_t n, bool titleReader, Fn once, bool strict);

    // The rebuild behind the long way and the custom-only update: the later
    // records are copied and shifted, or (reappendTail) read and appended.
    bool RebuildPair(int32_t n, const std::string& rtf, const std::string& title, bool reappendTail);
    void ShortWayAttempt(Pair& pr, const std::string& rtf, const std::string& title,
                         bool& needLongWay);
    bool AppendTo(DataFile& rec, DataFile& ind, const std::string& title, const std::string& rtf);

    // ---- Pair replacement, journals and recovery (store/RecordStorePairs.cpp)
    // How a pair replacement that failed past its commit point was left.
    enum class Settled { Finished, RolledBack, Pending };
    // Writes the marker naming the complete new pair (committed is set once
    // it stands) and renames the new files over the old ones.
    void ReplacePair(const std::string& tempRec, const std::string& tempInd,
                     const std::string& rec, const std::string& ind, bool& committed);
    // After a failure past the commit point: finishes the replacement when it
    // can; else keeps the old pair when no file was replaced yet; else leaves
    // the marker, and the pair reads from the new files until it is finished.
    // `unfinished` then says what stops it.
    Settled SettleReplacement(const std::string& tempRec, const std::string& rec, const std::string& tempInd,
                              const std::string& ind, std::string& unfinished);
    // The renames a marker names, each done while its new file is there,
    // then the marker's removal. On failure `failing` names the file and
    // `what` says what could not be done to it.
    void FinishReplacement(const std::string& tempRec, const std::string& rec, const std::string& tempInd,
                           const std::string& ind, std::string* failing = nullptr, std::string* what = nullptr);
    void WriteAppendJournal(const std::string& rec, int64_t recLength, const std::string& ind, int64_t indLength);
    void WriteUpdateJournal(const std::string& rec, int64_t offset, const std::string& oldBytes);
    // Shows `heading` and the unfinished work and returns false when a
    // failed write is not finished yet; true when writing may go on.
    bool WritesAllowed(const std::string& heading);
    // The journals and the marker as they stand on disk.
    struct Unfinished {
        // The marker of a pair replacement, and its four files when understood.
        bool marker = false;
        bool markerUnderstood = false;
        std::string tempRec, rec, tempInd, ind;
        // The journal of an append, and the two old lengths when complete.
        bool append = false;
        bool appendComplete = false;
        std::string appendRec, appendInd;
        int64_t recLength = 0, indLength = 0;
        // The journal of an in-place rewrite, and the old bytes when complete.
        bool update = false;
        bool updateComplete = false;
        std::string updateFile;
        int64_t updateAt = 0;
        std::string updateBytes;

        bool Any() const { return marker || append || update; }
    };
    Unfinished ReadUnfinished();
    // Opens a reader's file, through what a failed write left: the new file
    // of a replacement not finished, the old length of an append or the old
    // bytes of a record not put back yet.
    void OpenReader(DataFile& f, const std::string& path, const Unfinished& u);
    // A path as the journals and the marker store it: relative to the data
    // folder when it lies in it, so that they stay right when the folder is
    // moved; and back. A name an earlier version stored whole is found by its
    // file name in the data folder ("" when it is none of the store's files).
    std::string StoredName(const std::string& path);
    std::string PathOfStoredName(const std::string& name, bool whole);
    // OriginalNumRecords and TotalNumRecords from the index files' lengths
    // (opened first when they are not open).
    void CountFromIndexes();
    std::vector<std::string> TempFileNames();
    void RemoveTempFiles();
    void OpenStockRec();
    std::string Res(const std::string& path) { return fs_.Resolve(path); }

    MessageService& msg_;
    WaitService& wait_;
    FileSystemService& fs_;

    DataFile stockRec_, stockInd_, customRec_, customInd_, catDRec_, catDInd_;
    // Titles read through the readers' files, while those stay as they were
    // (every write closes them first): lists draw the same rows again and again.
    struct KeptTitle {
        std::string title;
        uint64_t rec = 0, ind = 0;   // the files' generations
        int32_t original = 0;        // OriginalNumRecords
    };
    static constexpr size_t kKeptTitles = 16384;
    std::unordered_map<int32_t, KeptTitle> titles_;
    int stockRecOpenError_ = 0;   // why the stock record file could not be opened
    int customRecOpenError_ = 0;
    bool recovered_ = false;
    unsigned long long writeSteps_ = 0;   // write steps begun (Step)
};

// Index helpers shared by the readers and the rebuild.
int32_t IndexCount(int64_t indexLength);   // length / 4 rounded, halves to even
// Entry k (1-based) of an open index; 0 beyond the end. A partial entry is damage (62).
int32_t ReadIndexEntry(const DataFile& ind, int32_t k);
// The title with everything from its first CR or LF on removed.
std::string CleanTitle(const std::string& title);

} // namespace bb

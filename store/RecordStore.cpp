#include "store/RecordStore.h"

#include "store/DataCheck.h"
#include "store/RecordStoreFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bb {

using namespace files;

namespace {

const char* const kDiscLine = "Please, make sure the CD is in the drive.";
// How often a reader reopens the files after finding one closed before it
// gives up and answers as for any other error.
constexpr int kMaxReopens = 3;

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The title line of the record at 1-based `start`, read up to the first CR or
// LF but never past `limit` (the first byte after the record). Returns the
// title and the 1-based position after its line end.
std::pair<std::string, int64_t> ReadTitleLine(const DataFile& rec, int64_t start, int64_t limit)
{
    std::string title;
    int64_t pos = start;
    while (pos < limit) {
        std::string chunk = rec.ReadAt(pos - 1, std::min<int64_t>(512, limit - pos));
        if (chunk.empty())
            break;
        auto end = chunk.find_first_of("\r\n");
        if (end == std::string::npos) {
            title += chunk;
            pos += static_cast<int64_t>(chunk.size());
            continue;
        }
        title += chunk.substr(0, end);
        pos += static_cast<int64_t>(end);
        // A CR LF pair ends the line; a lone CR or LF counts as one byte.
        std::string two = end + 1 < chunk.size() ? chunk.substr(end, 2) : rec.ReadAt(pos - 1, 2);
        pos += (two == kCRLF) ? 2 : 1;
        return {title, pos};
    }
    return {title, pos};
}

} // namespace

// ---------------------------------------------------------------- DataFile

void DataFile::Open(const std::string& path, bool write, bool create)
{
    Close();
    int flags = (write ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (create)
        flags |= O_CREAT;
    int fd = write ? SysOpen(path, flags, 0644) : ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        ThrowErrno(errno);
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(75);
    }
    fd_ = fd;
    path_ = path;
    knownLength_ = known ? static_cast<int64_t>(st.st_size) : -1;
    Changed();
}

void DataFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    knownLength_ = -1;
    limit_ = -1;
    overlayAt_ = -1;
    overlay_.clear();
    Changed();
}

void DataFile::Changed() const
{
    static uint64_t changes = 0;
    copied_ = false;
    copy_.clear();
    generation_ = ++changes;
}

std::string DataFile::ReadCopied(int64_t offset, int64_t count) const
{
    if (!copied_) {
        const int64_t length = Length();
        if (length > kCopiedBytes)
            return ReadAt(offset, count);
        copy_ = ReadAt(0, length);
        copied_ = true;
    }
    if (offset < 0 || count < 0)
        throw RuntimeError(63);
    if (offset >= static_cast<int64_t>(copy_.size()))
        return {};
    return copy_.substr(static_cast<size_t>(offset), static_cast<size_t>(count));
}

void DataFile::View(int64_t limit, int64_t overlayAt, std::string overlay)
{
    limit_ = limit;
    overlayAt_ = overlayAt;
    overlay_ = std::move(overlay);
    if (limit_ >= 0 && knownLength_ > limit_)
        knownLength_ = limit_;
    Changed();
}

int64_t DataFile::Length() const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        ThrowErrno(errno);
    knownLength_ = static_cast<int64_t>(st.st_size);
    if (limit_ >= 0)
        knownLength_ = std::min(knownLength_, limit_);
    return knownLength_;
}

int64_t DataFile::KnownLength() const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    return knownLength_ >= 0 ? knownLength_ : Length();
}

int64_t DataFile::Readable(int64_t offset, int64_t count) const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    if (offset < 0 || count < 0)
        throw RuntimeError(63);
    if (limit_ >= 0)
        count = std::min(count, std::max<int64_t>(0, limit_ - offset));
    return count;
}

std::string DataFile::ReadAt(int64_t offset, int64_t count) const
{
    count = Readable(offset, count);
    if (count == 0)
        return {};
    // Never allocate beyond what the file holds, whatever a damaged index asks
    // for: a large read grows its buffer only as the bytes arrive. The read
    // itself finds the end of the file, so no length is asked for first.
    // Once the length is known, the first buffer is no larger than what lies
    // past `offset` (a file that has grown since is still read to its end).
    constexpr int64_t kFirstChunk = int64_t(1) << 20;
    const int64_t first =
        knownLength_ >= 0 ? std::clamp<int64_t>(knownLength_ - offset, 4096, kFirstChunk) : kFirstChunk;
    std::string out(static_cast<size_t>(std::min(count, first)), '\0');
    int64_t got = 0;
    while (got < count) {
        if (got == static_cast<int64_t>(out.size()))
            out.resize(static_cast<size_t>(std::min(count, 2 * got)));
        const int64_t want = static_cast<int64_t>(out.size()) - got;
        const int64_t r = ReadFrom(offset + got, out.data() + got, want);
        got += r;
        if (r < want)
            break;   // the end of the file
    }
    out.resize(static_cast<size_t>(got));
    ShowOverlay(offset, out.data(), got);
    return out;
}

int64_t DataFile::ReadInto(int64_t offset, char* out, int64_t count) const
{
    count = Readable(offset, count);
    const int64_t got = ReadFrom(offset, out, count);
    ShowOverlay(offset, out, got);
    return got;
}

int64_t DataFile::ReadFrom(int64_t offset, char* out, int64_t count) const
{
    int64_t got = 0;
    while (got < count) {
        ssize_t r = ::pread(fd_, out + got, static_cast<size_t>(count - got), offset + got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

void DataFile::ShowOverlay(int64_t offset, char* out, int64_t got) const
{
    // The bytes a record held before a rewrite that is not undone yet.
    if (overlayAt_ < 0)
        return;
    const int64_t from = std::max(offset, overlayAt_);
    const int64_t to = std::min(offset + got, overlayAt_ + static_cast<int64_t>(overlay_.size()));
    for (int64_t i = from; i < to; ++i)
        out[i - offset] = overlay_[static_cast<size_t>(i - overlayAt_)];
}

void DataFile::WriteAt(int64_t offset, const std::string& bytes) const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = SysPwrite(fd_, bytes.data() + done, bytes.size() - done,
                              offset + static_cast<int64_t>(done), path_);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += static_cast<size_t>(w);
    }
    Changed();
    if (knownLength_ >= 0)
        knownLength_ = std::max(knownLength_, offset + static_cast<int64_t>(bytes.size()));
}

void DataFile::Truncate(int64_t length) const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    if (SysTruncate(fd_, length, path_) != 0)
        ThrowErrno(errno);
    knownLength_ = length;
    Changed();
}

void DataFile::Sync() const
{
    if (fd_ < 0)
        throw RuntimeError(52);
    if (SysSync(fd_, path_) != 0)
        ThrowErrno(errno);
}

// ---------------------------------------------------------------- helpers

int32_t IndexCount(int64_t indexLength)
{
    int64_t q = indexLength / 4, r = indexLength % 4;
    if (r > 2 || (r == 2 && (q % 2) != 0))
        ++q;
    return static_cast<int32_t>(std::min<int64_t>(q, INT32_MAX));
}

int32_t ReadIndexEntry(const DataFile& ind, int32_t k)
{
    if (k < 1)
        throw RuntimeError(63);
    std::string bytes = ind.ReadAt(int64_t(k - 1) * 4, 4);
    if (bytes.empty())
        return 0;
    if (bytes.size() < 4)
        throw Damaged(ind.Path());
    return FromLittleEndian(bytes);
}

std::string CleanTitle(const std::string& title)
{
    return title.substr(0, title.find_first_of("\r\n"));
}

// ---------------------------------------------------------------- RecordStore

RecordStore::RecordStore(MessageService& messages, WaitService& wait, FileSystemService& fsys)
    : msg_(messages), wait_(wait), fs_(fsys)
{
    std::error_code ec;
    std::string cwd = fs::current_path(ec).generic_string();
    if (!cwd.empty() && cwd.back() != '/')
        cwd += '/';
    strPath = cwd + "Data/";
}

RecordStore::~RecordStore() = default;

void RecordStore::Step(const char* name, const std::string& path)
{
    ++writeSteps_;
    if (WriteHook)
        WriteHook(name, path);
}

std::string RecordStore::RecordsStamp()
{
    // The store's own writes, the numbering, and what the files look like
    // now (a write from elsewhere changes a size, a time or an inode).
    std::string stamp = std::to_string(writeSteps_) + ":" + std::to_string(OriginalNumRecords) + ":" +
                        std::to_string(TotalNumRecords);
    for (const std::string* path : {&strRecipesINDFileName, &strCustomQDBFileName, &strCustomINDFileName}) {
        struct stat st;
        if (::stat(Res(*path).c_str(), &st) != 0)
            return {};   // unknown: every text is read again
        stamp += ":" + std::to_string(st.st_dev) + "/" + std::to_string(st.st_ino) + "/" +
                 std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_ctim.tv_nsec);
    }
    return stamp;
}

// ---- data location

bool RecordStore::ChoosePaths(const std::string& commandLine)
{
    const bool fromDisc = Upper(commandLine).find("/CD") != std::string::npos;
    if (!fromDisc && fs_.FileExists(strPath + "Recipes.qdb")) {
        strPathCD = strPath;
    } else {
        strPathCD = FindCD();
        if (strPathCD.empty()) {
            msg_.MsgBox("The Program needs Brinebook CD to run. If you wish to use the program without "
                        "the CD present in the computer, please reinstall it with option to run from "
                        "the hard drive.",
                        MsgButtons::OK, MsgIcon::None, "Brinebook");
            return false;
        }
    }
    if (!fromDisc && fs_.FileExists(strPath + "Pelorin Video.avi"))
        VideoPath = strPath;
    DeriveFileNames();
    return true;
}

std::string RecordStore::FindCD()
{
    for (;;) {
        std::string found;
        // Every disc holding the recipes is looked at; the last one wins.
        for (const DriveInfo& d : fs_.Drives()) {
            if (d.type != 4)
                continue;
            std::string root = d.root;
            if (root.empty() || root.back() != '/')
                root += '/';
            if (fs_.FileExists(root + "Data/Recipes.qdb"))
                found = root + "Data/";
        }
        if (!found.empty())
            return found;
        if (msg_.MsgBox("Please put Brinebook CD in the drive and then click OK.", MsgButtons::OKCancel,
                        MsgIcon::None, kAppTitle) != MsgResult::OK)
            return {};
    }
}

void RecordStore::DeriveFileNames()
{
    strCatDSourceFileName = strPath + "util/FISH DIRECTORY.rtf";
    strRecipesQDBFileName = strPathCD + "Recipes.qdb";
    strRecipesINDFileName = strPath + "Recipes Index.ind";
    strRecipesTempQDBFileName = strPath + "Recipes Temp.qdb";
    strRecipesTempINDFileName = strPath + "Recipes Index Temp.ind";
    strCustomQDBFileName = strPath + "Custom Recipes.qdb";
    strCustomINDFileName = strPath + "Custom Recipes Index.ind";
    strCatDQDBFileName = strPath + "CategyD.qdb";
    strCatDINDFileName = strPath + "CategyD Index.ind";
    strCategoriesFileName = strPath + "Categories.ctg";
    strCategoryNamesFileName = strPath + "Category Names.txt";
    strSearchQDBFileName = strPath + "Search.qdb";
    strSearchINDFileName = strPath + "Search.ind";
    strStockPicturePath = strPathCD + "Food Photos/";
    strCustomPicturePath = strPath + "Food Photos/";
}

// ---- opening

std::string RecordStore::CheckStockIndex()
{
    if (strRecipesQDBFileName.empty() || !fs_.FileExists(strRecipesQDBFileName))
        return {};
    std::string ind = Res(strRecipesINDFileName);
    // Why the index cannot be used, in words that fit: missing, a folder, empty.
    std::string problem = FileProblem(ind);
    if (problem.empty()) {
        std::error_code ec;
        const auto size = fs::file_size(ind, ec);
        if (ec)
            problem = "cannot be read";
        else if (size > 0)
            return {};
        else
            problem = "is empty";
    }
    return "The recipe index \"" + strRecipesINDFileName + "\" " + problem + ", so the recipes in \"" +
           strRecipesQDBFileName + "\" cannot be found. Please restore the file or reinstall the program.";
}

void RecordStore::OpenStockRec()
{
    try {
        OpenReader(stockRec_, Res(strRecipesQDBFileName), ReadUnfinished());
        stockRecOpenError_ = 0;
    } catch (const RuntimeError& e) {
        // A record file that vanished from a disc folder means the disc is out.
        bool onDisc = strPathCD != strPath;
        stockRecOpenError_ = (onDisc && (e.number == 53 || e.number == 76)) ? 75 : e.number;
        if (IsFolder(Res(strRecipesQDBFileName)))
            stockRecOpenError_ = 62;
    }
}

void RecordStore::OpenQDB_IND_Normal()
{
    if (!recovered_ && !strPath.empty()) {
        try {
            RecoverInterruptedUpdate();
        } catch (...) {
            // Reported by the readers when the files stay unusable.
        }
    }
    customRec_.Close();
    customInd_.Close();
    // What a failed write left unfinished decides which bytes the readers see.
    const Unfinished unfinished = ReadUnfinished();
    if (!stockRec_.IsOpen())
        OpenStockRec();
    if (!stockInd_.IsOpen()) {
        try {
            OpenReader(stockInd_, Res(strRecipesINDFileName), unfinished);
        } catch (const RuntimeError&) {
        }
    }
    try {
        OpenReader(customRec_, Res(strCustomQDBFileName), unfinished);
        customRecOpenError_ = 0;
    } catch (const RuntimeError& e) {
        // First run: the record file appears with the first append.
        customRecOpenError_ = e.number;
        // A folder in the file's place is damage, not a missing disc: the
        // readers answer as for any other error and start-up names the file.
        if (IsFolder(Res(strCustomQDBFileName)))
            customRecOpenError_ = 62;
    }
    try {
        std::string ind = Res(strCustomINDFileName);
        if (!Exists(ind)) {
            DataFile created;
            created.Open(ind, true, true);
        }
        OpenReader(customInd_, ind, unfinished);
    } catch (const RuntimeError&) {
    }
}

void RecordStore::OpenCatD()
{
    catDRec_.Close();
    catDInd_.Close();
    const Unfinished unfinished = ReadUnfinished();
    OpenReader(catDRec_, Res(strCatDQDBFileName), unfinished);
    OpenReader(catDInd_, Res(strCatDINDFileName), unfinished);
}

void RecordStore::CloseAll()
{
    for (DataFile* f : {&stockRec_, &stockInd_, &customRec_, &customInd_, &catDRec_, &catDInd_})
        f->Close();
}

// ---- readers

RecordStore::Pair RecordStore::Locate(int32_t n)
{
    if (n <= OriginalNumRecords)
        return {&stockRec_, &stockInd_, strRecipesQDBFileName, strRecipesINDFileName, n,
                OriginalNumRecords};
    return {&customRec_, &customInd_, strCustomQDBFileName, strCustomINDFileName,
            n - OriginalNumRecords, TotalNumRecords - OriginalNumRecords};
}

namespace {

// Throws the reason a reader's file is closed: the error its last open met, or 52.
void RequireOpen(const DataFile& f, int openError)
{
    if (!f.IsOpen())
        throw RuntimeError(openError ? openError : 52);
}

} // namespace

RecordStore::Extent RecordStore::LocateRecord(int32_t n)
{
    if (n < 1)
        throw RuntimeError(63);
    Pair pr = Locate(n);
    RequireOpen(*pr.ind, 0);
    // Entries k and k + 1 in one read, from the index as it was when opened:
    // a list draws a title per row.
    const std::string entries = pr.ind->ReadCopied(int64_t(pr.k - 1) * 4, 8);
    if (!entries.empty() && entries.size() < 4)
        throw Damaged(pr.ind->Path());
    const int32_t start = entries.empty() ? 0 : FromLittleEndian(entries);
    if (start == 0)
        throw RuntimeError(63);
    RequireOpen(*pr.rec, pr.rec == &stockRec_ ? stockRecOpenError_ : customRecOpenError_);
    // Stray bytes after the last whole entry are not a record of their own:
    // the record before them still runs to the end of the file.
    const int32_t next = entries.size() == 8 ? FromLittleEndian(entries, 4) : 0;
    // The length the file had when last seen; a record beyond it may have
    // been appended since (through another handle): then the file is asked.
    int64_t len = pr.rec->KnownLength();
    auto fits = [&] { return start >= 1 && start <= len + 1 && (next == 0 || (next > start && next <= len + 1)); };
    if (!fits())
        len = pr.rec->Length();
    if (start < 1 || start > len + 1)
        throw Damaged(pr.ind->Path());
    if (next != 0 && (next <= start || next > len + 1))
        throw Damaged(pr.ind->Path());
    if (next == 0)
        len = pr.rec->Length();   // the last record ends where the file ends now
    return {pr, start, next ? next : len + 1};
}

std::string RecordStore::ReadTitleOnce(int32_t n)
{
    // A title read before through the same open files, unchanged since.
    const bool stock = n <= OriginalNumRecords;
    const DataFile& rec = stock ? stockRec_ : customRec_;
    const DataFile& ind = stock ? stockInd_ : customInd_;
    if (const auto it = titles_.find(n); it != titles_.end() && rec.IsOpen() && ind.IsOpen() &&
                                         it->second.rec == rec.Generation() && it->second.ind == ind.Generation() &&
                                         it->second.original == OriginalNumRecords)
        return it->second.title;
    const Extent e = LocateRecord(n);
    std::string title = ReadTitleLine(*e.pair.rec, e.start, e.limit).first;
    if (titles_.size() >= kKeptTitles)
        titles_.clear();
    titles_[n] = {title, rec.Generation(), ind.Generation(), OriginalNumRecords};
    return title;
}

std::string RecordStore::ReadRTFOnce(int32_t n)
{
    const Extent e = LocateRecord(n);
    int64_t p = ReadTitleLine(*e.pair.rec, e.start, e.limit).second;
    int64_t count = e.limit - p - 2;
    if (count < 0)
        throw Damaged(e.pair.rec->Path());
    std::string rtf = e.pair.rec->ReadAt(p - 1, count);
    if (static_cast<int64_t>(rtf.size()) < count)
        throw Damaged(e.pair.rec->Path());   // the file ends before its index says
    return rtf;
}

template <class Fn>
std::string RecordStore::ReadWithRetry(int32_t n, bool titleReader, Fn once, bool strict)
{
    int reopens = 0;
    for (;;) {
        int number = 0;
        std::string description;
        try {
            // Each attempt repeats the whole positioned read: index entries,
            // positions and the read itself.
            return once(n);
        } catch (const RuntimeError& e) {
            number = e.number;
            description = e.description;
        }
        switch (number) {
        case 52:
            if (++reopens > kMaxReopens) {
                if (strict)
                    throw RuntimeError(number, description);
                return {};
            }
            OpenQDB_IND_Normal();
            continue;
        case 75: {
            std::string text = titleReader ? std::string("Can't get recipe.\r") + kDiscLine
                                           : description + "\r" + kDiscLine;
            if (msg_.MsgBox(text, MsgButtons::OKCancel, MsgIcon::None, kAppTitle) != MsgResult::OK) {
                if (strict)
                    throw RuntimeError(number, description);
                return titleReader ? "No Disk Error" : "";
            }
            // The file that failed may be a stale handle on a changed disc.
            if (n <= OriginalNumRecords)
                stockRec_.Close();
            OpenQDB_IND_Normal();
            reopens = 0;
            continue;
        }
        case 63:
            if (strict)
                throw RuntimeError(number, description);
            if (titleReader)
                return {};
            throw RuntimeError(63);
        default:
            if (strict)
                throw RuntimeError(number, description);
            return {};
        }
    }
}

std::string RecordStore::GetRecipeTitle(int32_t n)
{
    return ReadWithRetry(n, true, [this](int32_t m) { return ReadTitleOnce(m); }, false);
}

std::string RecordStore::GetRecipeRTF(int32_t n)
{
    return ReadWithRetry(n, false, [this](int32_t m) { return ReadRTFOnce(m); }, false);
}

std::pair<std::string, std::string> RecordStore::ReadRecipeOrFail(int32_t n)
{
    std::string title = ReadWithRetry(n, true, [this](int32_t m) { return ReadTitleOnce(m); }, true);
    std::string rtf = ReadWithRetry(n, false, [this](int32_t m) { return ReadRTFOnce(m); }, true);
    return {std::move(title), std::move(rtf)};
}

void RecordStore::CountFromIndexes()
{
    if (!stockInd_.IsOpen() || !customInd_.IsOpen())
        OpenQDB_IND_Normal();
    auto countOf = [](const DataFile& f) {
        try {
            return f.IsOpen() ? IndexCount(f.Length()) : 0;
        } catch (const RuntimeError&) {
            return 0;
        }
    };
    OriginalNumRecords = countOf(stockInd_);
    TotalNumRecords = OriginalNumRecords + countOf(customInd_);
}

int32_t RecordStore::RecalculateTotalRecipes()
{
    CountFromIndexes();
    // The index and each record's first byte tell the empty titles
    // (store/DataCheck.cpp); where they cannot, every title is read.
    int32_t empty = 0;
    if (!CountEmptyCustomTitles(empty)) {
        empty = 0;
        for (int32_t n = OriginalNumRecords + 1; n <= TotalNumRecords && n > 0; ++n)
            if (GetRecipeTitle(n).empty())
                ++empty;
    }
    return TotalNumRecords - empty;
}

// ---- appending

bool RecordStore::AppendTo(DataFile& rec, DataFile& ind, const std::string& title,
                           const std::string& rtf)
{
    int64_t p = rec.Length() + 1;
    std::string record = CleanTitle(title) + kCRLF + rtf + kCRLF;
    if (p + static_cast<int64_t>(record.size()) > INT32_MAX)
        throw RuntimeError(6);   // positions are 32-bit
    int64_t slot = IndexCount(ind.Length());
    Step("append record", rec.Path());
    rec.WriteAt(p - 1, record);
    Step("append index", ind.Path());
    ind.WriteAt(slot * 4, LittleEndian(static_cast<int32_t>(p)));
    Step("sync append", rec.Path());
    rec.Sync();
    ind.Sync();
    return true;
}

bool RecordStore::AddRecipeTo_QDB_IND(const std::string& title, const std::string& rtf,
                                      int16_t RecFile, int16_t IndFile)
{
    std::string recPath, indPath;
    if (RecFile == kCustomRecFile && IndFile == kCustomIndFile) {
        recPath = strCustomQDBFileName;
        indPath = strCustomINDFileName;
        // The readers' handles are let go; the next read reopens them.
        customRec_.Close();
        customInd_.Close();
    } else if (RecFile == kTempRecFile && IndFile == kTempIndFile) {
        recPath = strRecipesTempQDBFileName;
        indPath = strRecipesTempINDFileName;
    } else {
        msg_.MsgBox(std::string("Error adding recipe.\n") + RuntimeError::StandardDescription(52),
                    MsgButtons::OK, MsgIcon::Critical, kAppTitle);
        return false;
    }

    // A failed write that is not finished yet comes first.
    if (!WritesAllowed("Error adding recipe."))
        return false;

    const int32_t newNumber = TotalNumRecords + 1;
    DataFile rec, ind;
    int64_t oldRec = -1, oldInd = -1;
    const bool journaled = RecFile == kCustomRecFile;
    bool journalWritten = false;
    try {
        Step("open for append", recPath);
        rec.Open(Res(recPath), true, true);
        oldRec = rec.Length();
        ind.Open(Res(indPath), true, true);
        oldInd = ind.Length();
        // The record and its entry are two writes: the old lengths are kept
        // in a journal until both are on the disk, so that a crash between
        // them is rolled back at the next start instead of leaving the
        // last recipe with a stranger's bytes at its end.
        if (journaled) {
            journalWritten = true;
            WriteAppendJournal(FinalPath(rec.Path()), oldRec, FinalPath(ind.Path()), oldInd);
        }
        AppendTo(rec, ind, title, rtf);
        if (journaled) {
            Step("remove append journal", AppendJournalFileName());
            Remove(AppendJournalFileName());
            SyncFolder(strPath);
        }
    } catch (const RuntimeError& e) {
        // Both files go back to their old lengths, so no record lacks its
        // entry; only then may the journal go. When that cannot be done now,
        // the journal stays: the readers keep to the old lengths and every
        // write waits until the files are put back.
        bool restored = true;
        try {
            if (oldRec >= 0 && rec.Length() != oldRec) {
                rec.Truncate(oldRec);
                rec.Sync();
            }
        } catch (const RuntimeError&) {
            restored = false;
        }
        try {
            if (oldInd >= 0 && ind.Length() != oldInd) {
                ind.Truncate(oldInd);
                ind.Sync();
            }
        } catch (const RuntimeError&) {
            restored = false;
        }
        rec.Close();
        ind.Close();
        std::string text = e.description;
        if (journalWritten) {
            if (restored)
                RemoveQuietly(AppendJournalFileName());
            const std::string unfinished = UnfinishedWork();
            if (!unfinished.empty())
                text = unfinished;
        }
        msg_.MsgBox("Error adding recipe.\n" + text, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
        return false;
    }
    if (RecFile == kCustomRecFile)
        TotalNumRecords = newNumber;
    return true;
}

// ---------------------------------------------------------------- descriptions

std::string RecordStore::GetCatTitle(int32_t i)
{
    try {
        if (!catDRec_.IsOpen() || !catDInd_.IsOpen())
            OpenCatD();
        int32_t start = ReadIndexEntry(catDInd_, i);
        if (start < 1)
            return {};
        int64_t len = catDRec_.Length();
        if (start > len)
            return {};
        int32_t next = 0;
        try {
            next = ReadIndexEntry(catDInd_, i + 1);
        } catch (const RuntimeError&) {
        }
        int64_t limit = (next > start && next <= len + 1) ? next : len + 1;
        std::string t = ReadTitleLine(catDRec_, start, limit).first;
        auto b = t.find_first_not_of(' ');
        if (b == std::string::npos)
            return {};
        return t.substr(b, t.find_last_not_of(' ') - b + 1);
    } catch (const RuntimeError&) {
        return {};
    }
}

std::string RecordStore::GetCatRTF(int32_t i)
{
    if (!catDRec_.IsOpen() || !catDInd_.IsOpen())
        OpenCatD();
    int32_t start = ReadIndexEntry(catDInd_, i);
    if (start == 0)
        throw RuntimeError(63);
    int64_t len = catDRec_.Length();
    if (start < 1 || start > len)
        throw Damaged(catDInd_.Path());
    int64_t next = 0;
    try {
        next = ReadIndexEntry(catDInd_, i + 1);
    } catch (const RuntimeError& e) {
        if (e.number != 62)
            throw;
    }
    // The last record's text stops before the file's final byte. A next
    // entry that does not fit (damage the start-up check reports) is taken
    // the same way, so this description stays readable.
    if (next == 0 || next <= start || next > len + 1)
        next = len;
    int64_t p = ReadTitleLine(catDRec_, start, next).second;
    if (next < p)
        throw Damaged(catDRec_.Path());
    return catDRec_.ReadAt(p - 1, next - p);
}

void RecordStore::AddCategoryTo_QDB_IND(const std::string& title, const std::string& rtf)
{
    catDRec_.Close();
    catDInd_.Close();
    if (const std::string unfinished = UnfinishedWork(); !unfinished.empty())
        throw RuntimeError(75, unfinished);
    DataFile rec, ind;
    rec.Open(Res(strCatDQDBFileName), true, true);
    ind.Open(Res(strCatDINDFileName), true, true);
    const int64_t oldRec = rec.Length();
    const int64_t oldInd = ind.Length();
    const int64_t slot = IndexCount(oldInd);
    const int64_t p = oldRec + 1;
    std::string record = CleanTitle(title) + kCRLF + rtf + kCRLF + kCRLF + "\\qqk" + kCRLF;
    if (p + static_cast<int64_t>(record.size()) > INT32_MAX)
        throw RuntimeError(6);
    try {
        Step("append record", rec.Path());
        rec.WriteAt(oldRec, record);
        Step("append index", ind.Path());
        ind.WriteAt(slot * 4, LittleEndian(static_cast<int32_t>(p)));
        rec.Sync();
        ind.Sync();
    } catch (const RuntimeError&) {
        try {
            rec.Truncate(oldRec);
            ind.Truncate(oldInd);
        } catch (const RuntimeError&) {
        }
        throw;
    }
    rec.Close();
    ind.Close();
    OpenCatD();
}

} // namespace bb

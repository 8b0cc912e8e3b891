#include "store/DataCheck.h"

#include "store/RecordStore.h"
#include "store/RecordStoreFiles.h"
#include "store/RuntimeError.h"
#include "store/WordIndex.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace bb {

namespace {

constexpr int64_t kChunk = 1 << 20;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string CannotBeRead(const std::string& path) { return "The file " + Quoted(path) + " cannot be read."; }

// Opens a file for reading; false when it cannot be opened.
bool OpenToRead(DataFile& f, const std::string& path)
{
    try {
        f.Open(path, false, false);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

std::string DamagedText(const std::string& path, const std::string& what)
{
    return "The file " + Quoted(path) + " is damaged: " + what + ".";
}

// "folder", "missing" or "" for a regular file (symbolic links followed; a
// loop of links counts as missing).
std::string Kind(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ELOOP ? "loop" : "missing";
    if (S_ISDIR(st.st_mode))
        return "folder";
    if (!S_ISREG(st.st_mode))
        return "special";
    return {};
}

std::string ProblemOfKind(const std::string& kind)
{
    if (kind == "folder")
        return "is a folder, not a file";
    if (kind == "loop")
        return "is a link that leads back to itself";
    if (kind == "special")
        return "is not a plain file";
    if (kind == "missing")
        return "is missing";
    return {};
}

std::string NotAFile(const std::string& path, const std::string& kind)
{
    return "The file " + Quoted(path) + " " + ProblemOfKind(kind) + ".";
}

// Reads a file a chunk at a time for a walk that mostly moves forward: the
// bytes asked for come from the chunk read last when it holds them.
class ChunkReader {
public:
    explicit ChunkReader(const DataFile& f) : f_(f) {}

    // Up to `count` bytes at 0-based `offset` (fewer at the end of the
    // file); `spent` grows by the bytes read from the file. The view lasts
    // until the next call.
    std::string_view Bytes(int64_t offset, int64_t count, int64_t& spent)
    {
        if (offset < at_ || offset + count > at_ + static_cast<int64_t>(buf_.size()))
            Read(offset, std::max(count, kChunk), spent);
        if (offset - at_ > static_cast<int64_t>(buf_.size()))
            return {};
        return buf_.substr(static_cast<size_t>(offset - at_), static_cast<size_t>(count));
    }
    // The bytes from `offset` on that one chunk holds; empty at the end of the file.
    std::string_view From(int64_t offset, int64_t& spent)
    {
        if (offset < at_ || offset >= at_ + static_cast<int64_t>(buf_.size()))
            Read(offset, kChunk, spent);
        if (offset - at_ > static_cast<int64_t>(buf_.size()))
            return {};
        return buf_.substr(static_cast<size_t>(offset - at_));
    }

private:
    // One buffer for the whole walk: a fresh one for every chunk would cost
    // the pages' first touch again and again.
    void Read(int64_t offset, int64_t count, int64_t& spent)
    {
        if (capacity_ < count) {
            store_ = std::make_unique<char[]>(static_cast<size_t>(count));
            capacity_ = count;
        }
        const int64_t got = f_.ReadInto(offset, store_.get(), count);
        buf_ = std::string_view(store_.get(), static_cast<size_t>(got));
        at_ = offset;
        spent += got;
    }

    const DataFile& f_;
    std::unique_ptr<char[]> store_;
    int64_t capacity_ = 0;
    std::string_view buf_;
    int64_t at_ = 0;
};

} // namespace

std::string FileProblem(const std::string& path)
{
    return ProblemOfKind(Kind(path));
}

std::string Printable(const std::string& text, size_t max)
{
    std::string out;
    for (char c : text) {
        if (out.size() >= max) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        out += (u < 32 || u == 127 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) ? '?' : c;
    }
    return out;
}

// ---------------------------------------------------------------- StepCheck

void StepCheck::Start()
{
    try {
        DoStart();
    } catch (const RuntimeError& e) {
        Fail(e.description);
    }
}

bool StepCheck::Continue(int64_t& budget)
{
    try {
        while (!done_ && budget > 0)
            DoContinue(budget);
    } catch (const RuntimeError& e) {
        Fail(e.description);
    }
    return done_;
}

void StepCheck::Fail(std::string text)
{
    failure_ = std::move(text);
    done_ = true;
}

// ---------------------------------------------------------------- record pairs

struct RecordPairCheck::Files {
    DataFile rec, ind;
    ChunkReader records{rec};
};

RecordPairCheck::RecordPairCheck(std::string recPath, std::string indPath, PairKind kind)
    : recPath_(std::move(recPath)), indPath_(std::move(indPath)), kind_(kind), files_(std::make_unique<Files>())
{
}

RecordPairCheck::~RecordPairCheck() = default;

std::string RecordPairCheck::Finding() const
{
    if (!failure_.empty())
        return failure_;
    // A record end found to be damaged stands before anything the index showed.
    return endFinding_.empty() ? indexFinding_ : endFinding_;
}

bool RecordPairCheck::EmptyTitles(std::vector<int32_t>& numbers, int32_t& count) const
{
    if (!done_ || !titlesKnown_)
        return false;
    numbers = empty_;
    count = IndexCount(indLen_);
    // An entry cut short still counts as a record: one the readers cannot find.
    for (int64_t k = static_cast<int64_t>(entries_.size()) + 1; k <= count; ++k)
        numbers.push_back(static_cast<int32_t>(k));
    return true;
}

void RecordPairCheck::DoStart()
{
    const std::string& recPath = recPath_;
    const std::string& indPath = indPath_;
    const std::string recKind = Kind(recPath);
    const std::string indKind = Kind(indPath);
    done_ = true;   // until the records are left to read
    if (recKind == "missing" && indKind == "missing") {
        titlesKnown_ = true;
        return;
    }
    if (!indKind.empty())
        return Fail(NotAFile(indPath, indKind));

    DataFile& ind = files_->ind;
    if (!OpenToRead(ind, indPath))
        return Fail(CannotBeRead(indPath));
    const int64_t indLen = indLen_ = ind.Length();
    if (indLen == 0 && recKind == "missing") {
        titlesKnown_ = true;
        return;
    }
    if (!recKind.empty())
        return Fail(NotAFile(recPath, recKind));
    DataFile& rec = files_->rec;
    if (!OpenToRead(rec, recPath))
        return Fail(CannotBeRead(recPath));
    const int64_t recLen = recLen_ = rec.Length();
    const int64_t count = indLen / 4;

    // The entries, a chunk at a time. The first damage they show stands
    // where the whole check would meet it: an entry's own faults before the
    // end of the record before it, which needs the record file (a record
    // too short to hold a title and a text is known from the entries alone).
    const int64_t minimum = kind_ == PairKind::Descriptions ? 10 : 4;
    int64_t prev = 0;
    int64_t found = 0;   // the entry at which the index showed damage
    entriesFit_ = true;
    entries_.reserve(static_cast<size_t>(std::min<int64_t>(count, recLen)));
    for (int64_t at = 0; at < count * 4 && entriesFit_; at += kChunk) {
        const std::string bytes = ind.ReadAt(at, std::min(kChunk, count * 4 - at));
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            const int64_t k = (at + static_cast<int64_t>(i)) / 4 + 1;
            const int64_t e = files::FromLittleEndian(bytes, i);
            if (e < 1 || e > recLen) {
                entriesFit_ = false;
                if (!found) {
                    found = k;
                    indexFinding_ = DamagedText(indPath, "entry " + std::to_string(k) + " points outside " +
                                                             Quoted(recPath) + " (to byte " + std::to_string(e) +
                                                             " of " + std::to_string(recLen) + ")");
                }
                break;
            }
            if (prev != 0 && e <= prev) {
                entriesFit_ = false;
                if (!found) {
                    found = k;
                    indexFinding_ = DamagedText(indPath, "entry " + std::to_string(k) +
                                                             " does not come after entry " +
                                                             std::to_string(k - 1));
                }
                break;
            }
            if (prev != 0 && !found && e - prev < minimum) {
                found = k;
                indexFinding_ = DamagedText(recPath, "record " + std::to_string(k - 1) +
                                                         " is too short to hold a title and a text");
            }
            entries_.push_back(static_cast<int32_t>(e));
            prev = e;
        }
    }
    // The ends of the records before the damage are read by the steps; with
    // none found, every record's, and then the last one runs to the end of
    // the file.
    if (found) {
        lastEndChecked_ = found - 2;
    } else if (prev != 0 && recLen + 1 - prev < minimum && kind_ == PairKind::Recipes) {
        lastEndChecked_ = count - 1;
        indexFinding_ = DamagedText(recPath, "record " + std::to_string(count) +
                                                 " is too short to hold a title and a text");
    } else {
        // A last description too short is still read: the file's closing
        // line may stand in it.
        lastTooShort_ = prev != 0 && recLen + 1 - prev < minimum;
        lastEndChecked_ = count;
        if (indLen % 4 != 0)
            indexFinding_ = DamagedText(indPath, "its last entry is cut short (" + std::to_string(indLen) +
                                                     " bytes is not a whole number of 4-byte entries)");
    }
    titlesKnown_ = entriesFit_;
    done_ = lastEndChecked_ < 1 && !titlesKnown_;
    if (done_)
        files_.reset();
}

void RecordPairCheck::DoContinue(int64_t& budget)
{
    // Record k holds bytes start .. limit - 1 (1-based); its title reads as
    // empty when its first byte ends the line at once; its end is checked up
    // to the first damage.
    const int64_t count = titlesKnown_ ? static_cast<int64_t>(entries_.size()) : lastEndChecked_;
    ChunkReader& rec = files_->records;
    const int64_t recLen = recLen_;
    int64_t spent = 0;
    while (next_ <= count && spent < budget) {
        const int64_t k = next_++;
        const int64_t start = entries_[static_cast<size_t>(k - 1)];
        const int64_t limit = k < static_cast<int64_t>(entries_.size()) ? entries_[static_cast<size_t>(k)] : recLen + 1;
        if (titlesKnown_) {
            const std::string_view first = rec.Bytes(start - 1, 1, spent);
            if (first.empty() || first[0] == '\r' || first[0] == '\n')
                empty_.push_back(static_cast<int32_t>(k));
        }
        if (k > lastEndChecked_ || !endFinding_.empty())
            continue;
        const bool last = k == static_cast<int64_t>(entries_.size()) && limit == recLen + 1;
        std::string end;
        if (last && lastTooShort_)
            end = DamagedText(recPath_, "record " + std::to_string(k) + " is too short to hold a title and a text");
        else if (rec.Bytes(limit - 3, 2, spent) != "\r\n")
            end = DamagedText(recPath_, "record " + std::to_string(k) + " does not end with a line end");
        else if (kind_ == PairKind::Descriptions && rec.Bytes(limit - 7, 6, spent) != "\\qqk\r\n" &&
                 rec.Bytes(limit - 6, 5, spent) != "\\qqk\r")
            end = DamagedText(recPath_, "description " + std::to_string(k) + " lacks its closing line");
        // The last description may lack the file's final LF.
        if (!end.empty() && k == static_cast<int64_t>(entries_.size()) && limit == recLen + 1 &&
            kind_ == PairKind::Descriptions && rec.Bytes(recLen - 5, 5, spent) == "\\qqk\r")
            end.clear();
        endFinding_ = std::move(end);
    }
    budget -= std::max<int64_t>(spent, 1);
    if (next_ > count) {
        done_ = true;
        files_.reset();
    }
}

std::string CheckRecordPair(const std::string& recPath, const std::string& indPath, PairKind kind)
{
    RecordPairCheck check(recPath, indPath, kind);
    check.Start();
    int64_t all = INT64_MAX;
    check.Continue(all);
    return check.Finding();
}

// ---------------------------------------------------------------- word index

struct WordIndexCheck::Files {
    DataFile ind, qdb;
    ChunkReader words{qdb};
    std::string entries;
};

WordIndexCheck::WordIndexCheck(std::string qdbPath, std::string indPath)
    : qdbPath_(std::move(qdbPath)), indPath_(std::move(indPath)), files_(std::make_unique<Files>())
{
}

WordIndexCheck::~WordIndexCheck() = default;

void WordIndexCheck::DoStart()
{
    const std::string& qdbPath = qdbPath_;
    const std::string& indPath = indPath_;
    const std::string qdbKind = Kind(qdbPath);
    const std::string indKind = Kind(indPath);
    done_ = true;
    if (qdbKind == "missing" && indKind == "missing")
        return;
    if (!indKind.empty())
        return Fail(NotAFile(indPath, indKind));
    if (!qdbKind.empty())
        return Fail(NotAFile(qdbPath, qdbKind));

    DataFile& ind = files_->ind;
    DataFile& qdb = files_->qdb;
    try {
        ind.Open(indPath, false, false);
        qdb.Open(qdbPath, false, false);
    } catch (const RuntimeError&) {
        return Fail("The word index " + Quoted(qdbPath) + " cannot be read.");
    }
    // The search reads only the length of "Search.ind": its entries are never
    // looked at, so whatever they hold (zeros, a stray byte) is no damage.
    // What counts is the number of words that length promises.
    const int64_t indLen = ind.Length();
    words_ = IndexCount(indLen);
    qdbLen_ = qdb.Length();
    identity_ = WordIndexIdentity(qdbPath, indPath);
    // Where the entries are positions of the words (as our builder writes
    // them), the lookups use them: whether each word stands at its position
    // is told to the lookups, and is no damage either way.
    if (indLen % 4 == 0 && indLen <= 4 * int64_t(kMaxIndexWords))
        files_->entries = ind.ReadAt(0, indLen);
    positionsFit_ = !files_->entries.empty() && static_cast<int64_t>(files_->entries.size()) == 4 * words_;
    done_ = words_ < 1;
    if (done_ && !positionsFit_)
        NoteWordIndexUnfit(identity_);
}

void WordIndexCheck::Damaged(std::string text)
{
    Fail(std::move(text));
    // The lookups read this index in order from now on.
    NoteWordIndexUnfit(identity_);
}

void WordIndexCheck::NextLine(std::string* out, int64_t& budget)
{
    if (out)
        out->clear();
    int64_t spent = 0;
    for (;;) {
        const std::string_view chunk = files_->words.From(pos_, spent);
        if (chunk.empty())
            break;
        const size_t nl = chunk.find('\n');
        if (out)
            out->append(chunk.substr(0, nl));
        if (nl != std::string_view::npos) {
            pos_ += static_cast<int64_t>(nl) + 1;
            break;
        }
        pos_ += static_cast<int64_t>(chunk.size());
    }
    if (out && !out->empty() && out->back() == '\r')
        out->pop_back();
    budget -= spent;
}

void WordIndexCheck::DoContinue(int64_t& budget)
{
    const std::string& qdbPath = qdbPath_;
    const std::string& indPath = indPath_;
    // Walks the word lines and number lines of the words the search reads.
    const int64_t words = words_;
    while (k_ <= words && budget > 0) {
        const int64_t k = k_++;
        if (pos_ >= qdbLen_)
            return Damaged(DamagedText(qdbPath, "it ends after " + std::to_string(k - 1) + " of the " +
                                                    std::to_string(words) + " words " + Quoted(indPath) + " counts"));
        if (positionsFit_ && files::FromLittleEndian(files_->entries, static_cast<size_t>(k - 1) * 4) != pos_ + 1)
            positionsFit_ = false;
        std::string& word = word_;
        NextLine(&word, budget);
        NextLine(nullptr, budget);
        if (k > 1 && !(previous_ < word))
            return Damaged(DamagedText(qdbPath, "its words are out of order at word " + std::to_string(k) + " (\"" +
                                                    Printable(word) + "\")"));
        previous_.swap(word);
    }
    if (k_ > words) {
        done_ = true;
        files_.reset();
        if (!positionsFit_)
            NoteWordIndexUnfit(identity_);
    }
}

std::string CheckWordIndexFiles(const std::string& qdbPath, const std::string& indPath)
{
    WordIndexCheck check(qdbPath, indPath);
    check.Start();
    int64_t all = INT64_MAX;
    check.Continue(all);
    return check.Finding();
}

bool EmptyTitlesOf(const RecordPairCheck& stock, const RecordPairCheck& custom, int32_t original, int32_t total,
                   std::vector<int32_t>& numbers)
{
    std::vector<int32_t> mine;
    int32_t stockCount = 0, customCount = 0;
    if (!stock.EmptyTitles(numbers, stockCount) || !custom.EmptyTitles(mine, customCount) ||
        stockCount != original || int64_t(original) + customCount != total)
        return false;
    for (int32_t k : mine)
        numbers.push_back(original + k);
    return true;
}

// ---------------------------------------------------------------- the folder

DataFolderCheck::DataFolderCheck(const Paths& p, bool recipes)
    : stock_(p.stockRec, p.stockInd, PairKind::Recipes), custom_(p.customRec, p.customInd, PairKind::Recipes),
      descriptions_(p.descRec, p.descInd, PairKind::Descriptions), words_(p.wordsQdb, p.wordsInd)
{
    // Each text ends with what the damage means to the user, in words that
    // fit the file: a recipe pair loses recipes, the description store
    // descriptions, the word index only search hits.
    const char* const recipeMeaning = "Recipes Brinebook cannot read are shown as deleted.";
    if (recipes) {
        checks_.push_back({&stock_, recipeMeaning, {}});
        checks_.push_back({&custom_, recipeMeaning, {}});
    }
    checks_.push_back({&descriptions_, "Category descriptions Brinebook cannot read are not shown.", {}});
    checks_.push_back({&words_, "A word search may miss recipes; the recipes themselves are not affected.", {}});
}

void DataFolderCheck::Start()
{
    for (Check& c : checks_)
        c.check->Start();
}

bool DataFolderCheck::Continue(int64_t budget)
{
    for (Check& c : checks_) {
        if (budget <= 0)
            break;
        c.check->Continue(budget);
    }
    return Done();
}


bool DataFolderCheck::Done() const
{
    return std::all_of(checks_.begin(), checks_.end(), [](const Check& c) { return c.check->Done(); });
}

std::vector<std::string> DataFolderCheck::NewFindings()
{
    std::vector<std::string> found;
    for (Check& c : checks_) {
        const std::string f = c.check->Finding();
        if (!f.empty() && f != c.given) {
            found.push_back(f + " " + c.meaning);
            c.given = f;
        }
    }
    return found;
}

bool DataFolderCheck::EmptyTitles(int32_t original, int32_t total, std::vector<int32_t>& numbers) const
{
    return checks_.size() == 4 && EmptyTitlesOf(stock_, custom_, original, total, numbers);
}

} // namespace bb

namespace bb {

std::unique_ptr<DataFolderCheck> RecordStore::StartDataCheck(int64_t budget)
{
    // While a failed write is not finished, the recipe files on disk are in
    // the middle of a change the readers see through; that is no damage.
    auto check = std::make_unique<DataFolderCheck>(
        DataFolderCheck::Paths{Res(strRecipesQDBFileName), Res(strRecipesINDFileName), Res(strCustomQDBFileName),
                               Res(strCustomINDFileName), Res(strCatDQDBFileName), Res(strCatDINDFileName),
                               Res(strSearchQDBFileName), Res(strSearchINDFileName)},
        !ReadUnfinished().Any());
    check->Start();
    check->Continue(budget);
    return check;
}

bool RecordStore::RecipesWithEmptyTitles(std::vector<int32_t>& numbers)
{
    // The readers see through what a failed write left; the files alone do not tell.
    if (ReadUnfinished().Any())
        return false;
    RecordPairCheck stock(Res(strRecipesQDBFileName), Res(strRecipesINDFileName), PairKind::Recipes);
    RecordPairCheck custom(Res(strCustomQDBFileName), Res(strCustomINDFileName), PairKind::Recipes);
    for (RecordPairCheck* c : {&stock, &custom}) {
        c->Start();
        int64_t all = INT64_MAX;
        c->Continue(all);
    }
    return EmptyTitlesOf(stock, custom, OriginalNumRecords, TotalNumRecords, numbers);
}

bool RecordStore::CountEmptyCustomTitles(int32_t& count)
{
    if (ReadUnfinished().Any())
        return false;
    RecordPairCheck custom(Res(strCustomQDBFileName), Res(strCustomINDFileName), PairKind::Recipes);
    custom.Start();
    int64_t all = INT64_MAX;
    custom.Continue(all);
    std::vector<int32_t> numbers;
    int32_t records = 0;
    if (!custom.EmptyTitles(numbers, records) || int64_t(OriginalNumRecords) + records != TotalNumRecords)
        return false;
    count = static_cast<int32_t>(numbers.size());
    return true;
}

std::vector<std::string> RecordStore::DamagedFiles()
{
    return StartDataCheck(INT64_MAX)->NewFindings();
}

} // namespace bb

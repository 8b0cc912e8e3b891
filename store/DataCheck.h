#pragma once
// Checks of the data folder's files, in words for the user. The readers pass
// over damage (a record they cannot find reads as deleted, a word they cannot
// find has no recipes); these checks find it once, so that the user is told
// which file is damaged and how, and they serve as the store's consistency
// check of the record pairs.
//
// Every check reads its files and nothing else: no file is ever changed, and
// the work is linear in the files' size. A check can run in steps: its start
// reads only the index files (what they alone show), and each further step
// reads the big files for a budget of bytes, so that start-up need not wait
// for the whole cookbook to be read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bb {

enum class PairKind {
    Recipes,        // title CR LF, rich text, CR LF (blanks allowed before the last CR LF)
    Descriptions,   // as Recipes, closed by an empty line and "\qqk" CR LF
};

// What is wrong with the record pair, or "" when it is sound. A pair whose
// two files are both missing is sound (no custom recipes yet); one half of a
// pair missing is damage. The text names the file and the fault:
// "The file "…/Recipes Index.ind" is damaged: entry 20 ends in the middle (…)."
std::string CheckRecordPair(const std::string& recPath, const std::string& indPath, PairKind kind);

// What is wrong with the word index ("Search.qdb", "Search.ind"), or "" when it
// is sound or absent: fewer words than the length of "Search.ind" promises
// (the search reads only that length, never the entries), or words out of
// byte order or repeated (the lookup stops at the first word past the one
// sought, so an unsorted index hides recipes).
std::string CheckWordIndexFiles(const std::string& qdbPath, const std::string& indPath);

// Why `path` cannot be read as a plain file, as the end of a sentence that
// starts with the file's name ("is a folder, not a file"), or "" when it is a
// plain file. Symbolic links are followed.
std::string FileProblem(const std::string& path);

// A piece of damaged text fit to quote in a message: at most `max` characters,
// control and other unprintable bytes shown as "?".
std::string Printable(const std::string& text, size_t max = 40);

// One check in steps. Start reads what is small (the files' kinds, the index
// entries); Continue reads on for about `budget` bytes (the budget is reduced
// by what was read) and can be called again until Done. A read error ends
// the check with the error's description as its finding.
class StepCheck {
public:
    virtual ~StepCheck() = default;
    void Start();
    // True when the check is done.
    bool Continue(int64_t& budget);
    bool Done() const { return done_; }
    // The damage found, "" when none. Before the check is done it is what
    // has been found so far, which a later step may replace by damage that
    // stands earlier in the files (so the text is the one the whole check
    // gives once done).
    virtual std::string Finding() const = 0;

protected:
    virtual void DoStart() = 0;
    virtual void DoContinue(int64_t& budget) = 0;
    // Ends the check with this finding.
    void Fail(std::string text);
    bool done_ = false;
    std::string failure_;
};

// The check of one record pair in steps (CheckRecordPair is all of it at
// once). Besides the damage it finds which records' titles read as empty.
class RecordPairCheck : public StepCheck {
public:
    RecordPairCheck(std::string recPath, std::string indPath, PairKind kind);
    ~RecordPairCheck() override;
    std::string Finding() const override;

    // Once done: the records (1-based, ascending) whose title the readers
    // read as empty (deleted recipes, and records that cannot be found), out
    // of `count` records (the index's length / 4, rounded). False when that
    // is not known: the entries do not fit the record file, or the check
    // could not read it.
    bool EmptyTitles(std::vector<int32_t>& numbers, int32_t& count) const;

private:
    struct Files;
    void DoStart() override;
    void DoContinue(int64_t& budget) override;

    std::string recPath_, indPath_;
    PairKind kind_;
    std::unique_ptr<Files> files_;
    int64_t recLen_ = 0, indLen_ = 0;
    std::vector<int32_t> entries_;      // every entry, while all of them fit
    bool entriesFit_ = false;           // all entries within the file and ascending
    bool titlesKnown_ = false;          // the empty titles can be told
    std::string indexFinding_;          // what the index alone shows
    int64_t lastEndChecked_ = 0;        // the records whose ends the whole check reads
    bool lastTooShort_ = false;         // the last description is too short (if its end does not mend it)
    int64_t next_ = 1;                  // the next record to read
    std::string endFinding_;            // a record that does not end as it should
    std::vector<int32_t> empty_;
};

// The check of the word index in steps (CheckWordIndexFiles is all of it at
// once).
class WordIndexCheck : public StepCheck {
public:
    WordIndexCheck(std::string qdbPath, std::string indPath);
    ~WordIndexCheck() override;
    std::string Finding() const override { return failure_; }

private:
    struct Files;
    void DoStart() override;
    void DoContinue(int64_t& budget) override;
    // Ends the check with damage of the index's contents (which the lookups
    // are told, as when the positions do not fit).
    void Damaged(std::string text);
    // The line at pos_ (without its CR LF or LF) into `out`, or passed over
    // when `out` is null; pos_ moves past it.
    void NextLine(std::string* out, int64_t& budget);

    std::string qdbPath_, indPath_;
    std::string identity_;              // the files as the check found them
    std::unique_ptr<Files> files_;
    int64_t qdbLen_ = 0;
    int64_t words_ = 0;
    int64_t k_ = 1;                     // the next word
    bool positionsFit_ = false;         // the entries so far are the words' positions
    int64_t pos_ = 0;                   // 0-based offset of the next line
    std::string word_, previous_;
};

// The recipe numbers (ascending) whose title reads as empty, from the checks
// of the stock and the user's pair once both are done, for a store that
// numbers `original` stock recipes and `total` in all. False when not known
// or when the pairs hold other numbers of records.
bool EmptyTitlesOf(const RecordPairCheck& stock, const RecordPairCheck& custom, int32_t original, int32_t total,
                   std::vector<int32_t>& numbers);

// The check of the data folder's files in steps: the stock and the user's
// record pairs, the descriptions and the word index (the files of
// RecordStore::DamagedFiles). Start reads what the index files alone show;
// Continue reads on for a budget of bytes, check after check.
class DataFolderCheck {
public:
    struct Paths {
        std::string stockRec, stockInd, customRec, customInd, descRec, descInd, wordsQdb, wordsInd;
    };
    // Without `recipes` the two recipe pairs are left out.
    DataFolderCheck(const Paths& paths, bool recipes = true);

    void Start();
    // True when every check is done.
    bool Continue(int64_t budget);
    bool Done() const;

    // What the checks have found and not handed out before, each text ended
    // by what the damage means to the user: a check not yet done gives what
    // it has found so far; a done check gives its finding again when that
    // differs from what it gave before.
    std::vector<std::string> NewFindings();

    // Once both recipe pairs are read: the recipe numbers (ascending) whose
    // title reads as empty, for a store that numbers `original` stock
    // recipes and `total` in all. False when not known.
    bool EmptyTitles(int32_t original, int32_t total, std::vector<int32_t>& numbers) const;

private:
    struct Check {
        StepCheck* check;
        const char* meaning;
        std::string given;   // the finding handed out last
    };
    RecordPairCheck stock_, custom_, descriptions_;
    WordIndexCheck words_;
    std::vector<Check> checks_;
};

} // namespace bb

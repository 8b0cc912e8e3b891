#pragma once
// The word index of the stock recipes: "Search.qdb" holds one pair of lines per
// word (the lower-case word, then the numbers of the stock recipes that contain
// it, as a number list), sorted by byte value with no word twice; "Search.ind"
// holds one 4-byte little-endian entry per word (the 1-based position of the
// word's line in "Search.qdb"). Lines end in CR LF; text is code page 1252.
// The word search keeps the word count in a 16-bit signed integer, so an index
// holds at most 32,767 words.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bb {

// The 35 characters that the word search turns into blanks, in their order.
extern const std::string_view kPunctuationCharacters;

// Every character of `Phrase` that belongs to kPunctuationCharacters becomes a
// blank; the length does not change.
void PunctuationToSpaces(std::string& Phrase);

inline constexpr int kMaxIndexWords = 32767;

struct WordIndexEntry {
    std::string word;                 // lower case, no blanks
    std::vector<std::int32_t> numbers; // stock recipe numbers, ascending
    bool operator==(const WordIndexEntry&) const = default;
};

// The number line of an entry: a blank, then each number followed by a blank.
std::string FormatNumberLine(const std::vector<std::int32_t>& numbers);

// The bytes of "Search.qdb" and "Search.ind" for `entries`. Throws
// RuntimeError 6 when there are more than kMaxIndexWords entries and
// RuntimeError 5 when the words are not strictly ascending by byte value or a
// word is empty or holds a blank, CR or LF.
struct WordIndexFiles {
    std::string qdb;
    std::string ind;
};
WordIndexFiles SerializeWordIndex(const std::vector<WordIndexEntry>& entries);

// Writes both files, each through a temporary file in the same folder that is
// renamed over the target. Throws RuntimeError as SerializeWordIndex, or 75
// when a file cannot be written; on an error neither target is touched by a
// partial write.
void WriteWordIndex(const std::string& qdbPath, const std::string& indPath,
                    const std::vector<WordIndexEntry>& entries);

// Reads every pair of "Search.qdb" (up to the word count that "Search.ind"
// promises, and never past the end of "Search.qdb"). Throws RuntimeError 53
// when a file is missing.
std::vector<WordIndexEntry> ReadWordIndex(const std::string& qdbPath, const std::string& indPath);

// The lookup of the word search: the number line of the first pair whose word
// is equal to or greater than `word` (byte comparison) when that word equals
// `word`, otherwise "". `word` must already be lower case. A missing file
// gives "". Looks up through a WordIndexReader kept for the whole program.
std::string LookupWordNumbers(const std::string& qdbPath, const std::string& indPath,
                              const std::string& word);

// What is known of a number line's order: it holds numbers written plainly
// (as FormatNumberLine writes them) in strictly ascending order, it does not,
// or it has not been looked at yet.
enum class LineOrder : std::int8_t { Unknown, Ascending, Other };

// A looked-up number line with what is known of its order, and a token that
// names the pair to tell the reader later what its line turned out to be.
struct WordNumbers {
    std::string line;
    LineOrder order = LineOrder::Unknown;
    long long token = -1;
};
WordNumbers LookupWordNumbersInOrder(const std::string& qdbPath, const std::string& indPath,
                                     const std::string& word);
// Remembers the order of the line that the lookup with `token` gave, while
// the index files stay the same.
void NoteWordNumbersOrder(long long token, LineOrder order);

// The same lookup by reading the pairs in order from the start of the file
// until the first word equal to or greater than `word`.
std::string LookupWordNumbersSequential(const std::string& qdbPath, const std::string& indPath,
                                        const std::string& word);

// Looks words up by binary search through the positions that "Search.ind"
// holds (the 1-based byte position of every word line, as SerializeWordIndex
// writes them). The positions are read once and kept while both files stay
// the same (device, inode, size and modification time); a changed file is
// read again at the next lookup.
//
// A small "Search.qdb" is read whole at once and checked against the
// positions: every pair must start exactly at its position and the words must
// ascend. A large one is not read whole: each lookup reads only the word
// lines its binary search needs and the number line it finds, each checked
// where it stands (a line begins at its position, and the pair is a word line
// and a number line that end where the next pair begins); the whole file is
// read by the data check in idle time after start-up, which tells the reader
// when the positions do not fit every word or the words do not ascend
// (NoteWordIndexUnfit). An index whose "Search.ind" holds no such positions
// (other builders may write anything there), or whose positions do not fit,
// is looked up by reading in order, as before.
class WordIndexReader {
public:
    WordIndexReader() = default;
    ~WordIndexReader();
    WordIndexReader(const WordIndexReader&) = delete;
    WordIndexReader& operator=(const WordIndexReader&) = delete;

    std::string Lookup(const std::string& qdbPath, const std::string& indPath, const std::string& word);
    WordNumbers LookupInOrder(const std::string& qdbPath, const std::string& indPath, const std::string& word);
    void NoteOrder(long long token, LineOrder order);
    // The index as it is now (`identity` as WordIndexIdentity gives it) was
    // found not to fit its positions, or its words not to ascend: it is read
    // in order from now on.
    void NoteUnfit(const std::string& identity);

    // Whether the last lookup was answered through the positions.
    bool UsedPositions() const { return usedPositions_; }
    // The size up to which "Search.qdb" is read whole when first used.
    void SetWholeReadLimit(long long bytes) { wholeReadLimit_ = bytes; }

private:
    struct FileId {
        unsigned long long device = 0, inode = 0;
        long long size = -1, seconds = 0, nanoseconds = 0;
        bool operator==(const FileId&) const = default;
    };
    struct Pair {
        std::string word;
        long long numbersAt = 0;    // 0-based offset of the number line
        long long numbersLength = 0;
        bool known = false;         // word and number line have been read and checked
        LineOrder order = LineOrder::Unknown;
    };
    static bool Identify(const std::string& path, FileId& id);
    void Load(const std::string& qdbPath, const std::string& indPath);
    void LoadWhole(const std::vector<std::uint32_t>& positions);
    // Reads and checks pair k where it stands; false when it does not fit.
    bool ReadPair(std::size_t k);
    void Close();
    bool ReadNumbers(const Pair& pair, std::string& numbers);

    std::string qdbPath_, indPath_;
    FileId qdbId_, indId_;
    int fd_ = -1;
    bool positionsValid_ = false;
    bool usedPositions_ = false;
    bool unfit_ = false;             // read in order
    std::string unfitIdentity_;      // the files as they were when found not to fit
    long long wholeReadLimit_ = 4 << 20;
    long long qdbSize_ = 0;
    long long loads_ = 0;            // tells the tokens of one loading from another's
    std::vector<std::uint32_t> positions_;   // as "Search.ind" holds them, when not read whole
    std::vector<Pair> pairs_;        // read whole: in the order of the file, words ascending
    std::unordered_map<std::size_t, Pair> readPairs_;   // not read whole: the pairs looked at so far
    std::size_t PairCount() const;
    Pair& PairAt(std::size_t k);
};

// A text naming the index files as they are now (device, inode, size and
// time of each); "" when one cannot be looked at.
std::string WordIndexIdentity(const std::string& qdbPath, const std::string& indPath);
// Tells the program's reader that the index does not fit its positions.
void NoteWordIndexUnfit(const std::string& identity);

// Whether a line of plainly written numbers in strictly ascending order (as
// LineOrder::Ascending says) holds `value`: a binary search of its text.
bool AscendingLineHolds(std::string_view line, std::int32_t value);

// The numbers of a number line, when every token is a number written as
// FormatNumberLine writes it (decimal digits without a leading zero or plus
// sign, an optional minus sign, within 32 bits). False otherwise: such a list
// must be compared as text.
bool ParseCanonicalNumberLine(std::string_view line, std::vector<std::int32_t>& numbers);

// The numbers of a number line (blank separated; other text is ignored).
std::vector<std::int32_t> ParseNumberLine(std::string_view line);

} // namespace bb

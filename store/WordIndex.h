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

// The lookup of the word search: reads pairs in order and stops at the first
// word equal to or greater than `word` (byte comparison); returns its number
// line when it equals `word`, otherwise "". `word` must already be lower case.
// A missing file gives "".
std::string LookupWordNumbers(const std::string& qdbPath, const std::string& indPath,
                              const std::string& word);

// The numbers of a number line (blank separated; other text is ignored).
std::vector<std::int32_t> ParseNumberLine(std::string_view line);

} // namespace bb

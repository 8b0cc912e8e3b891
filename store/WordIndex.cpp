/*
 * Builds, reads and searches the word index. SerializeWordIndex turns sorted entries into
 * "Search.qdb" bytes plus a table of word-line positions, WriteWordIndex stores both, and
 * ReadWordIndex and LookupWordNumbersSequential walk the pairs in file order. Other lookups go
 * through one WordIndexReader kept for the program, which loads the positions once per version of
 * the files and binary-searches the words, over pairs either read whole at load or read one by
 * one. When the file fails any check against its positions, the reader closes and lookups walk in
 * order until the files change. Two parsers end the file: a strict one for plainly written lines
 * and a lenient one.
 */
#include "store/WordIndex.h"
#include "store/WholeFile.h"

#include "store/RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bb {

namespace {
// Exactly 35 initialisers and no terminating NUL, so sizeof gives the full set and the view built
// from it below holds every listed character and nothing more.
constexpr char kPunctuation[35] = {'\t', '\n', '\r', '.', ',', '-', ' ', ':', ';', '(', ')',
                                   '[',  ']',  '{',  '}', '"', '\'', '/', '\\', '=', '+', '`',
                                   '!',  '~',  '@',  '#', '$', '%',  '^', '&', '*', '<', '>',
                                   '?',  '|'};

// Binary mode keeps each CR LF intact, so NextLine sees the bytes as written; a file that cannot
// be opened throws RuntimeError 53.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RuntimeError(53);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Reads a line up to CR LF (or a lone LF, or the end); the line end is dropped.
bool NextLine(const std::string& data, std::size_t& pos, std::string& line)
{
    // Data ending in a line end gives no extra empty line: after "a\r\n" the position is 3, equal
    // to the size, and the next call returns false.
    if (pos >= data.size())
        return false;
    std::size_t end = data.find('\n', pos);
    if (end == std::string::npos)
        end = data.size();
    line.assign(data, pos, end - pos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // When no LF is found the position lands one past the size, which the check at the top also
    // treats as the end.
    pos = end + 1;
    return true;
}

// The word count comes from the size of "Search.ind" alone, not from what its entries hold; a size
// that cannot be read throws RuntimeError 53.
long long WordCountOf(const std::string& indPath)
{
    std::error_code ec;
    auto length = std::filesystem::file_size(indPath, ec);
    if (ec)
        throw RuntimeError(53);
    // length / 4 rounded to the nearest whole number, halves to even.
    long long q = static_cast<long long>(length / 4);
    auto r = length % 4;
    // For example 10 bytes give 2 (2.5 to the even 2), 14 bytes give 4 (3.5 to the even 4) and 7
    // bytes give 2 (1.75 rounds up).
    if (r > 2 || (r == 2 && (q % 2) == 1))
        ++q;
    return q;
}

} // namespace

const std::string_view kPunctuationCharacters(kPunctuation, sizeof kPunctuation);

void PunctuationToSpaces(std::string& Phrase)
{
    for (char& c : Phrase)
        if (kPunctuationCharacters.find(c) != std::string_view::npos)
            c = ' ';
}

// For {3, 17} the line is " 3 17 "; an empty list gives a single blank.
std::string FormatNumberLine(const std::vector<std::int32_t>& numbers)
{
    std::string line = " ";
    for (std::int32_t n : numbers) {
        line += std::to_string(n);
        line += ' ';
    }
    return line;
}

// Only blanks separate tokens; a token counts only when stoll consumes all of it and it fits 32
// bits, so " 3 12x 9999999999 -4 " gives {3, -4}.
std::vector<std::int32_t> ParseNumberLine(std::string_view line)
{
    std::vector<std::int32_t> numbers;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        // Reached only when the blanks ran to the end of the line.
        if (i == start)
            break;
        std::string token(line.substr(start, i - start));
        try {
            std::size_t used = 0;
            long long v = std::stoll(token, &used);
            if (used == token.size() && v >= INT32_MIN && v <= INT32_MAX)
                numbers.push_back(static_cast<std::int32_t>(v));
        } catch (const std::exception&) {
        }
    }
    return numbers;
}

WordIndexFiles SerializeWordIndex(const std::vector<WordIndexEntry>& entries)
{
    if (entries.size() > static_cast<std::size_t>(kMaxIndexWords))
        throw RuntimeError(6, "The word index would hold " + std::to_string(entries.size()) +
                                  " words; it can hold at most 32767.");
    WordIndexFiles files;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& w = entries[i].word;
        if (w.empty() || w.find_first_of(" \r\n") != std::string::npos)
            throw RuntimeError(5, "Word " + std::to_string(i + 1) +
                                      " of the word index is empty or holds a blank or line end.");
        // std::string compares as unsigned bytes, and the strict test also rejects a word equal to
        // the one before it.
        if (i > 0 && !(entries[i - 1].word < w))
            throw RuntimeError(5, "The words of the word index are not sorted and unique at \"" +
                                      w + "\".");
        // Each position is the 1-based offset where the word line will start, taken before the
        // word is appended, and stored least significant byte first. For "ab" with {1} then "cd",
        // the first pair is "ab\r\n 1 \r\n", 9 bytes, so "cd" gets position 10, stored as 0A 00 00
        // 00.
        auto pos = static_cast<std::uint32_t>(files.qdb.size() + 1);
        for (int b = 0; b < 4; ++b)
            files.ind.push_back(static_cast<char>((pos >> (8 * b)) & 0xFF));
        files.qdb += w;
        files.qdb += "\r\n";
        files.qdb += FormatNumberLine(entries[i].numbers);
        files.qdb += "\r\n";
    }
    return files;
}

void WriteWordIndex(const std::string& qdbPath, const std::string& indPath,
                    const std::vector<WordIndexEntry>& entries)
{
    // Everything is checked and built before either file is touched, so an error from
    // SerializeWordIndex leaves both files as they were; "Search.qdb" is then replaced before
    // "Search.ind", each as a whole.
    WordIndexFiles files = SerializeWordIndex(entries);
    ReplaceWholeFile(qdbPath, files.qdb);
    ReplaceWholeFile(indPath, files.ind);
}

std::vector<WordIndexEntry> ReadWordIndex(const std::string& qdbPath, const std::string& indPath)
{
    // Throws before reading when "Search.ind" is missing; the loop stops early when "Search.qdb"
    // runs out of lines, so fewer entries than the count can come back.
    long long n = WordCountOf(indPath);
    std::string data = ReadWholeFile(qdbPath);
    std::vector<WordIndexEntry> entries;
    std::size_t pos = 0;
    std::string word, numbers;
    for (long long i = 0; i < n; ++i) {
        if (!NextLine(data, pos, word))
            break;
        NextLine(data, pos, numbers);
        entries.push_back({word, ParseNumberLine(numbers)});
    }
    return entries;
}

std::string LookupWordNumbersSequential(const std::string& qdbPath, const std::string& indPath,
                                        const std::string& word)
{
    // Unlike ReadWordIndex, a missing or unreadable file gives "" instead of an exception.
    long long n;
    std::string data;
    try {
        n = WordCountOf(indPath);
        data = ReadWholeFile(qdbPath);
    } catch (const RuntimeError&) {
        return {};
    }
    std::size_t pos = 0;
    std::string w, numbers;
    for (long long i = 0; i < n; ++i) {
        if (!NextLine(data, pos, w))
            return {};
        // Cleared so that a word line with no number line after it gives an empty number line.
        numbers.clear();
        NextLine(data, pos, numbers);
        // The pairs are taken as sorted, so the first word not below `word` decides: equal gives
        // its numbers, greater means the word is absent.
        if (!(w < word))
            return w == word ? numbers : std::string();
    }
    return {};
}

namespace {

WordIndexReader& ProgramReader()
{
    // Created on first use and destroyed at program exit, when its destructor closes the open
    // file.
    static WordIndexReader reader;
    return reader;
}

// Reads up to `count` bytes at `offset`; fewer at the end of the file.
bool ReadFully(int fd, long long offset, std::size_t count, std::string& out)
{
    out.assign(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        // pread leaves the descriptor's own offset alone; an interrupted read is retried, a zero
        // read means the end of the file, and on an error false returns without trimming `out`.
        const ssize_t r = ::pread(fd, out.data() + got, count - got, offset + static_cast<long long>(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return true;
}

} // namespace

std::string LookupWordNumbers(const std::string& qdbPath, const std::string& indPath,
                              const std::string& word)
{
    return ProgramReader().Lookup(qdbPath, indPath, word);
}

WordNumbers LookupWordNumbersInOrder(const std::string& qdbPath, const std::string& indPath,
                                     const std::string& word)
{
    return ProgramReader().LookupInOrder(qdbPath, indPath, word);
}

void NoteWordNumbersOrder(long long token, LineOrder order)
{
    ProgramReader().NoteOrder(token, order);
}

void NoteWordIndexUnfit(const std::string& identity)
{
    ProgramReader().NoteUnfit(identity);
}

// Each file adds "device/inode/size/seconds.nanoseconds:", so two identities match only when both
// files agree in all five.
std::string WordIndexIdentity(const std::string& qdbPath, const std::string& indPath)
{
    std::string identity;
    for (const std::string* path : {&qdbPath, &indPath}) {
        struct stat st;
        if (::stat(path->c_str(), &st) != 0)
            return {};
        identity += std::to_string(st.st_dev) + "/" + std::to_string(st.st_ino) + "/" +
                    std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec) + ":";
    }
    return identity;
}

// The text is halved by byte offsets and each middle is moved to the start of a token. For " 3 17
// 40 " and 17: the middle 4 falls inside "17", t backs up to 3, the token runs to 5 and matches.
bool AscendingLineHolds(std::string_view line, std::int32_t value)
{
    // [lo, hi) always starts and ends between tokens.
    std::size_t lo = 0, hi = line.size();
    while (lo < hi) {
        std::size_t t = lo + (hi - lo) / 2;
        // The token that holds the middle, or else the next one.
        while (t > lo && line[t - 1] != ' ' && line[t] != ' ')
            --t;
        while (t < hi && line[t] == ' ')
            ++t;
        // Only blanks lie between the middle and hi, so the upper half holds no token and the
        // search goes on in the lower half.
        if (t >= hi) {
            hi = lo + (hi - lo) / 2;
            continue;
        }
        std::size_t e = t;
        while (e < hi && line[e] != ' ')
            ++e;
        std::int32_t v = 0;
        // A token from_chars cannot read leaves v at 0; the line is meant to be known as ascending
        // before this search.
        std::from_chars(line.data() + t, line.data() + e, v);
        if (v == value)
            return true;
        if (v < value)
            lo = e;
        else
            hi = t;
    }
    return false;
}

// ---------------------------------------------------------------- WordIndexReader

WordIndexReader::~WordIndexReader()
{
    Close();
}

// Drops the loaded pairs and marks the positions invalid but keeps the file identities, loads_ and
// unfit_, so a later lookup of unchanged files does not load again.
void WordIndexReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    positionsValid_ = false;
    pairs_.clear();
    readPairs_.clear();
    positions_.clear();
}

// Fails for anything but a regular file, which sends the lookup to the sequential walk.
bool WordIndexReader::Identify(const std::string& path, FileId& id)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    id.device = static_cast<unsigned long long>(st.st_dev);
    id.inode = static_cast<unsigned long long>(st.st_ino);
    id.size = static_cast<long long>(st.st_size);
    id.seconds = static_cast<long long>(st.st_mtim.tv_sec);
    id.nanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    return true;
}

void WordIndexReader::Load(const std::string& qdbPath, const std::string& indPath)
{
    Close();
    // Each load gets a new number, so tokens handed out before it no longer match in NoteOrder.
    ++loads_;
    qdbPath_ = qdbPath;
    indPath_ = indPath;
    // Files once noted as not fitting stay unfit across reloads for as long as their identity is
    // unchanged.
    unfit_ = !unfitIdentity_.empty() && unfitIdentity_ == WordIndexIdentity(qdbPath, indPath);
    if (unfit_)
        return;
    // The positions, read straight into the numbers they become: a search
    // in a fresh process should not wait for more than it needs.
    std::vector<std::uint32_t> positions;
    {
        const int fd = ::open(indPath.c_str(), O_RDONLY | O_CLOEXEC);
        // Every early return in this function leaves positionsValid_ false, so lookups take the
        // sequential walk.
        if (fd < 0)
            return;
        struct stat st;
        const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        const long long size = sized ? static_cast<long long>(st.st_size) : -1;
        // Positions only from whole 4-byte entries.
        bool ok = size > 0 && size % 4 == 0 && size / 4 <= kMaxIndexWords;
        if (ok) {
            positions.resize(static_cast<std::size_t>(size / 4));
            std::string bytes;
            ok = ReadFully(fd, 0, static_cast<std::size_t>(size), bytes) &&
                 static_cast<long long>(bytes.size()) == size;
            for (std::size_t k = 0; ok && k < positions.size(); ++k) {
                std::uint32_t v = 0;
                // Bytes are combined from the highest down, so 0A 00 00 00 gives 10.
                for (int b = 3; b >= 0; --b)
                    v = (v << 8) | static_cast<unsigned char>(bytes[4 * k + static_cast<std::size_t>(b)]);
                positions[k] = v;
            }
        }
        ::close(fd);
        if (!ok)
            return;
    }
    const std::size_t n = positions.size();
    fd_ = ::open(qdbPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    qdbSize_ = static_cast<long long>(st.st_size);
    // A file up to the limit (4 << 20 bytes unless SetWholeReadLimit changes it) is read whole and
    // checked at once.
    if (qdbSize_ <= wholeReadLimit_)
        return LoadWhole(positions);

    // A large index: the positions must start at the file's beginning and
    // ascend within it; the pairs are read as lookups reach them.
    if (positions[0] != 1)
        return;
    // The first position must be 1, the file's start, and the rest must strictly rise up to the
    // file size, so each pair has a span that ReadPair can bound by the next position.
    for (std::size_t k = 1; k < n; ++k)
        if (positions[k] <= positions[k - 1])
            return;
    if (positions[n - 1] > qdbSize_)
        return;
    // From here lookups work lazily: positions_ is non-empty and pairs are read into readPairs_ as
    // the binary search reaches them.
    positions_ = std::move(positions);
    positionsValid_ = true;
}

void WordIndexReader::LoadWhole(const std::vector<std::uint32_t>& positions)
{
    // With positions {1, 10} and "ab\r\n 1 \r\ncd\r\n 2 \r\n", the first LF ends "ab" at offset 4,
    // its line started at 0 and 0 + 1 matches position 1, and " 1 \r\n" gets length 5, ending at
    // 9, where "cd" must start.
    const std::size_t n = positions.size();
    // One pass through "Search.qdb", line by line as the sequential lookup
    // reads it: every pair must start at its position, the words ascend.
    std::vector<Pair> pairs;
    pairs.reserve(n);
    // A buffer no larger than the file (searches load small indexes many times).
    std::size_t bufferSize = std::clamp<std::size_t>(static_cast<std::size_t>(qdbSize_), 4096, std::size_t(1) << 20);
    std::vector<char> buffer(bufferSize);
    std::string line;            // the word line being read
    long long offset = 0;        // of the next byte in the file
    long long lineStart = 0;
    bool inWord = true;          // reading a word line (else a number line)
    bool ok = true;
    auto endLine = [&](long long endOffset) {   // endOffset: just past the line's LF (or the file's end)
        if (inWord) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t k = pairs.size();
            if (lineStart + 1 != static_cast<long long>(positions[k]) || (k > 0 && !(pairs[k - 1].word < line))) {
                ok = false;
                return;
            }
            Pair p;
            p.word = line;
            // numbersAt points just past the word line's LF; the length set for the number line
            // includes its CR LF, which ReadNumbers strips.
            p.numbersAt = endOffset;
            p.known = true;
            pairs.push_back(std::move(p));
            line.clear();
        } else {
            Pair& p = pairs.back();
            p.numbersLength = endOffset - p.numbersAt;
        }
        inWord = !inWord;
        lineStart = endOffset;
    };
    // Reading goes on while fewer than n pairs exist, or while the n-th pair's number line is
    // still open; bytes after it are never read, just as the sequential walk reads only n pairs.
    while (ok && pairs.size() < n + (inWord ? 0 : 1)) {
        const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const char* b = buffer.data();
        const char* e = b + got;
        // Stops once the n-th number line is done, even in the middle of a buffer.
        while (ok && b < e && !(inWord && pairs.size() == n)) {
            const char* lf = static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
            if (inWord)
                line.append(b, lf ? lf : e);
            if (!lf) {
                b = e;
                break;
            }
            const long long end = offset + (lf - buffer.data()) + 1;
            b = lf + 1;
            endLine(end);
        }
        offset += got;
    }
    // A last line without a line end.
    if (ok && offset > lineStart && (inWord ? pairs.size() < n : true))
        endLine(offset);
    else if (ok && !inWord)
        pairs.back().numbersLength = offset - pairs.back().numbersAt;   // no number line at all
    // Too few word lines, a line away from its position or a word out of order leaves
    // positionsValid_ false, so the reader falls back to reading in order.
    if (!ok || pairs.size() != n)
        return;
    pairs_ = std::move(pairs);
    positionsValid_ = true;
}

std::size_t WordIndexReader::PairCount() const
{
    // positions_ is non-empty only after a lazy load, since a whole load leaves it cleared.
    return positions_.empty() ? pairs_.size() : positions_.size();
}

WordIndexReader::Pair& WordIndexReader::PairAt(std::size_t k)
{
    // In lazy mode operator[] creates an unknown Pair the first time an index is asked for, which
    // ReadPair then fills.
    return positions_.empty() ? pairs_[k] : readPairs_[k];
}

bool WordIndexReader::ReadPair(std::size_t k)
{
    Pair& p = PairAt(k);
    if (p.known)
        return true;
    // The pair runs from its position to the next pair's (the last one to
    // the end of the file), and a line ends just before its position.
    const long long at = static_cast<long long>(positions_[k]) - 1;
    const long long end = k + 1 < positions_.size() ? static_cast<long long>(positions_[k + 1]) - 1 : qdbSize_;
    // Starting one byte early lets the check below prove that an LF stands just before the word
    // line. For position 10 in the file above, at is 9 and from is 8, the LF that ends " 1 \r\n".
    const long long from = at > 0 ? at - 1 : at;
    std::string bytes;
    // Starts with 256 bytes and grows fourfold until the word line's LF is in hand or the whole
    // span up to the next position has been read.
    std::size_t want = 256;
    std::size_t wordEnd = std::string::npos;
    for (;;) {
        want = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(want), end - from));
        if (!ReadFully(fd_, from, want, bytes))
            return false;
        if (at > 0 && (bytes.empty() || bytes[0] != '\n'))
            return false;
        wordEnd = bytes.find('\n', at > 0 ? 1 : 0);
        if (wordEnd != std::string::npos || static_cast<long long>(bytes.size()) >= end - from)
            break;
        want *= 4;
    }
    if (wordEnd == std::string::npos) {
        // The last pair may be a word alone, up to the end of the file.
        if (k + 1 < positions_.size())
            return false;
        wordEnd = bytes.size();
    }
    // For pair 0 of that file, bytes are "ab\r\n 1 \r\n", the word ends at 3, numbersAt is 4 and
    // numbersLength 9 - 4 = 5.
    const std::size_t wordStart = at > 0 ? 1 : 0;
    p.word.assign(bytes, wordStart, wordEnd - wordStart);
    if (!p.word.empty() && p.word.back() == '\r')
        p.word.pop_back();
    // When the word line runs to the end of the read bytes, numbersAt is the end of what was read.
    p.numbersAt = from + static_cast<long long>(std::min(wordEnd + 1, bytes.size()));
    // The last pair's number line ends at its line end: more may follow it.
    p.numbersLength = k + 1 < positions_.size() ? std::max<long long>(0, end - p.numbersAt) : -1;
    p.known = true;
    return true;
}

bool WordIndexReader::ReadNumbers(const Pair& pair, std::string& numbers)
{
    // A length of -1 marks the last pair of a lazy load: it is read in 64 KiB chunks up to and
    // including the first LF.
    if (pair.numbersLength < 0) {
        // Up to the first line end, or the end of the file.
        numbers.clear();
        std::string chunk;
        for (long long at = pair.numbersAt;; at += static_cast<long long>(chunk.size())) {
            if (!ReadFully(fd_, at, std::size_t(1) << 16, chunk))
                return false;
            const std::size_t lf = chunk.find('\n');
            numbers.append(chunk, 0, lf == std::string::npos ? chunk.size() : lf + 1);
            if (lf != std::string::npos || chunk.empty())
                break;
        }
    } else if (!ReadFully(fd_, pair.numbersAt, static_cast<std::size_t>(pair.numbersLength), numbers) ||
               static_cast<long long>(numbers.size()) != pair.numbersLength) {
        return false;
    }
    // One line, ended by its line end unless it ends the file.
    const std::size_t lf = numbers.find('\n');
    // The number line must be a single line filling its span: " 1 \r\n" passes, " 1 \r\nxx" fails,
    // and a span with no LF passes only when it reaches the end of the file.
    if (lf != std::string::npos ? lf + 1 != numbers.size()
                                : pair.numbersAt + static_cast<long long>(numbers.size()) < qdbSize_)
        return false;
    if (!numbers.empty() && numbers.back() == '\n')
        numbers.pop_back();
    if (!numbers.empty() && numbers.back() == '\r')
        numbers.pop_back();
    return true;
}

void WordIndexReader::NoteUnfit(const std::string& identity)
{
    // The identity is kept even when it does not name the files loaded now, so a later Load of
    // exactly those files marks them unfit; an identity that is empty never matches.
    unfitIdentity_ = identity;
    if (!identity.empty() && identity == WordIndexIdentity(qdbPath_, indPath_)) {
        Close();
        unfit_ = true;
    }
}

void WordIndexReader::NoteOrder(long long token, LineOrder order)
{
    const long long k = token & 0xFFFF;
    // A token is loads_ shifted left by 16 with the pair index in the low 16 bits, room for 32767
    // pairs; loads_ 3 and pair 5 give 196613. A token of -1, from another load, or beyond the
    // pairs is ignored.
    if (token >= 0 && (token >> 16) == loads_ && positionsValid_ && k < static_cast<long long>(PairCount()))
        PairAt(static_cast<std::size_t>(k)).order = order;
}

std::string WordIndexReader::Lookup(const std::string& qdbPath, const std::string& indPath,
                                    const std::string& word)
{
    return LookupInOrder(qdbPath, indPath, word).line;
}

WordNumbers WordIndexReader::LookupInOrder(const std::string& qdbPath, const std::string& indPath,
                                           const std::string& word)
{
    usedPositions_ = false;
    WordNumbers out;
    FileId qdbId, indId;
    // A missing or non-regular file closes the reader and forgets the identities, so a later
    // lookup that finds the files again loads them afresh.
    if (!Identify(qdbPath, qdbId) || !Identify(indPath, indId)) {
        Close();
        qdbId_ = indId_ = FileId();
        out.line = LookupWordNumbersSequential(qdbPath, indPath, word);
        return out;
    }
    // Load runs only when a path or either identity changes; after a fallback the identities stay,
    // so unchanged files keep being read in order without a new load.
    if (qdbPath != qdbPath_ || indPath != indPath_ || !(qdbId == qdbId_) || !(indId == indId_)) {
        qdbId_ = qdbId;
        indId_ = indId;
        Load(qdbPath, indPath);
    }
    if (positionsValid_ && !unfit_) {
        // The first pair whose word is equal to or greater than `word`.
        std::size_t lo = 0, hi = PairCount();
        bool fits = true;
        // A lower-bound search: lo ends at the first word not below `word`, and any pair that
        // fails its check stops the search.
        while (lo < hi && fits) {
            const std::size_t mid = lo + (hi - lo) / 2;
            fits = ReadPair(mid);
            if (fits && PairAt(mid).word < word)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (fits) {
            // Past the last word, or a different word, means absent; that answer came through the
            // positions and is "".
            if (lo == PairCount() || (fits = ReadPair(lo), fits && PairAt(lo).word != word)) {
                usedPositions_ = true;
                return out;
            }
            if (fits && ReadNumbers(PairAt(lo), out.line)) {
                usedPositions_ = true;
                out.order = PairAt(lo).order;
                // The token lets NoteWordNumbersOrder store this line's order on this pair for
                // later lookups.
                out.token = (loads_ << 16) | static_cast<long long>(lo);
                return out;
            }
        }
        // The file does not fit its positions: this index is read in order.
        Close();
        out.line.clear();
    }
    out.line = LookupWordNumbersSequential(qdbPath, indPath, word);
    return out;
}

bool ParseCanonicalNumberLine(std::string_view line, std::vector<std::int32_t>& numbers)
{
    numbers.clear();
    // Lists of many thousand numbers are read for every search: one pass,
    // digit by digit.
    const char* p = line.data();
    const char* const e = p + line.size();
    // Any run of blanks separates tokens; an empty line gives true with no numbers.
    while (p < e) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const bool negative = *p == '-';
        if (negative)
            ++p;
        const char* const digits = p;
        std::uint64_t v = 0;
        // The cast turns characters below '0' into large values, so one comparison tests both ends
        // of the digit range.
        while (p < e && static_cast<unsigned char>(*p - '0') < 10) {
            v = v * 10 + static_cast<unsigned>(*p - '0');
            // More than ten digits stops at once; ten digits still fit in 64 bits for the range
            // check below.
            if (++p - digits > 10)
                return false;   // beyond 32 bits
        }
        const std::ptrdiff_t count = p - digits;
        // Rejects a lone '-' or a '+', a token running into another character, leading zeros such
        // as "007", "-0", and values past the 32-bit range, while "-2147483648" is allowed.
        if (count == 0 || (p < e && *p != ' ') || (count > 1 && *digits == '0') || (negative && v == 0) ||
            v > (negative ? std::uint64_t(2147483648u) : std::uint64_t(2147483647u)))
            return false;
        numbers.push_back(negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                                   : static_cast<std::int32_t>(v));
    }
    return true;
}

} // namespace bb

#include "store/WordIndex.h"
#include "store/WholeFile.h"

#include "store/RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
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
constexpr char kPunctuation[35] = {'\t', '\n', '\r', '.', ',', '-', ' ', ':', ';', '(', ')',
                                   '[',  ']',  '{',  '}', '"', '\'', '/', '\\', '=', '+', '`',
                                   '!',  '~',  '@',  '#', '$', '%',  '^', '&', '*', '<', '>',
                                   '?',  '|'};

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RuntimeError(53);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a line up to CR LF (or a lone LF, or the end); the line end is dropped.
bool NextLine(const std::string& data, std::size_t& pos, std::string& line)
{
    if (pos >= data.size())
        return false;
    std::size_t end = data.find('\n', pos);
    if (end == std::string::npos)
        end = data.size();
    line.assign(data, pos, end - pos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    pos = end + 1;
    return true;
}

long long WordCountOf(const std::string& indPath)
{
    std::error_code ec;
    auto length = std::filesystem::file_size(indPath, ec);
    if (ec)
        throw RuntimeError(53);
    // length / 4 rounded to the nearest whole number, halves to even.
    long long q = static_cast<long long>(length / 4);
    auto r = length % 4;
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

std::string FormatNumberLine(const std::vector<std::int32_t>& numbers)
{
    std::string line = " ";
    for (std::int32_t n : numbers) {
        line += std::to_string(n);
        line += ' ';
    }
    return line;
}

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
        if (i > 0 && !(entries[i - 1].word < w))
            throw RuntimeError(5, "The words of the word index are not sorted and unique at \"" +
                                      w + "\".");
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
    WordIndexFiles files = SerializeWordIndex(entries);
    ReplaceWholeFile(qdbPath, files.qdb);
    ReplaceWholeFile(indPath, files.ind);
}

std::vector<WordIndexEntry> ReadWordIndex(const std::string& qdbPath, const std::string& indPath)
{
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
        numbers.clear();
        NextLine(data, pos, numbers);
        if (!(w < word))
            return w == word ? numbers : std::string();
    }
    return {};
}

std::string LookupWordNumbers(const std::string& qdbPath, const std::string& indPath,
                              const std::string& word)
{
    static WordIndexReader reader;
    return reader.Lookup(qdbPath, indPath, word);
}

// ---------------------------------------------------------------- WordIndexReader

WordIndexReader::~WordIndexReader()
{
    Close();
}

void WordIndexReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    positionsValid_ = false;
    positions_.clear();
    words_.clear();
    wordRead_.clear();
}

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
    qdbPath_ = qdbPath;
    indPath_ = indPath;
    std::string ind;
    try {
        ind = ReadWholeFile(indPath);
    } catch (const RuntimeError&) {
        return;
    }
    // Positions only from whole 4-byte entries that start at the first line,
    // ascend strictly and lie within "Search.qdb".
    if (ind.empty() || ind.size() % 4 != 0 || ind.size() / 4 > static_cast<std::size_t>(kMaxIndexWords))
        return;
    const std::size_t n = ind.size() / 4;
    positions_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<unsigned char>(ind[4 * k + static_cast<std::size_t>(b)]);
        positions_[k] = v;
        if ((k == 0 && v != 1) || (k > 0 && v <= positions_[k - 1]) ||
            static_cast<long long>(v) > qdbId_.size) {
            positions_.clear();
            return;
        }
    }
    fd_ = ::open(qdbPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        positions_.clear();
        return;
    }
    words_.assign(n, std::string());
    wordRead_.assign(n, false);
    positionsValid_ = true;
}

// Reads the line that starts at 0-based `at`, up to LF (a CR before it is
// dropped) or `limit` (0-based, exclusive). `next` is where the following
// line starts.
bool WordIndexReader::ReadLine(long long at, long long limit, std::string& line, long long& next)
{
    line.clear();
    long long pos = at;
    char buffer[256];
    while (pos < limit) {
        const auto want = static_cast<std::size_t>(std::min<long long>(sizeof buffer, limit - pos));
        const ssize_t got = ::pread(fd_, buffer, want, pos);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        const std::size_t lf = chunk.find('\n');
        if (lf != std::string_view::npos) {
            line.append(chunk.substr(0, lf));
            next = pos + static_cast<long long>(lf) + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.append(chunk);
        pos += got;
    }
    next = limit;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool WordIndexReader::WordAt(std::size_t k, std::string_view& word)
{
    if (!wordRead_[k]) {
        const long long at = static_cast<long long>(positions_[k]) - 1;
        // A word line starts a line: the byte before it ends the line before.
        if (at > 0) {
            char before = 0;
            if (::pread(fd_, &before, 1, at - 1) != 1 || before != '\n')
                return false;
        }
        const long long limit = k + 1 < positions_.size() ? static_cast<long long>(positions_[k + 1]) - 1
                                                          : qdbId_.size;
        std::string line;
        long long next = 0;
        if (!ReadLine(at, limit, line, next) || line.empty() ||
            line.find_first_of(" \r\n") != std::string::npos)
            return false;
        words_[k] = std::move(line);
        wordRead_[k] = true;
    }
    word = words_[k];
    return true;
}

bool WordIndexReader::PositionLookup(const std::string& word, std::string& numbers)
{
    numbers.clear();
    // The first entry whose word is equal to or greater than `word`.
    std::size_t lo = 0, hi = positions_.size();
    std::string_view w;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (!WordAt(mid, w))
            return false;
        if (w < word)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The words around the place found must stand in order.
    if (lo > 0) {
        if (!WordAt(lo - 1, w) || !(w < word))
            return false;
    }
    if (lo == positions_.size())
        return true;   // every word is smaller
    if (!WordAt(lo, w))
        return false;
    if (w != word)
        return true;   // not in the index
    // The number line follows the word line and ends before the next word.
    const long long at = static_cast<long long>(positions_[lo]) - 1 + static_cast<long long>(w.size());
    const long long limit = lo + 1 < positions_.size() ? static_cast<long long>(positions_[lo + 1]) - 1
                                                       : qdbId_.size;
    long long next = 0;
    // Past the word's line end, then the number line, read in one piece.
    std::string lineEnd;
    if (!ReadLine(at, limit, lineEnd, next) || !lineEnd.empty())
        return false;
    if (next >= limit)
        return true;   // the file ends after the word: no number line
    std::string bytes(static_cast<std::size_t>(limit - next), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::pread(fd_, bytes.data() + got, bytes.size() - got, next + static_cast<long long>(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    std::size_t end = bytes.find('\n');
    if (end == std::string::npos)
        end = bytes.size();
    // The pair fills the space up to the next word exactly.
    if (lo + 1 < positions_.size() && end + 1 != bytes.size())
        return false;
    if (end > 0 && bytes[end - 1] == '\r')
        --end;
    bytes.resize(end);
    numbers = std::move(bytes);
    return true;
}

std::string WordIndexReader::Lookup(const std::string& qdbPath, const std::string& indPath,
                                    const std::string& word)
{
    usedPositions_ = false;
    FileId qdbId, indId;
    if (!Identify(qdbPath, qdbId) || !Identify(indPath, indId)) {
        Close();
        qdbId_ = indId_ = FileId();
        return LookupWordNumbersSequential(qdbPath, indPath, word);
    }
    if (qdbPath != qdbPath_ || indPath != indPath_ || !(qdbId == qdbId_) || !(indId == indId_)) {
        qdbId_ = qdbId;
        indId_ = indId;
        Load(qdbPath, indPath);
    }
    if (positionsValid_) {
        std::string numbers;
        if (PositionLookup(word, numbers)) {
            usedPositions_ = true;
            return numbers;
        }
        // Positions that do not fit the words: this index is read in order.
        Close();
    }
    return LookupWordNumbersSequential(qdbPath, indPath, word);
}

bool ParseCanonicalNumberLine(std::string_view line, std::vector<std::int32_t>& numbers)
{
    numbers.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = line.find(' ', i);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view token = line.substr(i, end - i);
        const std::size_t digits = token[0] == '-' ? 1 : 0;
        if (token.size() == digits || (token[digits] == '0' && token.size() > digits + 1) ||
            token == "-0")
            return false;
        std::int32_t v = 0;
        const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
        if (r.ec != std::errc() || r.ptr != token.data() + token.size())
            return false;
        numbers.push_back(v);
        i = end;
    }
    return true;
}

} // namespace bb

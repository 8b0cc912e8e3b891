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
constexpr char kPunctuation[35] = {'\t', '\n', '\r', '.', ',', '-', ' ', ':', ';', '(', ')',
                                   '[',  ']',  '{',  '}', '"', '\'', '/', '\\', '=', '+', '`',
                                   '!',  '~',  '@',  '#', '$', '%',  '^', '&', '*', '<', '>',
                                   '?',  '|'};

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
    pairs_.clear();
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
    // Positions only from whole 4-byte entries.
    if (ind.empty() || ind.size() % 4 != 0 || ind.size() / 4 > static_cast<std::size_t>(kMaxIndexWords))
        return;
    const std::size_t n = ind.size() / 4;
    std::vector<long long> positions(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<unsigned char>(ind[4 * k + static_cast<std::size_t>(b)]);
        positions[k] = v;
    }
    fd_ = ::open(qdbPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;

    // One pass through "Search.qdb", line by line as the sequential lookup
    // reads it: every pair must start at its position, the words ascend.
    std::vector<Pair> pairs;
    pairs.reserve(n);
    // A buffer of at most 1 MB, no larger than the file (searches load small
    // indexes many times).
    std::size_t bufferSize = std::size_t(1) << 20;
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
        bufferSize = std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size), 4096, bufferSize);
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
            if (lineStart + 1 != positions[k] || (k > 0 && !(pairs[k - 1].word < line))) {
                ok = false;
                return;
            }
            pairs.push_back({line, endOffset, 0});
            line.clear();
        } else {
            Pair& p = pairs.back();
            p.numbersLength = endOffset - p.numbersAt;
        }
        inWord = !inWord;
        lineStart = endOffset;
    };
    while (ok && pairs.size() < n + (inWord ? 0 : 1)) {
        const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const char* b = buffer.data();
        const char* e = b + got;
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
    if (!ok || pairs.size() != n)
        return;
    pairs_ = std::move(pairs);
    positionsValid_ = true;
}

bool WordIndexReader::ReadNumbers(const Pair& pair, std::string& numbers)
{
    numbers.assign(static_cast<std::size_t>(pair.numbersLength), '\0');
    std::size_t got = 0;
    while (got < numbers.size()) {
        const ssize_t r = ::pread(fd_, numbers.data() + got, numbers.size() - got,
                                  pair.numbersAt + static_cast<long long>(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    if (!numbers.empty() && numbers.back() == '\n')
        numbers.pop_back();
    if (!numbers.empty() && numbers.back() == '\r')
        numbers.pop_back();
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
        // The first pair whose word is equal to or greater than `word`.
        const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), word,
                                         [](const Pair& p, const std::string& w) { return p.word < w; });
        std::string numbers;
        if (it == pairs_.end() || it->word != word || ReadNumbers(*it, numbers)) {
            usedPositions_ = true;
            return numbers;
        }
        // The file could not be read: this index is read in order.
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

#include "store/WordIndex.h"
#include "store/WholeFile.h"

#include "store/RuntimeError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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

std::string LookupWordNumbers(const std::string& qdbPath, const std::string& indPath,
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

} // namespace bb

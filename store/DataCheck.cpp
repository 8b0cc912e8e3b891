#include "store/DataCheck.h"

#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <algorithm>
#include <cerrno>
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

int32_t Entry(const std::string& bytes, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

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

std::string CheckRecordPair(const std::string& recPath, const std::string& indPath, PairKind kind)
{
    const std::string recKind = Kind(recPath);
    const std::string indKind = Kind(indPath);
    if (recKind == "missing" && indKind == "missing")
        return {};
    if (!indKind.empty())
        return NotAFile(indPath, indKind);

    DataFile ind;
    if (!OpenToRead(ind, indPath))
        return CannotBeRead(indPath);
    const int64_t indLen = ind.Length();
    if (indLen == 0 && recKind == "missing")
        return {};
    if (!recKind.empty())
        return NotAFile(recPath, recKind);
    DataFile rec;
    if (!OpenToRead(rec, recPath))
        return CannotBeRead(recPath);
    const int64_t recLen = rec.Length();
    const int64_t count = indLen / 4;

    // The entries, a chunk at a time; each record's end is looked at once its
    // successor is known.
    int64_t prev = 0;
    auto checkEnd = [&](int64_t k, int64_t start, int64_t limit) -> std::string {
        // Record k holds bytes start .. limit - 1 (1-based).
        const int64_t minimum = kind == PairKind::Descriptions ? 10 : 4;
        if (limit - start < minimum)
            return DamagedText(recPath, "record " + std::to_string(k) + " is too short to hold a title and a text");
        const std::string tail = rec.ReadAt(limit - 3, 2);
        if (tail != "\r\n")
            return DamagedText(recPath, "record " + std::to_string(k) + " does not end with a line end");
        if (kind == PairKind::Descriptions && rec.ReadAt(limit - 7, 6) != "\\qqk\r\n" &&
            rec.ReadAt(limit - 6, 5) != "\\qqk\r")
            return DamagedText(recPath, "description " + std::to_string(k) + " lacks its closing line");
        return {};
    };
    for (int64_t at = 0; at < count * 4; at += kChunk) {
        const std::string bytes = ind.ReadAt(at, std::min(kChunk, count * 4 - at));
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            const int64_t k = (at + static_cast<int64_t>(i)) / 4 + 1;
            const int64_t e = Entry(bytes, i);
            if (e < 1 || e > recLen)
                return DamagedText(indPath, "entry " + std::to_string(k) + " points outside " + Quoted(recPath) +
                                                " (to byte " + std::to_string(e) + " of " +
                                                std::to_string(recLen) + ")");
            if (prev != 0 && e <= prev)
                return DamagedText(indPath, "entry " + std::to_string(k) + " does not come after entry " +
                                                std::to_string(k - 1));
            if (prev != 0) {
                std::string end = checkEnd(k - 1, prev, e);
                if (!end.empty())
                    return end;
            }
            prev = e;
        }
    }
    if (prev != 0) {
        // The last record runs to the end of the file.
        std::string end = checkEnd(count, prev, recLen + 1);
        if (!end.empty() && kind == PairKind::Descriptions) {
            // The last description may lack the file's final LF.
            if (rec.ReadAt(recLen - 5, 5) == "\\qqk\r")
                end.clear();
        }
        if (!end.empty())
            return end;
    }
    if (indLen % 4 != 0)
        return DamagedText(indPath, "its last entry is cut short (" + std::to_string(indLen) +
                                        " bytes is not a whole number of 4-byte entries)");
    return {};
}

std::string CheckWordIndexFiles(const std::string& qdbPath, const std::string& indPath)
{
    const std::string qdbKind = Kind(qdbPath);
    const std::string indKind = Kind(indPath);
    if (qdbKind == "missing" && indKind == "missing")
        return {};
    if (!indKind.empty())
        return NotAFile(indPath, indKind);
    if (!qdbKind.empty())
        return NotAFile(qdbPath, qdbKind);

    DataFile ind, qdb;
    try {
        ind.Open(indPath, false, false);
        qdb.Open(qdbPath, false, false);
    } catch (const RuntimeError&) {
        return "The word index " + Quoted(qdbPath) + " cannot be read.";
    }
    // The search reads only the length of "Search.ind": its entries are never
    // looked at, so whatever they hold (zeros, a stray byte) is no damage.
    // What counts is the number of words that length promises.
    const int64_t words = IndexCount(ind.Length());
    const std::string data = qdb.ReadAt(0, qdb.Length());

    // Walks the word lines and number lines of the words the search reads.
    size_t pos = 0;
    std::string previous;
    auto line = [&](std::string& out) {
        const size_t nl = data.find('\n', pos);
        size_t end = nl == std::string::npos ? data.size() : nl;
        out.assign(data, pos, (end > pos && data[end - 1] == '\r') ? end - 1 - pos : end - pos);
        pos = nl == std::string::npos ? data.size() : nl + 1;
    };
    std::string word, numbers;
    for (int64_t k = 1; k <= words; ++k) {
        if (pos >= data.size())
            return DamagedText(qdbPath, "it ends after " + std::to_string(k - 1) + " of the " +
                                            std::to_string(words) + " words " + Quoted(indPath) + " counts");
        line(word);
        line(numbers);
        if (k > 1 && !(previous < word))
            return DamagedText(qdbPath, "its words are out of order at word " + std::to_string(k) + " (\"" +
                                            Printable(word) + "\")");
        previous.swap(word);
    }
    return {};
}

} // namespace bb

namespace bb {

std::vector<std::string> RecordStore::DamagedFiles()
{
    std::vector<std::string> found;
    auto add = [&](std::string text) {
        if (!text.empty())
            found.push_back(std::move(text));
    };
    // Each text ends with what the damage means to the user, in words that
    // fit the file: a recipe pair loses recipes, the description store
    // descriptions, the word index only search hits.
    auto guarded = [&](const char* meaning, auto check) {
        std::string text;
        try {
            text = check();
        } catch (const RuntimeError& e) {
            text = e.description;
        }
        if (!text.empty())
            add(text + " " + meaning);
    };
    const char* const recipes = "Recipes Brinebook cannot read are shown as deleted.";
    // While a failed write is not finished, the recipe files on disk are in
    // the middle of a change the readers see through; that is no damage.
    if (!ReadUnfinished().Any()) {
        guarded(recipes, [&] {
            return CheckRecordPair(Res(strRecipesQDBFileName), Res(strRecipesINDFileName), PairKind::Recipes);
        });
        guarded(recipes, [&] {
            return CheckRecordPair(Res(strCustomQDBFileName), Res(strCustomINDFileName), PairKind::Recipes);
        });
    }
    guarded("Category descriptions Brinebook cannot read are not shown.", [&] {
        return CheckRecordPair(Res(strCatDQDBFileName), Res(strCatDINDFileName), PairKind::Descriptions);
    });
    guarded("A word search may miss recipes; the recipes themselves are not affected.",
            [&] { return CheckWordIndexFiles(Res(strSearchQDBFileName), Res(strSearchINDFileName)); });
    return found;
}

} // namespace bb

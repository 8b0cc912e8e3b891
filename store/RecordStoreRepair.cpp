// What start-up puts back in order after a crash: the program's own
// temporary files left behind, and the facts that two files must agree on
// (the favorites and the pictures set against the recipes and the pictures).
#include "store/RecordStore.h"

#include "store/Categories.h"
#include "store/QStrings.h"
#include "store/RecordStoreFiles.h"
#include "store/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include <dirent.h>

namespace bb {

using namespace files;

namespace {

// The names in a folder ("" entries and "." / ".." left out).
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Reads decimal digits of `name` from `at`; false when there are none.
bool Digits(const std::string& name, size_t& at)
{
    const size_t from = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9')
        ++at;
    return at > from;
}

bool Literal(const std::string& name, size_t& at, const std::string& text)
{
    if (name.compare(at, text.size(), text) != 0)
        return false;
    at += text.size();
    return true;
}

// The editor's copy of a picture on its way to its recipe (".45.picture-123"),
// and the file-system service's copy on the way to that (a "." before it and
// ".copy-456" after it).
bool IsPictureCopy(const std::string& name)
{
    size_t at = 0;
    const bool copy = Literal(name, at, "..");
    if (!copy && !Literal(name, at, "."))
        return false;
    if (!Digits(name, at) || !Literal(name, at, ".picture-") || !Digits(name, at))
        return false;
    if (copy && (!Literal(name, at, ".copy-") || !Digits(name, at)))
        return false;
    return at == name.size();
}

// A recipe picture in the user's picture folder: the number and ".jpg",
// ".bmp" or ".gif" (in any case, as the lookup finds them). 0 for any other name.
int32_t PictureNumber(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return 0;
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (ext != ".jpg" && ext != ".bmp" && ext != ".gif")
        return 0;
    const std::string stem = name.substr(0, dot);
    int32_t n = 0;
    if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos || !ParseRecipeNum(stem, n))
        return 0;
    return n;
}

} // namespace

int RecordStore::RemoveLeftoverFiles()
{
    if (strPath.empty() || strRecipesQDBFileName.empty())
        return 0;
    int removed = 0;
    auto drop = [&](const std::string& path) {
        if (Exists(path) && RemoveQuietly(path))
            ++removed;
    };
    // The temporary pairs of a rebuild or a batch rewrite that no marker names.
    if (!Exists(ReplaceMarkerFileName()))
        for (const std::string& p : TempFileNames())
            drop(p);
    // The hidden copies of the files rewritten whole, beside each (where its
    // link leads, when it is one): each folder is looked through once.
    std::map<std::string, std::vector<std::string>> rewritten;   // folder -> names of files rewritten whole
    for (const std::string* file : {&strCategoriesFileName, &strSearchQDBFileName, &strSearchINDFileName,
                                    &strRecipesINDFileName}) {
        const std::string target = FinalPath(Res(*file));
        if (!target.empty())
            rewritten[FolderOf(target)].push_back(NameOf(target));
    }
    for (const char* name : {"Cooking Words.txt", "My Words.txt"})
        rewritten[strPath].push_back(name);
    for (const auto& [folder, files] : rewritten)
        for (const std::string& entry : NamesIn(folder))
            for (const std::string& file : files)
                if (IsWholeFileTemporary(entry, file))
                    drop(folder + entry);
    // The picture copies of the editor.
    const std::string pictures = Res(strCustomPicturePath);
    const std::string folder = pictures.empty() || pictures.back() == '/' ? pictures : pictures + "/";
    for (const std::string& name : NamesIn(folder))
        if (IsPictureCopy(name))
            drop(folder + name);
    if (removed > 0)
        SyncFolder(strPath);
    return removed;
}

bool RecordStore::TitleReadsEmpty(int32_t n)
{
    // As the title reader finds it: the record is empty, ends where its file
    // ends, or starts with CR or LF (a deleted recipe is the bare CR LF pair).
    // Only the first byte is read, and no title is kept: the sets hold a share
    // of the whole cookbook. Errors are thrown as the title reader throws them.
    const Extent e = LocateRecord(n);
    if (e.start >= e.limit)
        return true;
    const std::string first = e.pair.rec->ReadAt(e.start - 1, 1);
    return first.empty() || first[0] == '\r' || first[0] == '\n';
}

bool RecordStore::CertainlyDeleted(int32_t n)
{
    // Its title reads, without error, as empty.
    if (n < 1 || n > TotalNumRecords)
        return false;
    try {
        return TitleReadsEmpty(n);
    } catch (const RuntimeError&) {
        return false;
    }
}

std::vector<int32_t> RecordStore::DeletedAmong(const std::vector<int32_t>& numbers, size_t from, size_t count)
{
    std::vector<int32_t> deleted;
    for (size_t i = from; i < numbers.size() && i - from < count; ++i)
        if (CertainlyDeleted(numbers[i]))
            deleted.push_back(numbers[i]);
    return deleted;
}

bool RecordStore::PutCategorySetsInOrder()
{
    std::vector<int32_t> later;
    return RepairCategorySets(SIZE_MAX, nullptr, later);
}

bool RecordStore::PutCategorySetsInOrder(size_t most, std::vector<int32_t>& later)
{
    return RepairCategorySets(most, nullptr, later);
}

bool RecordStore::TakeDeletedOutOfCategorySets(const std::vector<int32_t>& numbers)
{
    std::vector<int32_t> later;
    return RepairCategorySets(SIZE_MAX, &numbers, later);
}

bool RecordStore::RepairCategorySets(size_t most, const std::vector<int32_t>* only, std::vector<int32_t>& later)
{
    later.clear();
    if (strPath.empty() || strCategoriesFileName.empty())
        return false;
    const std::string path = Res(strCategoriesFileName);
    std::string bytes;
    try {
        DataFile f;
        f.Open(path, false, false);
        bytes = f.ReadAt(0, f.Length());
        ParseCategories(bytes, path);
    } catch (const RuntimeError&) {
        return false;   // start-up names what is wrong with it
    }
    // The lines with their ends; a file that ends in the middle of a line is
    // left as it is.
    if (bytes.empty() || bytes.back() != '\n')
        return false;
    std::vector<std::string> lines, ends;
    for (size_t at = 0; at < bytes.size();) {
        const size_t nl = bytes.find('\n', at);
        size_t stop = nl;
        if (stop > at && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(at, stop - at));
        ends.push_back(bytes.substr(stop, nl + 1 - stop));
        at = nl + 1;
    }

    CountFromIndexes();
    // The recipes a list names (its words read as numbers of recipes), and
    // apart those written as NumText writes them: NumListContains finds " 7 "
    // in a list (blanks at its ends or not) exactly when one of its words is
    // "7". Both by recipe number (a long list repeats its numbers).
    const size_t slots = size_t(std::max(TotalNumRecords, 0)) + 1;
    auto recipesOf = [slots](std::string_view list, std::vector<bool>& named, std::vector<bool>& plain) {
        named.assign(slots, false);
        plain.assign(slots, false);
        size_t at = 0;
        while ((at = list.find_first_not_of(' ', at)) != std::string_view::npos) {
            const size_t to = std::min(list.find(' ', at), list.size());
            const std::string_view word = list.substr(at, to - at);
            at = to;
            int32_t n = 0;
            if (!ParseRecipeNum(word, n) || n < 1 || size_t(n) >= slots)
                continue;
            named[size_t(n)] = true;
            char text[16];
            const auto end = std::to_chars(text, text + sizeof text, n).ptr;
            if (std::string_view(text, size_t(end - text)) == word)
                plain[size_t(n)] = true;
        }
    };

    // A value is touched only when a number goes or comes.
    bool changed = false;
    auto change = [&](std::string& value, int32_t n, bool (*edit)(std::string&, int32_t)) {
        std::string list = value;
        NumListNormalize(list);
        if (edit(list, n)) {
            value = list;
            changed = true;
        }
    };
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
        std::string& value = lines[i + 1];
        const bool pictures = lines[i] == kAllWithPictures;
        if (lines[i] != kMyFavorites && !pictures)
            continue;
        std::vector<bool> named, plain;
        recipesOf(value, named, plain);
        if (only) {
            // Only these numbers may go, each judged again.
            for (int32_t n : *only)
                if (n >= 1 && size_t(n) < slots && named[size_t(n)] && CertainlyDeleted(n))
                    change(value, n, NumListRemove);
        } else {
            std::vector<int32_t> recipes;
            for (size_t n = 1; n < slots; ++n)
                if (named[n])
                    recipes.push_back(int32_t(n));
            if (pictures && recipes.size() > most) {
                // Judged later, in steps (DeletedAmong, TakeDeletedOutOfCategorySets).
                later = std::move(recipes);
            } else {
                for (int32_t n : recipes)
                    if (CertainlyDeleted(n))
                        change(value, n, NumListRemove);
            }
        }
        if (!pictures || only)
            continue;
        const std::string folder = Res(strCustomPicturePath);
        std::vector<int32_t> pictured;
        for (const std::string& name : NamesIn(folder.empty() || folder.back() == '/' ? folder : folder + "/"))
            if (const int32_t n = PictureNumber(name); n >= 1 && n <= TotalNumRecords)
                pictured.push_back(n);
        std::sort(pictured.begin(), pictured.end());
        // The list as it is now, when a number went.
        if (changed)
            recipesOf(value, named, plain);
        std::vector<int32_t> joining;
        for (int32_t n : pictured) {
            if (plain[size_t(n)])
                continue;
            try {
                if (!TitleReadsEmpty(n))
                    joining.push_back(n);
            } catch (const RuntimeError&) {
            }
        }
        for (int32_t n : joining)
            change(value, n, NumListAdd);
    }
    if (!changed)
        return false;
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + ends[i];
    try {
        ReplaceWholeFile(path, out);
    } catch (const RuntimeError&) {
        return false;   // tried again at the next start
    }
    return true;
}

} // namespace bb

/*
 * Reads and writes the categories file, which has a number on its first line and then pairs of
 * lines giving a category's name and its value. For the favourites and pictures rows, that value
 * is a list of recipe numbers. LoadCategories checks the file with ParseCategories before it
 * clears VList1, then adds one row per pair and copies the pictures row's list into PicturesList.
 * The favourites and pictures methods edit a row's Tag through SetRow and rewrite the whole file
 * through UpdateCategoryFile. If a write fails, FileBehind makes the next change retry it even
 * when that change alters nothing.
 */
#include "store/Categories.h"

#include "store/DataCheck.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"
#include "store/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <unistd.h>


namespace bb {

namespace {

const std::string kCrLf = "\r\n";

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

RuntimeError Damaged(const std::string& fileName, const std::string& what)
{
    return RuntimeError(kCategoriesDamaged, "The categories file " + Quoted(fileName) + " is damaged: " + what);
}

// A number as the sequential reader takes it: blanks around it, an optional
// sign, digits and an optional fraction.
bool IsNumberLine(const std::string& line)
{
    // For example, " 12 ", "-3" and ".5" pass. ".", "1e3" and an empty line fail, because at least
    // one digit is needed and nothing may follow the number.
    const std::string t = QStrings::TrimSpaces(line);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    return digits > 0 && i == t.size();
}

// The lines of a file: each ends with CR LF (a bare LF is taken as well); a
// last line without its end is still a line.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    // "a\r\nb" gives two lines and "a\r\n" gives one, with no empty line after the last end. An
    // empty file gives none. Only a CR directly before the LF is removed.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        size_t stop = end;
        if (nl != std::string::npos && stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(start, stop - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

// The whole file, read with plain system calls (a stream would report a
// failed read with its library's own words). False when it cannot be read.
bool ReadAll(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out.clear();
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace

std::string PrintedNumber(int32_t n)
{
    // A blank stands where a minus sign would go, and another follows: 42 is written " 42 " and -5
    // is written "-5 ". IsNumberLine accepts both.
    return (n < 0 ? "" : " ") + std::to_string(n) + " ";
}

std::vector<CategoryEntry> ParseCategories(const std::string& Bytes, const std::string& FileName)
{
    std::vector<std::string> lines = SplitLines(Bytes);
    if (lines.empty())
        throw Damaged(FileName, "it is empty (the first line with the number of recipes is missing).");
    if (!IsNumberLine(lines[0]))
        throw Damaged(FileName, "its first line " + Quoted(Printable(lines[0])) + " is not a number.");
    // One empty line after the last pair is tolerated.
    if (lines.size() % 2 == 0 && lines.back().empty())
        lines.pop_back();
    if (lines.size() % 2 == 0)
        throw Damaged(FileName, "the category " + Quoted(Printable(lines.back())) + " on line " +
                                    std::to_string(lines.size()) + " has no value line.");

    std::vector<CategoryEntry> entries;
    entries.reserve(lines.size() / 2);
    std::set<std::string> names;
    // Duplicate names stay as separate entries but count once in names, so they do not help reach
    // kBoldCategoryRows.
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
        entries.push_back({lines[i], lines[i + 1]});
        names.insert(lines[i]);
    }
    if (names.size() < static_cast<size_t>(kBoldCategoryRows))
        throw Damaged(FileName, "it holds " + std::to_string(names.size()) + " categories; at least " +
                                    std::to_string(kBoldCategoryRows) + " are needed.");
    for (const std::string& needed : {kMyFavorites, kAllWithPictures})
        if (names.count(needed) == 0)
            throw Damaged(FileName, "the category " + Quoted(needed) + " is missing.");
    return entries;
}

Categories::Categories(VirtualList& VList1, CategoryHost& host, MessageService& messages, FileSystemService* fs)
    : VList1(VList1), Host(host), Messages(messages), Fs(fs)
{
}

std::string Categories::FilePath() const
{
    return Fs ? Fs->Resolve(strCategoriesFileName) : strCategoriesFileName;
}

void Categories::LoadCategories()
{
    // The host recalculates the recipe total; the number on the file's first line is only checked
    // here.
    Host.RecalculateTotalRecipes();

    const std::string path = FilePath();
    const std::string problem = FileProblem(path);
    // FileProblem's text is appended to the message, and "is missing" gets its own error code.
    if (problem == "is missing")
        throw RuntimeError(kCategoriesMissing, "The categories file " + Quoted(path) + " was not found.");
    if (!problem.empty())
        throw RuntimeError(kCategoriesUnreadable, "The categories file " + Quoted(path) + " " + problem + ".");
    std::string bytes;
    if (!ReadAll(path, bytes))
        throw RuntimeError(kCategoriesUnreadable, "The categories file " + Quoted(path) + " cannot be read.");
    // Parsing comes before any row is cleared, so a damaged file throws and leaves the current
    // list as it was.
    const std::vector<CategoryEntry> entries = ParseCategories(bytes, path);
    Damage.clear();
    if (!bytes.empty() && bytes.back() != '\n')
        Damage = "The categories file " + Quoted(path) + " is damaged: it ends in the middle of a line.";

    Host.ClearCategoryList();
    VList1.ClearAll();
    // Rows after the kAllRecipes row carry kCategoryIndent in their text; UpdateCategoryFile trims
    // row text before writing it.
    std::string indent;
    for (const CategoryEntry& e : entries) {
        VList1.Add(indent + e.Name, e.Value, 0, e.Name, 0, false);
        if (e.Name == kAllRecipes)
            indent = kCategoryIndent;
    }
    // Rows are numbered from 1. The first kBoldCategoryRows are bold, and the first
    // kColouredCategoryRows of those also take kSpecialCategoryColor.
    for (int i = 1; i <= kBoldCategoryRows; ++i) {
        if (VirtualListItem* row = VList1.Item(i)) {
            row->Bold = true;
            if (i <= kColouredCategoryRows)
                row->ForeColor = kSpecialCategoryColor;
        }
    }

    VirtualListItem* pictures = VList1.Item(kAllWithPictures);
    if (!pictures->Tag.empty())
        NumListNormalize(pictures->Tag);
    PicturesList = pictures->Tag;
    PicturesChanged();

    Host.ShowListItems(1, 1, false);
}

bool Categories::UpdateCategoryFile()
{
    try {
        // Uses the layout ParseCategories reads: the recipe total, then each row's trimmed name
        // and its Tag, with every line ending in CR LF.
        std::string out = PrintedNumber(Host.TotalRecipes()) + kCrLf;
        const int32_t n = VList1.Count();
        for (int32_t i = 1; i <= n; ++i) {
            const VirtualListItem* row = VList1.Item(i);
            if (!row)
                continue;
            out += QStrings::TrimSpaces(row->Text) + kCrLf;
            out += row->Tag + kCrLf;
        }
        ReplaceWholeFile(FilePath(), out);
    } catch (const RuntimeError& e) {
        FileBehind = true;
        Messages.MsgBox("Error updating Favorites\n" + e.description, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
        return false;
    } catch (const std::exception& e) {
        FileBehind = true;
        Messages.MsgBox(std::string("Error updating Favorites\n") + e.what(), MsgButtons::OK, MsgIcon::Critical,
                        kAppTitle);
        return false;
    }
    FileBehind = false;
    Host.ShowListItems(1, 0, true);
    return true;
}

VirtualListItem* Categories::SetRow(const std::string& Key)
{
    // Returns null for an unknown key; otherwise normalizes the Tag so the NumList calls work on
    // one form.
    VirtualListItem* row = VList1.Item(Key);
    if (row)
        NumListNormalize(row->Tag);
    return row;
}

bool Categories::IsInFavorites(int32_t n)
{
    const VirtualListItem* row = SetRow(kMyFavorites);
    return row && NumListContains(row->Tag, n);
}

void Categories::AddToFavorites(int32_t n)
{
    VirtualListItem* row = SetRow(kMyFavorites);
    if (!row)
        return;
    // When n is not added, the file is rewritten only if an earlier write failed.
    if (!NumListAdd(row->Tag, n)) {
        if (FileBehind)
            UpdateCategoryFile();
        return;
    }
    std::string mode = row->Tag;
    UpdateCategoryFile();
    // When the favourites are on screen, they are shown again from the new list and n's row is
    // clicked.
    if (Host.CategoryCaption() == kMyFavorites) {
        int32_t first = 0;
        if (Host.ShowRecipesIn_lvwX2(mode, first, 0, true))
            Host.SimulateChoiceClick(NumText(n));
    }
}

void Categories::RemoveFromFavorites(int32_t n)
{
    VirtualListItem* row = SetRow(kMyFavorites);
    // The file is rewritten when n was removed or an earlier write failed; the displayed
    // favourites drop n either way.
    if (row && (NumListRemove(row->Tag, n) || FileBehind))
        UpdateCategoryFile();
    if (Host.CategoryCaption() == kMyFavorites)
        Host.RemoveFrom_lvwX2(n);
}

bool Categories::HasPicture(const std::string& NumText) const
{
    // Every drawn row asks: a lookup, instead of a search of the set's text.
    if (NumText.empty() || NumText.find(' ') != std::string::npos)
        return PicturesList.find(" " + NumText + " ") != std::string::npos;
    // pictureSet_ is rebuilt from PicturesList only when picturesStale_ is set, so both must be
    // mutable for this const method.
    if (picturesStale_) {
        pictureSet_.Assign(PicturesList);
        picturesStale_ = false;
    }
    return pictureSet_.Contains(NumText);
}

void Categories::ForgetDeleted(const std::vector<int32_t>& numbers)
{
    // Only the rows in memory change here. PicturesList then follows the pictures row, and the
    // list is redrawn.
    for (const std::string& key : {kMyFavorites, kAllWithPictures})
        if (VirtualListItem* row = SetRow(key))
            for (int32_t n : numbers)
                NumListRemove(row->Tag, n);
    if (const VirtualListItem* row = SetRow(kAllWithPictures)) {
        PicturesList = row->Tag;
        PicturesChanged();
    }
    Host.ShowListItems(1, 0, true);
}

void Categories::AddToAllWithPicture(int32_t n)
{
    VirtualListItem* row = SetRow(kAllWithPictures);
    if (!row)
        return;
    // PicturesList is synced to the normalized row before the change, so it is current even when n
    // was already there and the method returns early.
    PicturesList = row->Tag;
    PicturesChanged();
    if (!NumListAdd(row->Tag, n) && !FileBehind)
        return;
    PicturesList = row->Tag;
    UpdateCategoryFile();
}

void Categories::RemoveFromAllWithPicture(int32_t n)
{
    VirtualListItem* row = SetRow(kAllWithPictures);
    if (!row)
        return;
    PicturesList = row->Tag;
    PicturesChanged();
    if (!NumListRemove(row->Tag, n) && !FileBehind)
        return;
    PicturesList = row->Tag;
    UpdateCategoryFile();
}

} // namespace bb

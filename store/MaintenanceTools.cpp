/*
 * Runs the store's maintenance procedures: rebuilding the recipe pair from a document marked with
 * '#', the description pair from one marked with '@', the recipe index and the categories file,
 * plus rewrites of every stock recipe and checks that log category titles. Rewrites append each
 * recipe to the temporary pair, then FinishRewrite swaps that pair in with ReplaceRecordPair, and
 * Recount reopens the store and hands the total to the host. On failure AbandonRewrite deletes the
 * temporary files, but leaves them while a replace marker stands. Errors appear as critical
 * message boxes, and notes are appended to the maintenance log.
 */
#include "store/MaintenanceTools.h"

#include "store/LCase1252.h"

#include "store/Categories.h"
#include "store/Guarded.h"
#include "store/QStrings.h"
#include "store/WholeFile.h"
#include "store/WordIndex.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

namespace fs = std::filesystem;

namespace bb {

namespace {

// Ends each log line and each row of the categories file.
const std::string kCRLF = "\r\n";
constexpr int32_t kBlueTitle = 0xFF0000;   // &HBBGGRR: blue

// Errors land in ec, so a missing file or a failed removal is passed over.
void RemoveQuietly(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

// Reads in binary so CR LF bytes stay as stored. An open failure throws 75 when the file exists
// and 53 when it does not.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RuntimeError(fs::exists(path) ? 75 : 53);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lower-cased with LCase1252, so "Family" and "FAMILY" both match.
bool HoldsFamily(const std::string& title)
{
    return LCase1252(title).find("family") != std::string::npos;
}

// Tab and vertical tab also count, so a title stops at either.
bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == '\v';
}

// The 1-based index of every "marker" part of a source document: where its
// marker stands and where the next one (or the text's end) stands.
struct Part {
    int32_t a;   // the marker
    int32_t b;   // where the part's text ends: the next marker, or the text's length
};

// Splits Text at Marker: each part runs from a marker up to the character
// before the next one. Text before the first marker is not part of any
// record, and the splitting ends when the next part would start at the last
// character (a marker at the very end starts no record).
std::vector<Part> SplitAtMarkers(const std::string& Text, char Marker)
{
    std::vector<Part> parts;
    const auto len = static_cast<int32_t>(Text.size());
    int32_t pos = 0;
    while (pos < len) {
        const size_t a = Text.find(Marker, static_cast<size_t>(pos));
        // Example: "x#1 A\r#2 B" (length 10) gives {1,5}, because the CR before the marker at 6 is
        // dropped, and then {6,10}. Offsets are indices into Text.
        if (a == std::string::npos || static_cast<int32_t>(a) + 1 >= len)
            break;
        const size_t next = Text.find(Marker, a + 1);
        const int32_t b = next == std::string::npos ? len : static_cast<int32_t>(next);
        // The paragraph break just before the next marker ends the marker's
        // paragraph and is not kept: every part, the last one too, ends with
        // its own last paragraph.
        const int32_t end = (b < len && b > static_cast<int32_t>(a) + 1 && Text[b - 1] == '\r') ? b - 1 : b;
        parts.push_back({static_cast<int32_t>(a), end});
        pos = b;
        // Stops once the next part would begin at or past the last character.
        if (b + 1 >= len)
            break;
    }
    return parts;
}

// A RuntimeError gives its description; any other exception gives what().
std::string ErrorText(const std::exception& e)
{
    if (auto* r = dynamic_cast<const RuntimeError*>(&e))
        return r->description;
    return e.what();
}

} // namespace

// The source and log paths are fixed from strPath at construction; a later change to strPath does
// not reach them.
MaintenanceTools::MaintenanceTools(RecordStore& Store, MaintenanceHost& Host)
    : strRecipeSourceFileName(Store.strPath + "util/Recipe Source.rtf"),
      LogStream(Store.strPath + "Maintenance Log.txt"),
      Store(Store),
      Host(Host)
{
}

int16_t MaintenanceTools::Percent(int64_t Part, int64_t Whole)
{
    // An empty or negative whole counts as done and avoids dividing by zero.
    if (Whole <= 0)
        return 100;
    // Part / Whole x 100 as the progress value takes it: to the nearest whole
    // number, halves to even (record 1 of 38 is 3%, 1 of 8 is 12%).
    const int64_t scaled = Part * 100;
    int64_t p = scaled / Whole;
    const int64_t twice = 2 * (scaled % Whole);
    // For 1 of 38: p=2, twice=48>38, so 3. For 1 of 8: p=12, twice=8 equals Whole and p is even,
    // so 12 stays.
    if (twice > Whole || (twice == Whole && p % 2 != 0))
        ++p;
    // A Part outside 0..Whole is held to the 0..100 range.
    return static_cast<int16_t>(std::clamp<int64_t>(p, 0, 100));
}

bool MaintenanceTools::ReadStockRecipe(int32_t n, std::string& Title, std::string& Rtf)
{
    try {
        // Title and Rtf are assigned only when the read succeeds.
        std::tie(Title, Rtf) = Store.ReadRecipeOrFail(n);
        return true;
    } catch (const std::exception& e) {
        // Writing on would store the recipe as deleted (or as the readers'
        // "No Disk Error"): the tool ends and the stock pair stays as it is.
        Host.Messages().MsgBox("Error updating recipe\nRecipe #" + std::to_string(n) + " of \"" +
                                   Store.strRecipesQDBFileName + "\" cannot be read: " + ErrorText(e) +
                                   "\nThe stock recipes were left as they were.",
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
}

// Counts from the size of the description index through IndexCount; a missing file gives 0, so the
// checks loop zero times.
int32_t MaintenanceTools::CatDCount()
{
    std::error_code ec;
    const auto size = fs::file_size(Store.strCatDINDFileName, ec);
    return ec ? 0 : IndexCount(static_cast<int64_t>(size));
}

// Reopening the description pair is guarded, so missing descriptions do not stop the host from
// getting the new total.
void MaintenanceTools::Recount()
{
    Store.CloseAll();
    Store.OpenQDB_IND_Normal();
    Guarded([&] { Store.OpenCatD(); });
    Host.TotalRecipes(Store.RecalculateTotalRecipes());
}

// Opens and appends on every call, in binary so kCRLF is written as is; a log that cannot be
// opened is passed over.
void MaintenanceTools::LogLine(const std::string& Text)
{
    try {
        std::ofstream out(LogStream, std::ios::binary | std::ios::app);
        out << Text << kCRLF;
    } catch (...) {
    }
}

// ---------------------------------------------------------------- building

bool MaintenanceTools::StoreRecipeisInFile()
{
    // Loads the source document into the reading pane, splits it at '#' and appends each part to
    // the temporary pair. The RTF stored for a part runs from its title to the part's end, so the
    // title line is part of the body.
    ToolTextBox& rtbSee = Host.ReadingPane();
    // Clears a leftover temporary pair, unless a replace marker keeps it.
    AbandonRewrite();
    int32_t written = 0;
    try {
        rtbSee.Clear();
        rtbSee.LoadFile(strRecipeSourceFileName);
        const std::string text = rtbSee.Text();
        for (const Part& p : SplitAtMarkers(text, '#')) {
            // The marker and its number, then blanks and tabs, then the title line.
            int32_t i = p.a;
            // Skips the marker word such as "#12" up to a blank or a line end.
            while (i < p.b && text[i] != ' ' && !IsLineEnd(text[i]))
                ++i;
            while (i < p.b && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            const int32_t titleStart = i;
            while (i < p.b && !IsLineEnd(text[i]))
                ++i;
            const std::string title = text.substr(titleStart, i - titleStart);
            const std::string rtf = rtbSee.RangeRTF(titleStart, p.b - titleStart);
            // A false return gets no message box here; the Attempts callers treat it as already
            // shown.
            if (!Store.AddRecipeTo_QDB_IND(title, rtf, kTempRecFile, kTempIndFile)) {
                AbandonRewrite();
                rtbSee.Clear();
                return false;
            }
            ++written;
        }
    } catch (const std::exception& e) {
        AbandonRewrite();
        Guarded([&] { rtbSee.Clear(); });
        Host.Messages().MsgBox("Error adding recipe.\n" + ErrorText(e), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    Guarded([&] { rtbSee.Clear(); });
    // A document without parts would leave an empty store, so nothing is replaced.
    if (written == 0) {
        AbandonRewrite();
        Host.Messages().MsgBox("No recipe marked with \"#\" was found in \"" + strRecipeSourceFileName +
                                   "\".\nThe recipes were left as they were.",
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // The user's recipes are numbered after the stock recipes: a new count
    // would point their numbers (and every favorite among them) elsewhere.
    Store.CloseAll();
    Store.OpenQDB_IND_Normal();
    Store.RecalculateTotalRecipes();
    const int32_t userRecipes = Store.TotalNumRecords - Store.OriginalNumRecords;
    if (userRecipes > 0 && written != Store.OriginalNumRecords) {
        AbandonRewrite();
        Host.Messages().MsgBox("The source document holds " + std::to_string(written) +
                                   " recipes and the cookbook " + std::to_string(Store.OriginalNumRecords) +
                                   ".\nYour own recipes would be renumbered, so the recipes were left as they were.",
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    return FinishRewrite();
}

bool MaintenanceTools::StoreCatDInFile()
{
    ToolTextBox& rtbSee = Host.ReadingPane();
    const std::string rec = Store.strCatDQDBFileName;
    const std::string ind = Store.strCatDINDFileName;
    const std::string tempRec = Store.strPath + "CategyD Temp.qdb";
    const std::string tempInd = Store.strPath + "CategyD Index Temp.ind";
    // Old temporary description files are cleared only when no replace marker names them.
    if (!fs::exists(Store.ReplaceMarkerFileName())) {
        RemoveQuietly(tempRec);
        RemoveQuietly(tempInd);
    }
    int32_t written = 0;
    try {
        rtbSee.Clear();
        rtbSee.LoadFile(Store.strCatDSourceFileName);
        const std::string text = rtbSee.Text();
        // The description appender writes to the store's description pair:
        // point it at the temporary pair while the new store is built.
        Store.strCatDQDBFileName = tempRec;
        Store.strCatDINDFileName = tempInd;
        // The inner catch restores the real names before rethrowing, so every path leaves the
        // store pointing at its own pair.
        try {
            for (const Part& p : SplitAtMarkers(text, '@')) {
                // The title starts two characters after '@', clamped to the part's end, so "@
                // Soups\r\n..." gives "Soups". The body then skips at most one CR and one LF.
                const int32_t titleStart = std::min(p.a + 2, p.b);
                int32_t titleEnd = titleStart;
                while (titleEnd < p.b && text[titleEnd] != '\r' && text[titleEnd] != '\n')
                    ++titleEnd;
                int32_t body = titleEnd;
                if (body < p.b && text[body] == '\r')
                    ++body;
                if (body < p.b && text[body] == '\n')
                    ++body;
                Store.AddCategoryTo_QDB_IND(text.substr(titleStart, titleEnd - titleStart),
                                            rtbSee.RangeRTF(body, p.b - body));
                ++written;
            }
        } catch (...) {
            Store.strCatDQDBFileName = rec;
            Store.strCatDINDFileName = ind;
            throw;
        }
        Store.strCatDQDBFileName = rec;
        Store.strCatDINDFileName = ind;
        // An empty document throws, so the old pair stays and the catch below cleans up.
        if (written == 0)
            throw RuntimeError(62, "No description marked with \"@\" was found in \"" +
                                       Store.strCatDSourceFileName + "\".");
        // Runs after the names are restored, so the real pair is the destination.
        Store.ReplaceRecordPair(tempRec, tempInd, rec, ind);
    } catch (const std::exception& e) {
        if (!fs::exists(Store.ReplaceMarkerFileName())) {
            RemoveQuietly(tempRec);
            RemoveQuietly(tempInd);
        }
        Guarded([&] { rtbSee.Clear(); });
        // The descriptions are reopened whether or not the replacement happened.
        Guarded([&] { Store.OpenCatD(); });
        Host.Messages().MsgBox("Error updating the category descriptions\n" + ErrorText(e), MsgButtons::OK,
                               MsgIcon::Critical);
        return false;
    }
    Guarded([&] { rtbSee.Clear(); });
    Guarded([&] { Store.OpenCatD(); });
    return true;
}

bool MaintenanceTools::ReMakeAllCatD()
{
    // The beep sounds on failure as well as on success.
    const bool done = StoreCatDInFile();
    Host.Beep();
    return done;
}

// Reads lines from StartPos (1-based) through a 64 KiB window and joins them, each ending in a
// single CR. A line exactly "\qqk" ends the record and sets NextPos past that line; it is not
// included in the result. Reaching the end first sets StartPos to -1; otherwise StartPos is
// unchanged.
std::string MaintenanceTools::GetNextRecipieFromDisk(const DataFile& File, int64_t& StartPos, int64_t& NextPos)
{
    std::string result;
    const int64_t length = File.Length();
    int64_t pos = StartPos;   // 1-based
    constexpr int64_t kChunk = 64 * 1024;
    std::string buffer;
    int64_t bufferAt = pos;
    // Returns -1 past the length or when a read yields nothing. A position outside the window
    // reloads it starting there, from the 0-based offset p-1.
    auto byteAt = [&](int64_t p) -> int {
        if (p > length)
            return -1;
        if (p < bufferAt || p >= bufferAt + static_cast<int64_t>(buffer.size())) {
            buffer = File.ReadAt(p - 1, kChunk);
            bufferAt = p;
            if (buffer.empty())
                return -1;
        }
        return static_cast<unsigned char>(buffer[static_cast<size_t>(p - bufferAt)]);
    };
    while (pos <= length) {
        // One line up to CR LF (a lone CR or LF also ends it).
        std::string line;
        int c;
        while ((c = byteAt(pos)) >= 0 && c != '\r' && c != '\n') {
            line += static_cast<char>(c);
            ++pos;
        }
        // CR LF, a lone CR and a lone LF each end one line: "ab\r\ncd" gives "ab" and moves past
        // both bytes.
        if (c == '\r') {
            ++pos;
            if (byteAt(pos) == '\n')
                ++pos;
        } else if (c == '\n') {
            ++pos;
        }
        if (line == "\\qqk") {
            NextPos = pos;
            return result;
        }
        result += line + "\r";
    }
    StartPos = -1;
    NextPos = pos;
    return result;
}

// Scans the whole record file and stores each record's 1-based start as 4 bytes, low byte first:
// start 300 becomes 2C 01 00 00. The index is replaced only if every record ends in "\qqk".
bool MaintenanceTools::MakeIndex()
{
    const std::string recPath = Store.strRecipesQDBFileName;
    const std::string indPath = Store.strRecipesINDFileName;
    std::string index;
    int32_t records = 0;
    bool unended = false;
    try {
        DataFile file;
        file.Open(recPath, false, false);
        const int64_t length = file.Length();
        int64_t pos = 1;
        while (pos <= length) {
            int64_t start = pos, next = pos;
            const std::string record = GetNextRecipieFromDisk(file, start, next);
            if (start == -1) {
                // Whatever follows the last "\qqk" line must be empty lines.
                unended = record.find_first_not_of("\r ") != std::string::npos;
                break;
            }
            // A start above INT32_MAX does not fit a 4-byte entry.
            if (start > INT32_MAX)
                throw RuntimeError(6);
            const auto v = static_cast<uint32_t>(start);
            for (int b = 0; b < 4; ++b)
                index.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
            ++records;
            pos = next;
        }
    } catch (const std::exception& e) {
        Host.Messages().MsgBox("The index was not rebuilt: \"" + recPath + "\" cannot be read.\n" + ErrorText(e),
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    if (records == 0 || unended) {
        Host.Messages().MsgBox("The index was not rebuilt: \"" + recPath +
                                   "\" does not hold records that each end in a line \"\\qqk\".\n"
                                   "The old index was kept.",
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    try {
        // The store is closed before the index is replaced, and Recount reopens it on both paths.
        Store.CloseAll();
        ReplaceWholeFile(indPath, index);
    } catch (const std::exception& e) {
        Recount();
        Host.Messages().MsgBox("Error updating recipe\n" + ErrorText(e), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    Recount();
    return true;
}

// Only reopens and recounts, and always reports success.
bool MaintenanceTools::ReMakeAll()
{
    Store.CloseAll();
    Store.OpenQDB_IND_Normal();
    // TotalRecipes by the store's own rule: the user's deleted recipes do not count.
    Host.TotalRecipes(Store.RecalculateTotalRecipes());
    Host.Beep();
    return true;
}

// Writes the total, six fixed rows and then one row per name in the names file, with the numbers
// the host's word search finds for it. The user's favorites and pictures sets are kept from the
// old file when they hold numbers. Names with no match are collected in EmptyCategories and
// logged.
bool MaintenanceTools::MakeCategoriesFile()
{
    EmptyCategories.clear();
    std::string names;
    try {
        names = ReadWhole(Store.strCategoryNamesFileName);
    } catch (const std::exception& e) {
        Host.Messages().MsgBox("Error reading \"" + Store.strCategoryNamesFileName + "\"\n" + ErrorText(e),
                               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // The user's two sets survive a rebuild of the file.
    std::string favorites = " ", pictures = " ";
    try {
        for (const CategoryEntry& e :
             ParseCategories(ReadWhole(Store.strCategoriesFileName), Store.strCategoriesFileName)) {
            if (e.Name == kMyFavorites && !ParseNumberLine(e.Value).empty())
                favorites = e.Value;
            if (e.Name == kAllWithPictures && !ParseNumberLine(e.Value).empty())
                pictures = e.Value;
        }
    } catch (const std::exception&) {
        // No old file, or one that cannot be read: the sets start empty.
    }
    // Each row is a name line followed by a value line.
    std::string out = PrintedNumber(Host.TotalRecipes()) + kCRLF;
    auto row = [&](const std::string& name, const std::string& value) { out += name + kCRLF + value + kCRLF; };
    row(kMyFavorites, favorites);
    row("BUYING AND PREPARATION TIPS", "");
    row("VIDEO", "");
    row("KNOTS", "");
    row(kAllWithPictures, pictures);
    row(kAllRecipes, "*");
    size_t at = 0;
    while (at < names.size()) {
        // Names are split at runs of CR and LF, and blank names are skipped: "Soups\r\n\r\nPies"
        // gives "Soups" and "Pies".
        size_t end = names.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = names.size();
        std::string name = QStrings::TrimSpaces(names.substr(at, end - at));
        at = end;
        while (at < names.size() && (names[at] == '\r' || names[at] == '\n'))
            ++at;
        if (name.empty())
            continue;
        const std::string numbers = Host.FindRecipeNumbers(name);
        if (ParseNumberLine(numbers).empty()) {
            EmptyCategories.push_back(name);
            continue;
        }
        row(name, numbers);
    }
    try {
        ReplaceWholeFile(Store.strCategoriesFileName, out);
    } catch (const std::exception& e) {
        Host.Messages().MsgBox("Error updating Favorites\n" + ErrorText(e), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // A name the word search found nothing for is no category: the log says
    // which names were left out.
    for (const std::string& name : EmptyCategories)
        LogLine("MakeCategoriesFile: no recipe matches \"" + name + "\"; the category was left out.");
    return true;
}

// ---------------------------------------------------------------- stock rewrites

void MaintenanceTools::BeginRewrite()
{
    // The counts as the files hold them now, and no temporary pair left over.
    Guarded([&] { Store.RecalculateTotalRecipes(); });
    // Runs after the guarded recount, so the rewrite starts from current counts and no leftover
    // temporary pair.
    AbandonRewrite();
}

void MaintenanceTools::AbandonRewrite()
{
    // A marker that stands names the temporary pair as the new recipes: it
    // stays until the store has finished the replacement.
    if (fs::exists(Store.ReplaceMarkerFileName()))
        return;
    RemoveQuietly(Store.strRecipesTempQDBFileName);
    RemoveQuietly(Store.strRecipesTempINDFileName);
}

bool MaintenanceTools::FinishRewrite()
{
    try {
        Store.ReplaceRecordPair(Store.strRecipesTempQDBFileName, Store.strRecipesTempINDFileName,
                                Store.strRecipesQDBFileName, Store.strRecipesINDFileName);
    } catch (const std::exception& e) {
        // Once the marker names the new pair, its files must stay for the
        // next start-up to finish the replacement.
        if (!fs::exists(Store.ReplaceMarkerFileName()))
            AbandonRewrite();
        // The recount is guarded so the message box still appears.
        Guarded([&] { Recount(); });
        Host.Messages().MsgBox("Error updating recipe\n" + ErrorText(e), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    Recount();
    return true;
}

namespace {

enum class OnFailure { Silent, ShowEach };

} // namespace

// Copies stock recipes 1..OriginalNumRecords into the temporary pair, removing every '"' from the
// titles and leaving the RTF as read.
bool MaintenanceTools::KillQuatationMarksInTitles()
{
    BeginRewrite();
    const int32_t count = Store.OriginalNumRecords;
    try {
        for (int32_t n = 1; n <= count; ++n) {
            std::string title, rtf;
            if (!ReadStockRecipe(n, title, rtf)) {
                AbandonRewrite();
                return false;
            }
            title = QStrings::ReplaceStr(title, "\"", "");
            if (!Store.AddRecipeTo_QDB_IND(title, rtf, kTempRecFile, kTempIndFile)) {
                AbandonRewrite();
                return false;
            }
        }
    } catch (const std::exception& e) {
        AbandonRewrite();
        Host.Messages().MsgBox("Error updating recipe\n" + ErrorText(e), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    return FinishRewrite();
}

namespace {

// Runs Attempt up to MaintenanceTools::kStepAttempts times. Returns true when
// one attempt succeeded. A failure whose message the attempt has not shown
// itself is shown after each attempt (ShowEach) or after the last (Silent).
bool Attempts(MessageService& messages, OnFailure mode,
              const std::function<bool(std::string& error, bool& shown)>& attempt)
{
    // shown is reset for each try. ShowEach shows a box after every failed try, Silent only after
    // the last, and an error shown by the attempt itself is never shown again.
    for (int tries = 1; tries <= MaintenanceTools::kStepAttempts; ++tries) {
        std::string error;
        bool shown = false;
        if (attempt(error, shown))
            return true;
        const bool last = tries == MaintenanceTools::kStepAttempts;
        if (!shown && (mode == OnFailure::ShowEach || last))
            messages.MsgBox("Error updating recipe\n" + error, MsgButtons::OK, MsgIcon::Critical);
    }
    return false;
}

} // namespace

// Each non-blank recipe is loaded into the pane, set to font size 12 and read back as RTF. A blank
// title is written as an empty record. The stop lambda abandons the rewrite, hides the progress
// and clears the pane.
bool MaintenanceTools::FormatAllRecipes()
{
    BeginRewrite();
    ProgressReporter& progress = Host.Progress();
    ToolTextBox& rtbSee = Host.ReadingPane();
    progress.Description("Formatting Recipes");
    progress.ShowIt("Formatting Recipes");
    const int32_t count = Store.OriginalNumRecords;
    int32_t blanks = 0;
    auto stop = [&] {
        AbandonRewrite();
        progress.Hide();
        Guarded([&] { rtbSee.Clear(); });
        return false;
    };
    for (int32_t n = 1; n <= count; ++n) {
        std::string title, rtf;
        if (!ReadStockRecipe(n, title, rtf))
            return stop();
        Host.Caption("Formating Recipe # " + std::to_string(n));
        if (title.empty()) {
            // A blank keeps its place as a deleted record, so no recipe after
            // it is renumbered and the search index stays right: nothing to
            // ask, only to note.
            LogLine("FormatAllRecipes: recipe #" + std::to_string(n) +
                    " is blank; it stays in its place as a deleted recipe.");
            ++blanks;
        }
        const bool ok = Attempts(Host.Messages(), OnFailure::Silent, [&](std::string& error, bool& shown) {
            try {
                if (title.empty()) {
                    if (!Store.AddRecipeTo_QDB_IND("", "", kTempRecFile, kTempIndFile)) {
                        shown = true;
                        return false;
                    }
                    return true;
                }
                rtbSee.TextRTF(rtf);
                rtbSee.SetFontSize(12);
                if (!Store.AddRecipeTo_QDB_IND(title, rtbSee.TextRTF(), kTempRecFile, kTempIndFile)) {
                    shown = true;
                    return false;
                }
                // Progress moves only for non-blank recipes.
                progress.Value(Percent(n, count));
                return true;
            } catch (const std::exception& e) {
                error = ErrorText(e);
                return false;
            }
        });
        if (!ok)
            return stop();
    }
    Guarded([&] { rtbSee.Clear(); });
    // The summary appears before the pair is replaced, so FinishRewrite can still fail after it.
    Host.Messages().MsgBox("Formatting is done.\r(" + std::to_string(blanks) + " blank recipes found.)");
    progress.Done();
    return FinishRewrite();
}

// Reformat changes the pane's contents; each recipe with a title is loaded into the pane,
// reformatted and read back.
bool MaintenanceTools::RewriteEveryStockRecipe(const std::function<void(ToolTextBox&)>& Reformat)
{
    BeginRewrite();
    ToolTextBox& rtbSee = Host.ReadingPane();
    const int32_t count = Store.OriginalNumRecords;
    for (int32_t n = 1; n <= count; ++n) {
        std::string title, stored;
        if (!ReadStockRecipe(n, title, stored)) {
            AbandonRewrite();
            Guarded([&] { rtbSee.Clear(); });
            return false;
        }
        const bool ok = Attempts(Host.Messages(), OnFailure::ShowEach, [&](std::string& error, bool& shown) {
            try {
                // Each try starts again from the stored RTF, so a failed try's changes do not
                // carry over.
                std::string rtf = stored;
                if (!title.empty()) {
                    rtbSee.TextRTF(rtf);
                    Reformat(rtbSee);
                    rtf = rtbSee.TextRTF();
                } else {
                    rtf.clear();   // a blank stays a deleted record
                }
                if (!Store.AddRecipeTo_QDB_IND(title, rtf, kTempRecFile, kTempIndFile)) {
                    shown = true;
                    return false;
                }
                return true;
            } catch (const std::exception& e) {
                error = ErrorText(e);
                return false;
            }
        });
        if (!ok) {
            AbandonRewrite();
            Guarded([&] { rtbSee.Clear(); });
            return false;
        }
    }
    Guarded([&] { rtbSee.Clear(); });
    return FinishRewrite();
}

bool MaintenanceTools::FormatAllRecipes_YelowTitles()
{
    return RewriteEveryStockRecipe([](ToolTextBox& rtbSee) {
        const std::string text = rtbSee.Text();
        // The title ends at the first line end or tab, and that range from 0 is colored.
        int32_t end = 0;
        while (end < static_cast<int32_t>(text.size()) && !IsLineEnd(text[end]) && text[end] != '\t')
            ++end;
        rtbSee.ColorRange(0, end, kBlueTitle);
    });
}

bool MaintenanceTools::GlobalReplace()
{
    return RewriteEveryStockRecipe([](ToolTextBox& rtbSee) {
        rtbSee.ReplaceAllAfterFirstLine("\\i ", "", 2);
    });
}

// ---------------------------------------------------------------- checks

bool MaintenanceTools::CheckAllCatDs()
{
    // Logs each description title. Titles without "family" are indented by five blanks, so family
    // heads stand out. DoEvents keeps the windows responsive.
    ProgressReporter& progress = Host.Progress();
    progress.ShowIt("Checking Categories");
    const int32_t count = CatDCount();
    for (int32_t i = 1; i <= count; ++i) {
        const std::string title = Store.GetCatTitle(i);
        LogLine(HoldsFamily(title) ? title : "     " + title);
        progress.Value(Percent(i, count));
        Host.DoEvents();
    }
    progress.Done();
    return true;
}

bool MaintenanceTools::CheckCatD_OutlineFromLvw1()
{
    ProgressReporter& progress = Host.Progress();
    progress.ShowIt("Checking Useable Categories");
    const std::vector<std::string> rows = Host.CategoryRows();
    const auto count = static_cast<int32_t>(rows.size());
    for (int32_t i = 1; i <= count; ++i) {
        // A row whose description cannot be shown is passed over; its head title is still read and
        // may be logged.
        Guarded([&] { Host.ShowCatD(rows[static_cast<size_t>(i - 1)]); });
        Host.DoEvents();
        const std::string head = Host.ShownFamilyHeadTitle();
        if (HoldsFamily(head))
            LogLine(head);
        progress.Value(Percent(i, count));
    }
    progress.Done();
    return true;
}

// Checks only titles without "family". When a picture is found, it is drawn and the main window is
// shown. The caption is cleared at the end.
bool MaintenanceTools::TestAllCategoriesForPictures()
{
    ProgressReporter& progress = Host.Progress();
    progress.Description("Checking Cat Picturese");
    progress.ShowIt("Checking Cat Picturese");
    Host.CategoryCaption("Testing...");
    Host.EncyclopediaMode(true);
    const int32_t count = CatDCount();
    for (int32_t i = 1; i <= count; ++i) {
        const std::string title = Store.GetCatTitle(i);
        if (!HoldsFamily(title)) {
            Guarded([&] {
                if (!Host.CheckForAPicture(title).empty()) {
                    Host.UpdatePicture();
                    Host.ShowMainWindow();
                    Host.DoEvents();
                }
            });
        }
        progress.Value(Percent(i, count));
    }
    progress.Done();
    Host.CategoryCaption("");
    return true;
}

} // namespace bb

// Updating a recipe: written over in place when its new text fits the room
// of the old one (the short way), else by rebuilding its record pair under
// new names and putting the new pair in the old one's place (the long way).
#include "store/RecordStore.h"

#include "store/RecordStoreFiles.h"

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace bb {

using namespace files;

namespace {

constexpr int64_t kCopyChunk = 1 << 20;

// Copies `count` bytes from 0-based `from` of `src` to 0-based `to` of `dst`.
void CopyBytes(const DataFile& src, int64_t from, int64_t count, const DataFile& dst, int64_t to)
{
    while (count > 0) {
        std::string chunk = src.ReadAt(from, std::min(count, kCopyChunk));
        if (chunk.empty())
            throw RuntimeError(62);
        dst.WriteAt(to, chunk);
        from += static_cast<int64_t>(chunk.size());
        to += static_cast<int64_t>(chunk.size());
        count -= static_cast<int64_t>(chunk.size());
    }
}

} // namespace

// ---- updating

bool RecordStore::UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title)
{
    try {
        return UpdateRecipe_TheShortWay(n, rtf, title);
    } catch (const RuntimeError& e) {
        msg_.MsgBox("Couldn't update recipe #" + std::to_string(n) + "\n" + e.description, MsgButtons::OK,
                    MsgIcon::None, kAppTitle);
        return false;
    }
}

void RecordStore::ShortWayAttempt(Pair& pr, const std::string& rtf, const std::string& title,
                                  bool& needLongWay)
{
    pr.rec->Close();
    pr.ind->Close();
    DataFile rec, ind;
    Step("open for update", pr.recPath);
    rec.Open(Res(pr.recPath), true, false);
    ind.Open(Res(pr.indPath), false, false);

    int64_t len = rec.Length();
    int64_t start = ReadIndexEntry(ind, pr.k);
    if (start == 0)
        throw RuntimeError(63);
    int64_t next = ReadIndexEntry(ind, pr.k + 1);
    if (next == 0)
        next = len + 1;
    if (start < 1 || next <= start || next > len + 1)
        throw Damaged(ind.Path());

    const int64_t extent = next - start;
    const int64_t needed = static_cast<int64_t>(title.size() + rtf.size()) + 4;
    if (extent < needed) {
        needLongWay = true;
        return;
    }
    // The record's whole extent in one write: title, text, blanks, CR LF.
    std::string record = title + kCRLF + rtf;
    record.append(static_cast<size_t>(extent - needed), ' ');
    record += kCRLF;
    const std::string old = rec.ReadAt(start - 1, extent);
    if (static_cast<int64_t>(old.size()) != extent)
        throw Damaged(rec.Path());
    if (old == record)
        return;   // the record holds these bytes already
    // The old bytes are kept in a journal until the new ones are on the
    // disk: a write that fails or is cut off half way is undone from it, now
    // or at the next start, so the record never stays half old, half new.
    WriteUpdateJournal(FinalPath(rec.Path()), start - 1, old);
    try {
        Step("write in place", rec.Path());
        rec.WriteAt(start - 1, record);
        Step("sync in place", rec.Path());
        rec.Sync();
        Step("remove update journal", UpdateJournalFileName());
        Remove(UpdateJournalFileName());
        SyncFolder(strPath);
    } catch (const RuntimeError&) {
        // The old bytes go back; only then may the journal go. When they
        // cannot, the journal stays and the readers read the old bytes from it.
        try {
            rec.WriteAt(start - 1, old);
            rec.Sync();
            RemoveQuietly(UpdateJournalFileName());
        } catch (const RuntimeError&) {
        }
        throw;
    }
}

bool RecordStore::UpdateRecipe_TheShortWay(int32_t n, const std::string& rtf,
                                           const std::string& rawTitle)
{
    if (n < 1 || n > TotalNumRecords)
        return false;
    // A failed write that is not finished yet comes first.
    if (!WritesAllowed("Error updating recipe"))
        return false;
    const std::string title = CleanTitle(rawTitle);
    // Reading first reopens closed files and asks for the disc when it is out.
    GetRecipeTitle(n);
    try {
        GetRecipeRTF(n);
    } catch (const RuntimeError&) {
    }

    Pair pr = Locate(n);
    bool needLongWay = false;
    bool secondAttempt = false;
    {
        Hourglass busy(wait_);
        try {
            ShortWayAttempt(pr, rtf, title, needLongWay);
        } catch (const RuntimeError& e) {
            // A record that could not be put back is named, and nothing more is tried.
            const std::string unfinished = UnfinishedWork();
            if (e.number != 75 || !unfinished.empty()) {
                msg_.MsgBox("Error updating recipe\n" + (unfinished.empty() ? e.description : unfinished),
                            MsgButtons::OK, MsgIcon::Critical, kAppTitle);
                return false;
            }
            secondAttempt = true;
        }
        if (secondAttempt) {
            // A read-only copy: make both files writable and try once more.
            // An error now reaches the caller.
            for (const std::string& p : {pr.recPath, pr.indPath}) {
                std::string r = Res(p);
                struct stat st;
                if (::stat(r.c_str(), &st) == 0)
                    ::chmod(r.c_str(), st.st_mode | S_IWUSR);
            }
            needLongWay = false;
            try {
                ShortWayAttempt(pr, rtf, title, needLongWay);
            } catch (const RuntimeError&) {
                const std::string unfinished = UnfinishedWork();
                if (unfinished.empty())
                    throw;
                msg_.MsgBox("Error updating recipe\n" + unfinished, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
                return false;
            }
        }
    }
    if (needLongWay)
        return UpdateRecipe_TheLongWay(n, rtf, title);
    try {
        if (OnTitleChanged)
            OnTitleChanged(n, title);
    } catch (...) {
    }
    return true;
}

std::vector<std::string> RecordStore::TempFileNames()
{
    // Nothing is looked for before the file names are derived.
    if (strPath.empty() || strRecipesQDBFileName.empty())
        return {};
    std::vector<std::string> names{Res(strRecipesTempQDBFileName), Res(strRecipesTempINDFileName),
                                   Res(FolderOf(strRecipesQDBFileName) + "Recipes Temp.qdb"),
                                   Res(strPath + "Recipes Replace Temp.mrk"), Res(strPath + "CategyD Temp.qdb"),
                                   Res(strPath + "CategyD Index Temp.ind")};
    // A rebuild makes its files beside the files it replaces, which may lie
    // elsewhere when they are links.
    for (const std::string* p : {&strRecipesQDBFileName, &strCustomQDBFileName})
        names.push_back(FolderOf(FinalPath(Res(*p))) + "Recipes Temp.qdb");
    for (const std::string* p : {&strRecipesINDFileName, &strCustomINDFileName})
        names.push_back(FolderOf(FinalPath(Res(*p))) + "Recipes Index Temp.ind");
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void RecordStore::RemoveTempFiles()
{
    for (const std::string& p : TempFileNames())
        RemoveQuietly(p);
}

bool RecordStore::UpdateRecipe_TheLongWay(int32_t n, const std::string& rtf,
                                          const std::string& rawTitle)
{
    if (n < 1 || n > TotalNumRecords)
        return false;
    if (!WritesAllowed("Error updating recipe"))
        return false;
    if (EditMode)
        msg_.MsgBox("Doing a long update.\rPlease wait...", MsgButtons::OK, MsgIcon::None, kAppTitle);
    return RebuildPair(n, rtf, rawTitle, false);
}

bool RecordStore::UpdateRecipe_customOnly(int32_t n, const std::string& rtf, const std::string& rawTitle)
{
    if (n <= OriginalNumRecords || n > TotalNumRecords)
        return false;
    if (!WritesAllowed("Error updating recipe"))
        return false;
    return RebuildPair(n, rtf, rawTitle, true);
}

bool RecordStore::RebuildPair(int32_t n, const std::string& rtf, const std::string& rawTitle,
                              bool reappendTail)
{
    const std::string title = CleanTitle(rawTitle);
    Pair pr = Locate(n);
    Hourglass busy(wait_);
    pr.rec->Close();
    pr.ind->Close();
    RemoveTempFiles();

    // Each rebuilt file is made beside the one it replaces, so that the
    // replacement is a rename within one folder. A file reached through a
    // symbolic link is replaced where the link leads, and the link stays.
    const std::string recPath = FinalPath(Res(pr.recPath));
    const std::string indPath = FinalPath(Res(pr.indPath));
    if (recPath.empty() || indPath.empty()) {
        msg_.MsgBox("Error updating recipe\nThe file \"" + Res(recPath.empty() ? pr.recPath : pr.indPath) +
                        "\" is a link that leads back to itself.",
                    MsgButtons::OK, MsgIcon::Critical, kAppTitle);
        return false;
    }
    const std::string tempRec = FolderOf(recPath) + "Recipes Temp.qdb";
    const std::string tempInd = FolderOf(indPath) + "Recipes Index Temp.ind";
    RemoveQuietly(tempRec);
    RemoveQuietly(tempInd);
    bool committed = false;
    try {
        DataFile src, srcInd;
        src.Open(recPath, false, false);
        srcInd.Open(indPath, false, false);
        const int64_t L = src.Length();
        const int64_t indLen = srcInd.Length();
        if (indLen % 4 != 0)
            throw Damaged(indPath);
        const int32_t count = static_cast<int32_t>(indLen / 4);
        if (pr.k < 1 || pr.k > count)
            throw RuntimeError(63);
        std::string raw = srcInd.ReadAt(0, indLen);
        std::vector<int64_t> entry(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            entry[i] = FromLittleEndian(raw, static_cast<size_t>(i) * 4);
            if (entry[i] < 1 || entry[i] > L || (i > 0 && entry[i] <= entry[i - 1]))
                throw Damaged(indPath);
        }

        DataFile trec, tind;
        Step("create temporary files", tempRec);
        trec.Open(tempRec, true, true);
        trec.Truncate(0);
        tind.Open(tempInd, true, true);
        tind.Truncate(0);

        // Everything before record k, byte for byte, with its entries.
        const int64_t start = entry[pr.k - 1];
        Step("copy head", tempRec);
        CopyBytes(src, 0, start - 1, trec, 0);
        Step("copy head entries", tempInd);
        tind.WriteAt(0, raw.substr(0, static_cast<size_t>(pr.k - 1) * 4));

        // The new record k.
        AppendTo(trec, tind, title, rtf);

        if (reappendTail) {
            // Every later record read back as title and text and appended
            // again, so each gets a fresh entry. A record that cannot be read
            // ends the rebuild: it is never written back as a deleted one.
            OpenQDB_IND_Normal();
            const int32_t first = n - pr.k;   // the number before the pair's first record
            for (int32_t k = pr.k + 1; k <= count; ++k) {
                const std::string laterTitle = ReadTitleOnce(first + k);
                const std::string laterRtf = ReadRTFOnce(first + k);
                AppendTo(trec, tind, laterTitle, laterRtf);
            }
            pr.rec->Close();
            pr.ind->Close();
        } else if (pr.k < count) {
            // Everything after it, moved by delta, with shifted entries.
            const int64_t next = entry[pr.k];
            const int64_t delta = (trec.Length() + 1) - next;
            if (L + delta > INT32_MAX)
                throw RuntimeError(6);
            Step("copy tail", tempRec);
            CopyBytes(src, next - 1, L - (next - 1), trec, trec.Length());
            std::string shifted;
            for (int32_t i = pr.k; i < count; ++i)
                shifted += LittleEndian(static_cast<int32_t>(entry[i] + delta));
            Step("copy tail entries", tempInd);
            tind.WriteAt(int64_t(pr.k) * 4, shifted);
        }
        Step("sync temporary files", tempRec);
        trec.Sync();
        tind.Sync();
        trec.Close();
        tind.Close();
        src.Close();
        srcInd.Close();

        ReplacePair(tempRec, tempInd, recPath, indPath, committed);
    } catch (const RuntimeError& e) {
        if (!committed) {
            RemoveQuietly(tempRec);
            RemoveQuietly(tempInd);
            RemoveTempFiles();
            msg_.MsgBox("Error updating recipe\n" + e.description, MsgButtons::OK, MsgIcon::Critical,
                        kAppTitle);
            return false;
        }
        // The new pair is complete and named by the marker.
        std::string unfinished;
        switch (SettleReplacement(tempRec, recPath, tempInd, indPath, unfinished)) {
        case Settled::Finished:
            break;
        case Settled::RolledBack:
            msg_.MsgBox("Error updating recipe\n" + e.description, MsgButtons::OK, MsgIcon::Critical,
                        kAppTitle);
            return false;
        case Settled::Pending:
            // Stored, and finished as soon as the file can be replaced: the
            // recipe reads as changed, but the user is told what waits.
            msg_.MsgBox("Error updating recipe\n" + unfinished, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
            break;
        }
    }
    try {
        if (OnTitleChanged)
            OnTitleChanged(n, title);
    } catch (...) {
    }
    return true;
}

} // namespace bb

// Replacing a whole record pair (the long update and the batch rewrites of
// the maintenance tools), the journals of appends and in-place rewrites, and
// the recovery of what a crash or a failed write left unfinished.
//
// The rules:
// - A pair is replaced by renaming complete new files over the old ones. The
//   marker "Recipes Replace.mrk" names both renames; once it stands, the new
//   pair is the recipes. A failure before it leaves the old pair; a failure
//   after it finishes the renames when it can, keeps the old pair when no
//   file was renamed yet, and otherwise leaves the marker: the readers then
//   read the new files, and every write waits until the renames are done.
// - An append keeps the two files' old lengths in "Recipes Append.jnl", an
//   in-place rewrite the record's old bytes in "Recipes Update.jnl", until
//   the new bytes are on the disk. A failure puts the old lengths or bytes
//   back; when that cannot be done, the journal stays, the readers see the
//   old state through it, and every write waits until it is put back.
// - Journals and the marker name their files relative to the data folder, so
//   that they still apply after the folder is moved, copied or renamed. A
//   file outside it (where a symbolic link leads) is named by its full path.
#include "store/RecordStore.h"

#include "store/RecordStoreFiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace bb {

using namespace files;

namespace {

const std::string kMarkerHead = "Brinebook pair replacement";
const std::string kAppendHead = "Brinebook append";
const std::string kUpdateHead = "Brinebook in-place rewrite";
const std::string kEnd = "end";

// The complete lines of a text (each ended by LF).
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            break;
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// A whole number written by the journals; false for anything else.
bool ParseLength(const std::string& text, int64_t& out)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::atoll(text.c_str());
    return true;
}

// The whole of a small file of the store's own; "" when it cannot be read.
std::string ReadSmallFile(const std::string& path)
{
    try {
        DataFile f;
        f.Open(path, false, false);
        return f.ReadAt(0, std::min<int64_t>(f.Length(), 64 << 20));
    } catch (const RuntimeError&) {
        return {};
    }
}

// Writes a journal or marker file whole and syncs it; on failure the part
// written is removed again and the error passed on.
void WriteSmallFile(const std::string& path, const std::string& bytes)
{
    DataFile f;
    try {
        f.Open(path, true, true);
        f.Truncate(0);
        f.WriteAt(0, bytes);
        f.Sync();
    } catch (const RuntimeError&) {
        f.Close();
        RemoveQuietly(path);
        throw;
    }
}

// The sentence every writer shows while a failed write is not finished.
std::string UnfinishedText(const std::string& file, const std::string& what, const RuntimeError& e)
{
    return "\"" + file + "\" " + what + " (" + e.description +
           "). Until it can, no recipe can be changed; the recipes read as they were last saved.";
}

} // namespace

// ---------------------------------------------------------------- names

std::string RecordStore::StoredName(const std::string& path)
{
    std::string folders[2] = {strPath, {}};
    if (char* real = ::realpath(strPath.c_str(), nullptr)) {
        folders[1] = std::string(real) + "/";
        std::free(real);
    }
    for (const std::string& folder : folders)
        if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
            return path.substr(folder.size());
    return path;
}

std::string RecordStore::PathOfStoredName(const std::string& name, bool whole)
{
    if (name.empty())
        return {};
    if (!whole)
        return name[0] == '/' ? name : strPath + name;
    // A full path an earlier version wrote: right as it stands while it lies
    // in the data folder; otherwise the folder has moved since, and the file
    // is the one of that name in the folder as it is now.
    if (name.size() > strPath.size() && name.compare(0, strPath.size(), strPath) == 0)
        return name;
    const std::string file = NameOf(name);
    const std::pair<const char*, const std::string*> known[] = {
        {"Recipes.qdb", &strRecipesQDBFileName},       {"Recipes Index.ind", &strRecipesINDFileName},
        {"Custom Recipes.qdb", &strCustomQDBFileName}, {"Custom Recipes Index.ind", &strCustomINDFileName},
        {"CategyD.qdb", &strCatDQDBFileName},          {"CategyD Index.ind", &strCatDINDFileName},
    };
    for (const auto& [known_name, path] : known)
        if (file == known_name)
            return Res(*path);
    for (const char* temp : {"Recipes Temp.qdb", "Recipes Index Temp.ind", "CategyD Temp.qdb", "CategyD Index Temp.ind"})
        if (file == temp)
            return strPath + temp;
    return {};
}

// ---------------------------------------------------------------- what is unfinished

RecordStore::Unfinished RecordStore::ReadUnfinished()
{
    Unfinished u;
    if (strPath.empty())
        return u;

    const std::string marker = ReplaceMarkerFileName();
    if (Exists(marker)) {
        u.marker = true;
        const std::vector<std::string> lines = Lines(ReadSmallFile(marker));
        const bool current = lines.size() == 6 && lines[0] == kMarkerHead && lines[5] == kEnd;
        const bool earlier = lines.size() == 4 && !lines[0].empty() && lines[0][0] == '/';
        if (current || earlier) {
            const size_t at = current ? 1 : 0;
            u.tempRec = PathOfStoredName(lines[at], earlier);
            u.rec = PathOfStoredName(lines[at + 1], earlier);
            u.tempInd = PathOfStoredName(lines[at + 2], earlier);
            u.ind = PathOfStoredName(lines[at + 3], earlier);
            u.markerUnderstood = !u.tempRec.empty() && !u.rec.empty() && !u.tempInd.empty() && !u.ind.empty();
        }
    }

    const std::string append = AppendJournalFileName();
    if (Exists(append)) {
        u.append = true;
        const std::vector<std::string> lines = Lines(ReadSmallFile(append));
        const bool current = lines.size() == 6 && lines[0] == kAppendHead && lines[5] == kEnd;
        const bool earlier = lines.size() == 4;
        if (current || earlier) {
            const size_t at = current ? 1 : 0;
            u.appendRec = PathOfStoredName(lines[at + 2], earlier);
            u.appendInd = PathOfStoredName(lines[at + 3], earlier);
            u.appendComplete = ParseLength(lines[at], u.recLength) && ParseLength(lines[at + 1], u.indLength) &&
                               !u.appendRec.empty() && !u.appendInd.empty();
        }
    }

    const std::string update = UpdateJournalFileName();
    if (Exists(update)) {
        u.update = true;
        const std::string text = ReadSmallFile(update);
        // Four lines, the old bytes, and a last line "end": complete only
        // when every byte is there.
        size_t at = 0;
        std::vector<std::string> head;
        while (head.size() < 4) {
            const size_t nl = text.find('\n', at);
            if (nl == std::string::npos)
                break;
            head.push_back(text.substr(at, nl - at));
            at = nl + 1;
        }
        int64_t length = 0;
        if (head.size() == 4 && head[0] == kUpdateHead && ParseLength(head[2], u.updateAt) &&
            ParseLength(head[3], length) && text.size() == at + static_cast<size_t>(length) + kEnd.size() + 2 &&
            text.compare(at + static_cast<size_t>(length), std::string::npos, "\n" + kEnd + "\n") == 0) {
            u.updateFile = PathOfStoredName(head[1], false);
            u.updateBytes = text.substr(at, static_cast<size_t>(length));
            u.updateComplete = !u.updateFile.empty();
        }
    }
    return u;
}

void RecordStore::OpenReader(DataFile& f, const std::string& path, const Unfinished& u)
{
    if (!u.Any()) {
        f.Open(path, false, false);
        return;
    }
    // The new file of a replacement not finished yet is the one to read.
    std::string from = path;
    if (u.markerUnderstood) {
        if (Exists(u.tempRec) && SameFile(path, u.rec))
            from = u.tempRec;
        else if (Exists(u.tempInd) && SameFile(path, u.ind))
            from = u.tempInd;
    }
    f.Open(from, false, false);
    int64_t limit = -1;
    if (u.appendComplete && SameFile(path, u.appendRec))
        limit = u.recLength;
    else if (u.appendComplete && SameFile(path, u.appendInd))
        limit = u.indLength;
    const bool overlay = u.updateComplete && SameFile(path, u.updateFile);
    if (limit >= 0 || overlay)
        f.View(limit, overlay ? u.updateAt : -1, overlay ? u.updateBytes : std::string());
}

bool RecordStore::WritesAllowed(const std::string& heading)
{
    const std::string unfinished = UnfinishedWork();
    if (unfinished.empty())
        return true;
    msg_.MsgBox(heading + "\n" + unfinished, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
    return false;
}

std::string RecordStore::UnfinishedWork()
{
    const Unfinished u = ReadUnfinished();
    if (!u.Any())
        return {};
    // The readers reopen on what is left.
    CloseAll();
    std::string blocked;
    // A journal goes once what it names is put back.
    auto removeJournal = [&](const std::string& journal, const char* step, std::string& file, std::string& what) {
        file = journal;
        what = "could not be removed";
        Step(step, journal);
        Remove(journal);
        SyncFolder(strPath);
    };
    // Opens a file named by a journal for writing; false when it is not there.
    auto openIfThere = [](DataFile& f, const std::string& path) {
        try {
            f.Open(path, true, false);
            return true;
        } catch (const RuntimeError& e) {
            if (e.number != 53)
                throw;
            return false;
        }
    };
    auto attempt = [&](auto work) {
        std::string file, what;
        try {
            work(file, what);
        } catch (const RuntimeError& e) {
            if (blocked.empty())
                blocked = UnfinishedText(file, what, e);
        }
    };

    if (u.update) {
        // A record rewritten in place gets its old bytes back.
        attempt([&](std::string& file, std::string& what) {
            const std::string journal = UpdateJournalFileName();
            if (u.updateComplete) {
                file = u.updateFile;
                what = "could not be put back as it was";
                DataFile f;
                const bool present = openIfThere(f, u.updateFile);   // else nothing to put back
                const int64_t size = static_cast<int64_t>(u.updateBytes.size());
                // Bytes that do not fit the file are not its record: left alone.
                if (present && f.Length() >= u.updateAt + size && f.ReadAt(u.updateAt, size) != u.updateBytes) {
                    Step("put back record", u.updateFile);
                    f.WriteAt(u.updateAt, u.updateBytes);
                    f.Sync();
                }
            }
            removeJournal(journal, "remove update journal", file, what);
        });
    }

    if (u.append) {
        // An append goes back to the old lengths. A journal cut short was
        // never finished, so the append never began.
        attempt([&](std::string& file, std::string& what) {
            const std::string journal = AppendJournalFileName();
            if (u.appendComplete) {
                what = "could not be put back as it was";
                for (const auto& [path, length] : {std::make_pair(u.appendRec, u.recLength),
                                                   std::make_pair(u.appendInd, u.indLength)}) {
                    file = path;
                    DataFile f;
                    if (!openIfThere(f, path))
                        continue;   // the append had not created it yet
                    if (f.Length() > length) {
                        Step("roll back append", path);
                        f.Truncate(length);
                        f.Sync();
                    }
                }
            }
            removeJournal(journal, "remove append journal", file, what);
        });
    }

    if (u.marker) {
        attempt([&](std::string& file, std::string& what) {
            if (u.markerUnderstood) {
                FinishReplacement(u.tempRec, u.rec, u.tempInd, u.ind, &file, &what);
                return;
            }
            // The marker is written whole or not at all; one that names no
            // files of the store cannot have started a replacement.
            file = ReplaceMarkerFileName();
            what = "could not be removed";
            Step("remove marker", file);
            Remove(file);
            RemoveTempFiles();
        });
    }
    return blocked;
}

// ---------------------------------------------------------------- replacing a pair

void RecordStore::ReplacePair(const std::string& tempRec, const std::string& tempInd,
                              const std::string& rec, const std::string& ind, bool& committed)
{
    // The marker names both replacements. Once it is in place the new pair is
    // complete, and a start-up after a crash finishes what is left to do.
    const std::string marker = ReplaceMarkerFileName();
    const std::string markerTemp = strPath + "Recipes Replace Temp.mrk";
    SyncFolder(FolderOf(tempRec));
    SyncFolder(FolderOf(tempInd));
    Step("write marker", markerTemp);
    WriteSmallFile(markerTemp, kMarkerHead + "\n" + StoredName(tempRec) + "\n" + StoredName(rec) + "\n" +
                                   StoredName(tempInd) + "\n" + StoredName(ind) + "\n" + kEnd + "\n");
    Step("commit marker", marker);
    Rename(markerTemp, marker);
    committed = true;
    FinishReplacement(tempRec, rec, tempInd, ind);
}

void RecordStore::FinishReplacement(const std::string& tempRec, const std::string& rec,
                                    const std::string& tempInd, const std::string& ind, std::string* failing,
                                    std::string* what)
{
    auto at = [&](const std::string& file, const char* text) {
        if (failing)
            *failing = file;
        if (what)
            *what = text;
    };
    // Each rename is done only when its temporary file is still there, so
    // running this again after an interruption is harmless.
    if (Exists(tempRec)) {
        at(rec, "could not be replaced");
        Step("replace record file", rec);
        Rename(tempRec, rec);
    }
    if (Exists(tempInd)) {
        at(ind, "could not be replaced");
        Step("replace index file", ind);
        Rename(tempInd, ind);
    }
    at(ReplaceMarkerFileName(), "could not be removed");
    Step("remove marker", ReplaceMarkerFileName());
    Remove(ReplaceMarkerFileName());
    SyncFolder(strPath);
}

RecordStore::Settled RecordStore::SettleReplacement(const std::string& tempRec, const std::string& rec,
                                                    const std::string& tempInd, const std::string& ind,
                                                    std::string& unfinished)
{
    CloseAll();
    std::string failing, what;
    try {
        FinishReplacement(tempRec, rec, tempInd, ind, &failing, &what);
        return Settled::Finished;
    } catch (const RuntimeError& e) {
        // No file replaced yet: the old pair stays. The marker goes first, so
        // that nothing names the new files when they go.
        if (Exists(tempRec) && Exists(tempInd) && RemoveQuietly(ReplaceMarkerFileName())) {
            SyncFolder(strPath);
            RemoveQuietly(tempRec);
            RemoveQuietly(tempInd);
            return Settled::RolledBack;
        }
        unfinished = UnfinishedText(failing, what, e);
        return Settled::Pending;
    }
}

void RecordStore::ReplaceRecordPair(const std::string& tempRec, const std::string& tempInd,
                                    const std::string& rec, const std::string& ind)
{
    CloseAll();
    if (const std::string unfinished = UnfinishedWork(); !unfinished.empty())
        throw RuntimeError(75, unfinished);
    // A file reached through a symbolic link is replaced where the link
    // leads; the new file is first moved beside it, so that the replacement
    // is a rename within one folder.
    const std::string recTarget = FinalPath(Res(rec));
    const std::string indTarget = FinalPath(Res(ind));
    for (const auto& [target, name] : {std::make_pair(recTarget, rec), std::make_pair(indTarget, ind)})
        if (target.empty())
            throw RuntimeError(75, "The file \"" + Res(name) + "\" is a link that leads back to itself.");
    std::string newRec = tempRec, newInd = tempInd;
    auto beside = [&](std::string& moved, const std::string& target, const std::string& link) {
        const std::string there = FolderOf(target) + NameOf(moved);
        if (FolderOf(moved) == FolderOf(target) || SameFile(FolderOf(moved), FolderOf(target)))
            return;
        Step("move beside", there);
        if (SysRename(moved, there) != 0) {
            const int err = errno;
            if (err == EXDEV)
                throw RuntimeError(75, "The file \"" + Res(link) + "\" is a link to \"" + target +
                                           "\" on another disk, where its new version cannot be put; it was left as it was.");
            ThrowErrno(err);
        }
        moved = there;
    };
    bool committed = false;
    try {
        beside(newRec, recTarget, rec);
        beside(newInd, indTarget, ind);
        ReplacePair(newRec, newInd, recTarget, indTarget, committed);
    } catch (const RuntimeError& e) {
        if (!committed) {
            // The old pair stands; the unfinished marker and moved files go.
            RemoveQuietly(strPath + "Recipes Replace Temp.mrk");
            if (newRec != tempRec)
                RemoveQuietly(newRec);
            if (newInd != tempInd)
                RemoveQuietly(newInd);
            throw;
        }
        std::string unfinished;
        switch (SettleReplacement(newRec, recTarget, newInd, indTarget, unfinished)) {
        case Settled::Finished:
            return;
        case Settled::RolledBack:
            throw;
        case Settled::Pending:
            throw RuntimeError(e.number, unfinished);
        }
    }
}

// ---------------------------------------------------------------- journals

void RecordStore::WriteAppendJournal(const std::string& rec, int64_t recLength, const std::string& ind,
                                     int64_t indLength)
{
    const std::string journal = AppendJournalFileName();
    Step("write append journal", journal);
    WriteSmallFile(journal, kAppendHead + "\n" + std::to_string(recLength) + "\n" + std::to_string(indLength) + "\n" +
                                StoredName(rec) + "\n" + StoredName(ind) + "\n" + kEnd + "\n");
    SyncFolder(strPath);
}

void RecordStore::WriteUpdateJournal(const std::string& rec, int64_t offset, const std::string& oldBytes)
{
    const std::string journal = UpdateJournalFileName();
    Step("write update journal", journal);
    WriteSmallFile(journal, kUpdateHead + "\n" + StoredName(rec) + "\n" + std::to_string(offset) + "\n" +
                                std::to_string(oldBytes.size()) + "\n" + oldBytes + "\n" + kEnd + "\n");
    SyncFolder(strPath);
}

// ---------------------------------------------------------------- start-up

bool RecordStore::RecoverInterruptedUpdate()
{
    recovered_ = true;
    if (strPath.empty())
        return false;
    bool found = ReadUnfinished().Any();
    // What cannot be finished now stays on record; every write waits for it.
    UnfinishedWork();
    if (RemoveLeftoverFiles() > 0)
        found = true;
    return found;
}

} // namespace bb

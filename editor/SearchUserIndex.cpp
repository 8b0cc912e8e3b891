#include "editor/SearchUserIndex.h"

#include "editor/Search.h"
#include "editor/SearchText.h"
#include "store/VirtualList.h"

#include <algorithm>
#include <functional>

namespace bb::Search {

namespace {

// Keeps a flag set for the lifetime of the object.
struct Busy {
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool& flag_;
};

void InsertSorted(std::vector<int32_t>& list, int32_t n)
{
    if (list.empty() || list.back() < n) {
        list.push_back(n);
        return;
    }
    const auto at = std::lower_bound(list.begin(), list.end(), n);
    if (at == list.end() || *at != n)
        list.insert(at, n);
}

bool Contains(const std::vector<int32_t>& list, int32_t n)
{
    return std::binary_search(list.begin(), list.end(), n);
}

} // namespace

UserRecipeIndex::Recipe* UserRecipeIndex::At(int32_t n)
{
    const int64_t k = int64_t(n) - original_;
    return k >= 1 && k <= int64_t(recipes_.size()) ? &recipes_[size_t(k - 1)] : nullptr;
}

const UserRecipeIndex::Recipe* UserRecipeIndex::At(int32_t n) const
{
    return const_cast<UserRecipeIndex*>(this)->At(n);
}

void UserRecipeIndex::Clear()
{
    stamp_.clear();
    folder_.clear();
    complete_ = false;
    original_ = -1;
    total_ = 0;
    written_.clear();
    unreadable_.clear();
    recipes_.clear();
    postings_.clear();
    surrogates_.clear();
    ++version_;
}

bool UserRecipeIndex::Covers(int32_t n) const
{
    return n > original_ && n <= total_ && int64_t(n) - original_ <= int64_t(recipes_.size());
}

void UserRecipeIndex::RecipeWritten(int32_t n, const std::string& StampBefore, const std::string& StampAfter)
{
    if (complete_ && !stamp_.empty() && stamp_ == StampBefore && !StampAfter.empty()) {
        written_.insert(n);
        stamp_ = StampAfter;
    } else {
        complete_ = false;   // every recipe is looked at again
    }
}

void UserRecipeIndex::Unindex(int32_t n, Recipe& r)
{
    if (r.read && !r.deleted) {
        if (r.plain) {
            for (const QString& run : FoldedRuns(QString::fromUtf8(r.text))) {
                auto it = postings_.find(run);
                if (it == postings_.end())
                    continue;
                auto at = std::lower_bound(it->begin(), it->end(), n);
                if (at != it->end() && *at == n)
                    it->erase(at);
                if (it->empty())
                    postings_.erase(it);
            }
        } else {
            surrogates_.erase(n);
        }
    }
    r.read = false;
    r.deleted = true;
    r.text.clear();
    r.hash = r.size = 0;
    ++version_;
}

void UserRecipeIndex::Read(SearchHost& Host, int32_t n)
{
    Recipe* r = At(n);
    if (!r)
        return;
    std::string rtf;
    bool deleted = false;
    try {
        // A deleted recipe (empty title and text) is never a hit.
        deleted = Host.GetRecipeTitle(n).empty();
        if (!deleted) {
            rtf = Host.GetRecipeRTF(n);
            deleted = rtf.empty();
        }
    } catch (...) {
        // Not a hit now; read again at the next update.
        r = At(n);
        if (r)
            Unindex(n, *r);
        unreadable_.insert(n);
        return;
    }
    unreadable_.erase(n);
    r = At(n);   // the host may have run the events
    if (!r)
        return;
    if (deleted) {
        if (!r->read || !r->deleted) {
            Unindex(n, *r);
            r->read = true;
        }
        return;
    }
    const std::size_t hash = std::hash<std::string>{}(rtf);
    if (r->read && !r->deleted && r->hash == hash && r->size == rtf.size())
        return;   // the same text
    Unindex(n, *r);
    const QString text = PlainTextOf(rtf);
    r->read = true;
    r->deleted = false;
    r->hash = hash;
    r->size = rtf.size();
    r->plain = !HasSurrogates(text);
    r->text = text.toUtf8().toStdString();
    ++version_;
    if (r->plain) {
        for (const QString& run : FoldedRuns(text))
            InsertSorted(postings_[run], n);
    } else {
        surrogates_.insert(n);
    }
}

UserRecipeIndex::State UserRecipeIndex::Update(SearchHost& Host, int16_t Generation)
{
    if (updating_)
        return State::Unknown;
    const std::string stamp = Host.RecordsStamp();
    if (stamp.empty())
        return State::Unknown;
    const std::string folder = Host.SearchQDBFileName();
    const int32_t original = Host.OriginalNumRecords();
    const int32_t total = Host.TotalNumRecords();
    if (total < original) {
        Clear();
        return State::Unknown;
    }
    if (original != original_ || folder != folder_) {
        Clear();
        original_ = original;
        folder_ = folder;
    }
    Busy busy(updating_);

    // Which recipes to read: under the stamp the index is current for, those
    // written since, any added since and any that could not be read; else all.
    const bool current = complete_ && stamp == stamp_ && total >= total_;
    std::vector<int32_t> toRead;
    if (current) {
        // Added ones are marked as written: a stopped update leaves them to the next.
        for (int32_t n = total_ + 1; n <= total && n > 0; ++n)
            written_.insert(n);
        toRead.assign(written_.begin(), written_.end());
        toRead.insert(toRead.end(), unreadable_.begin(), unreadable_.end());
        std::sort(toRead.begin(), toRead.end());
        toRead.erase(std::unique(toRead.begin(), toRead.end()), toRead.end());
    } else {
        complete_ = false;
        for (int32_t n = original + 1; n <= total && n > 0; ++n)
            toRead.push_back(n);
    }
    // The numbering as of now: recipes past the total leave the index.
    for (int32_t n = total + 1; n <= original_ + int32_t(recipes_.size()); ++n)
        if (Recipe* r = At(n))
            Unindex(n, *r);
    recipes_.resize(size_t(total - original));
    total_ = total;

    for (int32_t n : toRead) {
        Read(Host, n);
        written_.erase(n);
        try {
            Host.DoEvents();
        } catch (...) {
        }
        if (SearchGeneration != Generation) {
            // The rest is read at the next update; the recipes written
            // meanwhile are still marked.
            if (!current)
                complete_ = false;
            return State::Stopped;
        }
    }
    if (!current) {
        // Current for the stamp the reading began under: a write while the
        // events ran has changed the stamp, so the next update reads again.
        stamp_ = stamp;
        complete_ = true;
        written_.clear();
    }
    return State::Ready;
}

UserRecipeIndex::Query UserRecipeIndex::Prepare(const std::vector<QString>& Words) const
{
    Query q;
    q.words = Words;
    q.version = version_;
    for (const QString& w : Words) {
        // A word of letters and digits is found by the index alone; in any
        // other word each run of letters and digits must stand whole in the text.
        const bool runWord = IsRunWord(w);
        if (!runWord)
            q.textWords.push_back(w);
        const QStringList runs = runWord ? QStringList{Folded(w)} : FoldedRuns(w);
        for (const QString& run : runs) {
            const auto it = postings_.constFind(run);
            if (it == postings_.constEnd())
                q.none = true;
            else
                q.lists.push_back(&*it);
        }
    }
    return q;
}

bool UserRecipeIndex::TextHolds(const Recipe& r, const std::vector<QString>& Words) const
{
    if (Words.empty())
        return true;
    const QString text = QString::fromUtf8(r.text.data(), qsizetype(r.text.size()));
    for (const QString& w : Words)
        if (!FindWholeWord(text, w))
            return false;
    return true;
}

std::vector<int32_t> UserRecipeIndex::Find(const Query& Q) const
{
    std::vector<int32_t> hits;
    if (!Q.none) {
        if (Q.lists.empty()) {
            // No run to look up: every recipe is a candidate.
            for (size_t k = 0; k < recipes_.size(); ++k) {
                const Recipe& r = recipes_[k];
                if (r.read && !r.deleted && r.plain && TextHolds(r, Q.textWords))
                    hits.push_back(original_ + int32_t(k) + 1);
            }
        } else {
            // The shortest list drives; the others are looked up.
            std::vector<const std::vector<int32_t>*> lists = Q.lists;
            std::sort(lists.begin(), lists.end(), [](auto a, auto b) { return a->size() < b->size(); });
            for (int32_t n : *lists.front()) {
                bool hit = true;
                for (size_t i = 1; i < lists.size() && hit; ++i)
                    hit = Contains(*lists[i], n);
                const Recipe* r = hit ? At(n) : nullptr;
                if (r && (Q.textWords.empty() || TextHolds(*r, Q.textWords)))
                    hits.push_back(n);
            }
        }
    }
    // Texts with surrogate pairs: every word by the text.
    if (!surrogates_.empty()) {
        for (int32_t n : surrogates_)
            if (const Recipe* r = At(n); r && TextHolds(*r, Q.words))
                hits.push_back(n);
        std::sort(hits.begin(), hits.end());
    }
    return hits;
}

bool UserRecipeIndex::Holds(int32_t n, const Query& Q) const
{
    const Recipe* r = At(n);
    if (!r || !r->read || r->deleted)
        return false;
    if (!r->plain)
        return TextHolds(*r, Q.words);
    if (Q.none)
        return false;
    for (const std::vector<int32_t>* list : Q.lists)
        if (!Contains(*list, n))
            return false;
    return TextHolds(*r, Q.textWords);
}

} // namespace bb::Search

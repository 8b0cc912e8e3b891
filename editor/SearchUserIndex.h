#pragma once
// The word index of the user's recipes, held in memory: for every run of
// letters and digits (case-folded) the ascending numbers of the user's
// recipes that hold it as a whole word. It is built once from the recipes'
// plain text and kept current by the program's own writes, so that a search
// of the user's recipes costs what its hits cost, not what the number of
// recipes costs.
//
// It answers exactly as RecipeText::HasWholeWord on each recipe: a word made
// only of letters and digits by the index, any other word by a search of the
// recipe's text among the recipes that hold its runs of letters and digits
// (each such run of the word must be a whole run of the text), and a recipe
// whose text holds surrogate pairs by its text alone.
#include <QHash>
#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace bb {

class SearchHost;

namespace Search {

class UserRecipeIndex {
public:
    enum class State {
        Ready,     // the index holds every user recipe as the host has it now
        Unknown,   // the host cannot tell whether a recipe changed (no stamp),
                   // or the index is being brought up to date already
        Stopped,   // SearchGeneration changed while recipes were read
    };

    // Brings the index up to the host's user recipes. While the host's stamp
    // (SearchHost::RecordsStamp) stays as the index last saw it, only the
    // recipes written since (RecipeWritten) are read again; otherwise every
    // user recipe is read, and those whose rich text changed are indexed
    // anew. The events run after every recipe read; when SearchGeneration then
    // differs from Generation the update stops (the next one goes on).
    State Update(SearchHost& Host, int16_t Generation);

    // The program wrote recipe n: StampBefore and StampAfter are the host's
    // stamps around the write. When the index was current at StampBefore,
    // only recipe n is read again at the next update.
    void RecipeWritten(int32_t n, const std::string& StampBefore, const std::string& StampAfter);

    // Words prepared for one search: valid until the index next changes (its
    // Version).
    struct Query {
        std::vector<QString> words;
        std::vector<const std::vector<int32_t>*> lists;   // a run-word's recipes, or of a run of another word
        std::vector<QString> textWords;                    // words found by a search of the text
        bool none = false;                                 // a run no user recipe holds
        unsigned long long version = 0;
    };
    Query Prepare(const std::vector<QString>& Words) const;
    unsigned long long Version() const { return version_; }

    // Whether the index holds recipe n (one of the user's, as of the update).
    bool Covers(int32_t n) const;
    // The recipes that hold every word, ascending. No words: every recipe not deleted.
    std::vector<int32_t> Find(const Query& Q) const;
    // Whether recipe n, which the index covers, holds every word.
    bool Holds(int32_t n, const Query& Q) const;

    void Clear();

private:
    struct Recipe {
        bool read = false;       // indexed under the current numbering
        bool deleted = true;     // no title or no text: never a hit
        bool plain = true;       // no surrogate pair: its runs are in the postings
        std::size_t hash = 0;    // of its rich text
        std::size_t size = 0;
        std::string text;        // its plain text, UTF-8
    };
    // Reads recipe n from the host and indexes it when its text changed.
    void Read(SearchHost& Host, int32_t n);
    void Unindex(int32_t n, Recipe& r);
    bool TextHolds(const Recipe& r, const std::vector<QString>& Words) const;
    Recipe* At(int32_t n);
    const Recipe* At(int32_t n) const;

    std::string folder_;                 // the host's word index, naming its data folder
    std::string stamp_;                  // the host's stamp the index is current for
    bool complete_ = false;              // every recipe up to total_ was read under key_
    bool updating_ = false;
    int32_t original_ = -1;              // OriginalNumRecords: user recipe k is original_ + k
    int32_t total_ = 0;                  // TotalNumRecords as of the last update
    std::set<int32_t> written_;          // read again at the next update
    std::set<int32_t> unreadable_;       // could not be read: tried again at every update
    std::vector<Recipe> recipes_;        // user recipe k at k - 1
    QHash<QString, std::vector<int32_t>> postings_;
    std::set<int32_t> surrogates_;       // recipes searched by their text alone
    unsigned long long version_ = 1;
};

} // namespace Search
} // namespace bb

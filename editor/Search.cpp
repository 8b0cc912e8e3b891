// The word search: index lookups, the intersection driven by the shortest
// number list, the text search of the user's recipes, and the showing step.
#include "editor/Search.h"

#include "editor/SearchText.h"
#include "editor/SearchUserIndex.h"
#include "platform/Cp1252.h"
#include "store/LCase1252.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"
#include "store/WordIndex.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace bb {
namespace Search {

namespace {

int runningSearches = 0;

// Counts a word search as running for the lifetime of the object.
struct RunningSearch {
    RunningSearch() { ++runningSearches; }
    ~RunningSearch() { --runningSearches; }
    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;
};

// Runs one step; an error in it is passed over and the next step runs.
template <class F>
bool Step(F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        return false;
    }
}

// The recipe rows of list model 2: a row made by AddRecipe has the key "k"
// and its number. Chapter rows (keyed by title) and document rows (number 0)
// are not recipes.
bool IsRecipeRow(const VirtualListItem& item)
{
    return item.Num >= 1 && item.Key == "k" + std::to_string(item.Num);
}

// One member of the list of lists: a number list, kept as numbers when every
// token is a number written plainly (as the word index and the list model
// write them), else as its text. Membership is the presence of the token
// with a blank on each side, which for plainly written numbers is equality.
// A line of the word index known to hold plainly written numbers in strictly
// ascending order need not be read into numbers unless it drives the search:
// it is searched in its text, by halves.
struct NumberList {
    std::size_t length = 0;          // characters of the list as text, blanks at both ends
    bool numeric = false;
    bool ascending = false;          // inOrder ascends strictly: it is its own sorted list
    bool inText = false;             // numeric and ascending, kept as its line: `text`
    std::vector<int32_t> inOrder;    // the numbers in the list's order
    std::vector<int32_t> sorted;     // the same, ascending and without repeats (unless ascending)
    std::string text;                // the text, when not numeric; the line, when inText

    static NumberList FromLine(const std::string& line)
    {
        NumberList l;
        l.length = line.size() + 2;
        l.numeric = ParseCanonicalNumberLine(line, l.inOrder);
        if (l.numeric)
            l.Sort();
        else
            l.text = " " + line + " ";
        return l;
    }
    static NumberList FromAscendingLine(std::string line)
    {
        NumberList l;
        l.length = line.size() + 2;
        l.numeric = l.ascending = l.inText = true;
        l.text = std::move(line);
        return l;
    }
    static NumberList FromNumbers(std::vector<int32_t> numbers)
    {
        NumberList l;
        l.length = 1;
        for (int32_t n : numbers)
            l.length += std::to_string(n).size() + 1;
        l.numeric = true;
        l.inOrder = std::move(numbers);
        l.Sort();
        return l;
    }
    void Sort()
    {
        ascending = std::adjacent_find(inOrder.begin(), inOrder.end(), std::greater_equal<int32_t>()) ==
                    inOrder.end();
        if (ascending)
            return;
        sorted = inOrder;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    }
    // Whether the token (its text, and its value when it is a plainly written
    // number) stands in this list.
    bool Holds(const std::string& token, bool plainNumber, int32_t value) const
    {
        if (!numeric)
            return text.find(" " + token + " ") != std::string::npos;
        if (!plainNumber)
            return false;
        if (inText)
            return AscendingLineHolds(text, value);
        const std::vector<int32_t>& s = ascending ? inOrder : sorted;
        return std::binary_search(s.begin(), s.end(), value);
    }
};

// The plain texts of the user's recipes, kept between searches, for hosts
// that cannot tell when recipes change.
RecipeTextCache& RecipeTexts()
{
    static RecipeTextCache cache;
    return cache;
}

// The word index of the user's recipes, kept between searches.
UserRecipeIndex& UserRecipes()
{
    static UserRecipeIndex index;
    return index;
}

} // namespace

bool IsStopWord(const std::string& Token)
{
    return std::string_view(kStopWords).find(" " + Token + " ") != std::string_view::npos;
}

bool HasSearchableWord(std::string Words)
{
    PunctuationToSpaces(Words);
    QStrings tokens;
    int32_t pos = 1;
    for (std::string token = tokens.GetToken(Words, pos, " "); !token.empty();
         token = tokens.GetToken(Words, pos, " "))
        if (!IsStopWord(token))
            return true;
    return false;
}

std::string GetWordNums(const std::string& QdbPath, const std::string& IndPath, std::string& Word)
{
    Word = LCase1252(Word);
    return LookupWordNumbers(QdbPath, IndPath, Word);
}

int RunningSearches() { return runningSearches; }

void RecipeWritten(int32_t RecipeNum, const std::string& StampBefore, const std::string& StampAfter)
{
    UserRecipes().RecipeWritten(RecipeNum, StampBefore, StampAfter);
}

void FindRecipes(SearchHost& Host, std::string& Words, bool OnlyShown)
{
    if (Words.empty())
        return;
    RunningSearch running;
    VirtualList& list = Host.List2();

    // Restricted only to a list of recipes, and not while every recipe is
    // listed (a bare count, tag "*").
    bool restricted = OnlyShown;
    if (restricted) {
        std::string tag;
        Step([&] { tag = Host.List2Tag(); });
        if (tag == "*" || list.VirtualMode)
            restricted = false;
    }
    if (restricted) {
        for (int32_t i = 1; i <= list.Count(); ++i) {
            const VirtualListItem* item = list.Peek(i);
            if (item && !IsRecipeRow(*item)) {
                restricted = false;   // video chapters or document entries
                break;
            }
        }
    }
    Step([&] { Host.HideHeaderImages(); });

    std::vector<NumberList> lists;
    std::string customPart;           // the shown user recipes, in list order
    bool searched = false;
    bool found = false;
    int16_t generation = 0;

    [&] {
        if (restricted) {
            // The shown numbers split by value: stock recipes to be intersected
            // with the index lists, user recipes to be searched by their text.
            // Both keep the list's order, whatever order the list has.
            std::vector<int32_t> shown;
            for (int32_t i = 1; i <= list.Count(); ++i)
                if (const VirtualListItem* item = list.Peek(i))
                    shown.push_back(item->Num);
            if (shown.empty())
                return;   // nothing shown: nothing to search
            int32_t original = 0;
            Step([&] { original = Host.OriginalNumRecords(); });
            std::vector<int32_t> stock;
            for (int32_t n : shown) {
                if (n <= original)
                    stock.push_back(n);
                else
                    customPart += (customPart.empty() ? " " : "") + std::to_string(n) + " ";
            }
            lists.push_back(NumberList::FromNumbers(std::move(stock)));
        }

        PunctuationToSpaces(Words);
        std::string qdb, ind;
        Step([&] {
            qdb = Host.SearchQDBFileName();
            ind = Host.SearchINDFileName();
        });
        QStrings tokens;
        int32_t pos = 1;
        std::vector<WordNumbers> looked;
        bool anyWord = false;
        for (std::string token = tokens.GetToken(Words, pos, " "); !token.empty();
             token = tokens.GetToken(Words, pos, " ")) {
            if (IsStopWord(token))
                continue;
            anyWord = true;
            // A lookup that fails counts as a word with no stock recipes: it
            // still restricts the result.
            WordNumbers numbers;
            if (!Step([&] { numbers = LookupWordNumbersInOrder(qdb, ind, LCase1252(token)); }))
                numbers = WordNumbers();
            looked.push_back(std::move(numbers));
        }
        if (!anyWord) {
            // Nothing to look for (stop words, punctuation): nothing is
            // found, and no earlier hit stays listed as if it were.
            searched = true;
            list.ClearAll();
            generation = SearchGeneration;
            return;
        }

        // The shortest list drives; of equally short ones the earliest.
        const size_t first = lists.size();
        size_t driving = 0;
        std::size_t shortest = lists.empty() ? looked[0].line.size() + 2 : lists[0].length;
        for (size_t i = 0; i < looked.size(); ++i)
            if (looked[i].line.size() + 2 < shortest) {
                shortest = looked[i].line.size() + 2;
                driving = first + i;
            }
        // Every line is read into numbers, but a long ascending one that only
        // answers whether it holds the driving list's numbers.
        for (size_t i = 0; i < looked.size(); ++i) {
            if (first + i != driving && looked[i].order == LineOrder::Ascending) {
                lists.push_back(NumberList::FromAscendingLine(std::move(looked[i].line)));
                continue;
            }
            lists.push_back(NumberList::FromLine(looked[i].line));
            const NumberList& l = lists.back();
            Step([&] {
                NoteWordNumbersOrder(looked[i].token,
                                     l.numeric && l.ascending ? LineOrder::Ascending : LineOrder::Other);
            });
        }

        searched = true;
        list.ClearAll();
        generation = SearchGeneration;

        int32_t original = 0;
        Step([&] { original = Host.OriginalNumRecords(); });
        // The lists are this search's own: the pump may run anything, even
        // another search, without touching them.
        const NumberList& drive = lists[driving];
        list.Reserve(static_cast<int32_t>(drive.numeric ? drive.inOrder.size() : 0));
        auto candidate = [&](const std::string& t, bool plainNumber, int32_t value) {
            bool hit = true;
            for (size_t i = 0; i < lists.size() && hit; ++i)
                if (i != driving && !lists[i].Holds(t, plainNumber, value))
                    hit = false;
            int32_t n = value;
            // The index lists stock recipes; anything else in it is damage.
            if (hit && (plainNumber || ParseRecipeNum(t, n)) && n >= 1 && n <= original) {
                bool added = false;
                Step([&] { added = list.AddRecipe(n); });
                found = found || added;
            }
            Step([&] { Host.DoEvents(); });
            return SearchGeneration == generation;
        };
        if (drive.numeric) {
            for (int32_t n : drive.inOrder)
                if (!candidate(std::to_string(n), true, n))
                    return;
        } else {
            std::vector<int32_t> one;
            std::size_t at = 0;
            for (;;) {
                const std::size_t b = drive.text.find_first_not_of(' ', at);
                if (b == std::string::npos)
                    break;
                const std::size_t e = std::min(drive.text.find(' ', b), drive.text.size());
                at = e;
                const std::string t = drive.text.substr(b, e - b);
                const bool plain = ParseCanonicalNumberLine(t, one) && one.size() == 1;
                if (!candidate(t, plain, plain ? one[0] : 0))
                    return;
            }
        }

        // The user's recipes: all of them, or the shown ones of a restricted search.
        if (!(restricted && customPart.empty())) {
            std::string custom;
            Step([&] { custom = FindInCustomRecipes(Host, Words, restricted ? customPart : ""); });
            found = found || !custom.empty();
        }
    }();

    // A search that a newer fill or Cancel stopped leaves everything else to it.
    if (searched && SearchGeneration != generation)
        return;

    Step([&] { Host.SetColumnsForRecipes_X2(); });
    Step([&] {
        if (list.Count() < Host.LinesPerPage2())
            Host.ShowFirstPage2();
    });
    Step([&] { Host.ReportRecipesFound(""); });
    if (found) {
        Step([&] {
            int32_t n = 0;
            if (ParseRecipeNum(QStrings::TrimSpaces(Host.SelectedRowTag2()), n)) {
                Host.CurrentRecipe(n);
                Host.ShowCurRecipePicture();
            }
        });
    } else if (list.Count() == 0) {
        // The recipe on show was no answer of this search.
        Step([&] { Host.ShowNoRecipe(); });
    }
}

std::string FindInCustomRecipes(SearchHost& Host, const std::string& Words, const std::string& NumList)
{
    const int16_t generation = SearchGeneration;
    std::string result = " ";
    if (Words.empty())
        return {};
    VirtualList& list = Host.List2();

    // The words, tokenized once: every candidate is tested for the same words.
    std::vector<QString> words;
    {
        QStrings tokens;
        int32_t wpos = 1;
        for (std::string w = tokens.GetToken(Words, wpos, " "); !w.empty();
             w = tokens.GetToken(Words, wpos, " "))
            words.push_back(FromCp1252(w));
    }

    // Through the index of the user's recipes, when it can be brought up to
    // date: each hit costs a lookup; a restricted search tests its candidates.
    UserRecipeIndex& index = UserRecipes();
    UserRecipeIndex::State state = UserRecipeIndex::State::Unknown;
    Step([&] { state = index.Update(Host, generation); });
    if (state == UserRecipeIndex::State::Stopped)
        return {};

    std::string stamp;
    if (state == UserRecipeIndex::State::Unknown)
        Step([&] { stamp = Host.RecordsStamp(); });
    const bool indexed = state == UserRecipeIndex::State::Ready;
    UserRecipeIndex::Query query;
    if (indexed)
        query = index.Prepare(words);

    if (indexed && NumList.empty()) {
        std::vector<int32_t> hits;
        Step([&] { hits = index.Find(query); });
        for (int32_t n : hits) {
            if (Step([&] { list.AddRecipe(n); }))
                result += std::to_string(n) + " ";
            Step([&] { Host.DoEvents(); });
            if (SearchGeneration != generation)
                break;
        }
        return result == " " ? std::string() : result;
    }

    QStrings candidates;   // continued from one candidate to the next
    int32_t pos = 1;
    // The next candidate from NumList; tokens that are not numbers are passed over.
    auto nextFromList = [&]() -> int32_t {
        for (std::string t = candidates.GetToken(NumList, pos, " "); !t.empty();
             t = candidates.GetToken(NumList, pos, " ")) {
            int32_t n = 0;
            if (ParseRecipeNum(t, n) && n >= 0)
                return n;
        }
        return -1;
    };

    int32_t n = -1;
    if (!NumList.empty())
        n = nextFromList();
    else
        Step([&] { n = Host.OriginalNumRecords() + 1; });

    while (n != -1) {
        int32_t total = 0;
        Step([&] { total = Host.TotalNumRecords(); });
        if (n > total)
            break;
        bool hit = false;
        Step([&] {
            if (n < 1)
                return;
            if (indexed && index.Covers(n)) {
                if (query.version != index.Version())
                    query = index.Prepare(words);
                hit = index.Holds(n, query);
                return;
            }
            // What an earlier search read, while no recipe can have changed.
            const RecipeText* text = nullptr;
            if (!RecipeTexts().Known(n, stamp, text)) {
                // A deleted recipe (empty title and text) is never a hit.
                if (Host.GetRecipeTitle(n).empty()) {
                    RecipeTexts().Deleted(n, stamp);
                    return;
                }
                const std::string rtf = Host.GetRecipeRTF(n);
                if (rtf.empty()) {
                    RecipeTexts().Deleted(n, stamp);
                    return;
                }
                text = &RecipeTexts().Text(n, rtf, stamp);
            }
            if (!text)
                return;   // deleted
            hit = true;
            for (const QString& w : words) {
                if (!text->HasWholeWord(w)) {
                    hit = false;
                    break;
                }
            }
        });
        if (hit && Step([&] { list.AddRecipe(n); }))
            result += std::to_string(n) + " ";
        Step([&] { Host.DoEvents(); });
        if (SearchGeneration != generation)
            break;
        n = NumList.empty() ? n + 1 : nextFromList();
    }
    return result == " " ? std::string() : result;
}

} // namespace Search
} // namespace bb

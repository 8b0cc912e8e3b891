/*
 * Writes a deterministic benchmark cookbook under root/Data. It holds the sample folder's files,
 * stock and user recipes made of invented words, and a word index over the stock recipes. It also
 * holds a categories file, an SQLite FTS5 database with the same recipes and categories, and a
 * queries file naming words chosen by how many recipes hold them. One seeded generator drives
 * every choice in a fixed order, so any change in the order of draws changes the whole corpus.
 * ReadQueries reads the queries file back as pairs of role and words.
 */
#include "bench/Corpus.h"

#include "platform/rtf/Rtf.h"
#include "store/Categories.h"
#include "store/WholeFile.h"
#include "store/WordIndex.h"
#include "tools/sampledata/DataFolderBuilder.h"

#include <QString>
#include <QTextDocument>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace bb::bench {

namespace {

// A small deterministic generator, so that every run writes the same corpus.
struct Random {
    // Next mixes an added step into 64 bits. Unit turns the top bits of a draw into a fraction
    // from 0 up to below 1. Below gives 0 to n-1 and needs n above 0.
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    int32_t Below(int32_t n) { return int32_t(Next() % std::uint64_t(n)); }
};

const char* const kSyllables[] = {"ba", "be", "bi", "bo", "bu", "ca", "ce", "co", "da", "de", "di",
                                  "do", "fa", "fe", "fi", "fo", "ga", "ge", "go", "ha", "he", "hi",
                                  "ka", "ke", "ki", "la", "le", "li", "lo", "lu", "ma", "me", "mi",
                                  "mo", "mu", "na", "ne", "ni", "no", "pa", "pe", "pi", "po", "ra",
                                  "re", "ri", "ro", "ru", "sa", "se", "si", "so", "ta", "te", "ti",
                                  "to", "va", "ve", "vo", "za", "zo", "sh", "st", "tr", "cr", "br"};

// `count` different lower-case words of two to five syllables, none a stop word.
std::vector<std::string> Vocabulary(int32_t count, Random& rnd)
{
    const int n = int(sizeof kSyllables / sizeof *kSyllables);
    // Seeding `seen` with the stop words keeps them out of the vocabulary, and `seen` also rejects
    // repeats, so the loop draws until `count` distinct words exist.
    std::set<std::string> seen = {"and", "or", "a", "the", "of", "for"};
    std::vector<std::string> words;
    while (int32_t(words.size()) < count) {
        std::string w;
        // 2 + Below(4) gives two to five syllables.
        const int parts = 2 + rnd.Below(4);
        for (int i = 0; i < parts; ++i)
            w += kSyllables[rnd.Below(n)];
        if (seen.insert(w).second)
            words.push_back(w);
    }
    return words;
}

// Word ranks drawn with a Zipf-like law: a few words in most recipes, most
// words in a few dozen.
struct WordDraw {
    // Running sums of 1/(r+3.7)^1.05, normalised so that the last entry is 1.
    std::vector<double> cumulative;
    explicit WordDraw(int32_t count)
    {
        double sum = 0;
        cumulative.reserve(std::size_t(count));
        for (int32_t r = 0; r < count; ++r) {
            // Rank 0 weighs about 0.253 and rank 99 about 0.0077, so the most common word is drawn
            // some 33 times as often as the hundredth.
            sum += 1.0 / std::pow(r + 3.7, 1.05);
            cumulative.push_back(sum);
        }
        for (double& c : cumulative)
            c /= sum;
    }
    int32_t operator()(Random& rnd) const
    {
        // The first rank whose running sum is not below a uniform draw: with sums 0.3, 0.5 and
        // 1.0, a draw of 0.4 gives rank 1.
        return int32_t(std::lower_bound(cumulative.begin(), cumulative.end(), rnd.Unit()) -
                       cumulative.begin());
    }
};

struct Recipe {
    std::string title;
    std::string text;   // plain text: the title, then the body
};

Recipe MakeRecipe(int32_t n, int32_t length, const std::vector<std::string>& byRank,
                  const WordDraw& draw, Random& rnd, std::vector<int32_t>& ranks)
{
    // The drawn ranks go back to the caller through `ranks`, which builds the word index from
    // them.
    ranks.clear();
    for (int32_t i = 0; i < length; ++i)
        ranks.push_back(draw(rnd));
    Recipe r;
    // The first two drawn words and the number form the title, so length must be at least 2: the
    // words "bado" and "sero" with n 7 give "Bado sero no 7".
    r.title = byRank[std::size_t(ranks[0])] + " " + byRank[std::size_t(ranks[1])] + " no " +
              std::to_string(n);
    // Every vocabulary word begins with a lower-case ASCII letter, and subtracting 32 gives its
    // capital.
    r.title[0] = char(r.title[0] - 32);
    r.text = r.title + "\n";
    int sentence = 0;
    for (int32_t i = 2; i < length; ++i) {
        r.text += byRank[std::size_t(ranks[std::size_t(i)])];
        // A sentence ends only after 12 words, and then with a one-in-four chance at each word;
        // one ending in five also breaks the line. Otherwise one gap in nine is a comma.
        if (++sentence >= 12 && rnd.Below(4) == 0) {
            r.text += (rnd.Below(5) == 0) ? ".\n" : ". ";
            sentence = 0;
        } else {
            r.text += (rnd.Below(9) == 0) ? ", " : " ";
        }
    }
    r.text += ".";
    return r;
}

// A record file and its index built in memory, in the store's format (title,
// CR LF, rich text, CR LF; one little-endian 1-based position per record),
// then written whole: appending 100,000 records one synced write at a time
// would take the generator far longer than the rest.
struct RecordPair {
    std::string records;
    std::string index;
    void Add(const std::string& title, const std::string& body)
    {
        // The byte position of the record's start, counted from 1 and written as four bytes, low
        // byte first. The first record gets 1; after a first record "Ab" with body "xy" (8 bytes
        // with both CR LFs), the second gets 9.
        const auto pos = static_cast<std::uint32_t>(records.size() + 1);
        for (int b = 0; b < 4; ++b)
            index.push_back(static_cast<char>((pos >> (8 * b)) & 0xFF));
        records += title + "\r\n" + body + "\r\n";
    }
};

std::string RichText(const std::string& plain)
{
    QTextDocument doc;
    // The plain text is read as Latin-1, which covers the ASCII words made here.
    doc.setPlainText(QString::fromLatin1(plain.c_str()));
    return WriteRtf(doc);
}

void Check(int rc, sqlite3* db, const char* what)
{
    // SQLITE_DONE and SQLITE_ROW are normal results of a step, not failures.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

void GenerateCorpus(const std::string& root, const std::string& sampleDir, const CorpusSize& size)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string data = root + "/Data/";
    std::filesystem::create_directories(data);
    // Pictures, descriptions, art and help of the sample folder; the recipe
    // files are replaced below.
    sample::BuildDataFolder(QString::fromStdString(sampleDir), QString::fromStdString(data));
    std::fprintf(stderr, "corpus: sample folder %.1f s\n", Seconds(started));

    // A fixed seed; every later draw follows from it in order.
    Random rnd{20};
    const std::vector<std::string> vocabulary = Vocabulary(size.words, rnd);
    std::vector<std::string> byRank = vocabulary;
    // Fisher-Yates shuffle: rank k gets a random word, so how often a word is drawn has nothing to
    // do with where it stands in the vocabulary.
    for (std::size_t i = byRank.size(); i > 1; --i)
        std::swap(byRank[i - 1], byRank[std::size_t(rnd.Below(int32_t(i)))]);
    const WordDraw draw(size.words);

    sqlite3* db = nullptr;
    const std::string dbPath = root + "/fts5.db";
    // An old database is removed, so the tables are created afresh.
    std::filesystem::remove(dbPath);
    if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + dbPath);
    // Journal and sync are off, and one transaction surrounds all inserts; it is committed at the
    // end.
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                           "CREATE VIRTUAL TABLE recipes USING fts5(title UNINDEXED, body);"
                           "CREATE TABLE category(name TEXT, num INTEGER);"
                           "BEGIN;",
                       nullptr, nullptr, nullptr),
          db, "create tables");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO recipes(rowid, title, body) VALUES(?1, ?2, ?3)", -1, &insert,
                             nullptr),
          db, "prepare insert");
    // The title is stored beside the text (which begins with it), so that a
    // query can list each hit with its title, as the recipe list does.
    auto addToFts = [&](int32_t n, const std::string& title, const std::string& text) {
        // SQLITE_STATIC is enough because the step runs while the strings are still alive; reset
        // readies the statement for the next row.
        sqlite3_bind_int(insert, 1, n);
        sqlite3_bind_text(insert, 2, title.c_str(), int(title.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, text.c_str(), int(text.size()), SQLITE_STATIC);
        Check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    };

    // Stock recipes: records, word index and FTS5 rows from the same text.
    // The longest recipe stands in the middle.
    RecordPair stock;
    std::vector<std::vector<int32_t>> numbersOf(vocabulary.size());   // by rank
    std::vector<int32_t> lastDoc(vocabulary.size(), 0);
    std::vector<int32_t> ranks;
    // The long recipe is number stock/2 (at least 1) with 4000 words; the others have 150 to 300.
    const int32_t longOne = std::max(1, size.stock / 2);
    for (int32_t n = 1; n <= size.stock; ++n) {
        const int32_t length = n == longOne ? 4000 : 150 + rnd.Below(151);
        Recipe r = MakeRecipe(n, length, byRank, draw, rnd, ranks);
        // Every word of the vocabulary stands in some recipe.
        if (n <= size.words) {
            // Recipe n adds the word of rank words - n, so recipes 1 up to min(stock, words) each
            // give one more rank, from the rarest downward, a sure recipe.
            const std::string& extra = byRank[std::size_t(size.words - n)];
            r.text += " " + extra + ".";
            ranks.push_back(size.words - n);
        }
        for (int32_t k : ranks)
            if (lastDoc[std::size_t(k)] != n) {
                lastDoc[std::size_t(k)] = n;
                numbersOf[std::size_t(k)].push_back(n);
            }
        stock.Add(r.title, RichText(r.text));
        addToFts(n, r.title, r.text);
        if (n % 20000 == 0)
            std::fprintf(stderr, "corpus: %d stock recipes %.1f s\n", n, Seconds(started));
    }
    // The word index holds every drawn word. The titles' "no" and numbers are
    // left out, to stay within the 32,767 words an index may hold.
    std::vector<WordIndexEntry> entries;
    entries.reserve(vocabulary.size() + 1);
    for (std::size_t k = 0; k < byRank.size(); ++k)
        entries.push_back({byRank[k], std::move(numbersOf[k])});
    std::sort(entries.begin(), entries.end(),
              [](const WordIndexEntry& a, const WordIndexEntry& b) { return a.word < b.word; });
    WriteWordIndex(data + "Search.qdb", data + "Search.ind", entries);
    ReplaceWholeFile(data + "Recipes.qdb", stock.records);
    ReplaceWholeFile(data + "Recipes Index.ind", stock.index);
    // Frees the memory of the stock records before the user's recipes are built.
    stock = {};
    std::fprintf(stderr, "corpus: word index written %.1f s\n", Seconds(started));

    // The user's recipes.
    RecordPair custom;
    for (int32_t i = 1; i <= size.custom; ++i) {
        // User recipes are numbered after the stock ones; they go into the FTS5 database but not
        // into the word index written above.
        const int32_t n = size.stock + i;
        Recipe r = MakeRecipe(n, 150 + rnd.Below(151), byRank, draw, rnd, ranks);
        custom.Add(r.title, RichText(r.text));
        addToFts(n, r.title, r.text);
    }
    ReplaceWholeFile(data + "Custom Recipes.qdb", custom.records);
    ReplaceWholeFile(data + "Custom Recipes Index.ind", custom.index);

    // Categories: favorites, pictures, and ordinary categories of 100 up to
    // largestCategory recipes (stock and user recipes, ascending).
    const int32_t total = size.stock + size.custom;
    // Distinct random numbers from 1 to total, kept ascending by the set. The cap at total keeps
    // the loop from waiting for more distinct numbers than exist.
    auto sampleNumbers = [&](int32_t count) {
        std::set<int32_t> s;
        count = std::min(count, total);
        while (int32_t(s.size()) < count)
            s.insert(1 + rnd.Below(total));
        return std::vector<int32_t>(s.begin(), s.end());
    };
    // The categories file: the recipe total on the first line, then a name line and a value line
    // for each category, each line ending in CR LF.
    std::string categories = PrintedNumber(total) + "\r\n";
    auto row = [&](const std::string& name, const std::string& value) {
        categories += name + "\r\n" + value + "\r\n";
    };
    row("MY FAVORITES", FormatNumberLine(sampleNumbers(500)));
    row("BUYING AND PREPARATION TIPS", "");
    row("VIDEO", "");
    row("KNOTS", "");
    row("ALL RECIPES WITH PICTURES", FormatNumberLine(sampleNumbers(total / 5)));
    row("ALL RECIPES", "*");
    sqlite3_stmt* cat = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO category(name, num) VALUES(?1, ?2)", -1, &cat, nullptr),
          db, "prepare category");
    int index = 0;
    // Ordinary categories shrink to two thirds each time until they are below 100: a largest size
    // of 30000 gives 30000, 20000, 13333, 8888 and so on. Only these go into the SQLite category
    // table.
    for (int32_t count = std::min(size.largestCategory, total); count >= 100; count = count * 2 / 3) {
        const std::string name = "CATEGORY " + std::to_string(++index);
        const std::vector<int32_t> nums = sampleNumbers(count);
        row(name, FormatNumberLine(nums));
        for (int32_t n : nums) {
            // SQLITE_TRANSIENT makes SQLite copy the name at each binding.
            sqlite3_bind_text(cat, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(cat, 2, n);
            Check(sqlite3_step(cat), db, "category");
            sqlite3_reset(cat);
        }
    }
    ReplaceWholeFile(data + "Categories.ctg", categories);
    sqlite3_finalize(cat);
    sqlite3_finalize(insert);
    // The commit comes first; then the index on (name, num) is built and FTS5's optimize merges
    // its index segments.
    Check(sqlite3_exec(db, "COMMIT; CREATE INDEX category_name ON category(name, num);"
                           "INSERT INTO recipes(recipes) VALUES('optimize');",
                       nullptr, nullptr, nullptr),
          db, "commit");
    sqlite3_close(db);

    // The queries, chosen by how many stock recipes hold each word.
    auto nearest = [&](double share, const std::set<std::string>& not_) {
        // Picks the word whose number of stock recipes is nearest share × stock, leaving out the
        // given words; on a tie the alphabetically first wins. With 100,000 stock recipes, 0.00083
        // aims at about 83. entries must not be empty.
        const double want = share * size.stock;
        const WordIndexEntry* best = nullptr;
        for (const WordIndexEntry& e : entries)
            if (!not_.count(e.word) &&
                (!best || std::abs(double(e.numbers.size()) - want) <
                              std::abs(double(best->numbers.size()) - want)))
                best = &e;
        return best->word;
    };
    const std::string rare = nearest(0.00083, {});
    const std::string common = nearest(0.85, {});
    const std::string common2 = nearest(0.48, {common});
    const std::string mid1 = nearest(0.20, {});
    const std::string mid2 = nearest(0.12, {mid1});
    // mid3 avoids every word already chosen for the searches that combine words.
    const std::string mid3 = nearest(0.40, {mid1, mid2, common, common2});
    const std::string& first = entries.front().word;
    const std::string& middle = entries[entries.size() / 2].word;
    const std::string& last = entries.back().word;
    // Missing words: before the first, between two neighbours, after the last.
    const std::string between = entries[entries.size() / 3].word + "a";
    std::ofstream q(data + "bench-queries.txt", std::ios::binary);
    // One role, a tab and the words on each line; Bench.cpp looks up these role names.
    q << "first\t" << first << "\n"
      << "middle\t" << middle << "\n"
      << "last\t" << last << "\n"
      << "missing-before\taaa\n"
      << "missing-between\t" << between << "\n"
      << "missing-after\tzzzzzz\n"
      << "rare\t" << rare << "\n"
      << "common\t" << common << "\n"
      << "rare+common\t" << rare << " " << common << "\n"
      << "three words\t" << mid1 << " " << mid2 << " " << mid3 << "\n"
      << "two common\t" << common << " " << common2 << "\n"
      << "category\tCATEGORY 1\n"
      << "long recipe\t" << longOne << "\n";
    std::fprintf(stderr, "corpus: done %.1f s\n", Seconds(started));
}

std::vector<Query> ReadQueries(const std::string& root)
{
    std::ifstream in(root + "/Data/bench-queries.txt", std::ios::binary);
    std::vector<Query> out;
    std::string line;
    while (std::getline(in, line)) {
        // Split at the first tab; a line without a tab is skipped.
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

} // namespace bb::bench

/*
 * Opens the comparison database read-only and prepares its four queries once: matching rows
 * counted, or listed with titles, each over every row or only over one category's row numbers.
 * Count and CountWithTitles choose a query by whether the category is empty. Run binds the words,
 * steps through every hit and resets the statement, so one statement serves every later call. The
 * destructor finalizes all four statements before closing the database.
 */
#include "bench/Fts5.h"

#include <stdexcept>

namespace bb::bench {

Fts5::Fts5(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    auto prepare = [&](const char* sql, sqlite3_stmt** s) {
        if (sqlite3_prepare_v2(db_, sql, -1, s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("FTS5: ") + sqlite3_errmsg(db_));
    };
    prepare("SELECT rowid FROM recipes WHERE recipes MATCH ?1", &all_);
    // Parameter 2 is the category name; the subquery keeps only hits whose rowid is listed for
    // that name in the category table.
    prepare("SELECT rowid FROM recipes WHERE recipes MATCH ?1 AND rowid IN "
            "(SELECT num FROM category WHERE name = ?2)",
            &within_);
    prepare("SELECT rowid, title FROM recipes WHERE recipes MATCH ?1", &allTitles_);
    prepare("SELECT rowid, title FROM recipes WHERE recipes MATCH ?1 AND rowid IN "
            "(SELECT num FROM category WHERE name = ?2)",
            &withinTitles_);
}

Fts5::~Fts5()
{
    for (sqlite3_stmt* s : {all_, within_, allTitles_, withinTitles_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

int64_t Fts5::Count(const std::string& words, const std::string& category)
{
    return Run(category.empty() ? all_ : within_, words, category, false);
}

int64_t Fts5::CountWithTitles(const std::string& words, const std::string& category)
{
    return Run(category.empty() ? allTitles_ : withinTitles_, words, category, true);
}

// Parameter 2 is bound only when a category is given, because only the within_ statements have it.
int64_t Fts5::Run(sqlite3_stmt* s, const std::string& words, const std::string& category, bool titles)
{
    sqlite3_bind_text(s, 1, words.c_str(), int(words.size()), SQLITE_TRANSIENT);
    if (!category.empty())
        sqlite3_bind_text(s, 2, category.c_str(), int(category.size()), SQLITE_TRANSIENT);
    int64_t n = 0;
    // Every hit's rowid, and with titles the title's byte count plus its first byte, goes into
    // this sum so the column reads have a use; it only decides whether -1 is returned.
    int64_t sink = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sink += sqlite3_column_int64(s, 0);
        if (titles) {
            const unsigned char* t = sqlite3_column_text(s, 1);
            sink += sqlite3_column_bytes(s, 1) + (t ? t[0] : 0);
        }
        ++n;
    }
    // Reset returns the statement to its start so the next call can bind and step it again.
    sqlite3_reset(s);
    return sink < 0 ? -1 : n;
}

} // namespace bb::bench

#pragma once
// The same searches over the same texts in SQLite FTS5: every row that holds
// all the words, optionally only among the rows of a category; counted alone,
// or listed with each row's title, as a recipe list shows its hits.
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace bb::bench {

class Fts5 {
public:
    explicit Fts5(const std::string& path);
    ~Fts5();
    Fts5(const Fts5&) = delete;
    Fts5& operator=(const Fts5&) = delete;

    // The number of recipes holding every word (blank separated).
    int64_t Count(const std::string& words, const std::string& category = "");
    // The same recipes with their titles: every hit's title is read.
    int64_t CountWithTitles(const std::string& words, const std::string& category = "");

private:
    int64_t Run(sqlite3_stmt* s, const std::string& words, const std::string& category, bool titles);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* within_ = nullptr;
    sqlite3_stmt* allTitles_ = nullptr;
    sqlite3_stmt* withinTitles_ = nullptr;
};

} // namespace bb::bench

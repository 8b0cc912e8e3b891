#pragma once
// The same searches over the same texts in SQLite FTS5: every row that holds
// all the words, optionally only among the rows of a category.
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

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* within_ = nullptr;
};

} // namespace bb::bench

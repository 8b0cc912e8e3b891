#include "bench/Fts5.h"

#include <stdexcept>

namespace bb::bench {

Fts5::Fts5(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    if (sqlite3_prepare_v2(db_, "SELECT rowid FROM recipes WHERE recipes MATCH ?1", -1, &all_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "SELECT rowid FROM recipes WHERE recipes MATCH ?1 AND rowid IN "
                           "(SELECT num FROM category WHERE name = ?2)",
                           -1, &within_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("FTS5: ") + sqlite3_errmsg(db_));
}

Fts5::~Fts5()
{
    sqlite3_finalize(all_);
    sqlite3_finalize(within_);
    sqlite3_close(db_);
}

int64_t Fts5::Count(const std::string& words, const std::string& category)
{
    sqlite3_stmt* s = category.empty() ? all_ : within_;
    sqlite3_bind_text(s, 1, words.c_str(), int(words.size()), SQLITE_TRANSIENT);
    if (!category.empty())
        sqlite3_bind_text(s, 2, category.c_str(), int(category.size()), SQLITE_TRANSIENT);
    int64_t n = 0;
    int64_t sink = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sink += sqlite3_column_int64(s, 0);
        ++n;
    }
    sqlite3_reset(s);
    return sink < 0 ? -1 : n;
}

} // namespace bb::bench

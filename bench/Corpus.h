#pragma once
// The benchmark cookbook: a data folder of generated stock recipes, user
// recipes, word index, categories and favorites, written through the
// program's own writers, plus the same texts in an SQLite FTS5 table for
// comparison. The queries the benchmarks run are chosen from the generated
// index by how many recipes hold each word, and saved beside the data.
#include <cstdint>
#include <string>
#include <vector>

namespace bb::bench {

struct CorpusSize {
    int32_t stock = 100000;
    int32_t custom = 2000;
    int32_t words = 32767;        // words of the index
    int32_t largestCategory = 10000;
};

// Words the benchmarks search for, by role ("rare", "common", ...): each line
// of "Data/bench-queries.txt" is "role<TAB>words".
struct Query {
    std::string role;
    std::string words;
};

// Writes <root>/Data/... (the sample data folder's support files, then the
// big recipe files over them) and <root>/fts5.db. Prints progress to stderr.
void GenerateCorpus(const std::string& root, const std::string& sampleDir, const CorpusSize& size);

std::vector<Query> ReadQueries(const std::string& root);

} // namespace bb::bench

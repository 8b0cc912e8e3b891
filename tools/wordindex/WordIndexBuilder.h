#pragma once
// Builds the word index of the stock recipes from their plain text. A word is
// a run of letters and digits: the text is lower-cased by code page 1252 rules,
// the word search's punctuation becomes blanks, and every other character that
// is neither a letter nor a digit ends a word as well (the whole-word find of
// the reading pane splits the same way). Stop words and numbers are indexed.
#include "store/WordIndex.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bb {

// The words of `text` in order of appearance (duplicates kept), each lower
// case and encoded in code page 1252. Characters that code page 1252 cannot
// hold end a word.
std::vector<std::string> IndexWordsOf(const QString& text);

// Lower-cases one word by code page 1252 rules (bytes that are not letters stay).
std::string LowerCase1252(const std::string& word);

class WordIndexBuilder {
public:
    // Adds the words of stock recipe `number`'s plain text.
    void AddRecipe(std::int32_t number, const QString& plainText);
    // The entries sorted by byte value, each with its ascending numbers.
    std::vector<WordIndexEntry> Entries() const;
    std::size_t WordCount() const { return words_.size(); }
    // Writes "Search.qdb" and "Search.ind". Throws RuntimeError 6 with a clear
    // message when there are more than 32,767 words.
    void Write(const std::string& qdbPath, const std::string& indPath) const;

private:
    std::map<std::string, std::set<std::int32_t>> words_;
};

} // namespace bb

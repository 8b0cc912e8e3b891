#pragma once
// Checks of the data folder's files, in words for the user. The readers pass
// over damage (a record they cannot find reads as deleted, a word they cannot
// find has no recipes); these checks find it once, at start-up, so that the
// user is told which file is damaged and how, and they serve as the store's
// consistency check of the record pairs.
//
// Every check reads its files and nothing else: no file is ever changed, and
// the work is linear in the files' size.
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

enum class PairKind {
    Recipes,        // title CR LF, rich text, CR LF (blanks allowed before the last CR LF)
    Descriptions,   // as Recipes, closed by an empty line and "\qqk" CR LF
};

// What is wrong with the record pair, or "" when it is sound. A pair whose
// two files are both missing is sound (no custom recipes yet); one half of a
// pair missing is damage. The text names the file and the fault:
// "The file "…/Recipes Index.ind" is damaged: entry 20 ends in the middle (…)."
std::string CheckRecordPair(const std::string& recPath, const std::string& indPath, PairKind kind);

// What is wrong with the word index ("Search.qdb", "Search.ind"), or "" when it
// is sound or absent: fewer words than the length of "Search.ind" promises
// (the search reads only that length, never the entries), or words out of
// byte order or repeated (the lookup stops at the first word past the one
// sought, so an unsorted index hides recipes).
std::string CheckWordIndexFiles(const std::string& qdbPath, const std::string& indPath);

// Why `path` cannot be read as a plain file, as the end of a sentence that
// starts with the file's name ("is a folder, not a file"), or "" when it is a
// plain file. Symbolic links are followed.
std::string FileProblem(const std::string& path);

// A piece of damaged text fit to quote in a message: at most `max` characters,
// control and other unprintable bytes shown as "?".
std::string Printable(const std::string& text, size_t max = 40);

} // namespace bb

#pragma once
// The two reference documents of the data folder and their tables of
// contents: "Knots.htm" on fishing knots and "SEAFOOD-buying and prep.htm" on
// buying and preparing seafood. Each entry of a table becomes one row of the
// second list; choosing it opens the document at the entry's anchor.
// Titles are code page 1252 bytes with their indent; blanks at their ends
// belong to them.
#include <string>
#include <vector>

namespace bb {

struct DocumentEntry {
    const char* Title;    // with its leading blanks
    const char* Anchor;   // "#name", or "" for the document's top
    bool Bold;
};

inline const std::string kKnotsDocument = "Knots.htm";
inline const std::string kTipsDocument = "SEAFOOD-buying and prep.htm";

// The knots table (45 entries) and the tips table (99 entries), in list order.
const std::vector<DocumentEntry>& KnotsTable();
const std::vector<DocumentEntry>& TipsTable();

// The address a row carries: the data folder, the document's file name and
// the entry's anchor.
std::string DocumentAddress(const std::string& dataFolder, const std::string& document,
                            const DocumentEntry& entry);

} // namespace bb

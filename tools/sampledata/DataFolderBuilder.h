#pragma once
// Writes the program's data folder from the sample content. The maintenance
// tools build the stock recipes, the descriptions and the categories file from
// the source documents; pictures, the word index and the window's files are
// drawn or copied here.
//
// Every run refreshes the stock files, except what the user may have changed
// in the program, which is kept as the user left it:
// - the user's own files ("Custom Recipes.qdb", "Custom Recipes Index.ind",
//   "Categories.ctg" and the user's pictures) are written only when missing;
// - the stock recipe pair ("Recipes.qdb", "Recipes Index.ind"), edited and
//   deleted in place in edit mode, is built in a folder of its own and put in
//   only when neither file was changed since this builder last wrote it; a
//   kept pair keeps its word index ("Search.qdb", "Search.ind") too, and the
//   word index alone is kept when the user made it anew;
// - a stock recipe's picture ("Food Photos/<n>.jpg") is written only while
//   the user has neither replaced it (other bytes, or a picture of another
//   type for that recipe) nor removed it.
// The builder tells a change by the manifest kStockManifest: the SHA-256 of
// each of those files as it last wrote them. A file that is neither that nor
// what the builder writes now is the user's. A folder without a manifest (an
// older builder's) keeps every such file that differs from what the builder
// writes now, and a picture missing from it counts as removed. The
// descriptions, the window pictures, the help page, the documents, the art
// and the video cannot be changed in the program and are always refreshed.
#include "tools/sampledata/SampleSource.h"

#include <QString>
#include <QStringList>

#include <string>

namespace bb::sample {

// The builder's record of the stock files it wrote, relative to the data
// folder; the program never reads it.
inline const QString kStockManifest = "util/sampledata.sha256";

struct BuildReport {
    QStringList written;  // files (re)written, relative to the data folder
    QStringList kept;     // the user's files (and "removal of" a picture) left as they were
    QStringList warnings; // e.g. a category whose name no recipe holds
};

// Code page 1252 bytes of a text (characters it cannot hold become "?").
std::string To1252(const QString& text);

// Builds the whole folder. Throws SourceError for bad sample content and
// std::runtime_error when a file cannot be written.
BuildReport BuildDataFolder(const QString& sampleDir, const QString& dataDir);

} // namespace bb::sample

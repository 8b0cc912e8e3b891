#pragma once
// Writes the program's data folder from the sample content. The maintenance
// tools build the stock recipes, the descriptions and the categories file from
// the source documents; pictures, the word index and the window's files are
// drawn or copied here. Stock files are refreshed on every run; the user's
// files ("Custom Recipes.qdb", "Custom Recipes Index.ind", "Categories.ctg"
// and the user's pictures) are written only when they are missing, never
// overwritten.
#include "tools/sampledata/SampleSource.h"

#include <QString>
#include <QStringList>

#include <string>

namespace bb::sample {

struct BuildReport {
    QStringList written;  // files (re)written, relative to the data folder
    QStringList kept;     // the user's files that existed and were left alone
    QStringList warnings; // e.g. a category whose name no recipe holds
};

// Code page 1252 bytes of a text (characters it cannot hold become "?").
std::string To1252(const QString& text);

// Builds the whole folder. Throws SourceError for bad sample content and
// std::runtime_error when a file cannot be written.
BuildReport BuildDataFolder(const QString& sampleDir, const QString& dataDir);

} // namespace bb::sample

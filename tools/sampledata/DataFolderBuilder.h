#pragma once
// Writes the program's data folder from the sample content. Stock files are
// refreshed on every run; the user's files ("Custom Recipes.qdb",
// "Custom Recipes Index.ind", "Categories.ctg" and the user's pictures) are
// written only when they are missing, never overwritten.
#include "tools/sampledata/SampleSource.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace bb::sample {

struct BuildReport {
    QStringList written;  // files (re)written, relative to the data folder
    QStringList kept;     // the user's files that existed and were left alone
    QStringList warnings; // e.g. a category whose name no recipe holds
};

// A record pair in the shared format: each record is the title, CR LF, the
// body and CR LF (description records add an empty line and "\qqk"); the
// index holds the 1-based position of every record as 4 little-endian bytes.
struct RecordPair {
    std::string records;
    std::string index;
    void Add(const std::string& title, const std::string& body, bool descriptionRecord = false);
};

// Code page 1252 bytes of a text (characters it cannot hold become "?").
std::string To1252(const QString& text);

// The rich text of a document, by the project's RTF writer.
std::string RichTextOf(const QTextDocument& doc);

// Builds the whole folder. Throws SourceError for bad sample content and
// std::runtime_error when a file cannot be written.
BuildReport BuildDataFolder(const QString& sampleDir, const QString& dataDir);

} // namespace bb::sample

/*
 * Answers word searches from the word index files alone and rebuilds those files from the stock
 * recipes. FindInWordIndex keeps the recipe numbers common to every non-stop word, and
 * WriteStockWordIndex indexes each stock recipe's plain text.
 */
#include "tools/sampledata/BuilderHost.h"

#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"
#include "store/WordIndex.h"
#include "tools/wordindex/WordIndexBuilder.h"

#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace bb::sample {

std::string FindInWordIndex(const std::string& QdbPath, const std::string& IndPath, const std::string& Words)
{
    static const char* const kStopWords[] = {"and", "or", "a", "the", "of", "for"};
    std::vector<std::int32_t> found;
    bool first = true;
    // Example: for "salmon and dill", "and" is skipped; if salmon gives 3 5 9 and dill gives 5 9
    // 12, the result is 5 9. If every word is a stop word, the list stays empty.
    for (const std::string& w : IndexWordsOf(FromCp1252(Words))) {
        if (std::any_of(std::begin(kStopWords), std::end(kStopWords), [&](const char* s) { return w == s; }))
            continue;
        std::vector<std::int32_t> these = ParseNumberLine(LookupWordNumbers(QdbPath, IndPath, w));
        // std::set_intersection needs sorted input, and duplicates are removed so a number appears
        // once.
        std::sort(these.begin(), these.end());
        these.erase(std::unique(these.begin(), these.end()), these.end());
        if (first) {
            found = these;
            first = false;
            continue;
        }
        std::vector<std::int32_t> both;
        std::set_intersection(found.begin(), found.end(), these.begin(), these.end(), std::back_inserter(both));
        found = both;
    }
    return FormatNumberLine(found);
}

void WriteStockWordIndex(RecordStore& Store)
{
    WordIndexBuilder words;
    // Only numbers 1 to OriginalNumRecords are indexed; recipes numbered above that are left out.
    for (std::int32_t n = 1; n <= Store.OriginalNumRecords; ++n) {
        QTextDocument doc;
        ReadRtf(Store.GetRecipeRTF(n), doc);
        words.AddRecipe(n, doc.toPlainText());
    }
    // The index is written only after every recipe has been read, so a recipe that fails to read
    // leaves the old files as they were.
    words.Write(Store.strSearchQDBFileName, Store.strSearchINDFileName);
}

} // namespace bb::sample

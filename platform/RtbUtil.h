#pragma once
// Procedures that act on a rich-text box: its first visible line and a
// search-and-replace over everything after its first line.
#include <QString>
#include <cstdint>
#include <optional>

namespace bb {

class RichTextBox;

// Replacements made by ReplaceAllInRtb since the program started.
extern std::int32_t ReplaceCount;

// The 0-based number of the first visible display line of box.
int GetFirstVisibleLine(const RichTextBox& box);

// Replaces every occurrence of findText after the box's first line (its text
// up to the first CR, LF or TAB) with replacement, searching with the box's
// Find and options (2 whole word, 4 match case). With italicFilter set, only
// occurrences whose italic state equals it are replaced. Each replacement
// adds one to ReplaceCount. An empty findText changes nothing; the search
// resumes after the inserted text, so a replacement that contains findText
// is not searched again, and an occurrence that ends at the very end of the
// text is replaced like any other.
void ReplaceAllInRtb(RichTextBox& box, const QString& findText, const QString& replacement, int options,
                     std::optional<bool> italicFilter = std::nullopt);

} // namespace bb

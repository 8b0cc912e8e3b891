/*
 * Wraps two rich-text box operations for callers that are given the box: reading its first visible
 * line, and a replace-all that leaves the first line alone and counts its replacements in
 * ReplaceCount.
 */
#include "platform/RtbUtil.h"

#include "platform/RichTextBox.h"

namespace bb {

std::int32_t ReplaceCount = 0;

int GetFirstVisibleLine(const RichTextBox& box)
{
    return box.FirstVisibleLine();
}

void ReplaceAllInRtb(RichTextBox& box, const QString& findText, const QString& replacement, int options,
                     std::optional<bool> italicFilter)
{
    if (findText.isEmpty())
        return;
    // The first line is left alone: the search starts after it and its line end.
    box.SelStart(0);
    // With negate true the selection grows over every character that is not CR, LF or TAB, so it
    // covers the first line; the +1 then steps over its separator. For "Title\rBody", SelLength is
    // 5 and pos 6, the "B".
    box.Span(QStringLiteral("\r\n\t"), true, true);
    int pos = box.SelLength() + 1;
    while (pos <= box.TextLength()) {
        const int hit = box.Find(findText, pos, box.TextLength(), options);
        if (hit < 0)
            break;
        // Find has selected the hit, so SelItalic reads the hit's format and SelText replaces
        // exactly it.
        if (!italicFilter || box.SelItalic() == *italicFilter) {
            box.SelText(replacement);
            ++ReplaceCount;
            pos = hit + int(replacement.size());
        } else {
            pos = hit + 1;
        }
    }
}

} // namespace bb

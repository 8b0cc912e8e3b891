#pragma once
// Recipe bodies for the editor's tests: one written as the store keeps it,
// and the paragraphs of a stored one.
#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

namespace bb::test {

// A stored recipe body as the reading pane would show it.
inline std::string BodyRtf(const std::string& title, const std::string& text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " + title + "\\par\\par " + text +
           "\\par}";
}

// The paragraphs of a stored body, as plain text.
inline std::vector<std::string> Paragraphs(const std::string& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, doc);
    std::vector<std::string> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out.push_back(ToCp1252(b.text()));
    return out;
}

} // namespace bb::test

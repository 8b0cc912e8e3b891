#pragma once
// TEMPORARY: a small writer of the rich text of the sample recipes, used only
// until the project's RTF writer (platform/rtf/Rtf.h, bb::WriteRtf) is
// available; DataFolderBuilder.cpp switches to bb::WriteRtf automatically when
// that header exists. To be removed then.
#include <QTextDocument>

#include <string>

namespace bb::sample {

// Paragraphs with their font (Times New Roman or Arial), size, bold, italic and
// underline, as code page 1252 RTF; every paragraph, the last included, ends
// with \par.
std::string TemporaryWriteRtf(const QTextDocument& doc);

} // namespace bb::sample

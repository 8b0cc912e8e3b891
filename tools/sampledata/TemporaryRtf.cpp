// TEMPORARY: replaced by bb::WriteRtf (platform/rtf/Rtf.h); see TemporaryRtf.h.
#include "tools/sampledata/TemporaryRtf.h"

#include <QStringEncoder>
#include <QTextBlock>
#include <QTextFragment>

#include <cmath>

namespace bb::sample {

namespace {
void AppendText(std::string& out, const QString& text)
{
    for (QChar ch : text) {
        if (ch == QChar::LineSeparator) {
            out += "\\line ";
            continue;
        }
        if (ch == '\t') {
            out += "\\tab ";
            continue;
        }
        // A fresh encoder is made for each character, so an error on one character does not leave
        // hasError set for the next.
        QStringEncoder enc("windows-1252");
        QByteArray b = enc.encode(QString(ch));
        if (enc.hasError() || b.size() != 1) {
            out += "\\u" + std::to_string(static_cast<short>(ch.unicode())) + "?";
            continue;
        }
        auto byte = static_cast<unsigned char>(b[0]);
        if (byte == '\\' || byte == '{' || byte == '}') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += static_cast<char>(byte);
        }
    }
}
} // namespace

std::string TemporaryWriteRtf(const QTextDocument& doc)
{
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 "
        "Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n\\viewkind4\\uc1\\pard";
    // This state matches the "\f0\fs24" the header writes, so apply emits only the codes that
    // change it.
    int font = 0, size = 24;
    bool bold = false, italic = false, underline = false;
    auto apply = [&](const QTextCharFormat& f) {
        std::string codes;
        QStringList families = f.fontFamilies().toStringList();
        // Only the family "Arial" maps to \f1; every other family, or none, falls back to \f0.
        int wantFont = (!families.isEmpty() && families.first() == "Arial") ? 1 : 0;
        // RTF sizes are in half-points, so 11 pt gives \fs22; a format with no size gives 24,
        // which is 12 pt.
        int wantSize = f.fontPointSize() > 0 ? static_cast<int>(std::lround(f.fontPointSize() * 2)) : 24;
        bool wantBold = f.fontWeight() >= QFont::Bold;
        if (wantBold != bold)
            codes += wantBold ? "\\b" : "\\b0";
        if (f.fontItalic() != italic)
            codes += f.fontItalic() ? "\\i" : "\\i0";
        if (f.fontUnderline() != underline)
            codes += f.fontUnderline() ? "\\ul" : "\\ulnone";
        if (wantFont != font)
            codes += "\\f" + std::to_string(wantFont);
        if (wantSize != size)
            codes += "\\fs" + std::to_string(wantSize);
        bold = wantBold;
        italic = f.fontItalic();
        underline = f.fontUnderline();
        font = wantFont;
        size = wantSize;
        // The trailing space ends the last control word, so the text after it is not read as part
        // of it.
        if (!codes.empty())
            out += codes + " ";
    };
    // Start from the document's first format so that the header states it.
    out += "\\f0\\fs24 ";
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \par is written between blocks here and after the last block at the end, so every
        // paragraph, the last included, ends with \par.
        if (block != doc.begin())
            out += "\\par\r\n";
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            apply(frag.charFormat());
            AppendText(out, frag.text());
            any = true;
        }
        // An empty paragraph still applies its block's character format, so the codes for its font
        // and size appear in the output.
        if (!any)
            apply(block.charFormat());
    }
    out += "\\par\r\n}";
    return out;
}

} // namespace bb::sample

// Fuzz target of the RTF reader: any bytes must read without a crash, a
// hang or unbounded memory, and what the writer makes of the result must
// read back to the same text.
#include "platform/rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QString PlainText(const QTextDocument& doc)
{
    return doc.toRawText();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QTextDocument doc;
    bb::ReadRtf(bytes, doc);
    const std::string written = bb::WriteRtf(doc);
    QTextDocument again;
    bb::ReadRtf(written, again);
    if (PlainText(doc) != PlainText(again)) {
        // The writer lost or changed text: show both readings and the RTF
        // written between them, so that the fault can be read off the log.
        std::fprintf(stderr, "read:    %s\nwritten: %s\nreread:  %s\n",
                     PlainText(doc).toUtf8().toHex(' ').constData(), written.c_str(),
                     PlainText(again).toUtf8().toHex(' ').constData());
        std::abort();
    }
    return 0;
}

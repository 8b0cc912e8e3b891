// brinebook-samplevideo OUTPUT.avi [seconds]: writes the sample cooking video
// "Pelorin Video.avi" (1280 seconds unless told).
#include "tools/samplevideo/SampleVideo.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The offscreen platform lets the QGuiApplication start without a display; a platform the
    // caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: brinebook-samplevideo OUTPUT.avi [seconds]\n");
        return 2;
    }
    int seconds = bb::samplevideo::kDefaultSeconds;
    if (argc == 3) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        // A trailing non-digit such as "12x" leaves end on that character and fails here; an empty
        // argument parses as 0 and fails the range check.
        if (!end || *end || n < 1 || n > 36000) {
            std::fprintf(stderr, "brinebook-samplevideo: seconds must be 1 to 36000\n");
            return 2;
        }
        seconds = int(n);
    }
    QString error;
    // A failed write exits with 1, apart from the usage errors that exit with 2.
    if (!bb::samplevideo::WriteSampleVideo(QString::fromLocal8Bit(argv[1]), seconds, &error)) {
        std::fprintf(stderr, "brinebook-samplevideo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

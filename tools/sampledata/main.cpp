// brinebook-sampledata <sample-dir> <data-dir>: writes the data folder.
#include "tools/sampledata/DataFolderBuilder.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: brinebook-sampledata <sample-dir> <data-dir>\n");
        return 2;
    }
    try {
        bb::sample::BuildReport report = bb::sample::BuildDataFolder(
            QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        for (const QString& w : report.warnings)
            std::fprintf(stderr, "brinebook-sampledata: warning: %s\n", qPrintable(w));
        std::printf("brinebook-sampledata: %lld files written", static_cast<long long>(report.written.size()));
        if (!report.kept.isEmpty())
            std::printf(", kept your %s", qPrintable(report.kept.join(", ")));
        std::printf("\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brinebook-sampledata: %s\n", e.what());
        return 1;
    }
}

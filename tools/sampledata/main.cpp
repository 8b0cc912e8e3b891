// brinebook-sampledata <sample-dir> <data-dir>: writes the data folder.
#include "platform/DataFolderLock.h"
#include "tools/sampledata/DataFolderBuilder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Defaulting to the offscreen platform lets the QApplication start without a display, while a
    // platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 when the folder is in use or the build fails, and 0 on
    // success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: brinebook-sampledata <sample-dir> <data-dir>\n");
        return 2;
    }
    // The builder writes the cookbook's stock files: not while Brinebook has
    // the cookbook open.
    const QString dataDir = QString::fromLocal8Bit(argv[2]);
    // The data folder is created first, so its absolute path exists when the lock is made.
    QDir().mkpath(dataDir);
    bb::DataFolderLock lock(QFile::encodeName(QDir(dataDir).absolutePath()).toStdString());
    // Only a lock held elsewhere stops the run; any other result goes on to build. An empty holder
    // name is shown as "Brinebook".
    if (lock.TryLock() == bb::DataFolderLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "brinebook-sampledata: the cookbook in %s is in use by %s; close it first. Nothing was changed.\n",
                     argv[2], lock.Holder().empty() ? "Brinebook" : lock.Holder().c_str());
        return 1;
    }
    try {
        bb::sample::BuildReport report = bb::sample::BuildDataFolder(
            QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        for (const QString& w : report.warnings)
            std::fprintf(stderr, "brinebook-sampledata: warning: %s\n", qPrintable(w));
        // The written files are only counted, while the kept files are listed by name.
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

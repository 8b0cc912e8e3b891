// brinebook-artwork <out-dir>: draws every control picture into <out-dir> as
// PNG files and writes MANIFEST.txt listing each file with its size and use.
#include "tools/artwork/Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    // Unless the caller already chose a platform, the offscreen one is used so the pictures can be
    // drawn with no display; it has to be set before the application object below is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, apart from the 1 that means a file could not be
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: brinebook-artwork <out-dir>\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder and any missing parents, and also succeeds when the
    // folder already exists.
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "brinebook-artwork: cannot create %s\n", argv[1]);
        return 1;
    }
    QFile manifest(out.filePath("MANIFEST.txt"));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "brinebook-artwork: cannot write MANIFEST.txt\n");
        return 1;
    }
    QTextStream list(&manifest);
    list << "# Control pictures drawn by brinebook-artwork (file, width x height in pixels, use)\n";
    int failures = 0;
    for (const bb::art::ArtFile& f : bb::art::ControlPictures()) {
        // A picture that cannot be saved is reported and left out of the manifest, but the loop
        // goes on with the rest; any such failure makes the exit status 1.
        if (!f.image.save(out.filePath(f.name), "PNG")) {
            std::fprintf(stderr, "brinebook-artwork: cannot write %s\n", qPrintable(f.name));
            ++failures;
            continue;
        }
        list << f.name << "\t" << f.image.width() << "x" << f.image.height() << "\t" << f.meaning
             << "\n";
    }
    return failures ? 1 : 0;
}

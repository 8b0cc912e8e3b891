// brinebook-benchcorpus <folder> <sample-dir> [stock recipes] [user recipes]:
// writes the benchmark cookbook into <folder> (Data/ and fts5.db).
#include "bench/Corpus.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);   // the sample builder rewrites rich text in a text box
    if (argc < 3) {
        std::fprintf(stderr, "usage: brinebook-benchcorpus <folder> <sample-dir> [stock] [user]\n");
        return 2;
    }
    bb::bench::CorpusSize size;
    if (argc > 3)
        size.stock = std::atoi(argv[3]);
    if (argc > 4)
        size.custom = std::atoi(argv[4]);
    if (size.stock < 1 || size.custom < 0) {
        std::fprintf(stderr, "brinebook-benchcorpus: bad recipe counts\n");
        return 2;
    }
    // A small cookbook has fewer words and smaller categories.
    if (size.stock < 20000)
        size.words = std::max(200, size.stock / 4);
    size.largestCategory = std::min(size.largestCategory, size.stock / 10 + 100);
    try {
        bb::bench::GenerateCorpus(argv[1], argv[2], size);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brinebook-benchcorpus: %s\n", e.what());
        return 1;
    }
}

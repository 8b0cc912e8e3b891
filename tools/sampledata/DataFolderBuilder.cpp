#include "tools/sampledata/DataFolderBuilder.h"
#include "tools/sampledata/BuilderHost.h"
#include "tools/samplevideo/SampleVideo.h"

#include "platform/FileSystemObject.h"
#include "store/Categories.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"
#include "store/WordIndex.h"
#include "tools/artwork/Artwork.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <stdexcept>

namespace bb::sample {

namespace {

std::string ReadWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QString("cannot write %1: %2").arg(path, f.errorString()).toStdString());
}

void WriteFile(const QString& path, const std::string& bytes)
{
    WriteFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 88))
        throw std::runtime_error("cannot encode a JPEG picture");
    return bytes;
}

} // namespace

std::string To1252(const QString& text)
{
    std::string out;
    for (QChar ch : text) {
        QStringEncoder enc("windows-1252");
        QByteArray b = enc.encode(QString(ch));
        out += (enc.hasError() || b.size() != 1) ? '?' : b[0];
    }
    return out;
}

namespace {

class NoWait : public WaitService {
public:
    void SetHourglass(bool) override {}
};

// Runs one maintenance tool; a tool that failed has said why in a message box.
void RunTool(const char* name, bool done, BuilderHost& host)
{
    if (done && host.messages.shown.empty())
        return;
    std::string why;
    for (const std::string& m : host.messages.shown)
        why += (why.empty() ? "" : "; ") + m;
    throw std::runtime_error(std::string(name) + " failed: " + why);
}

void CopySource(const QString& sampleDir, const QString& name, const QString& dataDir, BuildReport& report)
{
    QFile in(QDir(sampleDir).filePath(name));
    if (!in.open(QIODevice::ReadOnly))
        throw SourceError(("cannot read " + in.fileName()).toStdString());
    WriteFile(QDir(dataDir).filePath(name), in.readAll());
    report.written << name;
}

} // namespace

BuildReport BuildDataFolder(const QString& sampleDir, const QString& dataDir)
{
    const Source source = LoadSource(sampleDir);
    BuildReport report;
    QDir data(dataDir);
    if (!data.mkpath(".") || !data.mkpath("Food Photos") || !data.mkpath("art") || !data.mkpath("util"))
        throw std::runtime_error(("cannot create the data folder " + dataDir).toStdString());
    auto path = [&](const QString& name) { return data.filePath(name); };
    auto stock = [&](const QString& name, const auto& bytes) {
        WriteFile(path(name), bytes);
        report.written << name;
    };
    auto userFileKept = [&](const QString& name) {
        if (!QFileInfo::exists(path(name)))
            return false;
        report.kept << name;
        return true;
    };

    // The source documents go where the tools look for them.
    for (const QString& name : {kRecipeSource, kDescriptionSource, kCategoryNames})
        CopySource(sampleDir, name, dataDir, report);

    // The user's own recipes start as an empty pair.
    for (const char* name : {"Custom Recipes.qdb", "Custom Recipes Index.ind"})
        if (!userFileKept(name))
            stock(name, std::string());

    // The store over the folder, and the tools on a box of their own.
    BuilderHost host;
    NoWait wait;
    FileSystemObject files;
    RecordStore store(host.messages, wait, files);
    store.strPath = QDir::cleanPath(data.absolutePath()).toStdString() + "/";
    store.strPathCD = store.strPath;
    store.DeriveFileNames();
    store.OpenQDB_IND_Normal();
    MaintenanceTools tools(store, host);
    tools.strRecipeSourceFileName = store.strPath + To1252(kRecipeSource);

    // The stock recipes from the recipe source document.
    RunTool("StoreRecipeisInFile", tools.StoreRecipeisInFile(), host);
    RunTool("ReMakeAll", tools.ReMakeAll(), host);
    if (store.OriginalNumRecords != static_cast<int32_t>(source.recipes.size()))
        throw std::runtime_error("the stock recipe pair holds " + std::to_string(store.OriginalNumRecords) +
                                 " recipes, the source document " + std::to_string(source.recipes.size()));
    report.written << "Recipes.qdb" << "Recipes Index.ind";

    // The word index, from the stored recipes as the program shows them.
    WriteStockWordIndex(store);
    report.written << "Search.qdb" << "Search.ind";
    std::vector<std::int32_t> favorites, withPictures;
    for (std::int32_t n = 1; n <= store.OriginalNumRecords; ++n) {
        const Recipe& r = source.recipes[static_cast<std::size_t>(n - 1)];
        if (r.favorite)
            favorites.push_back(n);
        if (r.picture)
            withPictures.push_back(n);
    }

    // The descriptions from the description source document.
    RunTool("ReMakeAllCatD", tools.ReMakeAllCatD(), host);
    report.written << "CategyD.qdb" << "CategyD Index.ind";

    // Categories: the tool's word search per name finds the recipes whose
    // text holds every word of the name; the sample's favorites and pictures
    // set are then put in.
    if (!userFileKept("Categories.ctg")) {
        const std::string qdb = QFile::encodeName(path("Search.qdb")).toStdString();
        const std::string ind = QFile::encodeName(path("Search.ind")).toStdString();
        host.findRecipes = [&](const std::string& name) { return FindInWordIndex(qdb, ind, name); };
        RunTool("MakeCategoriesFile", tools.MakeCategoriesFile(), host);
        for (const std::string& name : tools.EmptyCategories)
            report.warnings << "category \"" + QString::fromStdString(name) + "\" matches no recipe and is left out";
        std::vector<CategoryEntry> rows =
            ParseCategories(ReadWhole(path("Categories.ctg")), store.strCategoriesFileName);
        std::string categories = PrintedNumber(host.totalRecipes) + "\r\n";
        for (CategoryEntry& row : rows) {
            if (row.Name == kMyFavorites)
                row.Value = FormatNumberLine(favorites);
            else if (row.Name == kAllWithPictures)
                row.Value = FormatNumberLine(withPictures);
            categories += row.Name + "\r\n" + row.Value + "\r\n";
        }
        stock("Categories.ctg", categories);
    }
    store.CloseAll();

    // Pictures: the recipes of the pictures set, every description title, and
    // the two first categories that show a picture over the whole pane.
    for (std::int32_t n : withPictures) {
        const Recipe& r = source.recipes[static_cast<std::size_t>(n - 1)];
        stock(QString("Food Photos/%1.jpg").arg(n), Jpeg(art::RecipePlate(r.kind, n)));
    }
    int seed = 100;
    for (const Description& d : source.descriptions)
        stock("Food Photos/" + d.title + ".jpg", Jpeg(art::TopicPicture(d.title, ++seed)));
    stock("Food Photos/MY FAVORITES.jpg", Jpeg(art::CoverPicture("My Favorites", 1)));
    stock("Food Photos/ALL RECIPES.jpg", Jpeg(art::CoverPicture("All Recipes", 2)));

    // Window pictures and the help page.
    stock("RecipeView.jpg", Jpeg(art::MainBackground()));
    stock("EModePach.jpg", Jpeg(art::EncyclopediaPatch()));
    {
        QFile help(QDir(sampleDir).filePath("Help.htm"));
        if (!help.open(QIODevice::ReadOnly))
            throw SourceError(("cannot read " + help.fileName()).toStdString());
        stock("Help.htm", help.readAll());
    }
    // The spell checker's seafood and cooking words (UTF-8 here), one a line
    // in code page 1252 with CR LF.
    {
        QFile in(QDir(sampleDir).filePath("Cooking Words.txt"));
        if (!in.open(QIODevice::ReadOnly))
            throw SourceError(("cannot read " + in.fileName()).toStdString());
        QString words = QString::fromUtf8(in.readAll());
        stock("Cooking Words.txt", To1252(words.replace("\r\n", "\n").replace("\n", "\r\n")));
    }
    // The two reference documents, copied byte for byte.
    for (const char* doc : {"Knots.htm", "SEAFOOD-buying and prep.htm"}) {
        QFile in(QDir(sampleDir).filePath(QString("documents/") + doc));
        if (!in.open(QIODevice::ReadOnly))
            throw SourceError(("cannot read " + in.fileName()).toStdString());
        stock(doc, in.readAll());
    }
    // The cooking video, drawn frame by frame.
    {
        QString error;
        if (!bb::samplevideo::WriteSampleVideo(path("Pelorin Video.avi"), bb::samplevideo::kDefaultSeconds,
                                               &error))
            throw std::runtime_error(error.toStdString());
        report.written << "Pelorin Video.avi";
    }
    QDir artSource(QDir(sampleDir).filePath("art"));
    for (const QString& f : artSource.entryList({"*.png", "MANIFEST.txt"}, QDir::Files, QDir::Name)) {
        QFile in(artSource.filePath(f));
        if (!in.open(QIODevice::ReadOnly))
            throw SourceError(("cannot read " + in.fileName()).toStdString());
        stock("art/" + f, in.readAll());
    }
    return report;
}

} // namespace bb::sample

#include "tools/sampledata/DataFolderBuilder.h"
#include "tools/sampledata/BuilderHost.h"
#include "tools/samplevideo/SampleVideo.h"

#include "platform/FileSystemObject.h"
#include "store/Categories.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"
#include "store/WholeFile.h"
#include "store/WordIndex.h"
#include "tools/artwork/Artwork.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <map>
#include <optional>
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

// The stock recipe pair and its word index, as built.
const QString kStockRecipeFiles[] = {"Recipes.qdb", "Recipes Index.ind", "Search.qdb", "Search.ind"};

// Stock file names (relative to the data folder) and the SHA-256 of their
// bytes, in lower-case hex.
using Hashes = std::map<QString, QByteArray>;

QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Whether there is something under the name (a link to nowhere counts).
bool Present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The hash of a file's bytes; empty when it cannot be read.
QByteArray HashOfFile(const QString& path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result().toHex();
}

// The manifest is what sha256sum writes ("<hash>  <name>" a line, here with
// CR LF), so that `sha256sum -c` in the data folder lists the changed files.
// Lines of another form are passed over; nothing when there is no file.
std::optional<Hashes> ReadManifest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression line("^([0-9a-f]{64})  (.+?)\\r?$");
    Hashes hashes;
    for (const QByteArray& text : f.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(text));
        if (m.hasMatch())
            hashes[m.captured(2)] = m.captured(1).toLatin1();
    }
    return hashes;
}

QByteArray ManifestText(const Hashes& hashes)
{
    QByteArray text;
    for (const auto& [name, hash] : hashes)
        text += hash + "  " + name.toUtf8() + "\r\n";
    return text;
}

// The build folders of a run that was stopped before it removed its own.
void RemoveUnfinishedBuilds(const QString& util)
{
    QDir dir(util);
    for (const QString& name : dir.entryList({".build-??????"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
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

    // What this builder wrote last time; none in a new folder or one an
    // older builder wrote, which had the stock recipes when it had a pair.
    const std::optional<Hashes> last = ReadManifest(path(kStockManifest));
    const bool builtBefore = Present(path("Recipes.qdb")) || Present(path("Recipes Index.ind"));
    Hashes next;
    auto lastHash = [&](const QString& name) {
        return last && last->count(name) ? last->at(name) : QByteArray();
    };
    auto carry = [&](const QString& name) {
        if (!lastHash(name).isEmpty())
            next[name] = lastHash(name);
    };
    // A stock file the user changed: there, and neither what the builder
    // wrote last nor what it writes now. One that cannot be read is kept.
    auto changed = [&](const QString& name, const QByteArray& freshHash) {
        const QString file = path(name);
        if (!Present(file))
            return false;
        const QByteArray hash = HashOfFile(file);
        return hash.isEmpty() || (hash != freshHash && hash != lastHash(name));
    };

    // The source documents go where the tools look for them.
    for (const QString& name : {kRecipeSource, kDescriptionSource, kCategoryNames})
        CopySource(sampleDir, name, dataDir, report);

    // The user's own recipes start as an empty pair.
    for (const char* name : {"Custom Recipes.qdb", "Custom Recipes Index.ind"})
        if (!userFileKept(name))
            stock(name, std::string());

    BuilderHost host;
    NoWait wait;
    FileSystemObject files;
    const std::string dataPath = QDir::cleanPath(data.absolutePath()).toStdString() + "/";

    // The stock recipes from the recipe source document, and their word
    // index from the stored recipes as the program shows them, built in a
    // folder of their own: the data folder's pair may be the user's.
    RemoveUnfinishedBuilds(path("util"));
    QTemporaryDir buildDir(path("util/.build-XXXXXX"));
    if (!buildDir.isValid())
        throw std::runtime_error(
            QString("cannot create a folder in %1: %2").arg(path("util"), buildDir.errorString()).toStdString());
    std::map<QString, QByteArray> built;   // the stock recipe files, by name
    {
        RecordStore fresh(host.messages, wait, files);
        fresh.strPath = QDir::cleanPath(QDir(buildDir.path()).absolutePath()).toStdString() + "/";
        fresh.strPathCD = fresh.strPath;
        fresh.DeriveFileNames();
        fresh.OpenQDB_IND_Normal();
        MaintenanceTools tools(fresh, host);
        tools.strRecipeSourceFileName = dataPath + To1252(kRecipeSource);
        RunTool("StoreRecipeisInFile", tools.StoreRecipeisInFile(), host);
        RunTool("ReMakeAll", tools.ReMakeAll(), host);
        if (fresh.OriginalNumRecords != static_cast<int32_t>(source.recipes.size()))
            throw std::runtime_error("the stock recipe pair holds " + std::to_string(fresh.OriginalNumRecords) +
                                     " recipes, the source document " + std::to_string(source.recipes.size()));
        WriteStockWordIndex(fresh);
        fresh.CloseAll();
        for (const QString& name : kStockRecipeFiles)
            built[name] = QByteArray::fromStdString(ReadWhole(QDir(buildDir.path()).filePath(name)));
    }

    // The store over the folder.
    RecordStore store(host.messages, wait, files);
    store.strPath = dataPath;
    store.strPathCD = store.strPath;
    store.DeriveFileNames();
    store.OpenQDB_IND_Normal();
    store.RecalculateTotalRecipes();
    MaintenanceTools tools(store, host);
    tools.strRecipeSourceFileName = store.strPath + To1252(kRecipeSource);

    // The stock pair goes in unless the user changed either file (a change
    // the program has not finished counts), and the word index with it
    // unless either that or the word index was changed.
    bool pairKept = Present(QFile::decodeName(store.ReplaceMarkerFileName().c_str())) ||
                    Present(QFile::decodeName(store.UpdateJournalFileName().c_str()));
    for (const char* name : {"Recipes.qdb", "Recipes Index.ind"})
        pairKept = changed(name, Sha256(built[name])) || pairKept;
    bool indexKept = pairKept;
    for (const char* name : {"Search.qdb", "Search.ind"})
        indexKept = changed(name, Sha256(built[name])) || indexKept;
    if (pairKept) {
        report.kept << "Recipes.qdb" << "Recipes Index.ind";
    } else {
        // The user's recipes are numbered after the stock recipes.
        const int32_t freshCount = static_cast<int32_t>(source.recipes.size());
        if (store.TotalNumRecords > store.OriginalNumRecords && freshCount != store.OriginalNumRecords)
            throw std::runtime_error("the sample holds " + std::to_string(freshCount) + " stock recipes and the cookbook " +
                                     std::to_string(store.OriginalNumRecords) +
                                     ": your own recipes would be renumbered, so the stock recipes were left as they were");
        // A complete new pair beside the old one, which replaces it as a whole.
        ReplaceWholeFile(store.strRecipesTempQDBFileName, built["Recipes.qdb"].toStdString());
        ReplaceWholeFile(store.strRecipesTempINDFileName, built["Recipes Index.ind"].toStdString());
        store.ReplaceRecordPair(store.strRecipesTempQDBFileName, store.strRecipesTempINDFileName,
                                store.strRecipesQDBFileName, store.strRecipesINDFileName);
        report.written << "Recipes.qdb" << "Recipes Index.ind";
    }
    if (indexKept) {
        report.kept << "Search.qdb" << "Search.ind";
    } else {
        for (const char* name : {"Search.qdb", "Search.ind"})
            ReplaceWholeFile(QFile::encodeName(path(name)).toStdString(), built[name].toStdString());
        report.written << "Search.qdb" << "Search.ind";
    }
    for (const QString& name : kStockRecipeFiles) {
        const bool kept = name.startsWith("Search") ? indexKept : pairKept;
        if (kept)
            carry(name);
        else
            next[name] = Sha256(built[name]);
    }
    // The count of recipes, the user's included, for the categories file.
    RunTool("ReMakeAll", tools.ReMakeAll(), host);

    std::vector<std::int32_t> favorites, withPictures;
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(source.recipes.size()); ++n) {
        const Recipe& r = source.recipes[static_cast<std::size_t>(n - 1)];
        if (r.favorite)
            favorites.push_back(n);
        if (r.picture)
            withPictures.push_back(n);
    }

    // The recipes of the pictures set have their pictures. One the user gave
    // the recipe in its place (another file type, or other bytes), and one
    // the user took away, stay as the user left them.
    QMultiHash<QString, QString> photos;   // the picture folder's names by their lower case
    for (const QString& f : QDir(path("Food Photos")).entryList(QDir::Files | QDir::Hidden | QDir::System))
        photos.insert(f.toLower(), f);
    std::vector<std::int32_t> shown;   // the recipes of the set that have a picture now
    for (std::int32_t n : withPictures) {
        const Recipe& r = source.recipes[static_cast<std::size_t>(n - 1)];
        const QString name = QString("Food Photos/%1.jpg").arg(n);
        QStringList others;   // the recipe's pictures under other names (the lookup ignores case)
        for (const char* ext : {".jpg", ".bmp", ".gif"})
            for (const QString& f : photos.values(QString::number(n) + ext))
                if ("Food Photos/" + f != name)
                    others << "Food Photos/" + f;
        others.sort();
        if (!others.isEmpty()) {
            report.kept << others;
            carry(name);
            shown.push_back(n);
            continue;
        }
        const QByteArray bytes = Jpeg(art::RecipePlate(r.kind, n));
        const QByteArray hash = Sha256(bytes);
        if (!Present(path(name)) && (last ? !lastHash(name).isEmpty() : builtBefore)) {
            report.kept << "removal of " + name;
            next[name] = last ? lastHash(name) : hash;
            continue;
        }
        shown.push_back(n);
        if (changed(name, hash)) {
            report.kept << name;
            carry(name);
            continue;
        }
        stock(name, bytes);
        next[name] = hash;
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
                row.Value = FormatNumberLine(shown);
            categories += row.Name + "\r\n" + row.Value + "\r\n";
        }
        stock("Categories.ctg", categories);
    }
    store.CloseAll();

    // Pictures: every description title, and the two first categories that
    // show a picture over the whole pane.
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
    // What was written, for the next run to tell the user's changes by.
    WriteFile(path(kStockManifest), ManifestText(next));
    return report;
}

} // namespace bb::sample

#include "tools/sampledata/DataFolderBuilder.h"
#include "tools/samplevideo/SampleVideo.h"

#include "store/WordIndex.h"
#include "tools/artwork/Artwork.h"
#include "tools/wordindex/WordIndexBuilder.h"

#include "platform/rtf/Rtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <map>
#include <set>
#include <stdexcept>

namespace bb::sample {

namespace {

const char* const kStopWords[] = {"and", "or", "a", "the", "of", "for"};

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

std::string PrintedNumber(long long n)
{
    // A printed number: a blank in place of the sign (or "-"), the digits, a blank.
    return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

bool IsStopWord(const std::string& w)
{
    for (const char* s : kStopWords)
        if (w == s)
            return true;
    return false;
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

std::string RichTextOf(const QTextDocument& doc)
{
    return bb::WriteRtf(doc);
}

void RecordPair::Add(const std::string& title, const std::string& body, bool descriptionRecord)
{
    auto pos = static_cast<std::uint32_t>(records.size() + 1);
    for (int b = 0; b < 4; ++b)
        index.push_back(static_cast<char>((pos >> (8 * b)) & 0xFF));
    records += title + "\r\n" + body + "\r\n";
    if (descriptionRecord)
        records += "\r\n\\qqk\r\n";
}

BuildReport BuildDataFolder(const QString& sampleDir, const QString& dataDir)
{
    const Source source = LoadSource(sampleDir);
    BuildReport report;
    QDir data(dataDir);
    if (!data.mkpath(".") || !data.mkpath("Food Photos") || !data.mkpath("art"))
        throw std::runtime_error(("cannot create the data folder " + dataDir).toStdString());
    auto path = [&](const QString& name) { return data.filePath(name); };
    auto stock = [&](const QString& name, const auto& bytes) {
        WriteFile(path(name), bytes);
        report.written << name;
    };
    auto userFile = [&](const QString& name, const auto& bytes) {
        if (QFileInfo::exists(path(name))) {
            report.kept << name;
            return;
        }
        WriteFile(path(name), bytes);
        report.written << name;
    };

    // The stock recipes, and the word index from their plain text.
    RecordPair recipes;
    WordIndexBuilder words;
    std::vector<std::int32_t> favorites, withPictures;
    for (std::size_t i = 0; i < source.recipes.size(); ++i) {
        const Recipe& r = source.recipes[i];
        const auto number = static_cast<std::int32_t>(i + 1);
        auto doc = RecipeDocument(r);
        recipes.Add(To1252(r.title), RichTextOf(*doc));
        words.AddRecipe(number, doc->toPlainText());
        if (r.favorite)
            favorites.push_back(number);
        if (r.picture)
            withPictures.push_back(number);
    }
    stock("Recipes.qdb", recipes.records);
    stock("Recipes Index.ind", recipes.index);
    words.Write(QFile::encodeName(path("Search.qdb")).toStdString(),
                QFile::encodeName(path("Search.ind")).toStdString());
    report.written << "Search.qdb" << "Search.ind";

    // The user's own recipes start as an empty pair.
    userFile("Custom Recipes.qdb", std::string());
    userFile("Custom Recipes Index.ind", std::string());

    // Categories: the special rows, then every ordinary category with the
    // recipes whose text holds all the words of its name (as the word search
    // would find them).
    std::map<std::string, std::vector<std::int32_t>> byWord;
    for (WordIndexEntry& e : words.Entries())
        byWord[e.word] = std::move(e.numbers);
    std::string categories = PrintedNumber(static_cast<long long>(source.recipes.size())) + "\r\n";
    auto row = [&](const QString& name, const std::string& value) {
        categories += To1252(name) + "\r\n" + value + "\r\n";
    };
    row("MY FAVORITES", FormatNumberLine(favorites));
    row("BUYING AND PREPARATION TIPS", "");
    row("VIDEO", "");
    row("KNOTS", "");
    row("ALL RECIPES WITH PICTURES", FormatNumberLine(withPictures));
    row("ALL RECIPES", "*");
    for (const QString& name : source.categories) {
        std::set<std::int32_t> found;
        bool first = true;
        for (const std::string& w : IndexWordsOf(name)) {
            if (IsStopWord(w))
                continue;
            auto it = byWord.find(w);
            std::set<std::int32_t> these;
            if (it != byWord.end())
                these.insert(it->second.begin(), it->second.end());
            if (first) {
                found = these;
                first = false;
            } else {
                std::set<std::int32_t> both;
                for (std::int32_t n : found)
                    if (these.count(n))
                        both.insert(n);
                found = both;
            }
        }
        if (found.empty()) {
            report.warnings << "category \"" + name + "\" matches no recipe and is left out";
            continue;
        }
        row(name, FormatNumberLine(std::vector<std::int32_t>(found.begin(), found.end())));
    }
    userFile("Categories.ctg", categories);

    // Category descriptions.
    RecordPair descriptions;
    for (const Description& d : source.descriptions)
        descriptions.Add(To1252(d.title), RichTextOf(*DescriptionDocument(d)), true);
    stock("CategyD.qdb", descriptions.records);
    stock("CategyD Index.ind", descriptions.index);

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

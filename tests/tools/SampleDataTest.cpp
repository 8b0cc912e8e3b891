// The data folder built from the sample content: it loads through the record
// store, its categories, pictures, descriptions and word index agree with the
// recipes, and a second build keeps the user's files and what the user
// changed of the stock files.
#include "editor/SpellCheck.h"
#include "platform/Cp1252.h"
#include "platform/HunspellLibrary.h"
#include "platform/RichTextBox.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "store/WordIndex.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"
#include "tools/artwork/Artwork.h"
#include "tools/sampledata/DataFolderBuilder.h"
#include "tools/sampledata/SampleSource.h"
#include "tools/wordindex/WordIndexBuilder.h"

#include "platform/rtf/Rtf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace bb {
namespace {

const QString kSampleDir = QString(BRINEBOOK_SOURCE_DIR) + "/sample";

// Turns bytes returned by the record store into a QString by reading them as code page 1252, so
// that they compare with the QString text of the loaded source. A byte above 127 becomes its 1252
// character and is not read as part of a UTF-8 sequence.
QString FromBytes(const std::string& s)
{
    QStringDecoder d("windows-1252");
    // The byte count is passed explicitly, so the whole string is decoded even if it holds a zero
    // byte.
    return d.decode(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

// The first paragraph of a stored rich text, as the program reads it.
QString FirstParagraph(const std::string& rtf)
{
    // ReadRtf fills the document. begin() is its first block, and text() returns that block's
    // characters without formatting. For an empty document, begin() is an invalid block whose text
    // is empty.
    QTextDocument doc;
    ReadRtf(rtf, doc);
    return doc.begin().text();
}

// The data folder is built once for the whole suite, and each test then opens a RecordStore of its
// own on it. Tests only read the shared folder. The rebuild tests copy or build folders of their
// own, so the shared one stays exactly as the first build left it for every later test.
class SampleData : public ::testing::Test {
protected:
    // The folder must exist first, because BuildDataFolder writes into its Data() path. The source
    // is loaded again from the same sample, so that tests can hold the built files against what
    // the content itself says.
    static void SetUpTestSuite()
    {
        folder = new test::DataFolder;
        source = new sample::Source(sample::LoadSource(kSampleDir));
        report = new sample::BuildReport(
            sample::BuildDataFolder(kSampleDir, QString::fromStdString(folder->Data())));
    }
    // Deletes the three objects in the reverse order of their creation.
    static void TearDownTestSuite()
    {
        delete report;
        delete source;
        delete folder;
    }

    // A fresh store per test means the scripted messages, the wait recorder and the file system
    // wrapper start out empty. One test relies on msgs.shown being empty after this opening.
    void SetUp() override
    {
        store = std::make_unique<RecordStore>(msgs, wait, fsys);
        store->strPath = folder->Data();
        // ChoosePaths must succeed before any file is opened. The ASSERT ends the test here if it
        // fails.
        ASSERT_TRUE(store->ChoosePaths(""));
        store->OpenQDB_IND_Normal();
        store->OpenCatD();
        // The count returned here is kept, so a test can compare it with the store's own record
        // counts.
        totalRecipes = store->RecalculateTotalRecipes();
    }

    // The name is appended directly to Data(), so callers pass it without a leading separator, for
    // example "Search.qdb" or "Food Photos/1.jpg".
    static std::string Data(const std::string& name) { return folder->Data() + name; }
    static bool Exists(const std::string& name) { return QFile::exists(QString::fromStdString(Data(name))); }

    // "Categories.ctg": line 1, then name and value pairs.
    struct Categories {
        // The unparsed first line of the file, which holds the recipe count.
        std::string first;
        // Name and value lines paired in file order. Row 0 is the first pair after the count line.
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Splits the file only at CR LF. For example, " 2 \r\nA\r\n1 2\r\n" gives first = " 2 " and
    // one row ("A", "1 2"). Trailing bytes without a CR LF fail the test and are dropped.
    static Categories ReadCategories()
    {
        std::string bytes = folder->Read("Data/Categories.ctg");
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find("\r\n", pos);
            // This uses EXPECT, not ASSERT, so the missing line end is reported and the rows read
            // so far are still returned.
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(bytes.substr(pos, end - pos));
            pos = end + 2;
        }
        Categories c;
        c.first = lines.empty() ? "" : lines[0];
        // The count line plus whole pairs makes an odd number of lines. An empty file gives zero
        // lines and also fails here.
        EXPECT_EQ(lines.size() % 2, 1u) << "a name without its value";
        // The bound i + 1 < size leaves out a dangling last name, so rows never reads past the
        // end.
        for (std::size_t i = 1; i + 1 < lines.size(); i += 2)
            c.rows.emplace_back(lines[i], lines[i + 1]);
        return c;
    }

    // These three pointers are shared by every test of the suite. They stay null until
    // SetUpTestSuite runs.
    static test::DataFolder* folder;
    static sample::Source* source;
    static sample::BuildReport* report;
    test::ScriptedMessages msgs;
    test::RecordingWait wait;
    test::FolderFileSystem fsys;
    std::unique_ptr<RecordStore> store;
    // Set by SetUp from RecalculateTotalRecipes.
    int32_t totalRecipes = 0;
};

test::DataFolder* SampleData::folder = nullptr;
sample::Source* SampleData::source = nullptr;
sample::BuildReport* SampleData::report = nullptr;

TEST_F(SampleData, TheContentIsACookbook)
{
    // These are lower bounds, so the sample may grow without this test changing.
    EXPECT_GE(source->recipes.size(), 40u);
    EXPECT_GE(source->categories.size(), 12);
    std::set<QString> kinds;
    for (const sample::Recipe& r : source->recipes)
        kinds.insert(r.kind);
    for (const char* k : {"crab", "lobster", "shrimp", "oyster", "clam", "mussel", "scallop", "squid"})
        EXPECT_TRUE(kinds.count(k)) << k;
    // The build's warnings are joined into one message, so every warning shows when this fails.
    EXPECT_TRUE(report->warnings.isEmpty()) << report->warnings.join("; ").toStdString();
}

TEST_F(SampleData, LoadsThroughTheRecordStoreWithAnEmptyCustomPair)
{
    EXPECT_EQ(store->CheckStockIndex(), "");
    EXPECT_EQ(store->OriginalNumRecords, static_cast<int32_t>(source->recipes.size()));
    // The two counts can only match here because the custom pair checked below is empty, leaving
    // no user records beyond the stock ones.
    EXPECT_EQ(store->TotalNumRecords, store->OriginalNumRecords);
    EXPECT_EQ(totalRecipes, store->OriginalNumRecords);
    EXPECT_EQ(folder->Read("Data/Custom Recipes.qdb"), "");
    EXPECT_EQ(folder->Read("Data/Custom Recipes Index.ind"), "");
    // No message was shown while SetUp opened the files.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SampleData, EveryTitleIsTheFirstParagraphOfItsRichText)
{
    // Records are numbered from 1, while source recipes are indexed from 0, hence n - 1 below.
    for (int32_t n = 1; n <= store->OriginalNumRecords; ++n) {
        const std::string title = store->GetRecipeTitle(n);
        EXPECT_EQ(FromBytes(title), source->recipes[static_cast<std::size_t>(n - 1)].title) << n;
        const std::string rtf = store->GetRecipeRTF(n);
        // With a start position of 0, rfind can only match at the very beginning, so this is a
        // starts-with test.
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << n;
        EXPECT_EQ(FirstParagraph(rtf), FromBytes(title)) << n;
        // Read back as the template writes a title: bold, underlined, 15 pt.
        QTextDocument doc;
        ReadRtf(rtf, doc);
        // The first fragment of the first block carries the title's character format.
        QTextCharFormat f = doc.begin().begin().fragment().charFormat();
        EXPECT_TRUE(f.fontWeight() >= QFont::Bold && f.fontUnderline()) << n;
        EXPECT_EQ(f.fontPointSize(), 15) << n;
        // Block 2 is the third paragraph: the title and then an empty line come before it.
        // "COOKING TIME:  " with its two spaces is exactly 15 characters long.
        EXPECT_EQ(doc.begin().next().next().text().left(15), "COOKING TIME:  ") << n;
    }
}

TEST_F(SampleData, TheCategoriesFileHasTheSpecialRowsThenTheCategories)
{
    Categories c = ReadCategories();
    // The count is padded with one space on each side. For example, 45 recipes give " 45 ".
    EXPECT_EQ(c.first, " " + std::to_string(source->recipes.size()) + " ");
    // The program's own reader takes it as it is.
    std::vector<CategoryEntry> loaded = ParseCategories(folder->Read("Data/Categories.ctg"), "Categories.ctg");
    // This is an ASSERT because the loop below indexes both vectors with the same i.
    ASSERT_EQ(loaded.size(), c.rows.size());
    for (std::size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i].Name + "=" + loaded[i].Value, c.rows[i].first + "=" + c.rows[i].second);
    // Six special rows come before one row for each source category, in source order.
    ASSERT_GE(c.rows.size(), 6u + source->categories.size());
    const std::vector<std::string> special = {"MY FAVORITES", "BUYING AND PREPARATION TIPS", "VIDEO",
                                              "KNOTS", "ALL RECIPES WITH PICTURES", "ALL RECIPES"};
    for (std::size_t i = 0; i < special.size(); ++i)
        EXPECT_EQ(c.rows[i].first, special[i]);
    // ALL RECIPES holds "*" instead of a list of numbers, so the loop below skips row 5.
    EXPECT_EQ(c.rows[5].second, "*");
    for (int i = 0; i < source->categories.size(); ++i)
        EXPECT_EQ(c.rows[6 + static_cast<std::size_t>(i)].first, source->categories[i].toStdString());

    // Every number of every list names a stock recipe, once, in the list format.
    std::vector<int32_t> favorites = ParseNumberLine(c.rows[0].second);
    EXPECT_GE(favorites.size(), 3u);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        // Rows 1 to 3 (the tips, video and knots rows) must be empty. Row 0 (favorites) and row 4
        // (pictures) go through the number checks with the categories.
        if (i >= 1 && i <= 3) {
            EXPECT_EQ(c.rows[i].second, "") << c.rows[i].first;
            continue;
        }
        if (i == 5)
            continue;
        const std::string& value = c.rows[i].second;
        std::vector<int32_t> numbers = ParseNumberLine(value);
        EXPECT_FALSE(numbers.empty()) << c.rows[i].first;
        // The value must be exactly what FormatNumberLine writes for its parsed numbers, so any
        // other spacing or separator fails even if it parses.
        EXPECT_EQ(value, FormatNumberLine(numbers)) << c.rows[i].first;
        std::set<int32_t> seen;
        for (int32_t n : numbers) {
            EXPECT_TRUE(n >= 1 && n <= store->OriginalNumRecords) << c.rows[i].first << " " << n;
            // set::insert returns false in .second when the number is already present, which flags
            // a duplicate in the list.
            EXPECT_TRUE(seen.insert(n).second) << c.rows[i].first << " twice " << n;
            EXPECT_FALSE(store->GetRecipeTitle(n).empty());
        }
    }
}

TEST_F(SampleData, AnOrdinaryCategoryListsExactlyTheRecipesHoldingItsName)
{
    Categories c = ReadCategories();
    // Only the ordinary categories from row 6 on are checked. Each must list exactly those recipes
    // whose index words contain every index word of the category name.
    for (std::size_t i = 6; i < c.rows.size(); ++i) {
        const QString name = QString::fromStdString(c.rows[i].first);
        std::vector<int32_t> expected;
        // Recipes are visited in order, so expected is ascending. Comparing the vectors therefore
        // also requires the stored list to be in ascending order.
        for (std::size_t k = 0; k < source->recipes.size(); ++k) {
            std::vector<std::string> words = IndexWordsOf(source->recipes[k].text);
            bool all = true;
            for (const std::string& w : IndexWordsOf(name))
                all = all && std::find(words.begin(), words.end(), w) != words.end();
            if (all)
                expected.push_back(static_cast<int32_t>(k + 1));
        }
        EXPECT_EQ(ParseNumberLine(c.rows[i].second), expected) << c.rows[i].first;
    }
}

TEST_F(SampleData, ExactlyThePicturesSetHasRecipePictures)
{
    Categories c = ReadCategories();
    // Row 4 is ALL RECIPES WITH PICTURES.
    std::vector<int32_t> set = ParseNumberLine(c.rows[4].second);
    // Multiplying by 3 avoids integer division. For example, 45 recipes need at least 15 pictures,
    // since 15 * 3 = 45.
    EXPECT_GE(set.size() * 3, source->recipes.size()) << "at least a third of the recipes";
    std::set<int32_t> inSet(set.begin(), set.end());
    // The loop runs 5 numbers past the last recipe, so a stray picture numbered beyond the stock
    // recipes also fails.
    for (int32_t n = 1; n <= store->OriginalNumRecords + 5; ++n) {
        for (const char* ext : {".jpg", ".bmp", ".gif"}) {
            const std::string file = "Food Photos/" + std::to_string(n) + ext;
            // Only numbers in the pictures set may have a file, and only as .jpg. A .bmp or .gif
            // file never exists for any number.
            bool want = inSet.count(n) && std::string(ext) == ".jpg";
            EXPECT_EQ(Exists(file), want) << file;
        }
    }
    for (int32_t n : set) {
        QImage img(QString::fromStdString(Data("Food Photos/" + std::to_string(n) + ".jpg")));
        EXPECT_EQ(img.size(), QSize(640, 480)) << n;
    }
}

TEST_F(SampleData, DescriptionsHaveFamiliesAndEveryTitleHasItsPicture)
{
    // The number of descriptions is taken as the index file's size divided by four bytes per
    // entry.
    const int32_t count = static_cast<int32_t>(folder->Read("Data/CategyD Index.ind").size() / 4);
    ASSERT_EQ(count, static_cast<int32_t>(source->descriptions.size()));
    int families = 0, membersInFamilies = 0;
    bool inFamily = false;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string title = store->GetCatTitle(i);
        ASSERT_FALSE(title.empty()) << i;
        // A title containing "family" opens a family. Since inFamily is never reset, every later
        // title that is not a head counts as a member.
        const bool head = QString::fromStdString(title).contains("family", Qt::CaseInsensitive);
        if (head) {
            ++families;
            inFamily = true;
        } else if (inFamily) {
            ++membersInFamilies;
        }
        // Each description's picture is named by its title, not by a number.
        QImage picture(QString::fromStdString(Data("Food Photos/" + title + ".jpg")));
        EXPECT_FALSE(picture.isNull()) << title;
        const std::string rtf = store->GetCatRTF(i);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << title;
        // This searches the stored rich text for the literal marker sequence, wherever it appears.
        EXPECT_NE(rtf.find("\r\n\r\n\\qqk"), std::string::npos) << title;
    }
    EXPECT_GE(families, 2);
    // This means at least two members per family on average, with at least two families.
    EXPECT_GE(membersInFamilies, 2 * families);
}

TEST_F(SampleData, EveryCategoryFindsADescriptionAndTheFirstTwoHaveCovers)
{
    std::vector<std::string> titles;
    const int32_t count = static_cast<int32_t>(folder->Read("Data/CategyD Index.ind").size() / 4);
    for (int32_t i = 1; i <= count; ++i)
        titles.push_back(QString::fromStdString(store->GetCatTitle(i)).toLower().toStdString());
    for (const QString& name : source->categories) {
        const std::string lower = name.toLower().toStdString();
        bool found = std::any_of(titles.begin(), titles.end(),
                                 [&](const std::string& t) { return t.find(lower) != std::string::npos; });
        EXPECT_TRUE(found) << name.toStdString();
    }
    // These are the cover pictures for the first two special rows of the categories file.
    for (const char* cover : {"Food Photos/MY FAVORITES.jpg", "Food Photos/ALL RECIPES.jpg"})
        EXPECT_TRUE(Exists(cover)) << cover;
}

TEST_F(SampleData, EveryWordOfEveryStockRecipeIsInTheWordIndex)
{
    const std::string qdb = Data("Search.qdb"), ind = Data("Search.ind");
    std::vector<WordIndexEntry> index = ReadWordIndex(qdb, ind);
    ASSERT_FALSE(index.empty());
    EXPECT_LE(index.size(), static_cast<std::size_t>(kMaxIndexWords));
    // The strict less-than requires the entries to be sorted and free of duplicate words.
    for (std::size_t i = 1; i < index.size(); ++i)
        EXPECT_LT(index[i - 1].word, index[i].word);
    // Numbers are merged by word, so the check below does not depend on how the entries for one
    // word are split.
    std::map<std::string, std::set<int32_t>> byWord;
    for (const WordIndexEntry& e : index)
        byWord[e.word].insert(e.numbers.begin(), e.numbers.end());
    for (std::size_t k = 0; k < source->recipes.size(); ++k) {
        const auto n = static_cast<int32_t>(k + 1);
        // The text as the program shows it: the stored rich text read back.
        QTextDocument stored;
        // The words come from the stored rich text read back, not from the source text, so they
        // match what a search in the program would see.
        ReadRtf(store->GetRecipeRTF(n), stored);
        const QString text = stored.toPlainText();
        ASSERT_FALSE(text.isEmpty()) << n;
        for (const std::string& w : IndexWordsOf(text))
            EXPECT_TRUE(byWord[w].count(n)) << "recipe " << n << " word " << w;
    }
    // Spot checks through the search's own lookup: stop words and numbers are there.
    for (const char* w : {"crab", "and", "the", "350", "shrimp"})
        EXPECT_NE(LookupWordNumbers(qdb, ind, w), "") << w;
}

TEST_F(SampleData, EveryStockRecipeChecksCleanWithTheCookingWords)
{
    const std::string words = folder->Read("Data/Cooking Words.txt");
    ASSERT_FALSE(words.empty());
    // The first LF must directly follow the first CR. If the first line ends in a bare LF,
    // find("\r\n") lands later and the two positions differ.
    EXPECT_EQ(words.find('\n'), words.find("\r\n") + 1) << "lines end in CR LF";
    // The speller is opened on the built data folder, which holds the cooking words list.
    HunspellLibrary speller(folder->Data());
    // The result record is zero-initialised once and reused for every word.
    SpellResult record{};
    std::set<std::string> rejected;
    for (std::size_t k = 0; k < source->recipes.size(); ++k) {
        QTextDocument stored;
        ReadRtf(store->GetRecipeRTF(static_cast<int32_t>(k + 1)), stored);
        // The words are those the editor's spell check would take from the document. They are
        // converted to 1252 bytes before being passed to the speller.
        for (const QString& w : SpellCheckWords(DocumentText(stored))) {
            std::string word = ToCp1252(w);
            // A return value of 0 counts as rejected. The set lists each rejected word once,
            // sorted, in the failure message.
            if (speller.SpellWord(word, 0, nullptr, record) == 0)
                rejected.insert(word);
        }
    }
    std::string list;
    for (const std::string& w : rejected)
        list += w + " ";
    EXPECT_TRUE(rejected.empty()) << "words the spell check would question: " << list;
    // The list is code page 1252: its accented words reach the dictionary intact.
    std::string accented = "saut\xE9" "ed";
    // A nonzero return means the speller accepts the word.
    EXPECT_NE(speller.SpellWord(accented, 0, nullptr, record), 0);
}

TEST_F(SampleData, WindowPicturesHelpAndArtAreThere)
{
    EXPECT_EQ(QImage(QString::fromStdString(Data("RecipeView.jpg"))).size(), QSize(1280, 960));
    EXPECT_EQ(QImage(QString::fromStdString(Data("EModePach.jpg"))).size(), QSize(854, 579));
    const std::string help = folder->Read("Data/Help.htm");
    EXPECT_NE(help.find("<title>Brinebook Help</title>"), std::string::npos);
    // The reference documents are copied byte for byte; the video is there.
    for (const char* doc : {"Knots.htm", "SEAFOOD-buying and prep.htm"}) {
        // This local QFile named source hides the fixture's static source within this loop.
        QFile source(QString::fromStdString(std::string(BRINEBOOK_SOURCE_DIR) + "/sample/documents/" + doc));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << doc;
        EXPECT_EQ(folder->Read(std::string("Data/") + doc), source.readAll().toStdString()) << doc;
    }
    // QFileInfo::size is 0 for a missing file, so this also checks that the video exists.
    EXPECT_GT(QFileInfo(QString::fromStdString(Data("Pelorin Video.avi"))).size(), 100000);
    const std::vector<art::ArtFile> pictures = art::ControlPictures();
    // The count of .png files in art must equal the number of pictures the artwork tool draws. The
    // loop below then checks each one by name and drawn size.
    EXPECT_EQ(QDir(QString::fromStdString(Data("art"))).entryList({"*.png"}, QDir::Files).size(),
              static_cast<qsizetype>(pictures.size()))
        << "sample/art holds pictures the artwork tool no longer draws, or misses some";
    for (const art::ArtFile& f : pictures) {
        QImage stored(QString::fromStdString(Data("art/" + f.name.toStdString())));
        EXPECT_EQ(stored.size(), f.image.size()) << f.name.toStdString();
    }
}

TEST_F(SampleData, ARebuildRefreshesStockFilesAndKeepsTheUsersFiles)
{
    // Uses a folder of its own, so the shared folder stays as first built for the other tests.
    test::DataFolder other;
    const QString dir = QString::fromStdString(other.Data());
    // The first build gives a complete folder. The user's files are then written over it before
    // the second build.
    sample::BuildDataFolder(kSampleDir, dir);
    // The user's state: a recipe of their own, a changed favorites list, its
    // picture, and a stock recipe file the builder cannot tell from one the
    // user damaged: it stays for the program to name.
    other.File("Data/Custom Recipes.qdb", "Mine\r\n{\\rtf1 Mine}\r\n")
        .File("Data/Custom Recipes Index.ind", test::IndexBytes({1}))
        .File("Data/Categories.ctg", " 45 \r\nMY FAVORITES\r\n 45 \r\n")
        .File("Data/Food Photos/45.jpg", "my picture")
        .File("Data/My Words.txt", "gravlax\r\n")
        .File("Data/Recipes.qdb", "damaged")
        .File("Data/Help.htm", "an old help page");
    // This second build runs over the user's changes.
    sample::BuildReport again = sample::BuildDataFolder(kSampleDir, dir);
    EXPECT_EQ(other.Read("Data/Custom Recipes.qdb"), "Mine\r\n{\\rtf1 Mine}\r\n");
    EXPECT_EQ(other.Read("Data/Custom Recipes Index.ind"), test::IndexBytes({1}));
    EXPECT_EQ(other.Read("Data/Categories.ctg"), " 45 \r\nMY FAVORITES\r\n 45 \r\n");
    EXPECT_EQ(other.Read("Data/Food Photos/45.jpg"), "my picture");
    EXPECT_EQ(other.Read("Data/My Words.txt"), "gravlax\r\n");
    EXPECT_TRUE(other.Read("Data/Recipes.qdb") == "damaged");
    // Help.htm is not on the kept list, so it is written again and equals the shared folder's
    // copy.
    EXPECT_EQ(other.Read("Data/Help.htm"), folder->Read("Data/Help.htm"));
    // This is an exact string comparison, so the report's order matters. Recipes Index.ind and the
    // Search pair are reported kept alongside the damaged Recipes.qdb, although the user wrote
    // none of them.
    EXPECT_EQ(again.kept.join(", ").toStdString(),
              "Custom Recipes.qdb, Custom Recipes Index.ind, Recipes.qdb, Recipes Index.ind, Search.qdb, "
              "Search.ind, Categories.ctg");
}

// A data folder built from the sample as it was before: recipe 1 had another
// title, recipe 6 the picture of a lobster, and the last recipe was not there.
std::unique_ptr<test::DataFolder> OlderFolder()
{
    // Works on a copy of the sample inside its own folder, so the real sample is not changed.
    auto older = std::make_unique<test::DataFolder>();
    std::filesystem::copy(kSampleDir.toStdString(), older->Path("sample"), std::filesystem::copy_options::recursive);
    // Replaces the first occurrence of from in a sample file. A fatal assertion inside the lambda
    // returns from the lambda only.
    auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = older->Read("sample/" + file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        older->File("sample/" + file, text.replace(at, from.size(), to));
    };
    edit("util/Recipe Source.rtf", "Baked Cod with Lemon Parsley Crumbs", "Baked Cod with Crumbs");
    // The leading "\n" anchors the match to a line start, so a line such as "16 crab picture" is
    // not matched.
    edit("Recipe Pictures.txt", "\n6 crab picture", "\n6 lobster picture");
    const std::string recipes = older->Read("sample/util/Recipe Source.rtf");
    // Finds the last recipe marker. Keeping text up to and including its newline and adding "}"
    // drops that recipe and still closes the rich text group.
    const std::size_t last = recipes.rfind("\n#");
    EXPECT_NE(last, std::string::npos);
    older->File("sample/util/Recipe Source.rtf", recipes.substr(0, last + 1) + "}");
    const std::string pictures = older->Read("sample/Recipe Pictures.txt");
    // Starting the search two characters before the end skips the final line break, so the last
    // line is cut off. For example, "a\r\nb\r\n" has size 6, rfind('\n', 4) finds 2, and the
    // result is "a\r\n".
    older->File("sample/Recipe Pictures.txt", pictures.substr(0, pictures.rfind('\n', pictures.size() - 2) + 1));
    // Builds the older data folder from the edited sample copy.
    sample::BuildDataFolder(QString::fromStdString(older->Path("sample")), QString::fromStdString(older->Data()));
    return older;
}

// The files below a data folder by their names in it.
std::map<std::string, std::string> FilesIn(const test::DataFolder& df)
{
    // Paths from Contents are stripped of the Data() prefix, so keys read like "Search.qdb" or
    // "Food Photos/1.jpg", the same form as the report's names.
    std::map<std::string, std::string> files;
    for (auto& [path, bytes] : df.Contents("Data/"))
        files[path.substr(df.Data().size())] = bytes;
    return files;
}

// The sample was updated since the folder was built, and the user changed
// some of it in the program. The next build takes the update into every file
// the user left alone, and leaves every file the user changed (or removed,
// for a picture) as it is and says so.
TEST_F(SampleData, ARebuildKeepsWhatTheUserChangedInTheStockFiles)
{
    // The files the user has and the builder never changes once written.
    const std::set<std::string> own = {"Custom Recipes.qdb", "Custom Recipes Index.ind", "Categories.ctg"};
    struct Case {
        // A label for the failure trace.
        const char* what;
        // Applied to a copy of the older folder before the build with the current sample.
        std::function<void(test::DataFolder&)> change;
        std::set<std::string> asLeft;   // besides `own`: as the user left them (or still missing)
        QStringList kept;               // besides `own`: as the report names them
        bool again = false;             // the next build keeps them too
    };
    // Opens a store on the given folder in edit mode, rewrites recipe 3 with text and title, and
    // blanks recipe 5. CloseAll runs before the lambda returns, so the store's files are closed
    // when the build runs.
    auto editRecipes = [this](test::DataFolder& df) {
        RecordStore edits(msgs, wait, fsys);
        edits.strPath = df.Data();
        ASSERT_TRUE(edits.ChoosePaths(""));
        edits.OpenQDB_IND_Normal();
        edits.RecalculateTotalRecipes();
        edits.EditMode = true;
        ASSERT_TRUE(edits.UpdateRecipe(3, "{\\rtf1 My Trout\\par with almonds}", "My Trout"));
        ASSERT_TRUE(edits.UpdateRecipe(5, "", ""));
        edits.CloseAll();
    };
    // Adds "zander" for recipe 3 at its sorted place. lower_bound keeps the word index in strictly
    // ascending order before it is written back.
    auto remakeWordIndex = [](test::DataFolder& df) {
        std::vector<WordIndexEntry> words = ReadWordIndex(df.Data() + "Search.qdb", df.Data() + "Search.ind");
        const auto at = std::lower_bound(words.begin(), words.end(), std::string("zander"),
                                         [](const WordIndexEntry& e, const std::string& w) { return e.word < w; });
        words.insert(at, {"zander", {3}});
        WriteWordIndex(df.Data() + "Search.qdb", df.Data() + "Search.ind", words);
    };
    // The stock recipe pair and the word index pair, used by the cases and by the final check.
    const std::string pair[] = {"Recipes.qdb", "Recipes Index.ind", "Search.qdb", "Search.ind"};
    const std::vector<Case> cases = {
        {"nothing changed", [](test::DataFolder&) {}, {}, {}},
        {"stock recipes edited and deleted, pictures removed, replaced and of another type",
         [&](test::DataFolder& df) {
             editRecipes(df);
             // Picture 1 is removed and reported as a removal. Picture 2 is replaced by a .bmp,
             // and picture 4 gets other bytes.
             df.Remove("Data/Food Photos/1.jpg")
                 .Remove("Data/Food Photos/2.jpg")
                 .File("Data/Food Photos/2.bmp", "my bitmap")
                 .File("Data/Food Photos/4.jpg", "my photograph");
         },
         {pair[0], pair[1], pair[2], pair[3], "Food Photos/1.jpg", "Food Photos/2.jpg", "Food Photos/4.jpg"},
         {"Recipes.qdb", "Recipes Index.ind", "Search.qdb", "Search.ind", "removal of Food Photos/1.jpg",
          "Food Photos/2.bmp", "Food Photos/4.jpg"},
         true},
        {"the word index made anew", remakeWordIndex, {"Search.qdb", "Search.ind"}, {"Search.qdb", "Search.ind"}},
        {"an older builder's folder, a picture removed",
         [](test::DataFolder& df) {
             // Removes the manifest, so the folder looks like one from an older builder. Picture 6
             // then stays as the older build made it, and it is reported as kept.
             df.Remove("Data/" + sample::kStockManifest.toStdString()).Remove("Data/Food Photos/1.jpg");
         },
         {pair[0], pair[1], pair[2], pair[3], "Food Photos/1.jpg", "Food Photos/6.jpg"},
         {"Recipes.qdb", "Recipes Index.ind", "Search.qdb", "Search.ind", "removal of Food Photos/1.jpg",
          "Food Photos/6.jpg"},
         true},
    };
    // The older folder is built once and copied into each case.
    const std::unique_ptr<test::DataFolder> older = OlderFolder();
    // The files that a build straight from the current sample gives.
    const std::map<std::string, std::string> fresh = FilesIn(*folder);
    const std::string manifest = sample::kStockManifest.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DataFolder df;
        // The empty Data directory is removed, so the recursive copy recreates it as a whole copy
        // of the older folder.
        std::filesystem::remove_all(df.Data());
        std::filesystem::copy(older->Data(), df.Data(), std::filesystem::copy_options::recursive);
        c.change(df);
        const std::map<std::string, std::string> before = FilesIn(df);
        const sample::BuildReport report = sample::BuildDataFolder(kSampleDir, QString::fromStdString(df.Data()));
        const std::map<std::string, std::string> after = FilesIn(df);

        // Names come from before, fresh and after together, so a file that appears, disappears or
        // should exist is always checked.
        std::set<std::string> names;
        for (const auto* files : {&before, &fresh, &after})
            for (const auto& entry : *files)
                names.insert(entry.first);
        for (const std::string& name : names) {
            // The manifest's content is not compared.
            if (name == manifest)
                continue;
            // Files of the user, files the case lists, and files the fresh build lacks must stay
            // as they were before. Every other file must match the fresh build. For example, Food
            // Photos/1.jpg in the second case is in asLeft and missing before, so it must still be
            // missing.
            const bool userLeft = own.count(name) || c.asLeft.count(name) || !fresh.count(name);
            const auto& want = userLeft ? before : fresh;
            const bool there = after.count(name), wanted = want.count(name);
            EXPECT_EQ(there, wanted) << name << (userLeft ? " as the user left it" : " as the sample has it");
            if (there && wanted) {
                EXPECT_TRUE(after.at(name) == want.at(name))
                    << name << (userLeft ? " as the user left it" : " as the sample has it");
            }
        }
        QStringList kept = {"Custom Recipes.qdb", "Custom Recipes Index.ind", "Categories.ctg"};
        kept << c.kept;
        // Both lists are sorted before joining, so the order of report.kept does not matter here.
        auto named = [](QStringList list) {
            list.sort();
            return list.join(", ").toStdString();
        };
        EXPECT_EQ(named(report.kept), named(kept));

        // Only cases marked again get a second build. That build must report the same kept files
        // and change no file.
        if (!c.again)
            continue;
        const sample::BuildReport next = sample::BuildDataFolder(kSampleDir, QString::fromStdString(df.Data()));
        EXPECT_EQ(named(next.kept), named(kept)) << "the next build";
        EXPECT_TRUE(FilesIn(df) == after) << "the next build";
    }

    // The user's own recipes are numbered after the stock recipes: a sample
    // with more of them would renumber them, and the stock pair stays.
    test::DataFolder mine;
    // This is the same fresh copy of the older folder as in the cases.
    std::filesystem::remove_all(mine.Data());
    std::filesystem::copy(older->Data(), mine.Data(), std::filesystem::copy_options::recursive);
    // Adds one user recipe, numbered after the older folder's stock recipes, which the current
    // sample outnumbers.
    mine.Custom({{"My Gravlax", "{\\rtf1 My Gravlax}"}});
    const std::map<std::string, std::string> before = FilesIn(mine);
    try {
        sample::BuildDataFolder(kSampleDir, QString::fromStdString(mine.Data()));
        // Reached only if the build returns instead of throwing.
        ADD_FAILURE() << "built over the user's recipes";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("renumbered"), std::string::npos) << e.what();
    }
    const std::map<std::string, std::string> after = FilesIn(mine);
    // The build threw, and the stock pair and the word index pair must be byte for byte as before.
    for (const std::string& name : pair)
        EXPECT_TRUE(after.at(name) == before.at(name)) << name;
}

// A small sample folder in the source form, each file replaceable by a test.
struct SourceFiles {
    // Recipes start at lines marked "#1" and "#2". Each "\par" line end ends a paragraph.
    std::string recipes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\fs30\r\n"
                          "#1 {\\b\\ul Crab Cakes}\\par\r\n\\par\r\nCOOKING TIME:  35 Minutes\\par\r\n"
                          "#2 Crab Soup\\par\r\nSERVINGS PER RECIPE:  4}";
    // The first line is a comment line. Per the test below, "picture" sets the picture flag and
    // "favorite" sets the favorite flag for the numbered recipe.
    std::string pictures = "# number, style, sets\r\n1 crab picture\r\n2 crab favorite\r\n";
    // The empty line between the names is dropped, so two categories result.
    std::string names = "CRAB\r\n\r\nSOUP\r\n";
    // Each "@" paragraph starts a description title, and the following paragraph is its text.
    std::string descriptions = "{\\rtf1 @ Crab family\\par Crabs.\\par @ Soup\\par Soups.}";
    // The files are written under "s/", so LoadSource is given df.Path("s").
    void Write(test::DataFolder& df) const
    {
        df.File("s/util/Recipe Source.rtf", recipes)
            .File("s/Recipe Pictures.txt", pictures)
            .File("s/Category Names.txt", names)
            .File("s/util/FISH DIRECTORY.rtf", descriptions);
    }
};

TEST(SampleSource, ReadsTheSourceDocuments)
{
    test::DataFolder df;
    SourceFiles().Write(df);
    sample::Source s = sample::LoadSource(QString::fromStdString(df.Path("s")));
    ASSERT_EQ(s.recipes.size(), 2u);
    EXPECT_EQ(s.recipes[0].title, "Crab Cakes");
    // Paragraphs are joined with '\n', and recipe 1's text stops where the "#2" marker begins.
    EXPECT_EQ(s.recipes[0].text, "Crab Cakes\n\nCOOKING TIME:  35 Minutes");
    EXPECT_TRUE(s.recipes[0].picture && !s.recipes[0].favorite);
    EXPECT_TRUE(!s.recipes[1].picture && s.recipes[1].favorite);
    EXPECT_EQ(s.categories, (QStringList{"CRAB", "SOUP"}));
    ASSERT_EQ(s.descriptions.size(), 2u);
    EXPECT_EQ(s.descriptions[0].title, "Crab family");
    EXPECT_EQ(s.descriptions[1].text, "Soups.");
}

TEST(SampleSource, BadContentIsReportedWithFileAndLine)
{
    // Each case spoils one file of the good set. The error must name the file, and for most cases
    // also the line, as "file:line".
    struct Case {
        const char* what;
        std::function<void(SourceFiles&)> spoil;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"unknown word", [](SourceFiles& f) { f.pictures = "1 crab picture\r\n2 crab colour\r\n"; },
         "Recipe Pictures.txt:2"},
        {"recipe without a line", [](SourceFiles& f) { f.pictures = "1 crab\r\n"; }, "Recipe Pictures.txt"},
        {"numbers out of order", [](SourceFiles& f) { f.recipes = "{\\rtf1 #1 A\\par #3 B}"; },
         "Recipe Source.rtf:2"},
        {"a marker inside a paragraph", [](SourceFiles& f) { f.recipes = "{\\rtf1 #1 A\\par Use a #2 pencil}"; },
         "Recipe Source.rtf:2"},
        {"not rich text", [](SourceFiles& f) { f.descriptions = "@ Crab\r\ntext\r\n"; }, "FISH DIRECTORY.rtf:1"},
    };
    for (const Case& c : cases) {
        test::DataFolder df;
        SourceFiles files;
        c.spoil(files);
        files.Write(df);
        try {
            sample::LoadSource(QString::fromStdString(df.Path("s")));
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const sample::SourceError& e) {
            // Only the presence of where in the message is checked, not the rest of its wording.
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(SampleData, EveryRecipeOfTheSourceFollowsTheNewRecipeTemplate)
{
    for (const sample::Recipe& r : source->recipes) {
        const QStringList paragraphs = r.text.split('\n');
        // The five paragraphs are the title, an empty line, the cooking time, at least one more
        // paragraph, and the servings line.
        ASSERT_GE(paragraphs.size(), 5) << r.title.toStdString();
        EXPECT_EQ(paragraphs[0], r.title);
        EXPECT_EQ(paragraphs[1], "");
        EXPECT_TRUE(paragraphs[2].startsWith("COOKING TIME:  ")) << r.title.toStdString();
        QStringList filled = paragraphs;
        // Trailing empty paragraphs are dropped, so the servings line only has to be the last
        // non-empty one.
        while (!filled.isEmpty() && filled.last().isEmpty())
            filled.removeLast();
        EXPECT_TRUE(filled.last().startsWith("SERVINGS PER RECIPE:  ")) << r.title.toStdString();
    }
}

} // namespace
} // namespace bb

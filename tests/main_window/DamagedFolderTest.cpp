// Damaged data folders, one fault each: the program either refuses to start
// with one clear message naming the file and the fault, or starts, says once
// which file is damaged, and goes on with what it can read. Nothing in the
// folder is written over, nothing hangs, and no message quotes a library.
#include "editor/SearchWindow.h"
#include "platform/RichTextBox.h"
#include "store/RecordStore.h"
#include "tests/editor/SearchFixture.h"
#include "tests/main_window/MainWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>

#include <filesystem>
#include <functional>
#include <random>

#include <unistd.h>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// Wraps text in a minimal RTF document with one font and a size of \fs20, which RTF counts in
// half-points (10 points). Its prefix is 52 characters and its suffix 5, so Rtf("Crabs.") is 63
// bytes long.
std::string Rtf(const std::string& text)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + text + "\\par}";
}

// Fills n bytes from a Mersenne Twister seeded with the given seed, keeping the low byte of each
// draw. The same seed gives the same bytes on every run, so a failing case repeats exactly. The
// cases use seeds 1 to 8, so no two files get the same bytes.
std::string Garbage(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Encodes a 32-bit value as four bytes, low byte first, whatever the host's byte order. For
// example, Entry(-5) becomes FB FF FF FF and Entry(1 << 30) becomes 00 00 00 40.
std::string Entry(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// One damaged folder: how it is broken, whether start-up must succeed, and what the one message
// must and must not say.
struct DamageCase {
    const char* name;
    // Runs on the sound folder after Build and before the folder's contents are recorded, so the
    // damage itself is not counted as a change.
    std::function<void(DataFolder&)> damage;
    bool starts;                       // the program starts (else it refuses)
    std::vector<std::string> named;    // the one message holds each; none: no message at all
    int total = -1;                    // TotalRecipes after start-up; -1: not checked
    // What must still work after start-up; none: nothing in particular.
    std::function<void(MainWindow&)> works = nullptr;
    // Words the message must not hold (they would not fit the damaged file).
    std::vector<std::string> unsaid = {};
};
// Lets gtest print a case by its name instead of dumping the struct's bytes in failure output.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// A folder of stock recipes 1 to 10, user recipes 11 to 13 (12 deleted), the
// categories, descriptions in one family, a word index and a picture.
class DamagedFolderTest : public MainWindowTest {
protected:
    // The description store's entries are 1-based offsets taken before each record is appended.
    // "Crab Family\r\n" (13) plus Rtf("Crabs.") (63) plus the 10-byte closing lines make 86 bytes,
    // so the entries run 1, 87, and so on. With cats[0] set, favorites hold two stock and two user
    // recipes. The Sound case expects 12 recipes: 10 stock plus 11 and 13.
    void Build()
    {
        std::vector<Rec> stock;
        for (int i = 1; i <= 10; ++i)
            stock.push_back({"Recipe " + std::to_string(i), Rtf("crab text " + std::to_string(i))});
        df.Stock(stock);
        df.Custom({{"Mine 11", Rtf("my crab")}, Rec::Deleted(3), {"Mine 13", Rtf("my dill")}});
        CategoryPairs cats = StandardCategories();
        cats[0].second = " 2 5 11 13 ";
        Categories(cats);
        Background();
        std::string qdb;
        std::vector<int32_t> entries;
        for (const auto& [title, text] : std::vector<std::pair<std::string, std::string>>{
                 {"Crab Family", Rtf("Crabs.")}, {"Blue Crab", Rtf("Blue.")}, {"Dungeness", Rtf("Dungeness.")},
                 {"Snow Crab", Rtf("Snow.")}}) {
            entries.push_back(static_cast<int32_t>(qdb.size()) + 1);
            qdb += title + "\r\n" + text + "\r\n\r\n\\qqk\r\n";
        }
        df.File("Data/CategyD.qdb", qdb).File("Data/CategyD Index.ind", IndexBytes(entries));
        // Each word record is taken to be word, CRLF, numbers, CRLF: 4 bytes of line ends beyond
        // the two strings. This matches the layout the UnsortedWordIndex case writes itself.
        WriteWordIndex(df, kIndex);
        // WriteWordIndex writes placeholder entries; give them their real positions.
        std::string ind;
        size_t pos = 0;
        for (const auto& [word, nums] : kIndex) {
            ind += Entry(static_cast<int32_t>(pos) + 1);
            pos += word.size() + nums.size() + 4;
        }
        df.File("Data/Search.ind", ind);
        // Writes a real picture for recipe 3, so the PictureGarbage and PictureEmpty cases have a
        // file to damage.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        fs::create_directories(df.Path("Data/Food Photos"));
        img.save(QString::fromStdString(df.Path("Data/Food Photos/3.jpg")), "JPG");
    }

    // Everything a user would do in a minute: every category, every recipe's
    // text, a description, a word search and a number search.
    void UseIt()
    {
        // Drops any Cancel answers left over from start-up, so none of them goes to a prompt
        // raised later.
        msgs.answers.clear();
        for (const std::string& key : CategoryKeys()) {
            // The video and the documents are not part of this folder.
            const QString upper = QString::fromStdString(key).toUpper();
            if (upper == "VIDEO" || upper == "KNOTS" || upper == "BUYING AND PREPARATION TIPS")
                continue;
            // The key is copied because the click takes a modifiable string.
            std::string k = key;
            w->SimulateCategoryClick(k);
        }
        // Moves to every record number up to the store's total and shows it, so each record's text
        // is read at least once. A damaged record met here would add a message and fail the count
        // check.
        for (int n = 1; n <= w->Store->TotalNumRecords; ++n) {
            int m = n;
            w->CurrentRecipe(n);
            w->ShowRecipe(m);
        }
        std::string crab = "Blue Crab";
        w->ShowCatD(crab);
        std::string dungeness = "Dungeness";
        w->ShowCatD(dungeness);
        // The search runs only when the window has a search form. It runs once by word and once by
        // number, reading both word-index files.
        if (w->frmSearch) {
            w->frmSearch_Show();
            w->frmSearch->SetWordMode();
            w->frmSearch->rtbSearch[1]->setText("crab");
            w->frmSearch->cmdFind_ClickX();
            w->frmSearch->SetNumberMode();
            w->frmSearch->rtbSearch[2]->setText("3");
            w->frmSearch->cmdFind_ClickX();
            w->frmSearch_Unload();
        }
        w->close();
    }
};

// Built on first call and kept for the life of the process. INSTANTIATE_TEST_SUITE_P below calls
// it once to make one test per entry.
const std::vector<DamageCase>& Cases()
{
    static const std::vector<DamageCase> cases = {
        {"Sound", [](DataFolder&) {}, true, {}, 12},
        {"StockIndexCutMidEntry",
         [](DataFolder& d) { d.File("Data/Recipes Index.ind", d.Read("Data/Recipes Index.ind").substr(0, 4 * 6 + 2)); },
         true, {"Recipes Index.ind", "cut short"}},
        {"CustomIndexStrayBytes",
         [](DataFolder& d) { d.File("Data/Custom Recipes Index.ind", d.Read("Data/Custom Recipes Index.ind") + "\x07\x07\x07"); },
         true, {"Custom Recipes Index.ind", "cut short"}, 12,
         [](MainWindow& w) { EXPECT_EQ(w.GetRecipeTitle(13), "Mine 13"); }},
        {"NegativeIndexEntry",
         [](DataFolder& d) {
             // The first entry becomes -5, an offset before the file's start.
             std::string ind = d.Read("Data/Recipes Index.ind");
             ind.replace(0, 4, Entry(-5));
             d.File("Data/Recipes Index.ind", ind);
         },
         true, {"Recipes Index.ind", "entry 1 points outside", "Recipes Brinebook cannot read are shown as deleted."}},
        {"EmptiedRecordFile", [](DataFolder& d) { d.File("Data/Recipes.qdb", ""); }, true,
         {"Recipes Index.ind", "Recipes.qdb"}},
        {"EmptiedCustomRecordFile", [](DataFolder& d) { d.File("Data/Custom Recipes.qdb", ""); }, true,
         {"Custom Recipes Index.ind", "Custom Recipes.qdb"}, 10},
        {"UnsortedWordIndex",
         [](DataFolder& d) {
             // Swaps the first and fourth words, then rewrites both files with fresh offsets. Only
             // the order is wrong; every entry still points at its own record.
             auto pairs = kIndex;
             std::swap(pairs[0], pairs[3]);
             std::string qdb, ind;
             for (const auto& [word, nums] : pairs) {
                 ind += Entry(static_cast<int32_t>(qdb.size()) + 1);
                 qdb += word + "\r\n" + nums + "\r\n";
             }
             d.File("Data/Search.qdb", qdb).File("Data/Search.ind", ind);
         },
         true, {"Search.qdb", "out of order", "A word search may miss recipes"}, -1, nullptr, {"shown as deleted"}},
        {"WordIndexCutShort",
         [](DataFolder& d) { d.File("Data/Search.qdb", d.Read("Data/Search.qdb").substr(0, 20)); }, true,
         {"Search.qdb", "ends after"}, -1, nullptr, {"shown as deleted"}},
        // The search reads only the length of "Search.ind", never its
        // entries: entries of zero or a stray byte that leaves the count of
        // words as it was are no damage.
        {"WordIndexWithZeroEntries",
         [](DataFolder& d) { d.File("Data/Search.ind", std::string(d.Read("Data/Search.ind").size(), '\0')); }, true,
         {}},
        {"WordIndexWithAStrayByte",
         [](DataFolder& d) { d.File("Data/Search.ind", d.Read("Data/Search.ind") + "\x07"); }, true, {}},
        {"WordIndexIsAFolder", [](DataFolder& d) { d.Remove("Data/Search.ind").Folder("Data/Search.ind"); }, true,
         {"Search.ind\" is a folder, not a file.", "A word search may miss recipes"}, 12, nullptr,
         {"shown as deleted", "missing"}},
        {"DescriptionEntryPastTheEnd",
         [](DataFolder& d) {
             // Bytes 4 to 7 hold the second entry. 1 << 30 (1073741824) lies far past the end of a
             // file of a few hundred bytes.
             std::string ind = d.Read("Data/CategyD Index.ind");
             ind.replace(4, 4, Entry(1 << 30));
             d.File("Data/CategyD Index.ind", ind);
         },
         true, {"CategyD Index.ind", "entry 2 points outside", "Category descriptions Brinebook cannot read are not shown."}, -1,
         [](MainWindow& w) {
             // The descriptions around the damaged entry are still there.
             std::string name = "Dungeness";
             w.ShowCatD(name);
             EXPECT_EQ(w.CurrentCatD, 3);
             EXPECT_TRUE(w.rtbSee->Text().contains("Dungeness."));
             name = "Snow Crab";
             w.ShowCatD(name);
             EXPECT_EQ(w.CurrentCatD, 4);
         },
         {"shown as deleted"}},
        {"StockRecordFileIsAFolder",
         [](DataFolder& d) { d.Remove("Data/Recipes.qdb").Folder("Data/Recipes.qdb"); }, false,
         {"Recipes.qdb", "is a folder"}},
        {"CustomRecordFileIsAFolder",
         [](DataFolder& d) { d.Remove("Data/Custom Recipes.qdb").Folder("Data/Custom Recipes.qdb"); }, true,
         {"Custom Recipes.qdb", "is a folder"}, 10},
        {"CategoriesIsAFolder",
         [](DataFolder& d) { d.Remove("Data/Categories.ctg").Folder("Data/Categories.ctg"); }, false,
         {"Categories.ctg", "is a folder"}},
        {"CategoriesCutAfterAName",
         [](DataFolder& d) {
             // The search starts at size minus 3, so it skips the final CRLF and finds the one
             // before it. The cut keeps everything up to that line end, leaving the file ending
             // after a name whose value line is gone.
             const std::string c = d.Read("Data/Categories.ctg");
             d.File("Data/Categories.ctg", c.substr(0, c.rfind("\r\n", c.size() - 3) + 2));
         },
         false, {"Categories.ctg", "has no value line"}},
        {"CategoriesCutInALine",
         [](DataFolder& d) {
             const std::string c = d.Read("Data/Categories.ctg");
             // Dropping four bytes removes the final CRLF and two characters, so the last line has
             // no end.
             d.File("Data/Categories.ctg", c.substr(0, c.size() - 4));
         },
         true, {"Categories.ctg", "ends in the middle of a line"}},
        {"CategoriesTotalNotANumber",
         [](DataFolder& d) {
             const std::string c = d.Read("Data/Categories.ctg");
             // Replaces the first line, the total, with "twelve" and keeps everything from the
             // first CRLF onward.
             d.File("Data/Categories.ctg", "twelve" + c.substr(c.find("\r\n")));
         },
         false, {"Categories.ctg", "\"twelve\" is not a number"}},
        {"CategoriesGarbage", [](DataFolder& d) { d.File("Data/Categories.ctg", Garbage(3000, 1)); }, false,
         {"Categories.ctg"}},
        {"StockRecordsGarbage",
         [](DataFolder& d) { d.File("Data/Recipes.qdb", Garbage(d.Read("Data/Recipes.qdb").size(), 2)); }, true,
         {"Recipes.qdb", "record 1"}},
        {"StockIndexGarbage",
         [](DataFolder& d) { d.File("Data/Recipes Index.ind", Garbage(40, 3)); }, true, {"Recipes Index.ind"}},
        {"CustomIndexGarbage",
         [](DataFolder& d) { d.File("Data/Custom Recipes Index.ind", Garbage(12, 4)); }, true,
         {"Custom Recipes Index.ind"}},
        {"DescriptionsGarbage",
         [](DataFolder& d) { d.File("Data/CategyD.qdb", Garbage(d.Read("Data/CategyD.qdb").size(), 5)); }, true,
         {"CategyD.qdb"}},
        {"WordIndexGarbage", [](DataFolder& d) { d.File("Data/Search.qdb", Garbage(500, 6)); }, true,
         {"Search.qdb"}},
        {"PictureGarbage", [](DataFolder& d) { d.File("Data/Food Photos/3.jpg", Garbage(900, 7)); }, true, {}},
        {"PictureEmpty", [](DataFolder& d) { d.File("Data/Food Photos/3.jpg", ""); }, true, {}},
        {"BackgroundGarbage", [](DataFolder& d) { d.File("Data/RecipeView.jpg", Garbage(900, 8)); }, false,
         {"RecipeView.jpg", "cannot be read"}},
        {"DeepRtfNesting",
         [](DataFolder& d) {
             // 200000 opening braces, one word, then 200000 closing braces. The program must start
             // with all 12 recipes and no message.
             d.Custom({{"Mine 11", std::string(200000, '{') + "deep" + std::string(200000, '}')},
                       Rec::Deleted(3), {"Mine 13", Rtf("my dill")}});
         },
         true, {}, 12},
        {"RecordOf30MB",
         [](DataFolder& d) {
             std::string big = "{\\rtf1\\ansi ";
             // 30u << 20 is 31457280 bytes. The loop stops at the first sentence that reaches that
             // size.
             while (big.size() < 30u << 20)
                 big += "Simmer the crab gently for a long while. ";
             d.Custom({{"Mine 11", big + "}"}, Rec::Deleted(3), {"Mine 13", Rtf("my dill")}});
         },
         true, {}, 12},
        {"TitlesOutsideCodePage1252",
         [](DataFolder& d) {
             // Uses bytes that code page 1252 leaves undefined, along with control bytes, in a
             // recipe title.
             d.Custom({{"\x81\x8D\x8F\x90\x9D \xC3\xA9 \xFF\x01\x7F", Rtf("odd")}, Rec::Deleted(3),
                       {"Mine 13", Rtf("my dill")}});
         },
         true, {}, 12},
        {"CategoriesLinkLoop",
         [](DataFolder& d) {
             // A relative link named Categories.ctg that points to Categories.ctg, so following it
             // never reaches a file.
             d.Remove("Data/Categories.ctg");
             fs::create_symlink("Categories.ctg", d.Path("Data/Categories.ctg"));
         },
         false, {"Categories.ctg", "leads back to itself"}},
        {"CustomRecordsLinkLoop",
         [](DataFolder& d) {
             d.Remove("Data/Custom Recipes.qdb");
             fs::create_symlink("Custom Recipes.qdb", d.Path("Data/Custom Recipes.qdb"));
         },
         true, {"Custom Recipes.qdb", "leads back to itself"}, 10},
    };
    return cases;
}

class DamagedFolder : public DamagedFolderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFolder, OneClearMessageAndNothingWrittenOver)
{
    // Order matters here. The folder is built and damaged, then its contents are recorded, then
    // the answers are queued, then the program starts.
    const DamageCase& c = GetParam();
    Build();
    c.damage(df);
    const auto before = df.Contents("Data/");
    // A prompt for the disc is answered with Cancel, so no case can loop on it.
    for (int i = 0; i < 4; ++i)
        msgs.answers.push_back(MsgResult::Cancel);
    const bool started = Start();
    EXPECT_EQ(started, c.starts);
    if (started) {
        if (c.total >= 0) {
            EXPECT_EQ(w->TotalRecipes(), c.total);
        }
        // Taken before works and UseIt run, so any message they raise counts as one shown after
        // start-up.
        const size_t atStart = msgs.shown.size();
        if (c.works)
            c.works(*w);
        UseIt();
        EXPECT_EQ(msgs.shown.size(), atStart) << "messages after start-up: " << msgs.shown.back().text;
    }
    if (c.named.empty()) {
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
    } else {
        // Exactly one message is allowed. If more appear, the second is printed to show what was
        // extra.
        ASSERT_EQ(msgs.shown.size(), 1u) << (msgs.shown.empty() ? "" : msgs.shown[1].text);
        const std::string& text = msgs.shown[0].text;
        for (const std::string& part : c.named)
            EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" missing from: " << text;
        for (const std::string& part : c.unsaid)
            EXPECT_EQ(text.find(part), std::string::npos) << "\"" << part << "\" does not fit: " << text;
        EXPECT_EQ(msgs.shown[0].title, "Brinebook");
    }
    // Every message is checked, including one that failed the count above, for text that looks
    // like a library's own error wording.
    for (const ShownMessage& m : msgs.shown)
        for (const char* library : {"basic_", "std::", "filebuf", "ios_base", "errno", "exception"})
            EXPECT_EQ(m.text.find(library), std::string::npos) << m.text;
    // The window is destroyed before the comparison, so anything written while closing also counts
    // as a change.
    w.reset();
    EXPECT_TRUE(df.Contents("Data/") == before) << "a file in the data folder changed";
}

// gtest test names may hold only letters, digits and underscores, so each case name is written in
// that form.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedFolder, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bb::test


namespace bb::test {
namespace {

// A favorites line of 50 MB (the same few numbers over and over) loads in
// time linear in its size: the program starts and lists each recipe once.
TEST_F(DamagedFolderTest, AFavoritesLineOf50MBOpens)
{
    // 50u << 20 is 52428800 bytes of the 12-byte "2 5 11 13 7 ", repeated over four million times.
    Build();
    CategoryPairs cats = StandardCategories();
    std::string favorites = " ";
    while (favorites.size() < (50u << 20))
        favorites += "2 5 11 13 7 ";
    cats[0].second = favorites;
    Categories(cats);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(msgs.shown.empty());
    // Duplicates collapse to one of each recipe, kept in the order each number first appears on
    // the line.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "5", "11", "13", "7"}));
}

} // namespace
} // namespace bb::test

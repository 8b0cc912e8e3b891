// The database building and maintenance tools on small data folders: source
// documents split at their markers, the stock index rebuilt, the categories
// file built, and the batch rewrites of the stock pair, which a failure or a
// cancel leaves byte for byte as it was.
#include "store/Categories.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include "platform/RichTextToolBox.h"
#include "platform/rtf/Rtf.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>
#include <functional>
#include <memory>

namespace bb {
namespace {

using test::Rec;

// Stands in for the progress display: every call except Value is kept as text in calls, in the
// order made, and Value numbers go to values, so a test can compare whole sequences such as
// {"ShowIt Checking Categories", "Done"} and {50, 100}.
class RecordingProgress : public ProgressReporter {
public:
    std::vector<std::string> calls;
    // Each Value argument, widened from int16_t, in call order; tests check it for exact
    // percentages and for the range 0 to 100.
    std::vector<int> values;
    void ShowIt(const std::string& t) override { calls.push_back("ShowIt " + t); }
    void Description(const std::string& t) override { calls.push_back("Description " + t); }
    void Value(int16_t n) override { values.push_back(n); }
    void Done() override { calls.push_back("Done"); }
    void Hide() override { calls.push_back("Hide"); }
};

// Stands in for the window that the tools drive. Tests fill the answer fields (total, found, rows,
// familyOf, pictures) before Start, and each user-interface call the tools make is kept as text in
// calls so its order can be checked.
class FakeHost : public MaintenanceHost {
public:
    test::ScriptedMessages messages;
    RecordingProgress progress;
    RichTextToolBox box;
    // Read and written through both TotalRecipes overloads. Start seeds it from the store's
    // recount, and the tools' later calls overwrite it.
    int32_t total = 0;
    int beeps = 0;
    std::vector<std::string> calls;
    std::map<std::string, std::string> found;       // word search results by name
    std::vector<std::string> rows;                  // VList(1)
    std::map<std::string, std::string> familyOf;    // ShowCatD: name -> family head title
    std::set<std::string> pictures;                 // titles that have a picture
    std::string shownHead;

    ToolTextBox& ReadingPane() override { return box; }
    ProgressReporter& Progress() override { return progress; }
    MessageService& Messages() override { return messages; }
    void DoEvents() override {}
    void Beep() override { ++beeps; }
    void Caption(const std::string& t) override { calls.push_back("Caption " + t); }
    int32_t TotalRecipes() override { return total; }
    void TotalRecipes(int32_t n) override { total = n; }
    // A word with no entry in found gives " ", a list holding no recipe numbers. That is how a
    // category name such as "SQUID" ends up with no members.
    std::string FindRecipeNumbers(const std::string& w) override
    {
        auto it = found.find(w);
        return it == found.end() ? " " : it->second;
    }
    std::vector<std::string> CategoryRows() override { return rows; }
    // Records the call and makes the shown family head whatever familyOf holds for the name.
    // Through operator[], a name that is not in the map gives an empty title.
    void ShowCatD(const std::string& name) override
    {
        calls.push_back("ShowCatD " + name);
        shownHead = familyOf[name];
    }
    std::string ShownFamilyHeadTitle() override { return shownHead; }
    void CategoryCaption(const std::string& t) override { calls.push_back("lblCategory " + t); }
    void EncyclopediaMode(bool on) override { calls.push_back(on ? "Encyclopedia on" : "Encyclopedia off"); }
    // Records the call first. A title listed in pictures gives name + ".jpg", and any other title
    // gives an empty string.
    std::string CheckForAPicture(const std::string& name) override
    {
        calls.push_back("CheckForAPicture " + name);
        return pictures.count(name) ? name + ".jpg" : "";
    }
    void UpdatePicture() override { calls.push_back("UpdatePicture"); }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
};

// An RTF document with one paragraph per entry; the text after "**" is bold,
// a paragraph starting "//" italic.
std::string Rtf(const std::vector<std::string>& paragraphs)
{
    // Opens an RTF document with one font. \fs24 is in half-points, so the body text is 12 points
    // unless a paragraph changes it.
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\fs24 ";
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        std::string p = paragraphs[i];
        // Only the first "**" counts, and it makes the rest of the entry bold. An entry holding
        // "**" is never also italic, because the "//" check is an else. Example: "#1 **Crab Cakes"
        // becomes "#1 {\b Crab Cakes}".
        if (size_t at = p.find("**"); at != std::string::npos)
            p = p.substr(0, at) + "{\\b " + p.substr(at + 2) + "}";
        else if (p.rfind("//", 0) == 0)
            p = "{\\i " + p.substr(2) + "}";
        // "\par" goes only between entries, so n entries give n paragraphs. For three entries that
        // is two "\par\r\n", and the last entry ends the document directly.
        out += p + (i + 1 < paragraphs.size() ? "\\par\r\n" : "");
    }
    return out + "}";
}

// Reads an RTF string into a QTextDocument and returns the plain text of each block in order.
// Stored bodies can then be compared by their text alone, whatever their formatting.
QStringList Paragraphs(const std::string& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, doc);
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Each test fills df first and then calls Start. Start builds a new store and new tools over the
// folder as it stands on disk.
class Tools : public ::testing::Test {
protected:
    test::DataFolder df;
    test::ScriptedMessages storeMessages;
    test::RecordingWait wait;
    test::FolderFileSystem fsys;
    std::unique_ptr<RecordStore> store;
    FakeHost host;
    std::unique_ptr<MaintenanceTools> tools;

    // The order is needed: the paths must be set before DeriveFileNames, the names must be derived
    // before the pair is opened, and host.total comes from the recount before the tools are built.
    // The store is given host.messages, so messages from the store and from the tools land in one
    // list. A second call replaces both objects, and one test uses that as the next start-up.
    MaintenanceTools& Start()
    {
        store = std::make_unique<RecordStore>(host.messages, wait, fsys);
        // Both paths point at the data folder, so the stock pair and the user's pair are found in
        // the same place. Only the disc case points strPathCD elsewhere.
        store->strPath = df.Data();
        store->strPathCD = df.Data();
        store->DeriveFileNames();
        store->OpenQDB_IND_Normal();
        host.total = store->RecalculateTotalRecipes();
        tools = std::make_unique<MaintenanceTools>(*store, host);
        return *tools;
    }
    // Parses the stock pair straight from disk rather than through the store, so the checks see
    // the bytes that were actually written.
    test::ParsedPair Stock() const { return df.ReadPair("Data/Recipes.qdb", "Data/Recipes Index.ind"); }
    std::vector<std::string> StockTitles() const
    {
        std::vector<std::string> t;
        for (const std::string& r : Stock().records)
            t.push_back(test::SplitRecord(r).title);
        return t;
    }
    // Uses at(), so an index past the stored records throws instead of reading garbage.
    std::string StockBody(size_t i) const { return test::SplitRecord(Stock().records.at(i)).body; }
    std::vector<std::string> Texts() const { return host.messages.Texts(); }
};

// ---------------------------------------------------------------- building

TEST_F(Tools, StoreRecipeisInFileSplitsTheSourceAtItsMarkers)
{
    struct Case {
        const char* what;
        std::vector<std::string> paragraphs;
        std::vector<std::string> titles;
        std::vector<QStringList> texts;
    };
    // In the first case, the paragraph before the first marker is dropped. The "#2\t " shows that
    // the tab and space after the number are stripped from the title. The empty paragraph before
    // "#3" stays with Oyster Stew. Unlike the description source, the title also stays as the
    // first paragraph of the body.
    const std::vector<Case> cases = {
        {"first, middle and last, with text before the first marker",
         {"Recipes of the house", "#1 **Crab Cakes", "Mix.", "#2\t Oyster Stew", "Simmer.", "", "#3 Fried Clams",
          "Fry."},
         {"Crab Cakes", "Oyster Stew", "Fried Clams"},
         {{"Crab Cakes", "Mix."}, {"Oyster Stew", "Simmer.", ""}, {"Fried Clams", "Fry."}}},
        {"a marker at the very end starts no recipe",
         {"#1 Crab Cakes", "Mix.", "#"},
         {"Crab Cakes"},
         {{"Crab Cakes", "Mix."}}},
        {"one recipe", {"#7 Chowder", "Stir."}, {"Chowder"}, {{"Chowder", "Stir."}}},
    };
    // Each case fills the folder again and calls Start again, so no case sees what an earlier one
    // wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The user's pair is empty here, so changing the stock count from one to the new count is
        // allowed.
        df.Stock({{"Old", "{\\rtf1 old}"}}).Custom({});
        df.File("Data/util/Recipe Source.rtf", Rtf(c.paragraphs));
        MaintenanceTools& t = Start();
        ASSERT_TRUE(t.StoreRecipeisInFile()) << (Texts().empty() ? "" : Texts()[0]);
        EXPECT_EQ(StockTitles(), c.titles);
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(Paragraphs(StockBody(i)), c.texts[i]) << i;
        EXPECT_EQ(Stock().error, "");
        EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), "");
        // The store's stock count follows the new pair. Example: three titles give 3.
        EXPECT_EQ(store->OriginalNumRecords, static_cast<int32_t>(c.titles.size()));
        // The build writes through temporary files, and a finished build leaves none of them
        // behind.
        EXPECT_FALSE(df.Has("Data/Recipes Temp.qdb") || df.Has("Data/Recipes Index Temp.ind"));
    }
}

TEST_F(Tools, StoreRecipeisInFileKeepsTheTitlesFormatAndTheUsersPair)
{
    // There are two old stock recipes and two new ones, so the user's recipe keeps its number and
    // the build may go ahead even though a user pair exists.
    df.Stock({{"Old 1", "{\\rtf1 a}"}, {"Old 2", "{\\rtf1 b}"}})
        .Custom({{"Mine", "{\\rtf1 mine}"}})
        .File("Data/util/Recipe Source.rtf", Rtf({"#1 **Crab Cakes", "//1 pound crabmeat", "#2 **Chowder", "Stir."}));
    const std::string custom = df.Read("Data/Custom Recipes.qdb");
    const std::string customInd = df.Read("Data/Custom Recipes Index.ind");
    MaintenanceTools& t = Start();
    ASSERT_TRUE(t.StoreRecipeisInFile());
    EXPECT_EQ(StockTitles(), (std::vector<std::string>{"Crab Cakes", "Chowder"}));
    QTextDocument doc;
    ReadRtf(StockBody(0), doc);
    // The first fragment of the title paragraph keeps the bold that "**" gave it in the source.
    EXPECT_GE(doc.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(doc.begin().next().begin().fragment().charFormat().fontItalic());
    EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), custom);
    EXPECT_EQ(df.Read("Data/Custom Recipes Index.ind"), customInd);
    // User recipes are numbered after the stock ones: with two stock recipes, "Mine" is number 3.
    EXPECT_EQ(store->GetRecipeTitle(3), "Mine");
}

TEST_F(Tools, StoreRecipeisInFileRefusesWhatWouldRenumberTheUsersRecipesOrLeaveNoRecipes)
{
    struct Case {
        const char* what;
        std::vector<Rec> custom;
        std::string source;   // "" : no source document at all
        const char* message;
    };
    // Two old stock recipes and three new ones would move "Mine" from number 3 to number 4, so the
    // build is refused.
    const std::vector<Case> cases = {
        {"a new count with user recipes", {{"Mine", "{\\rtf1 m}"}}, Rtf({"#1 One", "x", "#2 Two", "y", "#3 Three"}),
         "Your own recipes would be renumbered"},
        {"no marker", {}, Rtf({"No recipes here"}), "No recipe marked with \"#\""},
        {"no source document", {}, "", "Error adding recipe.\nFile not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        df.Stock({{"Old 1", "{\\rtf1 a}"}, {"Old 2", "{\\rtf1 b}"}}).Custom(c.custom);
        // An empty source string in a case means the source document is removed rather than
        // written.
        if (c.source.empty())
            df.Remove("Data/util/Recipe Source.rtf");
        else
            df.File("Data/util/Recipe Source.rtf", c.source);
        const std::string qdb = df.Read("Data/Recipes.qdb"), ind = df.Read("Data/Recipes Index.ind");
        // The host lives for the whole test, so the messages from the previous case are cleared
        // before counting.
        host.messages.shown.clear();
        MaintenanceTools& t = Start();
        EXPECT_FALSE(t.StoreRecipeisInFile());
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_NE(Texts()[0].find(c.message), std::string::npos) << Texts()[0];
        EXPECT_EQ(df.Read("Data/Recipes.qdb"), qdb);
        EXPECT_EQ(df.Read("Data/Recipes Index.ind"), ind);
        EXPECT_FALSE(df.Has("Data/Recipes Temp.qdb"));
    }
}

TEST_F(Tools, ABuildThatFailsOnTheWayLeavesTheOldPairByteIdentical)
{
    struct Case {
        const char* what;
        const char* step;
        int at;
    };
    // Each step names a WriteHook step of the store, and at is the call of that step that fails.
    // Example: "append record" at 2 lets the first record through and fails the second.
    const std::vector<Case> cases = {
        {"appending the second record", "append record", 2},
        {"writing the second index entry", "append index", 2},
        {"writing the replacement marker", "write marker", 1},
        {"committing the replacement", "commit marker", 1},
    };
    // Pairs each builder with the file pair it rewrites, which must stay byte for byte as it was.
    struct Tool {
        const char* name;
        std::function<bool(MaintenanceTools&)> run;
        const char* qdb;
        const char* ind;
    };
    const std::vector<Tool> builders = {
        {"StoreRecipeisInFile", [](MaintenanceTools& t) { return t.StoreRecipeisInFile(); }, "Data/Recipes.qdb",
         "Data/Recipes Index.ind"},
        {"StoreCatDInFile", [](MaintenanceTools& t) { return t.StoreCatDInFile(); }, "Data/CategyD.qdb",
         "Data/CategyD Index.ind"},
    };
    for (const Tool& tool : builders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.what);
            // Both sources are written, so either builder has records to build. The description
            // record ends in the "\r\n\r\n\qqk" line that description records carry.
            df.Stock({{"Old 1", "{\\rtf1 a}"}, {"Old 2", "{\\rtf1 b}"}})
                .Custom({{"Mine", "{\\rtf1 m}"}})
                .Pair("Data/CategyD.qdb", "Data/CategyD Index.ind", {{"Old", "{\\rtf1 old}\r\n\r\n\\qqk"}})
                .File("Data/util/Recipe Source.rtf", Rtf({"#1 One", "a", "#2 Two", "b"}))
                .File("Data/util/FISH DIRECTORY.rtf", Rtf({"@ One", "a", "@ Two", "b"}));
            const std::string qdb = df.Read(tool.qdb), ind = df.Read(tool.ind);
            const std::string custom = df.Read("Data/Custom Recipes.qdb");
            host.messages.shown.clear();
            MaintenanceTools& t = Start();
            // Counts only the calls of the chosen step, so other write steps pass untouched.
            int calls = 0;
            // The store calls the hook with the name of each write step. Throwing RuntimeError
            // here makes that step fail as a write error would.
            store->WriteHook = [&](const std::string& step, const std::string&) {
                if (step == c.step && ++calls == c.at)
                    throw RuntimeError(61);
            };
            EXPECT_FALSE(tool.run(t));
            // Cleared before the checks, so reading the files afterwards cannot trip the hook.
            store->WriteHook = nullptr;
            EXPECT_EQ(Texts().size(), 1u);
            EXPECT_EQ(df.Read(tool.qdb), qdb);
            EXPECT_EQ(df.Read(tool.ind), ind);
            EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), custom);
            // Any file whose name contains "Temp" would mean a half-built pair was left behind.
            for (const std::string& name : df.Names())
                EXPECT_EQ(name.find("Temp"), std::string::npos) << name;
        }
    }
}

// Unlike recipes, the "@" paragraph becomes only the title: the expected texts leave it out of the
// body.
TEST_F(Tools, StoreCatDInFileSplitsTheDescriptionSourceAtItsMarkers)
{
    struct Case {
        const char* what;
        std::vector<std::string> paragraphs;
        std::vector<std::string> titles;
        std::vector<QStringList> texts;
    };
    const std::vector<Case> cases = {
        {"first, middle and last",
         {"@ Crab family", "Crabs walk sideways.", "", "@ Blue Crab", "Blue.", "@ Stone Crab", "Claws."},
         {"Crab family", "Blue Crab", "Stone Crab"},
         {{"Crabs walk sideways.", ""}, {"Blue."}, {"Claws."}}},
        {"a marker at the very end", {"@ Clams", "Dig.", "@"}, {"Clams"}, {{"Dig."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        df.Stock({}).Pair("Data/CategyD.qdb", "Data/CategyD Index.ind", {{"Old", "{\\rtf1 old}\r\n\r\n\\qqk"}});
        df.File("Data/util/FISH DIRECTORY.rtf", Rtf(c.paragraphs));
        MaintenanceTools& t = Start();
        // ReMakeAllCatD runs the description build and beeps once when it succeeds. The count is
        // reset for the next case.
        ASSERT_TRUE(t.ReMakeAllCatD()) << (Texts().empty() ? "" : Texts()[0]);
        EXPECT_EQ(host.beeps, 1);
        host.beeps = 0;
        const test::ParsedPair pair = df.ReadPair("Data/CategyD.qdb", "Data/CategyD Index.ind");
        ASSERT_EQ(pair.error, "");
        ASSERT_EQ(pair.records.size(), c.titles.size());
        for (size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(store->GetCatTitle(static_cast<int32_t>(i + 1)), c.titles[i]);
            const std::string rtf = store->GetCatRTF(static_cast<int32_t>(i + 1));
            // Each rebuilt record keeps its closing "\r\n\r\n\qqk" line, and only the text before
            // that line is compared.
            EXPECT_NE(rtf.find("\r\n\r\n\\qqk"), std::string::npos);
            EXPECT_EQ(Paragraphs(rtf.substr(0, rtf.find("\r\n\r\n\\qqk"))), c.texts[i]) << i;
        }
        EXPECT_FALSE(df.Has("Data/CategyD Temp.qdb"));
    }
}

// Without the description source, the build stops with one message, and the store still reads the
// old record.
TEST_F(Tools, StoreCatDInFileWithoutASourceKeepsTheOldStore)
{
    df.Stock({}).Pair("Data/CategyD.qdb", "Data/CategyD Index.ind", {{"Old", "{\\rtf1 old}\r\n\r\n\\qqk"}});
    const std::string qdb = df.Read("Data/CategyD.qdb"), ind = df.Read("Data/CategyD Index.ind");
    MaintenanceTools& t = Start();
    EXPECT_FALSE(t.StoreCatDInFile());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(df.Read("Data/CategyD.qdb"), qdb);
    EXPECT_EQ(df.Read("Data/CategyD Index.ind"), ind);
    EXPECT_EQ(store->GetCatTitle(1), "Old");
}

// The expected bytes are the index that df.Stock wrote. That index is then replaced by a wrong one
// built from {1, 99}, and MakeIndex must rebuild it exactly from the record file. The record with
// an empty title shows that a blank record keeps its own entry.
TEST_F(Tools, MakeIndexReproducesAnIndexByteForByte)
{
    // Records in the layout the rebuild reads: each ends in a line "\qqk".
    const std::vector<Rec> records = {{"Crab", "{\\rtf1 crab\r\nmore}\r\n\r\n\\qqk"},
                                      {"", "\r\n\\qqk"},
                                      {"Clams", "{\\rtf1 clams}\r\n\r\n\\qqk"}};
    df.Stock(records);
    const std::string expected = df.Read("Data/Recipes Index.ind");
    df.File("Data/Recipes Index.ind", test::IndexBytes({1, 99}));
    MaintenanceTools& t = Start();
    ASSERT_TRUE(t.MakeIndex());
    EXPECT_EQ(df.Read("Data/Recipes Index.ind"), expected);
    EXPECT_TRUE(Texts().empty());
    // All three records count, the blank one included.
    EXPECT_EQ(store->OriginalNumRecords, 3);
}

TEST_F(Tools, MakeIndexRefusesARecordFileItCannotParse)
{
    struct Case {
        const char* what;
        std::vector<Rec> records;
    };
    // The record file must have a "\qqk" line after every record; missing lines, or no records at
    // all, must leave the old index as it was.
    const std::vector<Case> cases = {
        {"records without \\qqk lines", {{"Crab", "{\\rtf1 crab}"}, {"Clams", "{\\rtf1 clams}"}}},
        {"a last record without its \\qqk line", {{"Crab", "{\\rtf1 crab}\r\n\\qqk"}, {"Clams", "{\\rtf1 clams}"}}},
        {"an empty record file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        df.Stock(c.records);
        const std::string ind = df.Read("Data/Recipes Index.ind");
        host.messages.shown.clear();
        MaintenanceTools& t = Start();
        EXPECT_FALSE(t.MakeIndex());
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_NE(Texts()[0].find("The index was not rebuilt"), std::string::npos);
        EXPECT_EQ(df.Read("Data/Recipes Index.ind"), ind);
    }
}

// Offsets are 1-based. "A\r\n" is three bytes, "b\r\n" three and "\qqk\r\n" six, so the next
// record starts at byte 13. Lines come back ended by "\r" alone. A record with no "\qqk" line is
// still returned, but start is set to -1 to mark it.
TEST(GetNextRecipieFromDisk, ReadsUpToTheQqkLineAndMarksAnUnendedRecord)
{
    test::DataFolder df;
    df.File("Data/r.qdb", "A\r\nb\r\n\\qqk\r\nC\r\nd");
    DataFile f;
    f.Open(df.Path("Data/r.qdb"), false, false);
    int64_t start = 1, next = 0;
    EXPECT_EQ(MaintenanceTools::GetNextRecipieFromDisk(f, start, next), "A\rb\r");
    EXPECT_EQ(start, 1);
    EXPECT_EQ(next, 13);
    start = next;
    EXPECT_EQ(MaintenanceTools::GetNextRecipieFromDisk(f, start, next), "C\rd\r");
    EXPECT_EQ(start, -1);
}

// The user's pair holds three slots, one of them deleted. TotalNumRecords counts every slot (2 + 3
// = 5), while the total given to the host leaves the deleted one out (4).
TEST_F(Tools, ReMakeAllCountsByTheStoresRule)
{
    df.Stock({{"A", "{\\rtf1 a}"}, {"B", "{\\rtf1 b}"}})
        .Custom({{"Mine", "{\\rtf1 m}"}, Rec::Deleted(3), {"Mine too", "{\\rtf1 m}"}});
    MaintenanceTools& t = Start();
    // Zeroed first, so the check afterwards proves that ReMakeAll set the total itself.
    host.total = 0;
    EXPECT_TRUE(t.ReMakeAll());
    EXPECT_EQ(store->OriginalNumRecords, 2);
    EXPECT_EQ(store->TotalNumRecords, 5);
    EXPECT_EQ(host.total, 4);
    EXPECT_EQ(host.beeps, 1);
}

// In the names file, the blank line is skipped and the trailing spaces of "OYSTER STEW  " are
// trimmed. "SQUID" has no match, so it is left out and logged. The old file's values for MY
// FAVORITES and ALL RECIPES WITH PICTURES are carried over, and its entries X, Y and Z are not.
TEST_F(Tools, MakeCategoriesFileWritesAFileTheLoaderTakes)
{
    df.Stock({{"A", "{\\rtf1 a}"}, {"B", "{\\rtf1 b}"}, {"C", "{\\rtf1 c}"}})
        .File("Data/Category Names.txt", "CRAB\r\n\r\nSQUID\r\nOYSTER STEW  \r\n")
        .File("Data/Categories.ctg", " 3 \r\nMY FAVORITES\r\n 2 \r\nALL RECIPES WITH PICTURES\r\n 1 3 \r\n"
                                     "ALL RECIPES\r\n*\r\nX\r\n 1 \r\nY\r\n 1 \r\nZ\r\n 1 \r\n");
    // The keys are the trimmed names, because the trimmed name is what gets looked up.
    host.found = {{"CRAB", " 1 3 "}, {"OYSTER STEW", " 2 "}};
    MaintenanceTools& t = Start();
    ASSERT_TRUE(t.MakeCategoriesFile());
    const std::string bytes = df.Read("Data/Categories.ctg");
    EXPECT_EQ(bytes, " 3 \r\n"
                     "MY FAVORITES\r\n 2 \r\n"
                     "BUYING AND PREPARATION TIPS\r\n\r\n"
                     "VIDEO\r\n\r\n"
                     "KNOTS\r\n\r\n"
                     "ALL RECIPES WITH PICTURES\r\n 1 3 \r\n"
                     "ALL RECIPES\r\n*\r\n"
                     "CRAB\r\n 1 3 \r\n"
                     "OYSTER STEW\r\n 2 \r\n");
    // The written bytes must load through the same parser the program uses, giving 8 entries: 6
    // fixed headings and the 2 matched names.
    std::vector<CategoryEntry> loaded = ParseCategories(bytes, "Categories.ctg");
    EXPECT_EQ(loaded.size(), 8u);
    EXPECT_EQ(t.EmptyCategories, std::vector<std::string>{"SQUID"});
    // The name left out is named in the log, as the tools' other notices are.
    EXPECT_EQ(df.Read("Data/Maintenance Log.txt"),
              "MakeCategoriesFile: no recipe matches \"SQUID\"; the category was left out.\r\n");

    // Without an old file (or with a damaged one) the two sets start empty.
    df.File("Data/Categories.ctg", "damaged");
    // With the old file unreadable, the two carried-over sets start empty: entry 0 is MY FAVORITES
    // and entry 4 is ALL RECIPES WITH PICTURES.
    ASSERT_TRUE(t.MakeCategoriesFile());
    loaded = ParseCategories(df.Read("Data/Categories.ctg"), "Categories.ctg");
    EXPECT_EQ(loaded[0].Value, " ");
    EXPECT_EQ(loaded[4].Value, " ");
}

// ---------------------------------------------------------------- stock rewrites

struct Rewrite {
    // Tests compare this name to choose the expectations that belong to one rewrite.
    const char* name;
    std::function<bool(MaintenanceTools&)> run;
};

// Every StockRewrite test runs each of these four tools in turn, on a freshly filled folder each
// time.
const std::vector<Rewrite> kRewrites = {
    {"KillQuatationMarksInTitles", [](MaintenanceTools& t) { return t.KillQuatationMarksInTitles(); }},
    {"FormatAllRecipes", [](MaintenanceTools& t) { return t.FormatAllRecipes(); }},
    {"FormatAllRecipes_YelowTitles", [](MaintenanceTools& t) { return t.FormatAllRecipes_YelowTitles(); }},
    {"GlobalReplace", [](MaintenanceTools& t) { return t.GlobalReplace(); }},
};

// Three stock slots with a deleted one in the middle, quotes in the first title and in the user's
// title, and a literal "\i" in the first body. Together these show what each rewrite changes and
// what it keeps.
class StockRewrite : public Tools {
protected:
    void SetUp() override
    {
        // "\\\\" in C++ is "\\" in RTF, which is an escaped backslash, so the body reads "Mix \i
        // the crab.": text, not an italic switch.
        df.Stock({{"\"Crab\" Cakes", Rtf({"**\"Crab\" Cakes", "Mix \\\\i the crab."})},
                  Rec::Deleted(),
                  {"Chowder", Rtf({"Chowder", "Stir."})}})
            .Custom({{"My \"Own\"", Rtf({"My \"Own\""})}});
    }
};

TEST_F(StockRewrite, AFailureOrACancelLeavesTheStockPairByteIdentical)
{
    struct Failure {
        const char* what;
        const char* step;   // the store's write step that fails
        int at;             // on its at-th call
        bool persistent;
    };
    // A persistent failure keeps failing from its at-th call on. A one-off failure fails only that
    // call, so a retry of the step can succeed.
    const std::vector<Failure> failures = {
        {"appending the second record", "append record", 2, true},
        {"writing the replacement marker", "write marker", 1, true},
        {"committing the replacement", "commit marker", 1, true},
        {"one failed append, then all goes well", "append record", 1, false},
    };
    for (const Rewrite& r : kRewrites) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(r.name) + ": " + f.what);
            // The loop stays inside one test, so SetUp is called by hand to fill the folder again
            // for each pair.
            SetUp();
            const std::string qdb = df.Read("Data/Recipes.qdb"), ind = df.Read("Data/Recipes Index.ind");
            const std::string custom = df.Read("Data/Custom Recipes.qdb");
            MaintenanceTools& t = Start();
            host.messages.shown.clear();
            int calls = 0;
            // Example: with at 1 and a one-off failure, only the first "append record" throws.
            // With at 2 and a persistent failure, the second and every later call throw.
            store->WriteHook = [&](const std::string& step, const std::string&) {
                if (step == f.step && ++calls >= f.at && (f.persistent || calls == f.at))
                    throw RuntimeError(61);
            };
            const bool done = r.run(t);
            store->WriteHook = nullptr;
            EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), custom);
            EXPECT_FALSE(df.Has("Data/Recipes Temp.qdb") || df.Has("Data/Recipes Index Temp.ind"));
            EXPECT_FALSE(df.Has("Data/Recipes Replace.mrk"));
            // After a one-off failure, every rewrite but KillQuatationMarksInTitles retries and
            // finishes with all three stock slots. KillQuatationMarksInTitles is expected to stop
            // and leave the pair as it was.
            if (!f.persistent && std::string(r.name) != "KillQuatationMarksInTitles") {
                // A repeated step goes through the second time.
                EXPECT_TRUE(done);
                EXPECT_EQ(Stock().records.size(), 3u);
                continue;
            }
            EXPECT_FALSE(done);
            EXPECT_EQ(df.Read("Data/Recipes.qdb"), qdb);
            EXPECT_EQ(df.Read("Data/Recipes Index.ind"), ind);
            EXPECT_FALSE(Texts().empty());
            // Bounded: a failure that stays ends the tool after a few attempts.
            EXPECT_LE(calls, f.at + MaintenanceTools::kStepAttempts);
        }
    }
}

TEST_F(StockRewrite, AReplacementInterruptedAfterItsCommitIsFinishedAtTheNextStart)
{
    for (const Rewrite& r : kRewrites) {
        SCOPED_TRACE(r.name);
        SetUp();
        MaintenanceTools& t = Start();
        // The failure comes after the replacement marker is committed, so the marker file must
        // still be on disk when the tool returns.
        store->WriteHook = [&](const std::string& step, const std::string&) {
            if (step == "replace index file")
                throw RuntimeError(57);
        };
        EXPECT_FALSE(r.run(t));
        store->WriteHook = nullptr;
        EXPECT_TRUE(df.Has("Data/Recipes Replace.mrk"));
        // The next start-up finishes the replacement: the new pair, whole.
        Start();
        EXPECT_FALSE(df.Has("Data/Recipes Replace.mrk"));
        EXPECT_FALSE(df.Has("Data/Recipes Index Temp.ind"));
        EXPECT_EQ(Stock().error, "");
        EXPECT_EQ(StockTitles().size(), 3u);
        // The stock count is still 3, so Chowder stays number 3 and the user's recipe stays number
        // 4.
        EXPECT_EQ(store->GetRecipeTitle(3), "Chowder");
        EXPECT_EQ(store->GetRecipeTitle(4), "My \"Own\"");
    }
}

TEST_F(StockRewrite, FormatAllRecipesKeepsABlankInPlaceWithoutAskingAndNotesIt)
{
    // Nothing is deleted and nothing renumbered, so there is nothing to
    // confirm: the blank stays a deleted record and the log says so.
    MaintenanceTools& t = Start();
    ASSERT_TRUE(t.FormatAllRecipes());
    // The message parts are separated by "\r", and the count in brackets is the number of blank
    // stock slots: here the one deleted record.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Formatting is done.\r(1 blank recipes found.)"});
    EXPECT_EQ(StockTitles(), (std::vector<std::string>{"\"Crab\" Cakes", "", "Chowder"}));
    EXPECT_EQ(df.Read("Data/Maintenance Log.txt"),
              "FormatAllRecipes: recipe #2 is blank; it stays in its place as a deleted recipe.\r\n");
}

// A recipe the tool cannot read ends every rewrite at that recipe, says which
// and why, and leaves every file of the folder as it was: no recipe is ever
// stored as deleted or as "No Disk Error" in its place.
TEST_F(StockRewrite, AnUnreadableRecipeStopsTheRewriteAndIsNamed)
{
    // make runs after Start, so the damage hits a store that is already open. answers feeds the
    // prompts that the damage brings up.
    struct Damage {
        const char* what;
        std::function<void()> make;   // after the store has started
        std::vector<MsgResult> answers;
        std::string named;                  // in the tool's message
        std::string why;
    };
    // Writes an index value of 1 << 20 (1048576) over the four bytes at offset 8, far past the end
    // of the small record file. The tool must name recipe #2 and call the index damaged.
    const std::vector<Damage> damages = {
        {"an index entry pointing past the end",
         [this] {
             std::string ind = df.Read("Data/Recipes Index.ind");
             ind.replace(8, 4, test::IndexBytes({1 << 20}));
             df.File("Data/Recipes Index.ind", ind);
         },
         {}, "Recipe #2 of", "Recipes Index.ind\" is damaged."},
        {"the stock folder on a disc that is gone",
         [this] {
             std::filesystem::remove_all(df.Path("Disc"));
             store->CloseAll();
         },
         {MsgResult::Cancel}, "Recipe #1 of", "Path/File access error"},
        {"the stock record file gone",
         [this] {
             df.Remove("Data/Recipes.qdb");
             store->CloseAll();
         },
         {}, "Recipe #1 of", "File not found"},
    };
    for (const Rewrite& r : kRewrites) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(r.name) + ": " + d.what);
            SetUp();
            df.Remove("Data/Maintenance Log.txt");
            // Only the disc case moves the stock record file into "Disc/Data/" before Start.
            const bool onDisc = std::string(d.what).find("disc") != std::string::npos;
            if (onDisc)
                df.File("Disc/Data/Recipes.qdb", df.Read("Data/Recipes.qdb")).Remove("Data/Recipes.qdb");
            MaintenanceTools& t = Start();
            // Points the stock path at the disc copy and opens again. Reading title 3 proves that
            // the stock really comes from the disc before the disc is removed.
            if (onDisc) {
                store->strPathCD = df.Path("Disc/Data/");
                store->DeriveFileNames();
                store->CloseAll();
                store->OpenQDB_IND_Normal();
                ASSERT_EQ(store->GetRecipeTitle(3), "Chowder");
            }
            d.make();
            // Taken after the damage, so the comparison shows that the rewrite itself wrote
            // nothing.
            const auto before = df.Contents();
            host.messages.shown.clear();
            // Answers are queued for any prompt the damage brings up: Cancel for the disc case,
            // none for the others.
            host.messages.answers.assign(d.answers.begin(), d.answers.end());
            EXPECT_FALSE(r.run(t));
            EXPECT_TRUE(df.Contents() == before) << "a file changed";
            ASSERT_FALSE(Texts().empty());
            const std::string said = Texts().back();
            EXPECT_EQ(said.rfind("Error updating recipe\n", 0), 0u) << said;
            EXPECT_NE(said.find(d.named), std::string::npos) << said;
            EXPECT_NE(said.find(d.why), std::string::npos) << said;
            EXPECT_NE(said.find("The stock recipes were left as they were."), std::string::npos) << said;
            EXPECT_EQ(host.messages.shown.back().icon, MsgIcon::Critical);
            // The disc prompt, then the tool's one message; nothing more.
            EXPECT_EQ(Texts().size(), d.answers.size() + 1);
        }
    }
}

// Percentages round halves to even. With 8 steps, 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and
// 87.5 gives 88. With 3 steps, 33.3 gives 33 and 66.7 gives 67.
TEST_F(Tools, ProgressPercentagesAreRoundedHalvesToEven)
{
    struct Case {
        int descriptions;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {8, {12, 25, 38, 50, 62, 75, 88, 100}},
        {3, {33, 67, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptions);
        std::vector<Rec> records;
        for (int i = 1; i <= c.descriptions; ++i)
            records.push_back({"Crab " + std::to_string(i), "{\\rtf1 a}\r\n\r\n\\qqk"});
        df.Stock({}).Pair("Data/CategyD.qdb", "Data/CategyD Index.ind", records);
        host.progress = RecordingProgress();
        MaintenanceTools& t = Start();
        // CheckAllCatDs reports one value for each description, so the values list has one entry
        // per record.
        ASSERT_TRUE(t.CheckAllCatDs());
        EXPECT_EQ(host.progress.values, c.values);
    }

    // Record 1 of 38 is 3%, not 2%.
    std::vector<Rec> stock;
    for (int i = 1; i <= 38; ++i)
        stock.push_back({"Crab " + std::to_string(i), Rtf({"Crab " + std::to_string(i)})});
    df.Stock(stock);
    host.progress = RecordingProgress();
    MaintenanceTools& t = Start();
    ASSERT_TRUE(t.FormatAllRecipes());
    ASSERT_FALSE(host.progress.values.empty());
    EXPECT_EQ(host.progress.values.front(), 3);
    EXPECT_EQ(host.progress.values.back(), 100);
}

TEST_F(StockRewrite, EachRewriteChangesTheStockRecipesAndKeepsTheirNumbers)
{
    for (const Rewrite& r : kRewrites) {
        SCOPED_TRACE(r.name);
        SetUp();
        const std::string custom = df.Read("Data/Custom Recipes.qdb");
        MaintenanceTools& t = Start();
        host.messages.shown.clear();
        host.progress = RecordingProgress();
        ASSERT_TRUE(r.run(t));
        // Three stock records still, the blank one in its place, the user's
        // recipe untouched and still number 4.
        EXPECT_EQ(StockTitles().size(), 3u);
        EXPECT_EQ(StockTitles()[1], "");
        EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), custom);
        EXPECT_EQ(store->OriginalNumRecords, 3);
        EXPECT_EQ(store->GetRecipeTitle(4), "My \"Own\"");
        EXPECT_EQ(store->GetRecipeTitle(3), "Chowder");
        EXPECT_EQ(host.total, 4);
        // Whatever the rewrite, no reported value falls outside 0 to 100.
        for (int v : host.progress.values)
            EXPECT_TRUE(v >= 0 && v <= 100) << v;

        QTextDocument doc;
        ReadRtf(store->GetRecipeRTF(1), doc);
        const std::string name = r.name;
        // Only KillQuatationMarksInTitles changes a title; the other three keep the quotes.
        if (name == "KillQuatationMarksInTitles") {
            EXPECT_EQ(StockTitles()[0], "Crab Cakes");
        } else {
            EXPECT_EQ(StockTitles()[0], "\"Crab\" Cakes");
        }
        if (name == "FormatAllRecipes") {
            EXPECT_EQ(Texts(), std::vector<std::string>{"Formatting is done.\r(1 blank recipes found.)"});
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                EXPECT_EQ(b.begin().fragment().charFormat().fontPointSize(), 12);
            EXPECT_EQ(host.progress.calls.front(), "Description Formatting Recipes");
            EXPECT_EQ(host.progress.calls.back(), "Done");
            EXPECT_EQ(host.progress.values.back(), 100);
        } else {
            EXPECT_TRUE(Texts().empty()) << Texts()[0];
        }
        if (name == "FormatAllRecipes_YelowTitles") {
            // Only the title paragraph turns blue (0, 0, 255); the body paragraph does not.
            EXPECT_EQ(doc.begin().begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));
            EXPECT_NE(doc.begin().next().begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));
        }
        // Only GlobalReplace removes the literal "\i " from the body; the other rewrites keep the
        // text.
        if (name == "GlobalReplace")
            EXPECT_EQ(doc.begin().next().text(), "Mix the crab.");
        else
            EXPECT_EQ(doc.begin().next().text(), "Mix \\i the crab.");
    }
}

// ---------------------------------------------------------------- checks and the log

TEST_F(Tools, CheckAllCatDsLogsEveryTitleAndAppends)
{
    // Two descriptions give 50 and then 100. In the log, a family head starts at the margin and a
    // member is indented by five spaces, after what the log already held.
    df.Stock({}).Pair("Data/CategyD.qdb", "Data/CategyD Index.ind",
                      {{"Crab Family", "{\\rtf1 a}\r\n\r\n\\qqk"}, {"Blue Crab", "{\\rtf1 b}\r\n\r\n\\qqk"}});
    df.File("Data/Maintenance Log.txt", "earlier\r\n");
    MaintenanceTools& t = Start();
    EXPECT_TRUE(t.CheckAllCatDs());
    EXPECT_EQ(df.Read("Data/Maintenance Log.txt"), "earlier\r\nCrab Family\r\n     Blue Crab\r\n");
    EXPECT_EQ(host.progress.calls, (std::vector<std::string>{"ShowIt Checking Categories", "Done"}));
    EXPECT_EQ(host.progress.values, (std::vector<int>{50, 100}));

    // Writing to a log that cannot be opened is passed over.
    t.LogStream = df.Path("no such folder/log.txt");
    t.LogLine("lost");
    EXPECT_FALSE(df.Has("no such folder/log.txt"));
}

TEST_F(Tools, CheckCatD_OutlineFromLvw1ShowsEveryCategoryAndLogsFamilies)
{
    df.Stock({});
    host.rows = {"MY FAVORITES", "     CRAB", "     SOUP"};
    host.familyOf = {{"     CRAB", "Crab family"}, {"     SOUP", "Soups"}};
    MaintenanceTools& t = Start();
    EXPECT_TRUE(t.CheckCatD_OutlineFromLvw1());
    // ShowCatD gets each row exactly as the list holds it, leading spaces included, one call per
    // row.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowCatD MY FAVORITES", "ShowCatD      CRAB", "ShowCatD      SOUP"}));
    EXPECT_EQ(df.Read("Data/Maintenance Log.txt"), "Crab family\r\n");
    EXPECT_EQ(host.progress.values, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(host.progress.calls.front(), "ShowIt Checking Useable Categories");
}

// Only the two member titles are looked up, never the "Crab FAMILY" record. UpdatePicture and
// ShowMainWindow follow only the member that has a picture, and the caption is set empty at the
// end.
TEST_F(Tools, TestAllCategoriesForPicturesShowsThePicturesOfTheMembers)
{
    df.Stock({}).Pair("Data/CategyD.qdb", "Data/CategyD Index.ind",
                      {{"Crab FAMILY", "{\\rtf1 a}\r\n\r\n\\qqk"},
                       {"Blue Crab", "{\\rtf1 b}\r\n\r\n\\qqk"},
                       {"Stone Crab", "{\\rtf1 c}\r\n\r\n\\qqk"}});
    host.pictures = {"Blue Crab"};
    MaintenanceTools& t = Start();
    EXPECT_TRUE(t.TestAllCategoriesForPictures());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lblCategory Testing...", "Encyclopedia on",
                                                    "CheckForAPicture Blue Crab", "UpdatePicture", "ShowMainWindow",
                                                    "CheckForAPicture Stone Crab", "lblCategory "}));
    EXPECT_EQ(host.progress.calls.back(), "Done");
    EXPECT_FALSE(t.BackDoor());
}

} // namespace
} // namespace bb

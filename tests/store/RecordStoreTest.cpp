// Reading, counting and appending recipes, and choosing the data location.
#include "tests/store/StoreFixture.h"

#include <gmock/gmock.h>

using namespace bb;
using namespace bb::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Three stock recipes. The first and last bodies each hold a CR LF of their own, so a reader that
// stopped at the first line end after the title would cut them short.
const std::vector<Rec> kStock = {
    {"Crab Cakes", "{\\rtf1 crab\r\n\\par cakes}"},
    {"Clam Chowder", "{\\rtf1 chowder}"},
    {"Lobster Thermidor", "{\\rtf1 lobster\r\n\\par end}"},
};
// The custom pair has a deleted middle record, which reads back with an empty title and seven
// blanks as its body. The last body ends with its own CR LF, which must come back unchanged.
const std::vector<Rec> kCustom = {
    {"My Shrimp", "{\\rtf1 shrimp}"},
    Rec::Deleted(7),
    {"My Tuna", "{\\rtf1 tuna\r\n\\par more}\r\n"},
};

// Writes both pairs into the data folder before each test. Tests that need other files change them
// first and call Start themselves, so the store only sees the files as the test left them.
class RecordStoreTest : public StoreFixture {
protected:
    void SetUp() override { df.Stock(kStock).Custom(kCustom); }
};

// Numbers run over both pairs: 1 to 3 are stock and 4 to 6 are custom. OriginalNumRecords counts
// the stock pair and TotalNumRecords counts both, the deleted record included.
TEST_F(RecordStoreTest, ReadsTitlesAndBodiesOfBothPairs)
{
    Start();
    ASSERT_EQ(store->OriginalNumRecords, 3);
    ASSERT_EQ(store->TotalNumRecords, 6);
    struct Case { int32_t n; std::string title, body; };
    const Case cases[] = {
        {1, "Crab Cakes", "{\\rtf1 crab\r\n\\par cakes}"},            // first stock, CR LF in the body
        {2, "Clam Chowder", "{\\rtf1 chowder}"},                     // middle
        {3, "Lobster Thermidor", "{\\rtf1 lobster\r\n\\par end}"},   // last stock: ends 2 bytes before EOF
        {4, "My Shrimp", "{\\rtf1 shrimp}"},                         // first custom
        {5, "", "       "},                                          // deleted, padding stays
        {6, "My Tuna", "{\\rtf1 tuna\r\n\\par more}\r\n"},           // last custom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(store->GetRecipeTitle(c.n), c.title);
        EXPECT_EQ(store->GetRecipeRTF(c.n), c.body);
    }
    // Reading good numbers never shows a message.
    EXPECT_TRUE(msgs.shown.empty());
}

// Zero, negatives, the first number past the total (7 here) and INT32_MIN are all out of range.
// The title reader answers with an empty string while the body reader throws RuntimeError 63, so
// callers must handle bad numbers differently for the two.
TEST_F(RecordStoreTest, BadNumbersGiveEmptyTitleAndError63)
{
    Start();
    for (int32_t n : {0, -1, 7, 1000, INT32_MIN}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(store->GetRecipeTitle(n), "");
        try {
            store->GetRecipeRTF(n);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 63);
        }
    }
    EXPECT_TRUE(msgs.shown.empty());
}

// TotalNumRecords counts the deleted custom record as a numbered slot, while the fixture's
// totalRecipes leaves it out: 3 stock plus 3 custom minus 1 deleted gives 5.
TEST_F(RecordStoreTest, TotalsSkipDeletedCustomRecipes)
{
    Start();
    EXPECT_EQ(store->TotalNumRecords, 6);
    EXPECT_EQ(totalRecipes, 5);
}

// With no custom files, Start writes an empty custom index but no record file. The custom count is
// then zero, and number 4 is past the total.
TEST_F(RecordStoreTest, FirstRunCreatesAnEmptyCustomIndexOnly)
{
    df.Remove("Data/Custom Recipes.qdb").Remove("Data/Custom Recipes Index.ind");
    Start();
    EXPECT_EQ(store->OriginalNumRecords, 3);
    EXPECT_EQ(store->TotalNumRecords, 3);
    EXPECT_EQ(totalRecipes, 3);
    EXPECT_TRUE(df.Has("Data/Custom Recipes Index.ind"));
    EXPECT_EQ(df.Read("Data/Custom Recipes Index.ind"), "");
    EXPECT_FALSE(df.Has("Data/Custom Recipes.qdb"));
    EXPECT_EQ(store->GetRecipeTitle(4), "");
}

// The first append writes the record file as the title line, the body and a closing CR LF. The
// index gets one entry, 1, the 1-based offset of that record.
TEST_F(RecordStoreTest, AppendOnAFreshFolderStartsTheCustomPair)
{
    df.Remove("Data/Custom Recipes.qdb").Remove("Data/Custom Recipes Index.ind");
    Start();
    EXPECT_TRUE(store->AddRecipeTo_QDB_IND("Grilled Sardines", "{\\rtf1 sardines}"));
    EXPECT_EQ(store->TotalNumRecords, 4);
    EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), "Grilled Sardines\r\n{\\rtf1 sardines}\r\n");
    EXPECT_EQ(df.Read("Data/Custom Recipes Index.ind"), IndexBytes({1}));
    EXPECT_EQ(store->GetRecipeTitle(4), "Grilled Sardines");
    EXPECT_EQ(store->GetRecipeRTF(4), "{\\rtf1 sardines}");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(RecordStoreTest, AppendAfterStartUpAddsOneRecordAndEntry)
{
    Start();
    // Kept so the old bytes can be checked afterwards: the append may only add at the end.
    const std::string before = df.Read("Data/Custom Recipes.qdb");
    // A title never keeps a line end: it is cut at the first CR or LF.
    EXPECT_TRUE(store->AddRecipeTo_QDB_IND("Mussels\r\nsecond line", "{\\rtf1 mussels}"));
    // One more numbered record: 6 before, 7 after.
    EXPECT_EQ(store->TotalNumRecords, 7);
    ParsedPair p = df.ReadPair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.records.size(), 4u);
    EXPECT_EQ(p.records[3], "Mussels\r\n{\\rtf1 mussels}\r\n");
    EXPECT_EQ(df.Read("Data/Custom Recipes.qdb").substr(0, before.size()), before);
    // The readers reopen the files the append closed.
    EXPECT_EQ(store->GetRecipeTitle(7), "Mussels");
    EXPECT_EQ(store->GetRecipeTitle(6), "My Tuna");
    EXPECT_EQ(store->GetRecipeTitle(1), "Crab Cakes");
}

// Each named write step of an append fails in turn with error 61, which the message shows as Disk
// full. The custom pair is rewritten at the top of each pass because the pass before ended with a
// successful append.
TEST_F(RecordStoreTest, FailedAppendLeavesBothFilesAsTheyWere)
{
    for (const char* failing : {"append record", "append index", "sync append"}) {
        SCOPED_TRACE(failing);
        df.Custom(kCustom);
        msgs.shown.clear();
        Start();
        const std::string qdb = df.Read("Data/Custom Recipes.qdb");
        const std::string ind = df.Read("Data/Custom Recipes Index.ind");
        // WriteHook receives the name of each write step; throwing from it stands for that step
        // failing.
        store->WriteHook = [&](const std::string& step, const std::string&) {
            if (step == failing)
                throw RuntimeError(61);
        };
        EXPECT_FALSE(store->AddRecipeTo_QDB_IND("Oysters", "{\\rtf1 oysters}"));
        EXPECT_EQ(store->TotalNumRecords, 6);
        EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), qdb);
        EXPECT_EQ(df.Read("Data/Custom Recipes Index.ind"), ind);
        // Exactly one message, marked critical, under the program's title, with the error text on
        // its second line.
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "Error adding recipe.\nDisk full");
        EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.shown[0].title, "Brinebook");
        // The store keeps working: readers reopen and the next append succeeds.
        store->WriteHook = nullptr;
        EXPECT_EQ(store->GetRecipeTitle(6), "My Tuna");
        EXPECT_TRUE(store->AddRecipeTo_QDB_IND("Oysters", "{\\rtf1 oysters}"));
        EXPECT_EQ(store->GetRecipeTitle(7), "Oysters");
    }
}

// A folder standing where a custom file must be written makes the append fail with Path/File
// access error rather than Disk full.
TEST_F(RecordStoreTest, AFolderInPlaceOfAFileToWriteIsAnAccessErrorNotADeviceError)
{
    for (const char* file : {"Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind"}) {
        SCOPED_TRACE(file);
        df.Custom(kCustom).Remove(file).Folder(file);
        msgs.shown.clear();
        Start();
        EXPECT_FALSE(store->AddRecipeTo_QDB_IND("Oysters", "{\\rtf1 oysters}"));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "Error adding recipe.\nPath/File access error");
        // The folder is removed so that the next pass's Custom call can write this path as a file
        // again.
        df.Remove(file);
    }
}

// The store is built by hand and only ChoosePaths is run, so CheckStockIndex is seen on its own.
// Its message names the full index path and whether the file is missing or empty.
TEST_F(RecordStoreTest, MissingStockIndexIsRefusedNotRenumbered)
{
    for (const char* state : {"missing", "empty"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "missing")
            df.Remove("Data/Recipes Index.ind");
        else
            df.File("Data/Recipes Index.ind", "");
        store = std::make_unique<RecordStore>(msgs, wait, fsys);
        store->strPath = df.Data();
        ASSERT_TRUE(store->ChoosePaths(""));
        std::string problem = store->CheckStockIndex();
        EXPECT_THAT(problem, HasSubstr(df.Data() + "Recipes Index.ind"));
        EXPECT_THAT(problem, HasSubstr(state));
        // The stock index is only ever opened for reading: never created.
        store->OpenQDB_IND_Normal();
        // After opening, the index exists only if it existed before, as an empty file; a missing
        // one is not created.
        EXPECT_EQ(df.Has("Data/Recipes Index.ind"), std::string(state) == "empty");
    }
    // With the stock pair restored, the check has nothing to report.
    df.Stock(kStock);
    Start();
    EXPECT_EQ(store->CheckStockIndex(), "");
}

TEST_F(RecordStoreTest, DamagedIndexesGiveEmptyTitlesAndNoCrash)
{
    // Custom records start at 1, 28 and 39; record 2 is a deleted one.
    const std::string qdb = EncodePair(kCustom).qdb;
    struct Case { const char* what; std::string ind; std::vector<std::string> titles; };
    const Case cases[] = {
        // Titles of custom recipes 4, 5, ...: a record whose own entries are
        // wrong reads as empty; the others are still found.
        {"entries not increasing", IndexBytes({1, 40, 28}), {"My Shrimp", "", ""}},
        {"entry past the end", IndexBytes({1, 1000000}), {"", ""}},
        {"huge entry", IndexBytes({1, INT32_MAX}), {"", ""}},
        {"negative entry", IndexBytes({-5, 28}), {"", ""}},
        // The stray bytes count as a record of their own, which reads as
        // deleted; the record before them still runs to the end of the file.
        {"length not a multiple of 4", EncodePair(kCustom).ind + std::string("\x01\x00", 2),
         {"My Shrimp", "", "My Tuna", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        df.File("Data/Custom Recipes.qdb", qdb).File("Data/Custom Recipes Index.ind", c.ind);
        msgs.shown.clear();
        Start();
        // The number of custom records follows the index size, damaged or not. Each case therefore
        // lists one expected title per 4-byte entry, with the stray bytes counting as one more.
        ASSERT_EQ(store->TotalNumRecords - store->OriginalNumRecords, static_cast<int32_t>(c.titles.size()));
        for (size_t i = 0; i < c.titles.size(); ++i) {
            const int32_t n = store->OriginalNumRecords + 1 + static_cast<int32_t>(i);
            EXPECT_EQ(store->GetRecipeTitle(n), c.titles[i]) << n;
            // Whatever the entries say, a body is never read past the file's size.
            EXPECT_LE(store->GetRecipeRTF(n).size(), qdb.size()) << n;
        }
        EXPECT_TRUE(msgs.shown.empty());
        // Rewriting a damaged pair is refused with a clear message; nothing changes.
        EXPECT_FALSE(store->UpdateRecipe(4, std::string(200, 'x'), "Longer"));
        EXPECT_EQ(df.Read("Data/Custom Recipes.qdb"), qdb);
        EXPECT_EQ(df.Read("Data/Custom Recipes Index.ind"), c.ind);
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_THAT(msgs.shown.back().text, HasSubstr("Error updating recipe\n"));
    }
}

// After an append, the custom index is replaced by a folder, so reopening it fails. Custom reads
// give up with empty results and no prompt, while stock records in the other pair still read as
// before.
TEST_F(RecordStoreTest, RepeatedReopenAfterClosedFileIsBounded)
{
    Start();
    ASSERT_TRUE(store->AddRecipeTo_QDB_IND("Scallops", "{\\rtf1 scallops}"));
    // The custom index can no longer be opened: a folder stands in its place.
    df.Remove("Data/Custom Recipes Index.ind").Folder("Data/Custom Recipes Index.ind");
    EXPECT_EQ(store->GetRecipeTitle(7), "");
    EXPECT_EQ(store->GetRecipeRTF(7), "");
    EXPECT_EQ(store->GetRecipeTitle(2), "Clam Chowder");
    EXPECT_TRUE(msgs.shown.empty());
}

// ---- the disc

class DiscTest : public StoreFixture {
protected:
    // Only the stock record file goes on the disc; its index stays in the local data folder. The
    // hard disc is given drive kind 2 and the disc kind 4, the kind the path tests use for a CD
    // drive.
    void SetUp() override
    {
        PairBytes pb = EncodePair(kStock);
        df.File("disc/Data/Recipes.qdb", pb.qdb).File("Data/Recipes Index.ind", pb.ind);
        fsys.drives = {{df.Path("hd/"), 2}, {df.Path("disc/"), 4}};
    }
    // Ejecting removes the disc's whole Data folder; inserting writes back only the stock record
    // file.
    void EjectDisc() { df.Remove("disc/Data"); }
    void InsertDisc() { df.File("disc/Data/Recipes.qdb", EncodePair(kStock).qdb); }
};

// Stock records and stock photos come from the disc, while the stock index and custom photos stay
// in the local data folder.
TEST_F(DiscTest, StockRecordsAreReadFromTheDisc)
{
    Start();
    EXPECT_EQ(store->strPathCD, df.Path("disc/Data/"));
    EXPECT_EQ(store->strRecipesQDBFileName, df.Path("disc/Data/Recipes.qdb"));
    EXPECT_EQ(store->strRecipesINDFileName, df.Data() + "Recipes Index.ind");
    EXPECT_EQ(store->strStockPicturePath, df.Path("disc/Data/Food Photos/"));
    EXPECT_EQ(store->strCustomPicturePath, df.Data() + "Food Photos/");
    EXPECT_EQ(store->GetRecipeTitle(2), "Clam Chowder");
}

TEST_F(DiscTest, MissingDiscPromptsAndOkRepeatsTheWholeRead)
{
    Start();
    // Closing first makes the next read reopen the record file, and that reopen finds the disc
    // gone.
    store->CloseAll();
    EjectDisc();
    // Showing the prompt puts the disc back, so one OK answer lets the retried read succeed.
    msgs.onShow = [&](const std::string&) { InsertDisc(); };
    EXPECT_EQ(store->GetRecipeTitle(3), "Lobster Thermidor");
    ASSERT_EQ(msgs.shown.size(), 1u);
    // The title reader's prompt opens with its own phrase, and its lines are parted by CR, not by
    // LF as in the error messages.
    EXPECT_EQ(msgs.shown[0].text, "Can't get recipe.\rPlease, make sure the CD is in the drive.");
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(msgs.shown[0].title, "Brinebook");

    store->CloseAll();
    EjectDisc();
    EXPECT_EQ(store->GetRecipeRTF(3), "{\\rtf1 lobster\r\n\\par end}");
    ASSERT_EQ(msgs.shown.size(), 2u);
    // The body reader prompts too, but its first line is the error text rather than a fixed
    // phrase.
    EXPECT_EQ(msgs.shown[1].text, "Path/File access error\rPlease, make sure the CD is in the drive.");
}

TEST_F(DiscTest, CancelAtThePromptGivesUp)
{
    Start();
    store->CloseAll();
    EjectDisc();
    // Answers are used in order. OK with the disc still missing brings a second prompt, and Cancel
    // there makes the title reader return No Disk Error. The body reader then prompts once more
    // and returns an empty string on Cancel.
    msgs.answers = {MsgResult::OK, MsgResult::Cancel, MsgResult::Cancel};
    EXPECT_EQ(store->GetRecipeTitle(1), "No Disk Error");
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(store->GetRecipeRTF(1), "");
    EXPECT_EQ(msgs.shown.size(), 3u);
}

TEST_F(DiscTest, RebuildOfAStockRecordInAnotherFolderReplacesItThere)
{
    // The command line holds /cd, which the path tests show makes the disc the source of stock
    // records even when a local data folder exists.
    Start("/cd /e");
    store->EditMode = true;
    // One OK is queued for the long-update notice that edit mode shows.
    msgs.answers = {MsgResult::OK};
    // A 100-byte body is longer than record 2's 31-byte extent, so the stock pair is rewritten.
    // The new record file lands in the disc folder, the index in the local folder, and records 1
    // and 3 are kept byte for byte.
    ASSERT_TRUE(store->UpdateRecipe(2, std::string(100, 'c'), "Chowder"));
    ParsedPair p = ParsePair(df.Read("disc/Data/Recipes.qdb"), df.Read("Data/Recipes Index.ind"));
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[0], kStock[0].Bytes());
    EXPECT_EQ(p.records[1], "Chowder\r\n" + std::string(100, 'c') + "\r\n");
    EXPECT_EQ(p.records[2], kStock[2].Bytes());
    // Neither folder keeps a temporary or marker file afterwards.
    EXPECT_EQ(df.Names("disc/Data/"), std::vector<std::string>{"Recipes.qdb"});
    EXPECT_EQ(df.Names("Data/"),
              (std::vector<std::string>{"Custom Recipes Index.ind", "Recipes Index.ind"}));
    EXPECT_EQ(store->GetRecipeTitle(3), "Lobster Thermidor");
}

// ---- choosing the paths

TEST_F(StoreFixture, ChoosePathsCases)
{
    // Shown with a single OK button when the user cancels the request for the disc during path
    // choice.
    const std::string kNeedsCD =
        "The Program needs Brinebook CD to run. If you wish to use the program without the CD "
        "present in the computer, please reinstall it with option to run from the hard drive.";
    const std::string kPrompt = "Please put Brinebook CD in the drive and then click OK.";
    struct Case {
        const char* what;
        bool localCopy, localVideo;
        std::vector<const char*> discs;      // CD drives holding the recipes
        std::string commandLine;
        std::vector<MsgResult> answers;
        bool insertAtPrompt;                 // the first prompt puts a disc in "late/"
        bool ok;
        std::string pathCD;                  // relative to Root()
        bool videoLocal;
        std::vector<std::string> messages;
    };
    // A local Recipes.qdb wins unless the command line contains /cd. Otherwise the last CD drive
    // holding one is used. With none, the user is prompted until a disc appears or Cancel is
    // pressed. VideoPath is the data folder when the video file is there, except under /cd.
    const Case cases[] = {
        {"local copy", true, true, {"cd1/"}, "", {}, false, true, "Data/", true, {}},
        {"/cd anywhere, any case", true, true, {"cd1/"}, "x/cdrom", {}, false, true, "cd1/Data/", false, {}},
        {"no local copy uses the disc", false, false, {"cd1/"}, "", {}, false, true, "cd1/Data/", false, {}},
        {"two discs: the last one", false, false, {"cd1/", "cd2/"}, "", {}, false, true, "cd2/Data/", false, {}},
        {"no disc, then disc", false, false, {}, "", {MsgResult::OK}, true, true, "late/Data/", false, {kPrompt}},
        {"no disc, cancel", false, false, {}, "", {MsgResult::OK, MsgResult::Cancel}, false, false, "", false,
         {kPrompt, kPrompt, kNeedsCD}},
        {"local video without local recipes", false, true, {"cd1/"}, "", {}, false, true, "cd1/Data/", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty data folder and no disc folders.
        df.Remove("Data").Remove("cd1").Remove("cd2").Remove("late").Folder("Data");
        if (c.localCopy)
            df.File("Data/Recipes.qdb", "");
        if (c.localVideo)
            df.File("Data/Pelorin Video.avi", "");
        fsys.drives = {{df.Path("fixed/"), 2}};
        // A kind-2 drive holding the file shows that only kind-4 drives are searched.
        df.File("fixed/Data/Recipes.qdb", "");   // not a CD drive: never used
        for (const char* d : c.discs) {
            df.File(std::string(d) + "Data/Recipes.qdb", "");
            fsys.drives.push_back({df.Path(d), 4});
        }
        msgs.shown.clear();
        msgs.answers.assign(c.answers.begin(), c.answers.end());
        // Only the insertAtPrompt case adds a disc drive when the prompt appears, so the retry
        // after OK has something to find.
        msgs.onShow = [&](const std::string& text) {
            if (c.insertAtPrompt && text == kPrompt) {
                df.File("late/Data/Recipes.qdb", "");
                fsys.drives.push_back({df.Path("late/"), 4});
            }
        };
        RecordStore s(msgs, wait, fsys);
        s.strPath = df.Data();
        EXPECT_EQ(s.ChoosePaths(c.commandLine), c.ok);
        EXPECT_EQ(msgs.Texts(), c.messages);
        if (c.ok) {
            EXPECT_EQ(s.strPathCD, df.Path(c.pathCD));
            EXPECT_EQ(s.strRecipesQDBFileName, df.Path(c.pathCD) + "Recipes.qdb");
            // In every case here, VideoPath is either the data folder or empty, never a disc path.
            EXPECT_EQ(s.VideoPath, c.videoLocal ? df.Data() : "");
        }
        if (!c.messages.empty() && c.messages.back() == kNeedsCD) {
            EXPECT_EQ(msgs.shown.back().buttons, MsgButtons::OK);
            EXPECT_EQ(msgs.shown.back().title, "Brinebook");
        }
    }
}

// ---- category descriptions

std::string CatRecord(const std::string& title, const std::string& body)
{
    // A category record is the title line, the body, a blank line and a \qqk line, each ending in
    // CR LF.
    return title + "\r\n" + body + "\r\n\r\n\\qqk\r\n";
}

TEST_F(StoreFixture, DescriptionStoreReadsTitlesAndTails)
{
    const std::vector<std::pair<std::string, std::string>> recs = {
        {"  Salmon Family  ", "{\\rtf1 salmon}"},
        {"Atlantic Salmon", "{\\rtf1\r\n   indented line}"},
        {"Cod", "{\\rtf1 cod}"},
    };
    std::string qdb;
    std::vector<int32_t> entries;
    for (const auto& [t, b] : recs) {
        // Entries are 1-based byte offsets. The first record is at 1, and the second follows a
        // 43-byte first record (17 + 2 + 14 + 10), so it is at 44.
        entries.push_back(static_cast<int32_t>(qdb.size() + 1));
        qdb += CatRecord(t, b);
    }
    // An empty Recipes.qdb in the data folder makes Start take the local copy, so no disc is
    // looked for.
    df.File("Data/Recipes.qdb", "").File("Data/CategyD.qdb", qdb).File("Data/CategyD Index.ind",
                                                                         IndexBytes(entries));
    Start();
    store->OpenCatD();
    // Titles lose their surrounding blanks; 0 and past-the-end numbers give an empty title.
    EXPECT_EQ(store->GetCatTitle(1), "Salmon Family");
    EXPECT_EQ(store->GetCatTitle(2), "Atlantic Salmon");
    EXPECT_EQ(store->GetCatTitle(0), "");
    EXPECT_EQ(store->GetCatTitle(4), "");
    // A category body runs up to the next record's start, so it keeps the blank line and the \qqk
    // tail.
    EXPECT_EQ(store->GetCatRTF(2), "{\\rtf1\r\n   indented line}\r\n\r\n\\qqk\r\n");
    EXPECT_EQ(store->GetCatRTF(3), "{\\rtf1 cod}\r\n\r\n\\qqk\r");   // the last one lacks the final LF
    // Bad numbers make the body reader throw 63, as with recipes.
    for (int32_t i : {0, 4, -1}) {
        try {
            store->GetCatRTF(i);
            ADD_FAILURE() << i;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 63);
        }
    }

    // After an append, record 3 is no longer last, so its body now reaches the next record and
    // gains the final LF. The new record 4 is now the one that ends without it.
    store->AddCategoryTo_QDB_IND("Haddock", "{\\rtf1 haddock}");
    EXPECT_EQ(df.Read("Data/CategyD.qdb"), qdb + CatRecord("Haddock", "{\\rtf1 haddock}"));
    EXPECT_EQ(store->GetCatTitle(4), "Haddock");
    EXPECT_EQ(store->GetCatRTF(4), "{\\rtf1 haddock}\r\n\r\n\\qqk\r");
    EXPECT_EQ(store->GetCatRTF(3), "{\\rtf1 cod}\r\n\r\n\\qqk\r\n");
}

} // namespace

// Updating and deleting records: in place, by rebuild, under faults and crashes.
#include "tests/store/StoreFixture.h"

#include <gmock/gmock.h>

#include <random>

using namespace bb;
using namespace bb::test;
using ::testing::ElementsAre;

namespace {

// The same stock recipes as the reading tests, but with a one-line last body. The cases rely on
// record 2 being 31 bytes and record 3 being 36.
const std::vector<Rec> kStock = {
    {"Crab Cakes", "{\\rtf1 crab\r\n\\par cakes}"},
    {"Clam Chowder", "{\\rtf1 chowder}"},
    {"Lobster Thermidor", "{\\rtf1 lobster}"},
};
// The custom pair; number 5 is its deleted middle record.
const std::vector<Rec> kCustom = {
    {"My Shrimp", "{\\rtf1 shrimp}"},
    Rec::Deleted(7),
    {"My Tuna", "{\\rtf1 tuna\r\n\\par more}"},
};
// The only files the data folder may hold after any update, in the order Names returns them.
const std::vector<std::string> kPairFiles = {"Custom Recipes Index.ind", "Custom Recipes.qdb",
                                             "Recipes Index.ind", "Recipes.qdb"};

// The raw records of both pairs, as the files should hold them.
struct Model {
    // Each entry is one record's raw bytes, from its title to its closing CR LF.
    std::vector<std::string> stock, custom;

    static Model From(const std::vector<Rec>& s, const std::vector<Rec>& c)
    {
        Model m;
        for (const Rec& r : s)
            m.stock.push_back(r.Bytes());
        for (const Rec& r : c)
            m.custom.push_back(r.Bytes());
        return m;
    }
    std::string& At(int32_t n)
    {
        // Numbers are 1-based across both pairs, stock first and custom after, as the store
        // numbers them.
        return n <= static_cast<int32_t>(stock.size()) ? stock[n - 1] : custom[n - 1 - stock.size()];
    }
    int32_t Total() const { return static_cast<int32_t>(stock.size() + custom.size()); }
    // What an update must leave: the same extent padded with blanks when the
    // new record fits, else the record at its natural length.
    void Update(int32_t n, std::string title, const std::string& rtf)
    {
        // The title is cut at its first CR or LF, as the store cuts it.
        title = title.substr(0, title.find_first_of("\r\n"));
        std::string& raw = At(n);
        // Bytes the new record needs: title, body and two CR LF. For record 3 (36 bytes) updated
        // to Lobster and {x}, need is 7 + 3 + 4 = 14, so 22 blanks go before the closing CR LF.
        // When need exceeds the extent, no blanks are added.
        size_t need = title.size() + rtf.size() + 4;
        raw = title + "\r\n" + rtf +
              std::string(raw.size() >= need ? raw.size() - need : 0, ' ') + "\r\n";
    }
};

class RecordUpdateTest : public StoreFixture {
protected:
    std::vector<std::pair<int32_t, std::string>> titleChanges;

    void SetUp() override { Reset(); }

    // Rebuilds the folder from scratch so each case sees the same pairs. The title-change hook is
    // set after Start, and the random test sets it again after every Start.
    void Reset()
    {
        df.Remove("Data").Folder("Data");
        df.Stock(kStock).Custom(kCustom);
        msgs.shown.clear();
        msgs.answers.clear();
        titleChanges.clear();
        Start();
        store->OnTitleChanged = [this](int32_t n, const std::string& t) { titleChanges.push_back({n, t}); };
    }

    // The files, read by the test's own parser, hold exactly the model, and
    // nothing else lies in the data folder.
    void ExpectFiles(const Model& m)
    {
        // ReadPair uses the test's own parser, so these checks don't depend on the store's
        // readers.
        ParsedPair s = df.ReadPair("Data/Recipes.qdb", "Data/Recipes Index.ind");
        ParsedPair c = df.ReadPair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind");
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(s.records, m.stock);
        EXPECT_EQ(c.records, m.custom);
        // Any leftover temporary or marker file would show up here as an extra name.
        EXPECT_EQ(df.Names("Data/"), kPairFiles);
    }

    // The store's readers agree with the model.
    void ExpectReaders(Model& m)
    {
        for (int32_t n = 1; n <= m.Total(); ++n) {
            // SplitRecord gives the title and body a reader should return for the model's bytes.
            Rec r = SplitRecord(m.At(n));
            EXPECT_EQ(store->GetRecipeTitle(n), r.title) << n;
            EXPECT_EQ(store->GetRecipeRTF(n), r.body) << n;
        }
    }
};

TEST_F(RecordUpdateTest, InPlaceAndRebuildCases)
{
    struct Case {
        const char* what;
        int32_t n;
        std::string title, rtf;
        std::string expectedRecord;   // the record's bytes afterwards
    };
    // Records that fit keep their old extent, padded with blanks; longer ones need the pair
    // rewritten. For the delete case, an empty title and body in record 2's 31 bytes leave 31 - 4
    // = 27 blanks.
    const Case cases[] = {
        {"delete middle stock", 2, "", "", "\r\n" + std::string(27, ' ') + "\r\n"},
        {"exact fit, no blanks", 5, "Abc", "1234567", "Abc\r\n1234567\r\n"},
        {"shorter last stock fills to the end", 3, "Lobster", "{x}",
         "Lobster\r\n{x}" + std::string(22, ' ') + "\r\n"},
        {"longer first custom", 4, "My Big Shrimp", std::string(100, 's'),
         "My Big Shrimp\r\n" + std::string(100, 's') + "\r\n"},
        {"longer last custom", 6, "My Tuna", std::string(80, 't'), "My Tuna\r\n" + std::string(80, 't') + "\r\n"},
        {"longer first stock", 1, "Crab Cakes", std::string(90, 'c'), "Crab Cakes\r\n" + std::string(90, 'c') + "\r\n"},
        {"title cut at its line end", 2, "Chowder\r\nmore", "{y}", "Chowder\r\n{y}" + std::string(17, ' ') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Model m = Model::From(kStock, kCustom);
        m.Update(c.n, c.title, c.rtf);
        // The hand-written bytes are checked against the model first, so a wrong model and a wrong
        // store fail at different lines.
        ASSERT_EQ(m.At(c.n), c.expectedRecord);
        EXPECT_TRUE(store->UpdateRecipe(c.n, c.rtf, c.title));
        ExpectFiles(m);
        ExpectReaders(m);
        EXPECT_TRUE(msgs.shown.empty());
        // Every update, whether in place or by rewriting, leaves the wait indicator's depth at
        // zero.
        EXPECT_EQ(wait.depth, 0);
        std::string title = c.title.substr(0, c.title.find('\r'));
        // Exactly one title-change call, carrying the record number and the cut title.
        EXPECT_THAT(titleChanges, ElementsAre(std::make_pair(c.n, title)));
        // Updates never add or remove numbered records.
        EXPECT_EQ(store->TotalNumRecords, 6);
    }
}

TEST_F(RecordUpdateTest, NumbersOutsideTheRecipesWriteNothing)
{
    // 0, -1 and 7 (one past the six records) are refused, with no write, no message and no title
    // change.
    for (int32_t n : {0, -1, 7}) {
        EXPECT_FALSE(store->UpdateRecipe(n, "{x}", "X"));
        ExpectFiles(Model::From(kStock, kCustom));
    }
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(titleChanges.empty());
}

TEST_F(RecordUpdateTest, EditModeAnnouncesTheLongUpdateOnly)
{
    store->EditMode = true;
    // Record 2's short body fits in place without notice. The 300-byte body exceeds its 31-byte
    // extent, and only that update shows the long-update notice in edit mode.
    EXPECT_TRUE(store->UpdateRecipe(2, "{x}", "Short"));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(store->UpdateRecipe(2, std::string(300, 'x'), "Long"));
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Doing a long update.\rPlease wait..."});
}

TEST_F(RecordUpdateTest, ReadOnlyFilesAreMadeWritableForASecondAttempt)
{
    // First attempt meets an access error (a read-only copy), the second goes through.
    int opens = 0;
    // Only the first open is made to fail, so the store's second attempt is what writes the
    // update.
    store->WriteHook = [&](const std::string& step, const std::string&) {
        if (step == "open for update" && ++opens == 1)
            throw RuntimeError(75);
    };
    Model m = Model::From(kStock, kCustom);
    m.Update(2, "Chowder", "{z}");
    EXPECT_TRUE(store->UpdateRecipe(2, "{z}", "Chowder"));
    ExpectFiles(m);
    EXPECT_TRUE(msgs.shown.empty());

    // On a disc both attempts fail: the caller hears of it, nothing is written.
    store->WriteHook = [&](const std::string& step, const std::string&) {
        if (step == "open for update")
            throw RuntimeError(75);
    };
    // Every open now fails, so the second attempt fails too: the call returns false, one message
    // with no icon is shown, and the files still hold only the first update.
    EXPECT_FALSE(store->UpdateRecipe(3, "{z}", "Lobster"));
    // The message says why, on a second line, as the other messages do.
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Couldn't update recipe #3\nPath/File access error"});
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(wait.depth, 0);
    ExpectFiles(m);
}

TEST_F(RecordUpdateTest, FailedInPlaceWriteIsReported)
{
    // Record 5 with a short body fits in place, so the in-place write is the step made to fail.
    store->WriteHook = [](const std::string& step, const std::string&) {
        if (step == "write in place")
            throw RuntimeError(61);
    };
    EXPECT_FALSE(store->UpdateRecipe(5, "{x}", "X"));
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Error updating recipe\nDisk full"});
    // Unlike the failed open above, a failed write is shown as critical, and no title change is
    // reported.
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(wait.depth, 0);
    EXPECT_TRUE(titleChanges.empty());
    ExpectFiles(Model::From(kStock, kCustom));
}

// Random appends, shorter, equal and longer updates and deletes of first,
// middle and last records of both pairs, checked after every step.
TEST_F(RecordUpdateTest, RandomSequenceMatchesTheModel)
{
    // A fixed seed gives the same sequence on every run, so a failing step can be replayed.
    std::mt19937 rng(20261213);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Makes text of exactly len bytes. A CR LF pair is only put in where two bytes remain, so a
    // pair is never cut. The alphabet includes braces, backslash and bytes above 0x7F.
    auto text = [&](int len) {
        static const std::string alphabet = "abcdefghij {}\\\x92\xe9";
        std::string s;
        while (static_cast<int>(s.size()) < len) {
            if (len - static_cast<int>(s.size()) >= 2 && pick(0, 15) == 0)
                s += "\r\n";
            else
                s += alphabet[pick(0, static_cast<int>(alphabet.size()) - 1)];
        }
        return s;
    };
    Model m = Model::From(kStock, kCustom);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        titleChanges.clear();
        // One draw in twenty restarts the store, three in twenty append, and the remaining sixteen
        // update a record.
        const int op = pick(0, 19);
        if (op == 0) {
            // Start again: totals are recounted from the files.
            Start();
            store->OnTitleChanged = [this](int32_t n, const std::string& t) { titleChanges.push_back({n, t}); };
            int32_t deleted = 0;
            // A custom record whose raw bytes start with CR LF has an empty title and is counted
            // as deleted.
            for (const std::string& raw : m.custom)
                deleted += raw.rfind("\r\n", 0) == 0;
            EXPECT_EQ(totalRecipes, m.Total() - deleted);
        } else if (op <= 3) {
            std::string title = text(pick(0, 20)), rtf = text(pick(0, 120));
            EXPECT_TRUE(store->AddRecipeTo_QDB_IND(title, rtf));
            // The model appends at natural length with the title cut, as the append tests show the
            // store does.
            m.custom.push_back(title.substr(0, title.find_first_of("\r\n")) + "\r\n" + rtf + "\r\n");
            EXPECT_EQ(store->TotalNumRecords, m.Total());
        } else {
            const bool stock = pick(0, 1) == 0;
            const int32_t base = stock ? 0 : static_cast<int32_t>(m.stock.size());
            const int32_t count = static_cast<int32_t>(stock ? m.stock.size() : m.custom.size());
            const int where = pick(0, 3);
            // Picks the first, the last, the middle ((count + 1) / 2, which is 2 for both 3 and 4
            // records) or any record of the chosen pair.
            const int32_t k = where == 0 ? 1 : where == 1 ? count : where == 2 ? (count + 1) / 2 : pick(1, count);
            const int32_t n = base + k;
            const int32_t extent = static_cast<int32_t>(m.At(n).size());
            std::string title, rtf;
            switch (pick(0, 3)) {
            case 0: break;                                             // delete
            // The title is at most min(room, 12) and the body at most half of what remains, where
            // room is the extent minus 4. The record therefore always fits and gets blanks.
            case 1: {                                                  // shorter
                int room = std::max(0, extent - 4);
                title = text(pick(0, std::min(room, 12)));
                rtf = text(pick(0, room - static_cast<int>(title.size())) / 2);
                break;
            }
            // The title is drawn again until it has no CR or LF, since cutting it would shorten
            // the record. The body then fills the room, so title + body + 4 equals the extent and
            // no blanks are added.
            case 2: {                                                  // exactly the extent
                int room = extent - 4;
                title = text(pick(0, std::min(room, 12)));
                while (title.find_first_of("\r\n") != std::string::npos)
                    title = text(static_cast<int>(title.size()));
                rtf = text(room - static_cast<int>(title.size()));
                break;
            }
            // The body alone is at least as long as the extent, so the record can never fit in
            // place.
            default:                                                   // longer
                title = text(pick(0, 20));
                rtf = text(extent + pick(0, 200));
                break;
            }
            m.Update(n, title, rtf);
            ASSERT_TRUE(store->UpdateRecipe(n, rtf, title));
            EXPECT_THAT(titleChanges,
                        ElementsAre(std::make_pair(n, title.substr(0, title.find_first_of("\r\n")))));
        }
        ExpectFiles(m);
        ExpectReaders(m);
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_EQ(wait.depth, 0);
        // Stops at the first failure, since later steps would only repeat it against a model that
        // no longer matches.
        if (HasFailure())
            break;
    }
}

// ---- faults and crashes during a rebuild

struct SimulatedCrash {};

// Records to rewrite: first, middle and last stock, the deleted custom record and the last custom
// one.
struct RebuildCase {
    const char* what;
    int32_t n;
};
const RebuildCase kRebuilds[] = {
    {"first stock", 1}, {"middle stock", 2}, {"last stock", 3}, {"middle custom", 5}, {"last custom", 6},
};

class RebuildFaultTest : public RecordUpdateTest {
protected:
    const std::string kTitle = "Longer Title";
    // kTitle and kRtf need 12 + 172 + 4 = 188 bytes, more than any record's extent, so every case
    // rewrites a pair. kRtf's own CR LF must survive the rewrite.
    const std::string kRtf = std::string(150, 'L') + "\r\n" + std::string(20, 'M');

    // The steps a successful rebuild of recipe n goes through, in order.
    std::vector<std::string> StepsOf(int32_t n)
    {
        // Runs one successful rewrite from a fresh folder and returns the step names the hook saw.
        // The fault tests then fail or crash at each of those steps in turn.
        Reset();
        std::vector<std::string> steps;
        store->WriteHook = [&](const std::string& step, const std::string&) { steps.push_back(step); };
        EXPECT_TRUE(store->UpdateRecipe(n, kRtf, kTitle));
        return steps;
    }
    static size_t CommitIndex(const std::vector<std::string>& steps)
    {
        // The position of the commit marker step: failures up to and including it must leave the
        // old pair, later ones the new pair.
        auto it = std::find(steps.begin(), steps.end(), "commit marker");
        EXPECT_NE(it, steps.end());
        return static_cast<size_t>(it - steps.begin());
    }
};

TEST_F(RebuildFaultTest, AFailingStepLeavesTheOldPairOrCompletesTheNewOne)
{
    for (const RebuildCase& c : kRebuilds) {
        const std::vector<std::string> steps = StepsOf(c.n);
        const size_t commit = CommitIndex(steps);
        Model before = Model::From(kStock, kCustom);
        Model after = before;
        after.Update(c.n, kTitle, kRtf);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string(c.what) + ", failing at " + steps[i] + " (#" + std::to_string(i) + ")");
            Reset();
            size_t calls = 0;
            // Counts every hook call so that exactly the i-th step fails.
            store->WriteHook = [&](const std::string&, const std::string&) {
                if (calls++ == i)
                    throw RuntimeError(61);
            };
            const bool ok = store->UpdateRecipe(c.n, kRtf, kTitle);
            // A failure at the commit marker itself still leaves the old pair in place.
            if (i <= commit) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Error updating recipe\nDisk full"});
                EXPECT_TRUE(titleChanges.empty());
                ExpectFiles(before);
                ExpectReaders(before);
            } else {
                // Past the commit point the replacement is finished at once.
                EXPECT_TRUE(ok);
                EXPECT_TRUE(msgs.shown.empty());
                ExpectFiles(after);
                ExpectReaders(after);
            }
            EXPECT_EQ(wait.depth, 0);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(RebuildFaultTest, ACrashAtAnyStepIsRecoveredAtTheNextStart)
{
    for (const RebuildCase& c : kRebuilds) {
        const std::vector<std::string> steps = StepsOf(c.n);
        const size_t commit = CommitIndex(steps);
        Model before = Model::From(kStock, kCustom);
        Model after = before;
        after.Update(c.n, kTitle, kRtf);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string(c.what) + ", crash at " + steps[i] + " (#" + std::to_string(i) + ")");
            Reset();
            size_t calls = 0;
            // SimulatedCrash is not a RuntimeError, so it passes out of UpdateRecipe as if the
            // process died at that step, leaving the files as they were then.
            store->WriteHook = [&](const std::string&, const std::string&) {
                if (calls++ == i)
                    throw SimulatedCrash{};
            };
            EXPECT_THROW(store->UpdateRecipe(c.n, kRtf, kTitle), SimulatedCrash);
            // The process is gone; the next start finds the folder as it was left.
            Start();
            // Starting again must recover: the old pair up to the commit marker, the new pair
            // after it, with no message.
            ExpectFiles(i <= commit ? before : after);
            ExpectReaders(i <= commit ? before : after);
            EXPECT_TRUE(msgs.shown.empty());
            if (HasFailure())
                return;
        }
    }
}

TEST_F(RecordUpdateTest, RecoveryFinishesAReplacementLeftHalfDone)
{
    // A marker names a finished rebuild whose record file was already renamed
    // but whose index was not.
    Model after = Model::From(kStock, kCustom);
    after.Update(5, "Replaced", std::string(40, 'r'));
    std::vector<Rec> newCustom;
    for (const std::string& raw : after.custom)
        newCustom.push_back(SplitRecord(raw));
    PairBytes pb = EncodePair(newCustom);
    const std::string d = df.Data();
    // The marker lists source and destination on alternate lines: the temporary record file to the
    // custom record file, then the temporary index to the custom index. The record file already
    // holds the new bytes and its temporary is gone, so only the index move remains.
    df.File("Data/Custom Recipes.qdb", pb.qdb)
        .File("Data/Recipes Index Temp.ind", pb.ind)
        .File("Data/Recipes Replace.mrk", d + "Recipes Temp.qdb\n" + d + "Custom Recipes.qdb\n" + d +
                                              "Recipes Index Temp.ind\n" + d + "Custom Recipes Index.ind\n");
    RecordStore s(msgs, wait, fsys);
    s.strPath = d;
    // Recovery needs the paths ChoosePaths sets.
    ASSERT_TRUE(s.ChoosePaths(""));
    // Returns true when it changed something. Run again with nothing left to do, it returns false.
    EXPECT_TRUE(s.RecoverInterruptedUpdate());
    ExpectFiles(after);
    EXPECT_FALSE(s.RecoverInterruptedUpdate());

    // Temporary files without a marker are an unfinished rebuild: discarded.
    df.File("Data/Recipes Temp.qdb", "partial").File("Data/Recipes Index Temp.ind", "xx");
    // Leftover temporary files with no marker make recovery return true again and leave the pair
    // as it was.
    EXPECT_TRUE(s.RecoverInterruptedUpdate());
    ExpectFiles(after);
}

// The custom-only rebuild: the records after the replaced one are read back
// and appended again, so every recipe reads as before but the one replaced.
TEST_F(RecordUpdateTest, CustomOnlyRebuildReplacesOneUserRecipe)
{
    struct Case {
        const char* what;
        int32_t n;
        std::string title, rtf;
    };
    const Case cases[] = {
        {"first custom, longer", 4, "My Big Shrimp", std::string(100, 's')},
        {"middle custom (deleted), shorter", 5, "Back Again", "{b}"},
        {"last custom", 6, "My Tuna", "{t}"},
        {"title cut at its line end", 4, "Shrimp\r\nsecond line", "{s}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Model m = Model::From(kStock, kCustom);
        const std::string title = c.title.substr(0, c.title.find('\r'));
        m.At(c.n) = title + "\r\n" + c.rtf + "\r\n";   // at its natural length: never padded
        EXPECT_TRUE(store->UpdateRecipe_customOnly(c.n, c.rtf, c.title));
        ExpectFiles(m);
        ExpectReaders(m);
        EXPECT_TRUE(msgs.shown.empty());
        EXPECT_EQ(wait.depth, 0);
        EXPECT_THAT(titleChanges, ElementsAre(std::make_pair(c.n, title)));
    }
    // Stock numbers and numbers outside the recipes are not its business.
    Reset();
    // Stock numbers 1 and 3, and 0 and 7 outside the recipes, are refused without writing or any
    // message.
    for (int32_t n : {0, 1, 3, 7})
        EXPECT_FALSE(store->UpdateRecipe_customOnly(n, "{x}", "X")) << n;
    ExpectFiles(Model::From(kStock, kCustom));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(RecordUpdateTest, AFailingCustomOnlyRebuildLeavesThePairOrCompletesIt)
{
    Model before = Model::From(kStock, kCustom);
    Model after = before;
    after.At(4) = std::string("New Shrimp\r\n{n}\r\n");
    std::vector<std::string> steps;
    store->WriteHook = [&](const std::string& step, const std::string&) { steps.push_back(step); };
    ASSERT_TRUE(store->UpdateRecipe_customOnly(4, "{n}", "New Shrimp"));
    // The commit point of this rewrite, found from one successful run.
    const size_t commit = static_cast<size_t>(std::find(steps.begin(), steps.end(), "commit marker") - steps.begin());
    ASSERT_LT(commit, steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("failing at " + steps[i] + " (#" + std::to_string(i) + ")");
        Reset();
        size_t calls = 0;
        store->WriteHook = [&](const std::string&, const std::string&) {
            if (calls++ == i)
                throw RuntimeError(61);
        };
        const bool ok = store->UpdateRecipe_customOnly(4, "{n}", "New Shrimp");
        // The call succeeds exactly when the failing step came after the commit marker.
        EXPECT_EQ(ok, i > commit);
        if (!ok) {
            EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Error updating recipe\nDisk full"});
        }
        ExpectFiles(ok ? after : before);
        ExpectReaders(ok ? after : before);
        EXPECT_EQ(wait.depth, 0);
        if (HasFailure())
            return;
    }
}

} // namespace

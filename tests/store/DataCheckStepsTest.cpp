// The damage check in steps: start-up reads only the index files (and what a
// budget allows of the rest), the rest is read later; whatever the steps, the
// check ends with what the whole check finds. Its reading of the records also
// tells which titles read as empty, which the list of all recipes takes
// instead of reading every title.
#include "store/DataCheck.h"
#include "store/FileCalls.h"
#include "store/RecordStore.h"

#include "tests/store/StoreFixture.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

namespace bb::test {
namespace {

// A record pair of `count` records, some deleted in each way a record can
// be (no title and text, blanks left by a rewrite in place, a title alone
// gone), then damaged by a few random edits of either file.
PairBytes RandomPair(std::mt19937& rnd, PairKind kind, bool damage)
{
    std::vector<Rec> recs;
    const int count = 1 + static_cast<int>(rnd() % 9);
    for (int k = 0; k < count; ++k) {
        switch (rnd() % 5) {
        case 0: recs.push_back(Rec::Deleted()); break;
        case 1: recs.push_back(Rec::Deleted(static_cast<int>(rnd() % 40))); break;
        case 2: recs.push_back({"", "{\\rtf1 a text without a title}"}); break;
        default:
            recs.push_back({"Title " + std::to_string(k), "{\\rtf1 text " + std::string(rnd() % 30, 'x') + "}",
                            static_cast<int>(rnd() % 3)});
        }
        if (kind == PairKind::Descriptions)
            recs.back().body += "\r\n\r\n\\qqk";
    }
    PairBytes b = EncodePair(recs);
    const int edits = damage ? 1 + static_cast<int>(rnd() % 4) : 0;
    for (int j = 0; j < edits; ++j) {
        std::string& f = rnd() % 2 ? b.qdb : b.ind;
        switch (rnd() % 4) {
        case 0: if (!f.empty()) f[rnd() % f.size()] = static_cast<char>(rnd() % 64); break;
        case 1: if (!f.empty()) f.resize(rnd() % f.size()); break;
        case 2: f += std::string(1 + rnd() % 3, static_cast<char>(rnd())); break;
        case 3: if (!f.empty()) f.erase(rnd() % f.size(), 1 + rnd() % 3); break;
        }
    }
    return b;
}

// Runs a check to its end a byte of budget at a time.
void InSteps(StepCheck& check)
{
    check.Start();
    for (int i = 0; i < 100000 && !check.Done(); ++i) {
        int64_t budget = 1;
        check.Continue(budget);
    }
    ASSERT_TRUE(check.Done());
}

TEST(DataCheckSteps, StepByStepFindsWhatTheWholeCheckFinds)
{
    DataFolder df;
    const std::string rec = df.Data() + "Recipes.qdb", ind = df.Data() + "Recipes Index.ind";
    const std::string qdb = df.Data() + "Search.qdb", sind = df.Data() + "Search.ind";
    std::mt19937 rnd(31);
    int damaged = 0;
    for (int i = 0; i < 300; ++i) {
        const PairKind kind = i % 3 == 0 ? PairKind::Descriptions : PairKind::Recipes;
        const PairBytes b = RandomPair(rnd, kind, i % 4 != 0);
        df.File("Data/Recipes.qdb", b.qdb).File("Data/Recipes Index.ind", b.ind);
        RecordPairCheck steps(rec, ind, kind);
        InSteps(steps);
        const std::string whole = CheckRecordPair(rec, ind, kind);
        EXPECT_EQ(steps.Finding(), whole) << "case " << i;
        damaged += whole.empty() ? 0 : 1;

        // The word index: pairs of lines in step with the entries, damaged too.
        std::string words, entries;
        for (const char* w : {"clam", "crab", "dill", "eel"}) {
            entries += IndexBytes({static_cast<int32_t>(words.size()) + 1});
            words += std::string(w) + "\r\n " + std::to_string(rnd() % 50) + " \r\n";
        }
        if (i % 4 != 0)
            (rnd() % 2 ? words : entries)[rnd() % 8] = static_cast<char>(rnd() % 128);
        df.File("Data/Search.qdb", words).File("Data/Search.ind", entries);
        WordIndexCheck wordSteps(qdb, sind);
        InSteps(wordSteps);
        EXPECT_EQ(wordSteps.Finding(), CheckWordIndexFiles(qdb, sind)) << "case " << i;
    }
    EXPECT_GT(damaged, 150);   // the cases are mostly damaged ones
}

// What the index alone shows is known at the start; damage of a record's end
// that stands before it is found by the steps and replaces it, as the whole
// check names the first damage.
TEST(DataCheckSteps, TheIndexShowsItsDamageAtTheStartAndAnEarlierRecordEndReplacesIt)
{
    DataFolder df;
    std::vector<Rec> recs;
    for (int k = 1; k <= 6; ++k)
        recs.push_back({"Recipe " + std::to_string(k), "{\\rtf1 text}"});
    PairBytes b = EncodePair(recs);
    const std::string rec = df.Data() + "Recipes.qdb", ind = df.Data() + "Recipes Index.ind";
    struct Case {
        const char* name;
        bool recordEnd;     // record 2 loses the CR LF that ends it
        bool entryOutside;  // entry 5 points past the record file
        std::string atStart, atEnd;
    };
    const std::string outside = "entry 5 points outside";
    const std::string noEnd = "record 2 does not end with a line end";
    const std::vector<Case> cases = {
        {"sound", false, false, "", ""},
        {"index only", false, true, outside, outside},
        {"record end only", true, false, "", noEnd},
        {"both: the record end stands first", true, true, outside, noEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string qdb = b.qdb, entries = b.ind;
        if (c.recordEnd) {
            const size_t third = qdb.find("Recipe 3");
            qdb[third - 2] = 'x';
        }
        if (c.entryOutside)
            entries.replace(16, 4, IndexBytes({1 << 30}));
        df.File("Data/Recipes.qdb", qdb).File("Data/Recipes Index.ind", entries);
        RecordPairCheck check(rec, ind, PairKind::Recipes);
        check.Start();
        EXPECT_FALSE(check.Done());
        if (c.atStart.empty())
            EXPECT_EQ(check.Finding(), "");
        else
            EXPECT_NE(check.Finding().find(c.atStart), std::string::npos) << check.Finding();
        int64_t all = INT64_MAX;
        EXPECT_TRUE(check.Continue(all));
        if (c.atEnd.empty())
            EXPECT_EQ(check.Finding(), "");
        else
            EXPECT_NE(check.Finding().find(c.atEnd), std::string::npos) << check.Finding();
        EXPECT_EQ(check.Finding(), CheckRecordPair(rec, ind, PairKind::Recipes));
    }
}

// The folder's check hands out each finding once, and a finding again only
// when a later step replaced it.
TEST(DataCheckSteps, TheFolderCheckHandsOutEachFindingOnce)
{
    DataFolder df;
    std::vector<Rec> recs;
    for (int k = 1; k <= 4; ++k)
        recs.push_back({"Recipe " + std::to_string(k), "{\\rtf1 text}"});
    PairBytes b = EncodePair(recs);
    b.qdb[b.qdb.find("Recipe 2") - 1] = 'x';        // record 1 ends badly
    b.ind.replace(12, 4, IndexBytes({1 << 30}));     // entry 4 points outside
    df.File("Data/Recipes.qdb", b.qdb).File("Data/Recipes Index.ind", b.ind);
    df.Custom({{"Mine", "{\\rtf1 mine}"}});
    df.File("Data/Search.qdb", "crab\r\n 1 \r\n").File("Data/Search.ind", IndexBytes({1}));
    const std::string d = df.Data();
    DataFolderCheck check({d + "Recipes.qdb", d + "Recipes Index.ind", d + "Custom Recipes.qdb",
                           d + "Custom Recipes Index.ind", d + "CategyD.qdb", d + "CategyD Index.ind",
                           d + "Search.qdb", d + "Search.ind"});
    check.Start();
    const std::vector<std::string> first = check.NewFindings();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("entry 4 points outside"), std::string::npos) << first[0];
    EXPECT_TRUE(check.NewFindings().empty());
    EXPECT_TRUE(check.Continue(INT64_MAX));
    const std::vector<std::string> later = check.NewFindings();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NE(later[0].find("record 1 does not end with a line end"), std::string::npos) << later[0];
    EXPECT_TRUE(check.NewFindings().empty());
}

class EmptyTitles : public StoreFixture {};

// The titles that read as empty, found from the index files and each record's
// first byte, are exactly those GetRecipeTitle reads as empty; where the
// entries do not fit the record file, they are not told (the titles must then
// be read one by one).
TEST_F(EmptyTitles, AreTheTitlesTheReaderReadsAsEmpty)
{
    std::mt19937 rnd(5);
    int told = 0, notTold = 0;
    for (int i = 0; i < 90; ++i) {
        SCOPED_TRACE(i);
        const PairBytes stock = RandomPair(rnd, PairKind::Recipes, i % 3 == 0);
        const PairBytes custom = RandomPair(rnd, PairKind::Recipes, i % 5 == 0);
        df.File("Data/Recipes.qdb", stock.qdb).File("Data/Recipes Index.ind", stock.ind);
        df.File("Data/Custom Recipes.qdb", custom.qdb).File("Data/Custom Recipes Index.ind", custom.ind);
        if (stock.ind.empty())
            continue;   // the program refuses to start without a stock index
        RecordStore& s = Start();
        std::vector<int32_t> expected;
        for (int32_t n = 1; n <= s.TotalNumRecords; ++n)
            if (s.GetRecipeTitle(n).empty())
                expected.push_back(n);
        std::vector<int32_t> found;
        if (s.RecipesWithEmptyTitles(found)) {
            EXPECT_EQ(found, expected);
            ++told;
        } else {
            ++notTold;
        }
        if (i % 3 != 0 && i % 5 != 0) {
            EXPECT_TRUE(s.RecipesWithEmptyTitles(found)) << "a sound pair tells its empty titles";
        }
    }
    EXPECT_GT(told, 60);
    EXPECT_GT(notTold, 0);
}

// A write that failed and could not be undone leaves the record file in the
// middle of a change the readers see through: the count of deleted recipes
// and the empty titles follow the readers, not the bytes on disk.
TEST_F(EmptyTitles, AChangeLeftUnfinishedIsCountedAsTheReadersSeeIt)
{
    df.Stock({{"Crab", "{\\rtf1 crab}"}}).Custom({{"Mine", "{\\rtf1 mine}"}, {"Other", "{\\rtf1 other text}"}});
    RecordStore& s = Start();
    struct NoHookAfter {
        ~NoHookAfter() { SetFileCallHook(nullptr); }
    } noHookAfter;
    // The write to the user's record file stops half way, and nothing more
    // can be written to it: the deletion is half done and cannot be undone.
    int writes = 0;
    SetFileCallHook([&writes](FileCall call, const std::string& path) {
        if (call != FileCall::Write || path.find("Custom Recipes.qdb") == std::string::npos)
            return 0;
        return ++writes == 1 ? EIO : EACCES;
    });
    EXPECT_FALSE(s.UpdateRecipe(3, "", ""));
    ASSERT_NE(df.Read("Data/Custom Recipes.qdb").find("Mine\r\n{\\rtf1 mine}\r\n\r\n"), std::string::npos)
        << "the record file holds the half-written deletion";
    EXPECT_EQ(s.GetRecipeTitle(3), "Other");
    EXPECT_EQ(s.RecalculateTotalRecipes(), 3);
    std::vector<int32_t> empty;
    if (s.RecipesWithEmptyTitles(empty)) {
        EXPECT_TRUE(empty.empty());
    }
}

} // namespace
} // namespace bb::test

// Writes that fail and stay failing, data folders moved or copied after a
// crash, and files reached through symbolic links: the recipes always read as
// before or after the change, never a mix, and a retry never starts from a mix.
#include "store/Categories.h"
#include "store/WholeFile.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/CategoriesFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace bb;
using namespace bb::test;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

const std::vector<Rec> kStock = {
    {"Crab Cakes", "{\\rtf1 crab\r\n\\par cakes}"},
    {"Clam Chowder", "{\\rtf1 chowder}"},
    {"Lobster Thermidor", "{\\rtf1 lobster}"},
};
const std::vector<Rec> kCustom = {
    {"My Shrimp", "{\\rtf1 shrimp}"},
    {"My Scallops", "{\\rtf1 scallops}"},
    {"My Tuna", "{\\rtf1 tuna\r\n\\par more}"},
};
const std::string kLongText = "{\\rtf1 " + std::string(300, 'L') + "}";

struct SimulatedCrash {};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every recipe of a data folder as title and text, read by the test's own
// parser; one entry naming the damage when a pair does not parse.
std::vector<std::string> OnDisk(const std::string& data)
{
    std::vector<std::string> out;
    for (const auto& [qdb, ind] : {std::make_pair("Recipes.qdb", "Recipes Index.ind"),
                                   std::make_pair("Custom Recipes.qdb", "Custom Recipes Index.ind")}) {
        const ParsedPair p = ParsePair(ReadFile(data + qdb), ReadFile(data + ind));
        if (!p.error.empty())
            out.push_back(std::string("damaged ") + qdb + ": " + p.error);
        for (const std::string& raw : p.records) {
            const Rec r = SplitRecord(raw);
            out.push_back(r.title + "|" + r.body);
        }
    }
    return out;
}

// Every recipe as the store's readers give it.
std::vector<std::string> Readers(RecordStore& s)
{
    std::vector<std::string> out;
    for (int32_t n = 1; n <= s.TotalNumRecords; ++n)
        out.push_back(s.GetRecipeTitle(n) + "|" + s.GetRecipeRTF(n));
    return out;
}

std::string Show(const std::vector<std::string>& recipes)
{
    std::string out;
    for (size_t i = 0; i < recipes.size(); ++i)
        out += "\n  " + std::to_string(i + 1) + ": " + recipes[i].substr(0, 50);
    return out;
}

class WriteFailureTest : public StoreFixture {
protected:
    void SetUp() override { Reset(); }

    void Reset()
    {
        store.reset();
        df.Remove("Data").Remove("moved").Remove("copy").Remove("elsewhere").Folder("Data");
        df.Stock(kStock).Custom(kCustom);
        msgs.shown.clear();
        Start();
    }

    // A store started over `data` as the main window starts it.
    std::unique_ptr<RecordStore> StartAt(const std::string& data)
    {
        auto s = std::make_unique<RecordStore>(msgs, wait, fsys);
        s->strPath = data;
        EXPECT_TRUE(s->ChoosePaths(""));
        s->RecoverInterruptedUpdate();
        s->OpenQDB_IND_Normal();
        s->RecalculateTotalRecipes();
        return s;
    }

    // Replaces the stock pair as the batch tools do: a new temporary pair is
    // built unless a marker names the one there as the new recipes. False
    // when the replacement failed.
    bool ReplaceStockPair(RecordStore& s)
    {
        if (!fs::exists(s.ReplaceMarkerFileName())) {
            std::vector<Rec> upper = kStock;
            for (Rec& r : upper)
                for (char& c : r.title)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            df.Pair("Data/Recipes Temp.qdb", "Data/Recipes Index Temp.ind", upper);
        }
        try {
            s.ReplaceRecordPair(s.strRecipesTempQDBFileName, s.strRecipesTempINDFileName, s.strRecipesQDBFileName,
                                s.strRecipesINDFileName);
            return true;
        } catch (const RuntimeError& e) {
            msgs.MsgBox(e.description, MsgButtons::OK, MsgIcon::Critical, kAppTitle);
            return false;
        }
    }

    // The texts of the error boxes shown (the long update's notice is none).
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        for (const ShownMessage& m : msgs.shown)
            if (m.icon == MsgIcon::Critical)
                out.push_back(m.text);
        return out;
    }

    // The recipes read as `before` or as `after` through the store's readers.
    void ExpectBeforeOrAfter(const std::vector<std::string>& before, const std::vector<std::string>& after,
                             RecordStore& s, const std::string& when)
    {
        const std::vector<std::string> read = Readers(s);
        EXPECT_TRUE(read == before || read == after)
            << when << ": the recipes read neither as before nor as after:" << Show(read) << "\nbefore:" << Show(before)
            << "\nafter:" << Show(after);
    }
};

// ---------------------------------------------------------------------------
// A pair replacement that keeps failing
// ---------------------------------------------------------------------------

TEST_F(WriteFailureTest, APairReplacementThatKeepsFailingLeavesNoMixAndRefusesWritesUntilItIsDone)
{
    struct Operation {
        const char* what;
        const char* index;   // the index file of the pair it replaces
        std::function<bool(RecordStore&)> op;   // false when it reported a failure
    };
    const Operation operations[] = {
        {"a stock recipe rewritten the long way in edit mode", "Recipes Index.ind",
         [](RecordStore& s) {
             s.EditMode = true;
             return s.UpdateRecipe(2, kLongText, "Clam Chowder Deluxe");
         }},
        {"a user recipe updated from the editor", "Custom Recipes Index.ind",
         [](RecordStore& s) { return s.UpdateRecipe(5, kLongText, "My Scallops, Seared"); }},
        {"the batch tools' pair replacement", "Recipes Index.ind",
         [this](RecordStore& s) { return ReplaceStockPair(s); }},
    };
    // The step that fails at every attempt, as a file made immutable does, and
    // the file that is named while the pair waits ("" when the old pair stays).
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"replace index file", "index"},
        {"replace record file", ""},
        {"remove marker", "Recipes Replace.mrk"},
    };
    for (const auto& [what, index, op] : operations) {
        Reset();
        const std::vector<std::string> before = OnDisk(df.Data());
        ASSERT_TRUE(op(*store));
        const std::vector<std::string> after = OnDisk(df.Data());
        ASSERT_NE(before, after);
        for (const auto& [step, named] : steps) {
            SCOPED_TRACE(std::string(what) + ", \"" + step + "\" failing every time");
            Reset();
            const std::string stepName = step;
            store->WriteHook = [&](const std::string& s, const std::string&) {
                if (s == stepName)
                    throw RuntimeError(75);
            };
            const bool ok = op(*store);
            std::string file = named;
            if (file.empty())
                EXPECT_FALSE(ok) << "the old pair stays, and the caller hears of it";
            else
                file = df.Data() + (file == "index" ? std::string(index) : file);
            ASSERT_EQ(Errors().size(), 1u);
            if (!file.empty()) {
                EXPECT_THAT(Errors()[0], HasSubstr("\"" + file + "\""));
            }
            ExpectBeforeOrAfter(before, after, *store, "after the failure");

            // The retry and any other write meet the same failure, or are
            // refused with the file named; nothing is mixed.
            msgs.shown.clear();
            EXPECT_FALSE(op(*store));
            if (!file.empty()) {
                ASSERT_EQ(Errors().size(), 1u);
                EXPECT_THAT(Errors()[0], HasSubstr("\"" + file + "\""));
                msgs.shown.clear();
                const auto files = df.Contents("Data/");
                EXPECT_FALSE(store->AddRecipeTo_QDB_IND("Another", "{\\rtf1 another}"));
                ASSERT_EQ(Errors().size(), 1u);
                EXPECT_THAT(Errors()[0], HasSubstr("\"" + file + "\""));
                EXPECT_EQ(df.Contents("Data/"), files) << "a refused write changed a file";
            }
            ExpectBeforeOrAfter(before, after, *store, "after the retry");

            // A start while the file still cannot be replaced names it once,
            // reports no damage, and reads the consistent recipes.
            if (!file.empty()) {
                store.reset();
                store = std::make_unique<RecordStore>(msgs, wait, fsys);
                store->WriteHook = [&](const std::string& s, const std::string&) {
                    if (s == stepName)
                        throw RuntimeError(75);
                };
                store->strPath = df.Data();
                ASSERT_TRUE(store->ChoosePaths(""));
                store->RecoverInterruptedUpdate();
                EXPECT_THAT(store->UnfinishedWork(), HasSubstr("\"" + file + "\""));
                store->OpenQDB_IND_Normal();
                store->RecalculateTotalRecipes();
                EXPECT_EQ(store->DamagedFiles(), std::vector<std::string>{});
                ExpectBeforeOrAfter(before, after, *store, "at a start while the file still fails");
            }

            // The file can be replaced again: the next start finds the old or
            // the new pair, whole, and nothing left over.
            store->WriteHook = nullptr;
            msgs.shown.clear();
            Start();
            const std::vector<std::string> now = OnDisk(df.Data());
            EXPECT_TRUE(now == before || now == after) << "after the restart:" << Show(now);
            EXPECT_EQ(Readers(*store), now);
            EXPECT_EQ(store->DamagedFiles(), std::vector<std::string>{});
            EXPECT_EQ(df.Names("Data/"), (std::vector<std::string>{"Custom Recipes Index.ind", "Custom Recipes.qdb",
                                                                   "Recipes Index.ind", "Recipes.qdb"}));
            EXPECT_TRUE(msgs.shown.empty());
            if (HasFailure())
                return;
        }
    }
}

// ---------------------------------------------------------------------------
// A data folder moved or copied after a crash
// ---------------------------------------------------------------------------

TEST_F(WriteFailureTest, AnInterruptedWriteIsRecoveredWhereTheFolderWasMovedOrCopied)
{
    struct Case {
        const char* what;
        const char* crashAt;
        std::function<void(RecordStore&)> op;
        bool finished;   // the recovery completes the change (else undoes it)
    };
    const Case cases[] = {
        {"long update, between the two renames", "replace index file",
         [](RecordStore& s) { s.UpdateRecipe(5, kLongText, "My Scallops, Seared"); }, true},
        {"long update, before the marker goes", "remove marker",
         [](RecordStore& s) { s.UpdateRecipe(5, kLongText, "My Scallops, Seared"); }, true},
        {"append, between the record and its entry", "append index",
         [](RecordStore& s) { s.AddRecipeTo_QDB_IND("My Crab", "{\\rtf1 crab}"); }, false},
        {"append, before the files are synced", "sync append",
         [](RecordStore& s) { s.AddRecipeTo_QDB_IND("My Crab", "{\\rtf1 crab}"); }, false},
        {"in-place rewrite, before the journal goes", "remove update journal",
         [](RecordStore& s) { s.UpdateRecipe(4, "{\\rtf1 s}", "Shrimp"); }, false},
    };
    for (const Case& c : cases) {
        for (const bool copied : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (copied ? ", folder copied" : ", folder moved"));
            Reset();
            const std::vector<std::string> before = OnDisk(df.Data());
            c.op(*store);
            const std::vector<std::string> after = OnDisk(df.Data());
            Reset();
            const std::string step = c.crashAt;
            store->WriteHook = [&](const std::string& s, const std::string&) {
                if (s == step)
                    throw SimulatedCrash{};
            };
            try {
                c.op(*store);
            } catch (const SimulatedCrash&) {
            }
            store.reset();

            // The user restores the folder elsewhere (a backup, a renamed home).
            const std::string where = df.Path(copied ? "copy/" : "moved/");
            fs::create_directories(where);
            if (copied)
                fs::copy(df.Data(), where + "Data", fs::copy_options::recursive);
            else
                fs::rename(df.Data(), where + "Data");
            const auto original = copied ? df.Contents("Data/") : std::map<std::string, std::string>{};

            auto s = StartAt(where + "Data/");
            const std::vector<std::string> now = OnDisk(where + "Data/");
            EXPECT_EQ(now, c.finished ? after : before) << Show(now);
            EXPECT_EQ(Readers(*s), now);
            EXPECT_EQ(s->DamagedFiles(), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(where + "Data/Recipes Replace.mrk"));
            EXPECT_FALSE(fs::exists(where + "Data/Recipes Append.jnl"));
            EXPECT_FALSE(fs::exists(where + "Data/Recipes Update.jnl"));
            // The folder it was copied from is not the copy's business.
            if (copied) {
                EXPECT_EQ(df.Contents("Data/"), original);
            }
            EXPECT_TRUE(msgs.shown.empty());
            if (HasFailure())
                return;
        }
    }
}

TEST_F(WriteFailureTest, JournalsAndMarkersOfAnEarlierVersionAreFoundByFileNameAfterAMove)
{
    // An earlier version named every file by its full path; the folder it
    // wrote them in is gone.
    const std::string old = "/nonexistent-old-home/Data/";

    // An append cut off between the record and its entry.
    Reset();
    const std::vector<std::string> before = OnDisk(df.Data());
    const std::string qdb = df.Read("Data/Custom Recipes.qdb");
    const std::string ind = df.Read("Data/Custom Recipes Index.ind");
    df.File("Data/Custom Recipes.qdb", qdb + "Orphan\r\n{\\rtf1 orphan}\r\n")
        .File("Data/Recipes Append.jnl", std::to_string(qdb.size()) + "\n" + std::to_string(ind.size()) + "\n" + old +
                                             "Custom Recipes.qdb\n" + old + "Custom Recipes Index.ind\n");
    auto s = StartAt(df.Data());
    EXPECT_EQ(OnDisk(df.Data()), before);
    EXPECT_FALSE(df.Has("Data/Recipes Append.jnl"));
    s.reset();

    // A long update stopped between its two renames: the new record file is
    // in place, the new index still waits under its temporary name.
    Reset();
    const std::string oldInd = df.Read("Data/Custom Recipes Index.ind");
    ASSERT_TRUE(store->UpdateRecipe(5, kLongText, "My Scallops, Seared"));
    const std::vector<std::string> after = OnDisk(df.Data());
    df.File("Data/Recipes Index Temp.ind", df.Read("Data/Custom Recipes Index.ind"))
        .File("Data/Custom Recipes Index.ind", oldInd)
        .File("Data/Recipes Replace.mrk", old + "Recipes Temp.qdb\n" + old + "Custom Recipes.qdb\n" + old +
                                              "Recipes Index Temp.ind\n" + old + "Custom Recipes Index.ind\n");
    store.reset();
    s = StartAt(df.Data());
    EXPECT_EQ(OnDisk(df.Data()), after);
    EXPECT_FALSE(df.Has("Data/Recipes Replace.mrk"));
    EXPECT_FALSE(df.Has("Data/Recipes Index Temp.ind"));

    // A marker naming files that are none of the store's is not acted on.
    s.reset();
    Reset();
    df.File("Data/Recipes Replace.mrk", "/elsewhere/a.txt\n/elsewhere/b.txt\n/elsewhere/c.txt\n/elsewhere/d.txt\n");
    s = StartAt(df.Data());
    EXPECT_EQ(OnDisk(df.Data()), before);
    EXPECT_FALSE(df.Has("Data/Recipes Replace.mrk"));
}

// ---------------------------------------------------------------------------
// Files reached through symbolic links
// ---------------------------------------------------------------------------

TEST_F(WriteFailureTest, ARewriteThroughASymbolicLinkReplacesTheTargetAndKeepsTheLink)
{
    struct Case {
        const char* what;
        std::vector<std::string> linked;   // data files made links into "elsewhere/", in name order
        std::function<bool(RecordStore&)> op;
    };
    const Case cases[] = {
        {"a user recipe rewritten the long way", {"Custom Recipes Index.ind", "Custom Recipes.qdb"},
         [](RecordStore& s) { return s.UpdateRecipe(5, kLongText, "My Scallops, Seared"); }},
        {"a user recipe rewritten in place", {"Custom Recipes Index.ind", "Custom Recipes.qdb"},
         [](RecordStore& s) { return s.UpdateRecipe(4, "{\\rtf1 s}", "Shrimp"); }},
        {"a user recipe added", {"Custom Recipes Index.ind", "Custom Recipes.qdb"},
         [](RecordStore& s) { return s.AddRecipeTo_QDB_IND("My Crab", "{\\rtf1 crab}"); }},
        {"the stock pair replaced by the batch tools", {"Recipes Index.ind", "Recipes.qdb"},
         [this](RecordStore& s) { return ReplaceStockPair(s); }},
        {"only the index a link", {"Custom Recipes Index.ind"},
         [](RecordStore& s) { return s.UpdateRecipe(6, kLongText, "My Tuna, Grilled"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ASSERT_TRUE(c.op(*store));
        const std::vector<std::string> after = OnDisk(df.Data());
        Reset();
        fs::create_directories(df.Path("elsewhere"));
        for (const std::string& name : c.linked) {
            fs::rename(df.Data() + name, df.Path("elsewhere/") + name);
            fs::create_symlink("../elsewhere/" + name, df.Data() + name);
        }
        Start();
        EXPECT_TRUE(c.op(*store));
        EXPECT_TRUE(msgs.shown.empty());
        for (const std::string& name : c.linked)
            EXPECT_TRUE(fs::is_symlink(df.Data() + name)) << name << " is no longer a link";
        EXPECT_EQ(OnDisk(df.Data()), after);
        EXPECT_EQ(df.Names("elsewhere/"), c.linked) << "the new files went elsewhere, or were left over";
        store.reset();
        auto s = StartAt(df.Data());
        EXPECT_EQ(Readers(*s), after);
        if (HasFailure())
            return;
    }
}

TEST_F(WriteFailureTest, TheCategoriesFileThroughASymbolicLinkStaysALink)
{
    const CategoryPairs pairs = {{"MY FAVORITES", " 2 "}, {"ALL RECIPES WITH PICTURES", " 3 "},
                                 {"BUYING AND PREPARATION TIPS", "TIPS"}, {"VIDEO", "VIDEO"},
                                 {"KNOTS", "KNOTS"}, {"ALL RECIPES", "*"}};
    df.File("elsewhere/My Categories.ctg", CategoriesFileBytes(6, pairs));
    fs::create_symlink("../elsewhere/My Categories.ctg", df.Data() + "Categories.ctg");
    VirtualList list(nullptr, nullptr);
    RecordingCategoryHost host;
    host.total = 6;
    Categories cats(list, host, msgs, &fsys);
    cats.strCategoriesFileName = df.Data() + "Categories.ctg";
    cats.LoadCategories();
    cats.AddToFavorites(5);
    cats.AddToAllWithPicture(4);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(fs::is_symlink(df.Data() + "Categories.ctg"));
    CategoryPairs now = pairs;
    now[0].second = " 2 5 ";
    now[1].second = " 3 4 ";
    EXPECT_EQ(df.Read("elsewhere/My Categories.ctg"), CategoriesFileBytes(6, now));
    EXPECT_EQ(df.Names("elsewhere/"), std::vector<std::string>{"My Categories.ctg"});

    // A link that leads back to itself is refused by name; nothing is written.
    fs::remove(df.Data() + "Categories.ctg");
    fs::create_symlink("Categories.ctg", df.Data() + "Categories.ctg");
    EXPECT_THROW(ReplaceWholeFile(df.Data() + "Categories.ctg", "x"), RuntimeError);
    EXPECT_TRUE(fs::is_symlink(df.Data() + "Categories.ctg"));
}

} // namespace

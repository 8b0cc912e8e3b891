/*
 * Tests the categories store: reading the categories file into the virtual list, rewriting it byte
 * for byte, the favorites and pictures number sets, the calls it makes on its host window, and how
 * missing or damaged files and failed writes are reported. The fixture writes a file with
 * CategoriesFileBytes, loads it and then clears the host's call log, so each test sees only the
 * calls its own steps cause. Failed writes are forced by a file-size limit and by a folder in the
 * file's place. A parser test feeds every prefix of a good file plus noisy bytes and demands a
 * load or a damage error.
 */
#include "store/Categories.h"
#include "store/RuntimeError.h"

#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <sys/resource.h>

namespace bb {
namespace {

using test::CategoriesFileBytes;
using test::CategoryPairs;
using test::SampleCategories;

class CategoriesTest : public ::testing::Test {
protected:
    // The store has to know its file before any load or rewrite.
    void SetUp() override { categories.strCategoriesFileName = folder.Data() + "Categories.ctg"; }

    // Writes the file and loads it.
    void Load(const CategoryPairs& pairs = SampleCategories(), int32_t total = 512)
    {
        // The host's total is set to the file's total because a rewrite takes its first line from
        // the host, so a plain rewrite reproduces the file exactly.
        folder.File(kFile, CategoriesFileBytes(total, pairs));
        host.total = total;
        categories.LoadCategories();
        // Cleared so that expectations see only the calls made after the load.
        host.calls.clear();
    }
    // The value line that follows Name in the file on disk, nullopt when absent.
    std::optional<std::string> ValueOnDisk(const std::string& name)
    {
        const std::string bytes = folder.Read(kFile);
        // The name is matched between CR LF pairs, so the total on the first line never matches.
        // For "\r\nMY FAVORITES\r\n 12 15 \r\n" the result is " 12 15 ".
        const std::string marker = "\r\n" + name + "\r\n";
        const size_t p = bytes.find(marker);
        if (p == std::string::npos)
            return std::nullopt;
        const size_t b = p + marker.size();
        // With no CR LF after the value, find gives npos, and substr then takes the rest of the
        // file.
        return bytes.substr(b, bytes.find("\r\n", b) - b);
    }
    // Only the categories file may remain, so any temporary file from a rewrite shows up here.
    bool OnlyTheCategoriesFile() { return folder.Names("Data/") == std::vector<std::string>{"Categories.ctg"}; }

    const std::string kFile = "Data/Categories.ctg";
    test::DataFolder folder;
    test::RecordingCategoryHost host;
    test::ScriptedMessages messages;
    VirtualList VList1;
    // Declared last because it is built on references to VList1, host and messages, and members
    // are initialised in declaration order.
    Categories categories{VList1, host, messages};
};

TEST_F(CategoriesTest, LoadFillsTheCategoryList)
{
    Load();
    ASSERT_EQ(VList1.Count(), 8);
    // The first five rows share this colour; "ALL RECIPES" is bold but has colour 0, and the rows
    // after it are plain.
    const int32_t colour = 0x714B28;
    const struct {
        std::string text, key, tag;
        bool bold;
        int32_t color;
    } rows[] = {
        {"MY FAVORITES", "MY FAVORITES", " 12 15 ", true, colour},
        {"ALL RECIPES WITH PICTURES", "ALL RECIPES WITH PICTURES", " 3 12 ", true, colour},
        {"BUYING AND PREPARATION TIPS", "BUYING AND PREPARATION TIPS", "TIPS", true, colour},
        {"VIDEO", "VIDEO", "VIDEO", true, colour},
        {"KNOTS", "KNOTS", "KNOTS", true, colour},
        {"ALL RECIPES", "ALL RECIPES", "*", true, 0},
        {"     SALMON", "SALMON", " 1 2 3 ", false, 0},
        {"     SHRIMP", "SHRIMP", " 4 5 ", false, 0},
    };
    for (int32_t i = 1; i <= 8; ++i) {
        const auto& r = rows[i - 1];
        const VirtualListItem* item = VList1.Item(i);
        ASSERT_NE(item, nullptr);
        // Rows after "ALL RECIPES" are shown indented by five blanks, while their keys have no
        // indent.
        EXPECT_EQ(item->Text, r.text) << i;
        EXPECT_EQ(item->Key, r.key) << i;
        EXPECT_EQ(item->Tag, r.tag) << i;
        EXPECT_EQ(item->Bold, r.bold) << i;
        EXPECT_EQ(item->ForeColor, r.color) << i;
        EXPECT_EQ(item->Num, 0) << i;
        EXPECT_EQ(item->Icon, 0) << i;
        // Looking a row up by key gives the same item as looking it up by position.
        EXPECT_EQ(VList1.Item(r.key), item) << i;
    }
    // PicturesList mirrors the value of the "ALL RECIPES WITH PICTURES" row.
    EXPECT_EQ(categories.PicturesList, " 3 12 ");
    EXPECT_TRUE(categories.HasPicture("12"));
    // Numbers match whole: "2" is absent from " 3 12 " even though "12" contains the digit.
    EXPECT_FALSE(categories.HasPicture("2"));
}

TEST_F(CategoriesTest, LoadAsksTheWindowInOrder)
{
    folder.File(kFile, CategoriesFileBytes(512, SampleCategories()));
    categories.LoadCategories();
    // Order matters: the total is recalculated, the list cleared, and then shown from its first
    // row.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"RecalculateTotalRecipes", "ClearCategoryList", "ShowListItems(1,1,False)"}));
}

TEST_F(CategoriesTest, LoadToleratesLineEndsAtTheEnd)
{
    const std::string bytes = CategoriesFileBytes(512, SampleCategories());
    // The file without its final CR LF, and with an extra one; both give the same eight rows.
    for (const std::string& variant : {bytes.substr(0, bytes.size() - 2), bytes + "\r\n"}) {
        folder.File(kFile, variant);
        categories.LoadCategories();
        EXPECT_EQ(VList1.Count(), 8);
        EXPECT_EQ(VList1.Item(8)->Tag, " 4 5 ");
    }
}

TEST_F(CategoriesTest, RewriteIsByteExact)
{
    const std::string original = CategoriesFileBytes(512, SampleCategories());
    Load();
    ASSERT_TRUE(categories.UpdateCategoryFile());
    EXPECT_EQ(folder.Read(kFile), original);
    // One rewrite redraws the list once.
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowListItems(1,0,True)"});
    EXPECT_TRUE(OnlyTheCategoriesFile()) << "no temporary file is left";

    host.total = 1234;
    ASSERT_TRUE(categories.UpdateCategoryFile());
    const std::string rewritten = folder.Read(kFile);
    EXPECT_EQ(rewritten.substr(0, 8), " 1234 \r\n") << "the current total, a blank before and after";
    EXPECT_EQ(rewritten.find("     "), std::string::npos) << "no name carries the display indent";
    // " 1234 \r\n" is 8 bytes where " 512 \r\n" was 7, so the rest of the file is compared from
    // offset 8 in the new file and offset 7 in the old.
    EXPECT_EQ(rewritten.substr(8), original.substr(7));
}

// Each row: the set and its value in the file, the operation, and the value
// afterwards in memory; when the file is rewritten it holds the same value.
TEST_F(CategoriesTest, NumberSetOperations)
{
    enum Op { AddFavorite, RemoveFavorite, AddPicture, RemovePicture };
    struct Case {
        const char* name;
        Op op;
        std::string before;
        int32_t n;
        std::string after;
        bool rewritten;
    };
    const std::vector<Case> cases = {
        {"add a favorite", AddFavorite, " 12 15 ", 7, " 12 15 7 ", true},
        {"add a favorite twice", AddFavorite, " 12 15 ", 12, " 12 15 ", false},
        {"add to empty favorites", AddFavorite, "", 7, " 7 ", true},
        {"add to a single blank", AddFavorite, " ", 7, " 7 ", true},
        {"add next to a missing edge blank", AddFavorite, "12 15", 7, " 12 15 7 ", true},
        {"add a number already at a missing edge", AddFavorite, "12 15", 15, " 12 15 ", false},
        {"remove every occurrence", RemoveFavorite, " 12 112 12 ", 12, " 112 ", true},
        {"remove an absent favorite", RemoveFavorite, " 112 ", 12, " 112 ", false},
        {"remove the last favorite", RemoveFavorite, " 5 ", 5, " ", true},
        {"add a picture to an empty set", AddPicture, "", 12, " 12 ", true},
        {"add a picture twice", AddPicture, " 3 12 ", 3, " 3 12 ", false},
        {"remove a picture", RemovePicture, " 3 12 ", 12, " 3 ", true},
        {"remove an absent picture", RemovePicture, " 3 12 ", 2, " 3 12 ", false},
    };
    for (const Case& c : cases) {
        const bool favorites = c.op == AddFavorite || c.op == RemoveFavorite;
        const std::string key = favorites ? kMyFavorites : kAllWithPictures;
        CategoryPairs pairs = SampleCategories();
        (favorites ? pairs[0] : pairs[1]).second = c.before;
        Load(pairs);
        // Deleting the file after the load lets folder.Has show whether the operation rewrote it:
        // an operation that changes nothing writes nothing.
        std::filesystem::remove(folder.Path(kFile));

        switch (c.op) {
        case AddFavorite: categories.AddToFavorites(c.n); break;
        case RemoveFavorite: categories.RemoveFromFavorites(c.n); break;
        case AddPicture: categories.AddToAllWithPicture(c.n); break;
        case RemovePicture: categories.RemoveFromAllWithPicture(c.n); break;
        }

        EXPECT_EQ(VList1.Item(key)->Tag, c.after) << c.name;
        EXPECT_EQ(folder.Has(kFile), c.rewritten) << c.name;
        if (c.rewritten) {
            EXPECT_EQ(ValueOnDisk(key), c.after) << c.name;
        }
        if (!favorites) {
            EXPECT_EQ(categories.PicturesList, c.after) << c.name;
            // The number is in the set afterwards exactly when the operation was an add.
            EXPECT_EQ(categories.HasPicture(std::to_string(c.n)), c.op == AddPicture) << c.name;
        } else {
            EXPECT_EQ(categories.IsInFavorites(c.n), c.op == AddFavorite) << c.name;
        }
        EXPECT_TRUE(messages.shown.empty()) << c.name;
    }
}

TEST_F(CategoriesTest, MembershipTests)
{
    CategoryPairs pairs = SampleCategories();
    // The value lacks its leading blank; the load puts it in front, as the check below shows.
    pairs[0].second = "12 15 ";
    pairs[1].second = " 112 ";
    Load(pairs);
    EXPECT_TRUE(categories.IsInFavorites(12));
    EXPECT_EQ(VList1.Item(kMyFavorites)->Tag, " 12 15 ") << "the missing blank is put in front";
    EXPECT_FALSE(categories.IsInFavorites(1));
    // " 112 " does not hold " 12 ", so "12" is absent.
    EXPECT_FALSE(categories.HasPicture("12"));
    EXPECT_TRUE(categories.HasPicture("112"));
}

// While "MY FAVORITES" is on view the second list follows the set.
TEST_F(CategoriesTest, FavoritesOnView)
{
    struct Case {
        const char* name;
        std::string caption;
        bool fillCompletes;
        std::function<void(Categories&)> op;
        std::vector<std::string> calls;
    };
    // The redraw comes first whenever a set changes.
    const std::string redraw = "ShowListItems(1,0,True)";
    const std::vector<Case> cases = {
        {"add while shown", "MY FAVORITES", true, [](Categories& c) { c.AddToFavorites(7); },
         {redraw, "ShowRecipesIn_lvwX2(\" 12 15 7 \",0,0,True)", "SimulateChoiceClick(\"7\")"}},
        {"add while shown, fill stopped by a newer one", "MY FAVORITES", false,
         [](Categories& c) { c.AddToFavorites(7); }, {redraw, "ShowRecipesIn_lvwX2(\" 12 15 7 \",0,0,True)"}},
        {"add while another category is shown", "SALMON", true, [](Categories& c) { c.AddToFavorites(7); },
         {redraw}},
        {"add a favorite already there", "MY FAVORITES", true, [](Categories& c) { c.AddToFavorites(12); }, {}},
        {"remove while shown", "MY FAVORITES", true, [](Categories& c) { c.RemoveFromFavorites(12); },
         {redraw, "RemoveFrom_lvwX2(12)"}},
        {"remove a number that is no favorite while shown", "MY FAVORITES", true,
         [](Categories& c) { c.RemoveFromFavorites(99); }, {"RemoveFrom_lvwX2(99)"}},
        {"remove while another category is shown", "MY FAVORITES WITH MORE", true,
         [](Categories& c) { c.RemoveFromFavorites(12); }, {redraw}},
    };
    for (const Case& c : cases) {
        // Reloading for each case restores the sample sets and clears the call log.
        Load();
        host.caption = c.caption;
        host.fillCompletes = c.fillCompletes;
        c.op(categories);
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

TEST_F(CategoriesTest, FailedRewriteKeepsTheOldFile)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        std::string reason;
    };
    // The current limit is saved so that each case can be undone and later cases start unlimited.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<Case> cases = {
        {"disk full halfway",
         [&] {
             rlimit small = saved;
             small.rlim_cur = 40; // the new file stops growing in its third line
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved); }, "Disk full"},
        {"file name taken by a folder",
         [&] {
             std::filesystem::remove(folder.Path(kFile));
             // A folder where the file should be makes the rewrite fail.
             std::filesystem::create_directory(folder.Path(kFile));
         },
         [&] {
             std::filesystem::remove(folder.Path(kFile));
             folder.File(kFile, CategoriesFileBytes(512, SampleCategories()));
         },
         "Path/File access error"},
    };
    for (const Case& c : cases) {
        Load();
        messages.shown.clear();
        const std::string before = folder.Read(kFile);

        c.breakIt();
        categories.AddToFavorites(7);
        // Taken before the file is restored: a folder cannot be compared with the old bytes.
        const bool isFolder = std::filesystem::is_directory(folder.Path(kFile));
        c.mendIt();

        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, "Error updating Favorites\n" + c.reason) << c.name;
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical) << c.name;
        EXPECT_EQ(messages.shown[0].title, "Brinebook") << c.name;
        // A failed rewrite does not start with the redraw.
        EXPECT_TRUE(host.calls.empty() || host.calls[0] != "ShowListItems(1,0,True)")
            << c.name << ": the list is not redrawn";
        if (!isFolder) {
            EXPECT_EQ(folder.Read(kFile), before) << c.name << ": the old file is whole";
        }
        EXPECT_TRUE(OnlyTheCategoriesFile()) << c.name << ": the temporary file is gone";
        // The change stays in memory although the file was not written.
        EXPECT_TRUE(categories.IsInFavorites(7)) << c.name << ": memory keeps the change";

        // The next rewrite writes the change.
        ASSERT_TRUE(categories.UpdateCategoryFile()) << c.name;
        EXPECT_EQ(ValueOnDisk(kMyFavorites), " 12 15 7 ") << c.name;
    }
    // Restores the earlier SIGXFSZ handling for later tests.
    std::signal(SIGXFSZ, previous);
}

TEST_F(CategoriesTest, BrokenFilesAreReportedByName)
{
    const std::string path = folder.Path(kFile);
    CategoryPairs noFavorites = SampleCategories();
    // Renaming the first category leaves "MY FAVORITES" missing while the count stays the same.
    noFavorites[0].first = "MY FAVORITE";
    CategoryPairs noPictures = SampleCategories();
    noPictures.erase(noPictures.begin() + 1);
    // "TUNA" takes the place of the pictures row so that only that name is missing.
    noPictures.push_back({"TUNA", " 6 "});
    CategoryPairs five = SampleCategories();
    five.resize(5);
    CategoryPairs duplicates = five;
    // Six rows, but "VIDEO" appears twice, so only five distinct categories count.
    duplicates.push_back({"VIDEO", "VIDEO"});
    const std::string good = CategoriesFileBytes(512, SampleCategories());

    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all
        int number;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, 53, "The categories file \"" + path + "\" was not found."},
        {"empty", "", 62,
         "The categories file \"" + path +
             "\" is damaged: it is empty (the first line with the number of recipes is missing)."},
        {"first line not a number", "MY FAVORITES\r\n 1 \r\n", 62,
         "The categories file \"" + path + "\" is damaged: its first line \"MY FAVORITES\" is not a number."},
        {"empty first line", "\r\n" + good.substr(7), 62,
         "The categories file \"" + path + "\" is damaged: its first line \"\" is not a number."},
        {"name without value", good + "TUNA\r\n", 62,
         "The categories file \"" + path + "\" is damaged: the category \"TUNA\" on line 18 has no value line."},
        {"too few categories", CategoriesFileBytes(5, five), 62,
         "The categories file \"" + path + "\" is damaged: it holds 5 categories; at least 6 are needed."},
        {"duplicate names do not count", CategoriesFileBytes(5, duplicates), 62,
         "The categories file \"" + path + "\" is damaged: it holds 5 categories; at least 6 are needed."},
        {"no favorites", CategoriesFileBytes(5, noFavorites), 62,
         "The categories file \"" + path + "\" is damaged: the category \"MY FAVORITES\" is missing."},
        {"no pictures set", CategoriesFileBytes(5, noPictures), 62,
         "The categories file \"" + path +
             "\" is damaged: the category \"ALL RECIPES WITH PICTURES\" is missing."},
    };
    for (const Case& c : cases) {
        // Loading first means each case checks a failed load against a model that is already full.
        Load(); // a model that a failed load must leave alone
        std::filesystem::remove(path);
        if (c.bytes)
            folder.File(kFile, *c.bytes);
        try {
            categories.LoadCategories();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, c.number) << c.name;
            EXPECT_EQ(e.description, c.description) << c.name;
        }
        EXPECT_EQ(VList1.Count(), 8) << c.name;
        EXPECT_EQ(categories.PicturesList, " 3 12 ") << c.name;
    }
}

// A file cut at any byte, or with stray bytes, either loads or is reported;
// nothing else escapes and a failed load leaves the model alone.
TEST(ParseCategoriesTest, DamagedBytes)
{
    const std::string good = CategoriesFileBytes(512, SampleCategories());
    std::vector<std::string> inputs;
    // Every prefix of a good file, from empty to whole.
    for (size_t cut = 0; cut <= good.size(); ++cut)
        inputs.push_back(good.substr(0, cut));
    // NULs and bare CRs, then runs of only CR and only LF, all with a number on the first line
    // where there is one.
    inputs.push_back(std::string("\0\0\0\r\r\n", 6));
    inputs.push_back(" 1 \r\r\r\r\r\r\r\r\r\r\r\r\r");
    inputs.push_back(" 1 \n\n\n\n\n\n\n\n\n\n\n\n\n");
    std::string noisy = good;
    // Every seventh byte from offset 3 becomes a byte above 0x7F.
    for (size_t i = 3; i < noisy.size(); i += 7)
        noisy[i] = static_cast<char>(0x80 + i % 100);
    inputs.push_back(noisy);
    for (const std::string& bytes : inputs) {
        try {
            // Either at least six entries come back, or a damage error that names the file in
            // quotes.
            const std::vector<CategoryEntry> entries = ParseCategories(bytes, "x.ctg");
            EXPECT_GE(entries.size(), 6u);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, kCategoriesDamaged);
            EXPECT_NE(e.description.find("\"x.ctg\""), std::string::npos);
        }
    }
    // Cut inside the last value line: the rows before it are all there.
    const std::vector<CategoryEntry> cut = ParseCategories(good.substr(0, good.size() - 4), "x.ctg");
    ASSERT_EQ(cut.size(), 8u);
    EXPECT_EQ(cut.back().Value, " 4 ");
}

TEST_F(CategoriesTest, SetsBeforeLoadingDoNothing)
{
    // Before any load, none of the set operations changes memory, writes the file or shows a
    // message.
    categories.AddToFavorites(7);
    categories.RemoveFromFavorites(7);
    categories.AddToAllWithPicture(7);
    categories.RemoveFromAllWithPicture(7);
    EXPECT_FALSE(categories.IsInFavorites(7));
    EXPECT_FALSE(categories.HasPicture("7"));
    EXPECT_FALSE(folder.Has(kFile));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(PrintedNumberTest, SignBlankDigitsBlank)
{
    // A blank stands before a number that is not negative and the sign takes its place for a
    // negative one; a blank always follows.
    EXPECT_EQ(PrintedNumber(1234), " 1234 ");
    EXPECT_EQ(PrintedNumber(0), " 0 ");
    EXPECT_EQ(PrintedNumber(-5), "-5 ");
}

} // namespace
} // namespace bb

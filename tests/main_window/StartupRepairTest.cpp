// What start-up puts back in order after a crash: the program's own temporary
// files go, and the favorites and the pictures set agree with the recipes and
// the picture files again. Nothing else in the folder is touched.
#include "tests/main_window/MainWindowFixture.h"

#include <QTest>

#include <sys/stat.h>

namespace bb::test {
namespace {

ino_t Inode(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

CategoryPairs Sets(const std::string& favorites, const std::string& pictures)
{
    CategoryPairs pairs = StandardCategories();
    pairs[0].second = favorites;
    pairs[1].second = pictures;
    return pairs;
}

TEST_F(MainWindowTest, StartUpRemovesItsOwnLeftoversAndPutsTheSetsInOrder)
{
    // Recipes 7 and 9 are the user's, 8 was deleted; a crash came after the
    // delete but before the favorites were rewritten, and after the picture of
    // 7 was copied but before the pictures set was.
    Folder(6, Sets(" 2 8 5 ", " 3 8 "));
    Custom({"Mine A", "", "Mine C"});
    df.File("Data/Food Photos/7.jpg", "picture")
        .File("Data/Food Photos/8.jpg", "picture of a deleted recipe")
        .File("Data/Food Photos/99.jpg", "no such recipe");
    const std::vector<std::string> leftovers = {
        "Data/.Categories.ctg.a1B2c3", "Data/Food Photos/..7.picture-123.copy-456",
        "Data/Food Photos/.7.picture-123", "Data/Recipes Temp.qdb", "Data/Recipes Index Temp.ind",
    };
    const std::vector<std::string> others = {
        "Data/.Categories.ctg.old",     "Data/.Categories.ctg.a1B2c3d", "Data/Food Photos/7.picture-123",
        "Data/Food Photos/.7.picture-12x", "Data/Food Photos/.hidden", "Data/notes.txt",
    };
    for (const std::string& f : leftovers)
        df.File(f, "left over");
    for (const std::string& f : others)
        df.File(f, "the user's");

    ASSERT_TRUE(Start());
    for (const std::string& f : leftovers)
        EXPECT_FALSE(df.Has(f)) << f;
    for (const std::string& f : others)
        EXPECT_EQ(df.Read(f), "the user's") << f;
    EXPECT_EQ(df.Read("Data/Food Photos/8.jpg"), "picture of a deleted recipe");

    // Only the two set lines changed, and the window shows them.
    EXPECT_EQ(df.Read("Data/Categories.ctg"), CategoriesFileBytes(0, Sets(" 2 5 ", " 3 7 ")));
    EXPECT_FALSE(w->IsInFavorites(8));
    EXPECT_TRUE(w->IsInFavorites(5));
    EXPECT_TRUE(w->HasPicture("7"));
    EXPECT_FALSE(w->HasPicture("8"));
    EXPECT_FALSE(w->HasPicture("99"));
    EXPECT_TRUE(msgs.shown.empty());

    // A folder in order is not rewritten at the next start.
    w.reset();
    const std::string before = df.Read("Data/Categories.ctg");
    const ino_t inode = Inode(df.Path("Data/Categories.ctg"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(df.Read("Data/Categories.ctg"), before);
    EXPECT_EQ(Inode(df.Path("Data/Categories.ctg")), inode);
}

TEST_F(MainWindowTest, StartUpKeepsTheSetsWhenTheRecipesCannotBeRead)
{
    // An index that does not fit its record file says nothing certain about
    // the recipes: the sets stay as they are.
    Folder(6, Sets(" 2 8 ", " 3 "));
    Custom({"Mine A", "", "Mine C"});
    df.File("Data/Custom Recipes Index.ind", IndexBytes({1, 500, 9000}));
    df.File("Data/Food Photos/9.jpg", "picture");
    const std::string categories = df.Read("Data/Categories.ctg");
    msgs.answers.assign(8, MsgResult::OK);
    Start();
    EXPECT_EQ(df.Read("Data/Categories.ctg"), categories);
}

// A pictures set larger than start-up judges before the first view: its
// recipes are judged in idle time, and at once when the set is shown first.
class LargePicturesSetTest : public MainWindowTest {
protected:
    static constexpr int kRecipes = int(MainWindow::kStartupSetRecipes) + 200;
    // Recipes 8 and kRecipes - 5 were deleted; a crash left them in the sets.
    const std::set<int> deleted = {8, kRecipes - 5};

    // " 1 2 3 ... kRecipes " without the numbers in `without`.
    static std::string All(const std::set<int>& without)
    {
        std::string list = " ";
        for (int n = 1; n <= kRecipes; ++n)
            if (!without.count(n))
                list += std::to_string(n) + " ";
        return list;
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Folder(kRecipes, Sets(" 5 8 ", All({})), deleted);
    }
};

TEST_F(LargePicturesSetTest, TheSetIsPutInOrderInIdleTimeKeepingTheUsersChangesMeanwhile)
{
    ASSERT_TRUE(Start());
    // The first view, the favorites, is in order before it shows.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"5"}));
    EXPECT_FALSE(w->IsInFavorites(8));
    EXPECT_TRUE(w->SetsRepairRunning());
    EXPECT_EQ(df.Read("Data/Categories.ctg"), CategoriesFileBytes(0, Sets(" 5 ", All({}))));

    // The user takes recipe 3's picture away before the set is judged.
    w->RemoveFromAllWithPicture(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->SetsRepairRunning(); }, 60000));
    std::set<int> gone = deleted;
    gone.insert(3);
    const std::string categories = df.Read("Data/Categories.ctg");
    EXPECT_NE(categories.find("ALL RECIPES WITH PICTURES\r\n" + All(gone) + "\r\n"), std::string::npos);
    EXPECT_NE(categories.find("MY FAVORITES\r\n 5 \r\n"), std::string::npos);
    for (int n : deleted)
        EXPECT_FALSE(w->HasPicture(std::to_string(n))) << n;
    EXPECT_FALSE(w->HasPicture("3"));
    EXPECT_TRUE(w->HasPicture("9"));
    EXPECT_TRUE(msgs.shown.empty());

    // A set in order is judged again at the next start, and left as it is.
    w.reset();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->SetsRepairRunning(); }, 60000));
    EXPECT_EQ(df.Read("Data/Categories.ctg"), categories);
}

TEST_F(LargePicturesSetTest, TheSetShownBeforeItIsJudgedShowsNoDeletedRecipe)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(w->SetsRepairRunning());
    std::string pictures = "ALL RECIPES WITH PICTURES";
    w->SimulateCategoryClick(pictures);
    EXPECT_FALSE(w->SetsRepairRunning());
    EXPECT_EQ(w->VList[2]->Count(), kRecipes - int(deleted.size()));
    for (int n : deleted)
        EXPECT_FALSE(w->IsListedIn_lvwX2(n)) << n;
    EXPECT_TRUE(w->IsListedIn_lvwX2(9));
    EXPECT_EQ(df.Read("Data/Categories.ctg"), CategoriesFileBytes(0, Sets(" 5 ", All(deleted))));
}

} // namespace
} // namespace bb::test

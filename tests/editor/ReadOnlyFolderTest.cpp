// A data folder the user can read but not write (a copy on a locked share, a
// folder without write permission): the program starts and reads as usual;
// each change it cannot write says so once, keeps the user's work, and
// leaves every file as it was.
#include "tests/editor/EditKeepingFixture.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// Takes the write permission off a folder tree and, for as long as it lives,
// acts as a user who does not own the files (the effective user only: it
// comes back). The super-user writes whatever the permissions say, and an
// owner may make a read-only file writable again (as the program does for a
// copy from a disc), so only a test run as root can lock the tree this way.
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(const std::string& root) : root_(root)
    {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            Lock(it->path());
        Lock(root);
        if (::geteuid() == 0)
            dropped_ = ::seteuid(kNobody) == 0;
    }
    ~ReadOnlyTree()
    {
        if (dropped_)
            (void)::seteuid(0);
    }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

    // Whether the tree is now read-only for this process.
    bool Locked() const { return dropped_; }

private:
    static constexpr uid_t kNobody = 65534;
    static void Lock(const fs::path& p)
    {
        std::error_code ec;
        // Readable (and searchable) by anyone, writable by nobody.
        if (fs::is_directory(fs::symlink_status(p, ec)))
            fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                            ec);
        else if (fs::is_regular_file(fs::symlink_status(p, ec)))
            fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
    }
    std::string root_;
    bool dropped_ = false;
};

class ReadOnlyFolderTest : public EditKeepingTest {
public:
    // What the table of changes below does as the user.
    using EditKeepingTest::Editor;
    using EditKeepingTest::NewRecipe;
    using EditKeepingTest::OpenRecipe;
    using EditKeepingTest::PaneHas;
    using EditKeepingTest::PressE;
    using EditKeepingTest::TypeInEditor;
    using EditKeepingTest::TypeInPane;

protected:
    // Starts in edit mode over the sample folder, made read-only first.
    bool StartReadOnly(std::unique_ptr<ReadOnlyTree>& lock)
    {
        msgs.shown.clear();
        Folder();
        lock = std::make_unique<ReadOnlyTree>(df.Root());
        if (!lock->Locked())
            return false;
        EXPECT_TRUE(Start("/E"));
        w->show();
        QApplication::processEvents();
        OpenCategory("ALL RECIPES");
        return true;
    }
};

// One change the user makes, what it must say, and what must still be there.
struct Change {
    const char* name;
    std::function<void(ReadOnlyFolderTest&, MainWindow&)> make;
    std::vector<std::string> says;   // the messages, in order
    std::function<void(ReadOnlyFolderTest&, MainWindow&)> kept;
};

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        {"InPlaceEditThenAnotherRecipe",
         [](ReadOnlyFolderTest& t, MainWindow&) {
             t.OpenRecipe(5);
             t.PressE();
             t.TypeInPane("Dill");
             t.OpenRecipe(6);
         },
         {"Couldn't update recipe #5\nPath/File access error"},
         [](ReadOnlyFolderTest& t, MainWindow& w) {
             EXPECT_EQ(w.PaneRecipe(), 5);
             EXPECT_TRUE(t.PaneHas("Dill"));
             EXPECT_TRUE(w.Modified);
         }},
        {"AddToFavorites", [](ReadOnlyFolderTest&, MainWindow& w) { w.AddToFavorites(6); },
         {"Error updating Favorites\nPermission denied"},
         // The list keeps the change; the next rewrite that can write stores it.
         [](ReadOnlyFolderTest&, MainWindow& w) { EXPECT_TRUE(w.IsInFavorites(6)); }},
        {"RemoveFromFavorites", [](ReadOnlyFolderTest&, MainWindow& w) { w.RemoveFromFavorites(5); },
         {"Error updating Favorites\nPermission denied"},
         [](ReadOnlyFolderTest&, MainWindow& w) { EXPECT_FALSE(w.IsInFavorites(5)); }},
        {"NewRecipeInTheEditor",
         [](ReadOnlyFolderTest& t, MainWindow&) {
             AddRecipeWindow& e = t.NewRecipe();
             e.rtbTitle->setText("Lobster roll");
             t.TypeInEditor(e, "Butter");
             EXPECT_FALSE(e.ibAdd_Click());
         },
         {"Error adding recipe.\nPath/File access error"},
         [](ReadOnlyFolderTest& t, MainWindow&) {
             ASSERT_NE(t.Editor(), nullptr);
             EXPECT_TRUE(t.Editor()->isVisible());
             EXPECT_TRUE(t.Editor()->rtbRecipe->Text().contains("Butter"));
         }},
        {"UpdateInTheEditor",
         [](ReadOnlyFolderTest& t, MainWindow& w) {
             w.EditRecipe(6);
             ASSERT_NE(t.Editor(), nullptr);
             t.TypeInEditor(*t.Editor(), "Chive");
             EXPECT_FALSE(t.Editor()->ibAdd_Click());
         },
         {"Couldn't update recipe #6\nPath/File access error"},
         [](ReadOnlyFolderTest& t, MainWindow&) {
             ASSERT_NE(t.Editor(), nullptr);
             EXPECT_TRUE(t.Editor()->isVisible());
             EXPECT_TRUE(t.Editor()->rtbRecipe->Text().contains("Chive"));
         }},
        {"DeleteARecipe", [](ReadOnlyFolderTest&, MainWindow& w) { EXPECT_FALSE(w.DeleteRecipe(6, true, true)); },
         {"Couldn't update recipe #6\nPath/File access error"},
         [](ReadOnlyFolderTest&, MainWindow& w) { EXPECT_EQ(w.GetRecipeTitle(6), "Mine 6"); }},
    };
    return changes;
}

TEST_F(ReadOnlyFolderTest, EveryChangeSaysItCannotBeWrittenAndKeepsTheWork)
{
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ReadOnlyTree> lock;
        if (!StartReadOnly(lock))
            GTEST_SKIP() << "only a test run as root can act as a user who does not own the folder";
        const auto before = df.Contents();
        // Reading works as usual: no message at start-up.
        EXPECT_EQ(NewMessages(), std::vector<std::string>{});
        MarkMessages();
        c.make(*this, *w);
        QApplication::processEvents();
        EXPECT_EQ(NewErrors(), c.says);
        c.kept(*this, *w);
        if (Editor()) {
            Editor()->Unload();
            Flush();
        }
        msgs.answers = {MsgResult::OK, MsgResult::Yes};   // losing a pending edit on closing: yes
        w.reset();
        lock.reset();
        EXPECT_TRUE(df.Contents() == before) << "a file in the data folder changed";
        mark_ = 0;
    }
}

} // namespace
} // namespace bb::test

// Start-up over a data folder, its refusals, and shutdown.
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(MainWindowTest, StartUpOpensMyFavoritesAndShutsDownCleanly)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(w->windowTitle(), "Brinebook");
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->imgBackGroundMain->HasPicture());
    EXPECT_FALSE(w->EditMode);
    EXPECT_TRUE(w->rtbSee->Locked());

    // The category list shows its first page with "MY FAVORITES" selected.
    EXPECT_GT(w->LinesPerPage(1), 0);
    EXPECT_GT(w->LinesPerPage(2), 0);
    ASSERT_GE(L(1).RowCount(), 6);
    EXPECT_EQ(L(1).Row(0).Key, "MY FAVORITES");
    EXPECT_EQ(L(1).SelectedIndex(), 0);
    EXPECT_TRUE(L(1).Row(0).Bold);

    // ... and the favorites in the second list, the first one current.
    EXPECT_EQ(w->lblCategory->text(), "MY FAVORITES");
    EXPECT_EQ(Numbers(), (Strings{"2", "5"}));
    EXPECT_EQ(L(2).Row(0).SubItem2, "Recipe 2");
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_TRUE(w->Subclassed);

    w->close();
    EXPECT_FALSE(w->Subclassed);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MainWindowTest, EditModeComesFromSlashEAnywhereInTheCommandLine)
{
    Folder(10, StandardCategories());
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"/e", true}, {"/E", true}, {"x/Edit now", true}, {"/C", false}, {"-e", false}};
    for (const auto& [commandLine, editMode] : cases) {
        ASSERT_TRUE(Start(commandLine)) << commandLine;
        EXPECT_EQ(w->EditMode, editMode) << commandLine;
        // A recipe's text takes typing in edit mode only.
        int n = w->CurrentRecipe();
        ASSERT_GT(n, 0) << commandLine;
        w->ShowRecipe(n);
        EXPECT_EQ(w->rtbSee->Locked(), !editMode) << commandLine;
    }
}

struct MissingCase {
    const char* name;
    const char* remove;     // relative to the root; "" = nothing removed
    const char* replace;    // a file given damaged contents; "" = none
    const char* named;      // the message names this
    const char* folder = "";  // a folder made in the file's place; "" = none
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class StartupRefusal : public MainWindowTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(StartupRefusal, EndsWithAMessageNamingTheMissingFile)
{
    const MissingCase& c = GetParam();
    Folder(10, StandardCategories());
    if (*c.remove)
        df.Remove(c.remove);
    if (*c.replace)
        df.File(c.replace, "not a picture at all");
    if (*c.folder)
        df.Folder(c.folder);
    EXPECT_FALSE(Start());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find(c.named), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].title, "Brinebook");
    EXPECT_FALSE(w->Subclassed);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupRefusal,
    ::testing::Values(MissingCase{"NoBackground", "Data/RecipeView.jpg", "", "Data/RecipeView.jpg"},
                      MissingCase{"UnreadableBackground", "", "Data/RecipeView.jpg", "Data/RecipeView.jpg"},
                      MissingCase{"NoCategories", "Data/Categories.ctg", "", "Categories.ctg"},
                      MissingCase{"NoStockIndex", "Data/Recipes Index.ind", "", "Recipes Index.ind"},
                      MissingCase{"NoDataFolder", "Data", "", "Data/\" was not found."},
                      // A folder where a file belongs, or a file where the
                      // data folder belongs, is called what it is.
                      MissingCase{"DataFolderIsAFile", "Data", "Data", "Data/\" is a file, not a folder."},
                      MissingCase{"BackgroundIsAFolder", "Data/RecipeView.jpg", "",
                                  "RecipeView.jpg\" is a folder, not a file.", "Data/RecipeView.jpg"},
                      MissingCase{"StockIndexIsAFolder", "Data/Recipes Index.ind", "",
                                  "Recipes Index.ind\" is a folder, not a file, so the recipes",
                                  "Data/Recipes Index.ind"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheWatermarkMessageIsHandledAndPassedOn)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    QEvent e{QEvent::Type(kRefreshWatermarksEvent)};
    QCoreApplication::sendEvent(w.get(), &e);   // repaints, then the normal handling
    EXPECT_TRUE(w->Subclassed);
}

} // namespace
} // namespace bb::test

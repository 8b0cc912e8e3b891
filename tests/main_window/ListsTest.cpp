// The paged list views and opening categories and choices, on a real window
// over a small data folder.
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Page start, clamp and the early return
// ---------------------------------------------------------------------------

struct PageCase {
    // The name is both what PrintTo prints and the generated test's suffix, so gtest needs it to
    // be a valid identifier and unique among the cases.
    const char* name;
    int items;        // recipes in the number list
    int32_t first;    // First asked for
    int32_t startPos; // the model's remembered first row before the call
    int firstShown;   // number on the first row afterwards
    int rows;         // rows in the pool
};
// gtest finds this PrintTo by argument lookup in this namespace, so a failing case is reported by
// its name instead of the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Each PageCase runs as its own test, with its own fixture object.
class PageTest : public MainWindowTest, public ::testing::WithParamInterface<PageCase> {};

// The start is clamped to the last full page: with 25 items and 10 lines, first 20 becomes 25 - 10
// + 1 = 16, which shows 16..25. A first of 0 keeps the remembered start (7) or falls back to 1
// when none is set. A negative first gives 1. A list shorter than a page always starts at 1 and
// fills only 4 rows.
TEST_P(PageTest, ClampsTheFirstRowToTheLastFullPage)
{
    const PageCase& c = GetParam();
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    // The first call loads the numbers, so the call after it can use "same" to page within that
    // model instead of loading another.
    Show2(Range(1, c.items), 10);
    // This writes the precondition straight into the model. The test then checks that startPos is
    // rewritten to the row actually shown.
    w->VList[2]->startPos = c.startPos;
    // Force is true so the same-page early return tested below can't mask the clamp.
    Show2("same", 10, c.first, true);
    ASSERT_EQ(L(2).RowCount(), c.rows);
    // SubItem1 holds the recipe number as text, so it is converted before comparing with
    // firstShown.
    EXPECT_EQ(L(2).Row(0).SubItem1.toInt(), c.firstShown);
    EXPECT_EQ(w->VList[2]->startPos, c.firstShown);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageTest,
    ::testing::Values(PageCase{"PastTheEndShowsTheLastFullPage", 25, 20, 1, 16, 10},
                      PageCase{"ZeroKeepsTheModelsPage", 25, 0, 7, 7, 10},
                      PageCase{"ZeroWithNoPageYetStartsAtOne", 25, 0, 0, 1, 10},
                      PageCase{"NegativeStartsAtOne", 25, -5, 7, 1, 10},
                      PageCase{"ShortListAlwaysStartsAtOne", 4, 3, 1, 1, 4},
                      PageCase{"ShortListFromZero", 4, 0, 3, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A marker written into a drawn row shows whether a call redrew the page. If the marker survives,
// the call returned early.
TEST_F(MainWindowTest, AskingForThePageOnShowDrawsNothing)
{
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    Show2(Range(1, 25), 10);
    // The first draw of start 6 at 10 lines sets the page that the next call must match.
    Show2("same", 10, 6, false);
    L(2).Row(0).SubItem2 = "marked";
    Show2("same", 10, 6, false);
    EXPECT_EQ(L(2).Row(0).SubItem2, "marked") << "the same page again returns at once";
    Show2("same", 10, 6, true);
    EXPECT_EQ(L(2).Row(0).SubItem2, "Recipe 6") << "Force draws it";
    L(2).Row(0).SubItem2 = "marked";
    // The start stays 6, but the page size drops from 10 to 9, and that alone causes the redraw
    // checked below.
    w->LinesPerPage(2, 9);
    Show2("same", 9, 6, false);
    EXPECT_EQ(L(2).Row(0).SubItem2, "Recipe 6") << "a new page size draws it";
}

// Asking again for the same small number list succeeds without refilling. mode is rewritten to
// "same" through the reference, no event pumping happens, and SearchGeneration is unchanged.
TEST_F(MainWindowTest, OpeningTheSameSmallListTwiceOnlyRedrawsIt)
{
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    Show2(" 4 5 6 ", 10);
    // These values are taken after the first fill, so any change to them can only come from the
    // repeated call.
    const int pumped = pump.count;
    const int16_t generation = SearchGeneration;
    std::string mode = " 4 5 6 ";
    int32_t first = 1;
    EXPECT_TRUE(w->ShowRecipesIn_lvwX2(mode, first, 0, true));
    EXPECT_EQ(mode, "same");                  // the caller's variable too
    EXPECT_EQ(pump.count, pumped);            // no fill ran
    EXPECT_EQ(SearchGeneration, generation);  // the model was not cleared
    EXPECT_EQ(Numbers(), (Strings{"4", "5", "6"}));
}

// An empty number list without Force leaves the old 3 rows. With Force, every row is removed.
TEST_F(MainWindowTest, EmptyListDrawsNoRowsOnlyWhenForced)
{
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    Show2(" 4 5 6 ", 10);
    Show2(" ", 10, 1, false);
    EXPECT_EQ(L(2).RowCount(), 3) << "without Force the old rows stay";
    Show2(" 7 ", 10);
    Show2(" ", 10, 1, true);
    EXPECT_EQ(L(2).RowCount(), 0);
}

// Five stock recipes plus one user recipe make "My Chowder" recipe 6. A row's Key is "k" plus its
// number and its Tag is the bare number. The list's Tag keeps the number string exactly as given,
// spaces included.
TEST_F(MainWindowTest, RowsShowNumberTitleAndColours)
{
    Stock(5);
    Custom({"My Chowder"});
    Categories(StandardCategories());
    Background();
    ASSERT_TRUE(Start());
    Show2(" 2 6 ", 10);
    ASSERT_EQ(L(2).RowCount(), 2);
    EXPECT_EQ(L(2).Row(0).Key, "k2");
    EXPECT_EQ(L(2).Row(0).Tag, "2");
    EXPECT_EQ(L(2).Row(0).SubItem2, "Recipe 2");
    EXPECT_EQ(L(2).Row(0).SubItem1Color, QColor(0, 0, 0));
    EXPECT_EQ(L(2).Row(1).SubItem2, "My Chowder");
    EXPECT_EQ(L(2).Row(1).SubItem1Color, QColor(0, 0, 128)) << "a user's recipe number is navy";
    EXPECT_EQ(L(2).Tag, " 2 6 ");
}

// ---------------------------------------------------------------------------
// The list of all recipes skips deleted recipes and keeps the newest reachable
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, AllRecipesPageSkipsDeletedRecipes)
{
    // Recipes 3 and 5 are deleted, so the first page of 5 skips them.
    Folder(12, StandardCategories(), {3, 5});
    ASSERT_TRUE(Start());
    Show2("*", 5);
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "4", "6", "7"}));
    EXPECT_EQ(L(2).Tag, "*");
    // The all-recipes list runs in virtual mode, not over an explicit number string.
    EXPECT_TRUE(w->VList[2]->VirtualMode);
}

// 20 - 8 deleted leaves 12 stock recipes (5 and 10..20), and the two user recipes are 21 and 22,
// giving 14 rows. The last full page of 5 starts at position 10, which holds recipe 18.
TEST_F(MainWindowTest, AllRecipesLastPageReachesTheNewestRecipeWhateverWasDeleted)
{
    // 20 stock recipes, 8 of the early ones deleted, and two of the user's.
    Stock(20, {1, 2, 3, 4, 6, 7, 8, 9});
    Custom({"Mine A", "Mine B"});
    Categories(StandardCategories());
    Background();
    ASSERT_TRUE(Start());
    Show2("*", 5);
    const int32_t rows = w->VList[2]->Count();
    EXPECT_EQ(rows, 14);

    // Page Down to the end, the End key and the thumb at the bottom all ask
    // for a start at or past the last full page.
    for (int32_t first : {rows - 5 + 1, rows, 1000}) {
        Show2("same", 5, first, false);
        EXPECT_EQ(Numbers(), (Strings{"18", "19", "20", "21", "22"})) << "first " << first;
    }
    // One page before the end.
    Show2("same", 5, rows - 9, false);
    EXPECT_EQ(Numbers(), (Strings{"13", "14", "15", "16", "17"}));
}

TEST_F(MainWindowTest, AllRecipesRecountsWhenARecipeLeavesTheList)
{
    Stock(8);
    Custom({"Mine A"});
    Categories(StandardCategories());
    Background();
    ASSERT_TRUE(Start());
    Show2("*", 4);
    // Recipe 9 is deleted while the list is shown; the model drops one row.
    ASSERT_TRUE(w->Store->UpdateRecipe(9, "", ""));
    // The model drops recipe 9, leaving 8 rows, so a later page is clamped against the new count.
    w->VList[2]->RemoveNum(9, true);
    // First 100 clamps to 8 - 4 + 1 = 5, which gives stock recipes 5..8.
    Show2("same", 4, 100, true);
    EXPECT_EQ(Numbers(), (Strings{"5", "6", "7", "8"}));
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, HighlightSelectedTakesARowNumberAndLeavesTheRowsKey)
{
    // A bare number in SelectedKey is read as a one-based row: "3" selects index 2, recipe 13 on
    // the page 11..20. The key is then replaced by that row's key, and the selection is left
    // visible.
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    Show2(Range(11, 20), 10);
    w->SelectedKey[2] = "3";
    w->HighlightSelected(2, false);
    EXPECT_EQ(L(2).SelectedIndex(), 2);
    EXPECT_EQ(w->SelectedKey[2], "k13");
    EXPECT_FALSE(L(2).HideSelection());
}

TEST_F(MainWindowTest, HighlightSelectedPagesToAKeyOffThePageOnlyWhenAsked)
{
    // Range(18, 77) holds 60 numbers. Without ScrollTo, a key off the page leaves the page as it
    // is and hides the selection. With ScrollTo, the page starts at the key's row, so recipe 57
    // lands at index 0.
    Folder(80, StandardCategories());
    ASSERT_TRUE(Start());
    // Recipe 57 stands at model position 40 of 60.
    Show2(Range(18, 77), 10);
    ASSERT_EQ(Numbers().front(), "18");

    w->SelectedKey[2] = "k57";
    w->HighlightSelected(2, false);
    EXPECT_EQ(Numbers().front(), "18") << "without ScrollTo the page stays";
    EXPECT_TRUE(L(2).HideSelection());

    w->HighlightSelected(2, true);
    EXPECT_EQ(Numbers().front(), "57");
    EXPECT_EQ(L(2).SelectedIndex(), 0);
    EXPECT_EQ(w->SelectedKey[2], "k57");

    // A key near the end pages to the last full page.
    w->SelectedKey[2] = "k75";
    w->HighlightSelected(2, true);
    EXPECT_EQ(Numbers().front(), "68");
    EXPECT_EQ(L(2).SelectedIndex(), 7);
}

TEST_F(MainWindowTest, IndentedCategoriesAreFoundByTheirModelKey)
{
    // The six FISH categories lie beyond the first page of 4 category rows. ScrollTo still finds
    // FISH 5 by its unindented model key, while its row text carries five leading spaces.
    CategoryPairs pairs = StandardCategories();
    for (int i = 1; i <= 6; ++i)
        pairs.push_back({"FISH " + std::to_string(i), " 1 "});
    Folder(10, pairs);
    ASSERT_TRUE(Start());
    w->LinesPerPage(1, 4);
    w->ShowListItems(1, 1, true);
    ASSERT_EQ(CategoryKeys(), (Strings{"MY FAVORITES", "ALL RECIPES WITH PICTURES",
                                       "BUYING AND PREPARATION TIPS", "VIDEO"}));
    w->SelectedKey[1] = "FISH 5";
    w->HighlightSelected(1, true);
    ASSERT_GE(L(1).SelectedIndex(), 0);
    EXPECT_EQ(L(1).Row(L(1).SelectedIndex()).Key, "FISH 5");
    EXPECT_EQ(L(1).Row(L(1).SelectedIndex()).Text, "     FISH 5");
}

// ---------------------------------------------------------------------------
// Opening categories
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, CategoryClickListsAnOrdinaryCategoryAndMakesItsFirstRecipeCurrent)
{
    // Opening an ordinary category writes its indented name to the heading and to
    // strLastRecipeCategory, makes its first recipe current, and shows the recipe list.
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    std::string name = "CRAB";
    w->SimulateCategoryClick(name);
    EXPECT_EQ(w->lblCategory->text(), "     CRAB");
    EXPECT_EQ(w->strLastRecipeCategory, "     CRAB");
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(w->CurrentRecipe(), 1);
    EXPECT_EQ(w->SelectedKey[2], "k1");
    EXPECT_TRUE(w->ListShowsRecipes);
    EXPECT_FALSE(L(2).isHidden());
}

TEST_F(MainWindowTest, CategoryClickDispatchesOnlyExactSpecialNames)
{
    CategoryPairs pairs = {{"MY FAVORITES", " 2 "},  {"ALL RECIPES WITH PICTURES", " 3 "},
                           {"BUYING AND PREPARATION TIPS", "TIPS"}, {"KNOTS", "KNOTS"},
                           {"SOUP", " 1 "},          {"ALL RECIPES", "*"},
                           {"VIDEO", " 6 7 "},       {"video", " 8 "}};
    Folder(10, pairs);
    ASSERT_TRUE(Start());

    struct Case {
        std::string name;        // as given to SimulateCategoryClick
        Strings listed;          // rows of the second list afterwards
        int entries;             // or: the document entries its own view lists
    };
    // Special names open their own views (the documents list their entries);
    // an indented special name and a name that differs in case are ordinary.
    const std::vector<Case> cases = {
        {"SOUP", {"1"}, 0},
        {"KNOTS", {}, 45},
        {"VIDEO", {"6", "7"}, 0},
        {"BUYING AND PREPARATION TIPS", {}, 99},
    };
    // Document views fill the second model with their own entries, so only the entry count is
    // checked for them.
    for (const Case& c : cases) {
        std::string name = c.name;
        w->SimulateCategoryClick(name);
        if (c.entries)
            EXPECT_EQ(w->VList[2]->Count(), c.entries) << c.name;
        else
            EXPECT_EQ(Numbers(), c.listed) << c.name;
    }
    // A category row whose text is "video": opened by a press on its row.
    const int row = L(1).FindKey("video");
    // The "video" row may lie beyond the first page of the category list. In that case the list is
    // redrawn with 8 lines so the row can be pressed.
    if (row < 0) {
        w->LinesPerPage(1, 8);
        w->ShowListItems(1, 1, true);
    }
    ASSERT_GE(L(1).FindKey("video"), 0);
    // CategoryClick is given the found index plus one, so its row argument counts from one.
    w->CategoryClick(L(1).FindKey("video") + 1, false);
    EXPECT_EQ(Numbers(), (Strings{"8"}));
    // The lower-case "video" is an ordinary category. It lists " 8 " rather than opening the VIDEO
    // view.
    EXPECT_EQ(w->lblCategory->text(), "     video");
}

// With no rows, CurrentRecipe reports -1, yet the list stays shown.
TEST_F(MainWindowTest, AnEmptyCategoryLeavesNoCurrentRecipeAndAVisibleEmptyList)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    std::string name = "EMPTY";
    w->SimulateCategoryClick(name);
    EXPECT_EQ(L(2).RowCount(), 0);
    EXPECT_EQ(w->CurrentRecipe(), -1);
    EXPECT_FALSE(L(2).isHidden());
}

// The name is upper-cased in place. An unknown name only ends up in SelectedKey[1] and leaves the
// CRAB list as it was.
TEST_F(MainWindowTest, SimulateCategoryClickUpperCasesAndKeepsAnUnknownName)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    std::string name = "crab";
    w->SimulateCategoryClick(name);
    EXPECT_EQ(name, "CRAB");
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4"}));

    std::string unknown = "no such thing";
    w->SimulateCategoryClick(unknown);
    EXPECT_EQ(w->SelectedKey[1], "NO SUCH THING");
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4"})) << "nothing else was opened";
}

// An empty name is taken from the selected category row, and that row's key is written back into
// the argument.
TEST_F(MainWindowTest, SimulateCategoryClickWithNoNameOpensTheSelectedRow)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    const int crab = L(1).FindKey("CRAB");
    ASSERT_GE(crab, 0);
    L(1).SetSelectedIndex(crab);
    std::string none;
    w->SimulateCategoryClick(none);
    EXPECT_EQ(none, "CRAB");
    EXPECT_EQ(w->lblCategory->text(), "     CRAB");
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4"}));
}

// ---------------------------------------------------------------------------
// A fill interrupted by another click
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, AFillInterruptedByAnotherCategoryLeavesOnlyTheNewerView)
{
    // The hook runs on each pump of the BIG fill. On the 15th, a nested click opens CRAB.
    // Afterwards every piece of state must describe CRAB alone: label, rows, count, numbers, Tag,
    // current recipe, and a cleared booSearching.
    CategoryPairs pairs = StandardCategories();
    pairs.push_back({"BIG", Range(1, 40)});
    Folder(40, pairs);
    ASSERT_TRUE(Start());
    w->LinesPerPage(2, 10);
    w->LinesPerPage(1, 20);
    w->ShowListItems(1, 1, true);

    // While BIG fills, a press on CRAB opens it from inside the pump.
    int pumps = 0;
    pump.hook = [&] {
        if (++pumps == 15) {
            // The hook is cleared before the nested click, so the nested fill's own pumps cannot
            // trigger it again.
            pump.hook = nullptr;
            std::string crab = "CRAB";
            w->SimulateCategoryClick(crab);
        }
    };
    std::string big = "BIG";
    w->SimulateCategoryClick(big);

    EXPECT_EQ(w->lblCategory->text(), "     CRAB");
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(w->VList[2]->Count(), 4);
    EXPECT_EQ(w->VList[2]->strNumbers, " 1 2 3 4 ");
    EXPECT_EQ(L(2).Tag, " 1 2 3 4 ");
    EXPECT_FALSE(w->VList[2]->booSearching);
    EXPECT_EQ(w->CurrentRecipe(), 1);
    EXPECT_FALSE(L(2).isHidden());
    // A pump count this low shows that the BIG fill stopped instead of running through all 40 of
    // its rows.
    EXPECT_LT(pump.count, 40 + 4 + 10) << "the BIG fill stopped";
}

TEST_F(MainWindowTest, ShowRecipesReportsAFillStoppedByANewerOne)
{
    Folder(40, StandardCategories());
    ASSERT_TRUE(Start());
    w->LinesPerPage(2, 10);
    // On the first pump, a newer ShowRecipesIn_lvwX2 call replaces the outer fill.
    pump.hook = [&] {
        pump.hook = nullptr;
        std::string other = " 7 8 ";
        int32_t first = 1;
        w->ShowRecipesIn_lvwX2(other, first, 0, true);
    };
    std::string mode = Range(1, 30);
    int32_t first = 1;
    // The outer call returns false because a newer fill superseded it, and the list holds the
    // newer numbers 7 and 8.
    EXPECT_FALSE(w->ShowRecipesIn_lvwX2(mode, first, 0, true));
    EXPECT_EQ(Numbers(), (Strings{"7", "8"}));
    EXPECT_EQ(w->VList[2]->Count(), 2);
}

TEST_F(MainWindowTest, TheSameCategoryPressedAgainDuringItsFillIsLoadedWhole)
{
    CategoryPairs pairs = StandardCategories();
    pairs.push_back({"BIG", Range(1, 30)});
    Folder(30, pairs);
    ASSERT_TRUE(Start());
    w->LinesPerPage(2, 10);
    w->LinesPerPage(1, 20);
    w->ShowListItems(1, 1, true);
    // Pressing the same category again while it is still filling must end with all 30 numbers, not
    // a partial model.
    pump.hook = [&] {
        pump.hook = nullptr;
        std::string again = "BIG";
        w->SimulateCategoryClick(again);
    };
    std::string big = "BIG";
    w->SimulateCategoryClick(big);
    EXPECT_EQ(w->VList[2]->Count(), 30);
    EXPECT_EQ(w->VList[2]->strNumbers, Range(1, 30));
}

// ---------------------------------------------------------------------------
// Membership of the second list
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, MembershipAsksTheModelNotTheFirstPage)
{
    // Membership is answered from the model's numbers: 25 lies on page 3, which was never drawn,
    // yet it counts. With "*", any recipe in the all-recipes model counts, including 29.
    Folder(30, StandardCategories());
    ASSERT_TRUE(Start());
    Show2(Range(1, 25), 10);
    EXPECT_TRUE(w->IsListedIn_lvwX2(25)) << "an item added after the first page was drawn";
    EXPECT_TRUE(w->IsListedIn_lvwX2(3));
    EXPECT_FALSE(w->IsListedIn_lvwX2(26));
    EXPECT_EQ(L(2).Tag.toStdString(), Range(1, 25));
    Show2("*", 10);
    EXPECT_TRUE(w->IsListedIn_lvwX2(29));
}

// ---------------------------------------------------------------------------
// Choices: pop-up menu, sorting
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, PopUpMenuOffersTheCommandsThatFitTheRecipe)
{
    // Six stock recipes plus two user recipes make 7 and 8 the user's own. Favorites hold 2 and 8.
    // MIXED rows 1..4 are recipes 1, 2, 7 and 8, one of each kind.
    Stock(6);
    Custom({"Mine A", "Mine B"});
    CategoryPairs pairs = StandardCategories();
    pairs[0].second = " 2 8 ";
    pairs.push_back({"MIXED", " 1 2 7 8 "});
    Categories(pairs);
    Background();

    struct Case {
        const char* name;
        const char* category;
        int row;
        bool editMode;
        Strings offered;
    };
    const std::vector<Case> cases = {
        {"StockNotFavorite", "MIXED", 1, false, {"&Add to Favorites"}},
        {"StockFavorite", "MIXED", 2, false, {"&Remove From Favorites"}},
        {"MineNotFavorite", "MIXED", 3, false, {"&Add to Favorites", "-", "&Edit...", "&Delete..."}},
        {"MineFavoriteElsewhere", "MIXED", 4, false, {"&Remove From Favorites", "&Edit...", "&Delete..."}},
        {"MineInFavorites", "MY FAVORITES", 2, false,
         {"&Remove From Favorites", "-", "&Edit...", "&Delete..."}},
        {"StockInEditMode", "MIXED", 1, true, {"&Add to Favorites", "-", "&Edit...", "&Delete..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts the window, and "/e" starts edit mode. In edit mode, Edit and Delete
        // are offered even for a stock recipe.
        ASSERT_TRUE(Start(c.editMode ? "/e" : ""));
        w->LinesPerPage(1, 20);
        w->ShowListItems(1, 1, true);
        std::string cat = c.category;
        w->SimulateCategoryClick(cat);
        Strings offered;
        // This replaces showing the menu: it records each visible action, writing separators as
        // "-".
        w->popUpMenuExec = [&] {
            for (QAction* a : w->mnuPopUp->actions())
                if (a->isVisible())
                    offered.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        };
        // RightButton makes ChoiceClick treat the press as a right click. ChoiceClick clears it
        // again, as the check below expects.
        w->RightButton = true;
        w->ChoiceClick(c.row, false);
        EXPECT_EQ(offered, c.offered);
        EXPECT_FALSE(w->RightButton);
    }
}

TEST_F(MainWindowTest, SortChoicesSortsTheShownRowsAsTextAndReversesOnTheSameColumn)
{
    Stock(12);
    Custom({});
    Categories(StandardCategories());
    Background();
    ASSERT_TRUE(Start());
    Show2(" 9 10 2 11 ", 10);
    // Titles compare as text: "Recipe 10" < "Recipe 11" < "Recipe 2" < "Recipe 9". Sorting the
    // same column a second time reverses that order.
    w->SortChoices(3, 0);
    EXPECT_EQ(Numbers(), (Strings{"10", "11", "2", "9"})) << "titles ascending, compared as text";
    w->SortChoices(3, 0);
    EXPECT_EQ(Numbers(), (Strings{"9", "2", "11", "10"}));
    // Switching to the number column sorts ascending again, still as text, so "10" comes before
    // "9".
    w->SortChoices(2, 0);
    EXPECT_EQ(Numbers(), (Strings{"10", "11", "2", "9"})) << "numbers ascending, 10 before 9";
    EXPECT_EQ(w->VList[2]->strNumbers, " 9 10 2 11 ") << "the model keeps its order";
}

TEST_F(MainWindowTest, SimulateChoiceClickSelectsTheListedRecipe)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    std::string crab = "CRAB";
    w->SimulateCategoryClick(crab);
    // The recipe number finds its row in the CRAB list, index 2, and makes recipe 3 current.
    w->SimulateChoiceClick("3");
    EXPECT_EQ(L(2).SelectedIndex(), 2);
    EXPECT_EQ(w->CurrentRecipe(), 3);
    w->SimulateChoiceClick("99");
    EXPECT_EQ(L(2).SelectedIndex(), 2) << "a number not listed opens the row selected before";
}

TEST_F(MainWindowTest, PicturesOnlyWithNoRowAsksAndYesUnticksTheBox)
{
    Folder(10, StandardCategories());
    ASSERT_TRUE(Start());
    // Messages shown during Start are cleared, so exactly one new message can be expected.
    msgs.shown.clear();
    Show2(" ", 10);
    ASSERT_EQ(L(2).RowCount(), 0);
    w->chkJustWithPictures->setChecked(true);
    // The queued Yes answers the question asked when the pictures-only box leaves no rows.
    // Answering Yes unticks the box.
    msgs.answers = {MsgResult::Yes};
    Show2(" 1 2 ", 0);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text,
              "No recipes with pictures found in this set.\nDo you want to see the recipes without pictures?");
    EXPECT_EQ(msgs.shown[0].title, "Saltgalley");
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(w->chkJustWithPictures->isChecked());
}

} // namespace
} // namespace bb::test

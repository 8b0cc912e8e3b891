// List navigation by keys: the selection moves by a row or a page and the page
// follows it at the edges; a held key's repeats are halved.
#include "tests/main_window/NavigationTestFixture.h"

namespace bb::test {
namespace {

struct NavCase {
    const char* name;
    int items;       // items in the list's model
    int32_t start;   // first item shown before the key
    int row;         // selected row before the key
    Qt::Key key;
    int32_t wantStart;
    int wantRow;
};

// Five rows per page.
const NavCase kCases[] = {
    // A list shorter than a page.
    {"short: Down on the last row stays", 3, 1, 3, Qt::Key_Down, 1, 3},
    {"short: Down moves a row", 3, 1, 1, Qt::Key_Down, 1, 2},
    {"short: Up on the first row stays", 3, 1, 1, Qt::Key_Up, 1, 1},
    {"short: Page Down selects the last row", 3, 1, 1, Qt::Key_PageDown, 1, 3},
    {"short: Page Up selects the first row", 3, 1, 3, Qt::Key_PageUp, 1, 1},
    {"short: End", 3, 1, 1, Qt::Key_End, 1, 3},
    {"short: Home", 3, 1, 3, Qt::Key_Home, 1, 1},
    // A list of exactly one page.
    {"one page: Down on the last row stays", 5, 1, 5, Qt::Key_Down, 1, 5},
    {"one page: Up on the first row stays", 5, 1, 1, Qt::Key_Up, 1, 1},
    {"one page: Page Down selects the last row", 5, 1, 2, Qt::Key_PageDown, 1, 5},
    {"one page: Page Up selects the first row", 5, 1, 4, Qt::Key_PageUp, 1, 1},
    {"one page: End", 5, 1, 2, Qt::Key_End, 1, 5},
    {"one page: Home", 5, 1, 4, Qt::Key_Home, 1, 1},
    // A long list.
    {"long: Down on the last row scrolls one item", 23, 1, 5, Qt::Key_Down, 2, 5},
    {"long: Down at the very end stays", 23, 19, 5, Qt::Key_Down, 19, 5},
    {"long: Up on the first row scrolls one item", 23, 7, 1, Qt::Key_Up, 6, 1},
    {"long: Up at the very top stays", 23, 1, 1, Qt::Key_Up, 1, 1},
    {"long: Page Down keeps the row", 23, 1, 2, Qt::Key_PageDown, 6, 2},
    {"long: Page Down near the end shows the last page", 23, 16, 2, Qt::Key_PageDown, 19, 2},
    {"long: Page Down beyond the end selects the last row", 23, 17, 4, Qt::Key_PageDown, 19, 5},
    {"long: Page Down on the last page", 23, 19, 3, Qt::Key_PageDown, 19, 5},
    {"long: Page Up keeps the row", 23, 9, 3, Qt::Key_PageUp, 4, 3},
    {"long: Page Up before the start selects the first row", 23, 3, 2, Qt::Key_PageUp, 1, 1},
    {"long: Page Up on the first page", 23, 1, 4, Qt::Key_PageUp, 1, 1},
    {"long: Home", 23, 10, 3, Qt::Key_Home, 1, 1},
    {"long: End", 23, 1, 2, Qt::Key_End, 19, 5},
    {"long: End on the last page", 23, 19, 1, Qt::Key_End, 19, 5},
    {"long: Home on the first page", 23, 1, 4, Qt::Key_Home, 1, 1},
};

class NavigationTest : public WindowFixture {};

TEST_F(NavigationTest, KeysMoveTheSelectionAndThePageOnBothLists)
{
    // List 1 shows 23 categories, list 2 the recipes of the test case.
    std::vector<Category> categories;
    for (int i = 1; i <= 23; ++i)
        categories.push_back({"CAT " + std::to_string(i), " 1 "});
    Build(23, categories, 5, 5);

    for (const NavCase& c : kCases) {
        for (int Index : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (Index == 1 ? " (category list)" : " (second list)"));
            if (Index == 1) {
                // A category model of the case's length.
                w->VList[1]->ClearAll();
                for (int i = 1; i <= c.items; ++i) {
                    std::string key = "CAT " + std::to_string(i);
                    w->VList[1]->Add(key, " 1 ", 0, key, 0, false);
                }
                w->LastFirst1 = 0;
            } else {
                ListRecipes(NumberList(1, c.items));
            }
            Place(Index, c.start, c.row);
            ASSERT_EQ(StartPos(Index), c.start);
            ASSERT_EQ(SelectedRow(Index), c.row);
            List(Index)->setFocus();
            QApplication::processEvents();

            Tap(c.key);

            EXPECT_EQ(StartPos(Index), c.wantStart);
            EXPECT_EQ(SelectedRow(Index), c.wantRow);
            // The row shows the item at its place on the page.
            const int item = c.wantStart + c.wantRow - 1;
            EXPECT_EQ(SelectedText(Index),
                      QString::fromStdString((Index == 1 ? "CAT " : "Recipe ") + std::to_string(item)));
            // The remembered selection follows the key.
            EXPECT_EQ(w->SelectedKey[Index],
                      (Index == 1 ? "CAT " : "k") + std::to_string(item));
            EXPECT_EQ(Focus(), List(Index));
            EXPECT_EQ(w->KeyDownCount, 0);
        }
    }
}

TEST_F(NavigationTest, HeldKeyMovesOnEverySecondRepeatAndARealReleaseResets)
{
    Build(30, {}, 5, 10);
    ListRecipes(NumberList(1, 30));
    Place(2, 1, 1);
    List(2)->setFocus();

    // Held Down: the first press and every second repeat move; the X11
    // auto-repeat sends a release flagged as a repeat before each repeat.
    SendKey(QEvent::KeyPress, Qt::Key_Down, false);
    EXPECT_EQ(SelectedRow(2), 2);
    for (int i = 0; i < 4; ++i) {
        SendKey(QEvent::KeyRelease, Qt::Key_Down, true);
        SendKey(QEvent::KeyPress, Qt::Key_Down, true);
    }
    EXPECT_EQ(SelectedRow(2), 4);   // repeats 2 and 4 moved
    SendKey(QEvent::KeyRelease, Qt::Key_Down, false);
    EXPECT_EQ(w->KeyDownCount, 0);

    // Taps always move.
    for (int i = 0; i < 3; ++i)
        Tap(Qt::Key_Down);
    EXPECT_EQ(SelectedRow(2), 7);
    for (int i = 0; i < 2; ++i)
        Tap(Qt::Key_Up);
    EXPECT_EQ(SelectedRow(2), 5);
}

TEST_F(NavigationTest, KeysNeverReachTheListsOwnHandlingAndOtherKeysChangeNothing)
{
    Build(12, {}, 5, 5);
    ListRecipes(NumberList(1, 12));
    Place(2, 4, 3);
    List(2)->setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_A, Qt::Key_Space}) {
        Tap(key);
        EXPECT_EQ(StartPos(2), 4);
        EXPECT_EQ(SelectedRow(2), 3);
        EXPECT_EQ(Focus(), List(2));
    }
}

} // namespace
} // namespace bb::test

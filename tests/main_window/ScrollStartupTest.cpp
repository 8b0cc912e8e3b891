// The scroll bars of a started main window over a data folder: the second
// list's bar follows the category opened, and the line buttons page the list
// through the window's own mouse events.
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "tests/main_window/MainWindowFixture.h"

#include <QTest>

namespace bb::test {
namespace {

CategoryPairs ScrollCategories()
{
    // The string is built as " 1 2 ... 40 ", the same space-padded form as the other category
    // lists, so BIG names recipes 1 to 40.
    std::string big = " ";
    for (int i = 1; i <= 40; ++i)
        big += std::to_string(i) + " ";
    CategoryPairs pairs = StandardCategories();   // "CRAB" lists four recipes
    pairs.push_back({"BIG", big});
    return pairs;
}

TEST_F(MainWindowTest, SecondListBarFollowsTheCategoryOpened)
{
    Folder(40, ScrollCategories());
    ASSERT_TRUE(Start()) << (msgs.shown.empty() ? "" : msgs.shown.front().text);
    // A page of list 2 must hold at least CRAB's four recipes and fewer than BIG's forty.
    // Otherwise the shown/hidden cases below would not follow from the list sizes.
    ASSERT_GE(w->LinesPerPage(2), 4);
    ASSERT_LT(w->LinesPerPage(2), 40);

    const struct {
        const char* category;
        bool shown;
    } cases[] = {
        {"BIG", true},
        {"CRAB", false},
        {"ALL RECIPES", true},
        {"MY FAVORITES", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        std::string name = c.category;
        w->SimulateCategoryClick(name);
        // The thumb, the track picture and the track must all be shown for the lists that overflow
        // a page, and all hidden for the ones that fit.
        EXPECT_EQ(!w->imgGarlic[2]->isHidden(), c.shown);
        EXPECT_EQ(!w->imgScroll[2]->isHidden(), c.shown);
        EXPECT_EQ(!w->lblScroll[2]->isHidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(w->imgGarlic[2]->y(), w->lblScroll[2]->y()) << "the first page puts the thumb at the top";
        }
    }
}

TEST_F(MainWindowTest, LineButtonPressedAndReleasedMovesTheListOneRow)
{
    Folder(40, ScrollCategories());
    ASSERT_TRUE(Start());
    std::string name = "BIG";
    w->SimulateCategoryClick(name);
    ASSERT_EQ(Numbers().front(), "1");
    const int thumbTop = w->imgGarlic[2]->y();

    // The point is in the button's own coordinates, so the QTest events reach the window's mouse
    // handlers through Qt, as a user's click would.
    const QPoint middle(w->ibChDown->width() / 2, w->ibChDown->height() / 2);
    QTest::mousePress(w->ibChDown, Qt::LeftButton, {}, middle);
    EXPECT_EQ(w->ibChDown->Tag, "x");
    EXPECT_TRUE(w->tmrScrolls->isActive());
    EXPECT_EQ(Numbers().front(), "1");
    // The test runs the tick directly instead of waiting for tmrScrolls to fire.
    w->tmrScrolls_Timer();   // one tick of the held button
    QTest::mouseRelease(w->ibChDown, Qt::LeftButton, {}, middle);

    // One tick plus the release moves two rows, so the first number goes from 1 to 3, and the
    // thumb must move down with the list.
    EXPECT_EQ(Numbers().front(), "3");
    EXPECT_EQ(w->ibChDown->Tag, "");
    EXPECT_FALSE(w->tmrScrolls->isActive());
    EXPECT_GT(w->imgGarlic[2]->y(), thumbTop);

    // A click with no tick between press and release moves one row back: 3 → 2.
    QTest::mousePress(w->ibChUp, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(w->ibChUp, Qt::LeftButton, {}, middle);
    EXPECT_EQ(Numbers().front(), "2");
}

} // namespace
} // namespace bb::test

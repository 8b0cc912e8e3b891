// What the lists open and report when the user has paged them, removed or
// deleted a recipe: through the shown main window with its real list views.
#include "tests/main_window/ListChoiceFixture.h"

#include "media/PlayerView.h"
#include "platform/RichTextBox.h"
#include "tests/media/FakeMediaEngine.h"

#include <QFrame>

namespace bb::test {
namespace {

// ---------------------------------------------------------------------------
// A press after scrolling opens the row under the pointer
// ---------------------------------------------------------------------------

enum class Scroll { DownButton, Thumb };

struct PressCase {
    const char* name;
    int list;
    Scroll scroll;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressAfterScrollTest : public ListChoiceTest, public ::testing::WithParamInterface<PressCase> {
protected:
    // Moves list i well away from the page holding its selected row.
    void ScrollAway(int i, Scroll how)
    {
        if (how == Scroll::DownButton) {
            PictureButton* down = i == 1 ? w->ibCatDown : w->ibChDown;
            for (int k = 0; k < w->LinesPerPage(int16_t(i)) + 3; ++k)
                QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            // Drag the thumb two thirds down its track.
            ImageBox* thumb = w->imgGarlic[i];
            const QPoint grab(thumb->width() / 2, thumb->height() / 2);
            QTest::mousePress(thumb, Qt::LeftButton, {}, grab);
            QTest::mouseMove(thumb, grab + QPoint(0, w->lblScroll[i]->height() * 2 / 3));
            QTest::mouseRelease(thumb, Qt::LeftButton, {}, grab + QPoint(0, w->lblScroll[i]->height() * 2 / 3));
        }
    }
};

TEST_P(PressAfterScrollTest, OpensTheRowOnThePageTheUserSees)
{
    const PressCase& c = GetParam();
    Cookbook();
    StartShown();
    if (c.list == 2)
        Open("BIG");
    // The user opens the first row with a press: the list has the focus.
    PressRow(c.list, 0);
    ASSERT_EQ(QApplication::focusWidget(), w->lvwX[c.list]);
    const int32_t pageBefore = w->VList[c.list]->startPos;

    ScrollAway(c.list, c.scroll);
    const int32_t page = w->VList[c.list]->startPos;
    ASSERT_GT(page, pageBefore + w->LinesPerPage(int16_t(c.list))) << "the selected row left the page";
    const ListRow target = L(c.list).Row(2);

    PressRow(c.list, 2);
    EXPECT_EQ(w->VList[c.list]->startPos, page) << "the list stayed on the page the user saw";
    ASSERT_EQ(L(c.list).SelectedIndex(), 2);
    EXPECT_EQ(L(c.list).Row(2).Key, target.Key);
    if (c.list == 1)
        EXPECT_EQ(w->lblCategory->text(), target.Text);
    else
        EXPECT_EQ(w->CurrentRecipe(), target.Tag.toInt());
}

INSTANTIATE_TEST_SUITE_P(Lists, PressAfterScrollTest,
                         ::testing::Values(PressCase{"CategoriesAfterTheDownButton", 1, Scroll::DownButton},
                                           PressCase{"RecipesAfterTheDownButton", 2, Scroll::DownButton},
                                           PressCase{"CategoriesAfterDraggingTheThumb", 1, Scroll::Thumb},
                                           PressCase{"RecipesAfterDraggingTheThumb", 2, Scroll::Thumb}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The found line after every removal and deletion
// ---------------------------------------------------------------------------

TEST_F(ListChoiceTest, TheFoundLineCountsTheListAfterEveryRemoval)
{
    Cookbook();
    StartShown();
    Open("MY FAVORITES");
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"2", "4", "6", "8", "10", "31"}));
    EXPECT_EQ(Found(), "6 recipes found ");

    // Removed through the pop-up menu.
    PressRow(2, 1);
    w->mnuPopUpRemoveFromFavorites_Click();
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "6", "8", "10", "31"}));
    EXPECT_EQ(Found(), "5 recipes found ");

    // Deleted (the user's own recipe 31): it leaves the favorites and the list.
    msgs.answers = {MsgResult::OK, MsgResult::OK};
    w->DeleteRecipe(31, true, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "6", "8", "10"}));
    EXPECT_EQ(Found(), "4 recipes found ");

    // Deleted from the list of all recipes: the count of recipes left.
    Open("ALL RECIPES");
    EXPECT_EQ(Found(), "32 recipes found ");
    w->DeleteRecipe(32, true, false);
    EXPECT_EQ(Found(), "31 recipes found ");
}

// The only listed recipe deleted: in a category the pane shows the category's
// description, as when the empty category is opened; after a search (no
// category) it shows an empty page, not an empty description card.
class DeleteOnlyRowTest : public ListChoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeleteOnlyRowTest, LeavesAnEmptyListItsCountAndAPaneThatFits)
{
    const bool inCategory = GetParam();
    Cookbook();
    StartShown();
    if (inCategory) {
        Open("ONLY MINE");
    } else {
        // What the search leaves: its caption and its hits in the second list.
        w->lblCategory->setText("SEARCH");
        w->strLastRecipeCategory = "SEARCH";
        std::string hits = " 32 ";
        int32_t first = 1;
        w->ShowRecipesIn_lvwX2(hits, first, 0, true);
    }
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"32"}));
    PressRow(2, 0);
    ASSERT_EQ(w->CurrentRecipe(), 32);
    ASSERT_EQ(Found(), "1 recipe found ");

    w->DeleteRecipe(32, true, false);
    EXPECT_EQ(L(2).RowCount(), 0);
    EXPECT_EQ(Found(), "0 recipes found ");
    EXPECT_EQ(w->CurrentRecipe(), -1);
    EXPECT_EQ(w->lblRecipeNum->text(), "");
    EXPECT_EQ(w->EncyclopediaMode(), inCategory);
    if (!inCategory) {
        EXPECT_TRUE(w->rtbSee->isVisible());
        EXPECT_TRUE(w->rtbSee->Text().trimmed().isEmpty());
        EXPECT_TRUE(w->rtbSee->geometry().intersects(w->rect())) << "on the window, not parked off it";
        EXPECT_FALSE(w->frPic->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, DeleteOnlyRowTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "InACategory" : "AfterASearch"); });

// ---------------------------------------------------------------------------
// Deleting while the video chapters are listed
// ---------------------------------------------------------------------------

TEST_F(ListChoiceTest, DeletingARecipeWhileTheChaptersAreListedLeavesTheChapters)
{
    Cookbook();
    df.File("Data/Pelorin Video.avi", "avi");
    StartShown(800, 800, "/E");   // edit mode: stock recipes may be deleted
    w->CreateMediaControls();
    w->Player1()->SetEngine(std::make_unique<FakeMediaEngine>());
    Open("VIDEO");
    ASSERT_FALSE(w->ListShowsRecipes);
    const int chapters = w->VList[2]->Count();
    ASSERT_GT(chapters, 4);
    std::vector<QString> before;
    for (int i = 0; i < L(2).RowCount(); ++i)
        before.push_back(L(2).Row(i).SubItem2);

    // Recipes 2 and 3 have the numbers of chapter rows; 31 is the user's own.
    msgs.answers = {MsgResult::OK, MsgResult::OK};
    w->DeleteRecipe(2, true, false);
    w->DeleteRecipe(31, true, false);
    w->RemoveFrom_lvwX2(3);
    EXPECT_EQ(w->VList[2]->Count(), chapters);
    std::vector<QString> after;
    for (int i = 0; i < L(2).RowCount(); ++i)
        after.push_back(L(2).Row(i).SubItem2);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(w->IsInFavorites(2));
    EXPECT_FALSE(w->RecipeExists(2));
}

// ---------------------------------------------------------------------------
// Columns of the second list
// ---------------------------------------------------------------------------

TEST_F(ListChoiceTest, RecipeColumnsFollowTheListsWidthAndALongTitleEndsInAnEllipsis)
{
    Cookbook();
    StartShown(800, 600);
    Open("LONG");
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"33", "12"}));

    double iconShare = 0, numberShare = 0;
    for (QSize size : {QSize(1280, 960), QSize(1600, 1200)}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        w->ResizeIt();
        const int listWidth = L(2).width();
        const QList<ListColumn> cols = L(2).Columns();
        ASSERT_EQ(cols.size(), 3);
        EXPECT_LE(cols[0].width + cols[1].width + cols[2].width, listWidth) << "every column inside the list";
        EXPECT_GT(cols[2].width, listWidth / 2) << "the title has most of the width";
        if (iconShare == 0) {
            iconShare = double(cols[0].width) / listWidth;
            numberShare = double(cols[1].width) / listWidth;
        } else {
            EXPECT_NEAR(double(cols[0].width) / listWidth, iconShare, 2.0 / listWidth) << "scaled with the list";
            EXPECT_NEAR(double(cols[1].width) / listWidth, numberShare, 2.0 / listWidth);
        }
        const QString shown = L(2).ShownText(0, 2);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(QString::fromStdString(kLongTitle).startsWith(shown.chopped(1)));
        EXPECT_EQ(L(2).ShownText(1, 2), "Recipe 12") << "a short title is drawn whole";
    }
}

// ---------------------------------------------------------------------------
// Keys after Enter
// ---------------------------------------------------------------------------

// Enter opens the selected category; the fill of its recipes runs the event
// pump, so the key's release can arrive while the focus is parked elsewhere.
// The next key on the list still moves it.
TEST_F(ListChoiceTest, TheKeyAfterEnterReachesTheList)
{
    Cookbook();
    StartShown();
    PressRow(1, 0);
    ASSERT_EQ(QApplication::focusWidget(), w->lvwX[1]);
    QTest::keyClick(w->lvwX[1], Qt::Key_Down);
    ASSERT_EQ(L(1).SelectedIndex(), 1);

    bool released = false;
    pump.hook = [&] {
        if (!released) {
            released = true;
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        }
    };
    QTest::keyPress(w->lvwX[1], Qt::Key_Return);
    pump.hook = nullptr;
    ASSERT_TRUE(released) << "the category's fill ran the pump";
    EXPECT_EQ(w->lblCategory->text(), L(1).Row(1).Text);
    EXPECT_EQ(QApplication::focusWidget(), w->lvwX[1]) << "the focus is back on the category list";

    QTest::keyClick(w->lvwX[1], Qt::Key_End);
    EXPECT_EQ(L(1).SelectedIndex(), L(1).RowCount() - 1);
    EXPECT_EQ(w->VList[1]->startPos, w->VList[1]->Count() - w->LinesPerPage(1) + 1);
    EXPECT_EQ(w->SelectedKey[1], L(1).Row(L(1).RowCount() - 1).Key.toStdString());
}

} // namespace
} // namespace bb::test

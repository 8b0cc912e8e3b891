// The search window over the running main window: its data folder, its lists
// and its hidden rich-text box.
#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "tests/editor/SearchMainWindowFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

class SearchMainWindowTest : public SearchOverMainWindowTest {
protected:
    // Stock recipes 1 to 10 in the word index, user recipes 11 and 12, and
    // favorites in the order they were added.
    void SetUp() override
    {
        SearchOverMainWindowTest::SetUp();
        WriteSearchFolder();
        ASSERT_TRUE(Start());
        ASSERT_NE(w->frmSearch, nullptr);   // created hidden by the first layout
        window = w->frmSearch;
    }

    void Words(const QString& words, bool only)
    {
        window->SetWordMode();
        window->chkOnly->setChecked(only);
        window->rtbSearch[1]->setText(words);
        window->cmdFind_ClickX();
    }

    SearchWindow* window = nullptr;
};

TEST_F(SearchMainWindowTest, WordSearchesFillTheSecondList)
{
    EXPECT_TRUE(window->isHidden());
    w->frmSearch_Show();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(Numbers(), (Strings{"12", "7", "3", "11", "2"}));

    // Within the favorites: stock recipes by the index, user recipes by their text.
    Words("crab", true);
    EXPECT_EQ(Numbers(), (Strings{"7", "3", "2", "11"}));
    EXPECT_EQ(w->CurrentRecipe(), 7);
    EXPECT_EQ(w->lblCategory->text(), "SEARCH");
    EXPECT_EQ(w->strLastRecipeCategory, "SEARCH");
    EXPECT_EQ(w->SearchWords, " crab");   // added to the (empty) words before

    Words("Dill", false);
    EXPECT_EQ(Numbers(), (Strings{"4", "6", "8", "11", "12"}));
    // The selected row becomes current, highlighted: the row selected last
    // (recipe 7) is not among the hits, so the first row is selected.
    ASSERT_GE(L(2).SelectedIndex(), 0);
    EXPECT_EQ(L(2).Row(L(2).SelectedIndex()).SubItem1, "4");
    EXPECT_TRUE(L(2).ShowsSelection());
    EXPECT_EQ(w->CurrentRecipe(), 4);
    EXPECT_EQ(w->VList[2]->strNumbers, " 4 6 8 11 12 ");

    // Recipe 12 selected by the user stays selected when it is a hit again.
    w->SimulateChoiceClick("12");
    Words("salmon", true);
    EXPECT_EQ(Numbers(), (Strings{"4", "6", "8", "12"}));
    EXPECT_EQ(L(2).Row(L(2).SelectedIndex()).SubItem1, "12");
    EXPECT_EQ(w->CurrentRecipe(), 12);
    EXPECT_EQ(w->SearchWords, "Dill salmon");
}

TEST_F(SearchMainWindowTest, NumberSearchKeepsTheCurrentRecipeOutOfRange)
{
    const int before = w->CurrentRecipe();
    window->SetNumberMode();
    for (const char* typed : {"0", "13", "-1", "4294967296"}) {
        msgs.shown.clear();
        window->rtbSearch[2]->setText(typed);
        window->cmdFind_ClickX();
        EXPECT_EQ(w->CurrentRecipe(), before) << typed;
        ASSERT_EQ(msgs.shown.size(), 1u) << typed;
        EXPECT_EQ(msgs.shown[0].text, std::string("Recipe number ") + typed +
                                          " does not exist.\rA correct number should be between 1 and 12");
    }
    window->rtbSearch[2]->setText("11");
    window->cmdFind_ClickX();
    EXPECT_EQ(w->CurrentRecipe(), 11);
    EXPECT_EQ(Numbers(), (Strings{"11"}));   // the answer alone
}

// Each answer of the search window replaces what the search before left: its
// list, its found line and the recipe it showed.
TEST_F(SearchMainWindowTest, AnAnswerLeavesNothingOfTheSearchBefore)
{
    const std::string nothing = "There is nothing to search for.\rPlease, type a word of the recipe you are "
                                "looking for. Small words (and, or, a, the, of, for) and letters of other "
                                "alphabets are not searched.";
    struct Case {
        const char* name;
        QString typed;
        bool byNumber;
        bool only;                 // "Only search recipes in the ..." ticked
        Strings listed;            // the second list afterwards
        std::string foundLine;
        int current;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"no recipe found", "zander", false, false, {}, "0 recipes found ", -1, {}},
        {"small words only", "the and of", false, false, {}, "0 recipes found ", -1, {nothing}},
        {"small words only, within the list", "the", false, true, {}, "0 recipes found ", -1, {nothing}},
        {"letters of another alphabet", QString::fromUtf8("Ωμέγα"), false, false, {}, "0 recipes found ", -1,
         {nothing}},
        {"a number", "11", true, false, {"11"}, "1 recipe found ", 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search before: its first hit is current and its words are marked.
        Words("dill", false);
        ASSERT_EQ(Numbers(), (Strings{"4", "6", "8", "11", "12"}));
        ASSERT_GE(w->CurrentRecipe(), 4);
        ASSERT_NE(w->CurrentRecipe(), 11);
        msgs.shown.clear();

        if (c.byNumber) {
            window->SetNumberMode();
            window->rtbSearch[2]->setText(c.typed);
            window->cmdFind_ClickX();
        } else {
            Words(c.typed, c.only);
        }

        EXPECT_EQ(Numbers(), c.listed);
        EXPECT_EQ(w->lblFound->text().toStdString(), c.foundLine);
        EXPECT_EQ(w->CurrentRecipe(), c.current);
        EXPECT_EQ(w->lblCategory->text(), "SEARCH");
        EXPECT_EQ(msgs.Texts(), c.told);
        if (c.current < 1) {
            // Nothing of the recipe on show before stays.
            EXPECT_EQ(w->lblRecipeNum->text(), "");
            EXPECT_EQ(w->rtbSee->toPlainText(), "");
            EXPECT_FALSE(w->rtbSee->isHidden());
            EXPECT_TRUE(w->frPic->isHidden());
            EXPECT_EQ(w->ibRecipeButton->State(), 2);
            EXPECT_EQ(w->ibPhotoButton->State(), 2);
        } else {
            EXPECT_EQ(w->lblRecipeNum->text(), "# 11");
            EXPECT_EQ(L(2).Row(L(2).SelectedIndex()).SubItem1, "11");
            EXPECT_EQ(w->strLastRecipeCategory, "SEARCH");
            // The words of the search before are not marked in its text.
            EXPECT_EQ(w->SearchWords, "");
        }
    }
}

TEST_F(SearchMainWindowTest, UnloadDuringASearchStopsItAndDestroysTheWindowOnlyAfterwards)
{
    w->frmSearch_Show();
    QPointer<SearchWindow> alive(window);
    bool aliveAfterUnload = false;
    pump.hook = [&] {
        if (pump.count == 2) {
            w->frmSearch_Unload();
            aliveAfterUnload = !alive.isNull();
        }
    };
    pump.count = 0;
    Words("crab", false);
    pump.hook = nullptr;
    EXPECT_TRUE(aliveAfterUnload);
    EXPECT_EQ(w->VList[2]->strNumbers, " 2 3 ");   // stopped at its next check
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
} // namespace bb::test

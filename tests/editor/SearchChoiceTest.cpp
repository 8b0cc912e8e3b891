// The search window's keys and the lists it leaves, over the shown main window
// with its real list views: one key press is one search, a stopped search
// shows what its model holds, and a search that makes a recipe current shows
// it with its row highlighted, whatever the pane showed before.
#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "platform/BrowserPane.h"
#include "platform/ImageBox.h"
#include "platform/RichTextBox.h"
#include "tests/editor/SearchMainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

class SearchChoiceTest : public SearchOverMainWindowTest {
protected:
    // Stock recipes 1 to 10 in the word index, user recipes 11 and 12;
    // favorites in the order they were added; the tips document and help.
    void SetUp() override
    {
        SearchOverMainWindowTest::SetUp();
        WriteSearchFolder();
        df.File("Data/SEAFOOD-buying and prep.htm", "<html><body><h1>Tips</h1></body></html>");
        df.File("Data/Help.htm", "<html><body><h1>Help</h1></body></html>");
        df.File("Data/Food Photos/none.txt", "");
        ASSERT_TRUE(Start());
        w->show();
        w->resize(800, 800);
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->ResizeIt();
        if (w->tmrResize)
            w->tmrResize->stop();
        w->Resizing = false;
        window = w->frmSearch;
        ASSERT_NE(window, nullptr);
        w->frmSearch_Show();
        box = window->rtbSearch[1];
    }

    void Words(const QString& words, bool only)
    {
        window->SetWordMode();
        window->chkOnly->setChecked(only);
        box->setText(words);
    }

    // The numbers the second list's model holds, in order.
    Strings ModelNumbers()
    {
        Strings out;
        for (int32_t i = 1; i <= w->VList[2]->Count(); ++i)
            out.push_back(std::to_string(w->VList[2]->Item(i)->Num));
        return out;
    }

    SearchWindow* window = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(SearchChoiceTest, OneEnterIsOneSearchWhenItsReleaseArrivesDuringTheSearch)
{
    Words("salmon", false);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(w->SearchWords, "salmon");
    ASSERT_EQ(Numbers(), (Strings{"4", "6", "8", "10", "12"}));

    // Within those: "dill". The key's release comes while the search runs.
    Words("dill", true);
    bool released = false;
    pump.hook = [&] {
        if (!released) {
            released = true;
            QTest::keyRelease(box, Qt::Key_Return);
        }
    };
    QTest::keyPress(box, Qt::Key_Return);
    pump.hook = nullptr;
    ASSERT_TRUE(released);
    EXPECT_EQ(w->SearchWords, "salmon dill");
    EXPECT_EQ(Numbers(), (Strings{"4", "6", "8", "12"}));

    // Esc likewise closes the window once and reaches no other handler.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(SearchChoiceTest, AStoppedSearchShowsTheHitsItsModelHolds)
{
    ASSERT_EQ(Numbers(), (Strings{"12", "7", "3", "11", "2"}));
    ASSERT_GT(w->LinesPerPage(2), 6) << "the hits never fill a page";
    Words("crab", false);
    pump.count = 0;
    pump.hook = [&] {
        if (pump.count == 3)
            QTest::keyClick(box, Qt::Key_Escape);
    };
    QTest::keyClick(box, Qt::Key_Return);
    pump.hook = nullptr;

    ASSERT_TRUE(window->isHidden());
    const Strings hits = ModelNumbers();
    ASSERT_FALSE(hits.empty());
    ASSERT_LT(hits.size(), 5u) << "stopped early";
    EXPECT_EQ(Numbers(), hits) << "the rows on view are the model's";
    EXPECT_EQ(w->lblFound->text(), QString::number(hits.size()) + " recipes found ");
    EXPECT_TRUE(w->lvwX[2]->isVisible());
}

TEST_F(SearchChoiceTest, ASearchAfterHelpShowsTheRecipeItMakesCurrentAndHighlightsItsRow)
{
    std::string tips = "BUYING AND PREPARATION TIPS";
    w->SimulateCategoryClick(tips);
    ASSERT_FALSE(w->ListShowsRecipes);
    ASSERT_GT(L(2).RowCount(), 6);
    // An entry far down the list, then the help page.
    const int h = L(2).RowHeight();
    QTest::mouseClick(w->lvwX[2], Qt::LeftButton, {}, QPoint(20, 6 * h + h / 2));
    ASSERT_EQ(L(2).SelectedIndex(), 6);
    QTest::keyClick(w->lvwX[2], Qt::Key_F1);
    ASSERT_EQ(w->lblCategory->text(), "Help");
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Browser);

    w->frmSearch_Show();
    Words("salmon", false);
    QTest::keyClick(box, Qt::Key_Return);

    ASSERT_EQ(Numbers(), (Strings{"4", "6", "8", "10", "12"}));
    ASSERT_GE(L(2).SelectedIndex(), 0);
    EXPECT_TRUE(L(2).ShowsSelection()) << "the row is highlighted";
    EXPECT_EQ(L(2).Row(L(2).SelectedIndex()).Tag.toInt(), w->CurrentRecipe());
    EXPECT_EQ(w->CurrentRecipe(), 4);
    EXPECT_NE(w->RightPane, MainWindow::Pane::Browser) << "the help page left the pane";
    EXPECT_EQ(w->Browser, nullptr);
    EXPECT_TRUE(w->rtbSee->isVisible() || w->frPic->isVisible());
}

} // namespace
} // namespace bb::test

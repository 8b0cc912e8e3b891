/*
 * Tests the find window and the number parser it uses. Each fixture test zeroes the shared
 * SearchGeneration and builds a fresh SearchWindow over a FakeSearchHost. The host records what
 * the window asks of it: the caption, wait states, messages, the recipe numbers listed, the search
 * words and the found line. The tests compare those records after a click or key. A hook on the
 * host's pump lets a test act partway through a running search, on a chosen pump count, to cancel
 * it, close the window or start another search from inside the first.
 */
#include "editor/SearchWindow.h"

#include "editor/Search.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "tests/editor/SearchFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace bb {
namespace {

using test::FakeSearchHost;

// The range line the number box's refusal message ends with, after a carriage return; each refused
// case in NumberBox appends it.
const std::string kRange = "\rA correct number should be between 1 and 14";

// ConvertRecipeNumber either returns an int32 or throws a RuntimeError whose number the case table
// gives.
TEST(ConvertRecipeNumber, RunTimeConversion)
{
    struct Case {
        std::string text;
        int32_t value;
        int error;   // 0: converts
    };
    // Fractions round half to even (12.5 to 12, 13.5 to 14, -2.5 to -2), and 1e-400 underflows to
    // 0. Values outside the int32 range, including 1e400, expect error 6. Text that is not one
    // number, or is empty or blank, expects error 13.
    const Case cases[] = {
        {"12", 12, 0},          {"  12  ", 12, 0},    {"+7", 7, 0},           {"-1", -1, 0},
        {"12.5", 12, 0},        {"13.5", 14, 0},      {"-2.5", -2, 0},        {"1e2", 100, 0},        {"1e-400", 0, 0},
        {"2147483647", 2147483647, 0},                {"-2147483648", -2147483647 - 1, 0},
        {"2147483648", 0, 6},   {"99999999999", 0, 6}, {"-2147483649", 0, 6}, {"1e400", 0, 6},
        {"12abc", 0, 13},       {"abc", 0, 13},       {"", 0, 13},            {"   ", 0, 13},
        {"1 2", 0, 13},         {".", 0, 13},         {"1e", 0, 13},          {"--1", 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        if (c.error == 0) {
            EXPECT_EQ(ConvertRecipeNumber(c.text), c.value);
        } else {
            // A case that should fail but returns a value is reported as "no error" rather than
            // passing silently.
            try {
                ConvertRecipeNumber(c.text);
                ADD_FAILURE() << "no error";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number, c.error);
            }
        }
    }
}

// Every test gets a new window, so texts, mode and check box state never carry over from an
// earlier test.
class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SearchGeneration is shared global state that the Escape and cancel tests read, so each
        // test starts it at 0.
        SearchGeneration = 0;
        window = std::make_unique<SearchWindow>(host);
    }
    // The window is destroyed explicitly here, before the host member it was built with.
    void TearDown() override { window.reset(); }

    FakeSearchHost host;
    std::unique_ptr<SearchWindow> window;
};

TEST_F(SearchWindowTest, NumberBox)
{
    struct Case {
        std::string typed;
        int32_t current;          // afterwards (1 before)
        std::string message;      // "" none
        bool caption;             // lblCategory became "SEARCH"
    };
    // A refused number shows one message and leaves current at 1 with no caption. Accepted ones
    // set the caption to "SEARCH" and show the picture once. " 12 " is trimmed, and 13.5 rounds to
    // 14.
    const Case cases[] = {
        {"", 1, "", false},
        {"0", 1, "Recipe number 0 does not exist." + kRange, true},
        {"-1", 1, "Recipe number -1 does not exist." + kRange, true},
        {"15", 1, "Recipe number 15 does not exist." + kRange, true},
        {"99999999999", 1, "Recipe number 99999999999 does not exist." + kRange, true},
        {" 12 ", 12, "", true},
        {"13", 13, "", true},      // a deleted recipe is accepted
        {"13.5", 14, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        // Host records are cleared per case so each expectation sees only this case's effects.
        host.current = 1;
        host.caption.clear();
        host.messages.shown.clear();
        host.pictureShows = 0;
        window->SetNumberMode();
        window->rtbSearch[2]->setText(QString::fromLatin1(c.typed.c_str()));
        window->cmdFind_ClickX();
        EXPECT_EQ(host.current, c.current);
        EXPECT_EQ(host.caption, c.caption ? "SEARCH" : "");
        // The picture is shown exactly once, and only for an accepted number.
        EXPECT_EQ(host.pictureShows, c.message.empty() && c.caption ? 1 : 0);
        if (c.message.empty()) {
            EXPECT_TRUE(host.messages.shown.empty());
        } else {
            ASSERT_EQ(host.messages.shown.size(), 1u);
            EXPECT_EQ(host.messages.shown[0].text, c.message);
            EXPECT_EQ(host.messages.shown[0].buttons, MsgButtons::OK);
            EXPECT_EQ(host.messages.shown[0].icon, MsgIcon::None);
            EXPECT_EQ(host.messages.shown[0].title, "Brinebook");
        }
        // The number box never switches the window to word mode when its text parses as a number,
        // whether the number is accepted or refused.
        EXPECT_FALSE(window->WordMode());
        // A number found is the search's answer, listed alone; a refused one
        // leaves the list and the category alone.
        const bool found = c.message.empty() && c.caption;
        // lastCategory is cleared at the end of each case, so this check sees only whether this
        // case listed a result.
        EXPECT_EQ(host.lastCategory, found ? "SEARCH" : "");
        if (found) {
            EXPECT_EQ(host.Nums(), std::vector<int32_t>{c.current});
        }
        host.lastCategory.clear();
    }
}

// Text in number mode that does not parse as a number is moved to the word box and searched as
// words. The number box is emptied.
TEST_F(SearchWindowTest, TextThatIsNotANumberBecomesAWordSearch)
{
    host.Show({4});
    window->SetNumberMode();
    window->rtbSearch[2]->setText("Salmon");
    window->cmdFind_ClickX();
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(window->rtbSearch[1]->text(), "Salmon");
    EXPECT_EQ(window->rtbSearch[2]->text(), "");
    EXPECT_EQ(host.SearchWords(), "Salmon");
    // The fake host's recipes containing "Salmon" are listed, and the first of them becomes
    // current.
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{4, 6, 8, 10, 12}));
    EXPECT_EQ(host.current, 4);
    EXPECT_TRUE(host.messages.shown.empty());

    // "12abc" starts with digits but is still not a number, so it too becomes a word search. It
    // finds nothing, and the found line reads 0.
    window->SetNumberMode();
    window->rtbSearch[2]->setText("12abc");
    window->cmdFind_ClickX();
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(window->rtbSearch[1]->text(), "12abc");
    EXPECT_EQ(host.Nums(), std::vector<int32_t>{});
    EXPECT_EQ(host.foundLine, "0 recipes found ");
}

TEST_F(SearchWindowTest, WordSearchSetsCaptionWaitStateAndSearchWords)
{
    // An empty word box starts no search: no caption and no wait state.
    window->rtbSearch[1]->setText("");
    window->cmdFind_ClickX();
    EXPECT_EQ(host.caption, "");
    EXPECT_TRUE(host.waits.empty());

    window->rtbSearch[1]->setText("salmon");
    window->cmdFind_ClickX();
    EXPECT_EQ(host.caption, "SEARCH");
    EXPECT_EQ(host.lastCategory, "SEARCH");
    // The wait state is entered and then left, in that order, around one search.
    EXPECT_EQ(host.waits, (std::vector<std::string>{"True,", "False,"}));
    EXPECT_EQ(host.SearchWords(), "salmon");
    EXPECT_EQ(window->rtbSearch[1]->text(), "salmon");   // the box keeps its text
    EXPECT_EQ(host.foundLine, "5 recipes found ");

    // Searching within the shown recipes adds the words to the marked ones.
    window->chkOnly->setChecked(true);
    window->rtbSearch[1]->setText("dill");
    window->cmdFind_ClickX();
    EXPECT_EQ(host.SearchWords(), "salmon dill");
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{4, 6, 8, 12}));
}

TEST_F(SearchWindowTest, Keys)
{
    window->show();
    QLineEdit* words = window->rtbSearch[1];
    words->setText("cakes");

    // Alt+O toggles the check box whichever control has focus, without searching. Plain O is typed
    // into the box instead.
    QTest::keyClick(words, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(window->chkOnly->isChecked());
    EXPECT_TRUE(host.waits.empty());   // Alt+O does not search
    QTest::keyClick(words, Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(window->chkOnly->isChecked());
    QTest::keyClick(window->chkOnly, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(window->chkOnly->isChecked());
    window->chkOnly->setChecked(false);
    QTest::keyClick(words, Qt::Key_O);   // without Alt: typed into the box
    EXPECT_FALSE(window->chkOnly->isChecked());
    words->setText("cakes");

    // Alt+N switches to number mode and hides the check box, which only applies to word searches.
    // Alt+W switches back.
    QTest::keyClick(words, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(window->WordMode());
    EXPECT_EQ(window->ibByNum->State(), 1);
    EXPECT_EQ(window->ibByWord->State(), 0);
    EXPECT_TRUE(window->chkOnly->isHidden());
    QTest::keyClick(window->rtbSearch[2], Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(window->ibByWord->State(), 1);
    EXPECT_FALSE(window->chkOnly->isHidden());
    EXPECT_EQ(words->text(), "cakes");   // switching keeps the texts

    // Return runs exactly one search: one wait state on and off, two entries.
    QTest::keyClick(words, Qt::Key_Return);
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 7, 11}));
    EXPECT_EQ(host.waits.size(), 2u);   // one search, not two

    // The list is emptied first, so getting the same four recipes back proves Alt+F ran a fresh
    // search.
    host.Show({});
    QTest::keyClick(words, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 7, 11}));
    EXPECT_EQ(host.waits.size(), 4u);

    // Escape hides the window and resets SearchGeneration to 0.
    SearchGeneration = 5;
    QTest::keyClick(words, Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(SearchGeneration, 0);

    // Reopening shows the same mode and texts.
    window->show();
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(words->text(), "cakes");
}

// The list's booSearching flag may still be set by a category fill that was stopped. Cancel must
// still stop the window's own search.
TEST_F(SearchWindowTest, CancelStopsARunningSearchEvenWhileAStoppedFillLeftItsFlag)
{
    window->show();
    host.list.booSearching = true;   // left by a category fill that a newer one stopped
    window->rtbSearch[1]->setText("crab");
    // On the second pump the search is cancelled. By then two recipes, 2 and 3, have been listed.
    host.pump.hook = [&] {
        if (host.pump.count == 2)
            window->CloseSearch();
    };
    window->cmdFind_ClickX();
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3}));
    // current stays 1 because the cancelled search does not move to a found recipe, yet the wait
    // state and found line are still brought up to date.
    EXPECT_EQ(host.current, 1);
    // The wait state still ends, so the found line counts the recipes found so far.
    EXPECT_EQ(host.waits.back(), "False,");
    EXPECT_EQ(host.foundLine, "2 recipes found ");
}

// With no search of the window's own running, cancel only resets SearchGeneration when
// booSearching is clear. A running category fill keeps its generation (9).
TEST_F(SearchWindowTest, CancelWithoutASearchLeavesARunningCategoryFillAlone)
{
    host.list.booSearching = true;
    SearchGeneration = 9;
    window->CloseSearch();
    EXPECT_EQ(SearchGeneration, 9);
    host.list.booSearching = false;
    window->CloseSearch();
    EXPECT_EQ(SearchGeneration, 0);
}

// A Return pressed in the middle of the crab search starts a salmon search. Only the salmon
// results, words and count remain afterwards.
TEST_F(SearchWindowTest, ASecondSearchFromInsideTheFirstShowsOnlyItsOwnResult)
{
    window->show();
    window->rtbSearch[1]->setText("crab");
    host.pump.hook = [&] {
        if (host.pump.count == 2) {
            window->rtbSearch[1]->setText("salmon");
            QTest::keyClick(window->rtbSearch[1], Qt::Key_Return);
        }
    };
    window->cmdFind_ClickX();
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{4, 6, 8, 10, 12}));
    EXPECT_EQ(host.current, 4);
    EXPECT_EQ(host.SearchWords(), "salmon");
    EXPECT_EQ(host.foundLine, "5 recipes found ");
}

// Closing the window mid-search hides it, and the QPointer shows it is not deleted. The crab
// search still runs to its end over the shown recipes: 12 drops out and the rest stay.
TEST_F(SearchWindowTest, CloseBoxDuringASearchHidesAndResetsButDestroysNothing)
{
    window->show();
    host.Show({2, 3, 5, 7, 9, 11, 12});
    window->chkOnly->setChecked(true);
    window->rtbSearch[2]->setText("12");
    window->rtbSearch[1]->setText("crab");
    QPointer<SearchWindow> alive(window.get());
    host.pump.hook = [&] {
        if (host.pump.count == 2)
            window->close();
    };
    window->cmdFind_ClickX();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(window->isHidden());
    // The search went on to its end.
    EXPECT_EQ(host.Nums(), (std::vector<int32_t>{2, 3, 5, 7, 9, 11}));
    // The window is as a new one: word mode, empty boxes, check box cleared.
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(window->rtbSearch[1]->text(), "");
    EXPECT_EQ(window->rtbSearch[2]->text(), "");
    EXPECT_FALSE(window->chkOnly->isChecked());
}

TEST_F(SearchWindowTest, LabelOfTheCheckBoxTogglesIt)
{
    window->lblChkBox_Click();
    EXPECT_TRUE(window->chkOnly->isChecked());
    window->lblChkBox_Click();
    EXPECT_FALSE(window->chkOnly->isChecked());
}

// x = 300 + d and y = 1500 + d, so d = 500 gives 800, 2000 and d = 502 gives 802, 2002.
TEST_F(SearchWindowTest, CenterItPlacesTheWindowOverTheCategoryList)
{
    struct Case {
        float height;
        QPoint pos;
    };
    // d = height / 9 in whole twips, halves to even: 4500 -> 500, 4504.5 -> 500, 4513.5 -> 502.
    // The list lies at 300, 1500 in the client area; one twip per pixel here.
    const Case cases[] = {{4500, {800, 2000}}, {4504.5f, {800, 2000}}, {4513.5f, {802, 2002}}};
    host.twipsPerPixel = 1;
    for (const Case& c : cases) {
        host.catHeight = c.height;
        // CenterIt reads the host's list height on each call, so one window serves all cases.
        window->CenterIt();
        EXPECT_EQ(window->pos(), c.pos) << c.height;
    }
}

// The window opens in word mode with the number prompt hidden. It is a tool window with no
// minimize or maximize buttons and a fixed size, as its minimum equals its maximum.
TEST_F(SearchWindowTest, LoadsInWordModeAsAFixedToolWindow)
{
    EXPECT_TRUE(window->WordMode());
    EXPECT_EQ(window->windowTitle(), "Find Recipes");
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->ibByWord->State(), 1);
    EXPECT_EQ(window->ibByNum->State(), 0);
    EXPECT_TRUE(window->lblPrompt[2]->isHidden());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Every control is drawn whole inside the window's client area.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child top-level windows are skipped, since their geometry is not in this window's
        // coordinates.
        if (child->isWindow())
            continue;
        EXPECT_TRUE(window->rect().contains(child->geometry()))
            << child->metaObject()->className() << " " << child->objectName().toStdString() << " at "
            << child->x() << "," << child->y() << " " << child->width() << "x" << child->height() << " in "
            << window->width() << "x" << window->height();
    }
}

// The window's texts read: capitals of 10 pixels or more, each text whole and
// clear of the buttons. The check box stands whole inside the window's margin,
// level with its text, and the line under the text's first letter lies there.
TEST_F(SearchWindowTest, TheTextsReadAndTheCheckBoxStandsWholeBesideItsText)
{
    // Both prompts and the check box's label are tested, including the number prompt although it
    // starts hidden.
    for (Label* label : {window->lblPrompt[1], window->lblPrompt[2], window->lblChkBox}) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics fm(label->font());
        EXPECT_GE(fm.capHeight(), 10) << "capitals of " << fm.capHeight() << " pixels";
        // The text as a label draws it: on the left, in the middle of its height.
        const QRect text(label->x(), label->y() + (label->height() - fm.height()) / 2,
                         fm.horizontalAdvance(label->text()), fm.height());
        EXPECT_TRUE(window->rect().contains(text));
        EXPECT_GE(label->width(), text.width()) << "the text is cut";
        EXPECT_GE(label->height(), fm.height()) << "the text is cut";
        // The word box is included: a label that runs under it is as unreadable as one under a
        // button.
        for (QWidget* b : std::initializer_list<QWidget*>{window->ibFind, window->ibCancel, window->ibByWord,
                                                          window->ibByNum, window->rtbSearch[1]})
            EXPECT_FALSE(text.intersects(b->geometry()))
                << "the text " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
                << " runs under " << b->metaObject()->className() << " at " << b->x() << "," << b->y() << " " << b->width() << "x" << b->height();
    }

    QCheckBox* box = window->chkOnly;
    // Four pixels is the least left margin accepted for the check box.
    EXPECT_GE(box->x(), 4) << "the box stands against the window's edge";
    EXPECT_GE(box->width(), box->sizeHint().width()) << "the box is cut";
    EXPECT_GE(box->height(), box->sizeHint().height()) << "the box is cut";
    EXPECT_TRUE(window->rect().contains(box->geometry()));
    const QRect label = window->lblChkBox->geometry();
    // The label must start to the right of the box, and their vertical centres may differ by at
    // most 3 pixels.
    EXPECT_GE(label.left(), box->geometry().right()) << "the text lies over the box";
    EXPECT_NEAR(box->geometry().center().y(), label.center().y(), 3) << "the box is not level with its text";

    const QFontMetrics fm(window->lblChkBox->font());
    // linOnly underlines the "O" that starts the label, marking the Alt+O key. It must start at
    // the label's left edge, be as wide as an "O" within 2 pixels, and lie in the lower half of
    // the label.
    const QRect line = window->linOnly->geometry();
    EXPECT_NEAR(line.left(), label.left(), 2);
    EXPECT_NEAR(line.width(), fm.horizontalAdvance(QStringLiteral("O")), 2);
    EXPECT_GT(line.top(), label.center().y()) << "the line is not under the letter";
    EXPECT_LE(line.bottom(), label.bottom() + 2);
}

} // namespace
} // namespace bb

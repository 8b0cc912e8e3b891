// The reading pane: the current recipe and its labels and buttons, showing a
// recipe (title line, search marks, the deleted-recipe sentence) and editing
// it in place.
#include "tests/main_window/ReadingTestFixture.h"

#include "store/RuntimeError.h"

#include <functional>

namespace bb::test {
namespace {

constexpr long kTitleColor = 0x0479A6;
constexpr long kBlue = 0xFF0000;

struct Looks {
    int photoState;
    std::string photoTip;
    int recipeState;
    std::string recipeTip;
};

Looks LooksOf(MainWindow& w)
{
    return {w.ibPhotoButton->State(), w.ibPhotoButton->toolTip().toStdString(), w.ibRecipeButton->State(),
            w.ibRecipeButton->toolTip().toStdString()};
}

void ExpectLooks(MainWindow& w, const Looks& want)
{
    const Looks got = LooksOf(w);
    EXPECT_EQ(got.photoState, want.photoState);
    EXPECT_EQ(got.photoTip, want.photoTip);
    EXPECT_EQ(got.recipeState, want.recipeState);
    EXPECT_EQ(got.recipeTip, want.recipeTip);
}

const Looks kBothDim{2, "", 2, ""};
const Looks kPhotoDimRecipeNorm{2, "", 0, "Click to see recipe"};
const Looks kBothNorm{0, "Click to see recipe picture", 0, "Click to see recipe"};
const Looks kPhotoNormRecipeDim{0, "Click to see recipe picture", 2, ""};

TEST_F(ReadingTest, CurrentRecipeAcceptsMinusOneToTotalAndSetsLabelAndButtons)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(w->TotalNumRecords(), 7);
    struct Case {
        int n;
        std::string label;
        std::string tip;
        Looks looks;
    };
    const Case cases[] = {
        {-1, "", "", kBothDim},
        {0, "", "", kBothDim},
        {1, "# 1", "#1 is the current recipe.", kPhotoDimRecipeNorm},
        {3, "# 3", "#3 is the current recipe.", kBothNorm},
        {7, "# 7", "#7 is the current recipe.", kPhotoDimRecipeNorm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        w->lblRecipeNum->setToolTip("");
        w->CurrentRecipe(c.n);
        EXPECT_EQ(w->CurrentRecipe(), c.n);
        EXPECT_EQ(w->lblRecipeNum->text().toStdString(), c.label);
        if (!c.tip.empty()) {
            EXPECT_EQ(w->lblRecipeNum->toolTip().toStdString(), c.tip);
        }
        ExpectLooks(*w, c.looks);
    }
}

TEST_F(ReadingTest, CurrentRecipeOutOfRangeRaises63AndChangesNothing)
{
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);
    for (int bad : {-2, 8, 100000}) {
        SCOPED_TRACE(bad);
        try {
            w->CurrentRecipe(bad);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 63);
            EXPECT_EQ(e.description, "Bad Recipe Number");
        }
        EXPECT_EQ(w->CurrentRecipe(), 3);
        EXPECT_EQ(w->lblRecipeNum->text().toStdString(), "# 3");
        ExpectLooks(*w, kBothNorm);
    }
}

TEST_F(ReadingTest, TotalRecipesShowsCountAndToolTip)
{
    ASSERT_TRUE(Start());
    w->TotalRecipes(1234);
    EXPECT_EQ(w->TotalRecipes(), 1234);
    EXPECT_EQ(w->lblTotal->text().toStdString(), "1234");
    EXPECT_EQ(w->lblTotal->toolTip().toStdString(), "1234 recipes in the database");
}

TEST_F(ReadingTest, ButtonLooksFollowTheViewOnShow)
{
    ASSERT_TRUE(Start());
    int three = 3;
    w->ShowRecipe(three);                  // text on show: text button dim
    ExpectLooks(*w, kPhotoNormRecipeDim);
    w->ShowCurRecipePicture();             // picture on show: photo button dim
    ExpectLooks(*w, kPhotoDimRecipeNorm);
    int one = 1;
    w->ShowRecipe(one);                    // no picture: both dim
    ExpectLooks(*w, kBothDim);
}

TEST_F(ReadingTest, ShowRecipeFormatsTitleAndMarksFirstWholeWordHitOfEachSearchWord)
{
    ASSERT_TRUE(Start());
    w->SearchWords = "crab, cakes";
    Pane().Tag("");
    int one = 1;
    w->ShowRecipe(one);
    const QString text = PaneText();
    ASSERT_TRUE(text.startsWith("Crab Cakes\r")) << text.toStdString();
    EXPECT_EQ(w->CurrentRecipe(), 1);
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_FALSE(w->Modified);

    // Empty tag: the body at 12 points, the title at 1.3 x 12.
    EXPECT_EQ(Pane().Tag().toStdString(), "12");
    EXPECT_DOUBLE_EQ(SizeAt(6), 15.6);
    EXPECT_DOUBLE_EQ(SizeAt(text.indexOf("Fold")), 12);
    // The title's colour, except for the two words found there first.
    EXPECT_EQ(ColorAt(0), kBlue);              // Crab
    EXPECT_EQ(ColorAt(5), kBlue);              // Cakes
    EXPECT_EQ(ColorAt(4), kTitleColor);        // the blank between them
    // Later occurrences and "crabmeat" stay unmarked.
    EXPECT_NE(ColorAt(text.indexOf("crab into")), kBlue);
    EXPECT_NE(ColorAt(text.indexOf("crabmeat")), kBlue);
    EXPECT_NE(ColorAt(text.indexOf("cakes,")), kBlue);
    EXPECT_EQ(Pane().SelStart(), 0);
    EXPECT_EQ(Pane().SelLength(), 0);

    // A tag of 10: body 10 points, title 13.
    Pane().Tag("10");
    w->ShowRecipe(one);
    EXPECT_DOUBLE_EQ(SizeAt(0), 13);
    EXPECT_DOUBLE_EQ(SizeAt(PaneText().indexOf("Fold")), 10);
}

TEST_F(ReadingTest, ShowRecipeMarksNothingForListNamesOrNoWords)
{
    ASSERT_TRUE(Start());
    for (const char* words : {"", "ALL RECIPES", "ALL RECIPES WITH PICTURES", " , "}) {
        SCOPED_TRACE(words);
        w->SearchWords = words;
        int one = 1;
        w->ShowRecipe(one);
        const QString text = PaneText();
        for (int i = 0; i < text.size(); ++i)
            ASSERT_NE(ColorAt(i), kBlue) << i;
    }
}

TEST_F(ReadingTest, ShowRecipeOfDeletedAndCustomRecipes)
{
    ASSERT_TRUE(Start());
    int four = 4;
    w->ShowRecipe(four);
    EXPECT_EQ(PaneText().toStdString(),
              "The recipe 4 is unavailable because it was permanently deleted from the database.");
    EXPECT_EQ(w->PaneRecipe(), 0);
    EXPECT_EQ(w->CurrentRecipe(), 4);

    int six = 6;
    w->ShowRecipe(six);
    EXPECT_TRUE(PaneText().startsWith("My Oysters\r"));
    EXPECT_EQ(ColorAt(0), kTitleColor);
    EXPECT_DOUBLE_EQ(SizeAt(0), Pane().Tag().toDouble() * 1.3);
    EXPECT_EQ(w->PaneRecipe(), 6);
}

TEST_F(ReadingTest, ShowRecipeWithBadNumberStopsQuietly)
{
    ASSERT_TRUE(Start());
    int two = 2;
    w->ShowRecipe(two);
    int bad = 99;
    w->ShowRecipe(bad);   // no exception leaves it
    EXPECT_EQ(w->CurrentRecipe(), 2);
}

TEST_F(ReadingTest, EditModeMarksNothingAndKeepsStoredSizes)
{
    ASSERT_TRUE(Start("/e"));
    ASSERT_TRUE(w->EditMode);
    w->SearchWords = "crab";
    Pane().Tag("");
    int one = 1;
    w->ShowRecipe(one);
    const QString text = PaneText();
    for (int i = 0; i < text.size(); ++i)
        ASSERT_NE(ColorAt(i), kBlue) << i;
    // The stored 10 points stay; an empty tag leaves the title's size too.
    EXPECT_DOUBLE_EQ(SizeAt(0), 10);
    EXPECT_DOUBLE_EQ(SizeAt(text.indexOf("Fold")), 10);
    EXPECT_EQ(ColorAt(0), kTitleColor);
    EXPECT_TRUE(w->InPlaceEdit());
    EXPECT_FALSE(Pane().isReadOnly());
}

TEST_F(ReadingTest, ShowRecipeBringsThePaneBackAfterPictureAndBrowser)
{
    ASSERT_TRUE(Start());
    int three = 3;
    w->ShowRecipe(three);
    const QRect placed = Pane().geometry();
    w->ShowCurRecipePicture();
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_TRUE(w->frPic->isVisible());
    w->ShowRecipe(three);
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_FALSE(w->frPic->isVisible());
    EXPECT_EQ(Pane().geometry(), placed);

    w->ShowBrowser(w->strPath() + "Help.htm");
    EXPECT_FALSE(Pane().isVisible());
    w->ShowRecipe(three);
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_EQ(Pane().geometry(), placed);
    EXPECT_EQ(w->Browser, nullptr);
}

TEST_F(ReadingTest, FlipModeSwitchesBetweenPictureAndText)
{
    ASSERT_TRUE(Start());
    w->CurrentRecipe(3);
    w->FlipMode();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
    EXPECT_TRUE(w->frPic->isVisible());
    w->FlipMode();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_TRUE(PaneText().startsWith("Grilled Salmon"));
    // Without a picture the "picture" is the text.
    w->CurrentRecipe(2);
    w->FlipMode();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(PaneText().startsWith("Chowder"));
}

// ---------------------------------------------------------------------------
// In-place editing
// ---------------------------------------------------------------------------

TEST_F(ReadingTest, TypingMarksModifiedAndIsSavedWhenAnotherRecipeBecomesCurrent)
{
    ASSERT_TRUE(Start("/E"));
    int two = 2;
    w->ShowRecipe(two);
    EXPECT_FALSE(w->Modified);
    TypeAtEnd("Zest");
    EXPECT_TRUE(w->Modified);
    w->CurrentRecipe(5);
    EXPECT_FALSE(w->Modified);
    EXPECT_NE(StoredRtf(2).find("Zest"), std::string::npos);
    EXPECT_EQ(StoredTitle(2), "Chowder");
    EXPECT_EQ(StoredRtf(5).find("Zest"), std::string::npos);
}

TEST_F(ReadingTest, ClearedTitleLineDoesNotDeleteTheRecipe)
{
    ASSERT_TRUE(Start("/E"));
    int two = 2;
    w->ShowRecipe(two);
    w->rtbSee->setFocus();
    w->rtbSee->setTextCursor(QTextCursor(w->rtbSee->document()));
    for (int i = 0; i < 7; ++i)   // "Chowder"
        QTest::keyClick(w->rtbSee, Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_TRUE(w->Modified);
    ASSERT_TRUE(PaneText().startsWith("\r"));
    w->CurrentRecipe(5);
    // The write-back rule: the empty first line goes and the first line with
    // text is the title; the recipe is not taken for deleted.
    EXPECT_EQ(StoredTitle(2), "Clams and potatoes.");
    EXPECT_EQ(StoredRtf(2).find("Chowder"), std::string::npos);
}

TEST_F(ReadingTest, OutsideEditModeTypingIsNeverSaved)
{
    ASSERT_TRUE(Start());
    int two = 2;
    w->EditRecipe_InPlace();   // its caller tests edit mode; here it unlocks anyway
    w->ShowRecipe(two);
    TypeAtEnd("Zest");
    w->CurrentRecipe(5);
    EXPECT_EQ(StoredRtf(2).find("Zest"), std::string::npos);
}

TEST_F(ReadingTest, CodeLoadsAndLayoutSizesAreNeverSavedOverARecipe)
{
    ASSERT_TRUE(Start("/E"));
    int two = 2;
    w->ShowRecipe(two);
    const std::string before = StoredRtf(2);

    // The layout gives the pane a new size: not an edit.
    int size = 20;
    w->SetRtbFontSize(w->rtbSee, size);
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->PaneRecipe(), 2);

    // A category's description replaces the text: not an edit, and typing in
    // it afterwards is not an edit of recipe 2 either.
    Pane().TextRTF("{\\rtf1 Crab family: all about crabs.\\par}");
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->PaneRecipe(), 0);
    TypeAtEnd("x");
    EXPECT_FALSE(w->Modified);
    w->CurrentRecipe(3);
    EXPECT_EQ(StoredRtf(2), before);
    EXPECT_EQ(StoredTitle(2), "Chowder");

    // The deleted-recipe sentence is not an edit either.
    int four = 4;
    w->ShowRecipe(four);
    TypeAtEnd("y");
    EXPECT_FALSE(w->Modified);
    w->CurrentRecipe(5);
    EXPECT_EQ(StoredTitle(4), "");
}

// A key meant for the pane that the window's own key handling answers by
// loading something else: that load is not the user's edit.
class LoadOnKey : public QObject {
public:
    explicit LoadOnKey(RichTextBox*& pane) : pane_(pane) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && pane_ && o == pane_ &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) {
            pane_->TextRTF("{\\rtf1 Shrimp family.\\par}");
            return true;
        }
        return false;
    }

private:
    RichTextBox*& pane_;
};

TEST_F(ReadingTest, WhatTheWindowsKeyHandlingLoadsIsNotAnEdit)
{
    // Installed before the window's own watchers, as the window's key
    // handling is.
    RichTextBox* pane = nullptr;
    LoadOnKey keys(pane);
    qApp->installEventFilter(&keys);
    ASSERT_TRUE(Start("/E"));
    pane = w->rtbSee;
    int two = 2;
    w->ShowRecipe(two);
    const std::string before = StoredRtf(2);
    w->rtbSee->setFocus();
    QTest::keyClick(w->rtbSee, Qt::Key_F12);
    EXPECT_TRUE(PaneText().startsWith("Shrimp family"));
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->PaneRecipe(), 0);
    w->CurrentRecipe(3);
    EXPECT_EQ(StoredRtf(2), before);
    qApp->removeEventFilter(&keys);
}

TEST_F(ReadingTest, FlipToPictureAndBackKeepsTheEdit)
{
    ASSERT_TRUE(Start("/E"));
    int three = 3;
    w->ShowRecipe(three);
    TypeAtEnd("Lemon");
    ASSERT_TRUE(w->Modified);
    w->FlipMode();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
    w->FlipMode();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
    EXPECT_TRUE(PaneText().contains("Lemon"));
    EXPECT_NE(StoredRtf(3).find("Lemon"), std::string::npos);
    EXPECT_EQ(StoredTitle(3), "Grilled Salmon");
}

TEST_F(ReadingTest, EditIsSavedBeforeBrowserAndWhenTheWindowCloses)
{
    ASSERT_TRUE(Start("/E"));
    int two = 2;
    w->ShowRecipe(two);
    TypeAtEnd("Dill");
    w->ShowBrowser(w->strPath() + "Help.htm");
    EXPECT_NE(StoredRtf(2).find("Dill"), std::string::npos);

    int five = 5;
    w->ShowRecipe(five);
    TypeAtEnd("Chive");
    w->close();
    // Read the files themselves: the window has closed its own.
    const ParsedPair pair = df.ReadPair("Data/Recipes.qdb", "Data/Recipes Index.ind");
    ASSERT_EQ(pair.records.size(), 5u);
    EXPECT_NE(pair.records[4].find("Chive"), std::string::npos);
    EXPECT_EQ(SplitRecord(pair.records[4]).title, "Shrimp Toast");
}

// In edit mode only a recipe's text takes typing: the pane is read-only
// while it shows what is never written back (a category's description, the
// deleted-recipe sentence, the start-up view, the empty pane after a search
// that found nothing), and a recipe shown after them is editable again.
TEST_F(ReadingTest, InEditModeOnlyARecipesTextTakesTyping)
{
    const std::string description = "Crab\r\n{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 "
                                    "Crabs walk sideways.\\par\r\n}\r\n\r\n\\qqk\r\n";
    df.File("Data/CategyD.qdb", description).File("Data/CategyD Index.ind", IndexBytes({1}));
    ASSERT_TRUE(Start("/E"));
    struct Case {
        const char* name;
        std::function<void()> show;
        bool editable;
    };
    const Case cases[] = {
        {"the start-up view", [] {}, false},
        {"recipe 2", [&] { int n = 2; w->ShowRecipe(n); }, true},
        {"the crab description", [&] { std::string c = "CRAB"; w->SimulateCategoryClick(c); }, false},
        {"recipe 3 after the description", [&] { int n = 3; w->ShowRecipe(n); }, true},
        {"the deleted recipe 4", [&] { int n = 4; w->ShowRecipe(n); }, false},
        {"recipe 5", [&] { int n = 5; w->ShowRecipe(n); }, true},
        {"no recipe (a search that found nothing)", [&] { w->ShowNoRecipe(); }, false},
        {"recipe 6", [&] { int n = 6; w->ShowRecipe(n); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        ASSERT_TRUE(w->InPlaceEdit());
        const QString before = PaneText();
        EXPECT_EQ(Pane().isReadOnly(), !c.editable);
        TypeAtEnd("Zest");
        EXPECT_EQ(PaneText() != before, c.editable);
        EXPECT_EQ(w->Modified, c.editable);
    }
    EXPECT_EQ(df.Read("Data/CategyD.qdb"), description);
    int one = 1;
    w->ShowRecipe(one);
    for (int n : {2, 3, 5, 6})
        EXPECT_NE(StoredRtf(n).find("Zest"), std::string::npos) << n;
}

TEST_F(ReadingTest, InPlaceEditLocksAndResets)
{
    ASSERT_TRUE(Start());
    int two = 2;
    w->ShowRecipe(two);
    w->InPlaceEdit(true);
    EXPECT_FALSE(Pane().isReadOnly());
    w->Modified = true;
    w->InPlaceEdit(false);
    EXPECT_TRUE(Pane().isReadOnly());
    EXPECT_FALSE(w->Modified);
}

} // namespace
} // namespace bb::test

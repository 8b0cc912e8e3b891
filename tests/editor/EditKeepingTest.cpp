// A user's edit is never lost: the in-place edit of the reading pane against
// everything that replaces the pane, a store that cannot write, layout passes,
// the editor holding the same recipe, the one write-back rule, the second
// list's titles, and the editor asked to open another recipe.
#include "tests/editor/EditKeepingFixture.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"

#include <functional>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Whatever replaces the pane writes the pending edit first
// ---------------------------------------------------------------------------

struct Move {
    const char* name;
    std::function<void(EditKeepingTest&, MainWindow&)> run;
};

// The ways a user leaves the recipe on show.
const std::vector<Move>& Moves()
{
    static const std::vector<Move> moves = {
        {"OpenCrab", [](EditKeepingTest&, MainWindow& w) { std::string c = "CRAB"; w.SimulateCategoryClick(c); }},
        {"OpenFavorites",
         [](EditKeepingTest&, MainWindow& w) { std::string c = "MY FAVORITES"; w.SimulateCategoryClick(c); }},
        {"OpenWithPictures",
         [](EditKeepingTest&, MainWindow& w) {
             std::string c = "ALL RECIPES WITH PICTURES";
             w.SimulateCategoryClick(c);
         }},
        {"OpenVideo", [](EditKeepingTest&, MainWindow& w) { std::string c = "VIDEO"; w.SimulateCategoryClick(c); }},
        {"OpenKnots", [](EditKeepingTest&, MainWindow& w) { std::string c = "KNOTS"; w.SimulateCategoryClick(c); }},
        {"OpenAnotherRecipe", [](EditKeepingTest&, MainWindow& w) { w.SimulateChoiceClick("6"); }},
        {"PressTheSameRecipeAgain", [](EditKeepingTest&, MainWindow& w) { w.SimulateChoiceClick("5"); }},
        {"Help", [](EditKeepingTest&, MainWindow& w) { w.ibHelp_Click(); }},
        {"PressEAgain", [](EditKeepingTest&, MainWindow& w) { w.EditRecipe_InPlace(); }},
        {"EditorOnAnotherRecipe", [](EditKeepingTest&, MainWindow& w) { w.EditRecipe(6); }},
        {"NumberSearchCurrentRecipe",
         [](EditKeepingTest&, MainWindow& w) {
             // As the number search does it: an error from CurrentRecipe ends it.
             try {
                 w.CurrentRecipe(6);
             } catch (const RuntimeError&) {
                 return;
             }
             w.ShowCurRecipePicture();
         }},
    };
    return moves;
}

TEST_F(EditKeepingTest, EveryMoveAwayFromAnEditedRecipeWritesTheEditFirst)
{
    for (const Move& m : Moves()) {
        SCOPED_TRACE(m.name);
        StartEditing();
        OpenRecipe(5);
        PressE();
        TypeInPane("Dill");
        ASSERT_TRUE(w->Modified);
        m.run(*this, *w);
        QApplication::processEvents();
        EXPECT_TRUE(StoredHas(5, "my textDill")) << StoredText(5);
        EXPECT_EQ(Stored(5).title, "Mine 5");
        EXPECT_FALSE(w->InPlaceEditPending());
        if (Editor()) {
            Editor()->Unload();
            Flush();
        }
    }
}

TEST_F(EditKeepingTest, AFailedSaveKeepsTheEditedRecipeOnShowAndIsTriedAgain)
{
    for (const Move& m : Moves()) {
        SCOPED_TRACE(m.name);
        StartEditing();
        OpenRecipe(5);
        PressE();
        TypeInPane("Dill");
        const std::string before = AllRecordBytes();
        const QString category = w->lblCategory->text();

        FailWrites(true);
        MarkMessages();
        m.run(*this, *w);
        QApplication::processEvents();
        // One message; nothing moved; the edit is still there and pending.
        EXPECT_EQ(NewErrors(), Strings{"Error updating recipe\nDisk full"});
        EXPECT_EQ(AllRecordBytes(), before);
        EXPECT_EQ(w->CurrentRecipe(), 5);
        EXPECT_EQ(w->PaneRecipe(), 5);
        EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
        EXPECT_TRUE(PaneHas("my textDill"));
        EXPECT_TRUE(w->Modified);
        EXPECT_FALSE(w->rtbSee->isReadOnly());
        EXPECT_EQ(w->lblCategory->text(), category);
        EXPECT_TRUE(Editor() == nullptr || !Editor()->isVisible());

        // The disc has room again: the same move writes the edit and goes on.
        FailWrites(false);
        MarkMessages();
        m.run(*this, *w);
        QApplication::processEvents();
        EXPECT_EQ(NewErrors(), Strings{});
        EXPECT_TRUE(StoredHas(5, "my textDill")) << StoredText(5);
        EXPECT_FALSE(w->InPlaceEditPending());
        if (Editor()) {
            Editor()->Unload();
            Flush();
        }
    }
}

TEST_F(EditKeepingTest, AFailedSaveWhenTheWindowClosesAsksBeforeLosingTheEdit)
{
    StartEditing();
    OpenRecipe(5);
    PressE();
    TypeInPane("Dill");
    FailWrites(true);
    msgs.answers = {MsgResult::OK, MsgResult::No};   // the error, then: keep the window
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(PaneHas("Dill"));
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, "The changes to recipe #5 could not be saved.\rClose the program and lose them?");

    FailWrites(false);
    QApplication::processEvents();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(StoredHas(5, "my textDill"));
}

TEST_F(EditKeepingTest, AnEditTheUserChoseToLoseOnClosingIsNeverWritten)
{
    struct Case {
        const char* what;
        bool roomAgain;   // the writes work again by the time the user answers
    };
    const std::vector<Case> cases = {
        {"the disc has room again when the user answers", true},
        {"the folder still cannot be written", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEditing();
        OpenRecipe(5);
        PressE();
        TypeInPane("Dill");
        const std::string before = AllRecordBytes();

        bool failing = true, answered = false;
        int writesAfterAnswer = 0;
        w->Store->WriteHook = [&](const std::string&, const std::string&) {
            if (answered)
                ++writesAfterAnswer;
            if (failing)
                throw RuntimeError(61);
        };
        // The question is answered Yes after the box has run the event loop
        // for a while, as a real one does.
        msgs.onShow = [&](const std::string& text) {
            if (text.find("Close the program and lose them?") == std::string::npos)
                return;
            failing = !c.roomAgain;
            QApplication::processEvents();
            answered = true;
        };
        MarkMessages();
        EXPECT_TRUE(w->close());
        msgs.onShow = nullptr;

        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(writesAfterAnswer, 0);
        EXPECT_EQ(AllRecordBytes(), before);
        EXPECT_FALSE(StoredHas(5, "Dill"));
        // One failed save, one question; no second attempt, no long update.
        EXPECT_EQ(NewMessages(), (Strings{"Error updating recipe\nDisk full",
                                          "The changes to recipe #5 could not be saved.\rClose the program and lose them?"}));
        w.reset();
    }
}

TEST_F(EditKeepingTest, KeepingTheWindowOpenKeepsTheEditAfterTheEditorIsCancelled)
{
    // The pane's edit is given up for closing, then the editor's question is
    // cancelled: the window stays, and so does the edit, still to be saved.
    StartEditing();
    OpenRecipe(5);
    PressE();
    TypeInPane("Dill");
    AddRecipeWindow& e = NewRecipe();
    e.rtbTitle->setText("Lobster roll");
    TypeInEditor(e, "Butter");
    FailWrites(true);
    msgs.answers = {MsgResult::OK, MsgResult::Yes, MsgResult::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->Modified);
    EXPECT_TRUE(w->InPlaceEditPending());
    FailWrites(false);
    QApplication::processEvents();
    OpenRecipe(6);
    EXPECT_TRUE(StoredHas(5, "my textDill"));
}

// ---------------------------------------------------------------------------
// A layout pass parks the pane and never writes
// ---------------------------------------------------------------------------

TEST_F(EditKeepingTest, ResizingWithAPendingEditWritesNothingAndKeepsTheEdit)
{
    StartEditing();
    OpenRecipe(5);
    PressE();
    TypeInPane("Dill");
    int writes = 0;
    w->Store->WriteHook = [&](const std::string&, const std::string&) { ++writes; };
    const std::string before = AllRecordBytes();
    MarkMessages();
    for (QSize s : {QSize(900, 700), QSize(640, 480), QSize(1200, 900)}) {
        w->resize(s);
        QApplication::processEvents();
    }
    int size = 14;
    w->SetRtbFontSize(w->rtbSee, size);
    w->ResizeIt();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(AllRecordBytes(), before);
    EXPECT_EQ(NewMessages(), Strings{});
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(w->PaneRecipe(), 5);
    EXPECT_TRUE(PaneHas("my textDill"));

    // The next real save point writes it.
    OpenRecipe(6);
    EXPECT_GT(writes, 0);
    EXPECT_TRUE(StoredHas(5, "my textDill"));
}

// ---------------------------------------------------------------------------
// One edit per recipe: the editor and the pane
// ---------------------------------------------------------------------------

TEST_F(EditKeepingTest, WhileTheEditorHoldsARecipeThePaneCannotEditIt)
{
    StartEditing();
    w->EditRecipe(5);
    ASSERT_NE(Editor(), nullptr);
    AddRecipeWindow& e = *Editor();
    TypeInEditor(e, "Sage");

    // The pane shows recipe 5: locked; typing there is no edit.
    OpenRecipe(5);
    PressE();
    EXPECT_EQ(w->PaneRecipe(), 5);
    EXPECT_TRUE(w->rtbSee->isReadOnly());
    TypeInPane("Dill");
    EXPECT_FALSE(w->Modified);

    // Another recipe in the pane is edited as usual.
    OpenRecipe(6);
    EXPECT_FALSE(w->rtbSee->isReadOnly());
    TypeInPane("Chive");
    EXPECT_TRUE(w->Modified);
    OpenRecipe(5);
    EXPECT_TRUE(StoredHas(6, "my textChive"));
    EXPECT_TRUE(w->rtbSee->isReadOnly());

    // Update stores the editor's text, and nothing of the pane's.
    EXPECT_TRUE(e.ibAdd_Click());
    Flush();
    EXPECT_TRUE(StoredHas(5, "my textSage")) << StoredText(5);
    EXPECT_FALSE(StoredHas(5, "Dill"));
    EXPECT_EQ(Editor(), nullptr);

    // With the editor gone, the pane edits recipe 5 again.
    PressE();
    EXPECT_FALSE(w->rtbSee->isReadOnly());
    TypeInPane("Mint");
    OpenRecipe(6);
    EXPECT_TRUE(StoredHas(5, "my textSageMint")) << StoredText(5);
}

TEST_F(EditKeepingTest, OpeningTheEditorOnThePanesRecipeWritesThePaneFirst)
{
    StartEditing();
    OpenRecipe(5);
    PressE();
    TypeInPane("Dill");
    w->EditRecipe(5);
    ASSERT_NE(Editor(), nullptr);
    AddRecipeWindow& e = *Editor();
    EXPECT_TRUE(StoredHas(5, "my textDill"));
    EXPECT_TRUE(e.rtbRecipe->Text().contains("my textDill"));
    EXPECT_TRUE(w->rtbSee->isReadOnly());

    TypeInEditor(e, "Sage");
    EXPECT_TRUE(e.ibAdd_Click());
    Flush();
    EXPECT_TRUE(StoredHas(5, "my textDillSage")) << StoredText(5);

    // When the pane's edit cannot be written, the editor does not open.
    OpenRecipe(6);
    PressE();
    TypeInPane("Chive");
    FailWrites(true);
    MarkMessages();
    w->EditRecipe(6);
    EXPECT_TRUE(Editor() == nullptr || !Editor()->isVisible());
    EXPECT_EQ(NewErrors(), Strings{"Error updating recipe\nDisk full"});
    EXPECT_TRUE(w->Modified);
    EXPECT_TRUE(PaneHas("my textChive"));
}

// ---------------------------------------------------------------------------
// One write-back rule for the pane and the editor
// ---------------------------------------------------------------------------

struct WriteBackCase {
    const char* name;
    QString typedAtStart;     // keys typed before the recipe's first character
    std::string title;        // the stored title (the recipe's own title is "Mine n")
    Strings leading;          // the stored body's first paragraphs, "#" standing for n
};

TEST_F(EditKeepingTest, ThePaneAndTheEditorWriteBackByTheSameRule)
{
    const std::vector<WriteBackCase> cases = {
        {"LeadingEmptyParagraphs", "\r\r", "Mine #", {"Mine #", "", "my text"}},
        {"TabsBeforeAndInTheFirstLine", "\t\tSalmon\tpie\r", "Salmon", {"Salmon\tpie", "Mine #", ""}},
        {"LeadingBlanks", "   Smoked ", "Smoked Mine #", {"Smoked Mine #", "", "my text"}},
        {"BlankLinesThenText", "\r \r\t Baked\r", "Baked", {"Baked", "Mine #", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartEditing();
        // In place, on recipe 5.
        OpenRecipe(5);
        PressE();
        TypeInPane(c.typedAtStart, 0);
        OpenRecipe(6);
        // In the editor, on recipe 6.
        w->EditRecipe(6);
        ASSERT_NE(Editor(), nullptr);
        TypeInEditor(*Editor(), c.typedAtStart, 0);
        EXPECT_TRUE(Editor()->ibAdd_Click());
        Flush();

        for (int n : {5, 6}) {
            SCOPED_TRACE(n);
            const auto sub = [n](std::string s) {
                const size_t p = s.find('#');
                if (p != std::string::npos)
                    s.replace(p, 1, std::to_string(n));
                return s;
            };
            EXPECT_EQ(Stored(n).title, sub(c.title));
            Strings expected;
            for (const auto& p : c.leading)
                expected.push_back(sub(p));
            const Strings got = Paragraphs(Stored(n).body);
            ASSERT_GE(got.size(), expected.size());
            EXPECT_EQ(Strings(got.begin(), got.begin() + long(expected.size())), expected);
        }
    }
}

// ---------------------------------------------------------------------------
// The second list shows the new title
// ---------------------------------------------------------------------------

TEST_F(EditKeepingTest, TheSecondListShowsTheTitleAnUpdateStored)
{
    StartEditing();
    OpenCategory("MY FAVORITES");   // recipes 2 and 5
    ASSERT_EQ(RowTitle(5), "Mine 5");

    // The editor's update.
    w->EditRecipe(5);
    ASSERT_NE(Editor(), nullptr);
    TypeInEditor(*Editor(), "Baked ", 0);
    EXPECT_TRUE(Editor()->ibAdd_Click());
    Flush();
    EXPECT_EQ(Stored(5).title, "Baked Mine 5");
    EXPECT_EQ(RowTitle(5), "Baked Mine 5");

    // An in-place edit that grows the stock record: a long rewrite.
    OpenRecipe(2);
    PressE();
    TypeInPane(QString("Grilled ") + QString(200, 'x') + " ", 0);
    OpenRecipe(5);
    EXPECT_EQ(Stored(2).title.substr(0, 8), "Grilled ");
    EXPECT_EQ(RowTitle(2), Stored(2).title);

    // An in-place edit that fits in place.
    PressE();
    TypeInPane("Hot ", 0);
    OpenRecipe(2);
    EXPECT_EQ(RowTitle(5), "Hot Baked Mine 5");

    // The page drawn again from the list's model keeps the new titles.
    std::string same = "same";
    int32_t first = 1;
    w->ShowRecipesIn_lvwX2(same, first, 0, true);
    EXPECT_EQ(RowTitle(5), "Hot Baked Mine 5");
    EXPECT_EQ(RowTitle(2), Stored(2).title);
}

// ---------------------------------------------------------------------------
// The editor asked to open another recipe while it holds unsaved work
// ---------------------------------------------------------------------------

TEST_F(EditKeepingTest, OpeningAnotherRecipeInTheEditorAsksAboutUnsavedWork)
{
    struct Case {
        const char* name;
        MsgResult answer;
        bool failWrites;
        bool savedFive;      // recipe 5 holds "Sage" afterwards
        int editorOn;        // the recipe the editor holds afterwards
        bool keepsText;      // the editor still shows "Sage"
    };
    const std::vector<Case> cases = {
        {"Cancel", MsgResult::Cancel, false, false, 5, true},
        {"Discard", MsgResult::No, false, false, 6, false},
        {"Save", MsgResult::Yes, false, true, 6, false},
        {"SaveThatFails", MsgResult::Yes, true, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEditing();
        w->EditRecipe(5);
        ASSERT_NE(Editor(), nullptr);
        TypeInEditor(*Editor(), "Sage");

        // The same recipe again keeps the work, without a question.
        MarkMessages();
        w->EditRecipe(5);
        EXPECT_EQ(NewMessages(), Strings{});
        EXPECT_TRUE(Editor()->rtbRecipe->Text().contains("my textSage"));

        FailWrites(c.failWrites);
        msgs.answers = {c.answer};
        MarkMessages();
        w->EditRecipe(6);
        QApplication::processEvents();
        Flush();
        FailWrites(false);
        ASSERT_FALSE(NewMessages().empty());
        EXPECT_EQ(NewMessages().front(), "Save the changes to recipe #5 before editing recipe #6?");
        ASSERT_NE(Editor(), nullptr);
        EXPECT_TRUE(Editor()->isVisible());
        EXPECT_EQ(Editor()->RecipeNumber, c.editorOn);
        EXPECT_EQ(Editor()->rtbRecipe->Text().contains("Sage"), c.keepsText);
        EXPECT_EQ(StoredHas(5, "Sage"), c.savedFive);
        EXPECT_FALSE(StoredHas(6, "Sage"));
        Editor()->Unload();
        Flush();
    }
}

TEST_F(EditKeepingTest, ClosingTheProgramAsksAboutTheEditorsUnsavedWork)
{
    struct Case {
        const char* name;
        MsgResult answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"Cancel", MsgResult::Cancel, false, false},
        {"Discard", MsgResult::No, true, false},
        {"Save", MsgResult::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEditing();
        w->EditRecipe(5);
        ASSERT_NE(Editor(), nullptr);
        TypeInEditor(*Editor(), "Sage");
        msgs.answers = {c.answer};
        MarkMessages();
        EXPECT_EQ(w->close(), c.closes);
        Flush();
        ASSERT_FALSE(NewMessages().empty());
        EXPECT_EQ(NewMessages().front(), "Save the changes to recipe #5 before closing the program?");
        EXPECT_EQ(StoredHas(5, "Sage"), c.saved);
        if (!c.closes) {
            ASSERT_NE(Editor(), nullptr);
            EXPECT_TRUE(Editor()->rtbRecipe->Text().contains("my textSage"));
            Editor()->Unload();
            Flush();
        }
    }
    // Nothing unsaved: no question.
    StartEditing();
    w->EditRecipe(5);
    MarkMessages();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(NewMessages(), Strings{});
}

TEST_F(EditKeepingTest, ANewRecipeBeingWrittenIsNotReplacedWithoutAQuestion)
{
    StartEditing();
    AddRecipeWindow& e = NewRecipe();
    e.rtbTitle->setFocus();
    e.rtbTitle->SelStart(0);
    e.rtbTitle->SelLength(e.rtbTitle->TextLength());
    QTest::keyClicks(e.rtbTitle, "Clam bake");
    QApplication::processEvents();
    ASSERT_TRUE(e.HasUnsavedWork());

    // Refused when asked directly; the main window's Edit asks.
    int six = 6;
    EXPECT_FALSE(e.LoadRecipeToUpdate(six));
    EXPECT_EQ(e.rtbTitle->Text(), "Clam bake");
    msgs.answers = {MsgResult::Cancel};
    w->EditRecipe(6);
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, "Save the changes to the new recipe before editing recipe #6?");
    EXPECT_EQ(Editor(), &e);
    EXPECT_EQ(e.rtbTitle->Text(), "Clam bake");

    // An untouched new recipe is simply replaced.
    e.Unload();
    Flush();
    AddRecipeWindow& fresh = NewRecipe();
    EXPECT_FALSE(fresh.HasUnsavedWork());
    MarkMessages();
    w->EditRecipe(6);
    EXPECT_EQ(NewMessages(), Strings{});
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->RecipeNumber, 6);
}

} // namespace
} // namespace bb::test

namespace bb::test {
namespace {

// ---------------------------------------------------------------------------
// A refused title: the focus goes back to the title box
// ---------------------------------------------------------------------------

TEST_F(EditKeepingTest, ARefusedTitleGivesTheTitleBoxTheFocusBack)
{
    for (const QString& title : {QString(""), QString("   "), QString("\tCrab")}) {
        SCOPED_TRACE(title.toStdString());
        StartEditing();
        AddRecipeWindow& e = NewRecipe();
        e.activateWindow();
        QApplication::processEvents();
        e.rtbTitle->setFocus();
        e.rtbTitle->SelStart(0);
        e.rtbTitle->SelLength(e.rtbTitle->TextLength());
        if (title.isEmpty())
            QTest::keyClick(e.rtbTitle, Qt::Key_Delete);
        else
            Keys(e.rtbTitle, title);
        TypeInEditor(e, "Serves four.");
        ASSERT_TRUE(e.rtbRecipe->hasFocus());
        MarkMessages();
        EXPECT_FALSE(e.ibAdd_Click());
        QApplication::processEvents();
        EXPECT_EQ(NewMessages(), Strings{"Please, enter recipe title."});
        EXPECT_TRUE(e.isEnabled());
        EXPECT_TRUE(e.rtbTitle->hasFocus());
        EXPECT_EQ(e.ActiveRtb, e.rtbTitle);
        EXPECT_EQ(CustomRecords().size(), 2u);
        e.Unload();
        Flush();
    }
}

} // namespace
} // namespace bb::test

// Saving from the recipe editor: new recipes, changed ones, refusals, and
// what happens when the store cannot write.
#include "tests/editor/EditorFixture.h"

#include "platform/PictureButton.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <functional>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// Replaces the whole text of a box, keeping the format at its start.
void Retype(RichTextBox& box, const QString& text)
{
    box.SelStart(0);
    box.SelLength(box.TextLength());
    box.SelText(text);
}

struct SaveCase {
    const char* name;
    const char* commandLine;
    int recipe;                                  // 0: a new recipe; else the recipe edited
    std::function<void(AddRecipeWindow&)> edit;  // what the user does before Add/Update
    bool stored;                                 // a record was written
    int storedAs;                                // its number
    std::string title;                           // the stored title
    Strings leading;                             // the stored body's first paragraphs
    std::string message;                         // the one message shown, "" none
};

const std::vector<SaveCase>& SaveCases()
{
    // The refusal cases (blanks only, empty, leading tab, a body with no text) all show the same
    // title message and store nothing.
    static const std::vector<SaveCase> cases = {
        {"NewRecipeWithTheTemplateTitle", "", 0, [](AddRecipeWindow&) {}, true, 7, "TYPE THE TITLE HERE",
         {"TYPE THE TITLE HERE", "", "COOKING TIME:  x Minutes", ""}, ""},
        {"TitleWithTab", "", 0, [](AddRecipeWindow& e) { Retype(*e.rtbTitle, "Crab\tcakes"); }, true, 7,
         "Crab\tcakes", {"Crab", "", "COOKING TIME:  x Minutes"}, ""},
        {"BlanksOnlyTitleIsRefused", "", 0, [](AddRecipeWindow& e) { Retype(*e.rtbTitle, "   "); }, false, 0,
         "", {}, "Please, enter recipe title."},
        {"EmptyTitleIsRefused", "", 0, [](AddRecipeWindow& e) { Retype(*e.rtbTitle, ""); }, false, 0, "", {},
         "Please, enter recipe title."},
        {"TitleStartingWithTabIsRefused", "", 0, [](AddRecipeWindow& e) { Retype(*e.rtbTitle, "\tCrab"); },
         false, 0, "", {}, "Please, enter recipe title."},
        {"UpdateWithLeadingBlankLines", "", 5,
         [](AddRecipeWindow& e) {
             e.rtbRecipe->SelStart(0);
             e.rtbRecipe->SelText("\r  \r\t Salmon pie\r");
         },
         true, 5, "Salmon pie", {"Salmon pie", "Mine 5", "", "my text"}, ""},
        {"UpdateOfABodyWithNoTextIsRefused", "", 5, [](AddRecipeWindow& e) { Retype(*e.rtbRecipe, " \r\t\r"); },
         false, 0, "", {}, "Please, enter recipe title."},
        {"UnchangedRecipeWritesNothing", "", 5, [](AddRecipeWindow&) {}, false, 0, "", {}, ""},
        {"StockRecipeInEditMode", "/E", 2,
         [](AddRecipeWindow& e) {
             e.rtbRecipe->SelStart(0);
             e.rtbRecipe->SelText("Grilled ");
         },
         true, 2, "Grilled Recipe 2", {"Grilled Recipe 2", "", "stock text"},
         "Doing a long update.\rPlease wait..."},
    };
    return cases;
}

// The stored record of any number, read back by the test's own parser.
Rec StoredRecord(const DataFolder& df, int n)
{
    // Numbers 1 to 4 are in the stock files and 5 onwards in the custom files. For example, recipe
    // 7 gives k = 2, the third custom record.
    const bool stock = n <= 4;
    const ParsedPair p = stock ? df.ReadPair("Data/Recipes.qdb", "Data/Recipes Index.ind")
                               : df.ReadPair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind");
    const size_t k = size_t(stock ? n - 1 : n - 5);
    // A number beyond the records gives the title "<missing>", so the comparison fails with a
    // readable value.
    return k < p.records.size() ? SplitRecord(p.records[k]) : Rec{"<missing>", "", 0};
}

std::string AllRecordBytes(const DataFolder& df)
{
    // The four record files joined, compared before and after to show that nothing at all was
    // written.
    return df.Read("Data/Recipes.qdb") + df.Read("Data/Recipes Index.ind") + df.Read("Data/Custom Recipes.qdb") +
           df.Read("Data/Custom Recipes Index.ind");
}

TEST_F(EditorTest, SavePaths)
{
    for (const SaveCase& c : SaveCases()) {
        SCOPED_TRACE(c.name);
        // The previous case's window is released before its folder is removed.
        w.reset();
        df.Remove("Data");
        df.Folder("Data");
        // Custom recipes 5 and a deleted 6, so a new recipe is stored as 7.
        Folder({"Mine 5", ""});
        ASSERT_TRUE(Start(c.commandLine));
        // Messages from the start are dropped, so only those of the save are compared.
        msgs.shown.clear();
        const std::string before = AllRecordBytes(df);
        const int totalBefore = w->TotalRecipes();

        AddRecipeWindow* e = nullptr;
        if (c.recipe == 0) {
            e = &NewRecipe();
        } else {
            w->EditRecipe(c.recipe);
            e = Editor();
        }
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isVisible());
        c.edit(*e);
        const bool closed = e->ibAdd_Click();
        Flush();

        EXPECT_EQ(msgs.Texts(), c.message.empty() ? Strings{} : Strings{c.message});
        // The wait depth must be back at zero on every path, refusals included.
        EXPECT_EQ(wait.depth, 0);   // the hourglass is gone
        if (!c.stored) {
            EXPECT_EQ(AllRecordBytes(df), before);
            EXPECT_EQ(w->TotalRecipes(), totalBefore);
            // A refusal keeps the editor open; an unchanged recipe just closes.
            EXPECT_EQ(closed, c.message.empty());
            EXPECT_EQ(Editor() != nullptr, !c.message.empty());
            continue;
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(Editor(), nullptr);
        const Rec r = StoredRecord(df, c.storedAs);
        EXPECT_EQ(r.title, c.title);
        Strings paragraphs = Paragraphs(r.body);
        // Only the leading paragraphs listed for the case are compared.
        paragraphs.resize(std::min(paragraphs.size(), c.leading.size()));
        EXPECT_EQ(paragraphs, c.leading);
        // Only a new recipe raises the total; an update keeps it.
        EXPECT_EQ(w->TotalRecipes(), totalBefore + (c.recipe == 0 ? 1 : 0));
    }
}

TEST_F(EditorTest, ANewRecipesTitleLineKeepsTheTitleBoxFormat)
{
    Folder();
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    EXPECT_EQ(e.windowTitle(), "Add Recipe");
    EXPECT_EQ(e.ibAdd->Caption(), "Add");
    EXPECT_EQ(e.RecipeNumber, 7);
    // Saved with the template title left as it is.
    ASSERT_TRUE(e.ibAdd_Click());

    // The format of the body's first character: that of the title box's text.
    QTextDocument doc;
    ReadRtf(StoredRecord(df, 7).body, doc);
    QTextCursor c(doc.begin());
    // QTextCursor::charFormat gives the format of the character before the cursor, so one step
    // right reads the first character.
    c.movePosition(QTextCursor::Right);
    const QTextCharFormat title = c.charFormat();
    EXPECT_TRUE(title.fontWeight() >= QFont::Bold);
    EXPECT_TRUE(title.fontUnderline());
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 15.0);
    EXPECT_EQ(title.foreground().color(), QColor(166, 121, 4));
}

TEST_F(EditorTest, TheTitleBoxHoldsOneLine)
{
    Folder();
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    Retype(*e.rtbTitle, "Crab");
    e.rtbTitle->setFocus();
    e.rtbTitle->SelStart(4);
    QTest::keyClick(e.rtbTitle, Qt::Key_Return);
    QTest::keyClick(e.rtbTitle, Qt::Key_Enter);
    // Return, Enter and Shift+Return each insert nothing, so the text reads "Crab cakes" after
    // typing " cakes".
    QTest::keyClick(e.rtbTitle, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(e.rtbTitle, " cakes");
    EXPECT_EQ(e.rtbTitle->Text(), "Crab cakes");

    // Breaks that arrive by pasting or by code become blanks.
    auto* mime = new QMimeData;
    // Breaks of each kind: CR LF, LF and CR.
    mime->setText(" for\r\ntwo\nor\rthree");
    QApplication::clipboard()->setMimeData(mime);
    e.rtbTitle->SelStart(e.rtbTitle->TextLength());
    e.rtbTitle->paste();
    // A break that arrives through code instead of pasting.
    e.rtbTitle->SelText("\rtoday");
    const QString shown = e.rtbTitle->Text();
    EXPECT_FALSE(shown.contains('\r') || shown.contains('\n') || shown.contains('\v')) << shown.toStdString();

    ASSERT_TRUE(e.ibAdd_Click());
    const Rec r = StoredRecord(df, 7);
    EXPECT_EQ(r.title, ToCp1252(shown));
    EXPECT_EQ(Paragraphs(r.body).at(0), ToCp1252(shown));
    // Each break became one blank: " for two or three" and " today" after "Crab cakes".
    EXPECT_EQ(r.title, "Crab cakes for two or three today");
}

TEST_F(EditorTest, AFailedAddChangesNothingAndKeepsTheEditorOpen)
{
    Folder();
    ASSERT_TRUE(Start());
    const std::string before = AllRecordBytes(df);
    const std::string categories = df.Read("Data/Categories.ctg");
    const int total = w->TotalRecipes();
    const int numbers = w->TotalNumRecords();
    const int current = w->CurrentRecipe();

    AddRecipeWindow& e = NewRecipe();
    Retype(*e.rtbTitle, "Lobster roll");
    const QString body = e.rtbRecipe->Text();
    // The hook runs at each write step; throwing at "append record" makes the add fail partway
    // through.
    w->Store->WriteHook = [](const std::string& step, const std::string&) {
        if (step == "append record")
            throw RuntimeError(61);
    };
    EXPECT_FALSE(e.ibAdd_Click());
    Flush();

    ASSERT_EQ(msgs.shown.size(), 1u);
    // rfind at position 0 checks that the message starts with the prefix.
    EXPECT_EQ(msgs.shown[0].text.rfind("Error adding recipe.", 0), 0u) << msgs.shown[0].text;
    EXPECT_EQ(AllRecordBytes(df), before);
    EXPECT_EQ(df.Read("Data/Categories.ctg"), categories);
    EXPECT_EQ(w->TotalRecipes(), total);
    // Counts and the current recipe stay as they were, so the retry below still stores as 7.
    EXPECT_EQ(w->TotalNumRecords(), numbers);
    EXPECT_EQ(w->CurrentRecipe(), current);
    ASSERT_EQ(Editor(), &e);
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(e.isEnabled());
    EXPECT_TRUE(e.rtbRecipe->isEnabled());
    EXPECT_EQ(e.windowTitle(), "Add Recipe");
    EXPECT_EQ(e.rtbTitle->Text(), "Lobster roll");
    EXPECT_EQ(e.rtbRecipe->Text(), body);

    // Once the store can write again, the same click adds the recipe once.
    w->Store->WriteHook = nullptr;
    EXPECT_TRUE(e.ibAdd_Click());
    // Three custom records (5, 6 and 7) show that the retry added exactly one.
    EXPECT_EQ(CustomRecords().size(), 3u);
    EXPECT_EQ(Custom(7).title, "Lobster roll");
    EXPECT_EQ(Paragraphs(Custom(7).body).at(0), "Lobster roll");
    EXPECT_EQ(Paragraphs(Custom(7).body).at(2), "COOKING TIME:  x Minutes");
    EXPECT_EQ(w->TotalRecipes(), total + 1);
}

TEST_F(EditorTest, AFailedUpdateKeepsTheEditorOpenWithItsText)
{
    Folder();
    ASSERT_TRUE(Start());
    const std::string before = AllRecordBytes(df);
    w->EditRecipe(5);
    AddRecipeWindow* e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Edit Recipe #5");
    EXPECT_EQ(e->ibAdd->Caption(), "&Update");
    // When editing, the title box is hidden and the title comes from the body's first line.
    EXPECT_FALSE(e->rtbTitle->isVisible());
    e->rtbRecipe->SelStart(0);
    e->rtbRecipe->SelText("\rBaked ");
    const QString edited = e->rtbRecipe->Text();
    QString caption;
    // Throws at the first write step of any kind and records the caption shown at that moment.
    w->Store->WriteHook = [&](const std::string&, const std::string&) {
        caption = e->windowTitle();
        throw RuntimeError(61);
    };

    EXPECT_FALSE(e->ibAdd_Click());
    EXPECT_EQ(caption, "Updating Recipe. One moment please...");
    Flush();
    EXPECT_FALSE(msgs.shown.empty());
    EXPECT_EQ(AllRecordBytes(df), before);
    ASSERT_EQ(Editor(), e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->windowTitle(), "Edit Recipe #5");
    EXPECT_EQ(e->rtbRecipe->Text(), edited);
}

TEST_F(EditorTest, TheEditorIsDisabledWhileASaveRuns)
{
    Folder();
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    Retype(*e.rtbTitle, "Clam bake");
    std::vector<bool> enabledDuringSave;
    std::vector<bool> secondClick;
    QString caption;
    w->Store->WriteHook = [&](const std::string& step, const std::string&) {
        if (step != "append record")
            return;
        caption = e.windowTitle();
        enabledDuringSave.push_back(e.isEnabled());
        // A real click and a direct call during the save; the direct call must return false, and
        // the single new record below shows that no second save ran.
        QTest::mouseClick(e.ibAdd, Qt::LeftButton);
        secondClick.push_back(e.ibAdd_Click());
    };
    EXPECT_TRUE(e.ibAdd_Click());
    EXPECT_EQ(caption, "Adding Recipe. One moment please...");
    EXPECT_EQ(wait.depth, 0);
    EXPECT_EQ(enabledDuringSave, std::vector<bool>{false});
    EXPECT_EQ(secondClick, std::vector<bool>{false});
    ASSERT_EQ(CustomRecords().size(), 3u);
    EXPECT_EQ(Custom(7).title, "Clam bake");
}

TEST_F(EditorTest, CancelDiscardsAndTheNextNewRecipeStartsFromTheTemplates)
{
    Folder();
    ASSERT_TRUE(Start());
    const std::string before = AllRecordBytes(df);
    AddRecipeWindow& e = NewRecipe();
    Retype(*e.rtbTitle, "Scratch");
    Retype(*e.rtbRecipe, "nothing");
    QTest::mouseClick(e.ibCancel, Qt::LeftButton);
    Flush();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(AllRecordBytes(df), before);

    AddRecipeWindow& again = NewRecipe();
    EXPECT_EQ(again.rtbTitle->Text(), "TYPE THE TITLE HERE");
    // A fresh template, not the cancelled text: the cooking time line followed by an empty
    // paragraph.
    EXPECT_TRUE(again.rtbRecipe->Text().startsWith("COOKING TIME:  x Minutes\r\r"));
    // Closing the window also unloads the editor.
    again.close();
    Flush();
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(EditorTest, PrintingPutsTheTitleOfANewRecipeAboveItsBody)
{
    Folder();
    ASSERT_TRUE(Start());
    int dialogs = 0;   // the print dialog is offered and cancelled
    // Returning false cancels after the dialog; the count shows that the dialog was offered on
    // each print.
    w->PrintDialog = [&](QPrinter&) {
        ++dialogs;
        return false;
    };
    AddRecipeWindow& e = NewRecipe();
    e.ibPrint_Click();
    // For a new recipe the printed text is the title, one break, then the body.
    EXPECT_TRUE(w->rtbT->Text().startsWith("TYPE THE TITLE HERE\rCOOKING TIME:  x Minutes\r"))
        << w->rtbT->Text().toStdString();
    e.ibCancel_Click();
    Flush();

    // An existing recipe's body starts with its title already.
    w->EditRecipe(5);
    ASSERT_NE(Editor(), nullptr);
    Editor()->ibPrint_Click();
    // An existing body already starts with its title, so the title is not added again.
    EXPECT_TRUE(w->rtbT->Text().startsWith("Mine 5\r\rmy text")) << w->rtbT->Text().toStdString();
    EXPECT_EQ(dialogs, 2);
}

TEST_F(EditorTest, EditIsRefusedForRecipesThatCannotBeChanged)
{
    Folder({"Mine 5", ""});   // 6 is deleted
    ASSERT_TRUE(Start());
    // The refused numbers: -1 and 0 are out of range, 2 is a stock recipe without "/E", 6 is
    // deleted, and 7 and 99 are beyond the last record.
    for (int n : {-1, 0, 2, 6, 7, 99}) {
        SCOPED_TRACE(n);
        w->EditRecipe(n);
        EXPECT_TRUE(Editor() == nullptr || !Editor()->isVisible());
        int m = n;
        // LoadRecipeToUpdate takes an int lvalue, so a copy of n is passed.
        EXPECT_FALSE(w->frmAddRecipe_Load().LoadRecipeToUpdate(m));
        EXPECT_FALSE(Editor()->isVisible());
        // frmAddRecipe_Load left an editor behind; it is unloaded and flushed before the next
        // number.
        Editor()->Unload();
        Flush();
    }
    // Every refusal is silent.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EditorTest, AnInPlaceSaveLeavesAnOpenEditorAlone)
{
    Folder();
    ASSERT_TRUE(Start("/E"));
    AddRecipeWindow& e = NewRecipe();
    Retype(*e.rtbTitle, "Half written");

    int five = 5;
    w->ShowRecipe(five);
    w->InPlaceEdit(true);
    w->rtbSee->setFocus();
    w->rtbSee->SelStart(0);
    QTest::keyClicks(w->rtbSee, "Smoked ");
    // Recipe 5 is saved from the pane while the editor holds the unsaved new recipe 7.
    w->SaveInPlaceEdit();

    EXPECT_EQ(Custom(5).title, "Smoked Mine 5");
    EXPECT_EQ(Paragraphs(Custom(5).body).at(0), "Smoked Mine 5");
    ASSERT_EQ(Editor(), &e);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.rtbTitle->Text(), "Half written");
    EXPECT_EQ(e.RecipeNumber, 7);

    // A pane that holds no recipe (a description put there) is never saved as one.
    const std::string before = AllRecordBytes(df);
    w->InPlaceEdit(true);
    // Replaces the pane's text with something that is not a recipe; saving it must write nothing.
    w->rtbSee->Text("A description of salmon");
    w->SaveInPlaceEdit();
    EXPECT_EQ(AllRecordBytes(df), before);
}

TEST_F(EditorTest, OpeningTheEditorWritesThePanesPendingEditFirst)
{
    Folder();
    ASSERT_TRUE(Start("/E"));
    int five = 5;
    w->ShowRecipe(five);
    w->InPlaceEdit(true);
    w->rtbSee->setFocus();
    w->rtbSee->SelStart(0);
    QTest::keyClicks(w->rtbSee, "Spicy ");
    // Marks the pane as holding a pending edit.
    w->Modified = true;

    w->EditRecipe(5);
    ASSERT_NE(Editor(), nullptr);
    // The pending pane edit is written before the editor loads, so the stored title and the
    // editor's body both start with "Spicy".
    EXPECT_EQ(Custom(5).title, "Spicy Mine 5");
    EXPECT_TRUE(Editor()->rtbRecipe->Text().startsWith("Spicy Mine 5\r"));
}

} // namespace
} // namespace bb::test

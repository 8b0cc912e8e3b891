// The recipe editor's formatting tools: the style and alignment commands on
// the box that last had the focus, the buttons showing the selection's
// state, the Edit menu with its shortcuts, and copy, cut and paste as keys
// posted to the focused box.
#include "tests/editor/EditorFixture.h"

#include "platform/PictureButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <functional>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// Paragraphs: "Bake the salmon fillet" (0-21), "Serve pan-fried  cod" (23-42,
// two blanks at 38 and 39), "Centred line" centred (44-55), "bold plain"
// with "bold" bold (57-66).
const std::string kBody =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Bake the salmon fillet\\par "
    "Serve pan-fried  cod\\par \\qc Centred line\\par \\ql\\b bold\\b0  plain\\par}";

class EditorToolsTest : public EditorTest {
public:
    AddRecipeWindow* e = nullptr;

    // A new recipe's editor, shown and active, with kBody in the body box.
    void Open()
    {
        Folder();
        ASSERT_TRUE(Start());
        e = &NewRecipe();
        e->rtbRecipe->TextRTF(kBody);
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    }

    void Focus(RichTextBox* box)
    {
        box->setFocus();
        QCoreApplication::processEvents();
    }

    // Pressed states of Italic, Bold, Underline, Left, Center, Right.
    std::string States() const
    {
        std::string s;
        for (PictureButton* b : {e->ibItalic, e->ibBold, e->ibUnderline, e->ibLeft, e->ibCenter, e->ibRight})
            s += char('0' + b->State());
        return s;
    }
};

struct CommandCase {
    const char* name;
    bool title;                      // the title box, else the body
    int start, length;               // the selection before the command
    std::function<void(AddRecipeWindow&)> command;
    QString selected;                // the selection afterwards
    bool bold, italic, underline;    // its style afterwards
    int alignment;
    std::string states;              // Italic Bold Underline Left Center Right
};

TEST_F(EditorToolsTest, Commands)
{
    const auto bold = [](AddRecipeWindow& w) { w.ibBold_Click(); };
    const auto italic = [](AddRecipeWindow& w) { w.ibItalic_Click(); };
    const auto underline = [](AddRecipeWindow& w) { w.ibUnderline_Click(); };
    const std::vector<CommandCase> cases = {
        // The word around the caret becomes bold and selected.
        {"CaretInAWord", false, 11, 0, bold, "salmon", true, false, false, 0, "010100"},
        // Only blanks and paragraph breaks end a word.
        {"CaretInAHyphenatedWord", false, 32, 0, italic, "pan-fried", false, true, false, 0, "100100"},
        {"WordAtTheStartOfAParagraph", false, 24, 0, underline, "Serve", false, false, true, 0, "001100"},
        // Between two blanks nothing is selected; the style is for typing.
        {"CaretBetweenBlanks", false, 39, 0, bold, "", true, false, false, 0, "010100"},
        // A selection is formatted as it is, without widening.
        {"ASelectionStays", false, 2, 8, underline, "ke the s", false, false, true, 0, "001100"},
        // A mixed selection counts as not bold: all of it becomes bold.
        {"MixedSelection", false, 57, 10, bold, "bold plain", true, false, false, 0, "010100"},
        // Bold again on an all-bold selection takes the bold away.
        {"BoldSelectionLosesBold", false, 57, 4, bold, "bold", false, false, false, 0, "000100"},
        // The title template is bold and underlined.
        {"TitleBox", true, 11, 0, underline, "TITLE", true, false, false, 0, "010100"},
        {"AlignRight", false, 3, 0, [](AddRecipeWindow& w) { w.ibRight_Click(); }, "", false, false, false, 1,
         "000001"},
        {"AlignCentre", false, 3, 0, [](AddRecipeWindow& w) { w.ibCenter_Click(); }, "", false, false, false, 2,
         "000010"},
        {"AlignLeftOnTheCentredLine", false, 47, 0, [](AddRecipeWindow& w) { w.ibLeft_Click(); }, "", false, false,
         false, 0, "000100"},
        // Over paragraphs of different alignment none of the three is pressed.
        {"AlignmentOfAMixedSelection", false, 30, 20, [](AddRecipeWindow& w) { w.UpdateToolsBar(); },
         "an-fried  cod\rCentre", false, false, false, RichTextBox::rtfMixed, "000000"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        if (HasFatalFailure())
            return;
        RichTextBox* box = c.title ? e->rtbTitle : e->rtbRecipe;
        Focus(box);
        ASSERT_EQ(e->ActiveRtb, box);
        box->SelStart(c.start);
        box->SelLength(c.length);
        c.command(*e);
        EXPECT_EQ(box->SelText(), c.selected);
        EXPECT_EQ(box->SelBold(), c.bold);
        EXPECT_EQ(box->SelItalic(), c.italic);
        EXPECT_EQ(box->SelUnderline(), c.underline);
        EXPECT_EQ(box->SelAlignment(), c.alignment);
        EXPECT_EQ(States(), c.states);
        // The focus stays in (or goes back to) the box.
        EXPECT_EQ(QApplication::focusWidget(), box);
        w.reset();
        Flush();
    }
}

TEST_F(EditorToolsTest, TheButtonsFollowTheCaret)
{
    Open();
    if (HasFatalFailure())
        return;
    Focus(e->rtbRecipe);
    e->rtbRecipe->SelStart(47);   // the centred line
    EXPECT_EQ(States(), "000010");
    e->rtbRecipe->SelStart(3);    // a left-aligned line
    EXPECT_EQ(States(), "000100");
    e->rtbRecipe->SelStart(58);   // inside "bold"
    EXPECT_EQ(States(), "010100");
    // Typing in the title makes it the box the tools act on.
    Focus(e->rtbTitle);
    e->rtbTitle->SelStart(2);
    EXPECT_EQ(States(), "011100");
    e->ibItalic_Click();
    EXPECT_TRUE(e->rtbTitle->SelItalic());
    EXPECT_EQ(e->rtbTitle->SelText(), "TYPE");
    EXPECT_FALSE(e->rtbRecipe->SelItalic());
    // Each box shows its selection only while it has the focus.
    EXPECT_TRUE(e->rtbRecipe->HideSelection());
    EXPECT_FALSE(e->rtbTitle->HideSelection());
}

TEST_F(EditorToolsTest, TheToolRowAndTheEditMenu)
{
    Open();
    if (HasFatalFailure())
        return;
    struct Tool {
        PictureButton* b;
        float left;
        const char* tip;
    };
    for (const Tool& t : {Tool{e->ibItalic, 255, "Italic"}, Tool{e->ibBold, 990, "Bold"},
                          Tool{e->ibUnderline, 1725, "Underline"}, Tool{e->ibPaste, 2460, "Paste"},
                          Tool{e->ibSpell, 3195, "Spell Checker"}, Tool{e->ibLeft, 4170, "Left Align"},
                          Tool{e->ibCenter, 4920, "Center"}, Tool{e->ibRight, 5670, "Right Align"},
                          Tool{e->ibPrint, 6870, "Print"}}) {
        SCOPED_TRACE(t.tip);
        EXPECT_EQ(t.b->toolTip(), t.tip);
        EXPECT_FALSE(t.b->isHidden());
        // Side by side, in this order, on one row.
        const auto r = e->ControlRect(t.b);
        const auto print = e->ControlRect(e->ibPrint);
        EXPECT_NEAR(r.left, t.left * print.left / 6870, 15);
        EXPECT_EQ(r.top, print.top);
        EXPECT_EQ(r.width, print.width);
        EXPECT_EQ(r.height, print.height);
    }

    const QList<QAction*> menus = e->menuBar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&Recipe");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    Strings items;
    for (QAction* a : e->mnuEdit->actions())
        items.push_back(a->isSeparator() ? "-" : (a->text() + " " + a->shortcut().toString()).trimmed().toStdString());
    EXPECT_EQ(items, (Strings{"&Copy", "Cu&t", "&Paste", "-", "&Bold Ctrl+B", "&Underline Ctrl+U", "&Italic Ctrl+I",
                              "-", "&Spell Check"}));
}

TEST_F(EditorToolsTest, ShortcutsReachTheCommands)
{
    struct Case {
        Qt::Key key;
        bool (RichTextBox::*style)() const;
    };
    for (const Case& c : {Case{Qt::Key_B, &RichTextBox::SelBold}, Case{Qt::Key_I, &RichTextBox::SelItalic},
                          Case{Qt::Key_U, &RichTextBox::SelUnderline}}) {
        SCOPED_TRACE(int(c.key));
        Open();
        if (HasFatalFailure())
            return;
        Focus(e->rtbRecipe);
        e->rtbRecipe->SelStart(11);
        QTest::keyClick(e->rtbRecipe, c.key, Qt::ControlModifier);
        EXPECT_EQ(e->rtbRecipe->SelText(), "salmon");
        EXPECT_TRUE((e->rtbRecipe->*c.style)());
        // The menu item does the same.
        e->rtbRecipe->SelStart(1);
        QAction* item = c.key == Qt::Key_B ? e->mnuBold : c.key == Qt::Key_I ? e->mnuItalic : e->mnuUnderline;
        item->trigger();
        EXPECT_EQ(e->rtbRecipe->SelText(), "Bake");
        EXPECT_TRUE((e->rtbRecipe->*c.style)());
        // Ctrl+U in the title box acts on the title.
        Focus(e->rtbTitle);
        e->rtbTitle->SelStart(1);
        const bool before = (e->rtbTitle->*c.style)();
        QTest::keyClick(e->rtbTitle, c.key, Qt::ControlModifier);
        EXPECT_EQ(e->rtbTitle->SelText(), "TYPE");
        EXPECT_NE((e->rtbTitle->*c.style)(), before);
        w.reset();
        Flush();
    }
}

TEST_F(EditorToolsTest, CopyCutAndPasteBetweenTheBoxes)
{
    Open();
    if (HasFatalFailure())
        return;
    QApplication::clipboard()->clear();
    // Copy "salmon" in bold from the body.
    Focus(e->rtbRecipe);
    e->rtbRecipe->SelStart(9);
    e->rtbRecipe->SelLength(6);
    e->rtbRecipe->SelBold(true);
    e->mnuCopy->trigger();
    // The key is posted: nothing has happened yet.
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "salmon");

    // Paste into the title with the button: it gives the focus back to the
    // title box, the box the tools act on, and keeps the bold.
    Focus(e->rtbTitle);
    e->rtbTitle->SelStart(0);
    e->rtbTitle->SelLength(e->rtbTitle->TextLength());
    e->rtbTitle->SelText("Grilled ");
    e->rtbTitle->SelStart(e->rtbTitle->TextLength());
    e->rtbTitle->SelUnderline(false);
    QTest::mouseClick(e->ibPaste, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->rtbTitle->Text(), "Grilled salmon");
    e->rtbTitle->SelStart(9);
    e->rtbTitle->SelLength(4);
    EXPECT_TRUE(e->rtbTitle->SelBold());

    // Cut the first word of the body and paste it from the menu at its end.
    Focus(e->rtbRecipe);
    e->rtbRecipe->SelStart(0);
    e->rtbRecipe->SelLength(5);
    e->mnuCut->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->rtbRecipe->Text().startsWith("the salmon"));
    e->rtbRecipe->SelStart(17);   // after "fillet"
    e->mnuPaste->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->rtbRecipe->Text().startsWith("the salmon filletBake \r"));

    // HTML on the clipboard arrives as plain text in the caret's format.
    auto* html = new QMimeData;
    html->setHtml("<b>Lobster</b>");
    html->setText("Lobster");
    QApplication::clipboard()->setMimeData(html);
    e->rtbRecipe->SelStart(0);
    e->mnuPaste->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->rtbRecipe->Text().startsWith("Lobsterthe"));
    e->rtbRecipe->SelStart(0);
    e->rtbRecipe->SelLength(7);
    EXPECT_FALSE(e->rtbRecipe->SelBold());
}

} // namespace
} // namespace bb::test

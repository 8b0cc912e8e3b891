// The reading pane in edit mode on a shown window under a window manager,
// with real keys and clicks (xdotool through the X server).
// - In edit mode a recipe keeps the font sizes it was stored with, so its
//   text can be taller than the pane even in a window where the same recipe
//   fits outside edit mode: the pane's bar must then be there, at the pane's
//   right edge, whatever view came before.
// - The window's command keys (Alt+N, Alt+B, Ctrl+F) act and type nothing
//   into the recipe in the pane.
// - The window's font scaling is for showing: an edit saved after the window
//   was restored, dragged and maximized changes only what was typed.
#include "tests/desktop/ResizeDesktop.h"

#include "editor/SearchWindow.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/Rtf.h"
#include "store/RecordStore.h"

#include <QTextBlock>
#include <QTextDocument>

namespace bb::test {
namespace {

class EditModePaneDesktopTest : public ResizeDesktopTest {
protected:
    void StartInEditMode()
    {
        StartShown(true);
        ASSERT_TRUE(w->EditMode);
    }

    // The text on view, and its bar shown exactly when the text is taller
    // than the pane, lying along the pane's right edge.
    ::testing::AssertionResult BarIsRight()
    {
        RichTextBox& pane = *w->rtbSee;
        QTest::qWait(20);
        if (w->RightPane != MainWindow::Pane::Text || !pane.isVisible())
            return ::testing::AssertionFailure() << "the recipe text is not on view";
        const double textHeight = pane.document()->size().height();
        const int paneHeight = pane.viewport()->height();
        const bool taller = textHeight > paneHeight;
        const bool shown = w->ibRecipeDown->isVisible() && w->lblScroll[3]->isVisible() &&
                           w->imgGarlic[3]->isVisible() && w->imgScroll[3]->isVisible();
        if (taller != shown)
            return ::testing::AssertionFailure() << "text " << textHeight << " px high in a pane of " << paneHeight
                                                 << " px, the bar " << (shown ? "shown" : "hidden");
        const QRect track = w->lblScroll[3]->geometry();
        const int edge = pane.geometry().right();
        if (shown && !(track.left() <= edge && track.right() >= edge))
            return ::testing::AssertionFailure() << "the bar (" << track.left() << " to " << track.right()
                                                 << ") is not on the pane's right edge " << edge;
        return ::testing::AssertionSuccess();
    }

    // A real click at a point of a widget, and real keys: the window manager
    // gives the clicked window the keyboard.
    static void ClickAt(QWidget* widget, QPoint at)
    {
        const QPoint p = widget->mapToGlobal(at);
        Run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
        QTest::qWait(100);
    }
    static void Key(const QString& keys)
    {
        Run("xdotool", {"key", keys});
        QTest::qWait(100);
    }
    static void Type(const QString& text)
    {
        Run("xdotool", {"type", "--delay", "30", text});
        QTest::qWait(100);
    }
    // Opens recipe n of "MY FAVORITES" (1, 2, 3) as its text.
    void OpenText(int n)
    {
        w->ChoiceClick(n, false);
        if (w->RightPane != MainWindow::Pane::Text)
            w->ibRecipeButton_Click();
        QTest::qWait(50);
    }
    // Clicks into the recipe's text, then puts the caret at its very end.
    void IntoTheText()
    {
        ClickAt(w->rtbSee->viewport(), QPoint(30, 12));
        Key("ctrl+End");
    }
    std::string StoredBody(int n) const { return w->Store->GetRecipeRTF(n); }
    // Each stock recipe's stored title and the start and end of its plain
    // text, one line each.
    std::string StoredRecipes() const
    {
        std::string out;
        for (int n = 1; n <= 3; ++n) {
            QTextDocument doc;
            ReadRtf(w->Store->GetRecipeRTF(n), doc);
            const QString text = doc.toPlainText();
            out += w->Store->GetRecipeTitle(n) + ": " + text.left(30).toStdString() + " ... " +
                   text.right(30).toStdString() + "\n";
        }
        return out;
    }
};

// Every character's size and colour (none: -1) of a stored body, in order,
// and its plain text.
struct Looks {
    std::vector<std::pair<double, long>> runs;
    QString text;
};
Looks LooksOf(const std::string& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, doc);
    Looks out;
    out.text = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const long colour = f.hasProperty(QTextFormat::ForegroundBrush) ? long(f.foreground().color().rgb() & 0xFFFFFF) : -1;
            for (int i = 0; i < it.fragment().length(); ++i)
                out.runs.push_back({f.fontPointSize(), colour});
        }
    }
    return out;
}

// Recipe 1 has a photograph: a press on its row shows the photograph, the
// recipe button its text, at the sizes it was stored with (10 points here),
// which in a small window is taller than the pane.
TEST_F(EditModePaneDesktopTest, TheFirstTextShownAfterTheWindowIsRestoredHasItsBar)
{
    df.Stock({{"Crab Cakes", DesktopRecipe("Crab Cakes", 40)},
              {"Long Chowder", DesktopRecipe("Long Chowder", 120)},
              {"Shrimp", DesktopRecipe("Shrimp", 2)}});
    StartInEditMode();
    Restore();
    OpenCategory("MY FAVORITES");
    w->ChoiceClick(1, false);
    if (w->RightPane != MainWindow::Pane::Text)
        w->ibRecipeButton_Click();
    ASSERT_EQ(w->CurrentRecipe(), 1);
    EXPECT_TRUE(BarIsRight()) << "the first text after the restore";
    w->ShowCurRecipePicture();
    w->ibRecipeButton_Click();
    EXPECT_TRUE(BarIsRight()) << "the text again after its photograph";
}

} // namespace
} // namespace bb::test

namespace bb::test {
namespace {

// Alt+N and Alt+B open the next and the previous recipe with the caret in
// the pane; Ctrl+F opens the Find window. None of them reaches the recipe's
// text: what the pane shows is the recipe as stored, nothing is pending, and
// opening another recipe writes nothing.
TEST_F(EditModePaneDesktopTest, CommandKeysInThePaneActAndTypeNothing)
{
    StartInEditMode();
    OpenCategory("MY FAVORITES");
    const std::string stored = StoredRecipes();
    struct Case {
        const char* keys;
        int from;   // recipe whose text has the caret
        int to;     // recipe current afterwards
    };
    const Case cases[] = {{"alt+n", 2, 3}, {"alt+b", 3, 2}, {"alt+b", 2, 1}, {"alt+n", 1, 2}, {"ctrl+f", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " from " + std::to_string(c.from));
        OpenText(c.from);
        ASSERT_EQ(w->CurrentRecipe(), c.from);
        IntoTheText();
        ASSERT_EQ(QApplication::focusWidget(), w->rtbSee);
        Key(c.keys);
        // The key has acted: the recipe opened, or the Find window shown.
        const bool find = c.from == c.to;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return find ? w->frmSearch && w->frmSearch->isVisible() : w->CurrentRecipe() == c.to; }, 10000))
            << w->CurrentRecipe();
        QTest::qWait(100);
        OpenText(c.to);   // the text, also where the key opened the photograph
        QTextDocument stored;
        ReadRtf(StoredBody(c.to), stored);
        EXPECT_EQ(w->rtbSee->toPlainText(), stored.toPlainText());
        EXPECT_FALSE(w->Modified);
        EXPECT_FALSE(w->InPlaceEditPending());
        if (w->frmSearch)
            w->frmSearch->hide();
    }
    OpenText(3);
    OpenText(1);
    EXPECT_EQ(StoredRecipes(), stored);
}

// The steps: a word typed at the end of a recipe, the window
// restored, dragged smaller (and maximized again), another recipe opened:
// the stored recipe differs from what it was by the typed word alone, every
// character keeping the size and colour it was stored with.
TEST_F(EditModePaneDesktopTest, AResizeBetweenTypingAndSavingChangesOnlyWhatWasTyped)
{
    struct Case {
        const char* name;
        bool maximizeAgain;
    };
    for (const Case c : {Case{"restored, dragged smaller, maximized", true}, Case{"restored, dragged smaller", false}}) {
        SCOPED_TRACE(c.name);
        if (w) {
            w->close();
            w.reset();
        }
        StartInEditMode();
        OpenCategory("MY FAVORITES");
        OpenText(3);
        const Looks before = LooksOf(StoredBody(3));
        IntoTheText();
        Type(" Zest");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->rtbSee->toPlainText().endsWith("Zest"); }, 10000))
            << w->rtbSee->toPlainText().toStdString();
        ASSERT_TRUE(w->Modified);
        Restore();
        Drag(w->width() * 2 / 3, w->height() * 2 / 3);
        if (c.maximizeAgain)
            Maximize();
        ASSERT_TRUE(w->InPlaceEditPending());
        OpenText(2);
        ASSERT_FALSE(w->InPlaceEditPending());

        const Looks after = LooksOf(StoredBody(3));
        EXPECT_EQ(after.text.toStdString(), (before.text + " Zest").toStdString());
        ASSERT_EQ(after.runs.size(), before.runs.size() + 5);
        for (size_t i = 0; i < after.runs.size(); ++i) {
            // The typed word takes the size and colour of the text before it.
            const auto want = i < before.runs.size() ? before.runs[i] : before.runs.back();
            ASSERT_EQ(after.runs[i], want) << "character " << i << " of " << after.text.toStdString();
        }
    }
}

} // namespace
} // namespace bb::test

// A model of what the user saved, checked against the recipe files after every
// step of a random but seeded sequence of what a user does in edit mode:
// opening recipes and categories, E, typing into the reading pane or the
// editor, Alt+N and Alt+B with the caret in the text, pictures, Help, the
// video, searching, resizing, opening the editor, Update, Cancel, deleting,
// and a disc that refuses writes for a while.
//
// Every typed word is a unique token. The model keeps, for each recipe, the
// tokens its stored body must hold, the tokens pending in the pane and in the
// editor, and the tokens the user discarded (Cancel, Discard, deleting the
// recipe). After every step the files hold exactly the saved tokens, and
// every token typed is saved, still on show where it was typed, or discarded.
// Nothing else of a stored recipe ever changes: without its tokens its text
// is the text it started with, and every paragraph keeps the size it was
// stored with (the window's scale and the title line's look are for showing,
// whatever the window's size between typing and saving).
#include "tests/editor/EditKeepingFixture.h"

#include "editor/SearchWindow.h"
#include "platform/ImageBox.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <map>
#include <random>
#include <regex>
#include <set>
#include <cstdlib>
#include <sstream>

namespace bb::test {
namespace {

using Tokens = std::set<std::string>;

// The recipes' bodies: the title, an empty paragraph, the text and a last
// line, each at a size of its own that the window's scale never gives (it
// gives whole points, the title line 1.3 times that).
std::string ModelBody(const std::string& title, const std::string& text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs31 " + title + "\\par\\fs23\\par " + text +
           "\\par\\fs19 last line\\par}";
}
const double kModelSizes[] = {15.5, 11.5, 11.5, 9.5};

// What is wrong with the sizes and colours of a stored body: "" when each
// paragraph has the size it was stored with and no colour.
std::string LooksWrong(const std::string& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, doc);
    int k = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++k) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const double want = k < 4 ? kModelSizes[k] : -1;
            if (f.fontPointSize() != want || f.hasProperty(QTextFormat::ForegroundBrush))
                return "paragraph " + std::to_string(k) + " \"" + b.text().toStdString() + "\" is " +
                       std::to_string(f.fontPointSize()) + " points" +
                       (f.hasProperty(QTextFormat::ForegroundBrush) ? ", coloured" : "");
        }
    }
    return k == 4 ? "" : std::to_string(k) + " paragraphs";
}

std::string WithoutTokens(const std::string& text)
{
    static const std::regex token(" zq[0-9]+");
    return std::regex_replace(text, token, "");
}

Tokens TokensIn(const std::string& text)
{
    Tokens out;
    static const std::regex token("zq[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::string Show(const Tokens& t)
{
    std::string s = "{";
    for (const auto& x : t)
        s += " " + x;
    return s + " }";
}

// What the user has saved, has pending, and has thrown away.
struct Model {
    std::map<int, Tokens> saved;     // tokens each recipe's stored body holds
    std::set<int> deleted;
    int pane = 0;                    // recipe of the pending pane edit, 0 none
    Tokens paneTokens;
    int editor = 0;                  // recipe the editor holds, 0 closed
    Tokens editorBase;               // what it loaded
    Tokens editorTyped;
    Tokens discarded;
    Tokens typed;                    // every token ever typed
};

// What a step must do with a pending pane edit.
enum class PaneRule { MustSave, MustKeep, Either };

class EditModelTest : public EditKeepingTest {
protected:
    Model m;
    std::mt19937 rng;
    bool failing = false;
    int nextToken = 1;
    int writes = 0;
    std::ostringstream log;
    std::map<int, std::string> original;   // each recipe's stored text at the start

    int Pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); }

    std::vector<int> Existing() const
    {
        std::vector<int> out;
        for (int n = 1; n <= 6; ++n)
            if (!m.deleted.count(n))
                out.push_back(n);
        return out;
    }

    void SetFailing(bool on)
    {
        failing = on;
        w->Store->WriteHook = [this](const std::string&, const std::string&) {
            ++writes;
            if (failing)
                throw RuntimeError(61);
        };
    }

    // The editor's box text and the pane's text, as the user sees them.
    Tokens EditorTokens() const
    {
        return Editor() && Editor()->isVisible() ? TokensIn(ToCp1252(Editor()->rtbRecipe->Text())) : Tokens{};
    }
    bool PaneTyping() const
    {
        return w->RightPane == MainWindow::Pane::Text && w->PaneRecipe() > 0 && !w->rtbSee->isHidden() &&
               !w->rtbSee->isReadOnly();
    }
    int ErrorCount() const
    {
        int n = 0;
        for (const auto& t : NewMessages())
            if (t.rfind("Error updating recipe", 0) == 0 || t.rfind("Couldn't update recipe", 0) == 0)
                ++n;
        return n;
    }

    // After a step that may write the pane's edit: settle the model by the rule.
    void SettlePane(PaneRule rule, int currentBefore)
    {
        if (m.pane == 0)
            return;
        const bool stillPending = w->InPlaceEditPending() && w->PaneRecipe() == m.pane;
        if (rule == PaneRule::MustKeep) {
            EXPECT_TRUE(stillPending) << log.str();
            return;
        }
        if (rule == PaneRule::MustSave) {
            if (failing) {
                // Refused: one message, nothing moved.
                EXPECT_TRUE(stillPending) << log.str();
                EXPECT_EQ(w->CurrentRecipe(), currentBefore) << log.str();
                EXPECT_EQ(ErrorCount(), 1) << ::testing::PrintToString(NewMessages()) << log.str();
                return;
            }
            EXPECT_FALSE(stillPending) << log.str();
        }
        if (!stillPending) {
            for (const auto& t : m.paneTokens)
                m.saved[m.pane].insert(t);
            m.pane = 0;
            m.paneTokens.clear();
        }
    }

    void CloseEditorInModel(bool discard)
    {
        if (discard)
            m.discarded.insert(m.editorTyped.begin(), m.editorTyped.end());
        m.editor = 0;
        m.editorTyped.clear();
        m.editorBase.clear();
    }

    // ---- the steps ----

    void OpenRecipe()
    {
        const auto ex = Existing();
        const int n = ex[size_t(Pick(int(ex.size())))];
        log << "open recipe " << n << "\n";
        const int before = w->CurrentRecipe();
        if (!w->ListShowsRecipes || w->lvwX[2]->RowCount() == 0) {
            // The recipe is looked for among all of them.
            std::string all = "ALL RECIPES";
            w->SimulateCategoryClick(all);
            SettlePane(PaneRule::MustSave, before);
            if (m.pane != 0)
                return;   // refused: the list stays as it was
        }
        // A recipe not listed opens the row selected before, if any.
        const bool opens = w->lvwX[2]->RowCount() > 0 &&
                           (w->IsListedIn_lvwX2(n) || w->lvwX[2]->SelectedIndex() >= 0);
        w->SimulateChoiceClick(std::to_string(n));
        SettlePane(opens ? PaneRule::MustSave : PaneRule::MustKeep, before);
    }

    void PressE()
    {
        log << "E\n";
        const int before = w->CurrentRecipe();
        w->EditRecipe_InPlace();
        SettlePane(PaneRule::MustSave, before);
    }

    void Type()
    {
        const std::string token = "zq" + std::to_string(nextToken++);
        const bool editorOpen = Editor() && Editor()->isVisible();
        if (editorOpen && Pick(2) == 0) {
            log << "type " << token << " in the editor\n";
            TypeInEditor(*Editor(), QString::fromStdString(" " + token));
            m.editorTyped.insert(token);
            m.typed.insert(token);
            return;
        }
        if (!PaneTyping()) {
            log << "(pane not editable)\n";
            // One edit per recipe: the editor's recipe is never editable in the pane.
            if (w->RightPane == MainWindow::Pane::Text && w->PaneRecipe() > 0 && m.editor == w->PaneRecipe()) {
                EXPECT_TRUE(w->rtbSee->isReadOnly()) << log.str();
            }
            return;
        }
        log << "type " << token << " in the pane on " << w->PaneRecipe() << "\n";
        EXPECT_NE(m.editor, w->PaneRecipe()) << log.str();
        if (m.pane != 0) {
            EXPECT_EQ(m.pane, w->PaneRecipe()) << log.str();
        }
        m.pane = w->PaneRecipe();
        TypeInPane(QString::fromStdString(" " + token));
        EXPECT_TRUE(w->Modified) << log.str();
        m.paneTokens.insert(token);
        m.typed.insert(token);
    }

    void OpenCategory()
    {
        static const char* names[] = {"CRAB", "MY FAVORITES", "ALL RECIPES", "ALL RECIPES WITH PICTURES",
                                      "KNOTS", "BUYING AND PREPARATION TIPS"};
        std::string name = names[Pick(6)];
        log << "category " << name << "\n";
        const int before = w->CurrentRecipe();
        w->SimulateCategoryClick(name);
        SettlePane(PaneRule::MustSave, before);
    }

    void Picture()
    {
        const int before = w->CurrentRecipe();
        if (Pick(2) == 0) {
            log << "text button\n";
            w->ibRecipeButton_Click();
            SettlePane(PaneRule::MustSave, before);
        } else {
            log << "photo button\n";
            const bool has = w->HasPicture(std::to_string(w->CurrentRecipe()));
            w->ibPhotoButton_Click();
            SettlePane(has ? PaneRule::MustSave : PaneRule::MustKeep, before);
        }
    }

    void Help()
    {
        log << "help\n";
        const int before = w->CurrentRecipe();
        w->ibHelp_Click();
        SettlePane(PaneRule::MustSave, before);
    }

    void Video()
    {
        log << "video\n";
        const int before = w->CurrentRecipe();
        std::string name = "VIDEO";
        w->SimulateCategoryClick(name);
        SettlePane(PaneRule::MustSave, before);
    }

    void Search()
    {
        SearchWindow* s = w->frmSearch;
        if (!s)
            return;
        const int before = w->CurrentRecipe();
        if (Pick(2) == 0) {
            const int n = 1 + Pick(6);
            log << "number search " << n << "\n";
            s->SetNumberMode();
            s->rtbSearch[2]->setText(QString::number(n));
            s->ibFind_Click();
            SettlePane(PaneRule::MustSave, before);
        } else {
            log << "word search Mine\n";
            s->SetWordMode();
            s->rtbSearch[1]->setText("Mine");
            s->ibFind_Click();
            SettlePane(PaneRule::Either, before);
        }
    }

    // Alt+N or Alt+B with the caret at the end of the text of the reading
    // pane or of the editor's body: the key opens the next or previous row
    // of the second list (the pane's edit is written first), or, in the
    // editor, does nothing. It never types.
    void AltKey()
    {
        const char key = Pick(2) == 0 ? 'n' : 'b';
        const auto caretAtEnd = [](RichTextBox* box) {
            box->setFocus();
            QTextCursor c(box->document());
            c.movePosition(QTextCursor::End);
            box->setTextCursor(c);
        };
        if (Editor() && Editor()->isVisible() && Pick(2) == 0) {
            log << "alt+" << key << " in the editor\n";
            RichTextBox* body = Editor()->rtbRecipe;
            const QString before = body->Text();
            caretAtEnd(body);
            QTest::keyClick(body, key, Qt::AltModifier);
            QApplication::processEvents();
            EXPECT_EQ(body->Text().toStdString(), before.toStdString()) << log.str();
            return;
        }
        if (!PaneTyping())
            return;
        log << "alt+" << key << " in the pane on " << w->PaneRecipe() << "\n";
        const int before = w->CurrentRecipe();
        caretAtEnd(w->rtbSee);
        QTest::keyClick(w->rtbSee, key, Qt::AltModifier);
        QApplication::processEvents();
        SettlePane(PaneRule::Either, before);
    }

    void Resize()
    {
        const QSize size(500 + Pick(800), 400 + Pick(600));
        log << "resize " << size.width() << "x" << size.height() << "\n";
        const int writesBefore = writes;
        w->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(writes, writesBefore) << log.str();
        SettlePane(PaneRule::MustKeep, 0);
    }

    void EditorOpen()
    {
        const auto ex = Existing();
        const int n = ex[size_t(Pick(int(ex.size())))];
        log << "editor open " << n << "\n";
        const int before = w->CurrentRecipe();
        const bool open = m.editor != 0;
        if (open && m.editor == n) {
            w->EditRecipe(n);   // it keeps the work, asks nothing
            EXPECT_EQ(NewMessages().size(), 0u) << log.str();
            return;
        }
        const bool asks = open && !m.editorTyped.empty();
        MsgResult answer = MsgResult::Yes;
        if (asks) {
            answer = std::vector<MsgResult>{MsgResult::Yes, MsgResult::No, MsgResult::Cancel}[size_t(Pick(3))];
            msgs.answers = {answer};
        }
        w->EditRecipe(n);
        Flush();
        if (asks) {
            ASSERT_FALSE(NewMessages().empty()) << log.str();
            EXPECT_EQ(NewMessages().front().rfind("Save the changes to recipe #", 0), 0u) << log.str();
            if (answer == MsgResult::Cancel) {
                SettlePane(PaneRule::MustKeep, before);
                return;
            }
            if (answer == MsgResult::Yes) {
                if (failing) {
                    EXPECT_EQ(ErrorCount(), 1) << log.str();
                    SettlePane(PaneRule::MustKeep, before);
                    return;
                }
                m.saved[m.editor] = m.editorBase;
                m.saved[m.editor].insert(m.editorTyped.begin(), m.editorTyped.end());
                CloseEditorInModel(false);
                // The editor's own close shows the recipe picture: the pane is put aside.
                SettlePane(PaneRule::MustSave, before);
            } else {
                CloseEditorInModel(true);
            }
        }
        // The pane's edit is written before the editor opens; refused, it does
        // not open (an editor with nothing typed stays on what it holds).
        const bool panePending = m.pane != 0;
        SettlePane(PaneRule::MustSave, w->CurrentRecipe());
        if (failing && panePending) {
            if (m.editor != 0) {
                ASSERT_NE(Editor(), nullptr) << log.str();
                EXPECT_EQ(Editor()->RecipeNumber, m.editor) << log.str();
            } else {
                EXPECT_TRUE(Editor() == nullptr || !Editor()->isVisible()) << log.str();
            }
            return;
        }
        ASSERT_NE(Editor(), nullptr) << log.str();
        EXPECT_EQ(Editor()->RecipeNumber, n) << log.str();
        m.editor = n;
        m.editorBase = m.saved[n];
        m.editorTyped.clear();
        EXPECT_EQ(EditorTokens(), m.editorBase) << log.str();
    }

    void EditorUpdate()
    {
        if (!Editor() || !Editor()->isVisible())
            return;
        log << "update\n";
        const int before = w->CurrentRecipe();
        const bool typed = !m.editorTyped.empty();
        const bool closed = Editor()->ibAdd_Click();
        Flush();
        if (typed && failing) {
            EXPECT_FALSE(closed) << log.str();
            EXPECT_EQ(ErrorCount(), 1) << ::testing::PrintToString(NewMessages()) << log.str();
            SettlePane(PaneRule::MustKeep, before);
            return;
        }
        EXPECT_TRUE(closed) << log.str();
        if (typed) {
            m.saved[m.editor] = m.editorBase;
            m.saved[m.editor].insert(m.editorTyped.begin(), m.editorTyped.end());
        }
        CloseEditorInModel(false);
        SettlePane(PaneRule::MustSave, before);
    }

    void EditorCancel()
    {
        if (!Editor() || !Editor()->isVisible())
            return;
        log << "cancel\n";
        Editor()->ibCancel_Click();
        Flush();
        CloseEditorInModel(true);
        SettlePane(PaneRule::MustKeep, 0);
    }

    void Delete()
    {
        const auto ex = Existing();
        if (ex.size() <= 3)
            return;
        const int n = ex[size_t(Pick(int(ex.size())))];
        log << "delete " << n << "\n";
        msgs.answers = {MsgResult::OK};
        const bool done = w->DeleteRecipe(n, true, false);
        Flush();
        if (failing) {
            EXPECT_FALSE(done) << log.str();
            msgs.answers.clear();
            SettlePane(PaneRule::MustKeep, 0);
            return;
        }
        EXPECT_TRUE(done) << log.str();
        m.deleted.insert(n);
        // The user threw the recipe away, with everything saved in it.
        m.discarded.insert(m.saved[n].begin(), m.saved[n].end());
        m.saved[n].clear();
        if (m.pane == n) {
            m.discarded.insert(m.paneTokens.begin(), m.paneTokens.end());
            m.pane = 0;
            m.paneTokens.clear();
        }
        if (m.editor == n)
            CloseEditorInModel(true);
        SettlePane(PaneRule::Either, 0);
    }

    // ---- the checks after every step ----

    void Check()
    {
        for (int n = 1; n <= 6; ++n) {
            const Rec r = Stored(n);
            if (m.deleted.count(n)) {
                EXPECT_EQ(r.title, "") << n << "\n" << log.str();
                continue;
            }
            EXPECT_EQ(r.title, n <= kStock ? "Recipe " + std::to_string(n) : "Mine " + std::to_string(n))
                << log.str();
            EXPECT_EQ(Show(TokensIn(StoredText(n))), Show(m.saved[n])) << "recipe " << n << "\n" << log.str();
            // Nothing but the typed words changed.
            EXPECT_EQ(WithoutTokens(StoredText(n)), original[n]) << "recipe " << n << "\n" << log.str();
            EXPECT_EQ(LooksWrong(r.body), "") << "recipe " << n << "\n" << log.str();
        }
        // What is pending is where the user typed it.
        if (m.pane != 0) {
            EXPECT_TRUE(w->InPlaceEditPending()) << log.str();
            EXPECT_EQ(w->PaneRecipe(), m.pane) << log.str();
            const Tokens shown = TokensIn(ToCp1252(w->rtbSee->Text()));
            for (const auto& t : m.paneTokens)
                EXPECT_TRUE(shown.count(t)) << t << "\n" << log.str();
        } else {
            EXPECT_FALSE(w->InPlaceEditPending()) << log.str();
        }
        if (m.editor != 0) {
            ASSERT_NE(Editor(), nullptr) << log.str();
            EXPECT_EQ(Editor()->RecipeNumber, m.editor) << log.str();
            Tokens expected = m.editorBase;
            expected.insert(m.editorTyped.begin(), m.editorTyped.end());
            EXPECT_EQ(Show(EditorTokens()), Show(expected)) << log.str();
        } else {
            EXPECT_TRUE(Editor() == nullptr || !Editor()->isVisible()) << log.str();
        }
        // No typed word is lost unless the user threw it away.
        for (const auto& t : m.typed) {
            bool kept = m.discarded.count(t) || m.paneTokens.count(t) || m.editorTyped.count(t);
            for (const auto& [n, tokens] : m.saved)
                kept = kept || tokens.count(t);
            EXPECT_TRUE(kept) << t << " was lost\n" << log.str();
        }
        EXPECT_LE(ErrorCount(), 1) << log.str();
    }

    void Run(unsigned seed, int steps)
    {
        rng.seed(seed);
        StartEditing([this] {
            std::vector<Rec> stock, mine;
            for (int n = 1; n <= kStock; ++n) {
                const std::string t = "Recipe " + std::to_string(n);
                stock.push_back({t, ModelBody(t, "stock text")});
            }
            for (int n : {5, 6}) {
                const std::string t = "Mine " + std::to_string(n);
                mine.push_back({t, ModelBody(t, "my text")});
            }
            df.Stock(stock);
            df.Custom(mine);
        });
        original.clear();
        for (int n = 1; n <= 6; ++n) {
            original[n] = StoredText(n);
            ASSERT_EQ(LooksWrong(Stored(n).body), "") << n;
        }
        SetFailing(false);
        for (int i = 0; i < steps && !HasFatalFailure(); ++i) {
            MarkMessages();
            msgs.unscripted = 0;
            log << i << ": ";
            switch (Pick(22)) {
            case 0: case 1: case 2: OpenRecipe(); break;
            case 3: PressE(); break;
            case 4: case 5: case 6: case 7: Type(); break;
            case 8: OpenCategory(); break;
            case 9: Picture(); break;
            case 10: Help(); break;
            case 11: Video(); break;
            case 12: Search(); break;
            case 13: Resize(); break;
            case 14: case 15: EditorOpen(); break;
            case 16: EditorUpdate(); break;
            case 17: EditorCancel(); break;
            case 18: Delete(); break;
            case 19:
                log << (failing ? "writes work again\n" : "writes fail\n");
                SetFailing(!failing);
                break;
            case 20: case 21: AltKey(); break;
            }
            QApplication::processEvents();
            Check();
            if (HasFailure())
                break;
        }
    }
};

TEST_F(EditModelTest, WhatTheUserSavedIsWhatTheFilesHold)
{
    // Other seeds on demand: BRINEBOOK_MODEL_SEEDS="first count".
    std::vector<unsigned> seeds = {1u, 2u, 3u};
    if (const char* env = std::getenv("BRINEBOOK_MODEL_SEEDS")) {
        unsigned first = 0, count = 0;
        std::istringstream(env) >> first >> count;
        seeds.clear();
        for (unsigned i = 0; i < count; ++i)
            seeds.push_back(first + i);
    }
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        m = Model{};
        failing = false;
        nextToken = 1;
        log.str("");
        Run(seed, 120);
        if (HasFailure())
            break;
        if (Editor()) {
            Editor()->Unload();
            Flush();
        }
    }
}

} // namespace
} // namespace bb::test

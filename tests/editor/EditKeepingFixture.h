#pragma once
// The editor's fixture on a shown main window in edit mode, with the user's
// ways of working: typing into the reading pane or the editor's body, opening
// recipes and categories, and a store whose writes can be made to fail.
#include "tests/editor/EditorFixture.h"

#include "media/PlayerView.h"
#include "store/RuntimeError.h"
#include "tests/media/FakeMediaEngine.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <functional>

namespace bb::test {

class EditKeepingTest : public EditorTest {
protected:
    // Starts in edit mode on a shown window, "ALL RECIPES" open.
    // The video plays on an engine that plays nothing. `data` may change the
    // data folder before the start.
    void StartEditing(const std::function<void()>& data = {})
    {
        msgs.shown.clear();
        msgs.answers.clear();
        msgs.unscripted = 0;
        Folder();
        if (data)
            data();
        df.File("Data/Pelorin Video.avi", "avi");
        ASSERT_TRUE(Start("/E"));
        w->CreateMediaControls();
        w->Player1()->SetEngine(std::make_unique<FakeMediaEngine>());
        w->show();
        QApplication::processEvents();
        OpenCategory("ALL RECIPES");
    }

    void OpenCategory(std::string name)
    {
        w->SimulateCategoryClick(name);
        QApplication::processEvents();
    }
    void OpenRecipe(int n)
    {
        w->SimulateChoiceClick(std::to_string(n));
        QApplication::processEvents();
    }
    // The E key on the second list.
    void PressE()
    {
        w->EditRecipe_InPlace();
        QApplication::processEvents();
    }

    // Keys as the user presses them into a box: CR is Enter, TAB is Tab.
    static void Keys(QWidget* box, const QString& text)
    {
        for (QChar ch : text) {
            if (ch == '\r')
                QTest::keyClick(box, Qt::Key_Return);
            else if (ch == '\t')
                QTest::keyClick(box, Qt::Key_Tab);
            else
                QTest::keyClicks(box, QString(ch));
        }
    }
    // The user types into the reading pane at a position (-1: the end); the
    // input mark ends with the event loop's next turn.
    void TypeInPane(const QString& text, int at = -1)
    {
        w->rtbSee->setFocus();
        QTextCursor c(w->rtbSee->document());
        if (at < 0)
            c.movePosition(QTextCursor::End);
        else
            c.setPosition(at);
        w->rtbSee->setTextCursor(c);
        Keys(w->rtbSee, text);
        QApplication::processEvents();
    }
    void TypeInEditor(AddRecipeWindow& e, const QString& text, int at = -1)
    {
        e.rtbRecipe->setFocus();
        QTextCursor c(e.rtbRecipe->document());
        if (at < 0)
            c.movePosition(QTextCursor::End);
        else
            c.setPosition(at);
        e.rtbRecipe->setTextCursor(c);
        Keys(e.rtbRecipe, text);
        QApplication::processEvents();
    }

    // Every write of the store fails as on a full disc while `on`.
    void FailWrites(bool on)
    {
        if (on)
            w->Store->WriteHook = [](const std::string&, const std::string&) { throw RuntimeError(61); };
        else
            w->Store->WriteHook = nullptr;
    }
    // The messages shown from now on.
    size_t mark_ = 0;
    void MarkMessages() { mark_ = msgs.shown.size(); }
    std::vector<std::string> NewMessages() const
    {
        std::vector<std::string> out;
        for (size_t i = mark_; i < msgs.shown.size(); ++i)
            out.push_back(msgs.shown[i].text);
        return out;
    }
    // Error boxes among them (the long update's notice is not one).
    std::vector<std::string> NewErrors() const
    {
        std::vector<std::string> out;
        for (const auto& t : NewMessages())
            if (t.rfind("Doing a long update.", 0) != 0)
                out.push_back(t);
        return out;
    }

    // Any recipe's stored record (stock 1..4, the user's from 5).
    Rec Stored(int n) const
    {
        const bool stock = n <= kStock;
        const ParsedPair p = stock ? df.ReadPair("Data/Recipes.qdb", "Data/Recipes Index.ind")
                                   : df.ReadPair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind");
        const size_t k = size_t(stock ? n - 1 : n - kStock - 1);
        return k < p.records.size() ? SplitRecord(p.records[k]) : Rec{"<missing>", "", 0};
    }
    // A stored body as plain text, paragraphs joined by "|".
    std::string StoredText(int n) const
    {
        std::string out;
        for (const auto& p : Paragraphs(Stored(n).body))
            out += p + "|";
        return out;
    }
    bool StoredHas(int n, const std::string& words) const { return StoredText(n).find(words) != std::string::npos; }
    bool PaneHas(const QString& words) const { return w->rtbSee->Text().contains(words); }
    std::string AllRecordBytes() const
    {
        return df.Read("Data/Recipes.qdb") + df.Read("Data/Recipes Index.ind") +
               df.Read("Data/Custom Recipes.qdb") + df.Read("Data/Custom Recipes Index.ind");
    }
    // The title column of the second list's row of recipe n ("<none>" when no row shows it).
    std::string RowTitle(int n) const
    {
        ListView& l = *w->lvwX[2];
        for (int i = 0; i < l.RowCount(); ++i)
            if (l.Row(i).Tag.trimmed() == QString::number(n))
                return ToCp1252(l.Row(i).SubItem2);
        return "<none>";
    }
};

} // namespace bb::test

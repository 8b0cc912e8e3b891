#pragma once
// A main window over a small data folder, with its store and list models set
// up directly: the recipes "Recipe 1" .. "Recipe N", a category list of the
// caller's choice, optional category descriptions, scripted message boxes and
// a window that is shown and active, so that keys reach the focused list.
#include "main_window/MainWindow.h"

#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
// Shows a QString as text in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace bb::test {

// A number list " 1 2 ... n " of the recipes first..last.
inline std::string NumberList(int first, int last)
{
    std::string s = " ";
    for (int i = first; i <= last; ++i)
        s += std::to_string(i) + " ";
    return s;
}

// One description record: "title CR LF body CR LF CR LF \qqk CR LF".
inline std::string CatDRecord(const std::string& title, const std::string& body)
{
    return title + "\r\n" + body + "\r\n\r\n\\qqk\r\n";
}

struct Category {
    std::string name;
    std::string numbers;   // the category's value: a number list
};

class WindowFixture : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages messages;
    RecordingWait wait;
    HookPump pump;
    FolderFileSystem fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;
    int beeps = 0;

    void SetUp() override { SetScreen(&metrics); }
    void TearDown() override
    {
        w.reset();
        SetScreen(nullptr);
    }

    // Builds the data folder (recipes 1..recipes, the descriptions given) and
    // the window; the lists show `lines1` and `lines2` rows per page.
    void Build(int recipes, const std::vector<Category>& categories, int lines1, int lines2,
               const std::vector<std::pair<std::string, std::string>>& descriptions = {})
    {
        std::vector<Rec> recs;
        for (int i = 1; i <= recipes; ++i)
            recs.push_back({"Recipe " + std::to_string(i), "{\\rtf1 Recipe " + std::to_string(i) + "\\par text}"});
        df.Stock(recs).Custom({});
        std::string qdb;
        std::vector<int32_t> entries;
        for (const auto& [title, body] : descriptions) {
            entries.push_back(int32_t(qdb.size() + 1));
            qdb += CatDRecord(title, body);
        }
        df.File("Data/CategyD.qdb", qdb).File("Data/CategyD Index.ind", IndexBytes(entries));

        MainWindow::Services services;
        services.messages = &messages;
        services.wait = &wait;
        services.pump = &pump;
        services.fso = &fs;
        services.metrics = &metrics;
        w = std::make_unique<MainWindow>(services);
        w->resize(1200, 900);

        auto store = std::make_shared<RecordStore>(messages, wait, fs);
        store->strPath = df.Data();
        ASSERT_TRUE(store->ChoosePaths(""));
        store->OpenQDB_IND_Normal();
        store->OpenCatD();
        w->Store = store;
        w->RecalculateTotalRecipes();

        w->VList[1] = std::make_shared<VirtualList>(w.get(), &pump);
        w->VList[2] = std::make_shared<VirtualList>(w.get(), &pump);
        w->LinesPerPage(1, lines1);
        w->LinesPerPage(2, lines2);
        // Lists big enough for their pages.
        w->lvwX[1]->setGeometry(10, 10, 300, 400);
        w->lvwX[2]->setGeometry(10, 420, 300, 400);
        for (const Category& c : categories) {
            std::string key = c.name;
            w->VList[1]->Add(c.name, c.numbers, 0, key, 0, false);
        }
        w->BeepSound = [this] { ++beeps; };

        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (!categories.empty())
            w->ShowListItems(1, 1, true);
    }

    // Draws the second list from the number list, from its first row.
    void ListRecipes(const std::string& numbers)
    {
        w->SelectedKey[2] = "1";
        std::string mode = numbers;
        int32_t first = 1;
        w->ShowRecipesIn_lvwX2(mode, first, 0, true);
    }

    // Shows list Index from model position first with row `row` selected.
    void Place(int Index, int32_t first, int row)
    {
        w->SelectedKey[Index] = std::to_string(row);
        if (Index == 2) {
            std::string mode = "same";
            w->ShowRecipesIn_lvwX2(mode, first, 0, true);
        } else {
            w->ShowItemsInLvw1(first, true);
        }
    }

    ListView* List(int Index) { return w->lvwX[Index]; }
    int SelectedRow(int Index) { return List(Index)->SelectedIndex() + 1; }
    int32_t StartPos(int Index) { return w->VList[Index]->startPos; }
    QWidget* Focus() { return QApplication::focusWidget(); }

    // The text of the selected row: a category's name, a recipe's title.
    QString SelectedText(int Index)
    {
        const int i = List(Index)->SelectedIndex();
        if (i < 0)
            return QString();
        return Index == 1 ? List(Index)->Row(i).Text : List(Index)->Row(i).SubItem2;
    }

    // A key pressed and released on the control with the focus.
    void Tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
    }

    // One key event as the window system sends it.
    void SendKey(QEvent::Type type, Qt::Key key, bool autoRepeat)
    {
        QWidget* target = Focus();
        ASSERT_NE(target, nullptr);
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &e);
    }
};

} // namespace bb::test

#pragma once
// A main window over a small data folder built for the test: stock and custom
// recipes, a categories file and a background picture, with scripted message
// boxes, a recording hourglass, a pump that can run a hook, and a fixed
// 96-DPI screen.
#include "main_window/MainWindow.h"
#include "platform/ListView.h"
#include "platform/ScreenMetrics.h"
#include "store/VirtualList.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bb::test {

class MainWindowTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages msgs;
    RecordingWait wait;
    HookPump pump;
    FolderFileSystem fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;

    void SetUp() override { SetScreen(&metrics); }
    void TearDown() override
    {
        w.reset();
        SetScreen(nullptr);
    }

    // Stock recipes 1..n titled "Recipe n"; the numbers in `deleted` are empty records.
    void Stock(int n, const std::set<int>& deleted = {})
    {
        std::vector<Rec> recs;
        for (int i = 1; i <= n; ++i)
            recs.push_back(deleted.count(i) ? Rec::Deleted()
                                            : Rec{"Recipe " + std::to_string(i), "{\\rtf1 text " +
                                                                                     std::to_string(i) + "}"});
        df.Stock(recs);
    }
    void Custom(const std::vector<std::string>& titles)
    {
        std::vector<Rec> recs;
        for (const auto& t : titles)
            recs.push_back(t.empty() ? Rec::Deleted() : Rec{t, "{\\rtf1 mine}"});
        df.Custom(recs);
    }
    void Categories(const CategoryPairs& pairs) { df.File("Data/Categories.ctg", CategoriesFileBytes(0, pairs)); }
    void Background()
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(20, 90, 110));
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path("Data/RecipeView.jpg")), "JPG"));
    }
    // The usual folder: stock recipes, no custom ones, the categories, the background.
    void Folder(int stock, const CategoryPairs& pairs, const std::set<int>& deleted = {})
    {
        Stock(stock, deleted);
        Custom({});
        Categories(pairs);
        Background();
    }

    MainWindow::Services Services() { return {&msgs, &wait, &pump, &fs, &metrics}; }

    // Creates the window and runs its start-up; the resize tracking timer is
    // stopped so that no later pump resizes the window under the test.
    bool Start(const std::string& commandLine = "")
    {
        w = std::make_unique<MainWindow>(Services());
        w->CurrentDirectory = df.Root();
        w->CommandLine = commandLine;
        const bool ok = w->Form_Load();
        if (w->tmrResize)
            w->tmrResize->stop();
        w->Resizing = false;
        return ok;
    }

    ListView& L(int i) { return *w->lvwX[i]; }
    // The numbers shown in the second list, row by row.
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> out;
        for (int i = 0; i < L(2).RowCount(); ++i)
            out.push_back(L(2).Row(i).SubItem1.toStdString());
        return out;
    }
    std::vector<std::string> CategoryKeys()
    {
        std::vector<std::string> out;
        for (int i = 0; i < L(1).RowCount(); ++i)
            out.push_back(L(1).Row(i).Key.toStdString());
        return out;
    }
    // A number list of first..last.
    static std::string Range(int first, int last)
    {
        std::string s = " ";
        for (int i = first; i <= last; ++i)
            s += std::to_string(i) + " ";
        return s;
    }
    // Draws the second list from a number list with a page of `lines` rows.
    void Show2(std::string mode, int lines, int32_t first = 1, bool force = true)
    {
        w->LinesPerPage(2, lines);
        w->ShowRecipesIn_lvwX2(mode, first, 0, force);
    }
};

// The categories most tests use: the six special rows, then ordinary ones.
inline CategoryPairs StandardCategories()
{
    return {
        {"MY FAVORITES", " 2 5 "},
        {"ALL RECIPES WITH PICTURES", " 3 "},
        {"BUYING AND PREPARATION TIPS", "TIPS"},
        {"VIDEO", "VIDEO"},
        {"KNOTS", "KNOTS"},
        {"ALL RECIPES", "*"},
        {"CRAB", " 1 2 3 4 "},
        {"EMPTY", " "},
        {"video", " 6 7 "},
    };
}

} // namespace bb::test

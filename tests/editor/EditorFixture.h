#pragma once
// A main window over a small data folder, with the recipe editor and the
// choice dialog at hand: scripted message boxes, a recording hourglass, a
// fixed 96-DPI screen, and readers of what the files hold afterwards.
#include "editor/AddChoiceDialog.h"
#include "editor/AddRecipeWindow.h"
#include "main_window/MainWindow.h"
#include "platform/Cp1252.h"
#include "platform/ListView.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/rtf/Rtf.h"
#include "store/RecordStore.h"
#include "tests/editor/RecipeRtf.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QCoreApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bb::test {

class EditorTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages msgs;
    RecordingWait wait;
    HookPump pump;
    FolderFileSystem fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;

    static constexpr int kStock = 4;   // stock recipes 1..4; custom recipes follow

    void SetUp() override { SetScreen(&metrics); }
    void TearDown() override
    {
        w.reset();
        SetScreen(nullptr);
    }

    // Stock recipes 1..4, the user's recipes after them (an empty title is a
    // deleted one), the categories with the given favorites and pictures set.
    void Folder(const std::vector<std::string>& custom = {"Mine 5", "Mine 6"},
                const std::string& favorites = " 2 5 ", const std::string& pictures = " 3 ")
    {
        std::vector<Rec> stock;
        for (int i = 1; i <= kStock; ++i) {
            const std::string t = "Recipe " + std::to_string(i);
            stock.push_back({t, BodyRtf(t, "stock text")});
        }
        df.Stock(stock);
        std::vector<Rec> mine;
        for (const auto& t : custom)
            mine.push_back(t.empty() ? Rec::Deleted(40) : Rec{t, BodyRtf(t, "my text")});
        df.Custom(mine);
        df.File("Data/Categories.ctg", CategoriesFileBytes(0, {
                                                                  {"MY FAVORITES", favorites},
                                                                  {"ALL RECIPES WITH PICTURES", pictures},
                                                                  {"BUYING AND PREPARATION TIPS", "TIPS"},
                                                                  {"VIDEO", "VIDEO"},
                                                                  {"KNOTS", "KNOTS"},
                                                                  {"ALL RECIPES", "*"},
                                                                  {"CRAB", " 1 2 "},
                                                              }));
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(20, 90, 110));
        img.save(QString::fromStdString(df.Path("Data/RecipeView.jpg")), "JPG");
        df.Folder("Data/Food Photos");
    }

    MainWindow::Services Services() { return {&msgs, &wait, &pump, &fs, &metrics}; }

    // Creates the window and runs its start-up.
    bool Start(const std::string& commandLine = "")
    {
        w.reset();
        w = std::make_unique<MainWindow>(Services());
        w->CurrentDirectory = df.Root();
        w->CommandLine = commandLine;
        const bool ok = w->Form_Load();
        if (w->tmrResize)
            w->tmrResize->stop();
        w->Resizing = false;
        return ok;
    }

    AddRecipeWindow* Editor() const { return w->frmAddRecipe; }

    // Opens the editor on a new recipe, as "Create New Recipe" does.
    AddRecipeWindow& NewRecipe()
    {
        AddRecipeWindow& e = w->frmAddRecipe_Load();
        e.show();
        return e;
    }

    // Runs the choice dialog; `drive` reads it and clicks.
    void Choice(const std::function<void(AddChoiceDialog&)>& drive)
    {
        w->frmAddChoice_Runner = drive;
        w->frmAddChoice_ShowModal();
        w->frmAddChoice_Runner = nullptr;
    }

    // Destroys windows whose deletion was posted (an unloaded editor).
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The user's recipes as the files hold them now (record 1 is recipe 5).
    std::vector<Rec> CustomRecords() const
    {
        std::vector<Rec> out;
        const ParsedPair p = df.ReadPair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind");
        EXPECT_EQ(p.error, "");
        for (const auto& raw : p.records)
            out.push_back(SplitRecord(raw));
        return out;
    }
    Rec Custom(int n) const
    {
        const auto recs = CustomRecords();
        const size_t k = size_t(n - kStock - 1);
        return k < recs.size() ? recs[k] : Rec{"<missing>", "", 0};
    }
    std::string CustomBytes() const
    {
        return df.Read("Data/Custom Recipes.qdb") + "|" + df.Read("Data/Custom Recipes Index.ind");
    }
    // The value line of a category in the categories file as stored now.
    std::string CategoryValue(const std::string& name) const
    {
        const std::string all = df.Read("Data/Categories.ctg");
        const std::string key = "\r\n" + name + "\r\n";
        const size_t p = all.find(key);
        if (p == std::string::npos)
            return "<none>";
        const size_t start = p + key.size();
        return all.substr(start, all.find("\r\n", start) - start);
    }
};

} // namespace bb::test

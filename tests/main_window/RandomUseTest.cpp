// Random use of the whole program over the sample data folder: clicks, keys,
// commands and resizes on the main window, and on the editor and the search
// window when they are open, drawn from a seed so that a failing run can be
// repeated. After every step the program must still be there, no exception
// may have escaped, memory must stay bounded, and the recipe files must pass
// the store's own consistency check. Exit is a step like any other: the
// program is then started again over the same folder.
#include "editor/AddChoiceDialog.h"
#include "editor/AddRecipeWindow.h"
#include "editor/SearchWindow.h"
#include "media/PlayerView.h"
#include "platform/OpenFileDialog.h"
#include "platform/Spell32.h"
#include "platform/RichTextBox.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "tests/main_window/MainWindowFixture.h"
#include "tests/media/FakeMediaEngine.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// Steps run for each seed; the loop counts them from 1, so the step in a failure message runs from
// 1 to 2000.
constexpr int kStepsPerSeed = 2000;
// Resident memory may grow by this much over the first steps' level.
constexpr long kMemoryGrowthLimit = 400L << 20;

// Reads the second field of /proc/self/statm, the resident page count, and turns it into bytes:
// 25600 pages of 4096 bytes give 100 MiB. If the file cannot be read, both fields stay 0 and the
// result is 0.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The editor's picture dialog, answered at random: a picture of the sample
// folder, a file that is no picture, or Cancel.
class RandomOpenFiles : public OpenFileService {
public:
    // Draws from the fixture's generator, so the dialog's answers follow the seed.
    std::function<int()> pick;
    std::string folder;
    // 0 gives a real picture, 1 gives the categories file, which is no picture, and 2 gives no
    // file, as Cancel does. The names are appended straight to the folder, so the folder must end
    // with a path separator.
    std::optional<QString> OpenFile(QWidget*, const QString&, const QString&) override
    {
        switch (pick()) {
        case 0: return QString::fromStdString(folder + "Food Photos/1.jpg");
        case 1: return QString::fromStdString(folder + "Categories.ctg");
        default: return std::nullopt;
        }
    }
};

// The spell checker, answered at random without a dialog: every word is
// questioned, then kept, replaced or the check stopped.
class RandomSpeller : public SpellLibrary {
public:
    std::function<int()> pick;
    int32_t SpellWord(std::string&, int32_t mode, QWidget*, SpellResult& record) override
    {
        // Mode 0 returns 0 on one draw in three and 1 on the other two.
        if (mode == 0)
            return pick() == 0 ? 0 : 1;   // the silent test: mostly accepted
        // Other modes end the check, let the word stand, or clear the flags and set the
        // replacement "crab", with equal chances.
        switch (pick()) {
        case 0: record.Flags = kSpellCancel; break;
        case 1: record.Flags = kSpellIgnore; break;
        default: record.Flags = 0; SetReplacement(record, "crab"); break;
        }
        return 0;
    }
    int32_t StResetUserDict(int32_t, int32_t) override { return 0; }
};

// The test parameter is the seed for the random generator.
class RandomUse : public MainWindowTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // Built once for the whole suite and shared by every seed; each test works on its own copy in
    // df.
    static DataFolder* sample;
    RandomOpenFiles openFiles;
    RandomSpeller speller;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Both lambdas use this fixture's generator; TearDown unregisters the two services so they
        // are never called after the fixture is gone.
        openFiles.pick = [this] { return Pick(0, 2); };
        openFiles.folder = df.Data();
        speller.pick = [this] { return Pick(0, 2); };
        SetOpenFiles(&openFiles);
        SetSpellLibrary(&speller);
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetOpenFiles(nullptr);
        SetSpellLibrary(nullptr);
    }

    static void SetUpTestSuite()
    {
        // Runs the sample-data tool once over the source sample folder. It has two minutes to
        // finish, and a non-zero exit fails with the tool's error output.
        sample = new DataFolder;
        QProcess tool;
        tool.start(QString(BRINEBOOK_BINARY_DIR) + "/tools/sampledata/brinebook-sampledata",
                   {QString(BRINEBOOK_SOURCE_DIR) + "/sample", QString::fromStdString(sample->Data())});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }

    // Default-seeded here; the test body reseeds it with the parameter before the first pick, so
    // every later pick follows the seed.
    std::mt19937 rng;
    int restarts = 0;
    // Category names that Command may click, rebuilt on each start from CategoryKeys plus the keys
    // of the rows in list 1.
    std::vector<std::string> categories;

    // Both bounds are inclusive: Pick(0, 2) yields 0, 1 or 2.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void StartHere()
    {
        // The previous window is destroyed before a new one starts over the same folder.
        w.reset();
        // Odd seeds start with "/E" and even seeds without it. On failure the last message shown
        // is reported, if there is one.
        ASSERT_TRUE(Start(GetParam() % 2 ? "/E" : "")) << (msgs.shown.empty() ? "" : msgs.shown.back().text);
        // Every print request is answered as if the print dialog were cancelled, so no dialog
        // opens.
        w->PrintDialog = [](QPrinter&) { return false; };
        // Stands in for the popup menu. It collects the visible, enabled, non-separator actions
        // and triggers one of them on three draws in four; otherwise nothing is chosen.
        w->popUpMenuExec = [this] {
            std::vector<QAction*> offered;
            for (QAction* a : w->mnuPopUp->actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                    offered.push_back(a);
            if (!offered.empty() && Pick(0, 3) > 0)
                offered[size_t(Pick(0, int(offered.size()) - 1))]->trigger();
        };
        // Presses one of the five dialog buttons, with equal chances.
        w->frmAddChoice_Runner = [this](AddChoiceDialog& d) {
            switch (Pick(0, 4)) {
            case 0: d.CancelButton_Click(); break;
            case 1: d.ibAddNewRecipe_Click(); break;
            case 2: d.ibAddToFavorites_Click(); break;
            case 3: d.ibEdit_Click(); break;
            default: d.ibDelete_Click(); break;
            }
        };
        // The media controls must exist before their player's engine can be swapped for the fake
        // one.
        w->CreateMediaControls();
        w->Player1()->SetEngine(std::make_unique<FakeMediaEngine>());
        w->show();
        categories = CategoryKeys();
        // The list is walked from 1 to Count; rows that come back null are skipped.
        for (int i = 1; i <= w->VList[1]->Count(); ++i)
            if (const VirtualListItem* row = w->VList[1]->Item(i))
                categories.push_back(row->Key);
    }

    // The open windows a click or a key may reach.
    std::vector<QWidget*> Windows()
    {
        // The main window always comes first, so the list is never empty, which the Pick(0, size -
        // 1) in Click and Key relies on.
        std::vector<QWidget*> out{w.get()};
        if (w->frmSearch && w->frmSearch->isVisible())
            out.push_back(w->frmSearch);
        if (w->frmAddRecipe && w->frmAddRecipe->isVisible())
            out.push_back(w->frmAddRecipe);
        return out;
    }

    void Click()
    {
        const auto windows = Windows();
        QWidget* top = windows[size_t(Pick(0, int(windows.size()) - 1))];
        // With std::max, a window of zero width or height still gives the valid range Pick(0, 0).
        const QPoint p(Pick(0, std::max(0, top->width() - 1)), Pick(0, std::max(0, top->height() - 1)));
        // The click goes to the widget under the point, or to the window itself when no child is
        // there, with the point mapped into that widget's coordinates.
        QWidget* target = top->childAt(p);
        if (!target)
            target = top;
        const QPoint local = target->mapFrom(top, p);
        // Draws 0 to 6 are a left click (70%), 7 and 8 a right click (20%), and 9 a double click
        // (10%).
        const int kind = Pick(0, 9);
        if (kind < 7)
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        else if (kind < 9)
            QTest::mouseClick(target, Qt::RightButton, {}, local);
        else
            QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    }

    void Key()
    {
        static const std::vector<int> keys = {
            Qt::Key_Up,   Qt::Key_Down,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,
            Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
            Qt::Key_Right, Qt::Key_F1, Qt::Key_E, Qt::Key_N, Qt::Key_B, Qt::Key_F, Qt::Key_C, Qt::Key_A,
            Qt::Key_Space, Qt::Key_1};
        const auto windows = Windows();
        QWidget* top = windows[size_t(Pick(0, int(windows.size()) - 1))];
        // The key goes to the focus widget only when it belongs to the chosen window; otherwise it
        // goes to the window.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != top)
            target = top;
        Qt::KeyboardModifiers mods;
        // Draws 0 to 6 press no modifier; 7, 8 and 9 add Ctrl, Alt and Shift, 10% each.
        const int m = Pick(0, 9);
        if (m == 7)
            mods = Qt::ControlModifier;
        else if (m == 8)
            mods = Qt::AltModifier;
        else if (m == 9)
            mods = Qt::ShiftModifier;
        QTest::keyClick(target, Qt::Key(keys[size_t(Pick(0, int(keys.size()) - 1))]), mods);
    }

    void Command()
    {
        static const std::vector<QString> words = {"crab", "salmon dill", "shrimp garlic", "the", "zzz", "",
                                                   "lobster butter", "fried", "baked cod"};
        // With no store the total is 0, and std::max(1, total) then keeps recipe picks at 1.
        const int total = w->Store ? w->Store->TotalNumRecords : 0;
        // Twelve equal draws. A category click and a word search take two each; every other action
        // takes one.
        switch (Pick(0, 11)) {
        case 0:
        case 1: {
            if (categories.empty())
                break;
            std::string name = categories[size_t(Pick(0, int(categories.size()) - 1))];
            w->SimulateCategoryClick(name);
            break;
        }
        case 2: {
            int n = Pick(1, std::max(1, total));
            w->CurrentRecipe(n);
            w->ShowRecipe(n);
            break;
        }
        case 3: w->AddToFavorites(Pick(1, std::max(1, total))); break;
        case 4: w->RemoveFromFavorites(Pick(1, std::max(1, total))); break;
        case 5:
        case 6:
            if (w->frmSearch) {
                w->frmSearch_Show();
                w->frmSearch->SetWordMode();
                w->frmSearch->rtbSearch[1]->setText(words[size_t(Pick(0, int(words.size()) - 1))]);
                w->frmSearch->cmdFind_ClickX();
            }
            break;
        case 7:
            if (w->frmSearch) {
                w->frmSearch_Show();
                w->frmSearch->SetNumberMode();
                // The number ranges past both ends: with 7 recipes it is drawn from -2 to 9.
                w->frmSearch->rtbSearch[2]->setText(QString::number(Pick(-2, total + 2)));
                w->frmSearch->cmdFind_ClickX();
            }
            break;
        case 8: {
            AddRecipeWindow& editor = w->frmAddRecipe_Load();
            editor.show();
            break;
        }
        case 9:
            if (w->frmAddRecipe && w->frmAddRecipe->isVisible()) {
                // A draw of 0 out of 0 to 4 leaves the title empty, one time in five.
                w->frmAddRecipe->rtbTitle->setPlainText(Pick(0, 4) ? "Random dish " + QString::number(Pick(1, 999))
                                                                   : QString());
                w->frmAddRecipe->rtbRecipe->append("Cook it gently " + QString::number(Pick(1, 99)));
                w->frmAddRecipe->mnuAdd_Click();
            }
            break;
        case 10:
            if (w->frmAddRecipe)
                w->frmAddRecipe->mnuCancel_Click();
            break;
        default: {
            std::string name = "Salmon";
            w->ShowCatD(name);
            break;
        }
        }
    }

    void Resize()
    {
        // 0 maximises, 1 restores, and 2 to 4 (three in five) resize within 200 to 1700 by 150 to
        // 1300.
        switch (Pick(0, 4)) {
        case 0: w->showMaximized(); break;
        case 1: w->showNormal(); break;
        default: w->resize(Pick(200, 1700), Pick(150, 1300)); break;
        }
    }

    // The recipe pairs, the descriptions, the word index and the categories
    // file as the store checks them; "" when all are sound.
    std::string Consistency()
    {
        // Each damaged file the store reports adds a line, and so does a RuntimeError from parsing
        // the categories file.
        std::string problems;
        for (const std::string& d : w->Store->DamagedFiles())
            problems += d + "\n";
        try {
            DataFile f;
            f.Open(w->Store->strCategoriesFileName, false, false);
            ParseCategories(f.ReadAt(0, f.Length()), w->Store->strCategoriesFileName);
        } catch (const RuntimeError& e) {
            problems += e.description + "\n";
        }
        return problems;
    }
};

DataFolder* RandomUse::sample = nullptr;

TEST_P(RandomUse, TheProgramHoldsUnderRandomUse)
{
    ASSERT_NE(sample, nullptr);
    // Every seed starts from a fresh copy of the sample, so no seed sees another's changes.
    fs::remove_all(df.Data());
    fs::copy(sample->Data(), df.Data(), fs::copy_options::recursive);
    rng.seed(GetParam());
    StartHere();
    // The streamed text is evaluated only when the check fails, and then at least one message
    // exists to read.
    ASSERT_EQ(msgs.shown.size(), 0u) << msgs.shown[0].text;

    // Stays 0 until step 100, so memory is checked only from then on.
    long baseline = 0;
    int clicks = 0, keys = 0, commands = 0, resizes = 0;
    for (int step = 1; step <= kStepsPerSeed; ++step) {
        // Any message box gets a random answer.
        msgs.answers.clear();
        for (int i = 0; i < 4; ++i)
            msgs.answers.push_back(std::vector<MsgResult>{MsgResult::OK, MsgResult::Cancel, MsgResult::Yes,
                                                          MsgResult::No}[size_t(Pick(0, 3))]);
        // Draws 0 to 39 are a click (40%), 40 to 69 a key (30%), 70 to 91 a command (22%), and 92
        // to 99 a resize (8%).
        const int kind = Pick(0, 99);
        try {
            if (kind < 40)
                Click(), ++clicks;
            else if (kind < 70)
                Key(), ++keys;
            else if (kind < 92)
                Command(), ++commands;
            else
                Resize(), ++resizes;
            // Events queued by the action are run inside the try, so an exception they throw is
            // caught here too.
            QCoreApplication::processEvents();
            if (step % 25 == 0)
                QTest::qWait(5);   // lets the timers run
        } catch (const std::exception& e) {
            // FAIL returns from the test, so the run stops at the first escaped exception.
            FAIL() << "seed " << GetParam() << ", step " << step << ": an exception escaped: " << e.what();
        } catch (...) {
            FAIL() << "seed " << GetParam() << ", step " << step << ": an exception escaped";
        }

        // Leaving the program hides the window. The restart keeps the generator's state, so the
        // seed's sequence carries on.
        if (!w->isVisible()) {
            // The user left the program; start it again.
            ++restarts;
            StartHere();
        }
        // Consistency reads through the store, so it must exist.
        ASSERT_NE(w->Store, nullptr);
        const std::string problems = Consistency();
        ASSERT_EQ(problems, "") << "seed " << GetParam() << ", step " << step;
        const long rss = ResidentBytes();
        // The level at step 100 is the baseline; from then on every step must stay below it plus
        // 400 MiB.
        if (step == 100)
            baseline = rss;
        if (baseline) {
            ASSERT_LT(rss, baseline + kMemoryGrowthLimit) << "seed " << GetParam() << ", step " << step;
        }
    }
    // No message the user saw may show standard-library text such as an exception's type name.
    for (const ShownMessage& m : msgs.shown)
        for (const char* library : {"basic_", "std::", "filebuf", "ios_base", "exception"})
            EXPECT_EQ(m.text.find(library), std::string::npos) << m.text;
    // Prints a summary of the run, even when it passed.
    std::printf("[ RANDOM   ] seed %u: %d steps (%d clicks, %d keys, %d commands, %d resizes), %d restarts, "
                "%zu messages, %ld MB resident\n",
                GetParam(), kStepsPerSeed, clicks, keys, commands, resizes, restarts, msgs.shown.size(),
                ResidentBytes() >> 20);
}

// Five seeds of 2,000 steps each: 10,000 steps in all.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::Values(1u, 2u, 3u, 4u, 5u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

} // namespace
} // namespace bb::test

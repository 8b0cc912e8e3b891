// A child process changes the data folder and is killed (SIGKILL) before each
// of its write steps in turn; after every kill the folder is opened as at
// start-up and must read exactly as before or after the operation that was
// running: every recipe, the recipe count, the favorites, the pictures set and
// the names of the files in the data folder and the picture folder (no
// temporary file may be left over). After every second kill the data folder
// is moved elsewhere before it is opened, as a user restoring a backup does.
//
// The child runs one sequence of operations, each as the program does it:
// add a recipe, update one in place, rewrite one that no longer fits (the
// long way), delete one (the record, then the favorites and the pictures
// set), add a favorite, change the pictures set (each a rewrite of the
// categories file) and give a recipe a picture (the file copied in, then the
// pictures set). Each round draws its recipe numbers and text sizes from its
// seed. The folders lie in memory where the system offers it (/dev/shm): a
// killed process leaves the same files there as on a disk.
#include "platform/FileSystemObject.h"
#include "store/Categories.h"
#include "store/DataCheck.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"
#include "store/WholeFile.h"
#include "tests/crash/CrashFolders.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// What a started program sees in a data folder.
struct Snapshot {
    int32_t total = 0;                         // TotalNumRecords
    std::vector<std::string> recipes;          // title + "|" + rich text, by number
    std::string favorites, pictures;
    std::string files;                         // the names in the data folder and in "Food Photos/"
    bool operator==(const Snapshot&) const = default;
};

std::string Describe(const Snapshot& s)
{
    std::string out = "total " + std::to_string(s.total) + ", favorites [" + s.favorites + "], pictures [" +
                      s.pictures + "], files [" + s.files + "]";
    for (size_t i = 0; i < s.recipes.size(); ++i)
        out += "\n  " + std::to_string(i + 1) + ": " + s.recipes[i].substr(0, 60) + " (" +
               std::to_string(s.recipes[i].size()) + " bytes)";
    return out;
}

int gSteps = 0;

// Opens the folder as at start-up (which finishes or discards an interrupted
// replacement), checks its consistency and reads everything.
Snapshot Open(const std::string& data, std::string& problem)
{
    // What start-up writes is no step of the operations.
    struct KeepSteps {
        int steps = gSteps;
        ~KeepSteps() { gSteps = steps; }
    } keep;
    ScriptedMessages msgs;
    RecordingWait wait;
    FolderFileSystem files;
    RecordStore store(msgs, wait, files);
    store.strPath = data;
    if (!store.ChoosePaths("")) {
        problem = "no recipe folder";
        return {};
    }
    store.OpenQDB_IND_Normal();
    store.PutCategorySetsInOrder();
    store.RecalculateTotalRecipes();
    Snapshot s;
    s.total = store.TotalNumRecords;
    for (const std::string folder : {"", "Food Photos/"}) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data + folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            s.files += folder + n + " ";
    }
    for (int32_t n = 1; n <= store.TotalNumRecords; ++n)
        s.recipes.push_back(store.GetRecipeTitle(n) + "|" + store.GetRecipeRTF(n));
    for (const std::string& d : store.DamagedFiles())
        problem += d + "\n";
    store.CloseAll();
    try {
        DataFile f;
        f.Open(data + "Categories.ctg", false, false);
        for (const CategoryEntry& e : ParseCategories(f.ReadAt(0, f.Length()), "Categories.ctg")) {
            if (e.Name == kMyFavorites)
                s.favorites = e.Value;
            if (e.Name == kAllWithPictures)
                s.pictures = e.Value;
        }
    } catch (const RuntimeError& e) {
        problem += e.description + "\n";
    }
    if (!msgs.shown.empty())
        problem += "message at start-up: " + msgs.shown[0].text + "\n";
    return s;
}

// One round's operations, drawn from its seed.
struct Round {
    int32_t inPlace, longWay, deleted, favorite, picture, photographed;
    std::string addedText, shortText, longText;
};

Round Draw(unsigned seed, int32_t stock, int32_t custom)
{
    std::mt19937 rng(seed);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    auto text = [&](int size) {
        std::string t = "{\\rtf1 ";
        for (int i = 0; i < size; ++i)
            t += static_cast<char>('a' + pick(0, 25));
        return t + "}";
    };
    Round r;
    const int32_t total = stock + custom;
    r.inPlace = pick(1, total);
    r.longWay = pick(1, total);
    // Every other round deletes a favorite that has a picture.
    r.deleted = seed % 2 ? 8 : pick(1, total);
    r.favorite = pick(1, total + 1);
    r.picture = pick(1, total + 1);
    r.photographed = pick(1, total + 1);
    r.addedText = text(pick(0, 3000));
    r.shortText = text(pick(0, 10));
    r.longText = text(pick(5000, 40000));
    return r;
}

// Write steps taken so far in this process (gSteps), and what happens at each.
int gKillAt = 0;   // 0: never

void Tick()
{
    if (++gSteps == gKillAt)
        ::raise(SIGKILL);
}

// The sequence of one round; `after` (when given) runs after each operation.
void RunSequence(const std::string& data, const Round& r, const std::function<void()>& after)
{
    ScriptedMessages msgs;
    RecordingWait wait;
    FolderFileSystem files;
    RecordStore store(msgs, wait, files);
    store.WriteHook = [](const std::string&, const std::string&) { Tick(); };
    SetWholeFileHook([](const std::string&, const std::string&) { Tick(); });
    store.strPath = data;
    store.ChoosePaths("");
    store.OpenQDB_IND_Normal();
    RecordingCategoryHost host;
    host.total = store.RecalculateTotalRecipes();
    VirtualList list1(nullptr, nullptr);
    Categories cats(list1, host, msgs, &files);
    cats.strCategoriesFileName = store.strCategoriesFileName;
    cats.LoadCategories();
    auto step = [&](auto op) {
        op();
        if (after)
            after();
    };
    step([&] { store.AddRecipeTo_QDB_IND("Added recipe", r.addedText); });
    step([&] { store.UpdateRecipe(r.inPlace, r.shortText, "Short " + std::to_string(r.inPlace)); });
    step([&] { store.UpdateRecipe(r.longWay, r.longText, "Long " + std::to_string(r.longWay)); });
    step([&] {
        if (store.UpdateRecipe(r.deleted, "", "")) {
            cats.RemoveFromFavorites(r.deleted);
            cats.RemoveFromAllWithPicture(r.deleted);
        }
    });
    step([&] { cats.AddToFavorites(r.favorite); });
    step([&] { cats.AddToAllWithPicture(r.picture); });
    step([&] {
        // As the editor's picture step: a copy beside the target, renamed into
        // place, then the pictures set.
        const std::string folder = data + "Food Photos/";
        const std::string temp = folder + "." + std::to_string(r.photographed) + ".picture-" + std::to_string(gSteps);
        Tick();
        FileSystemObject().CopyFile(data + "../photo.jpg", temp, true);
        Tick();
        fs::rename(temp, folder + std::to_string(r.photographed) + ".jpg");
        cats.AddToAllWithPicture(r.photographed);
    });
    store.CloseAll();
    SetWholeFileHook(nullptr);
    if (!msgs.shown.empty())
        throw std::runtime_error("message: " + msgs.shown[0].text);
}

class KillTest : public CrashFolderTest {
protected:
    // Moves the data folder (and the photograph) elsewhere, as a user restoring
    // a backup or renaming the home folder does; returns its new place.
    std::string Moved()
    {
        fs::create_directories(work + "restored/");
        fs::rename(work + "Data", work + "restored/Data");
        fs::rename(work + "photo.jpg", work + "restored/photo.jpg");
        return work + "restored/Data/";
    }
};

TEST_F(KillTest, EveryWriteStepOfEveryOperationSurvivesAKill)
{
    constexpr unsigned kRounds = 24;
    int kills = 0;
    for (unsigned seed = 1; seed <= kRounds; ++seed) {
        const Round r = Draw(seed, 6, 4);

        // The reference run: the state before and after each operation, and
        // the last write step of each.
        std::string data = Fresh();
        std::string problem;
        std::vector<Snapshot> states{Open(data, problem)};
        ASSERT_EQ(problem, "");
        std::vector<int> lastStep;
        gSteps = 0;
        gKillAt = 0;
        ASSERT_NO_THROW(RunSequence(data, r, [&] {
            lastStep.push_back(gSteps);
            states.push_back(Open(data, problem));
        })) << "seed " << seed;
        ASSERT_EQ(problem, "") << "seed " << seed;
        ASSERT_EQ(states.size(), 8u);
        const int steps = gSteps;

        for (int k = 1; k <= steps; ++k) {
            // The operation that step k belongs to.
            size_t op = 0;
            while (op < lastStep.size() && lastStep[op] < k)
                ++op;
            data = Fresh();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                gSteps = 0;
                gKillAt = k;
                try {
                    RunSequence(data, r, nullptr);
                } catch (...) {
                    ::_exit(3);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "seed " << seed << ", step " << k << ": the child was not killed (status " << status << ")";
            ++kills;
            if (kills % 2 == 0)
                data = Moved();

            const Snapshot s = Open(data, problem);
            EXPECT_EQ(problem, "") << "seed " << seed << ", step " << k;
            problem.clear();
            EXPECT_TRUE(s == states[op] || s == states[op + 1])
                << "seed " << seed << ", killed before step " << k << " (operation " << op + 1
                << "): the folder reads neither as before nor as after it:\n"
                << Describe(s) << "\nbefore:\n" << Describe(states[op]) << "\nafter:\n" << Describe(states[op + 1]);
            // A second start-up finds the folder as the first one left it.
            EXPECT_EQ(Open(data, problem), s) << "seed " << seed << ", step " << k;
            problem.clear();
        }
    }
    RecordProperty("kills", kills);
    std::printf("[ KILLS    ] %d\n", kills);
    EXPECT_GE(kills, 500);
}

} // namespace
} // namespace bb::test

// Every system call by which an operation changes a file is made to fail in
// turn, as the operating system fails it (EIO, ENOSPC, EACCES, EPERM), once
// or for good (the same file keeps failing until the program is started
// again). After the failure, after the same operation is tried again, and
// after a fresh start over the folder, every recipe, the favorites and the
// pictures set read as before or after the operation, never a mix; after the
// fresh start every stored byte is as before or as after the operation, and
// no file is left over. A fault that lasts only once lets the retry finish.
//
// The operations: add a recipe, rewrite one in place, rewrite one the long
// way (stock and user), delete one, add a favorite, add to the pictures set,
// and the batch tools' rewrite of the stock pair.
#include "store/Categories.h"
#include "store/FileCalls.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"
#include "tests/crash/CrashFolders.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// What a started program sees: every recipe, the favorites, the pictures set.
struct Snapshot {
    std::vector<std::string> recipes;   // title + "|" + rich text, by number
    std::string favorites, pictures;
    bool operator==(const Snapshot&) const = default;
};

std::string Describe(const Snapshot& s)
{
    std::string out = "favorites [" + s.favorites + "], pictures [" + s.pictures + "]";
    for (size_t i = 0; i < s.recipes.size(); ++i)
        out += "\n  " + std::to_string(i + 1) + ": " + s.recipes[i].substr(0, 50) + " (" +
               std::to_string(s.recipes[i].size()) + " bytes)";
    return out;
}

// Every file below the data folder with its bytes.
std::map<std::string, std::string> Files(const std::string& data)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), data).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

class NoBox : public ToolTextBox {
public:
    void Clear() override {}
    void LoadFile(const std::string&) override {}
    std::string Text() override { return {}; }
    std::string TextRTF() override { return {}; }
    void TextRTF(const std::string&) override {}
    std::string RangeRTF(int32_t, int32_t) override { return {}; }
    void ColorRange(int32_t, int32_t, int32_t) override {}
    void SetFontSize(int) override {}
    void ReplaceAllAfterFirstLine(const std::string&, const std::string&, int) override {}
};

class NoProgress : public ProgressReporter {
public:
    void ShowIt(const std::string&) override {}
    void Description(const std::string&) override {}
    void Value(int16_t) override {}
    void Done() override {}
    void Hide() override {}
};

// The main window as the batch tools see it.
class ToolHost : public MaintenanceHost {
public:
    explicit ToolHost(MessageService& m) : messages(m) {}
    MessageService& messages;
    NoBox box;
    NoProgress progress;
    int32_t total = 0;
    ToolTextBox& ReadingPane() override { return box; }
    ProgressReporter& Progress() override { return progress; }
    MessageService& Messages() override { return messages; }
    void DoEvents() override {}
    void Beep() override {}
    void Caption(const std::string&) override {}
    int32_t TotalRecipes() override { return total; }
    void TotalRecipes(int32_t n) override { total = n; }
    std::string FindRecipeNumbers(const std::string&) override { return " "; }
    std::vector<std::string> CategoryRows() override { return {}; }
    void ShowCatD(const std::string&) override {}
    std::string ShownFamilyHeadTitle() override { return {}; }
    void CategoryCaption(const std::string&) override {}
    void EncyclopediaMode(bool) override {}
    std::string CheckForAPicture(const std::string&) override { return {}; }
    void UpdatePicture() override {}
    void ShowMainWindow() override {}
};

// A started program over a data folder: the store, the categories and the
// batch tools, started as the main window starts them.
struct Session {
    ScriptedMessages msgs;
    RecordingWait wait;
    FolderFileSystem files;
    RecordStore store{msgs, wait, files};
    VirtualList list{nullptr, nullptr};
    RecordingCategoryHost host;
    Categories cats{list, host, msgs, &files};
    ToolHost toolHost{msgs};
    MaintenanceTools tools{store, toolHost};

    explicit Session(const std::string& data)
    {
        store.strPath = data;
        store.ChoosePaths("");
        store.RecoverInterruptedUpdate();
        store.OpenQDB_IND_Normal();
        store.PutCategorySetsInOrder();
        host.total = store.RecalculateTotalRecipes();
        toolHost.total = host.total;
        cats.strCategoriesFileName = store.strCategoriesFileName;
        cats.LoadCategories();
        store.EditMode = true;
    }

    Snapshot Read()
    {
        Snapshot s;
        for (int32_t n = 1; n <= store.TotalNumRecords; ++n)
            s.recipes.push_back(store.GetRecipeTitle(n) + "|" + store.GetRecipeRTF(n));
        if (const VirtualListItem* row = list.Item(kMyFavorites))
            s.favorites = row->Tag;
        if (const VirtualListItem* row = list.Item(kAllWithPictures))
            s.pictures = row->Tag;
        return s;
    }
};

struct Operation {
    const char* name;
    std::function<void(Session&)> run;
};

const std::string kLong = "{\\rtf1 " + std::string(3000, 'L') + "}";

const Operation kOperations[] = {
    {"add", [](Session& s) { s.store.AddRecipeTo_QDB_IND("Added recipe", "{\\rtf1 added text}"); }},
    {"in-place update", [](Session& s) { s.store.UpdateRecipe(3, "{\\rtf1 s}", "Short 3"); }},
    {"long rewrite (stock)", [](Session& s) { s.store.UpdateRecipe(2, kLong, "Long 2"); }},
    {"long rewrite (user)", [](Session& s) { s.store.UpdateRecipe(8, kLong, "Long 8"); }},
    {"delete", [](Session& s) { s.store.UpdateRecipe(9, "", ""); }},
    {"favorites", [](Session& s) { s.cats.AddToFavorites(5); }},
    {"pictures set", [](Session& s) { s.cats.AddToAllWithPicture(7); }},
    {"batch rewrite", [](Session& s) { s.tools.KillQuatationMarksInTitles(); }},
};

const int kErrors[] = {EIO, ENOSPC, EACCES, EPERM};

class FaultTest : public CrashFolderTest {
protected:
    void TearDown() override
    {
        SetFileCallHook(nullptr);
        CrashFolderTest::TearDown();
    }
};

TEST_F(FaultTest, EveryWriteCallOfEveryOperationFailsAndIsRetriedWithoutAMix)
{
    int cases = 0;
    std::map<std::string, int> byCall, byError;
    std::string table;
    for (const Operation& op : kOperations) {
        // The reference run: the calls the operation makes, the state in the
        // session before and after it, and the folder after a fresh start.
        std::string data = Fresh();
        std::vector<std::pair<FileCall, std::string>> calls;
        Snapshot sessionBefore, sessionAfter, diskBefore, diskAfter;
        std::map<std::string, std::string> bytesBefore, bytesAfter;
        {
            Session s(data);
            sessionBefore = s.Read();
            SetFileCallHook([&](FileCall call, const std::string& path) {
                calls.emplace_back(call, path);
                return 0;
            });
            op.run(s);
            SetFileCallHook(nullptr);
            for (const ShownMessage& m : s.msgs.shown)
                ASSERT_NE(m.icon, MsgIcon::Critical) << op.name << ": " << m.text;
            sessionAfter = s.Read();
        }
        {
            Session s(data);
            diskAfter = s.Read();
        }
        bytesAfter = Files(data);
        data = Fresh();
        {
            Session s(data);
            diskBefore = s.Read();
        }
        bytesBefore = Files(data);
        ASSERT_NE(sessionBefore, sessionAfter) << op.name;
        ASSERT_FALSE(calls.empty()) << op.name;

        std::map<FileCall, int> kinds;
        for (const auto& c : calls)
            ++kinds[c.first];
        table += std::string("\n  ") + op.name + ": " + std::to_string(calls.size()) + " calls (";
        for (const auto& [kind, count] : kinds)
            table += std::string(FileCallName(kind)) + " " + std::to_string(count) + " ";
        table.back() = ')';

        for (size_t at = 0; at < calls.size(); ++at) {
            for (const int err : kErrors) {
                for (const bool lasting : {false, true}) {
                    const std::string what = std::string(op.name) + ", " + FileCallName(calls[at].first) + " of \"" +
                                             fs::path(calls[at].second).filename().string() + "\" (call " +
                                             std::to_string(at + 1) + ") failing with " + std::strerror(err) +
                                             (lasting ? " for good" : " once");
                    data = Fresh();
                    Snapshot first, retried;
                    {
                        Session s(data);
                        // The call at `at` fails; for good, every later call
                        // on the same file fails the same way.
                        size_t seen = 0;
                        std::string failing;
                        SetFileCallHook([&](FileCall, const std::string& path) {
                            if (seen++ == at) {
                                failing = path;
                                return err;
                            }
                            return lasting && !failing.empty() && path == failing ? err : 0;
                        });
                        op.run(s);
                        first = s.Read();
                        if (!lasting)
                            SetFileCallHook(nullptr);
                        op.run(s);
                        retried = s.Read();
                        SetFileCallHook(nullptr);
                    }
                    Session restarted(data);
                    const Snapshot disk = restarted.Read();
                    const auto bytes = Files(data);

                    EXPECT_TRUE(first == sessionBefore || first == sessionAfter)
                        << what << ": after the failure the recipes read neither as before nor as after:\n"
                        << Describe(first) << "\nbefore:\n" << Describe(sessionBefore) << "\nafter:\n"
                        << Describe(sessionAfter);
                    EXPECT_TRUE(retried == sessionBefore || retried == sessionAfter)
                        << what << ": after the retry the recipes read neither as before nor as after:\n"
                        << Describe(retried);
                    EXPECT_TRUE(disk == diskBefore || disk == diskAfter)
                        << what << ": after a fresh start the recipes read neither as before nor as after:\n"
                        << Describe(disk) << "\nbefore:\n" << Describe(diskBefore) << "\nafter:\n" << Describe(diskAfter);
                    if (!lasting) {
                        EXPECT_EQ(disk, diskAfter) << what << ": the retry did not finish the operation";
                    }
                    if (bytes != bytesBefore && bytes != bytesAfter) {
                        std::string diff;
                        for (const auto& [name, content] : bytes) {
                            const auto b = bytesBefore.find(name), a = bytesAfter.find(name);
                            if ((b == bytesBefore.end() || b->second != content) &&
                                (a == bytesAfter.end() || a->second != content))
                                diff += "\n  " + name + " (" + std::to_string(content.size()) + " bytes)";
                        }
                        for (const auto& [name, content] : bytesBefore)
                            if (!bytes.count(name) && bytesAfter.count(name))
                                diff += "\n  " + name + " is missing";
                        ADD_FAILURE() << what << ": after a fresh start the stored bytes are neither as before "
                                      << "nor as after the operation:" << diff;
                    }
                    EXPECT_TRUE(restarted.msgs.shown.empty())
                        << what << ": message at start-up: " << restarted.msgs.shown[0].text;
                    EXPECT_EQ(restarted.store.DamagedFiles(), std::vector<std::string>{}) << what;
                    ++cases;
                    ++byCall[FileCallName(calls[at].first)];
                    ++byError[std::strerror(err)];
                    if (HasFailure())
                        return;
                }
            }
        }
    }
    std::printf("[ FAULTS   ] %d cases; calls made to fail by operation:%s\n", cases, table.c_str());
    for (const auto& [call, n] : byCall)
        std::printf("[ FAULTS   ]   %s: %d cases\n", call.c_str(), n);
    for (const auto& [err, n] : byError)
        std::printf("[ FAULTS   ]   %s: %d cases\n", err.c_str(), n);
    RecordProperty("cases", cases);
}

} // namespace
} // namespace bb::test

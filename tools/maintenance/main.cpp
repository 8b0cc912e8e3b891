// brinebook-maintenance <data-dir> <procedure>...: runs the database building
// and maintenance tools on a data folder, one after the other, and stops at
// the first that fails. Each message is printed the moment the tool gives it,
// on one line of its own, and answered with its first button (OK, Yes). When
// a display is at hand the tools' progress window shows the advance of each
// job; without one the tools run silently. The checks that show descriptions
// and pictures need the program's window and are not offered here.
#include "main_window/ProgressWindow.h"
#include "platform/DataFolderLock.h"
#include "platform/FileSystemObject.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"
#include "tools/sampledata/BuilderHost.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

class NoWait : public bb::WaitService {
public:
    void SetHourglass(bool) override {}
};

// Prints every message at once, its line breaks turned into blanks, and
// answers it with its first button.
class PrintedMessages : public bb::sample::CollectedMessages {
public:
    bb::MsgResult MsgBox(const std::string& text, bb::MsgButtons buttons, bb::MsgIcon icon,
                         const std::string& title) override
    {
        std::string line;
        for (char c : text) {
            if (c == '\r' || c == '\n') {
                if (!line.empty() && line.back() != ' ')
                    line += ' ';
            } else {
                line += c;
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        return CollectedMessages::MsgBox(text, buttons, icon, title);
    }
};

// The builder's host with the messages printed as they come and, on a
// display, the progress window.
class CommandHost : public bb::sample::BuilderHost {
public:
    PrintedMessages printed;
    std::unique_ptr<bb::ProgressWindow> window;
    bb::ProgressReporter& Progress() override { return window ? *window : BuilderHost::Progress(); }
    bb::MessageService& Messages() override { return printed; }
};

using Tool = std::function<bool(bb::MaintenanceTools&)>;

const std::map<std::string, Tool>& Tools()
{
    static const std::map<std::string, Tool> tools = {
        {"StoreRecipeisInFile", [](bb::MaintenanceTools& t) { return t.StoreRecipeisInFile(); }},
        {"StoreCatDInFile", [](bb::MaintenanceTools& t) { return t.StoreCatDInFile(); }},
        {"ReMakeAllCatD", [](bb::MaintenanceTools& t) { return t.ReMakeAllCatD(); }},
        {"MakeIndex", [](bb::MaintenanceTools& t) { return t.MakeIndex(); }},
        {"ReMakeAll", [](bb::MaintenanceTools& t) { return t.ReMakeAll(); }},
        {"MakeCategoriesFile", [](bb::MaintenanceTools& t) { return t.MakeCategoriesFile(); }},
        {"KillQuatationMarksInTitles", [](bb::MaintenanceTools& t) { return t.KillQuatationMarksInTitles(); }},
        {"FormatAllRecipes", [](bb::MaintenanceTools& t) { return t.FormatAllRecipes(); }},
        {"FormatAllRecipes_YelowTitles", [](bb::MaintenanceTools& t) { return t.FormatAllRecipes_YelowTitles(); }},
        {"GlobalReplace", [](bb::MaintenanceTools& t) { return t.GlobalReplace(); }},
        {"CheckAllCatDs", [](bb::MaintenanceTools& t) { return t.CheckAllCatDs(); }},
    };
    return tools;
}

// Procedures of this program's own, on the store alone.
using StoreTool = std::function<bool(bb::RecordStore&)>;

const std::map<std::string, StoreTool>& StoreTools()
{
    static const std::map<std::string, StoreTool> tools = {
        // The word index of the stock recipes, from their text as stored now:
        // after stock recipes were edited in edit mode, Find finds what they say.
        {"MakeWordIndex", [](bb::RecordStore& s) { bb::sample::WriteStockWordIndex(s); return true; }},
    };
    return tools;
}

bool IsProcedure(const std::string& name)
{
    return Tools().count(name) || StoreTools().count(name);
}

int Usage()
{
    std::fprintf(stderr, "usage: brinebook-maintenance <data-dir> <procedure>...\nprocedures:");
    for (const auto& [name, tool] : Tools())
        std::fprintf(stderr, " %s", name.c_str());
    for (const auto& [name, tool] : StoreTools())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // On a display the progress window is shown; when the display cannot be
    // reached, or there is none, the tools run without it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
        qputenv("QT_QPA_PLATFORM", display ? "xcb;offscreen" : "offscreen");
    }
    // The windows draw with the raster engine and never use OpenGL (as the
    // program's own; some displays' OpenGL draws nothing).
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    if (argc < 3)
        return Usage();
    for (int i = 2; i < argc; ++i)
        if (!IsProcedure(argv[i]))
            return Usage();
    const QDir data(QString::fromLocal8Bit(argv[1]));
    if (!data.exists()) {
        std::fprintf(stderr, "brinebook-maintenance: no data folder %s\n", argv[1]);
        return 1;
    }
    // The tools rewrite the cookbook's files: not while Brinebook (or another
    // run of the tools) has the cookbook open.
    const std::string folder = QDir::cleanPath(data.absolutePath()).toStdString() + "/";
    bb::DataFolderLock lock(folder);
    if (lock.TryLock() == bb::DataFolderLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "brinebook-maintenance: the cookbook in %s is in use by %s; close it first. Nothing was changed.\n",
                     folder.c_str(), lock.Holder().empty() ? "Brinebook" : lock.Holder().c_str());
        return 1;
    }
    try {
        CommandHost host;
        if (QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal")
            host.window = std::make_unique<bb::ProgressWindow>();
        NoWait wait;
        bb::FileSystemObject files;
        bb::RecordStore store(host.printed, wait, files);
        store.strPath = folder;
        store.strPathCD = store.strPath;
        store.DeriveFileNames();
        store.OpenQDB_IND_Normal();
        host.totalRecipes = store.RecalculateTotalRecipes();
        host.findRecipes = [&](const std::string& words) {
            return bb::sample::FindInWordIndex(store.strSearchQDBFileName, store.strSearchINDFileName, words);
        };
        bb::MaintenanceTools tools(store, host);
        for (int i = 2; i < argc; ++i) {
            const bool done =
                StoreTools().count(argv[i]) ? StoreTools().at(argv[i])(store) : Tools().at(argv[i])(tools);
            if (!done) {
                std::fprintf(stderr, "brinebook-maintenance: %s failed; its files were left as they were\n", argv[i]);
                return 1;
            }
            std::printf("%s: done\n", argv[i]);
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brinebook-maintenance: %s\n", e.what());
        return 1;
    }
}

// One cookbook, one writer. While a program has the cookbook open, a second
// copy of Brinebook (in this process or another) and the maintenance command
// are told so and write nothing: not the start-up's recovery and cleanup,
// which would undo the first copy's work in progress. A holder that crashed
// leaves its lock behind; the next program takes it over.
#include "platform/DataFolderLock.h"
#include "store/Categories.h"
#include "tests/main_window/MainWindowFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace bb::test {
namespace {

class TwoCopiesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Folder(8, StandardCategories());
    }

    // The work of a first copy in progress: a rebuilt pair being written.
    // The start-up of a copy that went on would remove it as a leftover.
    void WorkInProgress()
    {
        df.File("Data/Recipes Temp.qdb", "Recipe 1\r\n{\\rtf1 rebuilt}\r\n")
            .File("Data/Recipes Index Temp.ind", IndexBytes({1}));
    }

    std::string Favorites() const
    {
        for (const CategoryEntry& e : ParseCategories(df.Read("Data/Categories.ctg"), "Categories.ctg"))
            if (e.Name == kMyFavorites)
                return e.Value;
        return "<none>";
    }

    static QString Built(const char* program) { return QString(BRINEBOOK_BINARY_DIR) + program; }
    // The children's own leaks are not what these tests look at (under the
    // sanitizers a leak report would change their exit codes).
    static QProcessEnvironment ChildEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        return env;
    }
    // Runs a tool of the build on the data folder; its exit code and output.
    static int Run(const char* program, const QStringList& args, std::string& output)
    {
        QProcess p;
        p.setProcessEnvironment(ChildEnvironment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Built(program), args);
        if (!p.waitForFinished(120000))
            return -1;
        output = p.readAll().toStdString();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The maintenance command with one tool; FormatAllRecipes rewrites every
    // stock recipe.
    int Maintenance(const QString& tool, std::string& output)
    {
        return Run("/tools/maintenance/brinebook-maintenance", {QString::fromStdString(df.Data()), tool}, output);
    }
    std::string RecipeFiles() const
    {
        std::string all;
        for (const char* name : {"Recipes.qdb", "Recipes Index.ind", "Custom Recipes.qdb", "Custom Recipes Index.ind"})
            all += df.Read(std::string("Data/") + name) + "|";
        return all;
    }
    bool LockFileThere() const { return df.Has(std::string("Data/") + DataFolderLock::kFileName); }
};

TEST_F(TwoCopiesTest, ASecondWindowOnTheSameCookbookSaysSoAndWritesNothing)
{
    ASSERT_TRUE(Start("/E"));
    w->AddToFavorites(7);
    WorkInProgress();
    const auto before = df.Contents("Data/");

    ScriptedMessages second;
    MainWindow b({&second, &wait, &pump, &fs, &metrics});
    b.CurrentDirectory = df.Root();
    b.CommandLine = "/E";
    EXPECT_FALSE(b.Form_Load());
    ASSERT_EQ(second.shown.size(), 1u);
    EXPECT_EQ(second.shown[0].text, "The cookbook in \"" + df.Data() +
                                        "\" is already open in Brinebook.\r\n"
                                        "Go on in the window that is open, or close it and start again.");
    EXPECT_EQ(second.shown[0].title, "Brinebook");
    EXPECT_EQ(second.shown[0].icon, MsgIcon::None);
    EXPECT_TRUE(df.Contents("Data/") == before) << "the second copy changed the folder";

    // The first copy goes on; none of its favorites is lost.
    w->AddToFavorites(8);
    EXPECT_EQ(Favorites(), " 2 5 7 8 ");

    // Once it is closed, the cookbook opens again.
    w->close();
    w.reset();
    EXPECT_FALSE(LockFileThere());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
}

TEST_F(TwoCopiesTest, ALockLeftWithoutAHolderIsTakenOver)
{
    // A lock file cut short (a power cut while it was written) names no
    // holder: nobody has it open, so the next start takes it over.
    df.File(std::string("Data/") + DataFolderLock::kFileName, "");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
    EXPECT_TRUE(LockFileThere());
    w.reset();
    EXPECT_FALSE(LockFileThere());
}

TEST_F(TwoCopiesTest, ARunningProgramKeepsOtherProcessesOutUntilItIsGone)
{
    for (const char* program : {"/brinebook", "/tools/maintenance/brinebook-maintenance"})
        if (!QFileInfo::exists(Built(program)))
            GTEST_SKIP() << "the build has no " << program;
    // The first copy: the program itself, in a process of its own.
    QProcess first;
    first.setProcessEnvironment(ChildEnvironment());
    first.setWorkingDirectory(QString::fromStdString(df.Root()));
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(Built("/brinebook"), {"/E"});
    ASSERT_TRUE(first.waitForStarted(30000));
    QElapsedTimer waited;
    waited.start();
    while (!LockFileThere() && first.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(LockFileThere()) << "the program did not take the lock";
    // (The first copy's start-up may still be running: what it leaves in the
    // folder is its own business. The refused programs must not touch the
    // recipes.)
    const std::string recipes = RecipeFiles();

    // A second copy of the program and the maintenance command are refused.
    EXPECT_FALSE(Start("/E"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("is already open in Brinebook"), std::string::npos) << msgs.shown[0].text;
    w.reset();
    std::string said;
    EXPECT_NE(Maintenance("FormatAllRecipes", said), 0);
    EXPECT_NE(said.find("is in use by brinebook; close it first. Nothing was changed."), std::string::npos) << said;
    EXPECT_EQ(RecipeFiles(), recipes) << "a refused program changed the recipes";

    // The first copy crashes: its lock is left behind, and taken over.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(LockFileThere());
    msgs.shown.clear();
    ASSERT_TRUE(Start("/E"));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;

    // This window now holds the cookbook: the maintenance command waits for it.
    WorkInProgress();
    const auto held = df.Contents("Data/");
    EXPECT_NE(Maintenance("FormatAllRecipes", said), 0);
    EXPECT_NE(said.find("close it first. Nothing was changed."), std::string::npos) << said;
    EXPECT_TRUE(df.Contents("Data/") == held) << "the refused maintenance command changed the folder";
    w->close();
    w.reset();
    EXPECT_EQ(Maintenance("ReMakeAll", said), 0) << said;
}

} // namespace
} // namespace bb::test

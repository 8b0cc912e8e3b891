// Start-up and the files under the data folder when the folder's path holds a
// character outside ASCII ("José"): the path is the file system's own bytes
// (UTF-8 here), and every loader opens it under that name.
#include "editor/Artwork.h"
#include "editor/EditorHost.h"
#include "main_window/MainWindow.h"
#include "media/PlayerView.h"
#include "platform/BrowserPane.h"
#include "platform/FilePath.h"
#include "platform/FileSystemObject.h"
#include "platform/ImageBox.h"
#include "platform/ScreenMetrics.h"
#include "tests/media/FakeMediaEngine.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace bb::test {
namespace {

// "José/" in the file system's encoding.
const std::string kFolder = "Jos\xC3\xA9/";

// Builds a data folder under kFolder before each test, holding the recipe and custom pairs, the
// categories file, a help page, a video file and decodable pictures, so that every loader the
// window runs at start-up and later finds its file under the accented name.
class FolderNameTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages msgs;
    RecordingWait wait;
    HookPump pump;
    FileSystemObject fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;

    void SetUp() override
    {
        // The screen metrics are set before any window exists; TearDown clears them only after the
        // window is destroyed.
        SetScreen(&metrics);
        const std::string data = kFolder + "Data/";
        // Two stock recipes; the photograph of recipe 2 is written below as Food Photos/2.jpg, and
        // the test body opens it.
        df.Pair(data + "Recipes.qdb", data + "Recipes Index.ind",
                {{"Crab Cakes", "{\\rtf1 Crab Cakes\\par Fry them.}"}, {"Chowder", "{\\rtf1 Chowder\\par Stir.}"}});
        // An empty custom pair, so the custom store has both files to open but no recipes.
        df.Pair(data + "Custom Recipes.qdb", data + "Custom Recipes Index.ind", {});
        df.File(data + "Categories.ctg", CategoriesFileBytes(0, {{"MY FAVORITES", " 1 2 "},
                                                                 {"ALL RECIPES WITH PICTURES", " 2 "},
                                                                 {"BUYING AND PREPARATION TIPS", "TIPS"},
                                                                 {"VIDEO", "VIDEO"},
                                                                 {"KNOTS", "KNOTS"},
                                                                 {"ALL RECIPES", "*"}}));
        df.File(data + "Help.htm", "<html><body><h1>Brinebook help</h1></body></html>");
        df.File(data + "Pelorin Video.avi", "avi");
        df.Folder(data + "art");
        df.Folder(data + "Food Photos");
        // Real images are saved rather than placeholder bytes, because HasPicture only holds once
        // a file decodes.
        Picture(data + "RecipeView.jpg", "JPG");
        Picture(data + "Food Photos/2.jpg", "JPG");
        Picture(data + "art/main_imgWaterMark1.png", "PNG");
        Picture(data + "art/choice_ibEdit_normal.png", "PNG");
    }
    void TearDown() override
    {
        // The window goes first so that it never outlives the metrics it was given.
        w.reset();
        SetScreen(nullptr);
    }

    void Picture(const std::string& rel, const char* format)
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(30, 100, 120));
        // A failed save stops only this helper, but the failure message names the picture that
        // could not be written.
        ASSERT_TRUE(img.save(PathName(df.Path(rel)), format)) << rel;
    }

    // The pointers follow the member order of MainWindow::Services, so a reordering there needs
    // one here.
    MainWindow::Services Services() { return {&msgs, &wait, &pump, &fs, &metrics}; }

    bool Start(const std::string& currentDirectory)
    {
        w = std::make_unique<MainWindow>(Services());
        // CurrentDirectory must be set before Form_Load, which derives the data path from it; the
        // second test passes an empty string to make the window fall back on the process's current
        // directory.
        w->CurrentDirectory = currentDirectory;
        return w->Form_Load();
    }
};

TEST_F(FolderNameTest, TheProgramStartsAndLoadsEveryFileUnderAFolderNamedWithAnAccent)
{
    // The first message box's text is streamed on failure, with a guard for when no message was
    // shown.
    ASSERT_TRUE(Start(df.Path(kFolder))) << (msgs.Texts().empty() ? "" : msgs.Texts().front());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(w->imgBackGroundMain->HasPicture());
    EXPECT_TRUE(w->imgWaterMark[1]->HasPicture()) << "the artwork";
    EXPECT_FALSE(ArtPicture(w->EditorLink(), "choice_ibEdit_normal").isNull()) << "the editor's artwork";

    // A recipe's photograph.
    w->CurrentRecipe(2);
    w->ShowCurRecipePicture();
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
    EXPECT_TRUE(w->imgPicture->HasPicture());

    // The help page in the browser pane.
    w->ShowBrowser(w->strPath() + "Help.htm");
    ASSERT_NE(w->Browser, nullptr);
    EXPECT_TRUE(w->Browser->PageFound()) << w->Browser->CurrentFile().toStdString();
    EXPECT_TRUE(w->Browser->toPlainText().contains("Brinebook help"));

    // The video: found there and given to the player under its real name.
    w->CreateMediaControls();
    // The fake engine replaces the real one before ShowMovie, so no real media decoding takes
    // place.
    w->Player1()->SetEngine(std::make_unique<FakeMediaEngine>());
    w->ShowMovie();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.Texts().front();
    // Comparing against PathName of the same path shows that the accented name reached the player
    // unchanged.
    EXPECT_EQ(w->Player1()->FileName(), PathName(df.Path(kFolder + "Data/Pelorin Video.avi")));
}

TEST_F(FolderNameTest, TheCurrentDirectoryOfTheProcessIsReadAsAPath)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(PathName(df.Path(kFolder))));
    const bool started = Start("");
    // The old directory is restored before any assertion, so a failed start cannot leave later
    // tests running inside the accented folder.
    QDir::setCurrent(before);
    ASSERT_TRUE(started) << (msgs.Texts().empty() ? "" : msgs.Texts().front());
    // With an empty CurrentDirectory, the data path is the process's directory plus "Data/".
    EXPECT_EQ(w->strPath(), df.Path(kFolder + "Data/"));
    EXPECT_TRUE(w->imgBackGroundMain->HasPicture());
}

} // namespace
} // namespace bb::test

// The views of the right-hand pane that show no recipe of their own (a
// document, the help page, the video): the number label and the two picture
// buttons under them, what those buttons and Print then do.
#include "media/PlayerView.h"
#include "platform/BrowserPane.h"
#include "tests/main_window/PrintFixture.h"
#include "tests/main_window/ReadingTestFixture.h"
#include "tests/media/FakeMediaEngine.h"

#include <QFrame>

#include <functional>

namespace bb::test {
namespace {

class OtherViewsTest : public ReadingTest {
public:
    void Open(const std::string& category)
    {
        std::string name = category;
        w->SimulateCategoryClick(name);
    }

protected:
    QTemporaryDir out;
    PdfPrintDialog dialog;
    PlayerView* player = nullptr;

    void SetUp() override
    {
        ReadingTest::SetUp();
        df.File("Data/Knots.htm", "<html><body><h1>Bowline knot</h1></body></html>");
        df.File("Data/SEAFOOD-buying and prep.htm", "<html><body><h1>Buying fish</h1></body></html>");
        df.File("Data/Help.htm", "<html><body><h1>Help page</h1></body></html>");
        df.File("Data/Pelorin Video.avi", "avi");
        dialog.file = out.filePath("printed.pdf");
        ASSERT_TRUE(Start());
        w->PrintDialog = dialog.Seam();
        w->CreateMediaControls();
        player = w->Player1();
        player->SetEngine(std::make_unique<FakeMediaEngine>());
    }

    // Recipe n of "CRAB" on show: its picture, or its text.
    void ShowCrabRecipe(int n, bool picture)
    {
        Open("CRAB");
        w->SimulateChoiceClick(std::to_string(n));
        if (!picture)
            w->ibRecipeButton_Click();
        ASSERT_EQ(w->RightPane, picture ? MainWindow::Pane::Picture : MainWindow::Pane::Text);
    }

    // A press on a picture button as the user makes it.
    void Press(PictureButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
};

struct ViewCase {
    const char* name;
    int recipe;           // the recipe of "CRAB" on show before
    bool picture;         // its picture (else its text)
    std::function<void(OtherViewsTest&, MainWindow&)> open;
    MainWindow::Pane pane;
    const char* label;    // the number label in the view
    int recipeState;      // the picture buttons' states: 0 works, 2 dimmed
    int photoState;
};

TEST_F(OtherViewsTest, ThePictureButtonsFollowTheViewOnShow)
{
    const auto category = [](const char* name) {
        return [name](OtherViewsTest& t, MainWindow&) { t.Open(name); };
    };
    const auto help = [](OtherViewsTest&, MainWindow& m) { m.ibHelp_Click(); };
    const std::vector<ViewCase> cases = {
        // Chapters and document entries are no recipes: none is current.
        {"KNOTS after a picture", 3, true, category("KNOTS"), MainWindow::Pane::Browser, "", 2, 2},
        {"KNOTS after a text", 3, false, category("KNOTS"), MainWindow::Pane::Browser, "", 2, 2},
        {"TIPS after a text", 3, false, category("BUYING AND PREPARATION TIPS"), MainWindow::Pane::Browser, "", 2,
         2},
        {"VIDEO after a picture", 3, true, category("VIDEO"), MainWindow::Pane::Player, "", 2, 2},
        // The help page leaves the recipe current: both of its views are a press away.
        {"Help after a text", 3, false, help, MainWindow::Pane::Browser, "# 3", 0, 0},
        {"Help after a picture", 3, true, help, MainWindow::Pane::Browser, "# 3", 0, 0},
        {"Help for a recipe without a picture", 2, false, help, MainWindow::Pane::Browser, "# 2", 0, 2},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowCrabRecipe(c.recipe, c.picture);
        const QString crab = w->lblCategory->text();   // indented, as in the list
        c.open(*this, *w);
        ASSERT_EQ(w->RightPane, c.pane);
        const QString heading = w->lblCategory->text();
        EXPECT_EQ(w->lblRecipeNum->text(), c.label);
        EXPECT_EQ(w->ibRecipeButton->State(), c.recipeState);
        EXPECT_EQ(w->ibPhotoButton->State(), c.photoState);

        // A dimmed button does nothing; a working one shows the recipe's
        // view under the heading of the category it was opened from.
        Press(w->ibPhotoButton);
        if (c.photoState == 2) {
            EXPECT_EQ(w->RightPane, c.pane);
            EXPECT_EQ(w->lblCategory->text(), heading);
            EXPECT_TRUE(w->frPic->isHidden());
        } else {
            EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
            EXPECT_EQ(w->lblCategory->text(), crab);
            EXPECT_EQ(w->strPictureFileName, df.Path("Data/Food Photos/3.jpg"));
            c.open(*this, *w);
        }
        Press(w->ibRecipeButton);
        if (c.recipeState == 2) {
            EXPECT_EQ(w->RightPane, c.pane);
            EXPECT_EQ(w->lblCategory->text(), heading);
        } else {
            EXPECT_EQ(w->RightPane, MainWindow::Pane::Text);
            EXPECT_EQ(w->lblCategory->text(), crab);
            EXPECT_EQ(w->PaneRecipe(), c.recipe);
        }
    }
}

// The video is no recipe: Print asks for one and leaves the video playing.
TEST_F(OtherViewsTest, PrintDuringTheVideoAsksForARecipe)
{
    ShowCrabRecipe(2, false);
    Open("VIDEO");
    ASSERT_EQ(w->RightPane, MainWindow::Pane::Player);
    ASSERT_EQ(player->PlayState(), 2);

    w->ibPrint_Click();

    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"Please, select a recipe you want to print."});
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_FALSE(QFileInfo::exists(dialog.file));
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Player);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->PlayState(), 2);
    EXPECT_EQ(w->lblCategory->text(), "VIDEO");
}

} // namespace
} // namespace bb::test

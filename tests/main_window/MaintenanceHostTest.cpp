// The maintenance tools on the main window: they work in its reading pane,
// report through the progress window, and walk its category list and
// descriptions.
#include "main_window/MaintenanceHost.h"
#include "main_window/ProgressWindow.h"
#include "platform/ImageBox.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/Rtf.h"
#include "store/RecordStore.h"
#include "tests/main_window/MainWindowFixture.h"

#include <QLabel>
#include <QTextBlock>

namespace bb::test {
namespace {

// Three stock recipes, the standard categories, three category descriptions and one food photo,
// then a started window with maintenance tools bound to it.
class Maintenance : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Folder(3, StandardCategories());
        // The first description title is the one the outline check is expected to write to the
        // log.
        df.Pair("Data/CategyD.qdb", "Data/CategyD Index.ind",
                {{"Crab family", "{\\rtf1 Crabs.}\r\n\r\n\\qqk"},
                 {"Crab", "{\\rtf1 Blue crab.}\r\n\r\n\\qqk"},
                 {"Oysters", "{\\rtf1 Oysters.}\r\n\r\n\\qqk"}});
        df.Folder("Data/Food Photos");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::red);
        // This photo is the one the pictures check is expected to leave in the window.
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path("Data/Food Photos/Oysters.jpg")), "JPG"));
        ASSERT_TRUE(Start());
        // The host takes the window, which exists only after Start; the tools take the window's
        // store and that host.
        host = MakeMainWindowMaintenanceHost(*w);
        tools = std::make_unique<MaintenanceTools>(*w->Store, *host);
    }
    std::unique_ptr<MainWindowMaintenanceHost> host;
    std::unique_ptr<MaintenanceTools> tools;
};

TEST_F(Maintenance, ABatchRewriteWorksInTheReadingPane)
{
    int shown = 0;
    // Counts Show events on the host window and returns false, so every event still reaches the
    // window.
    struct Spy : QObject {
        int* shown;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                ++*shown;
            return false;
        }
    } spy;
    spy.shown = &shown;
    host->Window().installEventFilter(&spy);
    // One scripted OK answers the message box that reports the end of the rewrite.
    msgs.answers = {MsgResult::OK};
    ASSERT_TRUE(tools->FormatAllRecipes());
    EXPECT_EQ(msgs.Texts().back(), "Formatting is done.\r(0 blank recipes found.)");
    // The progress window is shown once and hidden again by the end.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(host->Window().isVisible());
    // The title keeps the last recipe the rewrite reported: number 3 of 3.
    EXPECT_EQ(w->windowTitle(), "Formating Recipe # 3");
    for (int32_t n = 1; n <= 3; ++n) {
        QTextDocument doc;
        ReadRtf(w->Store->GetRecipeRTF(n), doc);
        EXPECT_EQ(doc.begin().text(), QString("text %1").arg(n));
        // Each recipe keeps its text but is rewritten at 12 points.
        EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontPointSize(), 12) << n;
    }
}

TEST_F(Maintenance, TheChecksWalkTheCategoryListAndTheDescriptions)
{
    ASSERT_TRUE(tools->CheckCatD_OutlineFromLvw1());
    const std::string log = df.Read("Data/Maintenance Log.txt");
    EXPECT_NE(log.find("Crab family\r\n"), std::string::npos) << log;

    ASSERT_TRUE(tools->TestAllCategoriesForPictures());
    // The pictures check leaves the window in description mode with an empty category label.
    EXPECT_TRUE(w->booEncyclopediaMode);
    EXPECT_EQ(w->lblCategory->text(), "");
    EXPECT_NE(w->strPictureFileName.find("Oysters.jpg"), std::string::npos);
    EXPECT_FALSE(host->Window().isVisible());
}

} // namespace
} // namespace bb::test

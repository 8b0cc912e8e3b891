// Commands on a window after its real start-up: the favorites entries of the
// pop-up menu and the category descriptions of the categories file's rows.
#include <QDir>
#include <QImage>
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"
#include "platform/RichTextBox.h"
#include "store/RecordStore.h"

namespace bb::test {
namespace {

std::string DescriptionRecord(const std::string& title, const std::string& text)
{
    return title + "\r\n{\\rtf1 " + text + "\\par}\r\n\r\n\\qqk\r\n";
}

class NavigationStartupTest : public MainWindowTest {
protected:
    void Descriptions(const std::vector<std::pair<std::string, std::string>>& records)
    {
        std::string qdb;
        std::vector<int32_t> entries;
        for (const auto& [title, text] : records) {
            entries.push_back(int32_t(qdb.size() + 1));
            qdb += DescriptionRecord(title, text);
        }
        df.File("Data/CategyD.qdb", qdb).File("Data/CategyD Index.ind", IndexBytes(entries));
    }

    std::string SelectedTag() { return L(2).Row(L(2).SelectedIndex()).Tag.toStdString(); }
};

TEST_F(NavigationStartupTest, PopUpMenuAddsAndRemovesFavoritesAndTheFavoritesListFollows)
{
    Folder(8, StandardCategories());
    Descriptions({});
    ASSERT_TRUE(Start());
    ASSERT_EQ(w->lblCategory->text(), "MY FAVORITES");
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"2", "5"}));

    // Removing the selected favorite takes its row away and opens the next.
    w->mnuPopUpRemoveFromFavorites_Click();
    EXPECT_FALSE(w->IsInFavorites(2));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(w->CurrentRecipe(), 5);

    // The last favorite goes: nothing is current any more.
    w->mnuPopUpRemoveFromFavorites_Click();
    EXPECT_EQ(L(2).RowCount(), 0);
    EXPECT_EQ(w->CurrentRecipe(), -1);

    // Adding from another category.
    std::string crab = "CRAB";
    w->SimulateCategoryClick(crab);
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
    w->SelectedKey[2] = "3";
    w->HighlightSelected(2, false);
    ASSERT_EQ(SelectedTag(), "3");
    w->mnuPopUpAddToFavorites_Click();
    EXPECT_TRUE(w->IsInFavorites(3));
}

TEST_F(NavigationStartupTest, OpeningAnIndentedCategoryShowsItsDescriptionWithItsFamily)
{
    Folder(8, StandardCategories());
    Descriptions({{"Crustacean Family", "Crustaceans."}, {"Lobster", "Lobsters."}, {"Crab", "Crabs."}});
    ASSERT_TRUE(Start());
    QDir().mkpath(QString::fromStdString(w->strStockPicturePath()));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(QString::fromStdString(w->strStockPicturePath() + "Crab.jpg")));

    std::string crab = "CRAB";
    w->SimulateCategoryClick(crab);
    EXPECT_EQ(w->lblCategory->text(), "     CRAB");
    EXPECT_TRUE(w->EncyclopediaMode());
    EXPECT_EQ(w->CurrentCatD, 3);
    EXPECT_EQ(w->rtbSee->toPlainText().trimmed(), "Crustaceans.\n\nCrabs.");
    EXPECT_FALSE(w->rtbSee->isHidden());
    EXPECT_EQ(w->lblFamily->text(), "2 of 2");
    EXPECT_FALSE(w->lblFamily->isHidden());
    EXPECT_EQ(w->strPictureFileName, w->strStockPicturePath() + "Crab.jpg");
    EXPECT_EQ(w->imgPicture->toolTip(), "Click to see a recipe of      CRAB category.");

    // Leaving the description view hides the family controls; the picture
    // then offers the recipe.
    w->EncyclopediaMode(false);
    EXPECT_TRUE(w->lblFamily->isHidden());
    EXPECT_EQ(w->imgPicture->toolTip(), "Click to see recipe.");
}

} // namespace
} // namespace bb::test

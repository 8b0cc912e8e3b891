// The category encyclopedia: finding a category's description in its family,
// the family label and buttons, and stepping through a family.
#include <QDir>
#include <QImage>
#include "tests/main_window/NavigationTestFixture.h"

#include <QImage>

namespace bb::test {
namespace {

std::string Rtf(const std::string& text)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + text + "\\par}";
}

// A stray entry before the first header, a family of three, a family of one
// member, and a family of two at the end of the store.
const std::vector<std::pair<std::string, std::string>> kDescriptions = {
    {"Stray Cod", Rtf("Cod text.")},                  // 1
    {"Salmon Family", Rtf("Salmon family text.")},    // 2
    {"Atlantic Salmon", Rtf("Atlantic text.")},       // 3
    {"Coho Salmon", Rtf("Coho text.")},               // 4
    {"Sockeye", Rtf("Sockeye text.")},                // 5
    {"Flatfish Family", Rtf("Flatfish text.")},       // 6
    {"Halibut", Rtf("Halibut text.")},                // 7
    {"Shark Family", Rtf("Shark text.")},             // 8
    {"Mako", Rtf("Mako text.")},                      // 9
    {"Blue Shark", Rtf("Blue shark text.")},          // 10, the last record
};

class EncyclopediaTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build(6, {{"MY FAVORITES", " 1 "}, {"COHO SALMON", " 2 3 "}, {"ALL RECIPES WITH PICTURES", " 4 "}},
              5, 5, kDescriptions);
    }

    void Show(const std::string& name)
    {
        std::string n = name;
        w->ShowCatD(n);
    }

    // What the family label shows, "" when it is hidden.
    QString Label() { return w->lblFamily->isHidden() ? QString() : w->lblFamily->text(); }
    bool LeftShown() { return !w->ibELeft->isHidden(); }
    bool RightShown() { return !w->ibERight->isHidden(); }
    QString Pane() { return w->rtbSee->isHidden() ? QString("(hidden)") : w->rtbSee->toPlainText().trimmed(); }
};

struct FindCase {
    const char* name;
    int shown;          // CurrentCatD
    const char* label;  // "" = hidden
    bool left;
    bool right;
    const char* pane;   // the pane's text, "(hidden)" when hidden
    const char* picture;
};

const FindCase kFind[] = {
    {"Coho Salmon", 4, "2 of 3", true, true, "Salmon family text.\n\nCoho text.", "Coho Salmon"},
    {"     ATLANTIC SALMON", 3, "1 of 3", false, true, "Salmon family text.\n\nAtlantic text.", "Atlantic Salmon"},
    {"sockeye", 5, "3 of 3", true, false, "Salmon family text.\n\nSockeye text.", "Sockeye"},
    // The header matches, then a member of its family that matches too.
    {"salmon", 3, "1 of 3", false, true, "Salmon family text.\n\nAtlantic text.", "Atlantic Salmon"},
    // An entry before the first header belongs to no family.
    {"stray cod", 1, "", false, false, "Cod text.", "Stray Cod"},
    // A header alone.
    {"flatfish", 6, "", false, false, "Flatfish text.", "Flatfish Family"},
    // A family of one member.
    {"halibut", 7, "", false, false, "Flatfish text.\n\nHalibut text.", "Halibut"},
    // A middle record and the last record of the store: their closing lines
    // (the last without its final line feed) are not shown.
    {"mako", 9, "1 of 2", false, true, "Shark text.\n\nMako text.", "Mako"},
    {"blue", 10, "2 of 2", true, false, "Shark text.\n\nBlue shark text.", "Blue Shark"},
    // No match: the pane stays hidden, the picture is named by the category.
    {"lobster", 0, "", false, false, "(hidden)", "lobster"},
};

TEST_F(EncyclopediaTest, FindsTheDescriptionInItsFamilyAndShowsItsPlace)
{
    for (const FindCase& c : kFind) {
        SCOPED_TRACE(c.name);
        // Each case starts from a member of another family with its controls shown.
        Show("Mako");
        ASSERT_EQ(Label(), "1 of 2");

        // The picture of the entry exists, so the lookup keeps its name.
        QDir().mkpath(QString::fromStdString(w->strStockPicturePath()));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString(w->strStockPicturePath() + c.picture + ".jpg")));
        Show(c.name);
        EXPECT_EQ(w->CurrentCatD, c.shown);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(LeftShown(), c.left);
        EXPECT_EQ(RightShown(), c.right);
        EXPECT_EQ(Pane(), c.pane);
        EXPECT_FALSE(w->rtbSee->toPlainText().contains("qqk"));
        EXPECT_EQ(w->strPictureFileName, w->strStockPicturePath() + c.picture + ".jpg");
        EXPECT_TRUE(w->EncyclopediaMode());
    }
}

TEST_F(EncyclopediaTest, SteppingStaysInsideTheFamilyAndBeepsAtItsEnds)
{
    Show("Coho Salmon");
    w->ShowNextCat(false);
    EXPECT_EQ(w->CurrentCatD, 5);
    EXPECT_EQ(Label(), "3 of 3");
    EXPECT_TRUE(LeftShown());
    EXPECT_FALSE(RightShown());
    EXPECT_EQ(Pane(), "Sockeye text.");   // the member alone
    EXPECT_EQ(beeps, 0);

    // Onto the next family's header: refused.
    w->ShowNextCat(false);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(w->CurrentCatD, 5);
    EXPECT_EQ(Pane(), "Sockeye text.");

    w->ShowNextCat(true);
    w->ShowNextCat(true);
    EXPECT_EQ(w->CurrentCatD, 3);
    EXPECT_EQ(Label(), "1 of 3");
    EXPECT_FALSE(LeftShown());
    // Onto this family's header: refused.
    w->ShowNextCat(true);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(w->CurrentCatD, 3);

    // The last member of the store's last family: nothing beyond the store.
    Show("Blue Shark");
    w->ShowNextCat(false);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(w->CurrentCatD, 10);
    w->ShowNextCat(true);
    EXPECT_EQ(w->CurrentCatD, 9);
    EXPECT_EQ(Pane(), "Mako text.");

    // An entry of no family, a family of one, a header, no entry: every step refused.
    for (const char* name : {"Stray Cod", "Halibut", "Flatfish", "lobster"}) {
        SCOPED_TRACE(name);
        Show(name);
        const int shown = w->CurrentCatD;
        const int before = beeps;
        w->ShowNextCat(true);
        w->ShowNextCat(false);
        EXPECT_EQ(beeps, before + 2);
        EXPECT_EQ(w->CurrentCatD, shown);
    }
}

// Each page of a family is headed by its own entry; the category's name
// comes back with a recipe of the category.
TEST_F(EncyclopediaTest, EachPageOfAFamilyHasItsOwnHeading)
{
    std::string name = "COHO SALMON";
    w->SimulateCategoryClick(name);
    ASSERT_EQ(Label(), "2 of 3");
    ASSERT_EQ(w->lblCategory->text(), "COHO SALMON");
    struct Step {
        bool back;
        const char* label;
        const char* heading;
    };
    const Step steps[] = {
        {false, "3 of 3", "SOCKEYE"},
        {false, "3 of 3", "SOCKEYE"},   // refused at the family's end
        {true, "2 of 3", "COHO SALMON"},
        {true, "1 of 3", "ATLANTIC SALMON"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.heading);
        w->ShowNextCat(s.back);
        EXPECT_EQ(Label(), s.label);
        EXPECT_EQ(w->lblCategory->text(), s.heading);
        // The picture still leads to a recipe of the category.
        EXPECT_EQ(w->imgPicture->toolTip(), "Click to see a recipe of COHO SALMON category.");
    }

    w->imgPicture_Click();
    EXPECT_FALSE(w->EncyclopediaMode());
    EXPECT_EQ(w->CurrentRecipe(), 2);
    EXPECT_EQ(w->lblCategory->text(), "COHO SALMON");
}

TEST_F(EncyclopediaTest, TheButtonsStepOnRelease)
{
    Show("Atlantic Salmon");
    w->ibERight->setGeometry(600, 100, 40, 40);
    QTest::mouseClick(w->ibERight, Qt::LeftButton);
    EXPECT_EQ(w->CurrentCatD, 4);
    EXPECT_EQ(Label(), "2 of 3");
    w->ibELeft->setGeometry(550, 100, 40, 40);
    QTest::mouseClick(w->ibELeft, Qt::LeftButton);
    EXPECT_EQ(w->CurrentCatD, 3);
}

TEST_F(EncyclopediaTest, OpeningACategoryShowsItsDescriptionExceptForThePicturesSet)
{
    std::string name = "COHO SALMON";
    w->SimulateCategoryClick(name);
    EXPECT_EQ(Pane(), "Salmon family text.\n\nCoho text.");
    EXPECT_EQ(Label(), "2 of 3");
    EXPECT_TRUE(w->EncyclopediaMode());

    w->EncyclopediaMode(false);
    w->strPictureFileName.clear();
    name = "ALL RECIPES WITH PICTURES";
    w->SimulateCategoryClick(name);
    EXPECT_FALSE(w->EncyclopediaMode());
    EXPECT_EQ(w->strPictureFileName, "");
}

TEST_F(EncyclopediaTest, TheModeLoadsTheOverlayOnceAndDropsItWhenItEnds)
{
    QImage overlay(8, 8, QImage::Format_RGB32);
    overlay.fill(Qt::darkBlue);
    ASSERT_TRUE(overlay.save(QString::fromStdString(df.Data() + "EModePach.jpg")));
    w->lblCategory->setText("SALMON");

    w->EncyclopediaMode(true);
    EXPECT_EQ(w->imgWaterMark[3]->Picture().size(), QSize(8, 8));
    EXPECT_EQ(w->imgPicture->toolTip(), "Click to see a recipe of SALMON category.");
    // Entering again does not load it again: a picture set meanwhile stays.
    QPixmap other(4, 4);
    other.fill(Qt::red);
    w->imgWaterMark[3]->SetPicture(other);
    w->EncyclopediaMode(true);
    EXPECT_EQ(w->imgWaterMark[3]->Picture().size(), QSize(4, 4));

    Show("Coho Salmon");
    ASSERT_FALSE(w->lblFamily->isHidden());
    w->EncyclopediaMode(false);
    EXPECT_FALSE(w->imgWaterMark[3]->HasPicture());
    EXPECT_TRUE(w->lblFamily->isHidden());
    EXPECT_TRUE(w->ibELeft->isHidden());
    EXPECT_TRUE(w->ibERight->isHidden());
    EXPECT_FALSE(w->EncyclopediaMode());

    // A missing overlay is passed over.
    df.Remove("Data/EModePach.jpg");
    w->EncyclopediaMode(true);
    EXPECT_TRUE(w->EncyclopediaMode());
    EXPECT_FALSE(w->imgWaterMark[3]->HasPicture());
}

} // namespace
} // namespace bb::test

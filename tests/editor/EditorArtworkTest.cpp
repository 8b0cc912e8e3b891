// The choice dialog and the recipe editor take their background and button
// pictures from the data folder's "art/" folder; a missing picture leaves its
// control as it was.
#include "tests/editor/EditorFixture.h"

#include "platform/PictureButton.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace bb::test {
namespace {

const QColor kBackground(30, 120, 200);
const QColor kNormal(250, 240, 200);
const QColor kPressed(200, 170, 110);
const QColor kDisabled(170, 180, 190);
const QColor kCancel(20, 70, 120);

class EditorArtworkTest : public EditorTest {
protected:
    // A one-colour picture in the fixture's art folder.
    void Art(const std::string& name, const QColor& color, QSize size = QSize(60, 30))
    {
        df.Folder("Data/art");
        QImage img(size, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path("Data/art/" + name + ".png")), "PNG"));
    }
};

// The colour of a button's face beside its (centred) caption.
QColor Face(QWidget& b)
{
    return b.grab().toImage().pixelColor(4, b.height() / 2);
}

// True when the caption is drawn in a dark colour somewhere on the button.
bool HasDarkText(QWidget& b)
{
    const QImage img = b.grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 60)
                return true;
    return false;
}

TEST_F(EditorArtworkTest, ChoiceDialogDrawsItsPictures)
{
    Folder({"Mine 5"}, " 2 5 ");
    Art("choice_background", kBackground, QSize(480, 336));
    Art("choice_ibEdit_normal", kNormal);
    Art("choice_ibEdit_pressed", kPressed);
    Art("choice_ibEdit_disabled", kDisabled);
    Art("choice_CancelButton_normal", kCancel);   // no pressed picture
    // "Create New Recipe" has no pictures at all.

    struct Case {
        int current;
        QColor edit;   // the Edit button's face
    };
    for (const Case& c : {Case{5, kNormal}, Case{2, kDisabled}}) {
        SCOPED_TRACE(c.current);
        ASSERT_TRUE(Start());
        w->CurrentRecipe(c.current);
        bool ran = false;
        Choice([&](AddChoiceDialog& d) {
            ran = true;
            EXPECT_EQ(d.grab().toImage().pixelColor(2, 2), kBackground);
            EXPECT_EQ(Face(*d.ibEdit), c.edit);
            EXPECT_EQ(Face(*d.CancelButton), kCancel);
            EXPECT_NE(Face(*d.ibAddNewRecipe), kBackground);   // a plain button
            // Captions and states are as without pictures.
            EXPECT_EQ(d.CancelButton->Caption(), "Cancel");
            EXPECT_EQ(d.ibAddNewRecipe->Caption(), "Create New Recipe");
            EXPECT_EQ(d.ibEdit->State(), c.current == 5 ? 0 : 2);
            if (c.current == 5) {
                EXPECT_EQ(d.ibEdit->Caption(), "&Edit Recipe #5");
                EXPECT_TRUE(HasDarkText(*d.ibEdit));
                // Held down, the button shows its pressed picture; let go
                // outside, it clicks nothing.
                QTest::mousePress(d.ibEdit, Qt::LeftButton, {}, QPoint(4, 4));
                EXPECT_EQ(Face(*d.ibEdit), kPressed);
                QTest::mouseMove(d.ibEdit, QPoint(-20, -20));
                QTest::mouseRelease(d.ibEdit, Qt::LeftButton, {}, QPoint(-20, -20));
                EXPECT_EQ(Face(*d.ibEdit), kNormal);
            }
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(EditorArtworkTest, EditorDrawsItsPictures)
{
    Folder();
    Art("editor_background", kBackground, QSize(651, 721));
    Art("editor_ibAdd_normal", kNormal);
    Art("editor_ibAdd_pressed", kPressed);
    Art("editor_ibCancel_normal", kCancel);
    // Print has no picture: it keeps its caption.
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();

    const QImage shot = e.grab().toImage();
    const int top = e.menuBar->height();
    EXPECT_EQ(shot.pixelColor(3, top + 3), kBackground);
    // The boxes let the picture's paper show through.
    const QPoint inTitle = e.rtbTitle->geometry().bottomRight() - QPoint(3, 3);
    EXPECT_EQ(shot.pixelColor(inTitle), kBackground);

    EXPECT_EQ(Face(*e.ibAdd), kNormal);
    EXPECT_EQ(e.ibAdd->Caption(), "Add");
    EXPECT_TRUE(HasDarkText(*e.ibAdd));
    // Cancel's picture carries its own lettering.
    EXPECT_EQ(Face(*e.ibCancel), kCancel);
    EXPECT_EQ(e.ibCancel->Caption(), "");
    EXPECT_EQ(e.ibCancel->accessibleName(), "Cancel");
    EXPECT_EQ(e.ibPrint->Caption(), "Print");

    // Cancel still closes the window.
    QTest::mouseClick(e.ibCancel, Qt::LeftButton, {}, QPoint(4, 4));
    Flush();
    EXPECT_EQ(Editor(), nullptr);
}

} // namespace
} // namespace bb::test

// What the main window draws stays where the user expects it at every size,
// from the maximized window on a large screen down to the smallest window the
// program allows: the reading pane's bar inside the pane's panel, titles
// drawn whole while the panel has room for them, every text of the lists and
// the heading over the pane at 4.5 : 1 or better against what lies beneath it,
// the reference documents' text as large as the reading pane's, the buttons'
// captions large enough to read at the smallest size.
#include "tests/main_window/MainWindowFixture.h"

#include "platform/BrowserPane.h"
#include "platform/Contrast.h"

#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"

#include <QFile>
#include <QFontInfo>
#include <QTextCursor>
#include <QTest>

namespace bb::test {
namespace {

// Client sizes: maximized on 1600 x 1200 under a window manager, the design
// size, and the smallest window on that screen (work area / 2.3, 3 : 4).
struct ClientSize {
    const char* name;
    int width, height;
};
constexpr ClientSize kSizes[] = {
    {"maximized on 1600 x 1200", 1600, 1162},
    {"1280 x 960", 1280, 960},
    {"the smallest window", 696, 503},
};

// A recipe far longer than any pane.
std::string LongRecipe(const std::string& title)
{
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " + title + "\\par\r\n";
    for (int i = 1; i <= 80; ++i)
        s += "Step " + std::to_string(i) + ": stir the pot and taste the broth once more.\\par\r\n";
    return s + "}";
}

class LooksTest : public MainWindowTest {
protected:
    // The program's own pictures, as the sample data ships them.
    void Artwork(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            QFile f(QString(BRINEBOOK_SOURCE_DIR) + "/sample/art/" + QString::fromStdString(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            df.File("Data/art/" + name, f.readAll().toStdString());
        }
    }
    void ListArtwork() { Artwork({"main_imgWaterMark1.png", "main_imgWaterMark2.png"}); }
    void StartWithLongRecipe()
    {
        df.Stock({{"Long Chowder", LongRecipe("Long Chowder")}, {"Short", "{\\rtf1 Short\\par fits.}"}});
        Custom({});
        Categories(StandardCategories());
        Background();
        ASSERT_TRUE(Start());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void LayOut(const ClientSize& size)
    {
        w->resize(size.width, size.height);
        w->ResizeIt();
    }
};

TEST_F(LooksTest, ThePaneBarStandsInsideThePanelAboveTheStatusStrip)
{
    StartWithLongRecipe();
    for (const ClientSize& size : kSizes) {
        for (const bool description : {false, true}) {
            SCOPED_TRACE(std::string(size.name) + (description ? ", a long description" : ", a long recipe"));
            LayOut(size);
            if (description) {
                w->EncyclopediaMode(true);
                w->rtbSee->Text(QString("A long description.\n").repeated(80));
                w->PlaceRtbCat();
            } else {
                w->EncyclopediaMode(false);
                int recipe = 1;
                w->ShowRecipe(recipe);
            }
            ASSERT_TRUE(w->ibRecipeDown->isVisible()) << "the text is longer than the pane";

            // The panel drawn behind the pane is the browser's shape; in the
            // description mode the bar starts at the text's top.
            const QRect panel = w->ShapeBrowser->geometry();
            const int top = description ? w->rtbSee->y() : panel.top();
            const std::pair<const char*, QWidget*> parts[] = {
                {"up button", w->ibRecipeUp},     {"track", w->lblScroll[3]}, {"thumb", w->imgGarlic[3]},
                {"track picture", w->imgScroll[3]}, {"down button", w->ibRecipeDown},
            };
            for (const auto& [name, part] : parts) {
                EXPECT_TRUE(part->isVisible()) << name;
                EXPECT_GE(part->y(), top) << name;
                EXPECT_LE(part->y() + part->height(), panel.bottom() + 1) << name << " reaches below the panel";
                for (const QWidget* strip : {static_cast<QWidget*>(w->ibPhotoButton),
                                             static_cast<QWidget*>(w->ibRecipeButton)})
                    EXPECT_FALSE(part->geometry().intersects(strip->geometry()))
                        << name << " lies on " << strip->objectName().toStdString();
            }
            // The thumb moves along the whole track between the buttons.
            EXPECT_GE(w->lblScroll[3]->y(), w->ibRecipeUp->y() + w->ibRecipeUp->height() - 1);
            EXPECT_LE(w->lblScroll[3]->y() + w->lblScroll[3]->height(), w->ibRecipeDown->y() + 1);
        }
    }
}

// The second list with fewer rows than a page has no bar: it reaches over the
// bar's room, and every title that fits between the number column and the
// panel's edge is drawn whole. With more rows than a page the bar is back
// and the list keeps clear of it.
TEST_F(LooksTest, TitlesThatFitThePanelAreDrawnWhole)
{
    // Titles a little longer than the design's room for a title, and long ones.
    const std::vector<std::string> titles = {"Baked Cod with Lemon", "Baked Cod with Lemon Dill",
                                             "Baked Cod with Lemon Parsley Crumbs",
                                             "Baked Cod with Lemon Parsley Crumbs and Brown Butter",
                                             "Baked Cod with Lemon Parsley Crumbs and Brown Butter Sauce over Rice"};
    std::vector<Rec> recs;
    std::string favorites = " ";
    for (const std::string& title : titles) {
        recs.push_back({title, "{\\rtf1 " + title + "}"});
        favorites += std::to_string(recs.size()) + " ";
    }
    for (int i = 0; i < 40; ++i)
        recs.push_back({"Filler " + std::to_string(i), "{\\rtf1 filler}"});
    df.Stock(recs);
    Custom({});
    Categories({{"MY FAVORITES", favorites}, {"ALL RECIPES WITH PICTURES", " "}, {"BUYING AND PREPARATION TIPS", "TIPS"},
                {"VIDEO", "VIDEO"}, {"KNOTS", "KNOTS"}, {"ALL RECIPES", "*"}});
    Background();
    ASSERT_TRUE(Start());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

    for (const ClientSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        w->resize(size.width, size.height);
        w->ResizeIt();
        std::string favoritesName = "MY FAVORITES";
        w->SimulateCategoryClick(favoritesName);
        ListView& list = L(2);
        ASSERT_EQ(list.RowCount(), 5);
        ASSERT_TRUE(w->imgScroll[2]->isHidden()) << "five rows fit";

        const QRect bar = w->imgScroll[2]->geometry();
        EXPECT_GE(list.geometry().right(), bar.right()) << "the list takes the hidden bar's room";
        const QList<ListColumn> cols = list.Columns();
        ASSERT_EQ(cols.size(), 3);
        const int titleLeft = list.x() + cols[0].width + cols[1].width;
        // The room the panel offers a title: up to the bar's right edge.
        const int room = bar.right() + 1 - titleLeft - 2 * 3;
        // The list as wide as its design leaves this much.
        const int designRoom = int(4110.0 / 19200 * size.width) + list.x() - titleLeft - 2 * 3;
        const QFontMetrics fm(list.font());
        int wholeBeyondDesign = 0;
        for (int row = 0; row < list.RowCount(); ++row) {
            const QString title = list.Row(row).SubItem2;
            const int need = fm.horizontalAdvance(title);
            if (need > room)
                continue;
            EXPECT_EQ(list.ShownText(row, 2), title) << "fits in " << room << " pixels";
            if (need > designRoom)
                ++wholeBeyondDesign;
        }
        EXPECT_GE(wholeBeyondDesign, 1) << "no title needed the bar's room: the case shows nothing";

        // A page of all recipes brings the bar back; the list keeps clear of it.
        std::string all = "ALL RECIPES";
        w->SimulateCategoryClick(all);
        ASSERT_FALSE(w->imgScroll[2]->isHidden());
        EXPECT_LE(list.geometry().right(), w->lblScroll[2]->x()) << "the list lies over its bar";
    }
}

// How a text of a list row is drawn: its colour, and the mean colour of the
// cell beneath it with the row's texts taken away (the watermark, or the
// selection's colour on the selected row).
struct CellReading {
    QColor text;
    QColor beneath;
    int textPixels = 0;   // pixels of the text's own colour in the cell
};

CellReading ReadCell(ListView& list, int row, int column)
{
    const QList<ListColumn> cols = list.Columns();
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += cols[c].width;
    const QRect cell(left, row * list.RowHeight(), list.width() - left, list.RowHeight());
    const ListRow keep = list.Row(row);
    const bool selected = list.ShowsSelection() && list.SelectedIndex() == row;
    const QColor own = column == 0 ? keep.ForeColor : column == 1 ? keep.SubItem1Color : keep.SubItem2Color;
    CellReading r;
    r.text = selected ? list.palette().color(QPalette::Active, QPalette::HighlightedText)
                      : own.isValid() ? own : list.ForeColor();
    const QImage with = list.grab().toImage();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (with.pixelColor(x, y) == r.text)
                ++r.textPixels;
    ListRow blank = keep;
    blank.Text.clear();
    blank.SubItem1.clear();
    blank.SubItem2.clear();
    list.SetRow(row, blank);
    r.beneath = MeanColour(list.grab().toImage(), cell);
    list.SetRow(row, keep);
    return r;
}

TEST_F(LooksTest, EveryListTextAndTheHeadingReadOnWhatLiesBeneathThem)
{
    Stock(3);
    Custom({"My Own Chowder"});
    Categories(StandardCategories());
    df.File("Data/Categories.ctg", CategoriesFileBytes(0, {{"MY FAVORITES", " 1 4 2 "},
                                                           {"ALL RECIPES WITH PICTURES", " 3 "},
                                                           {"BUYING AND PREPARATION TIPS", "TIPS"},
                                                           {"VIDEO", "VIDEO"},
                                                           {"KNOTS", "KNOTS"},
                                                           {"ALL RECIPES", "*"},
                                                           {"CRAB", " 1 2 "}}));
    ListArtwork();
    // The deep sea the program's background has behind the heading.
    QImage bg(640, 480, QImage::Format_RGB32);
    bg.fill(QColor(25, 76, 108));
    ASSERT_TRUE(bg.save(QString::fromStdString(df.Path("Data/RecipeView.jpg")), "JPG", 100));
    ASSERT_TRUE(Start());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->resize(1280, 960);
    w->ResizeIt();

    struct Case {
        const char* name;
        const char* category;   // opened first (nullptr: the category list itself)
        int list, selectRow, row, column;
    };
    const Case cases[] = {
        {"the number of the user's recipe (navy)", "MY FAVORITES", 2, 0, 1, 1},
        {"the title of the user's recipe", "MY FAVORITES", 2, 0, 1, 2},
        {"the number of a stock recipe (black)", "MY FAVORITES", 2, 0, 2, 1},
        {"the selected recipe's title", "MY FAVORITES", 2, 0, 0, 2},
        {"the selected recipe's number", "MY FAVORITES", 2, 0, 0, 1},
        {"a knots heading (blue, bold)", "KNOTS", 2, 1, 0, 2},
        {"the current knots entry", "KNOTS", 2, 1, 1, 2},
        {"the current tips entry, its heading", "BUYING AND PREPARATION TIPS", 2, 0, 0, 2},
        {"a special category (slate)", nullptr, 1, 0, 1, 0},
        {"an ordinary category (black)", nullptr, 1, 0, 6, 0},
        {"the selected category", nullptr, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.category) {
            std::string name = c.category;
            w->SimulateCategoryClick(name);
        }
        ListView& list = L(c.list);
        list.SetHideSelection(false);
        list.SetSelectedIndex(c.selectRow);
        ASSERT_LT(c.row, list.RowCount());
        const CellReading r = ReadCell(list, c.row, c.column);
        EXPECT_GT(r.textPixels, 0) << "the text is not drawn in the colour measured";
        EXPECT_GE(ContrastRatio(r.text, r.beneath), 4.5)
            << r.text.name().toStdString() << " on " << r.beneath.name().toStdString();
    }

    // The heading over the pane, against the background beneath it.
    const QColor heading = w->lblCategory->palette().color(QPalette::WindowText);
    const QRect area = w->lblCategory->geometry();
    w->lblCategory->hide();
    const QColor beneath = MeanColour(w->grab(area).toImage(), QRect(QPoint(0, 0), area.size()));
    w->lblCategory->show();
    EXPECT_GE(ContrastRatio(heading, beneath), 4.5)
        << "the heading " << heading.name().toStdString() << " on " << beneath.name().toStdString();
}

// The knots and the tips documents are read as the recipes are: their text
// has the reading pane's size at every size of the window (never below 8
// points) and starts where a recipe's text starts.
TEST_F(LooksTest, TheDocumentsTextFollowsTheWindowLikeTheReadingPane)
{
    StartWithLongRecipe();
    std::string knots = "<html><body><h2>Knots</h2>";
    for (int i = 0; i < 20; ++i)
        knots += "<p>Pass the end through the loop and pull it tight.</p>";
    df.File("Data/Knots.htm", knots + "</body></html>");
    df.File("Data/SEAFOOD-buying and prep.htm", knots + "</body></html>");

    int smallestPixels = 0;
    for (const ClientSize& size : kSizes) {
        for (const char* document : {"KNOTS", "BUYING AND PREPARATION TIPS"}) {
            SCOPED_TRACE(std::string(size.name) + ", " + document);
            LayOut(size);
            // A recipe first: where its text starts and the pane's size.
            w->EncyclopediaMode(false);
            int recipe = 2;
            w->ShowRecipe(recipe);
            const int paneSize = w->rtbSee->Tag().toInt();
            const int recipeLeft =
                w->rtbSee->viewport()->mapTo(w.get(), w->rtbSee->cursorRect(QTextCursor(w->rtbSee->document())).topLeft()).x();

            std::string name = document;
            w->SimulateCategoryClick(name);
            ASSERT_TRUE(w->Browser && w->Browser->isVisible());
            EXPECT_EQ(w->Browser->font().pointSize(), paneSize);
            const int pixels = QFontInfo(w->Browser->font()).pixelSize();
            EXPECT_GE(pixels, 10) << "the text is " << pixels << " pixels";
            const int textLeft =
                w->Browser->viewport()->mapTo(w.get(), w->Browser->cursorRect(QTextCursor(w->Browser->document())).topLeft()).x();
            EXPECT_GE(textLeft, recipeLeft) << "the text starts left of a recipe's";
            EXPECT_LE(textLeft, recipeLeft + 8);
            if (std::string(size.name) == "the smallest window") {
                smallestPixels = pixels;
            } else if (smallestPixels == 0) {
                EXPECT_GT(pixels, 14) << "a large window, small text";
            }
        }
    }
    EXPECT_GT(smallestPixels, 0);
}

// The height in pixels of a button's caption as drawn: the rows that hold its
// white letters. The sea-blue faces have no white of their own; their sand rim
// is left out by looking only inside it.
int CaptionHeight(QWidget* button)
{
    const QImage img = button->grab().toImage();
    int first = -1, last = -1;
    for (int y = img.height() / 8; y < img.height() * 7 / 8; ++y)
        for (int x = img.width() / 10; x < img.width() * 9 / 10; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) >= 200) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

// At the smallest window the captions of the command row and of the two view
// buttons under the pane are still letters one reads: their capitals at least
// 8 pixels high (those of an 11-pixel font), as those of the command row.
TEST_F(LooksTest, ButtonCaptionsReadAtTheSmallestWindow)
{
    const char* buttons[] = {"ibBack", "ibReset", "ibNext", "ibHelp", "ibSearch",
                             "ibAdd",  "ibPrint", "ibExit", "ibRecipeButton", "ibPhotoButton"};
    std::vector<std::string> art;
    for (const char* b : buttons)
        art.push_back(std::string("main_") + b + "_normal.png");
    Artwork(art);
    StartWithLongRecipe();
    for (const ClientSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        LayOut(size);
        for (const char* name : buttons) {
            auto* button = w->findChild<PictureButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            button->SetState(0);
            const int height = CaptionHeight(button);
            EXPECT_GE(height, 8) << name << " at " << button->width() << " x " << button->height();
        }
    }
}

} // namespace
} // namespace bb::test

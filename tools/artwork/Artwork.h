#pragma once
// Brinebook's artwork, drawn with QPainter in one palette: sea blues, sand and
// white. Sizes are the design rectangles of the controls in pixels at 96 DPI
// (15 twips per pixel). Drawing needs a QGuiApplication (fonts).
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace bb::art {

namespace palette {
inline const QColor DeepSea{11, 57, 84};
inline const QColor Sea{27, 108, 168};
inline const QColor LightSea{127, 184, 218};
inline const QColor Foam{232, 243, 248};
inline const QColor Sand{233, 216, 180};
inline const QColor DarkSand{201, 174, 124};
inline const QColor Paper{253, 250, 242};
inline const QColor Ink{22, 50, 79};
inline const QColor TitleGold{166, 121, 4}; // the colour of recipe title lines
inline const QColor Coral{224, 120, 90};
} // namespace palette

// One control picture: file name (without folder), image, and what it is for.
struct ArtFile {
    QString name;
    QImage image;
    QString meaning;
};

// Every picture of the controls of the main window, the search window, the
// choice dialog and the recipe editor.
std::vector<ArtFile> ControlPictures();

// The main window's background "RecipeView.jpg" (1280 x 960).
QImage MainBackground();
// The category-description overlay "EModePach.jpg" (854 x 579).
QImage EncyclopediaPatch();
// A stylised plate for a recipe (640 x 480); `kind` chooses the food
// (fish, salmon, trout, tuna, cod, chips, crab, lobster, shrimp, oyster,
// clam, mussel, scallop, squid, stew), `seed` varies the arrangement.
QImage RecipePlate(const QString& kind, int seed);
// The picture of a category description (640 x 480), chosen by its title.
QImage TopicPicture(const QString& title, int seed);
// A full-pane cover picture with a caption (856 x 583), for the first
// categories that show a picture over the whole pane.
QImage CoverPicture(const QString& caption, int seed);

// Fonts of the artwork (metric-compatible Liberation families when present).
QString SerifFamily();
QString SansFamily();

} // namespace bb::art

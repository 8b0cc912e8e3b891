// The four wide buttons of the choice dialog stand one above the other; the
// edit button's rectangle starts a little left of the others, and its picture
// is drawn so that its face starts where theirs do, in the pictures the
// artwork tool draws and in those the sample data ships. A disabled button
// keeps an empty caption: its picture names the command, greyed but legible.
#include "platform/Contrast.h"
#include "tools/artwork/Artwork.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace bb {
namespace {

// The left edge of a picture's face, in twips from the dialog's left edge,
// for a control at `left` that is `width` twips wide: the first column that
// is not clear along the middle row.
double FaceLeft(const QImage& picture, double left, double width)
{
    const int y = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x)
        if (qAlpha(picture.pixel(x, y)) > 128)
            return left + x * width / picture.width();
    return -1;
}

// A picture as the artwork tool draws it and as the sample data ships it
// (null where it is missing).
struct DrawnAndShipped {
    QImage drawn, shipped;
};
DrawnAndShipped Picture(const std::vector<art::ArtFile>& drawn, const QString& file)
{
    DrawnAndShipped p;
    for (const art::ArtFile& f : drawn)
        if (f.name == file)
            p.drawn = f.image;
    p.shipped = QImage(QString(BRINEBOOK_SOURCE_DIR) + "/sample/art/" + file);
    return p;
}

TEST(ChoiceArtwork, TheButtonFacesStartAtOneLeftEdge)
{
    struct Button {
        const char* name;
        double left, width;   // design rectangle, twips
    };
    const Button buttons[] = {{"choice_ibAddToFavorites", 240, 6750},
                              {"choice_ibAddNewRecipe", 240, 6765},
                              {"choice_ibEdit", 180, 6795},
                              {"choice_ibDelete", 240, 6780}};
    const std::vector<art::ArtFile> drawn = art::ControlPictures();
    for (const Button& b : buttons)
        for (const char* look : {"normal", "pressed", "disabled"}) {
            const QString file = QString("%1_%2.png").arg(b.name, look);
            SCOPED_TRACE(file.toStdString());
            const DrawnAndShipped p = Picture(drawn, file);
            ASSERT_FALSE(p.drawn.isNull()) << "not drawn";
            ASSERT_FALSE(p.shipped.isNull()) << "not shipped";
            // One pixel is 15 twips: the faces start within a pixel of 240.
            EXPECT_NEAR(FaceLeft(p.drawn, b.left, b.width), 240, 15) << "drawn";
            EXPECT_NEAR(FaceLeft(p.shipped, b.left, b.width), 240, 15) << "shipped";
        }
}

// Pixels of a picture's middle band that stand out from the face beside them
// (the face's colour at the same row, near its left end) by 4.5 : 1: the
// letters of a caption drawn into it.
int LegiblePixels(const QImage& picture)
{
    int n = 0;
    const int faceX = picture.width() / 12;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
        const QColor face = picture.pixelColor(faceX, y);
        for (int x = picture.width() / 10; x < picture.width() * 9 / 10; ++x)
            if (ContrastRatio(picture.pixelColor(x, y), face) >= 4.5)
                ++n;
    }
    return n;
}

TEST(ChoiceArtwork, TheDisabledPicturesNameTheirCommand)
{
    const std::vector<art::ArtFile> drawn = art::ControlPictures();
    for (const char* name : {"choice_ibAddToFavorites", "choice_ibAddNewRecipe", "choice_ibEdit", "choice_ibDelete"}) {
        const QString file = QString("%1_disabled.png").arg(name);
        SCOPED_TRACE(file.toStdString());
        const DrawnAndShipped p = Picture(drawn, file);
        ASSERT_FALSE(p.drawn.isNull()) << "not drawn";
        ASSERT_FALSE(p.shipped.isNull()) << "not shipped";
        EXPECT_GT(LegiblePixels(p.drawn), 40) << "drawn blank";
        EXPECT_GT(LegiblePixels(p.shipped), 40) << "shipped blank";
    }
}

} // namespace
} // namespace bb

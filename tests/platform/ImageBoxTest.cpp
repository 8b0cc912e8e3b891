// The image control: pictures from files, stretching, natural size, clicks.
#include "platform/ImageBox.h"
#include "store/RuntimeError.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace bb {
namespace {

// Each test gets a fresh temporary folder. Write saves a one-colour picture of the given size and
// format there and returns its path.
class ImageBoxTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Write(const char* name, const char* format, QSize size = {40, 57})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(200, 120, 40));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, format)) << name;
        return path;
    }
    // Turns LoadPicture's outcome into a number: the RuntimeError's number when it throws, 0 when
    // it returns normally.
    int ErrorOf(ImageBox& box, const QString& path)
    {
        try {
            box.LoadPicture(path);
        } catch (const RuntimeError& e) {
            return e.number;
        }
        return 0;
    }
};

TEST_F(ImageBoxTest, LoadsBmpJpegAndGifAtTheirNaturalSize)
{
    // Only BMP and JPEG come from Qt's writer; the GIF case follows the loop.
    for (auto [name, format] : {std::pair{"p.bmp", "BMP"}, {"p.jpg", "JPG"}}) {
        ImageBox box;
        box.LoadPicture(Write(name, format));
        EXPECT_TRUE(box.HasPicture()) << name;
        EXPECT_EQ(box.NaturalSizePixels(), QSize(40, 57)) << name;
        // The twip sizes are the pixel sizes times the argument: 40 × 15 = 600 and 57 × 15 = 855.
        EXPECT_EQ(box.NaturalWidthTwips(15), 600) << name;
        EXPECT_EQ(box.NaturalHeightTwips(15), 855) << name;
        EXPECT_EQ(box.size(), QSize(40, 57)) << "unstretched, the control takes the picture's size";
    }
    // Qt writes no GIF: a one-pixel GIF written byte by byte.
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    QFile f(dir.filePath("p.gif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(gif), sizeof gif);
    f.close();
    ImageBox box;
    box.LoadPicture(f.fileName());
    EXPECT_EQ(box.NaturalSizePixels(), QSize(1, 1));
}

TEST_F(ImageBoxTest, MissingOrUnreadableFilesRaiseTheirErrorsAndKeepThePicture)
{
    ImageBox box;
    box.LoadPicture(Write("good.jpg", "JPG"));
    // A missing file and a folder both give 53, and a file that is not a picture gives 481. None
    // of these failures drops the picture loaded first.
    EXPECT_EQ(ErrorOf(box, dir.filePath("nothing.jpg")), 53);
    QFile bad(dir.filePath("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_EQ(ErrorOf(box, bad.fileName()), 481);
    EXPECT_EQ(ErrorOf(box, dir.path()), 53) << "a folder is not a picture file";
    EXPECT_TRUE(box.HasPicture());
    // An empty name is not an error: LoadPicture returns normally and leaves the control with no
    // picture.
    EXPECT_EQ(ErrorOf(box, ""), 0);
    EXPECT_FALSE(box.HasPicture()) << "an empty name clears the picture";
}

TEST_F(ImageBoxTest, StretchedPictureFillsTheControlAndEmptyOneIsTransparent)
{
    QWidget parent;
    parent.resize(100, 100);
    // The parent fills its own background with green, so any pixel the box does not paint shows
    // green in the grab.
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::green);
    parent.setPalette(p);
    ImageBox box(&parent);
    box.setGeometry(10, 10, 80, 80);
    QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::green)) << "no picture: what lies below shows";

    // Stretch is set before loading, so the 4×4 picture is scaled to the box's 80×80 instead of
    // the box shrinking to 4×4.
    box.SetStretch(true);
    box.LoadPicture(Write("s.bmp", "BMP", {4, 4}));
    EXPECT_EQ(box.size(), QSize(80, 80)) << "stretched, the control keeps its size";
    shot = parent.grab().toImage();
    // Parent point (85, 85) is box point (75, 75), inside the stretched picture; (5, 5) lies
    // outside the box.
    EXPECT_EQ(shot.pixelColor(85, 85), QColor(200, 120, 40));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(ImageBoxTest, ClickComesOnceAndADoubleClickRaisesItsOwnEvent)
{
    ImageBox box;
    box.resize(50, 50);
    QSignalSpy click(&box, &ImageBox::Click);
    QSignalSpy dbl(&box, &ImageBox::DblClick);
    QSignalSpy down(&box, &ImageBox::MouseDown);
    // One press and release give one Click.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(click.count(), 1);
    // A double click as the window system delivers it: press, release,
    // double-click, release.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent dblClick(QEvent::MouseButtonDblClick, QPointF(10, 10), box.mapToGlobal(QPointF(10, 10)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the double-click event at once, between the two releases, so the order
    // matches the comment above.
    QApplication::sendEvent(&box, &dblClick);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(click.count(), 2) << "press, release make one click; the double click's release none";
    // The first MouseDown's first argument is the button as an integer, 1 being Qt::LeftButton's
    // value.
    EXPECT_EQ(down.first().at(0).toInt(), 1);
}

// Tag is a plain field that a click leaves alone.
TEST(LabelTest, KeepsATagAndRaisesClick)
{
    Label label;
    label.resize(50, 20);
    label.Tag = "x";
    QSignalSpy click(&label, &Label::Click);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(label.Tag, "x");
}

} // namespace
} // namespace bb

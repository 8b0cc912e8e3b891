// The heading over the right-hand pane (the opened category's name) reads on
// the background picture beneath it: next to its letters lies a colour that
// stands out from the text by at least 4.5 : 1, and the letters keep the
// heading's own colour.
#include "platform/Contrast.h"
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace bb::test {
namespace {

struct Reading {
    int letterPixels = 0;   // pixels of the text's own colour
    double contrast = 0;    // the text against what lies next to its strokes
};

// Letter pixels are those of the text's colour; next to them (within two
// pixels) lie the outline, the edges and the background. The quarter of
// those that differ most from the text is what the eye reads it against.
Reading Read(const QImage& img, const QColor& text)
{
    auto isLetter = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return std::abs(c.red() - text.red()) <= 16 && std::abs(c.green() - text.green()) <= 16 &&
               std::abs(c.blue() - text.blue()) <= 16;
    };
    Reading r;
    std::vector<double> around;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (isLetter(x, y)) {
                ++r.letterPixels;
                continue;
            }
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < img.width() && ny < img.height() && isLetter(nx, ny);
                }
            if (near)
                around.push_back(ContrastRatio(text, img.pixelColor(x, y)));
        }
    if (around.empty())
        return r;
    std::sort(around.begin(), around.end(), std::greater<>());
    const size_t quarter = std::max<size_t>(1, around.size() / 4);
    double sum = 0;
    for (size_t i = 0; i < quarter; ++i)
        sum += around[i];
    r.contrast = sum / double(quarter);
    return r;
}

class CategoryHeadingTest : public MainWindowTest {};

TEST_F(CategoryHeadingTest, TheHeadingReadsOnTheBackgroundBeneathIt)
{
    struct Case {
        const char* name;
        QColor background;
    };
    const Case cases[] = {
        {"the deep sea blue of the program's own background", QColor(15, 69, 104)},
        {"a lighter sea blue", QColor(20, 90, 110)},
        {"a light paper background", QColor(253, 250, 242)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder(10, StandardCategories());
        QImage bg(640, 480, QImage::Format_RGB32);
        bg.fill(c.background);
        ASSERT_TRUE(bg.save(QString::fromStdString(df.Path("Data/RecipeView.jpg")), "JPG", 100));
        ASSERT_TRUE(df.Has("Data/RecipeView.jpg"));
        ASSERT_TRUE(Start());
        w->show();
        w->setGeometry(0, 0, 1280, 960);
        w->ResizeIt();
        QTest::qWait(20);
        ASSERT_EQ(w->lblCategory->text(), "MY FAVORITES");

        const QColor text = w->lblCategory->palette().color(QPalette::WindowText);
        const QImage shot = w->grab(w->lblCategory->geometry()).toImage();
        const Reading r = Read(shot, text);
        EXPECT_GT(r.letterPixels, 50) << "the letters lost the heading's colour";
        EXPECT_GE(r.contrast, 4.5);
        w.reset();
    }
}

} // namespace
} // namespace bb::test

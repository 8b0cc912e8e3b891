/*
 * Computes how far two colours stand apart and picks an outline colour for text. Luminance
 * linearises each channel and weights the three; ContrastRatio compares two luminances; OutlineFor
 * checks a text colour against the 4.5 threshold and then chooses among black, sand and white.
 * MeanColour averages a picture area, giving a colour that OutlineFor can take as the background.
 */
#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>

namespace bb {

namespace {

constexpr double kReadable = 4.5;

} // namespace

double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        // Each channel is scaled to 0..1; values at or below 0.03928 are divided linearly, and
        // larger ones follow the power curve.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Adding 0.05 to both luminances keeps the ratio finite. Equal colours give 1; white on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MeanColour(const QImage& picture, const QRect& area)
{
    const QRect r = area.intersected(picture.rect());
    // An area wholly outside the picture returns an invalid colour, so the division below always
    // has n of at least 1.
    if (r.isEmpty())
        return QColor();
    double red = 0, green = 0, blue = 0;
    long long n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++n;
        }
    // Adding 0.5 before truncating rounds each mean to the nearest integer: a mean of 127.6 gives
    // 128.
    return QColor(int(red / n + 0.5), int(green / n + 0.5), int(blue / n + 0.5));
}

QColor OutlineFor(const QColor& text, const QColor& beneath)
{
    // An invalid colour on either side, or a pair already at 4.5 or above, returns an invalid
    // colour, which means no outline is needed.
    if (!text.isValid() || !beneath.isValid() || ContrastRatio(text, beneath) >= kReadable)
        return QColor();
    const QColor sand(233, 216, 180);
    const QColor black(Qt::black);
    // A tie goes to black. Sand is used only when it beats black and itself reaches 4.5; otherwise
    // the answer is white.
    if (ContrastRatio(text, black) >= ContrastRatio(text, sand))
        return black;
    return ContrastRatio(text, sand) >= kReadable ? sand : QColor(Qt::white);
}

} // namespace bb

/*
 * Supplies the drawing pieces that the control and picture generators combine. Font families are
 * looked up once among the installed fonts and then cached, colours are blended channel by
 * channel, and new canvases start either transparent or filled with paper. A button is drawn in
 * two steps: DrawButtonFace paints the face for a look and returns an inset caption rectangle, and
 * DrawCaption fills that rectangle with text that shrinks to fit. The caption can also be placed
 * so that an accelerator letter and its underline land on given pixels. The painting functions
 * save and restore the painter, so the caller's settings survive each call.
 */
#include "tools/artwork/ArtworkDraw.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <cmath>

namespace bb::art {

namespace {
// Returns the wanted spelling of the first family that is installed, matched case-insensitively;
// if none is installed, it returns the generic fallback name.
QString PickFamily(const QStringList& wanted, const QString& fallback)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& w : wanted)
        if (families.contains(w, Qt::CaseInsensitive))
            return w;
    return fallback;
}
} // namespace

QString SerifFamily()
{
    // The static is set on the first call only, so the font database is queried once per process.
    static const QString f =
        PickFamily({"Liberation Serif", "Times New Roman", "DejaVu Serif"}, "serif");
    return f;
}

QString SansFamily()
{
    static const QString f = PickFamily({"Liberation Sans", "Arial", "DejaVu Sans"}, "sans-serif");
    return f;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Linear per-channel blend that includes alpha: t = 0 gives a, and t = 1 gives b. For example,
    // Mix(Sand, white, 0.55) moves each channel 55% of the way toward full.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage NewImage(int w, int h, bool transparent)
{
    // Transparent canvases use premultiplied ARGB; opaque ones use RGB32 filled with Paper.
    QImage img(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(transparent ? Qt::transparent : palette::Paper);
    return img;
}

QFont ArtFont(const QString& family, double pixelSize, bool bold)
{
    QFont f(family);
    // Rounds the size and keeps it at 6 or more, so 13.6 becomes 14 and 4.2 becomes 6.
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QRectF DrawButtonFace(QPainter& p, const QSizeF& size, Face face, Look look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 184 x 62 face gets a corner radius of 62 × 0.22 = 13.64.
    const double radius = std::min(size.height(), size.width()) * 0.22;
    // The half-pixel offset puts the 1-pixel antialiased edges on pixel centres.
    QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // Drop edge: a darker rim under the face gives depth; pressed sinks into it.
    QRectF body = outer.adjusted(1, 1, -1, look == Look::Pressed ? -1 : -2);
    QColor top, bottom, rim, edge;
    // Disabled is tested first, so a disabled button is grey whatever its face.
    if (look == Look::Disabled) {
        top = QColor(196, 204, 209);
        bottom = QColor(160, 172, 180);
        rim = QColor(140, 152, 160);
        edge = QColor(120, 130, 138);
    } else if (face == Face::Sea) {
        top = look == Look::Pressed ? palette::DeepSea : Mix(palette::Sea, Qt::white, 0.18);
        bottom = look == Look::Pressed ? palette::Sea : palette::DeepSea;
        rim = palette::Sand;
        edge = QColor(6, 30, 46);
    } else {
        top = look == Look::Pressed ? palette::DarkSand : Mix(palette::Sand, Qt::white, 0.55);
        bottom = look == Look::Pressed ? Mix(palette::Sand, Qt::white, 0.3) : palette::Sand;
        rim = palette::Sea;
        edge = Mix(palette::DarkSand, Qt::black, 0.35);
    }
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, radius, radius);
    // The edge fills the whole outer shape, and the body painted over it leaves only a rim of edge
    // showing.
    p.fillPath(outerPath, edge);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, radius * 0.9, radius * 0.9);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(bodyPath, g);
    // A thin highlight inside the top edge (not when pressed).
    if (look != Look::Pressed) {
        QPainterPath shine;
        // The shine covers roughly the upper half of the body, inset by 2 pixels.
        QRectF s = body.adjusted(2, 2, -2, -body.height() * 0.52);
        shine.addRoundedRect(s, radius * 0.7, radius * 0.7);
        QColor w(255, 255, 255, look == Look::Disabled ? 40 : 48);
        p.fillPath(shine, w);
    }
    p.setPen(QPen(rim, 1.2));
    p.drawPath(bodyPath);
    p.restore();
    return body.adjusted(4, 2, -4, -2);
}

void DrawCaption(QPainter& p, const QRectF& r, const QString& text, Face face, Look look,
                 double pixelSize, int accel, double accelX, double underlineY, const QColor& inkColour)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = ArtFont(SansFamily(), pixelSize, true);
    QFontMetricsF fm(f);
    // Shrinks the font one pixel at a time until the text fits r's width; it stops at 7 pixels
    // even if the text still overflows.
    while (fm.horizontalAdvance(text) > r.width() && f.pixelSize() > 7) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetricsF(f);
    }
    p.setFont(f);
    QRectF tr = r;
    if (look == Look::Pressed)
        tr.translate(1, 1);
    QColor ink, shadow;
    if (look == Look::Disabled) {
        ink = QColor(92, 104, 112);
        shadow = QColor(255, 255, 255, 150);
    } else if (face == Face::Sea) {
        ink = Qt::white;
        shadow = QColor(0, 0, 0, 110);
    } else {
        ink = palette::Ink;
        shadow = QColor(255, 255, 255, 150);
    }
    // The default invalid QColor keeps the look's own ink.
    if (inkColour.isValid())
        ink = inkColour;
    double width = fm.horizontalAdvance(text);
    double x = tr.left() + (tr.width() - width) / 2.0;
    if (accel >= 0 && accelX >= 0)
        x = accelX - fm.horizontalAdvance(text.left(accel)) + (look == Look::Pressed ? 1 : 0);
    // Centres the line height in tr, then adds the ascent to reach the baseline.
    double baseline = tr.top() + (tr.height() - fm.height()) / 2.0 + fm.ascent();
    if (underlineY >= 0)
        baseline = underlineY - 1.5 + (look == Look::Pressed ? 1 : 0);
    p.setPen(shadow);
    // The shadow is drawn first, offset by one pixel, so the ink covers it except along the
    // bottom-right.
    p.drawText(QPointF(x + 1, baseline + 1), text);
    p.setPen(ink);
    p.drawText(QPointF(x, baseline), text);
    if (accel >= 0 && accel < text.size()) {
        double ax = x + fm.horizontalAdvance(text.left(accel));
        double aw = fm.horizontalAdvance(text.mid(accel, 1));
        // Uses the given row if there is one; otherwise the underline goes at least 1.5 pixels
        // below the baseline.
        double uy = underlineY >= 0 ? underlineY : baseline + std::max(1.5, fm.underlinePos());
        p.setPen(QPen(ink, std::max(1.0, fm.lineWidth())));
        p.drawLine(QPointF(ax, uy), QPointF(ax + aw, uy));
    }
    p.restore();
}

void DrawWaves(QPainter& p, const QRectF& r, const QColor& c, int count, double amplitude,
               int seed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        // Centres each line in an equal band, so 4 lines across a height of 100 sit at 12.5, 37.5,
        // 62.5 and 87.5.
        double y = r.top() + r.height() * (i + 0.5) / count;
        QPainterPath path;
        double phase = seed * 0.7 + i * 1.3;
        // Since 6.2832 is about 2π, each line shows 2.5, 3.5 or 4.5 full waves across the width,
        // cycling with i.
        double wavelength = r.width() / (2.5 + (i % 3));
        path.moveTo(r.left(), y);
        // Samples every 4 pixels up to right + 1, so the last segment reaches the edge.
        for (double x = r.left(); x <= r.right() + 1; x += 4)
            path.lineTo(x, y + amplitude * std::sin((x - r.left()) / wavelength * 6.2832 + phase));
        QColor cc = c;
        // Fades later lines toward half of c's alpha: with 4 lines the factors are 1, 0.875, 0.75
        // and 0.625.
        cc.setAlphaF(static_cast<float>(c.alphaF() * (1.0 - 0.5 * i / std::max(1, count))));
        p.setPen(QPen(cc, 1.6));
        p.drawPath(path);
    }
    p.restore();
}

} // namespace bb::art

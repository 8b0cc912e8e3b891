// The larger pictures: the main window's background, the description overlay,
// the food pictures of the recipes and the pictures of the descriptions.
#include "tools/artwork/ArtworkDraw.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace bb::art {

namespace {

constexpr double kPi = 3.14159265358979;

// Converts a rectangle given in twips to pixels by dividing every value by 15. EncyclopediaPatch
// relies on this: its 12810 by 8685 twip area comes out as the 854 by 579 image it paints.
QRectF Tw(double l, double t, double w, double h) { return QRectF(l / 15, t / 15, w / 15, h / 15); }

// Fakes a blurred drop shadow by stacking six rounded rectangles, all pushed 3 px down. They run
// from the widest, grown by 6 px, to the narrowest, grown by 1 px. Each layer's alpha is
// strength/(i+1) in integer division, so with strength 60 the layers run from 8 up to 30. They
// overlap most near the shape, so the shadow darkens towards its edge.
void SoftShadow(QPainter& p, const QRectF& r, double radius, int strength)
{
    for (int i = 6; i >= 1; --i) {
        QPainterPath s;
        s.addRoundedRect(r.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
        p.fillPath(s, QColor(0, 0, 0, strength / (i + 1)));
    }
}

// Draws the shadow first, then the fill, then a 2 px border, so the border lies on top of the
// fill. The painter's pen is left set to the border colour afterwards.
void Panel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, double radius)
{
    SoftShadow(p, r, radius, 60);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(border, 2));
    p.drawPath(path);
}

// Sets the painter's font and pen and leaves both changed for whatever is drawn next.
void Label(QPainter& p, const QRectF& r, const QString& text, const QColor& c, double size,
           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool serif = true)
{
    p.setFont(ArtFont(serif ? SerifFamily() : SansFamily(), size, true));
    p.setPen(c);
    p.drawText(r, align, text);
}

// ---- food ------------------------------------------------------------------

struct Rng {
    // Seeded once from the picture's seed, so the same seed replays the same sequence of draws.
    // Every Range call advances it. Adding, removing or reordering one draw therefore shifts every
    // value drawn after it, and with it the whole rest of the picture.
    QRandomGenerator g;
    // The multiply and add happen in int before the cast. Neighbouring seeds 1 and 2 start the
    // generator from 7936 and 15855.
    explicit Rng(int seed) : g(static_cast<quint32>(seed * 7919 + 17)) {}
    // Uniform in [a, b), since generateDouble yields values in [0, 1). Range(-20, 20) can come
    // close to 20 but never returns it.
    double Range(double a, double b) { return a + (b - a) * g.generateDouble(); }
};

// The wedge is a pie slice of radius r, centred on c and then turned by angle. Qt arcs count
// degrees anticlockwise from three o'clock, so the slice from 200° sweeping 140° covers 200° to
// 340°, the lower part of the circle.
void Lemon(QPainter& p, QPointF c, double r, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath wedge;
    wedge.moveTo(0, 0);
    wedge.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 200, 140);
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(246, 214, 60));
    p.setPen(QPen(QColor(250, 240, 170), r * 0.12));
    // drawArc takes sixteenths of a degree, hence the factor 16. The pale band at 0.82·r traces
    // the rind inside the same 200° to 340° span.
    p.drawArc(QRectF(-r * 0.82, -r * 0.82, 1.64 * r, 1.64 * r), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(220, 180, 30), 1.2));
    for (int i = 1; i < 4; ++i) {
        // The segment lines fall at 235°, 270° and 305° and split the wedge into four. sin is
        // negated because screen y grows downward while Qt's arc angles run anticlockwise, which
        // keeps these lines inside the slice drawn by arcTo.
        double a = (200 + 35 * i) * kPi / 180;
        p.drawLine(QPointF(0, 0), QPointF(r * 0.75 * std::cos(a), -r * 0.75 * std::sin(a)));
    }
    p.restore();
}

// Scatters count leaves in a box of ±spread across by ±0.6·spread down around c. Each leaf is a 10
// by 4.4 ellipse with a random turn and shade. Four draws are taken from rng per leaf, so changing
// count moves every later random value.
void Herbs(QPainter& p, Rng& rng, QPointF c, double spread, int count)
{
    for (int i = 0; i < count; ++i) {
        QPointF at = c + QPointF(rng.Range(-spread, spread), rng.Range(-spread * 0.6, spread * 0.6));
        p.save();
        p.translate(at);
        p.rotate(rng.Range(0, 360));
        QColor green = Mix(QColor(60, 140, 60), QColor(120, 180, 80), rng.Range(0, 1));
        p.setBrush(green);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(-5, -2.2, 10, 4.4));
        p.restore();
    }
}

// Paints a plate filling r, starting with ten shadow ellipses grown by 1 to 10 px and shifted 8 px
// down, each at alpha 5. Where all ten overlap the shadow reaches alpha 50, and it fades outward.
// Next come the rim, with its highlight above and left of centre, and an accent ring inset 10 by 8
// px.
void Plate(QPainter& p, const QRectF& r, const QColor& rimAccent)
{
    // Shadow, rim, well.
    for (int i = 10; i >= 1; --i)
        p.fillPath([&] { QPainterPath s; s.addEllipse(r.adjusted(-i, -i + 8, i, i + 8)); return s; }(),
                   QColor(0, 0, 0, 5));
    QRadialGradient rim(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2), r.width() * 0.7);
    rim.setColorAt(0, Qt::white);
    rim.setColorAt(1, QColor(226, 230, 232));
    p.setBrush(rim);
    p.setPen(QPen(QColor(200, 205, 210), 1.5));
    p.drawEllipse(r);
    p.setPen(QPen(rimAccent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(10, 8, -10, -8));
    // The well is inset 14% on every side. For RecipePlate's 400 by 360 plate that is 56 by 50.4
    // px, leaving a 288 by 259.2 well.
    QRectF well = r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14);
    QRadialGradient wg(well.center(), well.width() * 0.6);
    wg.setColorAt(0, Qt::white);
    wg.setColorAt(1, QColor(238, 241, 243));
    p.setBrush(wg);
    p.setPen(QPen(QColor(215, 220, 224), 1));
    p.drawEllipse(well);
}

// Draws a fillet of about w by h, centred on c and turned by angle. Three cubic curves run from
// the left tip over the top to the right end, under the belly and back to the start. The fill
// grades from crust at the top to flesh at the bottom in the rotated frame, and the outline is a
// darkened flesh tone.
void Fillet(QPainter& p, QPointF c, double w, double h, double angle, const QColor& flesh,
            const QColor& crust, bool stripes)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath f;
    f.moveTo(-w / 2, 0);
    f.cubicTo(-w / 2, -h * 0.7, w * 0.2, -h * 0.65, w / 2, -h * 0.2);
    f.cubicTo(w * 0.55, h * 0.2, w * 0.1, h * 0.6, -w * 0.35, h * 0.5);
    f.cubicTo(-w * 0.5, h * 0.4, -w / 2, h * 0.2, -w / 2, 0);
    QLinearGradient g(0, -h / 2, 0, h / 2);
    g.setColorAt(0, crust);
    g.setColorAt(1, flesh);
    p.fillPath(f, g);
    p.setPen(QPen(Mix(flesh, Qt::black, 0.18), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f);
    // Five pale arcs, each the 250° to 310° part of an ellipse, stepped 0.14·w sideways across the
    // fillet. RecipePlate turns them on only for salmon.
    if (stripes) {
        p.setPen(QPen(QColor(255, 255, 255, 120), 2));
        for (int i = -2; i <= 2; ++i)
            p.drawArc(QRectF(i * w * 0.14 - w * 0.1, -h * 0.5, w * 0.25, h), 250 * 16, 60 * 16);
    }
    p.restore();
}

// Draws five round-capped bars turned 35° past the fillet's own angle, so they cross it on the
// diagonal. With w 150 the bars sit 21 px apart and run 54 px long.
void GrillMarks(QPainter& p, QPointF c, double w, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle + 35);
    p.setPen(QPen(QColor(70, 40, 20, 150), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(i * w * 0.14, -w * 0.18), QPointF(i * w * 0.14, w * 0.18));
    p.restore();
}

// Draws a curled shrimp of radius s at c. The body is one thick stroke along an arc starting at
// 200° and sweeping 250°, so it ends at 90° and leaves the circle open between 90° and 200°.
void Shrimp(QPainter& p, QPointF c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath body;
    body.arcMoveTo(QRectF(-s, -s, 2 * s, 2 * s), 200);
    body.arcTo(QRectF(-s, -s, 2 * s, 2 * s), 200, 250);
    // A pen 0.55·s wide makes the body cover radii from about 0.725·s to 1.275·s.
    QPen pen(QColor(236, 120, 84), s * 0.55, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 220, 200), s * 0.12, Qt::SolidLine, Qt::RoundCap));
    // Five pale bands sit at 215°, 260°, 305°, 350° and 395°, running from 0.78·s to 1.22·s, so
    // each lies across the body stroke within its width. As in Lemon, sin is negated so these
    // angles match the arc's.
    for (int i = 0; i < 5; ++i) {
        double a = (215 + 45 * i) * kPi / 180;
        QPointF in(std::cos(a) * s * 0.78, -std::sin(a) * s * 0.78);
        QPointF out(std::cos(a) * s * 1.22, -std::sin(a) * s * 1.22);
        p.drawLine(in, out);
    }
    // Tail fan.
    double a = 200 * kPi / 180;
    // The tail fan hangs off the arc's start at 200°, the same point where arcMoveTo began the
    // body.
    QPointF tail(std::cos(a) * s, -std::sin(a) * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 70, 50));
    QPainterPath fan;
    fan.moveTo(tail);
    fan.lineTo(tail + QPointF(-s * 0.5, s * 0.35));
    fan.lineTo(tail + QPointF(-s * 0.1, s * 0.55));
    fan.closeSubpath();
    p.drawPath(fan);
    p.restore();
}

// Draws an oval shell of w by h turned by angle, shaded from a lightened outside tone near its
// upper left. Passing Qt::transparent as inside skips the inner oval, which is otherwise inset 16%
// on each side. ridges adds five faint lines fanning from the bottom to points spread along the
// top.
void Shell(QPainter& p, QPointF c, double w, double h, double angle, const QColor& outside,
           const QColor& inside, bool ridges)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QRectF r(-w / 2, -h / 2, w, h);
    QRadialGradient g(QPointF(-w * 0.1, -h * 0.15), w * 0.7);
    g.setColorAt(0, Mix(outside, Qt::white, 0.35));
    g.setColorAt(1, outside);
    p.setBrush(g);
    p.setPen(QPen(Mix(outside, Qt::black, 0.3), 1.2));
    p.drawEllipse(r);
    if (!(inside == Qt::transparent)) {
        p.setBrush(inside);
        p.setPen(Qt::NoPen);
        p.drawEllipse(r.adjusted(w * 0.16, h * 0.16, -w * 0.16, -h * 0.16));
    }
    if (ridges) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(0, h * 0.45), QPointF(i * w * 0.18, -h * 0.42));
    }
    p.restore();
}

// Draws a white bowl filling r, then a soup ellipse inset 9% on each side. The soup is lighter at
// the centre and darker at the edge. Unlike Plate, the bowl casts no shadow.
void Bowl(QPainter& p, const QRectF& r, const QColor& soup)
{
    QRectF rim = r;
    p.setBrush(QColor(250, 250, 248));
    p.setPen(QPen(QColor(190, 196, 200), 2));
    p.drawEllipse(rim);
    QRadialGradient g(rim.center(), rim.width() * 0.45);
    g.setColorAt(0, Mix(soup, Qt::white, 0.2));
    g.setColorAt(1, Mix(soup, Qt::black, 0.12));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(rim.adjusted(rim.width() * 0.09, rim.height() * 0.09, -rim.width() * 0.09,
                               -rim.height() * 0.09));
}

// Draws a crab of scale s centred on c, back to front: legs, then claws, then the shell body over
// the inner ends of both, then the eyes. Each leg is two joined segments, four per side, mirrored
// by side = -1 and 1. Lower legs start lower and reach farther out.
void Crab(QPainter& p, QPointF c, double s, const QColor& shell)
{
    p.save();
    p.translate(c);
    p.setPen(QPen(Mix(shell, Qt::black, 0.2), s * 0.07, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            QPointF a(side * s * 0.55, s * (-0.05 + 0.12 * i));
            QPointF b(side * s * (0.95 + 0.05 * i), s * (0.1 + 0.2 * i));
            QPointF d(side * s * (1.15 + 0.03 * i), s * (0.35 + 0.22 * i));
            p.drawLine(a, b);
            p.drawLine(b, d);
        }
    // Claws.
    p.setBrush(shell);
    // The claw arms reuse the leg pen still set above. Each pincer is an ellipse placed at
    // (±0.8·s, -0.9·s) and tilted by ±20°, so the two sides mirror each other.
    for (int side : {-1, 1}) {
        p.drawLine(QPointF(side * s * 0.5, -s * 0.3), QPointF(side * s * 0.75, -s * 0.75));
        p.save();
        p.translate(side * s * 0.8, -s * 0.9);
        p.rotate(side * 20);
        QPainterPath claw;
        claw.addEllipse(QRectF(-s * 0.22, -s * 0.2, s * 0.44, s * 0.34));
        p.fillPath(claw, shell);
        p.restore();
    }
    QRadialGradient g(QPointF(-s * 0.2, -s * 0.25), s);
    g.setColorAt(0, Mix(shell, Qt::white, 0.35));
    g.setColorAt(1, shell);
    p.setBrush(g);
    p.setPen(QPen(Mix(shell, Qt::black, 0.25), 1.5));
    p.drawEllipse(QRectF(-s * 0.7, -s * 0.45, s * 1.4, s * 0.9));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-s * 0.15, -s * 0.5), s * 0.05, s * 0.05);
    p.drawEllipse(QPointF(s * 0.15, -s * 0.5), s * 0.05, s * 0.05);
    p.restore();
}

// Draws a lobster tail of scale s from five shell segments narrowing from 0.9·s to 0.5·s wide.
// Each segment is 0.36·s tall and placed 0.3·s below the last, so neighbours overlap by 0.06·s.
// The tail fan and then the pale meat follow, and the meat must stay last so it covers the
// segments.
void LobsterTail(QPainter& p, QPointF c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    for (int i = 0; i < 5; ++i) {
        double w = s * (0.9 - i * 0.1);
        QRectF seg(-w / 2, -s * 0.9 + i * s * 0.3, w, s * 0.36);
        QLinearGradient g(seg.topLeft(), seg.topRight());
        g.setColorAt(0, QColor(180, 40, 30));
        g.setColorAt(0.5, QColor(232, 86, 58));
        g.setColorAt(1, QColor(180, 40, 30));
        p.setBrush(g);
        p.setPen(QPen(QColor(140, 30, 20), 1));
        p.drawRoundedRect(seg, s * 0.12, s * 0.12);
    }
    QPainterPath fan;
    fan.moveTo(0, s * 0.55);
    fan.lineTo(-s * 0.45, s * 0.95);
    fan.lineTo(0, s * 0.85);
    fan.lineTo(s * 0.45, s * 0.95);
    fan.closeSubpath();
    p.fillPath(fan, QColor(200, 60, 40));
    // The meat lifted on top.
    QRectF meat(-s * 0.28, -s * 1.05, s * 0.56, s * 1.2);
    QLinearGradient mg(meat.topLeft(), meat.bottomLeft());
    mg.setColorAt(0, QColor(255, 240, 225));
    mg.setColorAt(1, QColor(250, 200, 170));
    p.setBrush(mg);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(meat, s * 0.25, s * 0.25);
    p.restore();
}

// Draws a battered ring as an unfilled ellipse stroked with a pen 0.42·r wide, so the ring's
// thickness grows with r. A thin white arc from 30° sweeping 90° adds a highlight on the upper
// side. Pen and brush are left changed.
void Squid(QPainter& p, QPointF c, double r, const QColor& batter)
{
    p.setPen(QPen(batter, r * 0.42));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r * 0.85);
    p.setPen(QPen(QColor(255, 255, 255, 60), r * 0.1));
    p.drawArc(QRectF(c.x() - r, c.y() - r * 0.85, 2 * r, 1.7 * r), 30 * 16, 90 * 16);
}

// Chooses one of six table colours: the hash of kind picks among three, and an odd seed moves the
// pick into the second group of three. With seed 3 the index is hash%3 + 3, so one of 3, 4 or 5.
QColor TableColour(const QString& kind, int seed)
{
    const QColor tables[] = {QColor(96, 140, 170), QColor(210, 190, 150), QColor(150, 110, 80),
                             QColor(70, 100, 130), QColor(180, 160, 120), QColor(120, 150, 150)};
    int k = static_cast<int>(qHash(kind) % 3) + (seed % 2) * 3;
    return tables[k % 6];
}

// Covers the whole image with a diagonal gradient. This fill is what gives RecipePlate's newly
// made QImage its content, since QImage does not initialise its pixels. Odd seeds get horizontal
// boards every 80 px from y 40; even seeds get a weave of vertical lines every 16 px.
void Table(QPainter& p, const QSize& size, const QString& kind, int seed)
{
    QColor base = TableColour(kind, seed);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, Mix(base, Qt::white, 0.12));
    g.setColorAt(1, Mix(base, Qt::black, 0.15));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    // Boards or linen weave.
    p.setPen(QPen(QColor(0, 0, 0, 22), 2));
    if (seed % 2)
        for (int y = 40; y < size.height(); y += 80)
            p.drawLine(0, y, size.width(), y);
    else
        for (int x = 0; x < size.width(); x += 16)
            p.drawLine(x, 0, x, size.height());
    // A napkin in a corner.
    p.save();
    // seed % 3 places the napkin. A value of 0 puts it at the top right (x = width − 120, y 30), 1
    // at the bottom left (x 40, y = height − 140), and 2 at the top left (40, 30). Seed 4 on the
    // 640 by 480 image gives (40, 340) and a turn of −12 + 4·6 = 12°.
    p.translate(seed % 3 == 0 ? size.width() - 120 : 40, seed % 3 == 1 ? size.height() - 140 : 30);
    p.rotate(-12 + seed % 5 * 6);
    p.setBrush(seed % 2 ? palette::Foam : palette::Sand);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(0, 0, 110, 110));
    p.setPen(QPen(palette::Sea, 3));
    p.drawLine(QPointF(0, 12), QPointF(110, 12));
    p.drawLine(QPointF(0, 98), QPointF(110, 98));
    p.restore();
}

} // namespace

// Paints a 640 by 480 food picture for a recipe kind, matched after lowercasing. Every random
// choice comes from one Rng seeded with seed and taken in a fixed order, so kind and seed together
// pick the dish's layout.
QImage RecipePlate(const QString& kindIn, int seed)
{
    const QString kind = kindIn.toLower();
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(seed);
    Table(p, img.size(), kind, seed);
    // The plate is jittered by up to ±20 px across and ±10 px down from (120, 60). These two draws
    // come first, so every dish's later draws follow them.
    QRectF plate(120 + rng.Range(-20, 20), 60 + rng.Range(-10, 10), 400, 360);
    // Bowl kinds skip the plate. Their bowl is drawn in the last branch at a fixed rectangle that
    // ignores the jitter.
    const bool bowl = kind == "stew" || kind == "clam" || kind == "mussel";
    if (!bowl)
        Plate(p, plate, seed % 2 ? palette::Sea : palette::DarkSand);
    QPointF c = plate.center();
    if (kind == "chips") {
        // Battered fish beside a heap of chips.
        Fillet(p, c + QPointF(-70, -10), 190, 100, -15, QColor(240, 200, 120), QColor(200, 130, 40), false);
        // Scatters fourteen chips right of centre. Each is a 14 by 68 rounded bar turned up to
        // ±60°, with a sideways gradient.
        for (int i = 0; i < 14; ++i) {
            p.save();
            p.translate(c + QPointF(90 + rng.Range(-35, 35), rng.Range(-70, 70)));
            p.rotate(rng.Range(-60, 60));
            QLinearGradient chip(-6, 0, 6, 0);
            chip.setColorAt(0, QColor(214, 160, 60));
            chip.setColorAt(1, QColor(246, 214, 120));
            p.setBrush(chip);
            p.setPen(QPen(QColor(190, 140, 50), 1));
            p.drawRoundedRect(QRectF(-7, -34, 14, 68), 4, 4);
            p.restore();
        }
        Lemon(p, c + QPointF(-60, 100), 32, 20);
        Herbs(p, rng, c + QPointF(-130, 60), 20, 6);
    } else if (kind == "salmon" || kind == "trout" || kind == "cod" || kind == "fish" || kind == "tuna") {
        QColor flesh = kind == "salmon" ? QColor(244, 140, 100)
                       : kind == "trout" ? QColor(236, 180, 160)
                       : kind == "tuna"  ? QColor(170, 60, 70)
                                         : QColor(245, 236, 215);
        QColor crust = kind == "cod" ? QColor(214, 160, 70)
                       : kind == "tuna" ? QColor(110, 50, 40)
                                        : Mix(flesh, QColor(200, 120, 40), 0.5);
        // Even seeds get one fillet and odd seeds two. Two fillets sit 45 px either side of the
        // centre and narrow from 180 to 150 px wide so they fit.
        int pieces = 1 + seed % 2;
        for (int i = 0; i < pieces; ++i) {
            QPointF at = c + QPointF((i - (pieces - 1) / 2.0) * 90, rng.Range(-15, 15));
            double angle = rng.Range(-25, 25);
            Fillet(p, at, 210 - pieces * 30, 110, angle, flesh, crust, kind == "salmon");
            // Grill marks appear on every tuna fillet, and on any fillet when seed is a multiple
            // of 3.
            if (kind == "tuna" || seed % 3 == 0)
                GrillMarks(p, at, 150, angle);
            if (kind == "tuna") {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(250, 245, 225));
                for (int k = 0; k < 30; ++k)
                    p.drawEllipse(at + QPointF(rng.Range(-60, 60), rng.Range(-30, 30)), 2, 1.2);
            }
        }
        Lemon(p, c + QPointF(120, 90), 38, rng.Range(0, 60));
        Herbs(p, rng, c + QPointF(-100, 90), 35, 14);
    } else if (kind == "shrimp") {
        // Seven to ten shrimp are spaced evenly round an ellipse of radii 100 and 85, each angle
        // nudged by up to 0.1 rad. The term a·180/π + 90 turns each shrimp to follow the ring. The
        // lemon is drawn last so it lies over the herbs in the centre.
        int n = 7 + seed % 4;
        for (int i = 0; i < n; ++i) {
            double a = 2 * kPi * i / n + rng.Range(-0.1, 0.1);
            Shrimp(p, c + QPointF(std::cos(a) * 100, std::sin(a) * 85), 30, a * 180 / kPi + 90);
        }
        Herbs(p, rng, c, 40, 18);
        Lemon(p, c, 30, rng.Range(0, 360));
    } else if (kind == "crab") {
        // Odd seeds show one whole crab. Even seeds show three crab cakes in a shallow arc, the
        // middle one 30 px higher, with a dish of sauce below.
        if (seed % 2) {
            Crab(p, c, 110, QColor(214, 74, 44));
        } else {
            for (int i = 0; i < 3; ++i) {
                QPointF at = c + QPointF((i - 1) * 95, (i == 1 ? -30 : 25));
                QRadialGradient g(at - QPointF(12, 12), 60);
                g.setColorAt(0, QColor(232, 182, 92));
                g.setColorAt(1, QColor(176, 112, 40));
                p.setBrush(g);
                p.setPen(QPen(QColor(140, 90, 30), 1.5));
                p.drawEllipse(at, 48, 42);
            }
            p.setBrush(QColor(250, 248, 236));
            p.setPen(QPen(QColor(210, 210, 190), 1));
            p.drawEllipse(c + QPointF(0, 90), 40, 22);
            Herbs(p, rng, c + QPointF(0, 90), 20, 8);
            Lemon(p, c + QPointF(135, 80), 32, 30);
        }
    } else if (kind == "lobster") {
        LobsterTail(p, c + QPointF(-60, 0), 95, -20 + rng.Range(-5, 5));
        LobsterTail(p, c + QPointF(70, 10), 90, 25 + rng.Range(-5, 5));
        p.setBrush(QColor(250, 220, 110));
        p.setPen(QPen(QColor(200, 170, 60), 1));
        p.drawEllipse(c + QPointF(0, 115), 30, 18);
        Lemon(p, c + QPointF(-140, 95), 30, 10);
        Herbs(p, rng, c + QPointF(10, -100), 30, 10);
    } else if (kind == "oyster" || (kind == "scallop" && seed % 2 == 0)) {
        bool oyster = kind == "oyster";
        int n = oyster ? 6 : 5;
        for (int i = 0; i < n; ++i) {
            // The shells sit evenly round an ellipse of radii 105 and 90, each turned to its own
            // angle. Oysters get six and scallops five, each with an oval of flesh on top.
            double a = 2 * kPi * i / n;
            QPointF at = c + QPointF(std::cos(a) * 105, std::sin(a) * 90);
            if (oyster) {
                Shell(p, at, 92, 70, a * 180 / kPi, QColor(150, 150, 140), QColor(90, 130, 70), false);
                p.setBrush(QColor(236, 200, 120));
                p.setPen(Qt::NoPen);
                p.drawEllipse(at, 22, 16);
            } else {
                Shell(p, at, 90, 84, a * 180 / kPi + 90, QColor(240, 200, 170), QColor(255, 240, 220), true);
                p.setBrush(QColor(210, 150, 70));
                p.setPen(Qt::NoPen);
                p.drawEllipse(at, 22, 20);
            }
        }
        Lemon(p, c, 34, rng.Range(0, 360));
    } else if (kind == "scallop") {
        for (int i = 0; i < 5; ++i) {
            // Five seared scallops sit round an ellipse of radii 90 and 75, with the ring turned
            // 0.3 rad. Each gradient runs from a browned centre out to a pale edge.
            double a = 2 * kPi * i / 5 + 0.3;
            QPointF at = c + QPointF(std::cos(a) * 90, std::sin(a) * 75);
            QRadialGradient g(at, 40);
            g.setColorAt(0, QColor(200, 130, 50));
            g.setColorAt(0.7, QColor(226, 170, 90));
            g.setColorAt(1, QColor(248, 236, 214));
            p.setBrush(g);
            p.setPen(QPen(QColor(220, 210, 190), 1.5));
            p.drawEllipse(at, 40, 36);
        }
        Herbs(p, rng, c, 30, 14);
    } else if (kind == "squid") {
        // Sixteen rings land at random spots within ±120 by ±100 px of the centre. Odd seeds give
        // them a golden batter and even seeds a pale one.
        for (int i = 0; i < 16; ++i) {
            QPointF at = c + QPointF(rng.Range(-120, 120), rng.Range(-100, 100));
            Squid(p, at, rng.Range(18, 26), seed % 2 ? QColor(226, 178, 96) : QColor(240, 226, 206));
        }
        p.setBrush(QColor(190, 50, 40));
        p.setPen(QPen(QColor(150, 40, 30), 1));
        p.drawEllipse(c + QPointF(120, 100), 36, 28);
        Lemon(p, c + QPointF(-130, 100), 30, 200);
    } else { // stew, clam, mussel: a bowl
        QRectF b(130, 55, 380, 370);
        // Clam and mussel have their own soup colours. Stew, and any kind not matched by an
        // earlier branch, gets the red one.
        QColor soup = kind == "clam" ? QColor(240, 232, 210)
                      : kind == "mussel" ? QColor(214, 150, 90)
                                         : QColor(200, 80, 50);
        Bowl(p, b, soup);
        QPointF bc = b.center();
        // Mussels get twelve dark shells and stew six. Each is placed at a random angle and 30 to
        // 120 px out, with the vertical offset squashed to 0.9.
        if (kind == "mussel" || kind == "stew")
            for (int i = 0; i < (kind == "mussel" ? 12 : 6); ++i) {
                double a = rng.Range(0, 2 * kPi), d = rng.Range(30, 120);
                QPointF at = bc + QPointF(std::cos(a) * d, std::sin(a) * d * 0.9);
                Shell(p, at, 58, 30, a * 180 / kPi, QColor(40, 45, 70), QColor(240, 150, 80), false);
            }
        // Clam and stew each add five pale ridged shells, 40 to 110 px from the bowl's centre.
        if (kind == "clam" || kind == "stew")
            for (int i = 0; i < 5; ++i) {
                double a = rng.Range(0, 2 * kPi), d = rng.Range(40, 110);
                Shell(p, bc + QPointF(std::cos(a) * d, std::sin(a) * d), 44, 36, rng.Range(0, 360),
                      QColor(220, 210, 190), QColor(250, 240, 220), true);
            }
        if (kind == "stew")
            for (int i = 0; i < 4; ++i)
                Shrimp(p, bc + QPointF(rng.Range(-80, 80), rng.Range(-70, 70)), 22, rng.Range(0, 360));
        // Clam chowder gets fourteen small rounded cubes of 12 px.
        if (kind == "clam") {
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 14; ++i) {
                p.setBrush(QColor(240, 220, 150));
                p.drawRoundedRect(QRectF(bc + QPointF(rng.Range(-110, 100), rng.Range(-100, 90)),
                                         QSizeF(12, 12)), 3, 3);
            }
        }
        Herbs(p, rng, bc, 90, 22);
    }
    return img;
}

// Paints a 640 by 480 underwater scene for a description, picking its subject from words found
// anywhere in the lowercased title. The first matching branch wins, so a title naming both crab
// and shrimp shows the crab.
QImage TopicPicture(const QString& title, int seed)
{
    const QString t = title.toLower();
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(seed);
    // Under the sea: light rays, sand floor, bubbles.
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, Mix(palette::LightSea, Qt::white, 0.2));
    g.setColorAt(0.65, palette::Sea);
    g.setColorAt(1, palette::DeepSea);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    // Five pale light rays, about 130 px apart. Each is a quadrilateral 50 px wide at the top and
    // 60 px wide at the bottom, leaning left as it goes down.
    for (int i = 0; i < 5; ++i) {
        QPainterPath ray;
        double x = 60 + i * 130 + rng.Range(-20, 20);
        ray.moveTo(x, 0);
        ray.lineTo(x + 50, 0);
        ray.lineTo(x - 40, 480);
        ray.lineTo(x - 100, 480);
        ray.closeSubpath();
        p.fillPath(ray, QColor(255, 255, 255, 18));
    }
    QPainterPath floor;
    // The sand's top edge is a sine wave sampled every 20 px, giving 33 points from x 0 to 640. It
    // rises and falls 12 px about y 405, and adding seed shifts its phase so different topics get
    // different dunes.
    floor.moveTo(0, 410);
    for (int x = 0; x <= 640; x += 20)
        floor.lineTo(x, 405 + 12 * std::sin(x / 70.0 + seed));
    floor.lineTo(640, 480);
    floor.lineTo(0, 480);
    floor.closeSubpath();
    p.fillPath(floor, palette::Sand);
    // Sea grass.
    p.setPen(QPen(QColor(60, 130, 90), 5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        double x = rng.Range(20, 620);
        QPainterPath blade;
        blade.moveTo(x, 420);
        blade.cubicTo(x - 20, 370, x + 20, 340, x + rng.Range(-15, 15), 300 + rng.Range(0, 40));
        p.setBrush(Qt::NoBrush);
        p.drawPath(blade);
    }
    QPointF c(320, 250);
    if (t.contains("crab")) {
        Crab(p, c, 120, t.contains("blue") ? QColor(70, 110, 160) : QColor(200, 70, 50));
    } else if (t.contains("lobster") && !t.contains("shrimp")) {
        LobsterTail(p, c, 120, 90);
    } else if (t.contains("shrimp")) {
        // Three shrimp sit at x offsets −130, 0 and 130. The term (i % 2)·40 − 20 lifts the outer
        // two by 20 px and drops the middle one by 20.
        for (int i = 0; i < 3; ++i)
            Shrimp(p, c + QPointF((i - 1) * 130, (i % 2) * 40 - 20), 50, 30 + i * 40);
        if (t.contains("lobster"))
            LobsterTail(p, c + QPointF(0, 40), 70, 90);
    } else if (t.contains("oyster") || t.contains("bivalve")) {
        for (int i = 0; i < 3; ++i)
            Shell(p, c + QPointF((i - 1) * 150, 90), 130, 90, -10 + i * 10, QColor(150, 150, 140),
                  QColor(230, 225, 210), false);
        // Bivalve titles add an open scallop shell with no inner oval above the row.
        if (t.contains("bivalve"))
            Shell(p, c + QPointF(0, -40), 120, 110, 0, QColor(240, 200, 170), Qt::transparent, true);
    } else if (t.contains("clam")) {
        for (int i = 0; i < 4; ++i)
            Shell(p, c + QPointF((i - 1.5) * 120, 110), 100, 80, 0, QColor(215, 205, 185), Qt::transparent, true);
    } else if (t.contains("mussel")) {
        for (int i = 0; i < 7; ++i)
            Shell(p, c + QPointF((i - 3) * 70, 120 + (i % 2) * 15), 90, 42, -60 + i * 20,
                  QColor(40, 45, 75), Qt::transparent, false);
    } else if (t.contains("scallop")) {
        Shell(p, c + QPointF(-90, 60), 170, 150, 0, QColor(240, 190, 160), Qt::transparent, true);
        Shell(p, c + QPointF(110, 90), 130, 115, 15, QColor(236, 170, 130), Qt::transparent, true);
    } else if (t.contains("squid") || t.contains("octopus")) {
        p.save();
        p.translate(c);
        QColor body = t.contains("octopus") ? QColor(190, 90, 110) : QColor(236, 200, 210);
        p.setPen(QPen(body, 12, Qt::SolidLine, Qt::RoundCap));
        // Eight arms are spaced 20 px apart from x −70. They are drawn before the body so the
        // mantle covers their roots.
        for (int i = 0; i < 8; ++i) {
            QPainterPath arm;
            double x = -70 + i * 20;
            arm.moveTo(x, 30);
            arm.cubicTo(x - 20, 90, x + 30, 120, x + rng.Range(-40, 40), 170);
            p.setBrush(Qt::NoBrush);
            p.drawPath(arm);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawEllipse(QRectF(-90, -150, 180, 200));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(-35, 10), 9, 9);
        p.drawEllipse(QPointF(35, 10), 9, 9);
        p.restore();
    } else if (t.contains("soup") || t.contains("stew") || t.contains("chowder")) {
        Bowl(p, QRectF(170, 120, 300, 280), t.contains("chowder") ? QColor(240, 232, 210) : QColor(200, 80, 50));
        Herbs(p, rng, QPointF(320, 260), 80, 18);
    } else if (t.contains("method") || t.contains("baked") || t.contains("broiled") ||
               t.contains("fried") || t.contains("grilled") || t.contains("poached") ||
               t.contains("sauteed")) {
        // A pan or a grill over the sea floor, with a fillet.
        p.setBrush(QColor(50, 55, 60));
        p.setPen(QPen(QColor(30, 30, 30), 2));
        // The pan is an ellipse spanning 150 to 490 across and 140 to 380 down. Its handle starts
        // at x 470, overlapping the pan's right edge so the two join.
        p.drawEllipse(QRectF(150, 140, 340, 240));
        p.drawRoundedRect(QRectF(470, 240, 150, 26), 10, 10);
        QColor flesh = t.contains("poached") ? QColor(250, 245, 235) : QColor(245, 236, 215);
        // For poached fish the crust equals the flesh, so the fillet's gradient is flat.
        QColor crust = t.contains("poached") ? flesh : QColor(200, 140, 60);
        Fillet(p, QPointF(320, 260), 220, 110, -10, flesh, crust, false);
        if (t.contains("grilled") || t.contains("broiled"))
            GrillMarks(p, QPointF(320, 260), 160, -10);
        Lemon(p, QPointF(230, 320), 28, 40);
    } else {
        // A fish, coloured by its kind.
        QColor body = t.contains("salmon") ? QColor(220, 120, 100)
                      : t.contains("trout") ? QColor(170, 170, 150)
                      : t.contains("tuna") || t.contains("mackerel") ? QColor(60, 80, 120)
                      : t.contains("halibut") || t.contains("flat") || t.contains("sole") ? QColor(140, 120, 90)
                                                                                         : QColor(150, 160, 150);
        // L and H size the fish. With c at (320, 250), the body runs from x 110 to 470 and the
        // tail from 460 to 560. Flatfish titles get a taller body, 200 instead of 150.
        double L = 420, H = t.contains("flat") || t.contains("halibut") || t.contains("sole") ? 200 : 150;
        QPainterPath fish;
        fish.moveTo(c.x() - L / 2, c.y());
        fish.cubicTo(c.x() - L / 4, c.y() - H / 1.2, c.x() + L / 4, c.y() - H / 1.4, c.x() + L / 2 - 60, c.y());
        fish.cubicTo(c.x() + L / 4, c.y() + H / 1.4, c.x() - L / 4, c.y() + H / 1.2, c.x() - L / 2, c.y());
        QPainterPath tail;
        tail.moveTo(c.x() + L / 2 - 70, c.y());
        tail.lineTo(c.x() + L / 2 + 30, c.y() - 70);
        tail.lineTo(c.x() + L / 2 + 10, c.y());
        tail.lineTo(c.x() + L / 2 + 30, c.y() + 70);
        tail.closeSubpath();
        // The tail is filled before the body so the body covers its root.
        p.fillPath(tail, Mix(body, Qt::black, 0.2));
        QLinearGradient fg(c.x(), c.y() - H / 2, c.x(), c.y() + H / 2);
        fg.setColorAt(0, Mix(body, Qt::black, 0.25));
        fg.setColorAt(0.5, body);
        fg.setColorAt(1, Mix(body, Qt::white, 0.5));
        p.fillPath(fish, fg);
        p.setPen(QPen(QColor(255, 255, 255, 90), 2));
        p.drawLine(QPointF(c.x() - L / 2 + 40, c.y() + 4), QPointF(c.x() + L / 2 - 80, c.y() + 4));
        if (t.contains("trout"))
            for (int i = 0; i < 30; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(60, 50, 40));
                p.drawEllipse(QPointF(c.x() + rng.Range(-150, 130), c.y() + rng.Range(-45, 5)), 3, 3);
            }
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // The eye sits 55 px behind the nose at x 165, as a white disc with a smaller black pupil
        // on it.
        p.drawEllipse(QPointF(c.x() - L / 2 + 55, c.y() - 18), 11, 11);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(c.x() - L / 2 + 55, c.y() - 18), 6, 6);
    }
    // Bubbles.
    p.setBrush(Qt::NoBrush);
    // Bubbles come last so they float over every subject. Branches take different numbers of draws
    // from rng, so where the bubbles land depends on the subject as well as the seed.
    for (int i = 0; i < 14; ++i) {
        double r = rng.Range(3, 9);
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
        p.drawEllipse(QPointF(rng.Range(20, 620), rng.Range(20, 300)), r, r);
    }
    return img;
}

// Builds the category cover from a recipe plate: shrimp on odd seeds and crab on even ones, with
// seed + 3 as the plate's seed. The 640 by 480 plate is stretched to 856 by 583, about 1.34 times
// across and 1.21 times down, so it is not scaled evenly. SmoothPixmapTransform keeps that stretch
// from looking blocky.
QImage CoverPicture(const QString& caption, int seed)
{
    // The category cover fills the whole pane and is cropped to the pane's
    // shape, from the sides on a narrow window and from the top and bottom on
    // a wide one, so everything that matters sits in the middle: the dish
    // over the whole picture, and a sand band with the caption across its
    // centre.
    QImage img(856, 583, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage food = RecipePlate(seed % 2 ? "shrimp" : "crab", seed + 3);
    p.drawImage(QRectF(0, 0, 856, 583), food);
    // The band runs from 36% to 64% of the height, y 209.88 to 373.12, centred so cropping from
    // the top or bottom spares it.
    const QRectF band(0, 583 * 0.36, 856, 583 * 0.28);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    QColor top = Mix(palette::Sand, Qt::white, 0.35), bottom = palette::Sand;
    // Alpha 225 of 255 lets the food show faintly through the band.
    top.setAlpha(225);
    bottom.setAlpha(225);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(band, g);
    p.setPen(QPen(palette::Sea, 2));
    // The two edge lines are drawn 1 px inside the band so their 2 px pens stay within it.
    p.drawLine(band.topLeft() + QPointF(0, 1), band.topRight() + QPointF(0, 1));
    p.drawLine(band.bottomLeft() - QPointF(0, 1), band.bottomRight() - QPointF(0, 1));
    p.setFont(ArtFont(SerifFamily(), 44, true));
    p.setPen(palette::Ink);
    p.drawText(band.adjusted(0, 4, 0, -34), Qt::AlignHCenter | Qt::AlignVCenter, caption);
    p.setFont(ArtFont(SerifFamily(), 18, false));
    p.setPen(palette::Sea);
    // The name line takes the band's last 40 px, less 6 px at the foot. The caption above takes
    // the band less 4 px at the top and 34 px at the bottom.
    p.drawText(band.adjusted(0, band.height() - 40, 0, -6), Qt::AlignHCenter | Qt::AlignVCenter,
               "Brinebook");
    return img;
}

// Paints the 1280 by 960 main window backdrop: a sea gradient with waves, the title, panels behind
// the two lists, the paper reading pane and a sand band at the foot. Every panel is placed at
// fixed pixel coordinates, which the comments match to the widgets drawn over them.
QImage MainBackground()
{
    QImage img(1280, 960, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sea.
    QLinearGradient sea(0, 0, 0, 960);
    sea.setColorAt(0, palette::DeepSea);
    // The sea is darkest at the top and bottom and lightest at 55% of the height.
    sea.setColorAt(0.55, Mix(palette::DeepSea, palette::Sea, 0.55));
    sea.setColorAt(1, palette::DeepSea);
    p.fillRect(img.rect(), sea);
    DrawWaves(p, QRectF(0, 95, 1280, 70), QColor(255, 255, 255, 34), 3, 6, 1);
    // Title band.
    p.setFont(ArtFont(SerifFamily(), 62, true));
    // The title is drawn twice: first a translucent black copy 3 px right and down, then the white
    // text over it, giving a shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(43, 93), "Brinebook");
    p.setPen(Qt::white);
    p.drawText(QPointF(40, 90), "Brinebook");
    Label(p, QRectF(44, 100, 400, 30), "Recipes from the sea", palette::Sand, 20,
          Qt::AlignLeft | Qt::AlignVCenter, true);
    p.setPen(QPen(palette::Sand, 2));
    p.drawLine(QPointF(398, 246), QPointF(1254, 246));
    // Category list panel (list 64,225 268 x 252; bar 287..369 x 177..480).
    Panel(p, QRectF(34, 168, 344, 322), Mix(palette::DeepSea, Qt::black, 0.2), palette::Sand, 12);
    Label(p, QRectF(50, 176, 220, 40), "Categories", palette::Sand, 24);
    // Second list panel (header 34,536; list 48,584 274 x 250; bar 286..369 x 535..840).
    Panel(p, QRectF(22, 506, 356, 330), Mix(palette::DeepSea, Qt::black, 0.2), palette::Sand, 12);
    Label(p, QRectF(40, 510, 230, 26), "Recipes", palette::Sand, 20);
    // The reading pane: paper (ShapeBrowser 398,255 856 x 583).
    Panel(p, QRectF(398, 255, 856, 583), palette::Paper, palette::Sand, 8);
    {
        // A faint rule down the pane's scroll bar side.
        p.setPen(QPen(QColor(palette::Sand.red(), palette::Sand.green(), palette::Sand.blue(), 160), 1));
        // The rule is fixed at x 1212 and runs from 7 px inside the pane's top (255) to 8 px above
        // its bottom (838).
        p.drawLine(QPointF(1212, 262), QPointF(1212, 830));
    }
    // The sand band along the bottom: found line, recipe number, total, buttons.
    QRectF band(0, 840, 1280, 120);
    QLinearGradient bg(band.topLeft(), band.bottomLeft());
    bg.setColorAt(0, Mix(palette::Sand, Qt::white, 0.35));
    bg.setColorAt(1, palette::Sand);
    p.fillRect(band, bg);
    p.setPen(QPen(palette::DarkSand, 2));
    // Draws a dark line along the band's top edge and a faint white divider 44 px lower.
    p.drawLine(QPointF(0, 841), QPointF(1280, 841));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawLine(QPointF(16, 884), QPointF(1264, 884));
    return img;
}

// Paints the 854 by 579 patch laid over the description area: a foam-to-paper gradient, a faint
// grid, a sand plaque, a compass rose, a rule and waves along the foot. Positions given in twips
// become patch pixels by subtracting the patch origin (6000, 3870) and dividing by 15.
QImage EncyclopediaPatch()
{
    // Over imgWaterMark(3) at 6000, 3870 (12810 x 8685 twips): the picture box
    // (Shape3) above, the description text (Shape2) below.
    QImage img(854, 579, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 579);
    g.setColorAt(0, Mix(palette::Foam, palette::Paper, 0.4));
    g.setColorAt(1, palette::Paper);
    p.fillRect(img.rect(), g);
    // A sea-chart grid, very faint.
    p.setPen(QPen(QColor(palette::Sea.red(), palette::Sea.green(), palette::Sea.blue(), 22), 1));
    // The grid lines fall every 40 px: 22 vertical lines from x 0 to 840 and 15 horizontal lines
    // from y 0 to 560.
    for (int x = 0; x < 854; x += 40)
        p.drawLine(x, 0, x, 579);
    for (int y = 0; y < 579; y += 40)
        p.drawLine(0, y, 854, y);
    // A sand plaque behind the family label and its two buttons
    // (lblFamily at 17040, 4680; ibELeft and ibERight below it).
    QRectF plaque = Tw(17040 - 6000 - 90, 4680 - 3870 - 90, 1215 + 180, 435 + 630 + 270);
    p.setPen(QPen(palette::DarkSand, 1.5));
    p.setBrush(Mix(palette::Sand, Qt::white, 0.35));
    p.drawRoundedRect(plaque, 8, 8);
    // A faint compass rose low in the corner of the text area.
    p.save();
    // The rose is centred at (800, 520). Its eight rays each turn 45°, alternating long light-sea
    // rays of 30 px with short sand rays of 18 px, so the long rays point straight up, down, left
    // and right.
    p.translate(800, 520);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        QColor ray = i % 2 ? palette::Sand : palette::LightSea;
        ray.setAlpha(90);
        p.setBrush(ray);
        QPainterPath r;
        double len = i % 2 ? 18 : 30;
        r.moveTo(0, -len);
        r.lineTo(5, 0);
        r.lineTo(-5, 0);
        r.closeSubpath();
        p.drawPath(r);
        p.rotate(45);
    }
    p.restore();
    p.setPen(QPen(palette::DarkSand, 1.5));
    // The rule sits 8 px above the position 8355 twips gives: (8355 − 3870) / 15 = 299, so y 291.
    double ruleY = (8355 - 3870) / 15.0 - 8;
    p.drawLine(QPointF(20, ruleY), QPointF(834, ruleY));
    // The waves fill a 24 px strip from y 550 to 574, near the patch's foot.
    DrawWaves(p, QRectF(0, 550, 854, 24), QColor(palette::Sea.red(), palette::Sea.green(),
                                                 palette::Sea.blue(), 50), 2, 3, 4);
    return img;
}

} // namespace bb::art

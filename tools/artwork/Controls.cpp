// The control pictures of the four windows, at the size of each control's
// design rectangle (twips / 15).
#include "tools/artwork/ArtworkDraw.h"

#include <QPainterPath>

#include <cmath>
#include <functional>
#include <tuple>

namespace bb::art {

namespace {

int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

const char* LookName(Look l)
{
    switch (l) {
    case Look::Normal: return "normal";
    case Look::Pressed: return "pressed";
    case Look::Disabled: return "disabled";
    }
    return "normal";
}

const char* LookMeaning(Look l)
{
    switch (l) {
    case Look::Normal: return "normal picture";
    case Look::Pressed: return "pressed picture";
    case Look::Disabled: return "disabled picture";
    }
    return "";
}

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

struct ButtonSpec {
    QString file;     // file stem, e.g. "main_ibBack"
    int w, h;         // pixels
    Face face;
    QString caption;  // drawn into the picture; empty for a blank face
    int accel = -1;   // letter to underline
    double accelX = -1;     // left edge (pixels) the accelerator letter must sit at
    double underlineY = -1; // row (pixels) of the window's underline line
    Glyph glyph;      // an icon instead of (or beside) the caption
    bool disabled = false;
    QString meaning;
    double textSize = 0; // 0: from the height
    // Drawn on the disabled picture only, in a dim slate that still reads
    // at 4.5 : 1 on the grey face (a button with an empty caption of its own).
    QString disabledCaption;
    int insetLeft = 0;   // clear pixels left of the face, so that it lines up with its neighbours
};

QImage DrawButton(const ButtonSpec& s, Look look)
{
    QImage img = NewImage(s.w, s.h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(s.insetLeft, 0);
    QRectF cap = DrawButtonFace(p, QSizeF(s.w - s.insetLeft, s.h), s.face, look);
    QColor ink = look == Look::Disabled ? QColor(92, 104, 112)
                 : s.face == Face::Sea  ? QColor(Qt::white)
                                        : palette::Ink;
    QRectF glyphRect = cap;
    if (look == Look::Pressed)
        glyphRect.translate(1, 1);
    if (s.glyph && s.caption.isEmpty()) {
        double side = std::min(glyphRect.width(), glyphRect.height()) * 0.86;
        QRectF g(glyphRect.center().x() - side / 2, glyphRect.center().y() - side / 2, side, side);
        s.glyph(p, g, ink);
    } else if (s.glyph) {
        double side = glyphRect.height() * 0.62;
        QRectF g(glyphRect.left() + 4, glyphRect.center().y() - side / 2, side, side);
        s.glyph(p, g, ink);
        QRectF t = cap.adjusted(side + 6, 0, 0, 0);
        DrawCaption(p, t, s.caption, s.face, look, s.textSize > 0 ? s.textSize : s.h * 0.36);
    } else if (!s.caption.isEmpty()) {
        DrawCaption(p, cap, s.caption, s.face, look, s.textSize > 0 ? s.textSize : s.h * 0.38,
                    s.accel, s.accelX, s.underlineY);
    } else if (look == Look::Disabled && !s.disabledCaption.isEmpty()) {
        DrawCaption(p, cap, s.disabledCaption, s.face, look, s.textSize > 0 ? s.textSize : s.h * 0.38, -1,
                    -1, -1, QColor(50, 58, 66));
    }
    return img;
}

void Triangle(QPainter& p, const QRectF& r, const QColor& c, double angleDeg)
{
    p.save();
    p.translate(r.center());
    p.rotate(angleDeg);
    double s = std::min(r.width(), r.height()) / 2.0;
    QPainterPath t;
    t.moveTo(0, -s * 0.62);
    t.lineTo(s * 0.66, s * 0.42);
    t.lineTo(-s * 0.66, s * 0.42);
    t.closeSubpath();
    p.fillPath(t, c);
    p.restore();
}

Glyph Arrow(double angle)
{
    return [angle](QPainter& p, const QRectF& r, const QColor& c) {
        Triangle(p, r.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12,
                               -r.height() * 0.12),
                 c, angle);
    };
}

Glyph Letter(const QString& letter, bool bold, bool italic, bool underline)
{
    return [=](QPainter& p, const QRectF& r, const QColor& c) {
        QFont f = ArtFont(SerifFamily(), r.height() * 0.8, bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, letter);
    };
}

Glyph AlignLines(int mode) // 0 left, 1 right, 2 centre
{
    return [mode](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setPen(QPen(c, std::max(1.5, r.height() / 12), Qt::SolidLine, Qt::RoundCap));
        const double widths[] = {1.0, 0.62, 0.85, 0.5};
        for (int i = 0; i < 4; ++i) {
            double y = r.top() + r.height() * (0.2 + 0.2 * i);
            double w = r.width() * 0.84 * widths[i];
            double x = mode == 0 ? r.left() + r.width() * 0.08
                       : mode == 1 ? r.right() - r.width() * 0.08 - w
                                   : r.center().x() - w / 2;
            p.drawLine(QPointF(x, y), QPointF(x + w, y));
        }
        p.restore();
    };
}

void Clipboard(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setPen(QPen(c, 1.6));
    QRectF board = r.adjusted(r.width() * 0.18, r.height() * 0.12, -r.width() * 0.18, 0);
    p.drawRoundedRect(board, 2, 2);
    QRectF clip(board.center().x() - board.width() * 0.22, board.top() - 2, board.width() * 0.44,
                r.height() * 0.14);
    p.fillRect(clip, c);
    for (int i = 0; i < 3; ++i) {
        double y = board.top() + board.height() * (0.35 + 0.2 * i);
        p.drawLine(QPointF(board.left() + 4, y), QPointF(board.right() - 4, y));
    }
    p.restore();
}

void SpellMark(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    QFont f = ArtFont(SansFamily(), r.height() * 0.42, true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(r.left(), r.top(), r.width(), r.height() * 0.55), Qt::AlignCenter, "ABC");
    p.setPen(QPen(QColor(120, 200, 120), std::max(2.0, r.height() / 10), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.74);
    tick.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.9);
    tick.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.6);
    p.drawPath(tick);
    p.restore();
}

void Printer(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setPen(QPen(c, 1.5));
    QRectF paper(r.left() + r.width() * 0.28, r.top() + r.height() * 0.08, r.width() * 0.44,
                 r.height() * 0.34);
    p.drawRect(paper);
    QRectF body(r.left() + r.width() * 0.1, r.top() + r.height() * 0.38, r.width() * 0.8,
                r.height() * 0.34);
    p.fillRect(body, c);
    QRectF out(r.left() + r.width() * 0.26, r.top() + r.height() * 0.62, r.width() * 0.48,
               r.height() * 0.28);
    p.fillRect(out, palette::Paper);
    p.drawRect(out);
    p.restore();
}

void Camera(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRectF body(r.left() + 1, r.top() + r.height() * 0.3, r.width() - 2, r.height() * 0.58);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(body, 2, 2);
    p.drawRect(QRectF(r.left() + r.width() * 0.32, r.top() + r.height() * 0.16, r.width() * 0.34,
                      r.height() * 0.2));
    p.setBrush(palette::LightSea);
    double d = r.height() * 0.42;
    p.drawEllipse(QPointF(body.center().x(), body.center().y()), d / 2, d / 2);
    p.setBrush(palette::DeepSea);
    p.drawEllipse(QPointF(body.center().x(), body.center().y()), d / 4, d / 4);
    p.restore();
}

void Camcorder(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QRectF body(r.left() + 1, r.top() + r.height() * 0.3, r.width() * 0.62, r.height() * 0.5);
    p.drawRoundedRect(body, 2, 2);
    QPainterPath lens;
    lens.moveTo(body.right(), body.center().y());
    lens.lineTo(r.right() - 0.5, body.top());
    lens.lineTo(r.right() - 0.5, body.bottom());
    lens.closeSubpath();
    p.drawPath(lens);
    p.setBrush(palette::Coral);
    p.drawEllipse(QPointF(body.left() + 3.5, body.top() + 3), 1.6, 1.6);
    p.setBrush(palette::LightSea);
    p.drawEllipse(QRectF(body.left() + body.width() * 0.4, body.top() - r.height() * 0.22,
                         r.height() * 0.26, r.height() * 0.26));
    p.restore();
}

QImage Icon16(void (*draw)(QPainter&, const QRectF&, const QColor&))
{
    QImage img = NewImage(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(0, 0, 16, 16), palette::DeepSea);
    return img;
}

// The track of a drawn scroll bar: a sand channel with a groove.
QImage Track(int w, int h, bool description)
{
    QImage img = NewImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(0.5, 0.5, w - 1.0, h - 1.0);
    double rad = w * 0.45;
    QLinearGradient g(r.topLeft(), r.topRight());
    QColor base = description ? Mix(palette::Sand, palette::Paper, 0.4) : palette::Sand;
    g.setColorAt(0, Mix(base, palette::DarkSand, 0.5));
    g.setColorAt(0.5, Mix(base, Qt::white, 0.35));
    g.setColorAt(1, Mix(base, palette::DarkSand, 0.5));
    p.setBrush(g);
    p.setPen(QPen(palette::DarkSand, 1));
    p.drawRoundedRect(r, rad, rad);
    // The groove.
    QRectF groove(w / 2.0 - w * 0.09, w * 0.5, w * 0.18, h - w);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(palette::Sea.red(), palette::Sea.green(), palette::Sea.blue(), 70));
    p.drawRoundedRect(groove, groove.width() / 2, groove.width() / 2);
    return img;
}

// The thumb: a sea-blue pebble with three sand grip ridges.
QImage Thumb(int w, int h)
{
    QImage img = NewImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(1, 1, w - 2.0, h - 2.0);
    QRadialGradient g(r.center() - QPointF(w * 0.15, h * 0.2), w * 0.9);
    g.setColorAt(0, Mix(palette::Sea, Qt::white, 0.35));
    g.setColorAt(0.6, palette::Sea);
    g.setColorAt(1, palette::DeepSea);
    p.setBrush(g);
    p.setPen(QPen(palette::Sand, 1.5));
    p.drawRoundedRect(r, w * 0.42, w * 0.42);
    p.setPen(QPen(palette::Sand, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        double y = r.center().y() + i * h * 0.13;
        p.drawLine(QPointF(r.left() + w * 0.28, y), QPointF(r.right() - w * 0.28, y));
    }
    return img;
}

// A list watermark. Both lists draw dark rows (black titles and numbers, navy
// numbers of the user's recipes, blue headings and slate special categories),
// so both lie on light colours that every one of them reads on at 4.5 : 1 or
// better: the category list on foam and sand, the second list on foam and a
// pale sea blue. Both have faint waves and a large fish outline.
QImage ListWatermark(int w, int h, int seed)
{
    const bool sand = seed == 1;
    QImage img = NewImage(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    if (sand) {
        g.setColorAt(0, Mix(palette::Foam, Qt::white, 0.3));
        g.setColorAt(1, Mix(palette::Sand, palette::Foam, 0.35));
    } else {
        g.setColorAt(0, Mix(palette::Foam, Qt::white, 0.3));
        g.setColorAt(1, Mix(palette::Foam, palette::LightSea, 0.3));
    }
    p.fillRect(img.rect(), g);
    const QColor faint(27, 108, 168, 34);
    DrawWaves(p, QRectF(0, h * 0.55, w, h * 0.45), faint, 4, 5, seed);
    // A fish outline, large and faint.
    p.setPen(QPen(faint, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath fish;
    double cx = w * (seed % 2 ? 0.42 : 0.58), cy = h * 0.42, L = w * 0.55, H = h * 0.22;
    fish.moveTo(cx - L / 2, cy);
    fish.cubicTo(cx - L / 4, cy - H, cx + L / 4, cy - H, cx + L / 2 - L * 0.12, cy);
    fish.cubicTo(cx + L / 4, cy + H, cx - L / 4, cy + H, cx - L / 2, cy);
    fish.moveTo(cx + L / 2 - L * 0.12, cy);
    fish.lineTo(cx + L / 2 + L * 0.08, cy - H * 0.6);
    fish.lineTo(cx + L / 2 + L * 0.08, cy + H * 0.6);
    fish.closeSubpath();
    p.drawPath(fish);
    p.setBrush(faint);
    p.drawEllipse(QPointF(cx - L * 0.32, cy - H * 0.18), 3, 3);
    // Bubbles.
    for (int i = 0; i < 6; ++i) {
        double bx = w * (0.12 + 0.14 * i) + (seed * 7 % 11), by = h * (0.12 + 0.05 * ((i * 5 + seed) % 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(bx, by), 2 + i % 3, 2 + i % 3);
    }
    return img;
}

// A header picture over the second list: a sand banner with a serif caption.
QImage Header(int w, int h, const QString& caption)
{
    QImage img = NewImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(1, 2, w - 2.0, h - 4.0);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Mix(palette::Sand, Qt::white, 0.5));
    g.setColorAt(1, palette::Sand);
    p.setBrush(g);
    p.setPen(QPen(palette::DarkSand, 1.2));
    p.drawRoundedRect(r, h * 0.2, h * 0.2);
    p.setPen(QPen(palette::Sea, 1));
    p.drawLine(QPointF(r.left() + 10, r.bottom() - 6), QPointF(r.right() - 10, r.bottom() - 6));
    QFont f = ArtFont(SerifFamily(), h * 0.46, true);
    QFontMetricsF fm(f);
    while (fm.horizontalAdvance(caption) > w - 24 && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetricsF(f);
    }
    p.setFont(f);
    p.setPen(palette::Ink);
    p.drawText(r.adjusted(0, -2, 0, -4), Qt::AlignCenter, caption);
    return img;
}

// A window background: foam to light sea with waves along the bottom.
QImage DialogBackground(int w, int h, int seed, const QString& watermark)
{
    QImage img = NewImage(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, palette::Foam);
    g.setColorAt(0.7, Mix(palette::Foam, palette::LightSea, 0.45));
    g.setColorAt(1, palette::LightSea);
    p.fillRect(img.rect(), g);
    DrawWaves(p, QRectF(0, h * 0.78, w, h * 0.2), QColor(255, 255, 255, 120), 3, 3, seed);
    p.setPen(QPen(palette::Sand, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, w - 3.0, h - 3.0));
    if (!watermark.isEmpty()) {
        QFont f = ArtFont(SerifFamily(), h * 0.12, true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(QColor(palette::Sea.red(), palette::Sea.green(), palette::Sea.blue(), 36));
        p.drawText(QRectF(0, h * 0.82, w - 12, h * 0.16), Qt::AlignRight | Qt::AlignVCenter,
                   watermark);
    }
    return img;
}

// White fields under the transparent text boxes of a window (twips rectangles).
void PaperFields(QImage& img, const std::vector<QRectF>& twipRects, bool frameOnly = false)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QRectF& t : twipRects) {
        QRectF r(t.left() / 15.0, t.top() / 15.0, t.width() / 15.0, t.height() / 15.0);
        r.adjust(-3, -3, 3, 3);
        if (!frameOnly) {
            for (int i = 4; i >= 1; --i)
                p.fillRect(r.adjusted(-i, -i + 2, i, i + 2), QColor(0, 0, 0, 6));
            p.fillRect(r, palette::Paper);
        }
        p.setPen(QPen(palette::DarkSand, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

} // namespace

std::vector<ArtFile> ControlPictures()
{
    std::vector<ArtFile> files;
    auto addButton = [&files](const ButtonSpec& s) {
        for (Look look : {Look::Normal, Look::Pressed, Look::Disabled}) {
            if (look == Look::Disabled && !s.disabled)
                continue;
            files.push_back({s.file + "_" + LookName(look) + ".png", DrawButton(s, look),
                             s.meaning + ", " + LookMeaning(look)});
        }
    };
    auto button = [](QString file, int wTw, int hTw, Face face, QString caption, QString meaning) {
        ButtonSpec s;
        s.file = std::move(file);
        s.w = Px(wTw);
        s.h = Px(hTw);
        s.face = face;
        s.caption = std::move(caption);
        s.meaning = std::move(meaning);
        return s;
    };

    // Main window: the command row along the bottom edge.
    addButton(button("main_ibBack", 2760, 930, Face::Sea, "Back", "main window: Back (ibBack)"));
    addButton(button("main_ibReset", 2550, 930, Face::Sea, "Favorites",
                     "main window: Return To Favorites (ibReset)"));
    addButton(button("main_ibNext", 2775, 930, Face::Sea, "Next", "main window: Next (ibNext)"));
    addButton(button("main_ibHelp", 2085, 945, Face::Sea, "Help", "main window: Help (ibHelp)"));
    addButton(button("main_ibSearch", 2100, 945, Face::Sea, "Find",
                     "main window: Find Recipes (ibSearch)"));
    addButton(button("main_ibAdd", 2010, 945, Face::Sea, "Add/Remove",
                     "main window: Add/Remove Recipes (ibAdd)"));
    addButton(button("main_ibPrint", 2085, 945, Face::Sea, "Print", "main window: Print (ibPrint)"));
    addButton(button("main_ibExit", 1990, 945, Face::Sea, "Exit",
                     "main window: Quit the Program (ibExit)"));
    // The two view buttons under the reading pane. They are low, so their
    // captions fill most of the face: the pictures shrink with the window, and
    // at its smallest (a little over half the design size) a caption at the
    // usual share of the height would be a 7-pixel font; at 22 pixels here it
    // keeps 12 there, its capitals as high as those of the command row.
    {
        ButtonSpec s = button("main_ibRecipeButton", 2100, 525, Face::Sea, "Recipe",
                              "main window: show the recipe text (ibRecipeButton)");
        s.disabled = true;
        s.textSize = 22;
        addButton(s);
        s = button("main_ibPhotoButton", 1935, 525, Face::Sea, "Photo",
                   "main window: show the recipe picture (ibPhotoButton)");
        s.disabled = true;
        s.textSize = 22;
        addButton(s);
    }
    // Line buttons of the three drawn scroll bars and the family buttons.
    struct Line { const char* file; int w, h; double angle; const char* meaning; };
    for (const Line& l : {Line{"main_ibCatUp", 630, 660, 0, "category list: one line up (ibCatUp)"},
                          Line{"main_ibCatDown", 540, 660, 180, "category list: one line down (ibCatDown)"},
                          Line{"main_ibChUp", 630, 690, 0, "second list: one line up (ibChUp)"},
                          Line{"main_ibChDown", 570, 690, 180, "second list: one line down (ibChDown)"},
                          Line{"main_ibRecipeUp", 525, 615, 0, "reading pane: one line up (ibRecipeUp)"},
                          Line{"main_ibRecipeDown", 510, 615, 180, "reading pane: one line down (ibRecipeDown)"},
                          Line{"main_ibELeft", 555, 630, 270, "description: previous family member (ibELeft)"},
                          Line{"main_ibERight", 555, 630, 90, "description: next family member (ibERight)"}}) {
        ButtonSpec s = button(l.file, l.w, l.h, Face::Sea, "", l.meaning);
        s.glyph = Arrow(l.angle);
        addButton(s);
    }
    // Scroll tracks and thumb.
    files.push_back({"main_imgScroll1.png", Track(Px(615), Px(3885), false),
                     "category list: scroll track (imgScroll(1))"});
    files.push_back({"main_imgScroll2.png", Track(Px(615), Px(3900), false),
                     "second list: scroll track (imgScroll(2))"});
    files.push_back({"main_Scroll3.png", Track(30, 620, false),
                     "reading pane: scroll track for recipes (image \"Scroll3\")"});
    files.push_back({"main_Scroll3-2.png", Track(31, 620, true),
                     "reading pane: scroll track for descriptions (image \"Scroll3-2\")"});
    files.push_back({"main_imgGarlic.png", Thumb(40, 57), "scroll thumb of all three bars (imgGarlic)"});
    // Watermarks of the two lists.
    files.push_back({"main_imgWaterMark1.png", ListWatermark(Px(4020), Px(3780), 1),
                     "category list: watermark behind the rows (imgWaterMark(1))"});
    files.push_back({"main_imgWaterMark2.png", ListWatermark(Px(4110), Px(3750), 2),
                     "second list: watermark behind the rows (imgWaterMark(2))"});
    // Header pictures over the second list.
    files.push_back({"main_imgVideoChapters.png", Header(Px(3735), Px(675), "Video Chapters"),
                     "second list header while the video chapters are listed (imgVideoChapters)"});
    files.push_back({"main_imgKnots.png", Header(Px(3720), Px(675), "Knots"),
                     "second list header while the knots are listed (imgKnots)"});
    files.push_back({"main_imgTips.png", Header(Px(3720), Px(690), "Buying & Preparation Tips"),
                     "second list header while the tips are listed (imgTips)"});
    // Icons of the second list.
    files.push_back({"icon_Camera.png", Icon16(Camera), "list icon \"Camera\": recipe with a picture"});
    files.push_back({"icon_Camcoder.png", Icon16(Camcorder), "list icon \"Camcoder\": video chapter"});

    // Search window.
    {
        QImage bg = DialogBackground(452, 125, 3, QString());
        PaperFields(bg, {QRectF(180, 1050, 4545, 345)});   // rtbSearch(1) and (2)
        files.push_back({"search_background.png", bg, "search window: background"});
    }
    {
        // The accelerator letters sit where the window's underline lines lie.
        ButtonSpec s = button("search_ibByWord", 105 * 15, 40 * 15, Face::Sea, "By Word",
                              "search window: word mode (ibByWord)");
        // Line2 runs from 760 to 900 twips at 460 on a button at 90, 180.
        s.accel = 3;
        s.accelX = (760 - 90) / 15.0;
        s.underlineY = (460 - 180) / 15.0;
        s.textSize = 14;
        addButton(s);
        s = button("search_ibByNum", 110 * 15, 35 * 15, Face::Sea, "By Number",
                   "search window: number mode (ibByNum)");
        // Line1 runs from 2140 to 2260 twips at 460 on a button at 1650, 180.
        s.accel = 3;
        s.accelX = (2140 - 1650) / 15.0;
        s.underlineY = (460 - 180) / 15.0;
        s.textSize = 14;
        addButton(s);
        s = button("search_ibFind", 123 * 15, 39 * 15, Face::Sea, "Find",
                   "search window: start the search (ibFind)");
        s.accel = 0;
        addButton(s);
        s = button("search_ibCancel", 123 * 15, 45 * 15, Face::Sea, "Cancel",
                   "search window: close (ibCancel)");
        addButton(s);
    }

    // Choice dialog: blank light faces; the dialog draws black captions on
    // them. A disabled button keeps an empty caption, so its picture names
    // the command itself, greyed: no button of the dialog is ever blank.
    files.push_back({"choice_background.png", DialogBackground(480, 336, 5, "Brinebook"),
                     "choice dialog: background"});
    // The edit button's rectangle starts 60 twips left of the others (180
    // against 240); its face starts where theirs do.
    for (auto [file, left, w, greyed, meaning] :
         {std::tuple{"choice_ibAddToFavorites", 240, 6750, "Add Recipe To Favorites",
                     "choice dialog: add to / remove from favorites"},
          std::tuple{"choice_ibAddNewRecipe", 240, 6765, "Create New Recipe", "choice dialog: Create New Recipe"},
          std::tuple{"choice_ibEdit", 180, 6795, "Edit Recipe", "choice dialog: edit recipe"},
          std::tuple{"choice_ibDelete", 240, 6780, "Delete Recipe", "choice dialog: delete recipe"}}) {
        ButtonSpec s = button(file, w, 540, Face::Sand, "",
                              QString(meaning) + " (caption drawn by the dialog; greyed on the disabled picture)");
        s.insetLeft = Px(240 - left);
        s.disabled = true;
        s.disabledCaption = greyed;
        s.textSize = 16;   // the dialog's captions: Arial 12 points, bold
        addButton(s);
    }
    addButton(button("choice_CancelButton", 1725, 465, Face::Sand, "",
                     "choice dialog: Cancel (caption drawn by the dialog)"));

    // Recipe editor.
    {
        QImage bg = DialogBackground(651, 721, 7, QString());
        // Under the transparent title and body boxes, and around the preview.
        // The title's field, its border and shadow end inside the title box,
        // so the picture that covers the title of an edited recipe hides all of it.
        PaperFields(bg, {QRectF(405, 1725, 7770, 315), QRectF(480, 3150, 7695, 7425)});
        PaperFields(bg, {QRectF(8160, 90, 1455, 1335)}, true);
        QPainter p(&bg);
        p.setFont(ArtFont(SerifFamily(), 13, true));
        p.setPen(palette::Ink);
        p.drawText(QRectF(405 / 15.0, 1725 / 15.0 - 24, 300, 20), Qt::AlignLeft | Qt::AlignBottom, "Title");
        p.drawText(QRectF(480 / 15.0, 3150 / 15.0 - 24, 300, 20), Qt::AlignLeft | Qt::AlignBottom, "Recipe");
        p.end();
        files.push_back({"editor_background.png", bg, "recipe editor: background (imgBackGround)"});
    }
    {
        QImage hide = NewImage(544, 73, false);
        QPainter p(&hide);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 73);
        g.setColorAt(0, palette::Foam);
        g.setColorAt(1, Mix(palette::Foam, palette::LightSea, 0.3));
        p.fillRect(hide.rect(), g);
        p.setPen(QPen(palette::DarkSand, 1.5));
        p.drawLine(QPointF(12, 60), QPointF(532, 60));
        p.setFont(ArtFont(SerifFamily(), 22, true));
        p.setPen(palette::Ink);
        p.drawText(QRectF(12, 8, 520, 46), Qt::AlignLeft | Qt::AlignVCenter, "Edit Recipe");
        files.push_back({"editor_imgTitleHide.png", hide,
                         "recipe editor: covers the title area while a stored recipe is edited"});
    }
    struct Tool { const char* file; Glyph glyph; const char* meaning; };
    const std::vector<Tool> tools = {
        {"editor_ibItalic", Letter("I", true, true, false), "editor tool: Italic"},
        {"editor_ibBold", Letter("B", true, false, false), "editor tool: Bold"},
        {"editor_ibUnderline", Letter("U", true, false, true), "editor tool: Underline"},
        {"editor_ibPaste", Clipboard, "editor tool: Paste"},
        {"editor_ibSpell", SpellMark, "editor tool: Spell Checker"},
        {"editor_ibLeft", AlignLines(0), "editor tool: Left Align"},
        {"editor_ibCenter", AlignLines(2), "editor tool: Center"},
        {"editor_ibRight", AlignLines(1), "editor tool: Right Align"},
        {"editor_ibPrint", Printer, "editor tool: Print"},
    };
    for (const Tool& t : tools) {
        ButtonSpec s = button(t.file, 720, 690, Face::Sea, "", t.meaning);
        s.glyph = t.glyph;
        addButton(s);
    }
    addButton(button("editor_ibAdd", 1350, 540, Face::Sand, "",
                     "recipe editor: Add / Update (caption drawn by the editor)"));
    addButton(button("editor_ibCancel", 1335, 540, Face::Sea, "Cancel", "recipe editor: Cancel"));
    addButton(button("editor_ibAssignPicture", 1380, 705, Face::Sand, "",
                     "recipe editor: Assign / Change Picture (caption drawn by the editor)"));
    addButton(button("editor_ibRemovePicture", 1350, 705, Face::Sand, "",
                     "recipe editor: Remove Picture (caption drawn by the editor)"));
    return files;
}

} // namespace bb::art

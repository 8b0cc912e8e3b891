#pragma once
// Drawing helpers shared by the control pictures and the larger pictures.
#include "tools/artwork/Artwork.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

namespace bb::art {

enum class Face { Sea, Sand };        // dark face with white caption, light face for black captions
enum class Look { Normal, Pressed, Disabled };

QImage NewImage(int w, int h, bool transparent = true);
QFont ArtFont(const QString& family, double pixelSize, bool bold = true);
// A rounded button face filling the image; returns the caption rectangle.
QRectF DrawButtonFace(QPainter& p, const QSizeF& size, Face face, Look look);
// Caption text centred in `r` (shifted by one pixel when pressed); `accel` is
// the index of the letter to underline, or -1. When `accelX` is given the
// text is placed so that the accelerator letter starts there, and when
// `underlineY` is given the underline lies on that row (both in pixels of the
// button), so that a line the window draws there falls under the letter.
// `ink`, when valid, replaces the look's own text colour.
void DrawCaption(QPainter& p, const QRectF& r, const QString& text, Face face, Look look,
                 double pixelSize, int accel = -1, double accelX = -1, double underlineY = -1,
                 const QColor& ink = QColor());
// A soft wave band across `r`.
void DrawWaves(QPainter& p, const QRectF& r, const QColor& c, int count, double amplitude,
               int seed);
QColor Mix(const QColor& a, const QColor& b, double t);

} // namespace bb::art

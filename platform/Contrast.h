#pragma once
// Contrast of a text against what lies beneath it, measured as contrast
// ratios are (1 : 1 for equal colours up to 21 : 1 for black on white), and
// the outline a text needs to read at 4.5 : 1 or better.
#include <QColor>
#include <QImage>
#include <QRect>

namespace bb {

// Relative luminance of a colour (0 black .. 1 white), as contrast ratios use it.
double Luminance(const QColor& c);

double ContrastRatio(const QColor& a, const QColor& b);

// The mean colour of the part of a picture inside an area (invalid when the
// area lies outside it).
QColor MeanColour(const QImage& picture, const QRect& area);

// The outline colour that lets a text of colour `text` read over `beneath`:
// invalid when the text reads well without one; else a light sand (the
// artwork's own) or black, whichever stands out more from the text, or
// white when even the sand stands out too little.
QColor OutlineFor(const QColor& text, const QColor& beneath);

} // namespace bb

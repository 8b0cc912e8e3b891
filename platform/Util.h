#pragma once
// Small procedures shared by all windows: the smaller and larger of two
// values, fitting a picture into a box, client and work-area sizes in twips,
// centring and topmost placement of a window, the see-through style, emptying
// a collection and copying a control's rectangle. Sizes are twips; pixels are
// converted with the screen metrics (platform/ScreenMetrics.h).
#include <QWidget>
#include <type_traits>

namespace bb::Util {

// b when a > b, else a (two equal values give the first).
template <class A, class B>
std::common_type_t<A, B> Min(const A& a, const B& b)
{
    return a > b ? b : a;
}

// b when a < b, else a (two equal values give the first).
template <class A, class B>
std::common_type_t<A, B> Max(const A& a, const B& b)
{
    return a < b ? b : a;
}

// Scales a picture's two extents into a box keeping their ratio: one extent
// fills the box, the other fits in it; each computed extent is rounded to a
// whole number, halves to even. Callers pass heights as the first axis and
// widths as the second. A picture with a zero (or negative) extent cannot be
// scaled: the extents are left unchanged and the result is false.
bool FitInBox(double boxExtent1, double boxExtent2, double& picExtent1, double& picExtent2);
// The same, and centres the picture in the box: picture origin 2 = box origin 2
// + (box extent 2 - new extent 2) / 2, origin 1 likewise (not rounded). With
// heights first: box left, box top in; picture left, top out. The origins are
// left unchanged when the picture cannot be scaled.
bool FitInBox(double boxExtent1, double boxExtent2, double& picExtent1, double& picExtent2,
              double boxOrigin2, double boxOrigin1, double& picOrigin2, double& picOrigin1);

// A window's client area (inside its frame) in twips; 0 for a null window.
double GetClientHeight(const QWidget* window);
double GetClientWidth(const QWidget* window);
// The screen's work area (without task bars and panels) in twips.
double GetWorkAreaWidth();
double GetWorkAreaHeight();

// Moves a top-level window to the centre of a rectangle of the work area's size
// placed at the screen's top-left corner (the work area's own offset is not
// added). The window's outer size, frame included, is centred.
void CenterOnWorkArea(QWidget* form);

// See-through on (true) or off: the widget (and the viewport of a scrolling
// widget such as a rich-text box) stops painting its background, so whatever
// lies beneath shows through its text; off restores the background it had.
// Nothing happens for a null widget.
void SetTransparent(QWidget* widget, bool on);

// Removes every item.
template <class Collection>
void ClearCollection(Collection& c)
{
    c.clear();
}

// The target takes the source's left, top, height and width. Nothing happens
// when either is null.
void CopyPosition(QWidget* target, const QWidget* source);

// Shows the window above all windows that are not topmost, keeping its
// position and size.
void MakeTopmost(QWidget* form);

} // namespace bb::Util

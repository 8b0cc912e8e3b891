/*
 * Reads screen size, work area, window frames and logical DPI from the primary screen, with fixed
 * fallbacks (800x600, 96 dpi) when there is none, and turns twips into pixels. Screen() hands out
 * the metrics given to SetScreen, or a built-in QtScreenMetrics while none is set;
 * SetScreen(nullptr) goes back to the built-in one.
 */
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <limits>

namespace bb {

namespace {

ScreenMetrics* g_screen = nullptr;

QScreen* Primary()
{
    return QGuiApplication::primaryScreen();
}

} // namespace

int ScreenMetrics::RoundHalfEven(double v)
{
    // The default rounding mode rounds halves to even. Values beyond the int
    // range (and NaN) are clamped rather than converted with undefined results.
    const double r = std::nearbyint(v);
    // Written as a negated comparison so that NaN, for which every comparison is false, also lands
    // here.
    if (!(r > -2147483648.0))
        return std::numeric_limits<int>::min();
    if (r > 2147483647.0)
        return std::numeric_limits<int>::max();
    return int(r);
}

int ScreenMetrics::TwipsToPixelsX(double twips) const
{
    // Halves round to even: at 15 twips per pixel, 22.5 twips give 2 pixels and 37.5 twips give 2
    // as well.
    return RoundHalfEven(twips / TwipsPerPixelX());
}

int ScreenMetrics::TwipsToPixelsY(double twips) const
{
    return RoundHalfEven(twips / TwipsPerPixelY());
}

QSize QtScreenMetrics::ScreenSize() const
{
    QScreen* s = Primary();
    return s ? s->geometry().size() : QSize(800, 600);
}

QRect QtScreenMetrics::WorkArea() const
{
    QScreen* s = Primary();
    return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

namespace {

// The frame around a shown top-level window; none when it has none (yet).
QMargins DrawnFrame(const QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // Both rectangles' right() and bottom() are computed the same way, so each difference is the
    // frame's width on that side.
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

QMargins ScreenMetrics::FrameMarginsOf(const QWidget* /*window*/) const
{
    return FrameMargins();
}

QMargins QtScreenMetrics::FrameMargins() const
{
    const QMargins m = DrawnFrame(reference_);
    // Zero margins (no reference window, a hidden one or one drawn without a frame) fall back to
    // defaultFrame.
    return m.isNull() ? defaultFrame : m;
}

QMargins QtScreenMetrics::FrameMarginsOf(const QWidget* window) const
{
    const QMargins m = DrawnFrame(window);
    // Falls back to the reference window's frame, and from there to defaultFrame.
    return m.isNull() ? FrameMargins() : m;
}

double QtScreenMetrics::LogicalDpiX() const
{
    QScreen* s = Primary();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // A zero or negative reading is treated like a missing screen.
    return dpi > 0 ? dpi : 96.0;
}

double QtScreenMetrics::LogicalDpiY() const
{
    QScreen* s = Primary();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

ScreenMetrics& Screen()
{
    static QtScreenMetrics real;
    // The built-in metrics are made on the first call.
    return g_screen ? *g_screen : real;
}

void SetScreen(ScreenMetrics* metrics)
{
    g_screen = metrics;
}

} // namespace bb

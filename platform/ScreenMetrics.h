#pragma once
// Screen size, work area, window frame and logical DPI behind one interface,
// so layouts can be tested without a display; and twips (1/1440 inch) <->
// pixels with the logical DPI: twips per pixel = 1440 / DPI (15 at 96 DPI).
//
// Rounding: pixels -> twips is exact (a double, no rounding); twips -> pixels
// rounds to the nearest whole pixel, halves to even, as the old run time's
// integer conversion did (7.5 px -> 8, 6.5 px -> 6). Horizontal values use the
// horizontal DPI, vertical values the vertical one.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace bb {

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual QSize ScreenSize() const = 0;       // pixels
    virtual QRect WorkArea() const = 0;         // the screen without task bars and panels, pixels
    virtual QMargins FrameMargins() const = 0;  // a top-level window's frame: borders and title bar
    // The frame of this window as drawn now, once the window manager has
    // framed it (a window's frame is known only after it is first shown);
    // FrameMargins() until then.
    virtual QMargins FrameMarginsOf(const QWidget* window) const;
    virtual double LogicalDpiX() const = 0;
    virtual double LogicalDpiY() const = 0;

    double TwipsPerPixelX() const { return 1440.0 / LogicalDpiX(); }
    double TwipsPerPixelY() const { return 1440.0 / LogicalDpiY(); }
    double PixelsToTwipsX(double px) const { return px * TwipsPerPixelX(); }
    double PixelsToTwipsY(double px) const { return px * TwipsPerPixelY(); }
    int TwipsToPixelsX(double twips) const;
    int TwipsToPixelsY(double twips) const;
    // The screen's width and height in twips.
    double ScreenWidthTwips() const { return PixelsToTwipsX(ScreenSize().width()); }
    double ScreenHeightTwips() const { return PixelsToTwipsY(ScreenSize().height()); }

    // Nearest whole number, halves to even.
    static int RoundHalfEven(double v);
};

// The real screen: the primary screen's geometry and DPI; the frame is measured
// on the reference window once it is shown (a top-level window with a frame),
// otherwise `defaultFrame` (none until set).
class QtScreenMetrics : public ScreenMetrics {
public:
    QSize ScreenSize() const override;
    QRect WorkArea() const override;
    QMargins FrameMargins() const override;
    QMargins FrameMarginsOf(const QWidget* window) const override;
    double LogicalDpiX() const override;
    double LogicalDpiY() const override;

    void SetReferenceWindow(QWidget* window) { reference_ = window; }
    QMargins defaultFrame;

private:
    QPointer<QWidget> reference_;
};

// A screen with chosen sizes for tests: 96 DPI, 1024 x 768 with a 40-pixel
// panel at the bottom, a 4-pixel border and a 26-pixel title bar unless set.
class FixedScreenMetrics : public ScreenMetrics {
public:
    QSize screen{1024, 768};
    QRect workArea{0, 0, 1024, 728};
    QMargins frame{4, 30, 4, 4};
    double dpiX = 96;
    double dpiY = 96;

    QSize ScreenSize() const override { return screen; }
    QRect WorkArea() const override { return workArea; }
    QMargins FrameMargins() const override { return frame; }
    double LogicalDpiX() const override { return dpiX; }
    double LogicalDpiY() const override { return dpiY; }
};

// The screen every window measures with: a QtScreenMetrics until SetScreen puts
// another in its place (not owned; nullptr restores the real one).
ScreenMetrics& Screen();
void SetScreen(ScreenMetrics* metrics);

} // namespace bb

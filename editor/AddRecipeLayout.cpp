// The recipe editor's layout: the window's size when it loads, the
// proportional pass after every change of size, and centring over the main
// window.
//
// Every control keeps its rectangle on the design background (twips, never
// rounded). A pass scales each of them by the ratio between the client size
// and the background's design size and places the control on the whole
// pixels nearest to the result. Scaling from the design rectangles, not from
// the rectangles the last pass rounded, keeps the layout whole through a
// drag that passes through many sizes a pixel apart. A pass at an unchanged
// size finds the ratios it had and moves nothing.
#include "editor/AddRecipeWindow.h"

#include "editor/EditorHost.h"
#include "platform/ImageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "store/Guarded.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace bb {

double AddRecipeWindow::TwipsPerPixelX() const
{
    const ScreenMetrics* m = host_.Metrics();
    return m ? m->TwipsPerPixelX() : 15.0;
}

double AddRecipeWindow::TwipsPerPixelY() const
{
    const ScreenMetrics* m = host_.Metrics();
    return m ? m->TwipsPerPixelY() : 15.0;
}

int AddRecipeWindow::MenuHeight() const
{
    return menuBar ? menuBar->sizeHint().height() : 0;
}

float AddRecipeWindow::ClientWidthTwips() const
{
    return float(width() * TwipsPerPixelX());
}

float AddRecipeWindow::ClientHeightTwips() const
{
    return float(std::max(0, height() - MenuHeight()) * TwipsPerPixelY());
}

void AddRecipeWindow::Place(QWidget* w, float left, float top, float width, float height)
{
    const TwipsRect r{left, top, width, height};
    rects_.push_back({w, r, r});
}

AddRecipeWindow::DesignRect* AddRecipeWindow::Rect(const QWidget* w)
{
    for (DesignRect& r : rects_)
        if (r.w == w)
            return &r;
    return nullptr;
}

AddRecipeWindow::TwipsRect AddRecipeWindow::ControlRect(const QWidget* w) const
{
    for (const DesignRect& r : rects_)
        if (r.w == w)
            return r.present;
    return {};
}

void AddRecipeWindow::PlaceOn(DesignRect& r, const TwipsRect& present)
{
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    const int x = ScreenMetrics::RoundHalfEven(present.left / tx);
    const int y = ScreenMetrics::RoundHalfEven(present.top / ty);
    const int cx = std::max(0, ScreenMetrics::RoundHalfEven(present.width / tx));
    const int cy = std::max(0, ScreenMetrics::RoundHalfEven(present.height / ty));
    r.w->setGeometry(x, MenuHeight() + y, cx, cy);
    r.present = {float(x * tx), float(y * ty), float(cx * tx), float(cy * ty)};
}

void AddRecipeWindow::MoveTwips(QWidget* w, float left, float top, float width, float height)
{
    DesignRect* r = Rect(w);
    if (!r)
        return;
    // What the program places itself stays where it put it, at every scale.
    if (rw_ > 0 && rh_ > 0)
        r->design = {left / rw_, top / rh_, width / rw_, height / rh_};
    PlaceOn(*r, {left, top, width, height});
}

QSize AddRecipeWindow::SizeWithin(const QRect& work, const QMargins& frame) const
{
    // The client area below the menu bar starts at the design size; the whole
    // window, frame included, must fit the work area, keeping the design aspect.
    const int frameW = frame.left() + frame.right();
    const int frameH = frame.top() + frame.bottom();
    double w = kDesignWidth / TwipsPerPixelX() + frameW;
    double h = kDesignHeight / TwipsPerPixelY() + MenuHeight() + frameH;
    if (!work.isEmpty() && OrigHeight > 0 && OrigWidth > 0) {
        if (work.height() < h) {
            h = 0.99 * work.height();
            w = h * OrigWidth / OrigHeight;
        }
        if (work.width() < w) {
            w = 0.99 * work.width();
            h = w * OrigHeight / OrigWidth;
        }
    }
    return QSize(std::max(1, int(w) - frameW), std::max(1, int(h) - frameH));
}

namespace {

QRect WorkAreaOf(const ScreenMetrics* m)
{
    QRect work = m ? m->WorkArea() : QRect();
    if (work.isEmpty() && QGuiApplication::primaryScreen())
        work = QGuiApplication::primaryScreen()->availableGeometry();
    return work;
}

} // namespace

void AddRecipeWindow::SizeAtLoad()
{
    // Until the window is shown its own frame is not known: the frame the
    // screen service knows stands in, and FitToFrame corrects the size once
    // the window manager has framed the window.
    const ScreenMetrics* m = host_.Metrics();
    resize(SizeWithin(WorkAreaOf(m), m ? m->FrameMargins() : QMargins()));
    // Smaller than this the captions no longer fit their buttons.
    setMinimumSize(std::min(width(), int(kMinimumScale * kDesignWidth / TwipsPerPixelX())),
                   std::min(height(), int(kMinimumScale * kDesignHeight / TwipsPerPixelY()) + MenuHeight()));
}

void AddRecipeWindow::FitToFrame()
{
    fittedToFrame_ = true;
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    const ScreenMetrics* m = host_.Metrics();
    const QSize fit = SizeWithin(WorkAreaOf(m), m ? m->FrameMarginsOf(this) : QMargins());
    if (fit.width() < minimumWidth() || fit.height() < minimumHeight())
        setMinimumSize(std::min(fit.width(), minimumWidth()), std::min(fit.height(), minimumHeight()));
    if (fit != size())
        resize(fit);
    CenterIt();
}

bool AddRecipeWindow::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // The window manager frames the window when it maps it: the first time
    // the window is on the screen its frame is known, and the size and place
    // chosen at load are made right for it (once per load), before anything
    // else can happen to the window.
    if (e->type() == QEvent::Show && !fittedToFrame_ && windowHandle())
        windowHandle()->installEventFilter(this);
    return handled;
}

void AddRecipeWindow::ResizeIt()
{
    if (isMinimized())
        return;
    Guarded([&] {
        if (menuBar)
            menuBar->setGeometry(0, 0, width(), MenuHeight());
    });
    const DesignRect* bg = Rect(imgBackGround);
    if (!bg || !(bg->design.width > 0) || !(bg->design.height > 0))
        return;   // nothing to measure by
    const float rw = ClientWidthTwips() / bg->design.width;
    const float rh = ClientHeightTwips() / bg->design.height;
    if (rw == rw_ && rh == rh_)
        return;   // laid out for this size already
    if (!(rw > 0) || !(rh > 0))
        return;   // no client area (the window is being created or shrunk to nothing)
    rw_ = rw;
    rh_ = rh;

    // The controls are moved without drawing each move: the window stays
    // mapped (hiding and showing it again would have the window manager
    // place it anew) and is drawn once afterwards.
    const bool drawing = updatesEnabled();
    setUpdatesEnabled(false);
    for (DesignRect& r : rects_) {
        Guarded([&] {
            if (auto* image = qobject_cast<ImageBox*>(r.w))
                image->SetStretch(true);
            PlaceOn(r, {r.design.left * rw, r.design.top * rh, r.design.width * rw, r.design.height * rh});
        });
    }
    setUpdatesEnabled(drawing);
}

void AddRecipeWindow::CenterIt()
{
    const QWidget* main = host_.Window();
    if (!main)
        return;   // nothing to centre over
    const QRect mf = main->frameGeometry();
    const QRect f = frameGeometry();
    int x = (mf.width() - f.width()) / 2 + mf.left();
    int y = (mf.height() - f.height()) / 2 + mf.top();
    // A main window smaller than the editor would put the editor's title bar
    // off the screen: keep the whole window on the work area.
    const QRect work = WorkAreaOf(host_.Metrics());
    if (!work.isEmpty()) {
        x = std::clamp(x, work.left(), std::max(work.left(), work.right() + 1 - f.width()));
        y = std::clamp(y, work.top(), std::max(work.top(), work.bottom() + 1 - f.height()));
    }
    // move() places the frame's top-left corner.
    move(x, y);
}

void AddRecipeWindow::xResizeIt()
{
    const TwipsRect bg = ControlRect(imgBackGround);
    if (!(bg.width > 0) || !(bg.height > 0))
        return;
    const float cw = ClientWidthTwips();
    const float ch = ClientHeightTwips();
    if (host_.rtbSee()) {
        const TwipsRect t = ControlRect(rtbTitle);
        MoveTwips(rtbTitle, t.left, t.top, host_.ReadingPaneWidth(), t.height);
    }
    const TwipsRect b = ControlRect(rtbRecipe);
    MoveTwips(rtbRecipe, b.left, b.top, cw / bg.width * OrigWidth, ch / bg.height * OrigHeight);
    MoveTwips(imgBackGround, 0, 0, cw, ch);
    const float x = ControlRect(rtbRecipe).width;
    for (QWidget* button : {static_cast<QWidget*>(ibCancel), static_cast<QWidget*>(ibAdd),
                            static_cast<QWidget*>(ibAssignPicture), static_cast<QWidget*>(ibRemovePicture)}) {
        const TwipsRect r = ControlRect(button);
        MoveTwips(button, x, r.top, r.width, r.height);
    }
    if (isVisible() && host_.rtbSee()) {
        bool ok = false;
        int size = host_.rtbSee()->Tag().trimmed().toInt(&ok);
        if (ok) {
            host_.SetRtbFontSize(rtbTitle, size);
            host_.SetRtbFontSize(rtbRecipe, size);
        }
    }
    CenterIt();
}

} // namespace bb

// The recipe editor's layout: the window's size when it loads, the
// proportional pass after every change of size, and centring over the main
// window.
//
// Every control is kept with its present rectangle in twips of the client
// area (below the menu bar). A pass scales each rectangle by the ratio between
// the client size and the background picture's present size; the background
// is scaled with the rest, so afterwards it matches the client area and the
// next pass starts from the present layout. Each rectangle is kept as the
// whole pixels the control got, so a pass at an unchanged size finds both
// ratios exactly 1 and moves nothing.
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
    rects_.push_back({w, left, top, width, height});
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
            return {r.left, r.top, r.width, r.height};
    return {};
}

void AddRecipeWindow::MoveTwips(QWidget* w, float left, float top, float width, float height)
{
    DesignRect* r = Rect(w);
    if (!r)
        return;
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    const int x = ScreenMetrics::RoundHalfEven(left / tx);
    const int y = ScreenMetrics::RoundHalfEven(top / ty);
    const int cx = std::max(0, ScreenMetrics::RoundHalfEven(width / tx));
    const int cy = std::max(0, ScreenMetrics::RoundHalfEven(height / ty));
    w->setGeometry(x, MenuHeight() + y, cx, cy);
    r->left = float(x * tx);
    r->top = float(y * ty);
    r->width = float(cx * tx);
    r->height = float(cy * ty);
}

void AddRecipeWindow::SizeAtLoad()
{
    // The client area below the menu bar starts at the design size; the whole
    // window, frame included, must fit the work area, keeping the design aspect.
    const ScreenMetrics* m = host_.Metrics();
    QRect work = m ? m->WorkArea() : QRect();
    if (work.isEmpty() && QGuiApplication::primaryScreen())
        work = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = m ? m->FrameMargins() : QMargins();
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
    resize(std::max(1, int(w) - frameW), std::max(1, int(h) - frameH));
    // Smaller than this the captions no longer fit their buttons, and
    // controls scaled down to a pixel or two would lose their proportions
    // for good (each pass scales the present rectangles).
    setMinimumSize(std::min(width(), int(kMinimumScale * kDesignWidth / TwipsPerPixelX())),
                   std::min(height(), int(kMinimumScale * kDesignHeight / TwipsPerPixelY()) + MenuHeight()));
}

void AddRecipeWindow::ResizeIt()
{
    if (isMinimized())
        return;
    Guarded([&] {
        if (menuBar)
            menuBar->setGeometry(0, 0, width(), MenuHeight());
    });
    const TwipsRect bg = ControlRect(imgBackGround);
    if (!(bg.width > 0) || !(bg.height > 0))
        return;   // nothing to measure by
    const float rw = ClientWidthTwips() / bg.width;
    const float rh = ClientHeightTwips() / bg.height;
    if (rw == 1.0f && rh == 1.0f)
        return;
    if (!(rw > 0) || !(rh > 0))
        return;   // no client area (the window is being created or shrunk to nothing)

    // The controls are moved without drawing each move: the window stays
    // mapped (hiding and showing it again would have the window manager
    // place it anew) and is drawn once afterwards.
    const bool drawing = updatesEnabled();
    setUpdatesEnabled(false);
    // The list is walked by index: no control is added while it runs, and
    // each move only rewrites its own entry.
    for (size_t i = 0; i < rects_.size(); ++i) {
        Guarded([&] {
            const DesignRect r = rects_[i];
            if (auto* image = qobject_cast<ImageBox*>(r.w))
                image->SetStretch(true);
            MoveTwips(r.w, r.left * rw, r.top * rh, r.width * rw, r.height * rh);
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
    if (QScreen* screen = main->screen()) {
        const QRect work = screen->availableGeometry();
        x = std::clamp(x, work.left(), std::max(work.left(), work.right() + 1 - f.width()));
        y = std::clamp(y, work.top(), std::max(work.top(), work.bottom() + 1 - f.height()));
    }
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

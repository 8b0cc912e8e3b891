/*
 * Implements the shared window helpers on top of Screen(). Sizes come from Qt in pixels and become
 * twips through the screen's logical DPI; twips go back to whole pixels, halves to even, when a
 * window is moved. The see-through style keeps a widget's Base and Window brushes and its
 * auto-fill flag in dynamic properties while it is on, and restores and clears them when it goes
 * off.
 */
#include "platform/Util.h"

#include "platform/ScreenMetrics.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QVariant>

namespace bb::Util {

namespace {

double Round(double v)
{
    return ScreenMetrics::RoundHalfEven(v);
}

// The outer size of a window in pixels: its frame geometry once shown with a
// frame, otherwise its size plus the screen metrics' usual frame.
QSize OuterSize(const QWidget* w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return w->size();   // no frame of the window manager's around it
    const QRect frame = w->frameGeometry();
    if (w->isVisible() && frame.size() != w->size())
        return frame.size();
    const QMargins m = Screen().FrameMargins();
    return w->size().grownBy(m);
}

const char* const kOpaqueBase = "bbOpaqueBase";
const char* const kOpaqueWindow = "bbOpaqueWindow";
const char* const kOpaqueAutoFill = "bbOpaqueAutoFill";

// Remembers the background a widget has before it turns see-through.
void SaveOpaque(QWidget* w)
{
    // Saves only the first time, so turning see-through on twice never stores the transparent
    // brushes as the originals.
    if (!w->property(kOpaqueBase).isValid()) {
        w->setProperty(kOpaqueBase, QVariant::fromValue(w->palette().brush(QPalette::Base)));
        w->setProperty(kOpaqueWindow, QVariant::fromValue(w->palette().brush(QPalette::Window)));
        w->setProperty(kOpaqueAutoFill, w->autoFillBackground());
    }
}

void SetSeeThrough(QWidget* w, bool on)
{
    if (on) {
        QPalette p = w->palette();
        p.setBrush(QPalette::Base, Qt::transparent);
        p.setBrush(QPalette::Window, Qt::transparent);
        w->setPalette(p);
        w->setAutoFillBackground(false);
    } else if (w->property(kOpaqueBase).isValid()) {
        QPalette p = w->palette();
        p.setBrush(QPalette::Base, w->property(kOpaqueBase).value<QBrush>());
        p.setBrush(QPalette::Window, w->property(kOpaqueWindow).value<QBrush>());
        w->setPalette(p);
        w->setAutoFillBackground(w->property(kOpaqueAutoFill).toBool());
        w->setProperty(kOpaqueBase, QVariant());
        w->setProperty(kOpaqueWindow, QVariant());
        w->setProperty(kOpaqueAutoFill, QVariant());
    }
    w->update();
}

} // namespace

bool FitInBox(double boxExtent1, double boxExtent2, double& picExtent1, double& picExtent2)
{
    // Written with ! so that a NaN extent fails too.
    if (!(picExtent1 > 0) || !(picExtent2 > 0))
        return false;
    double e1 = boxExtent1;
    // Example: box 100 by 300, picture 50 by 200: e2 = round(100 * 200 / 50) = 400 > 300, so e2 =
    // 300 and e1 = round(300 * 50 / 200) = 75.
    double e2 = Round(boxExtent1 * picExtent2 / picExtent1);
    if (e2 > boxExtent2) {
        e2 = boxExtent2;
        e1 = Round(boxExtent2 * picExtent1 / picExtent2);
    }
    picExtent1 = e1;
    picExtent2 = e2;
    return true;
}

bool FitInBox(double boxExtent1, double boxExtent2, double& picExtent1, double& picExtent2,
              double boxOrigin2, double boxOrigin1, double& picOrigin2, double& picOrigin1)
{
    if (!FitInBox(boxExtent1, boxExtent2, picExtent1, picExtent2))
        return false;
    // The offsets use the rounded extents and may end in a half: (100 - 75) / 2 = 12.5.
    picOrigin2 = boxOrigin2 + (boxExtent2 - picExtent2) / 2;
    picOrigin1 = boxOrigin1 + (boxExtent1 - picExtent1) / 2;
    return true;
}

double GetClientHeight(const QWidget* window)
{
    return window ? Screen().PixelsToTwipsY(window->height()) : 0.0;
}

double GetClientWidth(const QWidget* window)
{
    return window ? Screen().PixelsToTwipsX(window->width()) : 0.0;
}

double GetWorkAreaWidth()
{
    return Screen().PixelsToTwipsX(Screen().WorkArea().width());
}

double GetWorkAreaHeight()
{
    return Screen().PixelsToTwipsY(Screen().WorkArea().height());
}

void CenterOnWorkArea(QWidget* form)
{
    if (!form)
        return;
    const ScreenMetrics& s = Screen();
    const QSize outer = OuterSize(form);
    // At 96 DPI with a 1024 x 728 work area and a 4, 30, 4, 4 frame: a 400 x 300 window is 408 x
    // 334 outside, i.e. 6120 x 5010 twips, so left = (15360 - 6120) / 2 = 4620 twips = 308 px and
    // top = (10920 - 5010) / 2 = 2955 twips = 197 px.
    const double left = (GetWorkAreaWidth() - s.PixelsToTwipsX(outer.width())) / 2;
    const double top = (GetWorkAreaHeight() - s.PixelsToTwipsY(outer.height())) / 2;
    // For a top-level window, move places the frame's top-left corner, which is why the outer size
    // is the one centred.
    form->move(s.TwipsToPixelsX(left), s.TwipsToPixelsY(top));
}

void SetTransparent(QWidget* widget, bool on)
{
    if (!widget)
        return;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    // Save both first: a palette set on the box passes on to its viewport.
    if (on) {
        SaveOpaque(widget);
        if (area)
            SaveOpaque(area->viewport());
    }
    SetSeeThrough(widget, on);
    if (area)
        SetSeeThrough(area->viewport(), on);
}

void CopyPosition(QWidget* target, const QWidget* source)
{
    if (!target || !source)
        return;
    target->setGeometry(source->geometry());
}

void MakeTopmost(QWidget* form)
{
    if (!form)
        return;
    // The geometry and whether a position was ever set are read before the flag change, because
    // that change hides the window.
    const QRect where = form->geometry();
    const bool moved = form->testAttribute(Qt::WA_Moved);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);   // hides the window
    // A window never placed explicitly only gets its size back, so the window manager positions it
    // as before.
    if (moved)
        form->setGeometry(where);
    else
        form->resize(where.size());
    // Shown unconditionally, so this also shows a window that was hidden before the call.
    form->show();
    form->raise();
}

} // namespace bb::Util

// Proportional layout, font scaling, window aspect and minimum size of the
// main window.
//
// The window is designed once on a 19200 x 14400 twips surface (the
// background picture). Every layout pass scales each control's design
// rectangle to the client area, scales the fonts with the window's height,
// measures how many list rows fit, and puts the reading pane and the browser
// back on their placement shapes. A user's resize of the normal window is
// corrected about 100 ms later to the design aspect ratio and a minimum size.
#include "main_window/MainWindow.h"
#include "main_window/MainWindowSupport.h"

#include "platform/BrowserPane.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"
#include "store/VirtualList.h"

#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace bb {

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

PossitionItem MainWindow::ScaledRect(const PossitionItem& design, float rW, float rH)
{
    PossitionItem r;
    r.Name = design.Name;
    r.Left = float(double(design.Left) / double(rW));
    r.Top = float(double(design.Top) / double(rH));
    r.Height = float(double(design.Height) / double(rH));
    r.Width = float(double(design.Width) / double(rW));
    return r;
}

int MainWindow::RowsThatFit(double listHeightTwips, double rowHeightTwips)
{
    const int h = RoundHalfEven(listHeightTwips);
    const int rh = RoundHalfEven(rowHeightTwips);
    if (rh <= 0)
        return 0;
    return h / rh;
}

// ---------------------------------------------------------------------------
// Window and control sizes in twips
// ---------------------------------------------------------------------------

float MainWindow::TwipsPerPixelX() const { return float(Metrics()->TwipsPerPixelX()); }
float MainWindow::TwipsPerPixelY() const { return float(Metrics()->TwipsPerPixelY()); }
int MainWindow::TwipsToPixelsX(float twips) const { return Metrics()->TwipsToPixelsX(twips); }
int MainWindow::TwipsToPixelsY(float twips) const { return Metrics()->TwipsToPixelsY(twips); }

float MainWindow::ClientWidthTwips() const { return float(width()) * TwipsPerPixelX(); }
float MainWindow::ClientHeightTwips() const { return float(height()) * TwipsPerPixelY(); }

float MainWindow::WindowWidthTwips() const
{
    const QMargins m = Metrics()->FrameMargins();
    return float(width() + m.left() + m.right()) * TwipsPerPixelX();
}

float MainWindow::WindowHeightTwips() const
{
    const QMargins m = Metrics()->FrameMargins();
    return float(height() + m.top() + m.bottom()) * TwipsPerPixelY();
}

void MainWindow::SetWindowWidthTwips(float w)
{
    const QMargins m = Metrics()->FrameMargins();
    resize(std::max(1, TwipsToPixelsX(w) - m.left() - m.right()), height());
}

void MainWindow::SetWindowHeightTwips(float h)
{
    const QMargins m = Metrics()->FrameMargins();
    resize(width(), std::max(1, TwipsToPixelsY(h) - m.top() - m.bottom()));
}

float MainWindow::WorkAreaWidthTwips() const
{
    return float(Metrics()->PixelsToTwipsX(Metrics()->WorkArea().width()));
}

float MainWindow::WorkAreaHeightTwips() const
{
    return float(Metrics()->PixelsToTwipsY(Metrics()->WorkArea().height()));
}

float MainWindow::ScreenWidthTwips() const { return float(Metrics()->ScreenWidthTwips()); }

void MainWindow::MoveControlTwips(QObject* control, float Left, float Top, float Width, float Height)
{
    auto* w = qobject_cast<QWidget*>(control);
    if (!w)
        return;
    const int x = TwipsToPixelsX(Left);
    const int y = TwipsToPixelsY(Top);
    const int cx = std::max(0, TwipsToPixelsX(Width));
    const int cy = std::max(0, TwipsToPixelsY(Height));
    w->setGeometry(x, y, cx, cy);
}

float MainWindow::ControlLeft(const QWidget* w) const { return w ? w->x() * TwipsPerPixelX() : 0; }
float MainWindow::ControlTop(const QWidget* w) const { return w ? w->y() * TwipsPerPixelY() : 0; }
float MainWindow::ControlWidth(const QWidget* w) const { return w ? w->width() * TwipsPerPixelX() : 0; }
float MainWindow::ControlHeight(const QWidget* w) const { return w ? w->height() * TwipsPerPixelY() : 0; }

int MainWindow::WindowState() const
{
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Design rectangles
// ---------------------------------------------------------------------------

void MainWindow::InitResize()
{
    OriginalPositions.clear();
    for (const ControlEntry& c : Controls) {
        PossitionItem item;
        item.Name = c.Name;
        item.Top = c.Top;
        item.Left = c.Left;
        item.Height = c.Height;
        item.Width = c.Width;
        OriginalPositions.push_back(item);
    }
}

// ---------------------------------------------------------------------------
// The layout pass
// ---------------------------------------------------------------------------

void MainWindow::ResizeIt()
{
    const int state = WindowState();
    if (state == 1)
        return;

    // Window state: track a user's resize of the normal window; measure the
    // title bar while maximized.
    Guarded([&] {
        if (state == 0) {
            if (!Resizing) {
                // The gesture starts from the size the window had before it:
                // under a window manager the first resize event of a drag
                // already carries the new size. A window just restored (or
                // shown) starts from the size it has now.
                const bool settled = PrevWindowState == 0 && SettledWidth > 0 && SettledHeight > 0;
                LastHeight = settled ? SettledHeight : WindowHeightTwips();
                LastWidth = settled ? SettledWidth : WindowWidthTwips();
                if (tmrResize)
                    tmrResize->start();
                Resizing = true;
            }
        } else if (state == 2) {
            TitleBarHeight = WorkAreaHeightTwips() - ClientHeightTwips();
        }
    });
    SettledHeight = WindowHeightTwips();
    SettledWidth = WindowWidthTwips();

    const float clientW = ClientWidthTwips();
    const float clientH = ClientHeightTwips();
    if (clientW <= 0 || clientH <= 0 || DesignWidth <= 0 || DesignHeight <= 0)
        return;   // nothing to scale to (or the design geometry is not taken yet)
    const float rW = DesignWidth / clientW;
    const float rH = DesignHeight / clientH;

    // The list that has the keyboard focus keeps it: hiding the controls
    // and redrawing the pages below move it away (to the next control, to
    // the focus catcher); it is given back at the end of the pass.
    int focusedList = 0;
    for (int i = 1; i <= 2; ++i)
        if (lvwX[i] && focusWidget() == lvwX[i])
            focusedList = i;

    Guarded([&] {
        if (Browser)
            Browser->hide();
    });
    Guarded([&] { HideAll(true); });
    Guarded([&] { DoFontSizes(); });
    Guarded([&] {
        if (imgBackGroundMain)
            MoveControlTwips(imgBackGroundMain, 0, 0, float(double(DesignWidth) / rW),
                             float(double(DesignHeight) / rH));
    });

    for (size_t i = 0; i < Controls.size() && i < OriginalPositions.size(); ++i) {
        const ControlEntry& c = Controls[i];
        if (c.control == imgBackGroundMain || c.kind == ControlKind::Timer ||
            c.kind == ControlKind::Menu || c.kind == ControlKind::ImageList ||
            c.kind == ControlKind::MediaPlayer)
            continue;
        Guarded([&] {
            const PossitionItem r = ScaledRect(OriginalPositions[i], rW, rH);
            if (c.kind == ControlKind::Image) {
                if (auto* img = qobject_cast<ImageBox*>(c.control))
                    img->SetStretch(true);
            }
            if (c.control != imgPicture)
                MoveControlTwips(c.control, r.Left, r.Top, r.Width, r.Height);
        });
    }

    if (lvwX[2])
        SecondListLayoutWidth = lvwX[2]->width();

    Guarded([&] { UpdatePicture(0, true); });
    Guarded([&] {
        // The pane state says what is on view, not the caption: after the
        // recipe button in the video view the caption still reads "VIDEO".
        if (RightPane == Pane::Player)
            ShowMediaPlayer();
    });
    Guarded([&] {
        if (lvwX[1])
            lvwX[1]->SetColumns({ListColumn{TwipsToPixelsX(0.9f * ControlWidth(lvwX[1])), Qt::AlignLeft}});
    });
    Guarded([&] {
        if (ListShowsRecipes)
            SetColumnsForRecipes_X2();
        else
            SetColumnsForKnots_X2();
    });
    Guarded([&] { HighlightSelected(1, true); });
    Guarded([&] { HighlightSelected(2, true); });

    HideAll(false);

    if (RightPane == Pane::Browser && Browser) {
        Util::CopyPosition(Browser, ShapeBrowser);
        FitBrowserText();
        // While a drag of the border is tracked the browser stays hidden;
        // the drag's timer shows it again. Any other pass (a change of the
        // window state, a size set by the program) shows it at once.
        const bool dragging = state == 0 && tmrResize && tmrResize->isActive();
        if (state != PrevWindowState || !dragging)
            Browser->show();
    } else if (RightPane == Pane::Text) {
        if (EncyclopediaMode())
            PlaceRtbCat();
        else
            PlaceRtbRes();
        if (imgWaterMark[3])
            imgWaterMark[3]->update();
    } else if (RightPane == Pane::Picture) {
        // The photograph covers the pane: its text and that text's bar stay
        // away until the text is shown again (which places the pane anew).
        ShowScrollBar(false);
    }
    PrevWindowState = state;

    // Rows per page, measured on a real row of each list.
    double rowHeight1 = 0;
    double rowHeight2 = 0;
    if (lvwX[1]) {
        if (lvwX[1]->RowCount() == 0) {
            lvwX[1]->SetRowCount(1);
            lvwX[1]->update();
        }
        rowHeight1 = lvwX[1]->RowHeight() * double(TwipsPerPixelY());
        LinesPerPage(1, RowsThatFit(ControlHeight(lvwX[1]), rowHeight1));
    }
    bool blankRow2 = false;
    if (lvwX[2]) {
        if (lvwX[2]->RowCount() == 0) {
            lvwX[2]->SetRowCount(1);
            lvwX[2]->update();
            blankRow2 = true;
        }
        rowHeight2 = lvwX[2]->RowHeight() * double(TwipsPerPixelY());
        LinesPerPage(2, RowsThatFit(ControlHeight(lvwX[2]), rowHeight2));
    }
    if (imgLIRefreser) {
        MoveControlTwips(imgLIRefreser, ControlLeft(imgLIRefreser), ControlTop(imgLIRefreser),
                         ControlWidth(imgLIRefreser), float(1.17 * std::max(rowHeight2, rowHeight1)));
    }
    if (blankRow2)
        lvwX[2]->SetRowCount(0);

    // Redraw. A pass that runs before the start-up made the list models (the
    // maximize during start-up) leaves the lists and their bars alone.
    if (VList[1] && VList[2]) {
        ShowListItems(1, 0, false);
        UpdateScroll(1, 0, false);
        ShowListItems(2, 0, false);
        UpdateScroll(2, 0, false);
    }
    UpdateScroll(3, 0, false);
    frmSearch_CenterIt();
    if (focusedList != 0 && focusWidget() != lvwX[focusedList])
        Guarded([&] { RestoreLvwFocus(focusedList); });
}

void MainWindow::PlaceRtbRes()
{
    PlaceRtbOn(Shape1);
}

void MainWindow::PlaceRtbCat()
{
    PlaceRtbOn(Shape2);
}

void MainWindow::PlaceRtbOn(Shape* shape)
{
    if (!rtbSee || !shape)
        return;
    // Size and top first; the left comes last, so that a pane parked off the
    // screen comes back into view only after it has been measured.
    rtbSee->setGeometry(rtbSee->x(), shape->y(), shape->width(), shape->height());
    ScrollBarPlace();
    rtbSee->move(shape->x(), rtbSee->y());
}

// ---------------------------------------------------------------------------
// Font scaling
// ---------------------------------------------------------------------------

void MainWindow::DoFontSizes()
{
    if (DesignHeight <= 0)
        return;
    const float f = WindowHeightTwips() / DesignHeight;
    if (f >= 0)
        AdjustAllFontSizes(f);
}

bool MainWindow::IsScrollTrack(const QObject* control) const
{
    for (int i = 1; i <= 3; ++i)
        if (lblScroll[i] == control)
            return true;
    return false;
}

void MainWindow::AdjustAllFontSizes(float Factor)
{
    for (const ControlEntry& c : Controls) {
        Guarded([&] {
            if (c.kind == ControlKind::RichTextBox) {
                if (auto* box = qobject_cast<RichTextBox*>(c.control)) {
                    int size = RoundHalfEven(13.0 * double(Factor));
                    SetRtbFontSize(box, size);
                }
            } else if (c.kind == ControlKind::Label) {
                auto* label = qobject_cast<Label*>(c.control);
                if (!label || IsScrollTrack(label))
                    return;
                if (label->Tag.empty())
                    label->Tag = QString::number(label->font().pointSizeF()).toStdString();
                bool ok = false;
                const double design = QString::fromStdString(label->Tag).toDouble(&ok);
                if (!ok)
                    return;   // a tag that holds no number keeps the font
                QFont font = label->font();
                font.setPointSizeF(std::max(5.0, double(Factor) * design));
                label->setFont(font);
            } else if (c.kind == ControlKind::ListView) {
                if (auto* list = qobject_cast<ListView*>(c.control)) {
                    QFont font = list->font();
                    font.setPointSizeF(std::max(7.0, 13.2 * double(Factor)));
                    list->setFont(font);
                }
            }
        });
    }
}

void MainWindow::SetRtbFontSize(RichTextBox* Box, int& Size)
{
    if (Size < 8)
        Size = 8;
    if (!Box)
        return;
    const bool wasVisible = Box->isVisible();
    const bool windowVisible = isVisible();
    if (windowVisible)
        Box->hide();
    const int left = Box->x();
    HideRTB(Box);
    Box->Tag(QString::number(Size));
    // The size is for showing the text at the window's scale: an edit of the
    // text saves the sizes it was stored with.
    Box->SelStart(0);
    Box->SelLength(Box->TextLength());
    Box->ShowSelFontSize(Size);
    Box->SelLength(0);
    Box->move(left, Box->y());
    if (windowVisible)
        Box->setVisible(wasVisible);
}

void MainWindow::FitBrowserText()
{
    if (!Browser || DesignHeight <= 0)
        return;
    const double f = WindowHeightTwips() / DesignHeight;
    const int size = std::max(8, RoundHalfEven(13.0 * f));
    if (Browser->font().pointSize() != size) {
        QFont font = Browser->font();
        font.setPointSize(size);
        Browser->setFont(font);
    }
    int margin = 4;
    if (Shape1 && ShapeBrowser && rtbSee)
        margin = std::max(margin, Shape1->x() - ShapeBrowser->x() + int(rtbSee->document()->documentMargin()));
    Browser->SetTextMargin(margin);
}

void MainWindow::MakeAllThisFontSize(int Size)
{
    for (const ControlEntry& c : Controls) {
        if (c.kind == ControlKind::RichTextBox) {
            if (auto* box = qobject_cast<RichTextBox*>(c.control)) {
                int s = box == rtbSee ? Size : std::min(Size, 10);
                SetRtbFontSize(box, s);
            }
        } else if (c.kind == ControlKind::Label) {
            if (auto* label = qobject_cast<Label*>(c.control)) {
                QFont font = label->font();
                font.setPointSizeF(RoundHalfEven(0.9 * Size));
                label->setFont(font);
            }
        } else if (c.kind == ControlKind::ListView) {
            if (auto* list = qobject_cast<ListView*>(c.control)) {
                QFont font = list->font();
                font.setPointSizeF(Size);
                list->setFont(font);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Aspect ratio and minimum size after a user's resize
// ---------------------------------------------------------------------------

void MainWindow::tmrResize_Timer()
{
    if (tmrResize)
        tmrResize->stop();
    const float dh = WindowHeightTwips() - LastHeight;
    const float dw = WindowWidthTwips() - LastWidth;
    Resizing = true;

    const float minWidth = WorkAreaWidthTwips() / 2.3f;
    const float minHeight = (WorkAreaHeightTwips() - TitleBarHeight) / 2.3f;
    if (dw == 0 && dh == 0) {
        // Nothing changed since the tracking started (a restore, a late word
        // of the window manager): a window that has its proportions, or the
        // shape of the smallest size, stays as it is. One restored to a size
        // that has not (the size it had before the start-up maximized it) is
        // corrected like any other. A pixel and a half is rounding.
        const float w = WindowWidthTwips();
        const float h = WindowHeightTwips();
        const float slackX = 1.5f * float(TwipsPerPixelX());
        const float slackY = 1.5f * float(TwipsPerPixelY());
        const bool onAspect = std::fabs(h - w * AspectRatio) <= slackY;
        const bool smallest =
            std::fabs(w - minWidth) <= slackX && std::fabs(h - (minWidth * AspectRatio + TitleBarHeight)) <= slackY;
        if ((onAspect || smallest) && w >= minWidth - slackX && h >= minHeight - slackY) {
            ShowBrowserAfterDrag();
            Resizing = false;
            return;
        }
    }
    if (std::fabs(dw) < std::fabs(dh)) {
        Guarded([&] { SetWindowWidthTwips(WindowHeightTwips() / AspectRatio); });
    } else {
        // The width changed more, or both by as much: the height follows.
        Guarded([&] { SetWindowHeightTwips(WindowWidthTwips() * AspectRatio); });
    }
    Guarded([&] {
        if (minWidth > WindowWidthTwips())
            SetWindowWidthTwips(minWidth);
    });
    Guarded([&] {
        if (minHeight > WindowHeightTwips())
            SetWindowHeightTwips(WorkAreaWidthTwips() / 2.3f * AspectRatio + TitleBarHeight);
    });
    Guarded([&] { UpdateScroll(2, 0, false); });
    ShowBrowserAfterDrag();
    Resizing = false;
}

void MainWindow::ShowBrowserAfterDrag()
{
    // The drag is over: a document on view comes back on its shape, whatever
    // the corrections above did (the passes they caused hide it again).
    Guarded([&] {
        if (RightPane == Pane::Browser && Browser) {
            Util::CopyPosition(Browser, ShapeBrowser);
            FitBrowserText();
            Browser->show();
        }
    });
}

} // namespace bb

// Drawn scroll bars and press-and-hold line buttons of the main window.
//
// The two lists and the reading pane have no scroll bars of their own. Each
// has a drawn bar: a track picture, a transparent label over it that takes
// the presses (`lblScroll`), a thumb picture that follows the position and can
// be dragged (`imgGarlic`), and an up and a down button. Index 1 is the
// category list, 2 the second list, 3 the reading pane.
//
// Lengths are twips; positions on the bars are single-precision, rounded to
// whole numbers halves to even where a whole number is needed.
#include "main_window/MainWindow.h"

#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/RtbUtil.h"
#include "store/VirtualList.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bb {

namespace {

// Nearest whole number, halves to even, kept within 32 bits.
int32_t RoundLong(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v);   // the default rounding mode: halves to even
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

// Runs one step; an error it raises is passed over.
template <class F>
void PassOver(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// Runs one step; when it fails it runs once more, and a second failure is
// passed over.
template <class F>
void WithOneRetry(F&& step)
{
    try {
        step();
    } catch (...) {
        PassOver(step);
    }
}

// Keeps a thumb's top within its track; a track shorter than its thumb
// holds the thumb at the track's top.
float ClampToTrack(const auto& t, float top)
{
    if (top > t.lowest)
        top = t.lowest;
    if (top < t.top)
        top = t.top;
    return top;
}

bool IsBarIndex(int Index) { return Index >= 1 && Index <= 3; }
bool IsListIndex(int Index) { return Index == 1 || Index == 2; }

} // namespace

// Bar Index as it stands now (twips).
MainWindow::ScrollTrack MainWindow::TrackOf(int Index) const
{
    ScrollTrack t;
    t.top = ControlTop(lblScroll[Index]);
    t.height = ControlHeight(lblScroll[Index]);
    t.thumbTop = ControlTop(imgGarlic[Index]);
    t.thumbHeight = ControlHeight(imgGarlic[Index]);
    // The lowest top of the thumb that keeps it inside the track.
    t.lowest = float(t.height + t.top - t.thumbHeight);
    return t;
}

void MainWindow::PlaceThumb(int Index, float Top)
{
    ImageBox* thumb = imgGarlic[Index];
    thumb->move(thumb->x(), TwipsToPixelsY(Top));
}

// --- Drawn scroll bars ------------------------------------------------------

void MainWindow::UpdateScroll(int16_t Index, int32_t /*Spare*/, bool NoRefresh)
{
    try {
        if (IsListIndex(Index)) {
            if (Index == 2) {
                if (!VList[2])
                    return;   // no list model yet: the bar stays as it is
                // The second list shows its bar only when its rows do not fit,
                // and always under "ALL RECIPES".
                const bool allRecipes = lblCategory && lblCategory->text() == QStringLiteral("ALL RECIPES");
                const bool fits = VList[2]->Count() <= LinesPerPage(2);
                const bool show = !(fits && !allRecipes);
                for (QWidget* w : {static_cast<QWidget*>(imgGarlic[2]), static_cast<QWidget*>(imgScroll[2]),
                                   static_cast<QWidget*>(lblScroll[2])})
                    if (w)
                        w->setVisible(show);
                FitSecondListToItsBar();
            }
            if (!NoRefresh)
                RefreshLvwX(Index);
            MoveGarlic(Index);
        } else if (Index == 3) {
            // The pane's thumb moves only while its bar is shown: a text that
            // fits has no range to divide by.
            if (ibRecipeUp && !ibRecipeUp->isHidden())
                MoveGarlic(3);
        }
    } catch (...) {
        // The thumb stays where it was.
    }
}

void MainWindow::MoveGarlic(int Index)
{
    if (!IsBarIndex(Index) || !lblScroll[Index] || !imgGarlic[Index])
        return;
    double pos = 0;
    double total = 0;
    if (IsListIndex(Index)) {
        if (imgGarlic[Index]->isHidden() || !VList[Index])
            return;
        pos = VList[Index]->startPos;
        total = double(VList[Index]->Count()) - LinesPerPage(int16_t(Index));
    } else {
        if (!rtbSee)
            return;
        total = RoundLong(LastFirstLine);
        pos = GetFirstVisibleLine(*rtbSee);
    }

    const ScrollTrack t = TrackOf(Index);
    const double span = double(t.height) - t.thumbHeight;
    double offset = 0;
    if (span > 0) {
        if (Index == 3) {
            if (total <= 0)
                return;   // nothing to scroll: the bar is hidden then
            offset = span / total * pos;
        } else {
            const double step = total > 1 ? span / (total - 1) : span;
            offset = step * (pos - 1);
        }
    }
    PlaceThumb(Index, ClampToTrack(t, float(t.top + offset)));
}

void MainWindow::Scroll_lvw(int Index)
{
    if (!IsBarIndex(Index) || !lblScroll[Index] || !imgGarlic[Index])
        return;
    const ScrollTrack t = TrackOf(Index);
    const double span = double(t.height) - t.thumbHeight;
    const double ratio = span > 0 ? (double(t.thumbTop) - t.top) / span : 0.0;

    if (IsListIndex(Index)) {
        if (!VList[Index])
            return;
        int32_t first = RoundLong(ratio * (double(VList[Index]->Count()) - LinesPerPage(int16_t(Index))) + 1);
        if (first < 1)
            first = 1;
        ShowListItems(int16_t(Index), first, false);
    } else {
        if (!rtbSee)
            return;
        int32_t target = RoundLong(ratio * RoundLong(LastFirstLine) + 1);
        if (target < 1)
            target = 1;
        const int current = GetFirstVisibleLine(*rtbSee) + 1;
        rtbSee->LineScroll(target - current);
    }
}

void MainWindow::lblScroll_MD(int& Index, float& MouseX, float& MouseY)
{
    if (Index == -1) {
        // Replay the last press on a track.
        Index = LastScrollIndex;
        MouseX = LastScrollX;
        MouseY = LastScrollY;
    }
    if (!IsBarIndex(Index) || !lblScroll[Index] || !imgGarlic[Index])
        return;

    const ScrollTrack t = TrackOf(Index);
    // The thumb's top and bottom in the track's coordinates.
    const float tTop = float(t.thumbTop - t.top);
    const float tBottom = float(t.thumbTop + t.thumbHeight - t.top);

    if (IsListIndex(Index)) {
        if (tBottom < MouseY)
            FlipDown(Index, false);
        else if (tTop > MouseY)
            FlipUp(Index, false);
    } else {
        int lines = 0;
        if (tBottom < MouseY)
            lines = LinesPerPage(3);
        else if (tTop > MouseY)
            lines = -LinesPerPage(3);
        if (rtbSee && lines != 0)
            rtbSee->LineScroll(lines);
    }
    UpdateScroll(int16_t(Index), 0, true);

    LastScrollIndex = Index;
    LastScrollX = MouseX;
    LastScrollY = MouseY;
}

void MainWindow::OneLineMove(bool Up)
{
    if (rtbSee)
        rtbSee->LineScroll(Up ? -1 : 1);
    UpdateScroll(3, 0, false);
}

void MainWindow::ScrollBarPlace()
{
    // Each step is passed over when it fails; the next one runs.
    PassOver([&] { ShowScrollBar(false); });
    if (!rtbSee)
        return;

    // Measured for the pane's present size, also while it is hidden (a view
    // puts it on its shape first and shows it afterwards).
    PassOver([&] { rtbSee->SyncGeometry(); });

    // The first visible line with the end of the text in view is the range.
    PassOver([&] { EndOfDoc(rtbSee, false); });
    PassOver([&] { LastFirstLine = float(GetFirstVisibleLine(*rtbSee)); });

    // One page up from there measures the lines a page holds.
    PassOver([&] {
        rtbSee->PageUp();
        const double lines = double(LastFirstLine) - GetFirstVisibleLine(*rtbSee);
        LinesPerPage(3, int(std::clamp<double>(std::nearbyint(lines), -32768, 32767)));
    });

    PassOver([&] { EndOfDoc(rtbSee, true); });

    if (LastFirstLine <= 0) {
        // The whole text fits.
        PassOver([&] { ShowScrollBar(false); });
        return;
    }

    PassOver([&] {
        if (!ibRecipeUp)
            return;
        QWidget* above = EncyclopediaMode() ? static_cast<QWidget*>(rtbSee) : static_cast<QWidget*>(ShapeBrowser);
        if (above)
            ibRecipeUp->move(ibRecipeUp->x(), TwipsToPixelsY(ControlTop(above)));
    });
    PassOver([&] {
        if (!lblScroll[3] || !ibRecipeUp)
            return;
        const float top = float(ControlTop(ibRecipeUp) + ControlHeight(ibRecipeUp) * 1.02);
        lblScroll[3]->move(lblScroll[3]->x(), TwipsToPixelsY(top));
    });
    PassOver([&] {
        if (!lblScroll[3] || !ibRecipeUp || !ibRecipeDown)
            return;
        const float height =
            float(ControlTop(ibRecipeDown) - ControlTop(lblScroll[3]) - ControlHeight(ibRecipeUp) * 0.02);
        lblScroll[3]->resize(lblScroll[3]->width(), std::max(0, TwipsToPixelsY(height)));
    });
    PassOver([&] {
        // The track picture runs from the middle of the up button to the
        // middle of the down button, in either mode: its rounded ends hide
        // behind the buttons and none of it shows above the up button.
        if (!imgScroll[3] || !ibRecipeUp || !ibRecipeDown)
            return;
        const int top = ibRecipeUp->y() + ibRecipeUp->height() / 2;
        const int bottom = ibRecipeDown->y() + ibRecipeDown->height() / 2;
        imgScroll[3]->setGeometry(imgScroll[3]->x(), top, imgScroll[3]->width(), std::max(0, bottom - top));
    });
    PassOver([&] {
        if (!imgScroll[3])
            return;
        const std::string key = EncyclopediaMode() ? "Scroll3-2" : "Scroll3";
        for (const auto& [name, picture] : ImageList1)
            if (name == key) {
                imgScroll[3]->SetPicture(picture);
                break;
            }
    });
    PassOver([&] { ShowScrollBar(true); });
    PassOver([&] { UpdateScroll(3, 0, false); });
}

void MainWindow::ShowScrollBar(bool ShowBar)
{
    for (QWidget* w : {static_cast<QWidget*>(ibRecipeUp), static_cast<QWidget*>(ibRecipeDown),
                       static_cast<QWidget*>(lblScroll[3]), static_cast<QWidget*>(imgGarlic[3]),
                       static_cast<QWidget*>(imgScroll[3])})
        if (w)
            w->setVisible(ShowBar);
}

void MainWindow::EndOfDoc(RichTextBox* Rtb, bool ToStart)
{
    if (Rtb)
        Rtb->SelStart(ToStart ? 0 : Rtb->TextLength());
}

void MainWindow::lblScroll_MouseDown(int Index, int /*Button*/, int /*Shift*/, float MouseX, float MouseY)
{
    if (!IsBarIndex(Index))
        return;
    int index = Index;
    PassOver([&] { lblScroll_MD(index, MouseX, MouseY); });
    if (lblScroll[Index])
        lblScroll[Index]->Tag.assign(1, 'x');
    StartScrollTimer();
}

void MainWindow::lblScroll_MouseUp(int Index, int /*Button*/, int /*Shift*/, float /*MouseX*/, float /*MouseY*/)
{
    if (!IsBarIndex(Index))
        return;
    if (lblScroll[Index])
        lblScroll[Index]->Tag.clear();
    StopScrollTimer();
    if (IsListIndex(Index))
        PassOver([&] { RestoreLvwFocus(Index); });
}

void MainWindow::lblScroll_DblClick(int /*Index*/)
{
    // The second press of a double click pages once more.
    int index = -1;
    float x = -1;
    float y = -1;
    lblScroll_MD(index, x, y);
}

void MainWindow::imgGarlic_MouseDown(int Index, int /*Button*/, int /*Shift*/, float /*MouseX*/, float MouseY)
{
    if (!IsBarIndex(Index) || !imgGarlic[Index])
        return;
    // The grab point, kept while the thumb is dragged.
    imgGarlic[Index]->Tag = QString::number(double(MouseY), 'g', 9).toStdString();
}

void MainWindow::imgGarlic_MouseMove(int Index, int /*Button*/, int /*Shift*/, float /*MouseX*/, float MouseY)
{
    if (!IsBarIndex(Index) || !imgGarlic[Index] || !lblScroll[Index] || imgGarlic[Index]->Tag.empty())
        return;
    char* end = nullptr;
    const double grab = std::strtod(imgGarlic[Index]->Tag.c_str(), &end);
    if (end == imgGarlic[Index]->Tag.c_str() || !std::isfinite(grab))
        return;

    // The thumb follows the pointer with the grab point fixed and stays
    // inside the track; the area follows the thumb.
    const ScrollTrack t = TrackOf(Index);
    PlaceThumb(Index, ClampToTrack(t, float(t.thumbTop + MouseY - grab)));
    Scroll_lvw(Index);
}

void MainWindow::imgGarlic_MouseUp(int Index, int /*Button*/, int /*Shift*/, float /*MouseX*/, float /*MouseY*/)
{
    if (!IsBarIndex(Index))
        return;
    if (imgGarlic[Index])
        imgGarlic[Index]->Tag.clear();
    if (IsListIndex(Index))
        PassOver([&] { RestoreLvwFocus(Index); });
}

// --- Press-and-hold line buttons --------------------------------------------

void MainWindow::StartScrollTimer()
{
    if (tmrScrolls && !tmrScrolls->isActive())
        tmrScrolls->start();
}

void MainWindow::StopScrollTimer()
{
    if (tmrScrolls)
        tmrScrolls->stop();
}

void MainWindow::ListLineUp(int& Index)
{
    if (!IsListIndex(Index) || !VList[Index])
        return;
    int32_t first = VList[Index]->startPos - 1;
    if (first < 1)
        first = 1;
    PassOver([&] { ShowListItems(int16_t(Index), first, false); });
}

void MainWindow::ListLineDown(int& Index)
{
    if (!IsListIndex(Index) || !VList[Index])
        return;
    int64_t first = int64_t(VList[Index]->startPos) + 1;
    // The start of the last full page.
    const int64_t lastStart = int64_t(VList[Index]->Count()) - LinesPerPage(int16_t(Index)) + 1;
    if (first > lastStart)
        first = lastStart;
    if (first < 1)
        first = 1;
    PassOver([&] { ShowListItems(int16_t(Index), int32_t(first), false); });
}

void MainWindow::ListWheel(int Index, int Lines)
{
    if (!IsListIndex(Index) || !VList[Index] || !lvwX[Index] || Lines == 0)
        return;
    const int64_t lastStart = int64_t(VList[Index]->Count()) - LinesPerPage(int16_t(Index)) + 1;
    const int64_t first = std::clamp<int64_t>(int64_t(VList[Index]->startPos) + Lines, 1, std::max<int64_t>(1, lastStart));
    if (first == VList[Index]->startPos)
        return;
    // Redrawing the page parks the focus; it goes back where it was (the
    // list keeps it only while its selection is on the page, as with the
    // line buttons).
    const QPointer<QWidget> focus = QApplication::focusWidget();
    PassOver([&] { ShowListItems(int16_t(Index), int32_t(first), false); });
    if (focus.data() == static_cast<QWidget*>(lvwX[Index]))
        PassOver([&] { RestoreLvwFocus(Index); });
    else if (focus && focus.data() != static_cast<QWidget*>(chkFocusCatcher) && QApplication::focusWidget() == static_cast<QWidget*>(chkFocusCatcher))
        focus->setFocus(Qt::OtherFocusReason);
}

void MainWindow::rtbSee_Scrolled()
{
    if (imgGarlic[3] && !imgGarlic[3]->Tag.empty())
        return;   // the thumb is being dragged: it follows the pointer
    UpdateScroll(3, 0, true);
}

void MainWindow::ListButtonDown(PictureButton* Button)
{
    StartScrollTimer();
    if (Button)
        Button->Tag = QStringLiteral("x");
}

void MainWindow::ListButtonUp(PictureButton* Button, int Index, bool Up)
{
    int index = Index;
    PassOver([&] {
        if (Up)
            ListLineUp(index);
        else
            ListLineDown(index);
    });
    if (Button)
        Button->Tag.clear();
    StopScrollTimer();
    PassOver([&] { RestoreLvwFocus(Index); });
}

void MainWindow::PaneButtonDown(PictureButton* Button)
{
    PassOver([&] {
        if (rtbSee)
            rtbSee->setFocus(Qt::OtherFocusReason);
    });
    if (Button)
        Button->Tag = QStringLiteral("x");
    StartScrollTimer();
}

void MainWindow::PaneButtonUp(PictureButton* Button, bool Up)
{
    PassOver([&] { OneLineMove(Up); });
    if (Button)
        Button->Tag.clear();
    StopScrollTimer();
}

void MainWindow::ibCatUp_MouseDown() { ListButtonDown(ibCatUp); }
void MainWindow::ibCatUp_MouseUp() { ListButtonUp(ibCatUp, 1, true); }
void MainWindow::ibCatDown_MouseDown() { ListButtonDown(ibCatDown); }
void MainWindow::ibCatDown_MouseUp() { ListButtonUp(ibCatDown, 1, false); }
void MainWindow::ibChUp_MouseDown() { ListButtonDown(ibChUp); }
void MainWindow::ibChUp_MouseUp() { ListButtonUp(ibChUp, 2, true); }
void MainWindow::ibChDown_MouseDown() { ListButtonDown(ibChDown); }
void MainWindow::ibChDown_MouseUp() { ListButtonUp(ibChDown, 2, false); }
void MainWindow::ibRecipeUp_MouseDown() { PaneButtonDown(ibRecipeUp); }
void MainWindow::ibRecipeUp_MouseUp() { PaneButtonUp(ibRecipeUp, true); }
void MainWindow::ibRecipeDown_MouseDown() { PaneButtonDown(ibRecipeDown); }
void MainWindow::ibRecipeDown_MouseUp() { PaneButtonUp(ibRecipeDown, false); }

void MainWindow::tmrScrolls_Timer()
{
    // The first held control in this order takes the step; the others wait.
    auto held = [](const PictureButton* b) { return b && b->Tag == QStringLiteral("x"); };
    int list = 0;
    if (held(ibChUp)) {
        list = 2;
        WithOneRetry([&] { ListLineUp(list); });
    } else if (held(ibChDown)) {
        list = 2;
        WithOneRetry([&] { ListLineDown(list); });
    } else if (held(ibCatUp)) {
        list = 1;
        WithOneRetry([&] { ListLineUp(list); });
    } else if (held(ibCatDown)) {
        list = 1;
        WithOneRetry([&] { ListLineDown(list); });
    } else if (held(ibRecipeUp)) {
        WithOneRetry([&] { OneLineMove(true); });
    } else if (held(ibRecipeDown)) {
        WithOneRetry([&] { OneLineMove(false); });
    } else {
        for (int i = 1; i <= 3; ++i) {
            if (lblScroll[i] && lblScroll[i]->Tag == "x") {
                // Repeats the last press on a track.
                WithOneRetry([&] {
                    int index = -1;
                    float x = -1;
                    float y = -1;
                    lblScroll_MD(index, x, y);
                });
                break;
            }
        }
    }
}

} // namespace bb

// Reading pane, status line, recipe pictures and pane switching of the main
// window.
//
// In-place editing: in edit mode the reading pane is unlocked and the user may
// change the recipe on show; the change is written over that recipe before
// anything else replaces the pane's text (MainWindowEditing.cpp holds the save
// and its rules). Only the user's own typing or
// formatting counts as a change: the window notes which input events are
// meant for the pane (ReadingPaneWatcher) and which recipe it loaded itself
// (paneRecipe_), so that a description, the deleted-recipe sentence or a font
// size set by the layout is never mistaken for an edit.
#include "main_window/MainWindow.h"

#include "platform/FilePath.h"
#include "platform/BrowserPane.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/QStrings.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QProgressBar>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace bb {

namespace {

constexpr long kTitleColor = 0x0479A6;    // &H0479A6, brown-gold
constexpr long kSearchHitColor = 0xFF0000;  // &HFF0000, blue
constexpr double kTitleScale = 1.3;
constexpr int kDefaultPaneSize = 12;

// Runs one step whose failure is passed over.
template <class F>
void Step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// A whole number as the old run time read it: blanks around it, an optional
// sign, decimal digits, within 32 bits.
bool ToInt32(const std::string& text, int32_t& value)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    if (b == e)
        return false;
    size_t i = b;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i == e)
        return false;
    for (size_t k = i; k < e; ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    errno = 0;
    const long long v = std::strtoll(text.substr(b, e - b).c_str(), nullptr, 10);
    if (errno == ERANGE || v > std::numeric_limits<int32_t>::max() ||
        v < std::numeric_limits<int32_t>::min())
        return false;
    value = int32_t(v);
    return true;
}

// Every punctuation character of the phrase becomes a blank (the characters
// the word search splits words at).
std::string PunctuationToSpaces(std::string phrase)
{
    static const std::string kPunctuation =
        std::string("\t\n\r.,- :;()[]{}\"'/\\=+`!~@#$%^&*<>?|");
    for (char& c : phrase)
        if (kPunctuation.find(c) != std::string::npos)
            c = ' ';
    return phrase;
}

double RoundHalfEven(double v) { return ScreenMetrics::RoundHalfEven(v); }

ScreenMetrics& MetricsOf(const MainWindow* w)
{
    return w->Metrics() ? *w->Metrics() : Screen();
}

// A widget's rectangle in twips, and placing one by twips.
QRectF TwipsRect(const MainWindow* mw, const QWidget* w)
{
    const ScreenMetrics& m = MetricsOf(mw);
    return QRectF(m.PixelsToTwipsX(w->x()), m.PixelsToTwipsY(w->y()), m.PixelsToTwipsX(w->width()),
                  m.PixelsToTwipsY(w->height()));
}

void PlaceTwips(const MainWindow* mw, QWidget* w, double left, double top, double width, double height)
{
    const ScreenMetrics& m = MetricsOf(mw);
    w->setGeometry(m.TwipsToPixelsX(left), m.TwipsToPixelsY(top), std::max(0, m.TwipsToPixelsX(width)),
                   std::max(0, m.TwipsToPixelsY(height)));
}

bool IsInputEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

// Tells the user's own changes of the reading pane from the program's. Two
// watchers work together:
// - on the application (it sees every event first): an input event for any
//   other widget ends the mark, one for a menu opened from the pane sets it,
//   and one for the pane itself clears it while the application's other
//   filters (the window's key handling) run, since what they load is not an
//   edit. It also writes a pending in-place edit when the window is about to
//   close.
// - on the pane and its viewport (they see the event last, right before the
//   pane handles it): an input event sets the mark.
// The mark ends when the event loop turns again.
class ReadingPaneWatcher : public QObject {
public:
    ReadingPaneWatcher(MainWindow* w, bool onPane) : QObject(w), w_(w), onPane_(onPane) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (IsInputEvent(t) && o->isWidgetType()) {
            bool mark = true;
            if (!onPane_) {
                const bool paneItself =
                    w_->rtbSee && (o == w_->rtbSee || o == w_->rtbSee->viewport());
                mark = !paneItself && w_->IsReadingPaneWidget(o);
            }
            w_->paneUserInput_ = mark;
            if (mark) {
                const int serial = ++serial_;
                QTimer::singleShot(0, this, [this, serial] {
                    if (serial == serial_)
                        w_->paneUserInput_ = false;
                });
            }
        } else if (!onPane_ && t == QEvent::Close && o == w_) {
            Step([&] { w_->SavePendingInPlaceEdit(); });
        }
        return false;
    }

private:
    MainWindow* w_;
    bool onPane_;
    int serial_ = 0;
};

void MainWindow::WatchReadingPane()
{
    if (paneWatcher_ || !rtbSee)
        return;
    paneWatcher_ = new ReadingPaneWatcher(this, false);
    qApp->installEventFilter(paneWatcher_);
    auto* onPane = new ReadingPaneWatcher(this, true);
    rtbSee->installEventFilter(onPane);
    rtbSee->viewport()->installEventFilter(onPane);
}

bool MainWindow::IsReadingPaneWidget(const QObject* o) const
{
    if (!rtbSee)
        return false;
    // Parents across window boundaries too: the pane's context menu counts.
    for (; o; o = o->parent())
        if (o == rtbSee)
            return true;
    return false;
}

// =============================================================================
// Reading pane
// =============================================================================

int MainWindow::CurrentRecipe() const { return lngCurrentRecipe; }

void MainWindow::CurrentRecipe(int n)
{
    if (n > TotalNumRecords() || n < -1)
        throw RuntimeError(63, "Bad Recipe Number");
    // The recipe on show keeps its pending edit when it cannot be written:
    // the current recipe does not change then.
    if (booInPlaceEdit && Modified && EditMode && !SavePendingInPlaceEdit())
        throw RuntimeError(kEditNotSaved, "The edited recipe could not be saved.");
    if (EditMode)
        InPlaceEdit(true);
    lngCurrentRecipe = n;
    RefreshPaneLock();
    if (n < 1 || n > TotalNumRecords()) {
        if (lblRecipeNum)
            lblRecipeNum->setText("");
        DimRecipeButton();
        DimPhotoButton();
        return;
    }
    const QString num = QString::number(n);
    if (lblRecipeNum) {
        lblRecipeNum->setText("# " + num);
        lblRecipeNum->setToolTip("#" + num + " is the current recipe.");
    }
    CurRecipeHasPicture = HasPicture(std::to_string(n));
    PictureButtonsForOtherView();
}

int32_t MainWindow::TotalRecipes() { return lngTotalRecipes; }

void MainWindow::TotalRecipes(int32_t n)
{
    lngTotalRecipes = n;
    if (lblTotal) {
        const QString text = QString::number(n);
        lblTotal->setText(text);
        lblTotal->setToolTip(text + " recipes in the database");
    }
}

bool MainWindow::InPlaceEdit() const { return booInPlaceEdit; }

void MainWindow::InPlaceEdit(bool v)
{
    booInPlaceEdit = v;
    if (rtbSee)
        rtbSee->Locked(!v);
    Modified = false;
    RefreshPaneLock();
    if (v)
        WatchReadingPane();
}

void MainWindow::ShowRecipe(int& RecipeNum)
{
    WatchReadingPane();
    // Before the pane's text is replaced: a pending edit is written (also
    // when RecipeNum is the recipe on show, which is read again below). When
    // it cannot be, the pane stays as it is.
    if (!SavePendingInPlaceEdit())
        return;
    // Whatever is written from here on is the window's own loading.
    ++paneLoading_;
    struct LoadEnd {
        MainWindow* w;
        ~LoadEnd() { --w->paneLoading_; }
    } loadEnd{this};
    try {
        EncyclopediaMode(false);
        HideBrowser();
        HidePlayer();
        if (frPic)
            frPic->hide();
        if (ibELeft)
            ibELeft->hide();
        if (ibERight)
            ibERight->hide();
        HideRTB(rtbSee);

        if (RecipeNum != -1)
            CurrentRecipe(RecipeNum);
        if (!rtbSee)
            return;
        // From here the pane holds no recipe of its own until the load ends.
        paneRecipe_ = 0;
        Modified = false;
        RefreshPaneLock();
        const int n = CurrentRecipe();
        rtbSee->TextRTF(GetRecipeRTF(n));
        const bool deleted = GetRecipeTitle(n).empty();
        if (deleted)
            rtbSee->Text("The recipe " + QString::number(n) +
                         " is unavailable because it was permanently deleted from the database.");

        if (!EditMode) {
            const QString tag = rtbSee->Tag();
            int size = kDefaultPaneSize;
            if (!tag.isEmpty()) {
                bool ok = false;
                const double v = tag.toDouble(&ok);
                if (!ok)
                    throw RuntimeError(13);
                size = int(RoundHalfEven(v));
                if (size < -32768 || size > 32767)
                    throw RuntimeError(6);
            }
            SetRtbFontSize(rtbSee, size);
        }
        FormatFirstLine(rtbSee);

        if (!EditMode) {
            const std::string words = PunctuationToSpaces(SearchWords);
            if (!words.empty() && words != "ALL RECIPES" && words != "ALL RECIPES WITH PICTURES") {
                size_t pos = 0;
                while (pos < words.size()) {
                    const size_t b = words.find_first_not_of(' ', pos);
                    if (b == std::string::npos)
                        break;
                    size_t e = words.find(' ', b);
                    if (e == std::string::npos)
                        e = words.size();
                    const QString word = FromCp1252(words.substr(b, e - b));
                    if (rtbSee->Find(word, 0, -1, RichTextBox::rtfWholeWord) >= 0)
                        rtbSee->SelColor(kSearchHitColor);
                    rtbSee->SelLength(0);
                    pos = e;
                }
            }
        }
        rtbSee->SelStart(0);

        PlaceRtbRes();
        rtbSee->show();   // the picture, the browser or a description may have hidden it
        if (imgWaterMark[3])
            imgWaterMark[3]->update();
        DimRecipeButton();
        if (CurRecipeHasPicture)
            NormPhotoButton();
        RightPane = Pane::Text;

        // The pane now holds this recipe: the user's changes to it are edits.
        paneRecipe_ = deleted ? 0 : n;
        paneText_ = rtbSee->Text();
        Modified = false;
        RefreshPaneLock();
    } catch (...) {
        // Ends quietly at the failing step; what was done so far stays.
    }
}

void MainWindow::FormatFirstLine(RichTextBox* Rtb)
{
    if (!Rtb)
        return;
    // The title line's look is for showing: an edit saves the title as it
    // was stored.
    Rtb->SelStart(0);
    Rtb->Span("\r", true, true);
    Step([&] {
        bool ok = false;
        const double size = Rtb->Tag().toDouble(&ok);
        if (ok)
            Rtb->ShowSelFontSize(size * kTitleScale);
    });
    Step([&] { Rtb->ShowSelColor(kTitleColor); });
    Step([&] { Rtb->SelStart(0); });
}

void MainWindow::FlipMode()
{
    // The picture is on show: back to the text. Anything else: the picture
    // (or the text when the recipe has none).
    if (RightPane != Pane::Picture || EncyclopediaMode()) {
        Step([&] { ShowCurRecipePicture(); });
    } else {
        int current = -1;
        Step([&] { ShowRecipe(current); });
    }
}

void MainWindow::DimPhotoButton()
{
    if (!ibPhotoButton)
        return;
    ibPhotoButton->SetState(2);
    ibPhotoButton->setToolTip("");
}

void MainWindow::NormPhotoButton()
{
    if (!ibPhotoButton)
        return;
    ibPhotoButton->SetState(0);
    ibPhotoButton->setToolTip("Click to see recipe picture");
}

void MainWindow::DimRecipeButton()
{
    if (!ibRecipeButton)
        return;
    ibRecipeButton->SetState(2);
    ibRecipeButton->setToolTip("");
}

void MainWindow::NormRecipeButton()
{
    if (!ibRecipeButton)
        return;
    ibRecipeButton->SetState(0);
    ibRecipeButton->setToolTip("Click to see recipe");
}

void MainWindow::PictureButtonsForOtherView()
{
    if (lngCurrentRecipe < 1 || lngCurrentRecipe > TotalNumRecords()) {
        DimRecipeButton();
        DimPhotoButton();
        return;
    }
    if (CurRecipeHasPicture)
        NormPhotoButton();
    else
        DimPhotoButton();
    NormRecipeButton();
}

void MainWindow::ShowNoRecipe()
{
    if (!SavePendingInPlaceEdit())
        return;
    Step([&] { CurrentRecipe(-1); });
    Step([&] { EncyclopediaMode(false); });
    Step([&] { HideBrowser(); });
    Step([&] { HidePlayer(); });
    if (frPic)
        frPic->hide();
    if (!rtbSee)
        return;
    // Emptying the pane is the window's own doing, no edit.
    ++paneLoading_;
    Step([&] {
        rtbSee->Text(QString());
        PlaceRtbRes();
        rtbSee->show();
    });
    --paneLoading_;
    paneRecipe_ = 0;
    paneText_.clear();
    Modified = false;
    RefreshPaneLock();
    RightPane = Pane::Text;
}

void MainWindow::EditRecipe_InPlace()
{
    // The recipe is read again: a pending edit is written first, and stays
    // pending (not reset below) when it cannot be.
    if (!SavePendingInPlaceEdit())
        return;
    int n = CurrentRecipe();
    ShowRecipe(n);
    InPlaceEdit(true);
    if (rtbSee)
        rtbSee->setFocus();
}

void MainWindow::rtbSee_Change()
{
    if (!rtbSee || paneLoading_ > 0)
        return;
    if (paneUserInput_ && booInPlaceEdit && paneRecipe_ > 0 && !rtbSee->isReadOnly()) {
        Modified = true;
        paneText_ = rtbSee->Text();
        return;
    }
    // A change made by code. New text (a description, a document) means the
    // pane no longer holds the recipe it was loaded with; a new format alone
    // (the layout's font size) leaves it holding that recipe.
    const QString text = rtbSee->Text();
    if (text != paneText_) {
        paneRecipe_ = 0;
        paneText_ = text;
        RefreshPaneLock();
    }
}

void MainWindow::rtbSee_SelChange()
{
    Step([&] { UpdateScroll(3, 0, false); });
}

// =============================================================================
// Status line
// =============================================================================

void MainWindow::DecorateWait(bool Waiting, const std::string& Extra)
{
    if (Waiting) {
        if (!decorateWaiting_ && Wait()) {
            Wait()->SetHourglass(true);
            decorateWaiting_ = true;
        }
        frmSearch_SetHourglass(true);
        if (lvwX[2])
            lvwX[2]->hide();
        if (lblFound) {
            lblFound->setText("");
            lblFound->repaint();
        }
        return;
    }
    if (decorateWaiting_ && Wait()) {
        Wait()->SetHourglass(false);
        decorateWaiting_ = false;
    }
    frmSearch_SetHourglass(false);
    if (lvwX[2])
        lvwX[2]->show();
    ReportRecipesFound(Extra);
    UpdateScroll(2, 0, true);
}

void MainWindow::ReportRecipesFound(const std::string& Extra)
{
    if (!lblFound)
        return;
    lblFound->show();
    if (lvwX[2] && lvwX[2]->Tag == "*") {
        lblFound->setText(QString::number(TotalRecipes()) + " recipes found");
    } else {
        const int32_t n = VList[2] ? VList[2]->Count() : 0;
        const QString caption = QString::number(n) + (n == 1 ? " recipe found" : " recipes found");
        lblFound->setText(caption);
        lblFound->setToolTip(caption + " in this category or search.");
        if (imgPicture) {
            if (n != 0) {
                imgPicture->setCursor(Qt::PointingHandCursor);
            } else {
                imgPicture->setToolTip(
                    lblCategory && lblCategory->text() == "MY FAVORITES"
                        ? "To add recipes to the Favorites category, find the recipe you like and "
                          "then press the Add button."
                        : "");
                imgPicture->unsetCursor();
            }
        }
    }
    lblFound->setText(lblFound->text() + " " + FromCp1252(Extra));
}

void MainWindow::xShowProgress(int Percent, const std::string& Message)
{
    if (prbProgress)
        prbProgress->setValue(0);
    if (Percent > 50) {
        if (lblFound) {
            lblFound->setText(FromCp1252(Message));
            lblFound->repaint();
        }
        if (prbProgress) {
            prbProgress->show();
            prbProgress->setMaximum(Percent);
        }
    }
}

// =============================================================================
// Recipe pictures
// =============================================================================

std::string MainWindow::CheckForAPicture(std::string PictureName)
{
    strPictureFileName.clear();
    try {
        if (!fso)
            return {};
        if (PictureName == "....")
            PictureName = std::to_string(CurrentRecipe());
        const std::string& stock = strStockPicturePath();
        std::string stem;
        int32_t n = 0;
        auto lookFor = [&](const std::string& base) {
            for (const char* ext : {".jpg", ".bmp", ".gif"}) {
                const std::string path = base + ext;
                if (fso->FileExists(path)) {
                    strPictureFileName = fso->Resolve(path);
                    return true;
                }
            }
            return false;
        };
        if (ToInt32(PictureName, n)) {
            if (n <= OriginalNumRecords()) {
                // A picture given to a stock recipe in edit mode lies in the
                // local folder and takes the place of the stock one.
                if (lookFor(strCustomPicturePath() + PictureName))
                    return strPictureFileName;
                if (!fso->FolderExists(stock)) {
                    // Told once per session; until the folder is there the
                    // stock recipes show their text.
                    if (PictureFolderTold || !Messages())
                        return {};
                    PictureFolderTold = true;
                    if (!Store || Store->strPathCD == strPath()) {
                        // A local cookbook: no disc can bring the folder back.
                        Messages()->MsgBox("Can't find picture folder.\rThe folder \"Food Photos\" is missing "
                                           "from the data folder, so the recipes are shown without their "
                                           "pictures.",
                                           MsgButtons::OK);
                        return {};
                    }
                    while (!fso->FolderExists(stock)) {
                        if (Messages()->MsgBox("Can't find picture folder.\rPlease, make sure the CD is in the drive.",
                                               MsgButtons::OKCancel) != MsgResult::OK)
                            return {};
                    }
                }
                stem = stock + PictureName;
            } else {
                stem = strCustomPicturePath() + PictureName;
            }
        } else {
            stem = stock + PictureName;
        }
        if (!lookFor(stem))
            lookFor(stock + QStrings::TrimSpaces(PictureName));
    } catch (...) {
        strPictureFileName.clear();
    }
    return strPictureFileName;
}

void MainWindow::ShowCurRecipePicture()
{
    // The picture replaces the text on show: a pending edit is written
    // first, and when it cannot be, the text stays on show.
    if (!SavePendingInPlaceEdit())
        return;
    EncyclopediaMode(false);
    const std::string num = std::to_string(CurrentRecipe());
    if (HasPicture(num))
        CheckForAPicture(num);
    else
        strPictureFileName.clear();
    if (!strPictureFileName.empty()) {
        HideBrowser();
        HidePlayer();
        if (rtbSee)
            rtbSee->hide();
        HideRTB(rtbSee);
        UpdatePicture(0, false);
        if (frPic) {
            frPic->show();
            frPic->raise();
        }
        DimPhotoButton();
        NormRecipeButton();
        RightPane = Pane::Picture;
    } else {
        int n = CurrentRecipe();
        ShowRecipe(n);
    }
}

MainWindow::PictureRects MainWindow::FitPicture(double BoxLeft, double BoxTop, double BoxWidth,
                                                double BoxHeight, double PicHeight, double PicWidth)
{
    PictureRects r;
    double h = PicHeight, w = PicWidth;
    r.Fitted = Util::FitInBox(BoxHeight, BoxWidth, h, w);
    if (!r.Fitted)
        h = w = 0;   // nothing to show: a frame of no size
    r.PicLeft = 0;
    r.PicTop = 0;
    r.PicHeight = h;
    r.PicWidth = w;
    r.FrameHeight = h;
    r.FrameWidth = w;
    r.FrameTop = (BoxHeight - h) / 2 + BoxTop;
    r.FrameLeft = (BoxWidth - w) / 2 + BoxLeft;
    return r;
}

MainWindow::PictureRects MainWindow::FillWithPicture(double BoxLeft, double BoxTop, double BoxWidth,
                                                     double BoxHeight, double PicHeight, double PicWidth)
{
    PictureRects r;
    double h = PicHeight, w = PicWidth;
    r.Fitted = Util::FitInBox(BoxHeight, BoxWidth, h, w);
    if (!r.Fitted) {
        // Nothing to show: no grey frame over the pane either.
        r.FrameLeft = BoxLeft + BoxWidth / 2;
        r.FrameTop = BoxTop + BoxHeight / 2;
        return r;
    }
    r.FrameLeft = BoxLeft;
    r.FrameTop = BoxTop;
    r.FrameWidth = BoxWidth;
    r.FrameHeight = BoxHeight;
    const float ratio = float(h / w);
    if (BoxHeight > h) {
        h = RoundHalfEven(BoxHeight);
        w = RoundHalfEven(h / double(ratio));
    } else {
        w = RoundHalfEven(BoxWidth);
        h = RoundHalfEven(double(ratio) * w);
    }
    r.PicHeight = h;
    r.PicWidth = w;
    r.PicTop = (BoxHeight - h) / 2;
    r.PicLeft = (BoxWidth - w) / 2;
    return r;
}

void MainWindow::UpdatePicture(float /*Reserved*/, bool KeepPicture)
{
    if (!frPic || !imgPicture)
        return;
    const bool wasVisible = !frPic->isHidden();
    frPic->hide();
    const ScreenMetrics& m = MetricsOf(this);

    double h = 0, w = 0;
    if (!KeepPicture) {
        imgPicture->SetStretch(false);
        for (;;) {
            try {
                imgPicture->LoadPicture(PathName(strPictureFileName));
                break;
            } catch (const RuntimeError& e) {
                if (e.number == 53) {
                    strPictureFileName.clear();
                    imgPicture->ClearPicture();
                    break;
                }
                if (e.number == 71) {
                    const MsgResult answer =
                        Messages() ? Messages()->MsgBox("Can't get the picture.\rPlease, make sure the CD is in the drive.",
                                                        MsgButtons::OKCancel)
                                   : MsgResult::Cancel;
                    if (answer == MsgResult::OK)
                        continue;
                    imgPicture->ClearPicture();
                    imgPicture->SetStretch(true);
                    return;
                }
                // A picture that cannot be read leaves the frame empty rather
                // than showing the previous recipe's picture.
                imgPicture->ClearPicture();
                break;
            } catch (...) {
                imgPicture->ClearPicture();
                break;
            }
        }
        imgPicture->SetStretch(true);
        if (imgPicture->HasPicture()) {
            h = RoundHalfEven(imgPicture->NaturalHeightTwips(float(m.TwipsPerPixelY())));
            w = RoundHalfEven(imgPicture->NaturalWidthTwips(float(m.TwipsPerPixelX())));
        }
        // A description view shows text beside its picture; anything else is a
        // recipe picture (ShowCurRecipePicture says so).
        if (booEncyclopediaMode)
            RightPane = Pane::Text;
    } else if (imgPicture->HasPicture()) {
        const QRectF cur = TwipsRect(this, imgPicture);
        h = RoundHalfEven(cur.height());
        w = RoundHalfEven(cur.width());
    }

    const bool paneHasText = rtbSee && !rtbSee->Text().isEmpty();
    const QString category = lblCategory ? lblCategory->text() : QString();
    PictureRects r;
    bool frameOnShape = false;
    if (paneHasText && booEncyclopediaMode && Shape3) {
        const QRectF box = TwipsRect(this, Shape3);
        r = FitPicture(box.left(), box.top(), box.width(), box.height(), h, w);
    } else if ((category == "MY FAVORITES" || category == "ALL RECIPES") && EncyclopediaMode() &&
               ShapeBrowser) {
        const QRectF box = TwipsRect(this, ShapeBrowser);
        r = FillWithPicture(box.left(), box.top(), box.width(), box.height(), h, w);
        if (r.Fitted) {
            // The frame takes the shape's rectangle exactly.
            Util::CopyPosition(frPic, ShapeBrowser);
            frameOnShape = true;
        }
    } else if (imgWaterMark[3]) {
        const QRectF box = TwipsRect(this, imgWaterMark[3]);
        r = FitPicture(box.left(), box.top(), box.width(), box.height(), h, w);
    }
    PlaceTwips(this, imgPicture, r.PicLeft, r.PicTop, r.PicWidth, r.PicHeight);
    if (!frameOnShape)
        PlaceTwips(this, frPic, r.FrameLeft, r.FrameTop, r.FrameWidth, r.FrameHeight);
    frPic->setVisible(wasVisible);
}

// =============================================================================
// Pane switching
// =============================================================================

void MainWindow::HideRTB(RichTextBox* Rtb)
{
    if (!Rtb)
        return;
    // Parking only moves the pane: a pending edit stays pending (a layout
    // pass parks it too, and never writes). Views that replace the pane write
    // the edit themselves first.
    const ScreenMetrics& m = MetricsOf(this);
    Rtb->move(m.TwipsToPixelsX(2 * m.ScreenWidthTwips()), Rtb->y());
}

void MainWindow::ShowBrowser(const std::string& URL)
{
    // The browser puts the pane aside: a pending edit is written first, and
    // when it cannot be, the pane stays on show.
    if (!SavePendingInPlaceEdit())
        return;
    Step([&] {
        if (!WebBrowser[1]) {
            WebBrowser[1] = new BrowserPane(this);
            WebBrowser[1]->setObjectName("WebBrowser(1)");
            WebBrowser[1]->hide();
        }
        Browser = WebBrowser[1];
    });
    Step([&] { HidePlayer(); });
    Step([&] {
        if (frPic)
            frPic->hide();
    });
    Step([&] { ShowFamilyControls(false); });
    Step([&] {
        if (rtbSee)
            rtbSee->hide();
        HideRTB(rtbSee);
    });
    Step([&] { ShowScrollBar(false); });
    Step([&] { Util::CopyPosition(Browser, ShapeBrowser); });
    Step([&] { FitBrowserText(); });
    Step([&] {
        if (Browser)
            Browser->Navigate(PathName(URL));
    });
    Step([&] {
        if (Browser) {
            Browser->show();
            Browser->raise();
        }
    });
    RightPane = Pane::Browser;
    // Neither the recipe's text nor its picture is on show.
    Step([&] { PictureButtonsForOtherView(); });
}

void MainWindow::HideBrowser()
{
    BrowserPane* b = WebBrowser[1];
    WebBrowser[1] = nullptr;
    Browser = nullptr;
    if (RightPane == Pane::Browser)
        RightPane = Pane::Text;
    if (!b)
        return;
    b->hide();
    // The call may come from inside one of the browser's own signals.
    b->deleteLater();
}

void MainWindow::HideAll(bool Hiding)
{
    if (Hiding) {
        if (imgBackGroundMain && imgBackGroundMain->isHidden())
            return;
        HiddenControls.clear();
        for (const ControlEntry& c : Controls) {
            if (c.kind == ControlKind::Menu || c.kind == ControlKind::Timer ||
                c.kind == ControlKind::ImageList)
                continue;
            auto* w = qobject_cast<QWidget*>(c.control);
            if (!w || w->isHidden())
                continue;
            HiddenControls.push_back(w);
            w->hide();
        }
        return;
    }
    for (QWidget* w : HiddenControls)
        if (w)
            w->show();
}

} // namespace bb

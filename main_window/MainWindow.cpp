// The main window: construction of its controls, start-up, shutdown, the
// window-message hook and the exit button.
#include "main_window/MainWindow.h"
#include "store/DataCheck.h"
#include "main_window/MainWindowSupport.h"

#include "platform/FilePath.h"
#include "platform/BrowserPane.h"
#include "platform/Contrast.h"
#include "platform/DataFolderLock.h"
#include "platform/Cp1252.h"
#include "platform/EventPump.h"
#include "platform/FileSystemObject.h"
#include "platform/ImageBox.h"
#include "platform/Keystrokes.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/WaitCursor.h"
#include "store/Categories.h"
#include "store/QStrings.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace bb {

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

MainWindow::MainWindow(QWidget* parent) : MainWindow(Services{}, parent) {}

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setWindowTitle("Brinebook");
    if (!services_.pump) {
        ownPump_ = std::make_unique<QtEventPump>();
        services_.pump = ownPump_.get();
    }
    if (!services_.wait) {
        ownWait_ = std::make_unique<WaitCursor>(this);
        services_.wait = ownWait_.get();
    }
    if (!services_.fso) {
        ownFso_ = std::make_unique<FileSystemObject>();
        services_.fso = ownFso_.get();
    }
    fso = services_.fso;
    // The design client size; the start-up maximizes the window.
    resize(TwipsToPixelsX(8880), TwipsToPixelsY(8490));
    CreateControls();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    if (!unloaded_)
        Guarded([&] {
            if (Store)
                Store->CloseAll();
        });
}

MessageService* MainWindow::Messages() const
{
    return services_.messages ? services_.messages : &bb::Messages();
}
WaitService* MainWindow::Wait() const { return services_.wait; }
EventPump* MainWindow::Pump() const { return services_.pump; }
ScreenMetrics* MainWindow::Metrics() const
{
    return services_.metrics ? services_.metrics : &bb::Screen();
}

template <class T>
T* MainWindow::Register(T* control, const std::string& name, ControlKind kind, float left, float top,
                        float width, float height, bool visible)
{
    Controls.push_back({control, name, kind, left, top, width, height, visible});
    auto* w = qobject_cast<QWidget*>(control);
    if (w && kind != ControlKind::Menu) {
        w->setObjectName(QString::fromStdString(name));
        MoveControlTwips(w, left, top, width, height);
        w->setVisible(visible);
    }
    return control;
}

namespace {

QFont DesignFont(const char* family, double points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A label over the background picture (stretched over the design space)
// gets an outline when its text would not stand out from the picture
// beneath it.
void OutlineOverBackground(Label* label, const ControlEntry& design, const QPixmap& background,
                           float designWidth, float designHeight)
{
    if (!label || background.isNull() || designWidth <= 0 || designHeight <= 0)
        return;
    const QImage picture = background.toImage();
    const double sx = picture.width() / double(designWidth);
    const double sy = picture.height() / double(designHeight);
    const QRect beneath(int(design.Left * sx), int(design.Top * sy), std::max(1, int(design.Width * sx)),
                        std::max(1, int(design.Height * sy)));
    label->SetOutline(OutlineFor(label->palette().color(QPalette::WindowText), MeanColour(picture, beneath)));
}

// The selected row of a list: white on this sea blue reads at 5.6 : 1.
const QColor kSelectionBlue(27, 108, 168);

void SetTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

void MainWindow::CreateControls()
{
    const QColor labelBrown = ColorFromBGR(0x004080);
    // The heading over the right-hand pane stands on the deep sea of the
    // background: it is drawn in the artwork's sand, which reads there.
    const QColor headingSand(233, 216, 180);

    // Light-weight controls first: they lie below the window-backed ones.
    imgBackGroundMain = Register(new ImageBox(this), "imgBackGroundMain", ControlKind::Image, 0, 0,
                                 19200, 14400);
    imgBackGroundMain->SetStretch(true);
    imgWaterMark[1] = Register(new ImageBox(this), "imgWaterMark(1)", ControlKind::Image, 960, 3375,
                               4020, 3780);
    imgWaterMark[2] = Register(new ImageBox(this), "imgWaterMark(2)", ControlKind::Image, 720, 8760,
                               4110, 3750);
    imgWaterMark[3] = Register(new ImageBox(this), "imgWaterMark(3)", ControlKind::Image, 6000, 3870,
                               12810, 8685);
    imgScroll[1] = Register(new ImageBox(this), "imgScroll(1)", ControlKind::Image, 4890, 3320, 615, 3885);
    imgScroll[2] = Register(new ImageBox(this), "imgScroll(2)", ControlKind::Image, 4910, 8680, 615, 3900,
                            false);
    // The reading pane's bar stands inside the pane's panel (ShapeBrowser,
    // 3830 to 12575): the down button's bottom and the track's end lie at the
    // panel's foot, above the status strip.
    imgScroll[3] = Register(new ImageBox(this), "imgScroll(3)", ControlKind::Image, 18360, 3860, 450,
                            8685, false);
    lblScroll[1] = Register(new Label(this), "lblScroll(1)", ControlKind::Label, 5040, 3360, 465, 3810);
    lblScroll[2] = Register(new Label(this), "lblScroll(2)", ControlKind::Label, 5040, 8730, 450, 3825);
    lblScroll[3] = Register(new Label(this), "lblScroll(3)", ControlKind::Label, 18240, 4590, 645, 7890);
    imgGarlic[1] = Register(new ImageBox(this), "imgGarlic(1)", ControlKind::Image, 4965, 4605, 405, 435);
    imgGarlic[2] = Register(new ImageBox(this), "imgGarlic(2)", ControlKind::Image, 4980, 10350, 405, 465,
                            false);
    imgGarlic[3] = Register(new ImageBox(this), "imgGarlic(3)", ControlKind::Image, 18360, 8010, 360, 435);
    for (int i = 1; i <= 3; ++i) {
        imgScroll[i]->SetStretch(true);
        imgGarlic[i]->SetStretch(true);
        imgWaterMark[i]->SetStretch(true);
    }
    imgLIRefreser = Register(new ImageBox(this), "imgLIRefreser", ControlKind::Image, 720, 9120, 4215, 375,
                             false);
    imgVideoChapters = Register(new ImageBox(this), "imgVideoChapters", ControlKind::Image, 510, 8040,
                                3735, 675, false);
    imgKnots = Register(new ImageBox(this), "imgKnots", ControlKind::Image, 525, 8025, 3720, 675, false);
    imgTips = Register(new ImageBox(this), "imgTips", ControlKind::Image, 525, 8025, 3720, 690, false);
    imgAddToFavorites = Register(new ImageBox(this), "imgAddToFavorites", ControlKind::Image, 16680,
                                 14760, 1455, 375, false);
    imgAddToFavorites->setToolTip("Click to add current recipe to Favorites");
    imgSortByName = Register(new ImageBox(this), "imgSortByName", ControlKind::Image, 3240, 14520, 750,
                             1140, false);
    imgSortByName->setToolTip("Sort by name");
    imgSortByNum = Register(new ImageBox(this), "imgSortByNum", ControlKind::Image, 5880, 14640, 750,
                            1185, false);
    imgSortByNum->setToolTip("Sort by number");

    lblCategory = Register(new Label(this), "lblCategory", ControlKind::Label, 6240, 3180, 11985, 600);
    lblCategory->setFont(DesignFont("Times New Roman", 18, true));
    SetTextColor(lblCategory, headingSand);
    lblCategory->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblRecipeNum = Register(new Label(this), "lblRecipeNum", ControlKind::Label, 6105, 12660, 2415, 555);
    Label1 = Register(new Label(this), "Label1", ControlKind::Label, 8610, 12660, 1590, 555);
    Label1->setText("Total");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal = Register(new Label(this), "lblTotal", ControlKind::Label, 10440, 12660, 1755, 570);
    for (Label* l : {lblRecipeNum, Label1, lblTotal}) {
        l->setFont(DesignFont("Times New Roman", 15.75, true));
        SetTextColor(l, labelBrown);
    }
    lblTotal->setAlignment(Qt::AlignCenter);
    lblRecipeNum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblFound = Register(new Label(this), "lblFound", ControlKind::Label, 885, 12645, 4110, 675);
    lblFound->setText("Found");
    lblFound->setAlignment(Qt::AlignCenter);
    lblFound->setFont(DesignFont("Times New Roman", 14.25));
    SetTextColor(lblFound, Qt::black);
    lblFamily = Register(new Label(this), "lblFamily", ControlKind::Label, 17040, 4680, 1215, 435);
    lblFamily->setAlignment(Qt::AlignCenter);
    lblFamily->setFont(DesignFont("Arial", 9.75, true));
    lblVideoText = Register(new Label(this), "lblVideoText", ControlKind::Label, 9360, 5160, 6495, 495,
                            false);
    lblVideoText->setText("Title");
    lblVideoText->setAlignment(Qt::AlignCenter);
    lblVideoText->setFont(DesignFont("SimSun", 18, false, true));
    lblJustWithPics = Register(new Label(this), "lblJustWithPics", ControlKind::Label, 720, 14760, 3705,
                               315);
    lblJustWithPics->setText("Show only recipes with pictures.");
    lblJustWithPics->setFont(DesignFont("Arial", 8.25));
    SetTextColor(lblJustWithPics, Qt::black);

    Shape1 = Register(new Shape(this), "Shape1", ControlKind::Shape, 6240, 3960, 12105, 8505, false);
    Shape2 = Register(new Shape(this), "Shape2", ControlKind::Shape, 6240, 8355, 11985, 4095, false);
    Shape3 = Register(new Shape(this), "Shape3", ControlKind::Shape, 6240, 3960, 10815, 4215, false);
    ShapeBrowser = Register(new Shape(this), "ShapeBrowser", ControlKind::Shape, 5970, 3830, 12845, 8745,
                            false);
    shpMediaPlayer = Register(new Shape(this), "shpMediaPlayer", ControlKind::Shape, 8250, 5040, 8075,
                              6075, false);

    // Window-backed controls.
    frPic = Register(new QFrame(this), "frPic", ControlKind::Frame, 9000, 840, 2055, 1455, false);
    frPic->setFrameShape(QFrame::NoFrame);
    frPic->setAutoFillBackground(true);
    {
        QPalette p = frPic->palette();
        p.setColor(QPalette::Window, ColorFromBGR(0xC0C0C0));
        frPic->setPalette(p);
    }
    imgPicture = Register(new ImageBox(frPic), "imgPicture", ControlKind::Image, 0, 0, 2055, 1455);
    imgPicture->setToolTip("Click to see recipe");
    imgPicture->setCursor(Qt::PointingHandCursor);

    for (int i = 1; i <= 2; ++i) {
        auto* list = new ListView(this);
        // Both lists lie on the light watermarks of the program's artwork:
        // their rows are dark (white, as designed, would not read there), and
        // the selected row is white on a sea blue deep enough to read.
        list->SetForeColor(Qt::black);
        {
            QPalette p = list->palette();
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(g, QPalette::Highlight, kSelectionBlue);
                p.setColor(g, QPalette::HighlightedText, Qt::white);
            }
            list->setPalette(p);
        }
        list->setFont(i == 1 ? DesignFont("Arial", 12) : DesignFont("Arial", 8.25));
        lvwX[i] = Register(list, "lvwX(" + std::to_string(i) + ")", ControlKind::ListView,
                           i == 1 ? 960 : 720, i == 1 ? 3375 : 8760, i == 1 ? 4020 : 4110,
                           i == 1 ? 3780 : 3750);
    }
    lvwX[1]->SetColumns({ListColumn{TwipsToPixelsX(2547), Qt::AlignLeft}});
    lvwX[2]->SetColumns({ListColumn{TwipsToPixelsX(495), Qt::AlignLeft},
                         ListColumn{TwipsToPixelsX(882), Qt::AlignRight},
                         ListColumn{TwipsToPixelsX(2540), Qt::AlignLeft}});

    rtbSee = Register(new RichTextBox(this), "rtbSee", ControlKind::RichTextBox, 6240, 3960, 12105, 8505);
    rtbSee->setFont(DesignFont("Times New Roman", 8.25));
    rtbSee->Locked(true);
    rtbSee->setFrameShape(QFrame::NoFrame);
    // The pane scrolls with the window's own drawn scroll bar and line buttons.
    rtbSee->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtbSee->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtbT = Register(new RichTextBox(this), "rtbT", ControlKind::RichTextBox, 10320, 6480, 615, 975, false);

    chkFocusCatcher = Register(new QCheckBox(this), "chkFocusCatcher", ControlKind::CheckBox, 19500,
                               15000, 195, 195);
    chkJustWithPictures = Register(new QCheckBox(this), "chkJustWithPictures", ControlKind::CheckBox, 360,
                                   14760, 165, 180);
    chkJustWithPictures->setAutoFillBackground(true);
    {
        QPalette p = chkJustWithPictures->palette();
        p.setColor(QPalette::Window, ColorFromBGR(0x808080));
        chkJustWithPictures->setPalette(p);
    }
    prbProgress = Register(new QProgressBar(this), "prbProgress", ControlKind::ProgressBar, 810, 13140,
                           4455, 135, false);
    prbProgress->setRange(0, 100);
    prbProgress->setTextVisible(false);

    auto button = [&](PictureButton*& b, const char* name, float l, float t, float w, float h,
                      const char* tip, bool visible = true) {
        b = Register(new PictureButton(this), name, ControlKind::PictureButton, l, t, w, h, visible);
        if (tip)
            b->setToolTip(tip);
    };
    button(ibBack, "ibBack", 270, 13335, 2760, 930, nullptr);
    button(ibReset, "ibReset", 3060, 13335, 2550, 930, "Return To Favorites");
    button(ibNext, "ibNext", 5650, 13335, 2775, 930, nullptr);
    button(ibHelp, "ibHelp", 8470, 13335, 2085, 945, "Get Help");
    button(ibSearch, "ibSearch", 10605, 13335, 2100, 945, "Find Recipes");
    button(ibAdd, "ibAdd", 12740, 13335, 2010, 945, "Add/Remove Recipes");
    button(ibPrint, "ibPrint", 14780, 13335, 2085, 945, nullptr);
    button(ibExit, "ibExit", 16910, 13335, 1990, 945, "Quit the Program");
    button(ibRecipeButton, "ibRecipeButton", 14160, 12600, 2100, 525, nullptr);
    button(ibPhotoButton, "ibPhotoButton", 16320, 12600, 1935, 525, nullptr);
    button(ibELeft, "ibELeft", 17040, 5160, 555, 630, "Previous ", false);
    button(ibERight, "ibERight", 17745, 5160, 555, 630, "Next", false);
    button(ibCatUp, "ibCatUp", 4905, 2655, 630, 660, nullptr);
    button(ibCatDown, "ibCatDown", 4305, 2655, 540, 660, nullptr);
    button(ibChUp, "ibChUp", 4905, 8025, 630, 690, nullptr);
    button(ibChDown, "ibChDown", 4290, 8025, 570, 690, nullptr);
    button(ibRecipeUp, "ibRecipeUp", 18300, 3840, 525, 615, nullptr, false);
    button(ibRecipeDown, "ibRecipeDown", 18330, 11960, 510, 615, nullptr);

    WebBrowser[0] = Register(new BrowserPane(this), "WebBrowser(0)", ControlKind::Browser, 6360, 2760,
                             735, 615, false);

    Register<QObject>(nullptr, "imlIcons", ControlKind::ImageList, 0, 0, 0, 0, false);
    Register<QObject>(nullptr, "ImageList1", ControlKind::ImageList, 0, 0, 0, 0, false);

    auto timer = [&](QTimer*& t, const char* name, int ms, bool singleShot) {
        t = Register(new QTimer(this), name, ControlKind::Timer, 0, 0, 0, 0, false);
        t->setInterval(ms);
        t->setSingleShot(singleShot);
    };
    timer(tmrScrolls, "tmrScrolls", 300, false);
    timer(tmrFFFR, "tmrFFFR", 200, false);
    timer(tmrResize, "tmrResize", 100, true);
    timer(tmrTread, "tmrTread", 3000, false);

    mnuPopUp = Register(new QMenu("PopUp", this), "mnuPopUp", ControlKind::Menu, 0, 0, 0, 0, false);
    mnuPopUpAddToFavorites = mnuPopUp->addAction("&Add to Favorites");
    mnuPopUpRemoveFromFavorites = mnuPopUp->addAction("&Remove From Favorites");
    mnuPopUpSeparator1 = mnuPopUp->addSeparator();
    mnuPopUpEdit = mnuPopUp->addAction("&Edit...");
    mnuPopUpDelete = mnuPopUp->addAction("&Delete...");
    Register<QObject>(mnuPopUpAddToFavorites, "mnuPopUpAddToFavorites", ControlKind::Menu, 0, 0, 0, 0);
    Register<QObject>(mnuPopUpRemoveFromFavorites, "mnuPopUpRemoveFromFavorites", ControlKind::Menu, 0,
                      0, 0, 0);
    Register<QObject>(mnuPopUpSeparator1, "mnuPopUpSeparator1", ControlKind::Menu, 0, 0, 0, 0);
    Register<QObject>(mnuPopUpEdit, "mnuPopUpEdit", ControlKind::Menu, 0, 0, 0, 0);
    Register<QObject>(mnuPopUpDelete, "mnuPopUpDelete", ControlKind::Menu, 0, 0, 0, 0);

    // Window-backed controls above the light-weight ones.
    for (const ControlEntry& c : Controls) {
        switch (c.kind) {
        case ControlKind::ListView:
        case ControlKind::RichTextBox:
        case ControlKind::PictureButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame:
        case ControlKind::ProgressBar:
        case ControlKind::Browser:
            if (auto* w = qobject_cast<QWidget*>(c.control))
                w->raise();
            break;
        default:
            break;
        }
    }

    ConnectControls();
}

void MainWindow::ConnectControls()
{
    // Every handler runs guarded: no error leaves an event handler.
    auto on = [this](auto handler) {
        return [this, handler](auto&&...) { Guarded([&] { (this->*handler)(); }); };
    };
    auto twipsX = [this](int px) { return float(px) * TwipsPerPixelX(); };
    auto twipsY = [this](int px) { return float(px) * TwipsPerPixelY(); };

    for (int i = 1; i <= 2; ++i) {
        ListView* L = lvwX[i];
        connect(L, &ListView::MouseDown, this,
                [this, i, twipsX, twipsY](int, Qt::MouseButton b, Qt::KeyboardModifiers s, QPoint p) {
                    Guarded([&] { lvwX_MouseDown(i, OldMouseButton(b), OldShiftState(s), twipsX(p.x()),
                                                 twipsY(p.y())); });
                });
        connect(L, &ListView::MouseMove, this,
                [this, i, twipsX, twipsY](int, Qt::MouseButtons b, Qt::KeyboardModifiers s, QPoint p) {
                    int button = 0;
                    if (b & Qt::LeftButton)
                        button |= 1;
                    if (b & Qt::RightButton)
                        button |= 2;
                    Guarded([&] { lvwX_MouseMove(i, button, OldShiftState(s), twipsX(p.x()), twipsY(p.y())); });
                });
        connect(L, &ListView::KeyDown, this, [this, i](int key, Qt::KeyboardModifiers s, bool autoRepeat) {
            // A fresh press is never a repeat: the repeat filter starts again,
            // also when the last release came while the window was busy and
            // reached another control.
            if (!autoRepeat)
                KeyDownCount = 0;
            int code = OldKeyCode(key);
            Guarded([&] { lvwX_KeyDown(i, code, OldShiftState(s)); });
        });
        connect(L, &ListView::KeyUp, this, [this, i](int, Qt::KeyboardModifiers, bool autoRepeat) {
            if (!autoRepeat)
                Guarded([&] { lvwX_KeyUp(i); });
        });
        connect(L, &ListView::Wheel, this, [this, i](int lines) { Guarded([&] { ListWheel(i, lines); }); });
        connect(L, &ListView::GotFocus, this, [this, i, L] {
            // A press on the list gives it the focus just before the press is
            // handled: the press opens the row under the pointer on the page
            // the user sees, so the list must not page back to its remembered
            // selection first.
            if (L->LastFocusReason() != Qt::MouseFocusReason)
                Guarded([&] { lvwX_GotFocus(i); });
        });
    }

    // The reading pane scrolls by whole lines and its drawn thumb follows.
    rtbSee->WholeLineScrolling(true);
    connect(rtbSee, &RichTextBox::Scrolled, this, on(&MainWindow::rtbSee_Scrolled));

    connect(ibExit, &PictureButton::Click, this, on(&MainWindow::ibExit_Click));
    connect(ibBack, &PictureButton::Click, this, on(&MainWindow::ibBack_Click));
    connect(ibReset, &PictureButton::Click, this, on(&MainWindow::ibReset_Click));
    connect(ibNext, &PictureButton::Click, this, on(&MainWindow::ibNext_Click));
    connect(ibHelp, &PictureButton::Click, this, on(&MainWindow::ibHelp_Click));
    connect(ibSearch, &PictureButton::Click, this, on(&MainWindow::ibSearch_Click));
    connect(ibAdd, &PictureButton::Click, this, on(&MainWindow::ibAdd_Click));
    connect(ibPrint, &PictureButton::Click, this, on(&MainWindow::ibPrint_Click));
    connect(ibRecipeButton, &PictureButton::Click, this, on(&MainWindow::ibRecipeButton_Click));
    connect(ibPhotoButton, &PictureButton::Click, this, on(&MainWindow::ibPhotoButton_Click));
    connect(ibELeft, &PictureButton::MouseUp, this, on(&MainWindow::ibELeft_MouseUp));
    connect(ibERight, &PictureButton::MouseUp, this, on(&MainWindow::ibERight_MouseUp));
    connect(ibCatUp, &PictureButton::MouseDown, this, on(&MainWindow::ibCatUp_MouseDown));
    connect(ibCatUp, &PictureButton::MouseUp, this, on(&MainWindow::ibCatUp_MouseUp));
    connect(ibCatDown, &PictureButton::MouseDown, this, on(&MainWindow::ibCatDown_MouseDown));
    connect(ibCatDown, &PictureButton::MouseUp, this, on(&MainWindow::ibCatDown_MouseUp));
    connect(ibChUp, &PictureButton::MouseDown, this, on(&MainWindow::ibChUp_MouseDown));
    connect(ibChUp, &PictureButton::MouseUp, this, on(&MainWindow::ibChUp_MouseUp));
    connect(ibChDown, &PictureButton::MouseDown, this, on(&MainWindow::ibChDown_MouseDown));
    connect(ibChDown, &PictureButton::MouseUp, this, on(&MainWindow::ibChDown_MouseUp));
    connect(ibRecipeUp, &PictureButton::MouseDown, this, on(&MainWindow::ibRecipeUp_MouseDown));
    connect(ibRecipeUp, &PictureButton::MouseUp, this, on(&MainWindow::ibRecipeUp_MouseUp));
    connect(ibRecipeDown, &PictureButton::MouseDown, this, on(&MainWindow::ibRecipeDown_MouseDown));
    connect(ibRecipeDown, &PictureButton::MouseUp, this, on(&MainWindow::ibRecipeDown_MouseUp));

    connect(imgPicture, &ImageBox::Click, this, on(&MainWindow::imgPicture_Click));
    connect(imgAddToFavorites, &ImageBox::Click, this, on(&MainWindow::imgAddToFavorites_Click));
    connect(imgSortByName, &ImageBox::Click, this, on(&MainWindow::imgSortByName_Click));
    connect(imgSortByNum, &ImageBox::Click, this, on(&MainWindow::imgSortByNum_Click));
    connect(imgBackGroundMain, &ImageBox::Click, this, on(&MainWindow::imgBackGroundMain_Click));
    connect(imgBackGroundMain, &ImageBox::DblClick, this, on(&MainWindow::imgBackGroundMain_DblClick));
    connect(lblJustWithPics, &Label::Click, this, on(&MainWindow::lblJustWithPics_Click));
    connect(chkJustWithPictures, &QCheckBox::clicked, this, on(&MainWindow::chkJustWithPictures_Click));

    for (int i = 1; i <= 3; ++i) {
        connect(lblScroll[i], &Label::MouseDown, this, [this, i, twipsX, twipsY](int b, int s, int x, int y) {
            Guarded([&] { lblScroll_MouseDown(i, b, s, twipsX(x), twipsY(y)); });
        });
        connect(lblScroll[i], &Label::MouseUp, this, [this, i, twipsX, twipsY](int b, int s, int x, int y) {
            Guarded([&] { lblScroll_MouseUp(i, b, s, twipsX(x), twipsY(y)); });
        });
        connect(lblScroll[i], &Label::DblClick, this, [this, i] { Guarded([&] { lblScroll_DblClick(i); }); });
        connect(imgGarlic[i], &ImageBox::MouseDown, this, [this, i, twipsX, twipsY](int b, int s, int x, int y) {
            Guarded([&] { imgGarlic_MouseDown(i, b, s, twipsX(x), twipsY(y)); });
        });
        connect(imgGarlic[i], &ImageBox::MouseMove, this, [this, i, twipsX, twipsY](int b, int s, int x, int y) {
            Guarded([&] { imgGarlic_MouseMove(i, b, s, twipsX(x), twipsY(y)); });
        });
        connect(imgGarlic[i], &ImageBox::MouseUp, this, [this, i, twipsX, twipsY](int b, int s, int x, int y) {
            Guarded([&] { imgGarlic_MouseUp(i, b, s, twipsX(x), twipsY(y)); });
        });
    }

    connect(rtbSee, &RichTextBox::Change, this, on(&MainWindow::rtbSee_Change));
    connect(rtbSee, &RichTextBox::SelChange, this, on(&MainWindow::rtbSee_SelChange));

    connect(mnuPopUpAddToFavorites, &QAction::triggered, this,
            on(&MainWindow::mnuPopUpAddToFavorites_Click));
    connect(mnuPopUpRemoveFromFavorites, &QAction::triggered, this,
            on(&MainWindow::mnuPopUpRemoveFromFavorites_Click));
    connect(mnuPopUpEdit, &QAction::triggered, this, on(&MainWindow::mnuPopUpEdit_Click));
    connect(mnuPopUpDelete, &QAction::triggered, this, on(&MainWindow::mnuPopUpDelete_Click));

    connect(tmrScrolls, &QTimer::timeout, this, on(&MainWindow::tmrScrolls_Timer));
    connect(tmrResize, &QTimer::timeout, this, on(&MainWindow::tmrResize_Timer));
}

int MainWindow::ControlIndex(const QObject* control) const
{
    for (size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].control == control)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

bool MainWindow::StartupFailure(const std::string& text)
{
    Guarded([&] { Messages()->MsgBox("Brinebook cannot start.\r\n" + text, MsgButtons::OK, MsgIcon::Critical); });
    return false;
}

bool MainWindow::Form_Load()
{
    try {
        // Data location and file paths.
        std::string dir = CurrentDirectory.empty() ? PathBytes(QDir::currentPath()) : CurrentDirectory;
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
        const std::string dataFolder = dir + "Data/";
        if (!fso->FolderExists(dataFolder)) {
            const std::string problem = FileProblem(dir + "Data");
            return StartupFailure("The data folder \"" + PathForMessage(dataFolder) + "\" " +
                                  (problem.empty() ? "is a file, not a folder." : "was not found."));
        }
        // One program at a time writes to a cookbook. The lock is taken before
        // anything here writes to the folder (the recovery of an interrupted
        // update, the cleanup of temporary files), so that a second copy
        // neither undoes nor repeats the work of the first.
        folderLock_ = std::make_unique<DataFolderLock>(fso->Resolve(dataFolder));
        if (folderLock_->TryLock() == DataFolderLock::Result::HeldElsewhere) {
            const std::string text = folderLock_->HeldElsewhereText();
            folderLock_.reset();
            Guarded([&] { Messages()->MsgBox(text, MsgButtons::OK, MsgIcon::None, kAppTitle); });
            return false;
        }
        Store = std::make_shared<RecordStore>(*Messages(), *Wait(), *fso);
        Store->strPath = dataFolder;
        // A local recipe file that is there but cannot be a file (a folder, a
        // link to nowhere) is named, instead of sending the user to look for a disc.
        {
            const std::string local = fso->Resolve(dataFolder + "Recipes.qdb");
            const std::string problem = FileProblem(local);
            if (!problem.empty() && problem != "is missing")
                return StartupFailure("The file \"" + local + "\" " + problem + ".");
        }
        if (!Store->ChoosePaths(CommandLine))
            return false;   // ChoosePaths has said why
        Guarded([&] { Store->RecoverInterruptedUpdate(); });
        // A change a failed write left unfinished, and that cannot be
        // finished now either, is named once; writes wait for it.
        Guarded([&] {
            const std::string unfinished = Store->UnfinishedWork();
            if (!unfinished.empty())
                Messages()->MsgBox(unfinished, MsgButtons::OK, MsgIcon::Critical);
        });
        const std::string stockProblem = Store->CheckStockIndex();
        if (!stockProblem.empty())
            return StartupFailure(stockProblem);

        // Edit mode.
        const std::string upper = ToCp1252(FromCp1252(CommandLine).toUpper());
        EditMode = upper.find("/E") != std::string::npos;
        Store->EditMode = EditMode;
        if (EditMode)
            rtbSee->Locked(false);

        // Design geometry.
        const ControlEntry& bg = Controls[size_t(ControlIndex(imgBackGroundMain))];
        AspectRatio = bg.Height / bg.Width;
        DesignHeight = bg.Height;
        DesignWidth = bg.Width;
        InitResize();

        // The background picture.
        const std::string background = fso->Resolve(strPath() + "RecipeView.jpg");
        try {
            imgBackGroundMain->LoadPicture(PathName(background));
        } catch (const RuntimeError&) {
            const std::string problem = FileProblem(background);
            if (problem == "is missing")
                return StartupFailure("The file \"" + PathForMessage(background) + "\" was not found.");
            if (!problem.empty())
                return StartupFailure("The file \"" + PathForMessage(background) + "\" " + problem + ".");
            return StartupFailure("The picture \"" + PathForMessage(background) + "\" cannot be read.");
        }
        LoadArtwork();
        OutlineOverBackground(lblCategory, Controls[size_t(ControlIndex(lblCategory))],
                              imgBackGroundMain->Picture(), DesignWidth, DesignHeight);

        // On the real screen the window's frame (borders and title bar, as
        // the window manager draws them) is measured on this window.
        if (auto* screen = dynamic_cast<QtScreenMetrics*>(Metrics()))
            screen->SetReferenceWindow(this);
        setWindowState(windowState() | Qt::WindowMaximized);

        // String tokens and the two list models.
        objQStrings = std::make_shared<QStrings>();
        VList[1] = std::make_shared<VirtualList>(this, Pump());
        VList[2] = std::make_shared<VirtualList>(this, Pump());
        objCategories = std::make_shared<Categories>(*VList[1], *this, *Messages(), fso);
        objCategories->strCategoriesFileName = Store->strCategoriesFileName;

        // The second list follows the store's title changes; the reading pane
        // keeps the user's edit when something would replace it.
        WireEditSafety();

        // The record files and the description pair.
        Store->OpenQDB_IND_Normal();
        Guarded([&] { Store->OpenCatD(); });
        // The favorites and the pictures set agree with the recipes and the
        // pictures again where a crash left them apart (a large pictures set
        // is judged in idle time).
        PutCategorySetsInOrder();

        // The categories.
        try {
            LoadCategories();
        } catch (const RuntimeError& e) {
            return StartupFailure(e.description);
        }

        // Damage the readers pass over is named once, before the first view.
        Guarded([&] { ReportDamagedFiles(); });

        // Layout and the first view.
        ResizeIt();
        std::string favorites = "MY FAVORITES";
        SimulateCategoryClick(favorites);
        rtbSee->Transparent(true);
        SubclassMainWindow();
        return true;
    } catch (const RuntimeError& e) {
        return StartupFailure(e.description);
    } catch (const std::exception&) {
        // A library's own words would mean nothing to the user.
        return StartupFailure("The files in the data folder could not be read.");
    }
}

void MainWindow::LoadArtwork()
{
    // The pictures lie in the data folder's "art/" folder, named after the
    // window and the control: "main_ibBack_normal.png", "main_imgGarlic.png".
    const std::string folder = strPath() + "art/";
    auto art = [&](const std::string& name) -> QPixmap {
        const std::string path = fso->Resolve(folder + name + ".png");
        if (!fso->FileExists(path))
            return QPixmap();
        return QPixmap(PathName(path));
    };
    for (const ControlEntry& c : Controls) {
        auto* b = qobject_cast<PictureButton*>(c.control);
        if (c.kind != ControlKind::PictureButton || !b)
            continue;
        const QPixmap normal = art("main_" + c.Name + "_normal");
        if (normal.isNull())
            continue;
        b->SetPicture(normal);
        const QPixmap down = art("main_" + c.Name + "_pressed");
        if (!down.isNull())
            b->SetDownPicture(down);
        const QPixmap disabled = art("main_" + c.Name + "_disabled");
        if (!disabled.isNull())
            b->SetDisabledPicture(disabled);
    }
    auto imageArt = [&](ImageBox* img, const std::string& name) {
        const QPixmap p = art(name);
        if (img && !p.isNull())
            img->SetPicture(p);
    };
    imageArt(imgWaterMark[1], "main_imgWaterMark1");
    imageArt(imgWaterMark[2], "main_imgWaterMark2");
    // Each list paints its background itself: the designed colour &H44E5F2,
    // with its watermark over it, so that a row reads wherever the picture
    // does not reach or is missing, and the list can judge each text's
    // contrast against what lies beneath it.
    for (int i = 1; i <= 2; ++i) {
        lvwX[i]->SetBackColor(ColorFromBGR(0x44E5F2));
        if (imgWaterMark[i] && imgWaterMark[i]->HasPicture())
            lvwX[i]->SetWatermark(imgWaterMark[i]->Picture());
    }
    imageArt(imgScroll[1], "main_imgScroll1");
    imageArt(imgScroll[2], "main_imgScroll2");
    for (int i = 1; i <= 3; ++i)
        imageArt(imgGarlic[i], "main_imgGarlic");
    imageArt(imgVideoChapters, "main_imgVideoChapters");
    imageArt(imgKnots, "main_imgKnots");
    imageArt(imgTips, "main_imgTips");
    imlIcons.assign(5, QPixmap());
    imlIcons[2] = art("icon_Camera");
    imlIcons[4] = art("icon_Camcoder");
    for (int i = 1; i <= 2; ++i)
        for (int k : {2, 4})
            if (!imlIcons[size_t(k)].isNull())
                lvwX[i]->SetSmallIcon(k, imlIcons[size_t(k)]);
    ImageList1.clear();
    for (const char* key : {"Scroll3", "Scroll3-2", "Pause", "Play"})
        ImageList1.emplace_back(key, art(std::string("main_") + key));
    // The track of the reading pane starts with the recipes' picture.
    if (!ImageList1.empty())
        imageArt(imgScroll[3], "main_Scroll3");
}

// ---------------------------------------------------------------------------
// Shutdown
// ---------------------------------------------------------------------------

void MainWindow::Form_Resize()
{
    Guarded([&] { ResizeIt(); });
}

void MainWindow::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // A fill or search running below this handler (the exit was clicked
    // while it let the events through) stops at its next look at the
    // generation, and its callers stop with it: the process ends at once.
    AdvanceSearchGeneration();
    RestoreWindowProc();
    // An in-place edit of the reading pane still open is written before the
    // files close, so that closing the window never loses it.
    Guarded([&] { SavePendingInPlaceEdit(); });
    Guarded([&] { frmSearch_Unload(); });
    Guarded([&] {
        if (Store)
            Store->CloseAll();
    });
    folderLock_.reset();
    if (EndProcessOnUnload)
        QCoreApplication::quit();
}

void MainWindow::ibExit_Click()
{
    SoundClick();
    close();   // the close event runs Form_Unload
}

// ---------------------------------------------------------------------------
// Window-message hook
// ---------------------------------------------------------------------------

void MainWindow::SubclassMainWindow() { Subclassed = true; }
void MainWindow::RestoreWindowProc() { Subclassed = false; }

void MainWindow::WindowProc(QEvent* e)
{
    if (Subclassed && int(e->type()) == kRefreshWatermarksEvent) {
        Guarded([&] { RefreshLvwX(1); });
        Guarded([&] { RefreshLvwX(2); });
    }
}

bool MainWindow::event(QEvent* e)
{
    WindowProc(e);
    return QWidget::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // An in-place edit that cannot be written is lost only when the user says so.
    bool keepOpen = false;
    bool dropEdit = false;
    int editedRecipe = 0;
    QString editedText;
    Guarded([&] {
        if (!unloaded_ && !SavePendingInPlaceEdit() && InPlaceEditPending()) {
            MessageService& m = Messages() ? *Messages() : bb::Messages();
            keepOpen = m.MsgBox("The changes to recipe #" + std::to_string(PaneRecipe()) +
                                    " could not be saved.\rClose the program and lose them?",
                                MsgButtons::YesNo, MsgIcon::None, kAppTitle) != MsgResult::Yes;
            dropEdit = !keepOpen;
            editedRecipe = PaneRecipe();
            editedText = rtbSee->Text();
        }
    });
    // Told to lose it, nothing writes the edit any more: not the editor's
    // save below, not the unload, even if the disc has room again by now.
    if (dropEdit)
        Modified = false;
    // So is a recipe being written in the editor.
    if (!keepOpen && !unloaded_)
        keepOpen = !SettleEditorWork("before closing the program");
    if (keepOpen) {
        // The window stays: so does the edit, still to be saved, unless the
        // pane has moved on meanwhile.
        if (dropEdit && PaneRecipe() == editedRecipe && rtbSee->Text() == editedText)
            Modified = true;
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The window sees every key before the control that has the focus.
    if (e->type() == QEvent::KeyPress && !unloaded_) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w == QApplication::focusWidget() && w->window() == this) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int code = OldKeyCode(ke->key());
            int shift = OldShiftState(ke->modifiers());
            if (code != 0) {
                Guarded([&] { Form_KeyDown(code, shift); });
                // A list acts on no key itself; its own handler follows through
                // its key signal. Elsewhere a key the window swallowed stops here.
                if (code == 0 && !qobject_cast<ListView*>(w))
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------
// Running the program
// ---------------------------------------------------------------------------

int RunBrinebook(QApplication& app)
{
    MainWindow w;
    QStringList args = app.arguments();
    if (!args.isEmpty())
        args.removeFirst();
    w.CommandLine = ToCp1252(args.join(' '));
    w.EndProcessOnUnload = true;
    if (!w.Form_Load())
        return 1;
    w.show();
    return app.exec();
}

} // namespace bb

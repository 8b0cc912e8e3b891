// The video view (player, chapter list, transport pictures) and the reference
// documents (knots and tips in the browser pane with their tables of contents
// in the second list).
#include "main_window/MainWindow.h"

#include "media/PlayerView.h"
#include "media/ReferenceDocuments.h"
#include "media/TransportArt.h"
#include "media/VideoChapters.h"
#include "platform/FilePath.h"
#include "platform/BrowserPane.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/Util.h"
#include "store/FileSystem.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"

#include <QFileInfo>
#include <QFrame>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace bb {

namespace {

// Runs one step; an error it raises is passed over and the next step runs.
template <class F>
void Step(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

bool IsWindowBacked(ControlKind kind)
{
    switch (kind) {
    case ControlKind::ListView:
    case ControlKind::RichTextBox:
    case ControlKind::PictureButton:
    case ControlKind::CheckBox:
    case ControlKind::Frame:
    case ControlKind::ProgressBar:
    case ControlKind::Browser:
    case ControlKind::MediaPlayer:
        return true;
    default:
        return false;
    }
}

// A picture of ImageList1 by key; a drawn one when the list has none.
QPixmap TransportPicture(const std::vector<std::pair<std::string, QPixmap>>& list, const std::string& key,
                         TransportSymbol symbol)
{
    for (const auto& [k, pm] : list)
        if (k == key && !pm.isNull())
            return pm;
    return DrawTransportPicture(symbol, QSize(76, 54));
}

} // namespace

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

PlayerView* MainWindow::Player1() const
{
    return static_cast<PlayerView*>(MediaPlayer1);
}

std::string& MainWindow::VideoPath()
{
    return Store ? Store->VideoPath : VideoPathWithoutStore;
}

void MainWindow::CreateMediaControls()
{
    if (MediaPlayer1)
        return;

    // The design rectangles are taken (InitResize ran): the new controls join
    // them so the next layout pass scales them too.
    const bool designTaken = !OriginalPositions.empty() && OriginalPositions.size() == Controls.size();
    QWidget* lowestWindowBacked = nullptr;
    for (const ControlEntry& c : Controls) {
        if (IsWindowBacked(c.kind) && c.control && c.control->isWidgetType()) {
            lowestWindowBacked = static_cast<QWidget*>(c.control);
            break;
        }
    }
    auto enter = [&](QObject* control, const std::string& name, ControlKind kind, float left, float top,
                     float width, float height) {
        ControlEntry e;
        e.control = control;
        e.Name = name;
        e.kind = kind;
        e.Left = left;
        e.Top = top;
        e.Width = width;
        e.Height = height;
        e.visibleAtDesign = false;
        Controls.push_back(e);
        if (designTaken) {
            PossitionItem item;
            item.Name = name;
            item.Left = left;
            item.Top = top;
            item.Width = width;
            item.Height = height;
            OriginalPositions.push_back(item);
        }
        // Placed for the current client size until the next layout pass.
        if (auto* w = qobject_cast<QWidget*>(control); w && DesignWidth > 0 && DesignHeight > 0) {
            const float cw = ClientWidthTwips();
            const float ch = ClientHeightTwips();
            if (cw > 0 && ch > 0)
                MoveControlTwips(w, left * cw / DesignWidth, top * ch / DesignHeight, width * cw / DesignWidth,
                                 height * ch / DesignHeight);
        }
    };

    // Transport pictures: light-weight, below the window-backed controls.
    auto image = [&](ImageBox*& img, const char* name, float l, float t, float w, float h, const char* tip,
                     const QPixmap& picture) {
        img = new ImageBox(this);
        img->setObjectName(name);
        img->hide();
        img->setToolTip(tip);
        img->SetPicture(picture);
        img->SetStretch(true);
        img->setGeometry(0, 0, picture.width(), picture.height());
        if (lowestWindowBacked)
            img->stackUnder(lowestWindowBacked);
        enter(img, name, ControlKind::Image, l, t, w, h);
    };
    image(imgPausePlay, "imgPausePlay", 11760, 11160, 1140, 810, "Pause/Play",
          DrawTransportPicture(TransportSymbol::Play, QSize(76, 54)));
    image(imgFF, "imgFF", 15390, 11310, 915, 585, "Fast Forward",
          DrawTransportPicture(TransportSymbol::FastForward, QSize(61, 39)));
    image(imgFR, "imgFR", 8280, 11280, 885, 600, "Fast Reverse",
          DrawTransportPicture(TransportSymbol::FastReverse, QSize(59, 40)));

    // The player: window-backed, placed on shpMediaPlayer when shown.
    auto* player = new PlayerView(this);
    player->setObjectName("MediaPlayer1");
    player->hide();
    player->AutoStart = true;
    player->ClickToPlay = true;
    player->EnableContextMenu = true;
    player->Volume(-600);
    MediaPlayer1 = player;
    enter(player, "MediaPlayer1", ControlKind::MediaPlayer, 8250, 5040, 8075, 6075);

    if (!tmrFFFR) {
        tmrFFFR = new QTimer(this);
        tmrFFFR->setInterval(200);
        enter(tmrFFFR, "tmrFFFR", ControlKind::Timer, 0, 0, 0, 0);
    }

    // Events; no error leaves a handler.
    connect(player, &PlayerView::PlayStateChange, this,
            [this](int oldState, int newState) { Step([&] { MediaPlayer1_PlayStateChange(oldState, newState); }); });
    connect(imgPausePlay, &ImageBox::Click, this, [this] { Step([&] { imgPausePlay_Click(); }); });
    connect(imgPausePlay, &ImageBox::DblClick, this, [this] { Step([&] { imgPausePlay_DblClick(); }); });
    connect(imgFF, &ImageBox::MouseDown, this, [this] { Step([&] { imgFF_MouseDown(); }); });
    connect(imgFF, &ImageBox::MouseUp, this, [this] { Step([&] { imgFF_MouseUp(); }); });
    connect(imgFR, &ImageBox::MouseDown, this, [this] { Step([&] { imgFR_MouseDown(); }); });
    connect(imgFR, &ImageBox::MouseUp, this, [this] { Step([&] { imgFR_MouseUp(); }); });
    connect(tmrFFFR, &QTimer::timeout, this, [this] { Step([&] { tmrFFFR_Timer(); }); });
}

// ---------------------------------------------------------------------------
// Video view
// ---------------------------------------------------------------------------

namespace {

// Whether the video lies in a folder; the file-system service looks for it
// case-insensitively too.
bool VideoIn(FileSystemService* fso, const std::string& folder)
{
    if (folder.empty())
        return false;
    const std::string path = folder + kVideoFileName;
    if (fso)
        return fso->FileExists(path);
    return QFileInfo(PathName(path)).isFile();
}

QString VideoFile(FileSystemService* fso, const std::string& folder)
{
    const std::string path = folder + kVideoFileName;
    return PathName(fso ? fso->Resolve(path) : path);
}

} // namespace

void MainWindow::ShowMovie()
{
    CreateMediaControls();
    MessageService& box = Messages() ? *Messages() : ::bb::Messages();

    // 1. The video: in the known folder, else on a disc (asked for once).
    std::string& folder = VideoPath();
    if (!VideoIn(fso, folder)) {
        folder = Store ? Store->FindCD() : std::string();
        if (!VideoIn(fso, folder)) {
            box.MsgBox(kVideoMissingMessage, MsgButtons::OK, MsgIcon::None, kAppTitle);
            return;
        }
    }

    booEncyclopediaMode = false;
    // The player starts playing the file from its beginning by itself.
    Player1()->FileName(VideoFile(fso, folder));
    if (lblVideoText)
        lblVideoText->setText(QString());
    ShowMediaPlayer();

    if (lvwX[2]) {
        lvwX[2]->SetRowCount(0);
        lvwX[2]->hide();
    }
    SetColumnsForKnots_X2();
    if (VList[2]) {
        VList[2]->ClearAll();
        const std::vector<VideoChapter>& chapters = ChapterTable();
        for (size_t i = 0; i < chapters.size(); ++i)
            AddOneMoreLineToVListVideo(int32_t(i), chapters[i].Title, chapters[i].Start, chapters[i].End);
    }
    SelectedKey[2] = "1";
    ShowListItems(2, 0, true);
    if (lblFound)
        lblFound->hide();
    // Opens the selected row, "Play All": the title goes above the player and
    // the whole video plays through RewindAndPlay.
    SimulateChoiceClick("");
}

int16_t MainWindow::AddOneMoreLineToVListVideo(int32_t RowNum, const std::string& Title, int32_t StartSec,
                                               int32_t EndSec)
{
    if (VList[2])
        VList[2]->Add(ChapterRowText(Title), ChapterRowTag(StartSec, EndSec), RowNum, Title, 4, false);
    return 0;
}

void MainWindow::RewindAndPlay(int& Start, int& End)
{
    CreateMediaControls();
    PlayerView* player = Player1();

    // 1. The video must still be there; a disc is asked for once.
    bool found = true;
    Step([&] {
        std::string& folder = VideoPath();
        if (!VideoIn(fso, folder)) {
            folder = Store ? Store->FindCD() : std::string();
            // A folder without the video is no better than none: nothing would play.
            if (!VideoIn(fso, folder)) {
                MessageService& box = Messages() ? *Messages() : ::bb::Messages();
                box.MsgBox(kVideoMissingMessage, MsgButtons::OK, MsgIcon::None, kAppTitle);
                found = false;
                return;
            }
        }
        // The player goes on with the file it has, unless the video now lies
        // elsewhere (another drive) or it was never given one.
        const QString file = VideoFile(fso, folder);
        if (player->FileName() != file)
            player->FileName(file);
    });
    if (!found)
        return;

    Step([&] { player->Stop(); });
    Step([&] {
        player->CurrentPosition(double(Start));
        player->SelectionStart(double(Start));
        player->SelectionEnd(double(End));
    });
    Step([&] {
        if (!player->isVisible())
            ShowMediaPlayer();
    });
    Step([&] { player->Play(); });
}

void MainWindow::ShowMediaPlayer()
{
    CreateMediaControls();
    PlayerView* player = Player1();

    EncyclopediaMode(false);
    if (lblCategory)
        lblCategory->setText("VIDEO");
    HideBrowser();
    HideRTB(rtbSee);
    QWidget* paneControls[] = {rtbSee, frPic, imgGarlic[3], ibRecipeUp, ibRecipeDown, lblFound};
    for (QWidget* w : paneControls)
        if (w)
            w->hide();
    ShowFamilyControls(false);
    ShowScrollBar(false);
    if (imgVideoChapters)
        imgVideoChapters->show();
    // The picture shows what a click will do: "Pause" while the video plays
    // (a layout pass puts the player back while it plays), else "Play".
    if (imgPausePlay) {
        const bool playing = player->PlayState() == 2;
        imgPausePlay->SetPicture(playing ? TransportPicture(ImageList1, "Pause", TransportSymbol::Pause)
                                         : TransportPicture(ImageList1, "Play", TransportSymbol::Play));
    }
    ShowCheckBox(false);

    if (shpMediaPlayer)
        Util::CopyPosition(player, shpMediaPlayer);
    player->show();
    player->raise();
    if (lblVideoText) {
        // Right above the player; its left and width stay as laid out.
        lblVideoText->move(lblVideoText->x(), player->y() - lblVideoText->height());
        lblVideoText->show();
    }
    for (ImageBox* img : {imgFF, imgFR, imgPausePlay})
        if (img)
            img->show();
    RightPane = Pane::Player;
    // Neither the recipe's text nor its picture is on show.
    Step([&] { PictureButtonsForOtherView(); });
}

void MainWindow::HidePlayer()
{
    if (RightPane == Pane::Player)
        RightPane = Pane::Text;
    if (PlayerView* player = Player1()) {
        player->Stop();
        player->hide();
        // Parked three screen widths to the right.
        int screenPixels = 0;
        const float tppx = TwipsPerPixelX();
        if (tppx > 0)
            screenPixels = int(ScreenWidthTwips() / tppx);
        if (screenPixels <= 0 && screen())
            screenPixels = screen()->geometry().width();
        player->move(3 * screenPixels, player->y());
        // A hold on a seek picture ends with the view: no step may move the
        // hidden video any more.
        player->Tag.clear();
    }
    if (tmrFFFR)
        tmrFFFR->stop();
    for (ImageBox* img : {imgFF, imgFR})
        if (img)
            img->Tag.clear();
    if (lblVideoText)
        lblVideoText->hide();
    for (ImageBox* img : {imgFF, imgFR, imgPausePlay})
        if (img)
            img->hide();

    // The chapter header stays while the second list still shows chapters.
    Step([&] {
        const bool chapters = lvwX[2] && lvwX[2]->RowCount() > 0 && lvwX[2]->Row(0).SmallIcon == 4;
        if (!chapters && imgVideoChapters)
            imgVideoChapters->hide();
    });
}

void MainWindow::MediaPlayer1_PlayStateChange(int, int NewState)
{
    if (!imgPausePlay)
        return;
    if (NewState == 1)
        imgPausePlay->SetPicture(TransportPicture(ImageList1, "Play", TransportSymbol::Play));
    else if (NewState == 2)
        imgPausePlay->SetPicture(TransportPicture(ImageList1, "Pause", TransportSymbol::Pause));
}

// ---------------------------------------------------------------------------
// Transport pictures
// ---------------------------------------------------------------------------

void MainWindow::imgPausePlay_Click()
{
    PlayerView* player = Player1();
    if (!player)
        return;
    Step([&] {
        switch (player->PlayState()) {
        case 0:
        case 1:
            player->Play();
            break;
        case 2:
            player->Pause();
            break;
        default:
            break;
        }
    });
}

void MainWindow::imgPausePlay_DblClick()
{
    imgPausePlay_Click();
}

namespace {

// The press on a seek picture: remember the play state, pause, jump Seconds,
// mark the picture held and start the repeat timer.
void SeekPress(PlayerView* player, ImageBox* picture, QTimer* timer, double seconds)
{
    if (!player)
        return;
    Step([&] { player->Tag = std::to_string(player->PlayState()); });
    Step([&] { player->Pause(); });
    Step([&] { player->CurrentPosition(player->CurrentPosition() + seconds); });
    Step([&] {
        if (picture)
            picture->Tag = "x";
    });
    Step([&] {
        if (timer)
            timer->start();
    });
}

// The release: unmark, stop the timer, play on when it was playing at the press.
void SeekRelease(PlayerView* player, ImageBox* picture, QTimer* timer)
{
    Step([&] {
        if (picture)
            picture->Tag.clear();
    });
    Step([&] {
        if (timer)
            timer->stop();
    });
    if (!player)
        return;
    Step([&] {
        if (std::atoi(player->Tag.c_str()) == 2)
            player->Play();
    });
    Step([&] { player->Tag.clear(); });
}

} // namespace

void MainWindow::imgFF_MouseDown()
{
    SeekPress(Player1(), imgFF, tmrFFFR, 5);
}

void MainWindow::imgFF_MouseUp()
{
    SeekRelease(Player1(), imgFF, tmrFFFR);
}

void MainWindow::imgFR_MouseDown()
{
    SeekPress(Player1(), imgFR, tmrFFFR, -5);
}

void MainWindow::imgFR_MouseUp()
{
    SeekRelease(Player1(), imgFR, tmrFFFR);
}

void MainWindow::tmrFFFR_Timer()
{
    PlayerView* player = Player1();
    try {
        if (!player) {
            // Nothing to move: the hold goes on without steps.
            if (tmrFFFR)
                tmrFFFR->stop();
            return;
        }
        // Fast reverse is looked at first.
        if (imgFR && imgFR->Tag == "x")
            player->CurrentPosition(player->CurrentPosition() - 1);
        else if (imgFF && imgFF->Tag == "x")
            player->CurrentPosition(player->CurrentPosition() + 1);
    } catch (...) {
        if (tmrFFFR)
            tmrFFFR->stop();
    }
}

// ---------------------------------------------------------------------------
// Reference documents
// ---------------------------------------------------------------------------

namespace {

void ShowDocument(MainWindow& w, ImageBox* header, const std::string& document,
                  const std::vector<DocumentEntry>& table)
{
    Step([&] { w.HidePlayer(); });
    Step([&] {
        if (header)
            header->show();
    });
    const std::string folder = w.strPath();
    Step([&] { w.ShowBrowser(folder + document); });
    Step([&] {
        if (w.lvwX[2])
            w.lvwX[2]->hide();
    });
    Step([&] { w.SetColumnsForKnots_X2(); });
    Step([&] {
        if (!w.VList[2])
            return;
        w.VList[2]->ClearAll();
        for (const DocumentEntry& e : table)
            w.VList[2]->Add(e.Title, DocumentAddress(folder, document, e), 0, std::string(), 0, e.Bold);
    });
    Step([&] {
        if (w.lblFound)
            w.lblFound->hide();
    });
    w.SelectedKey[2] = "1";
    Step([&] { w.ShowListItems(2, 0, true); });
}

} // namespace

void MainWindow::ShowKnots()
{
    ShowDocument(*this, imgKnots, kKnotsDocument, KnotsTable());
}

void MainWindow::ShowTips()
{
    ShowDocument(*this, imgTips, kTipsDocument, TipsTable());
}

bool MainWindow::BrowserIsNeeded()
{
    if (!lblCategory)
        return false;
    const QString caption = lblCategory->text();
    return caption == QLatin1String("KNOTS") || caption == QLatin1String("BUYING AND PREPARATION TIPS") ||
           caption == QLatin1String("Help");
}

void MainWindow::RefreshBrowser()
{
    Step([&] {
        if (Browser && Browser->isVisible() && WebBrowser[1]) {
            WebBrowser[1]->hide();
            WebBrowser[1]->show();
        }
    });
}

} // namespace bb

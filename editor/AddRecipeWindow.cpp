// The recipe editor window: loading a new or an existing recipe, saving it,
// Cancel, printing, and the window's lifetime.
#include "editor/AddRecipeWindow.h"
#include "store/Guarded.h"

#include "editor/Artwork.h"
#include "editor/EditorHost.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/Templates.h"
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/RuntimeError.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <filesystem>
#include <memory>
#include <vector>

namespace bb {

namespace {

// The colour of title lines everywhere, &HBBGGRR.
constexpr long kTitleColor = 0x0479A6;

// Characters that end a line for the title: CR, LF, TAB, and the box's line
// break (VT) which a pasted or typed \line becomes.
const QString kLineEnd = QStringLiteral("\r\n\t\v");
// What stands before the first text of a body and is removed on saving.
const QString kLeadingBlank = QStringLiteral(" \r\n\t\v");

} // namespace

AddRecipeWindow::AddRecipeWindow(EditorHost& host)
    // Owned by the main window: a dialog-type window is marked transient for
    // its parent, so the window manager keeps it above the main window (a
    // plain window would go behind it at the first click there). It is
    // sizable, with the buttons of a normal window.
    : QWidget(host.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle("Add Recipe");
    CreateControls();
    Form_Load();
}

// Unload() lets go of the host's pointer first; otherwise the editor goes
// with the main window itself.
AddRecipeWindow::~AddRecipeWindow() = default;

MessageService& AddRecipeWindow::Msgs() const
{
    return host_.Messages();
}

void AddRecipeWindow::CreateControls()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF3, 0xEC, 0xDC));   // parchment behind the boxes
    setPalette(pal);

    // The background picture covers the whole client area below the menu bar,
    // behind every other control.
    imgBackGround = new QLabel(this);
    imgBackGround->setScaledContents(true);
    imgBackGround->hide();
    Place(imgBackGround, 0, 0, 9765, 10815);

    menuBar = new QMenuBar(this);
    mnuRecipe = menuBar->addMenu("&Recipe");
    mnuAdd = mnuRecipe->addAction("&Add");
    mnuRecipe->addSeparator();
    mnuCancel = mnuRecipe->addAction("&Cancel");

    // Covers the title box of a new recipe while a stored one is edited: the
    // box with its paper, border and shadow, which the background draws up
    // to 75 twips beyond the box's right edge; it ends before Add.
    imgTitleHide = new QLabel(this);
    imgTitleHide->setAutoFillBackground(true);
    imgTitleHide->hide();
    Place(imgTitleHide, 30, 1080, 8235, 1095);

    shpOrig = new Shape(this);
    Place(shpOrig, 0, 0, 9735, 10815);

    rtbTitle = new RichTextBox(this);
    rtbTitle->setLineWrapMode(QTextEdit::NoWrap);
    rtbTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtbTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtbTitle->setAccessibleName("Recipe title");
    rtbTitle->document()->setDocumentMargin(1);
    Place(rtbTitle, 405, 1725, 7770, 450);

    rtbRecipe = new RichTextBox(this);
    rtbRecipe->setAccessibleName("Recipe");
    Place(rtbRecipe, 480, 3150, 7695, 7425);

    // Beyond the right edge: never seen.
    rtbT = new RichTextBox(this);
    rtbT->hide();
    Place(rtbT, 10320, 6480, 615, 975);

    const auto captionFont = [](const char* family, int points) {
        QFont f(family, points);
        f.setBold(true);
        return f;
    };
    ibAdd = new PictureButton(this);
    ibAdd->SetCaption("Add");
    ibAdd->SetCaptionColor(Qt::black);
    ibAdd->setFont(captionFont("Arial", 12));
    ibAdd->setToolTip("Add the recipe to the database");
    Place(ibAdd, 8280, 1540, 1350, 540);

    // Cancel and Print are picture-only buttons; their captions stand in for
    // the pictures when the art folder lacks them.
    ibCancel = new PictureButton(this);
    ibCancel->SetCaption("Cancel");
    ibCancel->setFont(captionFont("Arial", 12));
    Place(ibCancel, 8280, 2220, 1335, 540);

    ibPrint = new PictureButton(this);
    ibPrint->SetCaption("Print");
    ibPrint->setFont(captionFont("Arial", 9));
    ibPrint->setToolTip("Print");
    Place(ibPrint, 6870, 375, 720, 690);

    CreatePictureControls();
    CreateTools();
    LoadArtwork();
    LoadToolArtwork();
    // Pictures lie below the boxes and buttons, the background below all.
    imgPicPreview->lower();
    imgTitleHide->lower();
    imgBackGround->lower();

    rtbTitle->installEventFilter(this);
    rtbRecipe->installEventFilter(this);

    const auto guard = [](auto fn) {
        return [fn] { Guarded(fn); };
    };
    connect(ibAdd, &PictureButton::Click, this, guard([this] { ibAdd_Click(); }));
    connect(ibCancel, &PictureButton::Click, this, guard([this] { ibCancel_Click(); }));
    connect(ibPrint, &PictureButton::Click, this, guard([this] { ibPrint_Click(); }));
    connect(mnuAdd, &QAction::triggered, this, guard([this] { mnuAdd_Click(); }));
    connect(mnuCancel, &QAction::triggered, this, guard([this] { mnuCancel_Click(); }));
    connect(rtbRecipe, &RichTextBox::Change, this, guard([this] { rtbRecipe_Change(); }));
    connect(rtbTitle, &RichTextBox::Change, this, guard([this] { KeepTitleOnOneLine(); }));
    ConnectTools();
    ConnectPictureControls();

    // Every control starts on its design rectangle; the layout scales from there.
    for (DesignRect& r : rects_)
        PlaceOn(r, r.design);
}

void AddRecipeWindow::LoadArtwork()
{
    // A missing picture leaves its control as it is: the parchment colour,
    // flat buttons with their captions.
    const QPixmap background = ArtPicture(host_, "editor_background");
    if (!background.isNull()) {
        imgBackGround->setPixmap(background);
        imgBackGround->show();
        imgBackGround->lower();
        // The picture draws the boxes' paper; the text is written on it.
        Util::SetTransparent(rtbTitle, true);
        Util::SetTransparent(rtbRecipe, true);
    }
    const QPixmap titleHide = ArtPicture(host_, "editor_imgTitleHide");
    if (!titleHide.isNull()) {
        imgTitleHide->setPixmap(titleHide);
        imgTitleHide->setScaledContents(true);
        imgTitleHide->setAutoFillBackground(false);
    }
    const auto pictures = [&](PictureButton* b, const std::string& name) {
        const QPixmap normal = ArtPicture(host_, "editor_" + name + "_normal");
        if (normal.isNull())
            return false;
        b->SetPicture(normal);
        const QPixmap down = ArtPicture(host_, "editor_" + name + "_pressed");
        if (!down.isNull())
            b->SetDownPicture(down);
        const QPixmap disabled = ArtPicture(host_, "editor_" + name + "_disabled");
        if (!disabled.isNull())
            b->SetDisabledPicture(disabled);
        return true;
    };
    // Add's caption ("Add" / "&Update") is drawn over its light face.
    pictures(ibAdd, "ibAdd");
    // Cancel's and Print's pictures carry their own lettering and symbol:
    // the stand-in captions go, the names stay for assistive tools.
    for (auto [b, name] : {std::pair{ibCancel, "ibCancel"}, std::pair{ibPrint, "ibPrint"}}) {
        if (pictures(b, name)) {
            b->setAccessibleName(b->Caption());
            b->SetCaption("");
        }
    }
}

void AddRecipeWindow::Form_Load()
{
    PictureChanged = false;
    OrigHeight = ControlRect(shpOrig).height;
    OrigWidth = ControlRect(shpOrig).width;
    ActiveRtb = rtbTitle;

    if (RecipeNumber == 0) {
        RecipeNumber = host_.TotalNumRecords() + 1;
        NewPictureFileName("");
        rtbTitle->TextRTF(kTitleTemplateRtf);
        rtbRecipe->TextRTF(kBodyTemplateRtf);
        rtbTitle->SelStart(0);
        rtbTitle->SelLength(rtbTitle->TextLength());
        rtbTitle->SelColor(kTitleColor);
        rtbTitle->SelLength(0);
        NoteLoadedText();
    }

    SizeAtLoad();
    ResizeIt();
    CenterIt();
}

void AddRecipeWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Guarded([&] { ResizeIt(); });
}

bool AddRecipeWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle() && e->type() == QEvent::Expose) {
        if (!fittedToFrame_ && windowHandle()->isExposed())
            Guarded([&] { FitToFrame(); });
        return QWidget::eventFilter(watched, e);
    }
    if (e->type() == QEvent::FocusIn) {
        if (watched == rtbTitle)
            Guarded([&] { rtbTitle_GotFocus(); });
        else if (watched == rtbRecipe)
            Guarded([&] { rtbRecipe_GotFocus(); });
    }
    if (watched == rtbTitle && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;   // the title holds one line
    }
    return QWidget::eventFilter(watched, e);
}

void AddRecipeWindow::KeepTitleOnOneLine()
{
    if (fixingTitle_)
        return;
    const QString text = rtbTitle->Text();
    if (!text.contains('\r') && !text.contains('\v') && !text.contains('\n'))
        return;
    fixingTitle_ = true;
    const int caret = rtbTitle->SelStart();
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\v' || c == '\n') {
            rtbTitle->SelStart(i);
            rtbTitle->SelLength(1);
            rtbTitle->SelText(" ");
        }
    }
    rtbTitle->SelStart(std::min(caret, rtbTitle->TextLength()));
    fixingTitle_ = false;
}

void AddRecipeWindow::rtbRecipe_Change()
{
    Changed = true;
}

// ---------------------------------------------------------------------------
// Opening an existing recipe
// ---------------------------------------------------------------------------

bool AddRecipeWindow::LoadRecipeToUpdate(int32_t& n)
{
    if (saving_)
        return false;
    if (!host_.RecipeCanBeChanged(n))
        return false;
    if (isVisible() && RecipeNumber == n) {
        // Already open on it: the user's work there stays.
        raise();
        activateWindow();
        return true;
    }
    // Never over the user's unsaved work of another recipe.
    if (isVisible() && HasUnsavedWork())
        return false;
    // Typing pending in the reading pane is written first, so the editor
    // neither shows an older text nor loses it; when it cannot be written,
    // the editor does not open (one edit of a recipe at a time).
    bool paneSaved = false;
    Guarded([&] { paneSaved = host_.SavePendingInPlaceEdit(); });
    if (!paneSaved)
        return false;
    std::string rtf;
    try {
        rtf = host_.GetRecipeRTF(n);
    } catch (const RuntimeError&) {
        return false;
    }
    hide();
    host_.InPlaceEdit(false);
    RecipeNumber = n;
    rtbRecipe->TextRTF(rtf);
    Guarded([&] { host_.FormatFirstLine(rtbRecipe); });
    Guarded([&] {
        const std::string picture = host_.CheckForAPicture(std::to_string(n));
        NewPictureFileName(picture);
        ShowPreview(picture);
    });
    PictureChanged = false;
    setWindowTitle(QString("Edit Recipe #%1").arg(n));
    ibAdd->SetCaption("&Update");
    ibAdd->setToolTip("Click to Update the recipe");
    imgTitleHide->show();
    rtbTitle->hide();
    ActiveRtb = rtbRecipe;
    NoteLoadedText();
    show();
    raise();
    Changed = false;
    // The reading pane is locked on this recipe while the editor holds it.
    Guarded([&] { host_.RefreshPaneLock(); });
    return true;
}

void AddRecipeWindow::NoteLoadedText()
{
    loadedTitleRtf_ = rtbTitle->TextRTF();
    loadedBodyRtf_ = rtbRecipe->TextRTF();
}

bool AddRecipeWindow::HasUnsavedWork() const
{
    if (RecipeNumber == 0)
        return false;
    const bool newRecipe = RecipeNumber > host_.TotalNumRecords();
    if (newRecipe ? !strNewPictureFileName.empty() : PictureChanged)
        return true;
    return rtbRecipe->TextRTF() != loadedBodyRtf_ || (newRecipe && rtbTitle->TextRTF() != loadedTitleRtf_);
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

AddRecipeWindow::WriteResult AddRecipeWindow::WriteBack(EditorHost& host, RichTextBox& box, int32_t n)
{
    if (!host.RecipeCanBeChanged(n))
        return WriteResult::NotAllowed;

    // The text as stored, worked on apart from the box: the box changes only
    // once the record is written.
    const std::unique_ptr<QTextDocument> doc = box.StoredDocument();
    const QString text = DocumentText(*doc);
    // Blanks and breaks before the first text go; the title is the first line.
    qsizetype first = 0;
    while (first < text.size() && kLeadingBlank.contains(text[first]))
        ++first;
    qsizetype end = first;
    while (end < text.size() && !kLineEnd.contains(text[end]))
        ++end;
    const std::string title = ToCp1252(text.mid(first, end - first));
    if (title.find_first_not_of(' ') == std::string::npos) {
        host.Messages().MsgBox("Please, enter recipe title.", MsgButtons::OK);
        return WriteResult::Refused;
    }
    if (first > 0) {
        QTextCursor c(doc.get());
        c.setPosition(int(first), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const std::string body = WriteRtf(*doc);
    // The box takes no input while the record is written (locked rather than
    // disabled: the reading pane keeps the keyboard focus).
    const bool wasLocked = box.Locked();
    box.Locked(true);
    bool ok = false;
    try {
        ok = host.UpdateRecipe(n, body, title);
    } catch (...) {
        ok = false;
    }
    box.Locked(wasLocked);
    if (!ok)
        return WriteResult::Failed;
    // The box shows what was stored: without the blanks before its text.
    box.SelStart(0);
    box.Span(kLeadingBlank, true, false);
    if (box.SelLength() > 0)
        box.SelText("");
    box.SelStart(0);
    return WriteResult::Saved;
}

bool AddRecipeWindow::SaveNewRecipe()
{
    // The title's first line (up to CR, LF or TAB) must hold text: it becomes
    // the body's first paragraph, which every reader shows as the title.
    const QString wholeTitle = rtbTitle->Text();
    qsizetype end = 0;
    while (end < wholeTitle.size() && !kLineEnd.contains(wholeTitle[end]))
        ++end;
    const QString firstLine = wholeTitle.left(end);
    if (firstLine.trimmed().isEmpty()) {
        Msgs().MsgBox("Please, enter recipe title.", MsgButtons::OK);
        // The window is disabled until the save ends: the focus goes back
        // to the title box once it is enabled again.
        focusTitleAfterSave_ = true;
        return false;
    }

    const QString caption = windowTitle();
    setWindowTitle("Adding Recipe. One moment please...");
    const std::string bodyBefore = rtbRecipe->TextRTF();

    // The title's first line, with its formatting, heads the body, followed
    // by two paragraph breaks.
    rtbTitle->SelStart(0);
    rtbTitle->Span(kLineEnd, true, true);
    const std::string titleLineRtf = rtbTitle->SelRTF();
    const int titleLineLength = int(rtbTitle->SelText().size());
    rtbRecipe->SelStart(0);
    rtbRecipe->SelRTF(titleLineRtf);
    rtbRecipe->SelStart(titleLineLength);
    rtbRecipe->SelText("\r\r");
    rtbTitle->SelStart(0);

    // The body takes no input while the record is written.
    rtbRecipe->setEnabled(false);
    bool added = false;
    try {
        added = host_.AddRecipe();
    } catch (...) {
        added = false;
    }
    if (!added) {
        rtbRecipe->TextRTF(bodyBefore);
        rtbRecipe->setEnabled(true);
        setWindowTitle(caption);
        return false;
    }
    if (PictureChanged)
        Guarded([&] { SavePicture(); });
    Guarded([&] { host_.ShowCurRecipePicture(); });
    return true;
}

bool AddRecipeWindow::ibAdd_Click()
{
    host_.SoundClick();
    if (saving_ || unloading_ || !isVisible())
        return false;
    saving_ = true;
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    if (WaitService* w = host_.Wait())
        w->SetHourglass(true);

    bool closed = false;
    try {
        if (host_.TotalNumRecords() < RecipeNumber) {
            closed = SaveNewRecipe();
        } else {
            bool ok = true;
            if (Changed) {
                const QString caption = windowTitle();
                setWindowTitle("Updating Recipe. One moment please...");
                ok = WriteBack(host_, *rtbRecipe, RecipeNumber) == WriteResult::Saved;
                if (!ok)
                    setWindowTitle(caption);
            }
            if (ok) {
                if (PictureChanged)
                    Guarded([&] { SavePicture(); });
                Guarded([&] { host_.ShowCurRecipePicture(); });
                closed = true;
            }
        }
    } catch (...) {
        closed = false;
    }
    EndSave(!closed);
    return closed;
}

void AddRecipeWindow::EndSave(bool keepOpen)
{
    unsetCursor();
    if (WaitService* w = host_.Wait())
        w->SetHourglass(false);
    saving_ = false;
    if (keepOpen) {
        setEnabled(true);
        rtbRecipe->setEnabled(true);
        if (focusTitleAfterSave_) {
            focusTitleAfterSave_ = false;
            Guarded([&] {
                activateWindow();
                rtbTitle->setFocus(Qt::OtherFocusReason);
                ActiveRtb = rtbTitle;
            });
        }
        return;
    }
    Unload();
}

void AddRecipeWindow::mnuAdd_Click()
{
    host_.SoundClick();
    ibAdd_Click();
}

void AddRecipeWindow::ibCancel_Click()
{
    host_.SoundClick();
    if (saving_)
        return;
    Unload();
}

void AddRecipeWindow::mnuCancel_Click()
{
    host_.SoundClick();
    ibCancel_Click();
}

void AddRecipeWindow::ibPrint_Click()
{
    host_.SoundClick();
    RichTextBox* t = host_.rtbT();
    if (!t)
        return;
    try {
        t->TextRTF("");
        if (!rtbTitle->isHidden()) {   // a new recipe: its title box is shown
            t->SelStart(0);
            t->SelRTF(rtbTitle->TextRTF());
            t->SelStart(t->TextLength());
            t->SelText("\r\n");
            t->SelStart(t->TextLength());
        }
        t->SelRTF(rtbRecipe->TextRTF());
        host_.PrintIt(false);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------

void AddRecipeWindow::Unload()
{
    if (unloading_)
        return;
    unloading_ = true;
    Guarded([&] {
        rtbTitle->TextRTF("");
        rtbRecipe->TextRTF("");
    });
    Guarded([&] {
        if (QWidget* main = host_.Window())
            main->show();
    });
    RecipeNumber = 0;
    hide();
    if (host_.frmAddRecipe() == this)
        host_.frmAddRecipe() = nullptr;
    // The recipe it held may be edited in the reading pane again.
    Guarded([&] { host_.RefreshPaneLock(); });
    deleteLater();
}

void AddRecipeWindow::closeEvent(QCloseEvent* e)
{
    if (saving_) {
        e->ignore();
        return;
    }
    // The close box asks about unsaved work as the program does whenever
    // something would replace it: Yes saves, No drops it, Cancel keeps the
    // editor open. Cancel (the button) stays the way to drop it unasked.
    bool clear = false;
    Guarded([&] { clear = unloading_ || host_.frmAddRecipe() != this || host_.SettleEditorWork(""); });
    if (!clear) {
        e->ignore();
        return;
    }
    e->accept();
    Guarded([&] { Unload(); });
}

} // namespace bb

// The "Find Recipes" window: word and number modes, its keys, the search and
// its placement over the main window's category list.
#include "editor/SearchWindow.h"

#include "editor/Search.h"
#include "platform/FilePath.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/Keystrokes.h"
#include "platform/PictureButton.h"
#include "platform/Util.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include <cctype>
#include <charconv>
#include <cmath>

namespace bb {

namespace {

int OldShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Runs one step; an error in it is passed over and the next step runs.
template <class F>
void Step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

int32_t ConvertRecipeNumber(const std::string& Text)
{
    size_t b = 0, e = Text.size();
    while (b < e && IsBlank(Text[b]))
        ++b;
    while (e > b && IsBlank(Text[e - 1]))
        --e;
    const std::string s = Text.substr(b, e - b);
    // [sign] digits [. digits] [E [sign] digits], at least one digit before the exponent.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        throw RuntimeError(13);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++expDigits;
        if (expDigits == 0)
            throw RuntimeError(13);
    }
    if (i != s.size())
        throw RuntimeError(13);
    // Read without the locale's decimal sign (the run time used the full stop).
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an overflow.
        if (s.find("e-") == std::string::npos && s.find("E-") == std::string::npos)
            throw RuntimeError(6);
        v = 0;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        throw RuntimeError(13);
    } else if (!std::isfinite(v)) {
        throw RuntimeError(6);
    }
    const double r = std::nearbyint(v);   // to nearest, halves to even
    if (r < -2147483648.0 || r > 2147483647.0)
        throw RuntimeError(6);
    return static_cast<int32_t>(r);
}

SearchWindow::SearchWindow(std::unique_ptr<SearchHost> Host, QWidget* Owner)
    : QWidget(Owner), ownHost_(std::move(Host)), host_(*ownHost_)
{
    Form_Load();
}

SearchWindow::SearchWindow(SearchHost& Host, QWidget* Owner) : QWidget(Owner), host_(Host)
{
    Form_Load();
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::PlaceTwips(QWidget* w, float Left, float Top, float Width, float Height)
{
    const double tx = host_.TwipsPerPixelX() > 0 ? host_.TwipsPerPixelX() : 15.0;
    const double ty = host_.TwipsPerPixelY() > 0 ? host_.TwipsPerPixelY() : 15.0;
    w->setGeometry(int(std::lround(Left / tx)), int(std::lround(Top / ty)),
                   std::max(1, int(std::lround(Width / tx))), std::max(1, int(std::lround(Height / ty))));
}

void SearchWindow::CreateControls()
{
    // A fixed tool window: no minimize or maximize box, not in the task bar,
    // above its owner.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Find Recipes");
    setAttribute(Qt::WA_DeleteOnClose, false);
    const double tx = host_.TwipsPerPixelX() > 0 ? host_.TwipsPerPixelX() : 15.0;
    const double ty = host_.TwipsPerPixelY() > 0 ? host_.TwipsPerPixelY() : 15.0;
    // The designed 6765 x 1875 twips was the outer size; the Find and Cancel
    // pictures reach to 6795 twips and the check box's text nearly to the
    // bottom. The client area takes them whole, with the designed left
    // margin of 90 twips on the right too and a little room below.
    setFixedSize(int(std::lround(kClientWidthTwips / tx)), int(std::lround(kClientHeightTwips / ty)));

    std::string art;
    Step([&] { art = host_.ArtFolder(); });
    auto picture = [&](const char* name) {
        QPixmap p;
        if (!art.empty())
            p.load(PathName(art + name));
        return p;
    };

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    const QPixmap background = picture("search_background.png");
    if (!background.isNull())
        pal.setBrush(QPalette::Window, QBrush(background.scaled(size())));
    setPalette(pal);
    setAutoFillBackground(true);

    auto button = [&](const char* name, const char* caption, float l, float t, float w, float h) {
        auto* b = new PictureButton(this);
        const QPixmap normal = picture((std::string("search_") + name + "_normal.png").c_str());
        const QPixmap pressed = picture((std::string("search_") + name + "_pressed.png").c_str());
        if (!normal.isNull()) {
            b->SetPicture(normal);
            b->SetDownPicture(pressed.isNull() ? normal : pressed);
        } else {
            // No artwork: the caption names the button (without an access
            // letter: the window's own key handler answers the Alt keys).
            b->SetCaption(caption);
        }
        PlaceTwips(b, l, t, w, h);
        return b;
    };
    ibByWord = button("ibByWord", "By Word", 90, 180, 1575, 600);
    ibByNum = button("ibByNum", "By Number", 1650, 180, 1650, 525);
    ibFind = button("ibFind", "Find", 4950, 360, 1845, 585);
    ibCancel = button("ibCancel", "Cancel", 4920, 930, 1845, 675);

    // The window's texts, bold. The design's "MS Sans Serif" 8.25 points is
    // not on this system; its substitute drew them 11 pixels high, small
    // beside the main window's text. Arial (or its metric twin) at 11 points
    // reads well and still leaves every text clear of the buttons.
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(11);
    bold.setBold(true);
    lblPrompt[1] = new Label(this);
    lblPrompt[1]->setText("Enter the words that you are looking for:");
    PlaceTwips(lblPrompt[1], 90, 645, 3495, 375);
    lblPrompt[2] = new Label(this);
    lblPrompt[2]->setText("Enter the number of the recipe:");
    PlaceTwips(lblPrompt[2], 90, 645, 2775, 375);
    lblPrompt[2]->hide();

    // One-line boxes that hold plain text only, so formatting pasted into
    // them never stays.
    for (int i = 1; i <= 2; ++i) {
        rtbSearch[i] = new QLineEdit(this);
        rtbSearch[i]->setFrame(true);
        PlaceTwips(rtbSearch[i], 180, 1050, 4545, 345);
        rtbSearch[i]->installEventFilter(this);
        if (!background.isNull())
            Util::SetTransparent(rtbSearch[i], true);   // the window's background shows through
    }
    rtbSearch[1]->setAlignment(Qt::AlignLeft);
    rtbSearch[2]->setAlignment(Qt::AlignRight);

    // Only the box itself shows; lblChkBox carries the visible text, and the
    // window's key handler answers Alt+O.
    chkOnly = new QCheckBox(this);
    chkOnly->setAccessibleName("Only search recipes in the Choices box");
    chkOnly->setAutoFillBackground(true);
    QPalette cp = chkOnly->palette();
    cp.setColor(QPalette::Window, QColor(0xC4, 0x8D, 0x18));   // &H188DC4
    chkOnly->setPalette(cp);
    PlaceTwips(chkOnly, 0, 1515, 210, 285);
    chkOnly->installEventFilter(this);
    lblChkBox = new Label(this);
    lblChkBox->setText("Only search recipes in the Fish Recipes box");
    PlaceTwips(lblChkBox, 225, 1560, 4575, 255);
    connect(lblChkBox, &Label::Click, this, [this] { lblChkBox_Click(); });

    auto line = [&](float x1, float x2, float y) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Plain);
        f->setLineWidth(1);
        PlaceTwips(f, x1, y, x2 - x1, 15);
        return f;
    };
    linOnly = line(225, 360, 1740);
    Line2 = line(760, 900, 460);
    Line1 = line(2140, 2260, 460);

    // The design font may be missing: a wider substitute must not cut a text off.
    for (Label* l : {lblPrompt[1], lblPrompt[2], lblChkBox}) {
        l->setFont(bold);
        l->resize(std::max(l->width(), l->sizeHint().width()), l->sizeHint().height());
    }
    // The prompts stand below the mode buttons, the check box's row below
    // the Cancel button: the larger text keeps clear of both.
    const int modeBottom = std::max(ibByWord->geometry().bottom(), ibByNum->geometry().bottom()) + 1;
    for (Label* l : {lblPrompt[1], lblPrompt[2]})
        l->move(l->x(), std::max(l->y(), modeBottom));
    lblChkBox->move(lblChkBox->x(), std::max(lblChkBox->y(), ibCancel->geometry().bottom() + 2));
    // The check box stands inside the window's left margin (the prompts'),
    // as large as the style draws it and level with its text, which follows
    // it; the line under the text's first letter marks Alt+O.
    {
        const QSize box = chkOnly->sizeHint().expandedTo(chkOnly->size());
        const int left = int(std::lround(90 / tx));
        const int middle = lblChkBox->y() + lblChkBox->height() / 2;
        chkOnly->setGeometry(left, middle - box.height() / 2, box.width(), box.height());
        lblChkBox->move(chkOnly->x() + chkOnly->width() + 3, lblChkBox->y());
        const QFontMetrics fm(lblChkBox->font());
        const int baseline = middle - fm.height() / 2 + fm.ascent();
        linOnly->setGeometry(lblChkBox->x(), baseline + 2, fm.horizontalAdvance(lblChkBox->text().left(1)),
                             linOnly->height());
    }
    // The two lines underline the access letters drawn in the mode buttons'
    // pictures; captions drawn without pictures have none there.
    if (ibByWord->Caption().size() > 0) {
        Line1->hide();
        Line2->hide();
    }

    connect(ibFind, &PictureButton::Click, this, [this] { ibFind_Click(); });
    connect(ibCancel, &PictureButton::Click, this, [this] { ibCancel_Click(); });
    connect(ibByWord, &PictureButton::Click, this, [this] { ibByWord_Click(); });
    connect(ibByNum, &PictureButton::Click, this, [this] { ibByNum_Click(); });
}

void SearchWindow::Form_Load()
{
    CreateControls();
    SetWordMode();
    Step([&] { CenterIt(); });
}

void SearchWindow::Form_Activate()
{
    QLineEdit* box = WordMode() ? rtbSearch[1] : rtbSearch[2];
    if (box->isVisibleTo(this))
        box->setFocus();
}

bool SearchWindow::WordMode() const { return !rtbSearch[1]->isHidden(); }

void SearchWindow::SetWordMode()
{
    ibByWord->SetState(1);
    ibByNum->SetState(0);
    rtbSearch[2]->hide();
    lblPrompt[2]->hide();
    rtbSearch[1]->show();
    lblPrompt[1]->show();
    chkOnly->show();
    lblChkBox->show();
    linOnly->show();
    rtbSearch[1]->setFocus();
}

void SearchWindow::SetNumberMode()
{
    ibByWord->SetState(0);
    ibByNum->SetState(1);
    rtbSearch[1]->hide();
    lblPrompt[1]->hide();
    rtbSearch[2]->show();
    lblPrompt[2]->show();
    chkOnly->hide();
    lblChkBox->hide();
    linOnly->hide();
    rtbSearch[2]->setFocus();
}

void SearchWindow::SetMode(int16_t Mode)
{
    if (Mode == 1)
        SetWordMode();
    else
        SetNumberMode();
}

void SearchWindow::CenterIt()
{
    float left = 0, top = 0, height = 0;
    host_.CategoryListRect(left, top, height);
    const double d = std::nearbyint(height / 9.0);   // whole twips, halves to even
    const double tx = host_.TwipsPerPixelX() > 0 ? host_.TwipsPerPixelX() : 15.0;
    const double ty = host_.TwipsPerPixelY() > 0 ? host_.TwipsPerPixelY() : 15.0;
    // The list's position in the client area serves as the window's screen
    // position as it stands.
    move(int(std::lround((left + d) / tx)), int(std::lround((top + d) / ty)));
}

void SearchWindow::CloseSearch()
{
    // Stops a running word search at its next check; a category fill of the
    // second list is left alone when no word search runs.
    bool filling = false;
    Step([&] { filling = host_.List2().booSearching; });
    if (Search::RunningSearches() > 0 || !filling)
        SearchGeneration = 0;
    hide();
}

void SearchWindow::Form_Close()
{
    hide();
    // Back to what a freshly opened window shows.
    rtbSearch[1]->clear();
    rtbSearch[2]->clear();
    chkOnly->setChecked(false);
    SetWordMode();
    Step([&] { CenterIt(); });
}

void SearchWindow::ShowRangeMessage(const std::string& Typed)
{
    int32_t total = 0;
    Step([&] { total = host_.TotalNumRecords(); });
    Tell("Recipe number " + Typed + " does not exist.\rA correct number should be between 1 and " +
             std::to_string(total),
         rtbSearch[2]);
}

void SearchWindow::Tell(const std::string& Text, QLineEdit* Box)
{
    Step([&] { host_.Messages().MsgBox(Text, MsgButtons::OK, MsgIcon::None, kAppTitle); });
    // The closed box hands the activation to the main window; the user goes
    // on typing in the box.
    if (isVisible()) {
        activateWindow();
        Box->setFocus(Qt::OtherFocusReason);
    }
}

void SearchWindow::cmdFind_ClickX()
{
    if (WordMode()) {
        const std::string words = ToCp1252(rtbSearch[1]->text());
        if (words.empty())
            return;
        Step([&] {
            host_.CategoryCaption("SEARCH");
            host_.strLastRecipeCategory() = "SEARCH";
        });
        Step([&] { host_.DecorateWait(true, ""); });
        const bool only = chkOnly->isChecked();
        Step([&] {
            std::string& searchWords = host_.SearchWords();
            searchWords = only ? searchWords + " " + words : words;
        });
        Step([&] {
            std::string copy = words;
            Search::FindRecipes(host_, copy, only);
        });
        if (SearchGeneration == 0) {
            // Cancel stopped the search: the second list shows the hits so
            // far, as its model and the found line count them.
            Step([&] { host_.SetColumnsForRecipes_X2(); });
            Step([&] { host_.ShowFirstPage2(); });
        }
        Step([&] { host_.DecorateWait(false, ""); });
        if (!Search::HasSearchableWord(words))
            Tell("There is nothing to search for.\rPlease, type a word of the recipe you are looking for. Small "
                 "words (and, or, a, the, of, for) and letters of other alphabets are not searched.",
                 rtbSearch[1]);
        return;
    }

    const std::string typed = ToCp1252(rtbSearch[2]->text());
    if (typed.empty())
        return;
    Step([&] { host_.CategoryCaption("SEARCH"); });
    int32_t n = 0;
    try {
        n = ConvertRecipeNumber(typed);
    } catch (const RuntimeError& e) {
        if (e.number == 13) {
            // Not a number: search for the text as words instead.
            rtbSearch[1]->setText(rtbSearch[2]->text());
            rtbSearch[2]->clear();
            ibByWord_Click();
            cmdFind_ClickX();
        } else {
            ShowRangeMessage(typed);
        }
        return;
    }
    // The range is checked before the current recipe changes, so a number
    // out of range leaves it as it was.
    int32_t total = 0;
    Step([&] { total = host_.TotalNumRecords(); });
    if (n < 1 || n > total) {
        ShowRangeMessage(typed);
        return;
    }
    try {
        host_.CurrentRecipe(n);
    } catch (const RuntimeError& e) {
        if (e.number == 63 || e.number == 6)
            ShowRangeMessage(typed);
        return;
    } catch (...) {
        return;
    }
    // The answer is this recipe alone: the second list, its found line and
    // the words marked in the text no longer speak of an earlier search.
    Step([&] {
        host_.strLastRecipeCategory() = "SEARCH";
        host_.SearchWords().clear();
    });
    Step([&] { host_.HideHeaderImages(); });
    bool listed = true;
    Step([&] { listed = host_.ListOneRecipe2(n); });
    if (!listed)
        return;   // a newer fill took the list over
    Step([&] { host_.ShowCurRecipePicture(); });
}

void SearchWindow::Form_KeyDown(int KeyCode, int Shift)
{
    if (KeyCode == 13) {
        cmdFind_ClickX();
        return;
    }
    if (KeyCode == 27) {
        CloseSearch();
        return;
    }
    if (!(Shift & 4))
        return;
    if (KeyCode == 79) {
        chkOnly->setChecked(!chkOnly->isChecked());
        chkOnly->setFocus();
    }
    if (KeyCode == 87)
        SetWordMode();
    if (KeyCode == 70)
        ibFind_Click();
    if (KeyCode == 78)
        SetNumberMode();
}

void SearchWindow::ibFind_Click() { cmdFind_ClickX(); }
void SearchWindow::ibCancel_Click() { CloseSearch(); }
void SearchWindow::ibByWord_Click() { SetWordMode(); }
void SearchWindow::ibByNum_Click() { SetNumberMode(); }

void SearchWindow::lblChkBox_Click()
{
    chkOnly->setChecked(!chkOnly->isChecked());
}

namespace {
// The key press the window's handler saw at a child, so that the same press
// propagated to the window (the child ignored it) is not answered twice.
const QEvent* lastChildKey = nullptr;
} // namespace

bool SearchWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        lastChildKey = nullptr;
    } else if (e->type() == QEvent::KeyPress && watched != this) {
        lastChildKey = e;
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = OldKeyCode(k->key());
        const int shift = OldShift(k->modifiers());
        try {
            Form_KeyDown(code, shift);
        } catch (...) {
        }
        // The focused control gets every key too, except the window's Alt
        // letters, which would otherwise be typed into a box, and Enter and
        // Esc, which the boxes and the check box do not use: passed on, an
        // ignored Enter would come back to the window as a second press once
        // its release had arrived during the search.
        if ((shift & 4) && (code == 79 || code == 87 || code == 70 || code == 78))
            return true;
        if (code == 13 || code == 27)
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

bool SearchWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        Step([&] { Form_Activate(); });
        break;
    case QEvent::KeyPress:
        if (e != lastChildKey) {
            auto* k = static_cast<QKeyEvent*>(e);
            Step([&] { Form_KeyDown(OldKeyCode(k->key()), OldShift(k->modifiers())); });
        }
        lastChildKey = nullptr;
        break;
    case QEvent::KeyRelease:
        lastChildKey = nullptr;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void SearchWindow::closeEvent(QCloseEvent* e)
{
    // The close box never destroys the window: a search may be running inside it.
    e->ignore();
    Step([&] { Form_Close(); });
}

} // namespace bb

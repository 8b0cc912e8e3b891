#include "main_window/ProgressWindow.h"

#include "platform/Cp1252.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QWindow>
#include <QFont>
#include <QLabel>
#include <QProgressBar>

namespace bb {

namespace {

QRect Twips(int left, int top, int width, int height)
{
    const ScreenMetrics& s = Screen();
    return QRect(s.TwipsToPixelsX(left), s.TwipsToPixelsY(top), s.TwipsToPixelsX(width),
                 s.TwipsToPixelsY(height));
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    // No frame of the window manager's: a frame brings buttons to minimize,
    // maximize and close, and the job it reports can be none of these.
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("frmProgress");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lblDone = new QLabel("0%", this);
    lblDone->setObjectName("lblDone");
    lblDone->setAlignment(Qt::AlignCenter);
    QFont font("Arial");
    font.setPointSizeF(14.25);
    lblDone->setFont(font);
    const ScreenMetrics& s = Screen();
    const int caption = CaptionHeight();
    setFixedSize(s.TwipsToPixelsX(6795), caption + s.TwipsToPixelsY(1080));
    ProgressBar1->setGeometry(Twips(30, 720, 6735, 255).translated(0, caption));
    lblDone->setGeometry(Twips(1230, 180, 4335, 375).translated(0, caption));
}

int ProgressWindow::CaptionHeight() const
{
    QFont f = font();
    f.setBold(true);
    return QFontMetrics(f).height() + 8;
}

void ProgressWindow::paintEvent(QPaintEvent*)
{
    // The caption strip in the colours of the desktop's active title bar,
    // the caption centred in it, and a thin border round the window.
    QPainter p(this);
    const QRect strip(0, 0, width(), CaptionHeight());
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QColor bar = palette().color(QPalette::Active, QPalette::Highlight);
    p.fillRect(strip, bar);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    const QRect text = strip.adjusted(6, 0, -6, 0);
    p.drawText(text, Qt::AlignCenter, QFontMetrics(f).elidedText(windowTitle(), Qt::ElideRight, text.width()));
    p.setPen(bar.darker(140));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProgressWindow::Form_Load()
{
    loaded_ = true;
    CenterIt();
    RepaintNow();
}

void ProgressWindow::RepaintNow()
{
    if (!isVisible())
        return;
    // Drawn and handed to the display now: the job pumps no events.
    repaint();
}

void ProgressWindow::AwaitExposed()
{
    // The window system maps the window and asks for its first drawing
    // through events; until they are handled nothing shows. Only those are
    // let through here (no input), for two seconds at most.
    QElapsedTimer clock;
    clock.start();
    while (isVisible() && !(windowHandle() && windowHandle()->isExposed()) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void ProgressWindow::Unload()
{
    QWidget::hide();
    loaded_ = false;
    varDescription.clear();
    ProgressBar1->setValue(0);
    lblDone->setText("0%");
    setWindowTitle(QString());
}

void ProgressWindow::ShowIt(const std::string& Text)
{
    if (!loaded_)
        Form_Load();
    Util::MakeTopmost(this);
    AwaitExposed();
    Description(Text);
}

std::string ProgressWindow::Description() const
{
    return varDescription;
}

void ProgressWindow::Description(const std::string& Text)
{
    varDescription = Text;
    setWindowTitle(FromCp1252(Text) + "...");
    RepaintNow();
}

int16_t ProgressWindow::Value() const
{
    return static_cast<int16_t>(ProgressBar1->value());
}

void ProgressWindow::Value(int16_t n)
{
    if (n > 100) {
        Done();
        return;
    }
    if (n < 0)
        n = 0;
    if (ProgressBar1->value() == n)
        return;
    lblDone->setText(QString::number(n) + "%");
    setWindowTitle(FromCp1252(varDescription) + " ... " + lblDone->text() + " done.");
    ProgressBar1->setValue(n);
    RepaintNow();
}

void ProgressWindow::Done()
{
    Value(100);
    Unload();
}

void ProgressWindow::Hide()
{
    Unload();
}

void ProgressWindow::CenterIt()
{
    Util::CenterOnWorkArea(this);
}

bool ProgressWindow::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn)
        update();
    return handled;
}

} // namespace bb

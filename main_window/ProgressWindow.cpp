#include "main_window/ProgressWindow.h"

#include "platform/Cp1252.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"

#include <QEvent>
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
    // A title bar without buttons: the job it reports cannot be stopped here.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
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
    setFixedSize(s.TwipsToPixelsX(6795), s.TwipsToPixelsY(1080));
    ProgressBar1->setGeometry(Twips(30, 720, 6735, 255));
    lblDone->setGeometry(Twips(1230, 180, 4335, 375));
}

void ProgressWindow::Form_Load()
{
    loaded_ = true;
    CenterIt();
    repaint();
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
    repaint();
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
    repaint();
    ProgressBar1->setValue(n);
    ProgressBar1->repaint();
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

/*
 * Implements the picture control, the label and the placement shape, and turns Qt mouse input into
 * the old platform's signals. ImageBox and Label handle press, move, release and double click in
 * the same way: OldMouseButton and OldShiftState number the button and the modifiers, ButtonsHeld
 * builds the mask for moves, and an OldClicks member decides whether a release makes a Click.
 * ImageBox keeps a QPixmap and either sizes itself to it or stretches it when painting. Label
 * paints by itself only when an outline is wanted.
 */
#include "platform/ImageBox.h"

#include "store/RuntimeError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace bb {

// Other buttons give 0.
int OldMouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The bits combine: Shift+Ctrl gives 1|2 = 3.
int OldShiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

namespace {

// Unlike OldMouseButton, which names the button that changed, this is the mask of every button
// held, as moves report.
int ButtonsHeld(QMouseEvent* e)
{
    int b = 0;
    if (e->buttons() & Qt::LeftButton)
        b |= 1;
    if (e->buttons() & Qt::RightButton)
        b |= 2;
    if (e->buttons() & Qt::MiddleButton)
        b |= 4;
    return b;
}

} // namespace

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
{
    // No background is painted, so wherever no picture is drawn the widgets beneath show through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void ImageBox::LoadPicture(const QString& path)
{
    if (path.isEmpty()) {
        ClearPicture();
        return;
    }
    QFileInfo info(path);
    // Checked separately so that a missing file gives 53 rather than the decoding error.
    if (!info.exists() || !info.isFile())
        throw RuntimeError(53);
    QImageReader reader(path);
    // The format comes from the content, so a file whose extension does not match its data still
    // loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // Nothing is assigned on failure, so the earlier picture stays.
    if (image.isNull())
        throw RuntimeError(481);
    SetPicture(QPixmap::fromImage(image));
}

void ImageBox::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    // Without stretch the control resizes to the picture; a null pixmap leaves the size as it was.
    if (!stretch_)
        FitToPicture();
    update();
}

void ImageBox::ClearPicture()
{
    picture_ = QPixmap();
    // The control keeps its size and simply draws nothing.
    update();
}

void ImageBox::SetStretch(bool on)
{
    stretch_ = on;
    if (!stretch_)
        FitToPicture();
    update();
}

float ImageBox::NaturalWidthTwips(float twipsPerPixelX) const
{
    // 200 pixels at 15 twips per pixel give 3000 twips; no picture gives 0.
    return picture_.isNull() ? 0.0f : float(picture_.width()) * twipsPerPixelX;
}

float ImageBox::NaturalHeightTwips(float twipsPerPixelY) const
{
    return picture_.isNull() ? 0.0f : float(picture_.height()) * twipsPerPixelY;
}

void ImageBox::FitToPicture()
{
    if (!picture_.isNull())
        resize(picture_.size());
}

void ImageBox::paintEvent(QPaintEvent*)
{
    // Without a picture nothing is drawn, leaving the control transparent.
    if (picture_.isNull())
        return;
    QPainter p(this);
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled over the whole rectangle with smoothing; the aspect ratio is not kept.
        p.drawPixmap(rect(), picture_);
    } else {
        // Unscaled at the top left; FitToPicture has already sized the control to match.
        p.drawPixmap(0, 0, picture_);
    }
}

bool OldClicks::Release(const QWidget& w, const QMouseEvent& e)
{
    // pressed is cleared on every release, so a release with no press before it makes no Click.
    const bool wasPressed = pressed;
    pressed = false;
    if (suppressRelease) {
        suppressRelease = false;
        return false;
    }
    // A release outside the control's rectangle makes no Click; the position is in widget
    // coordinates.
    return wasPressed && w.rect().contains(e.position().toPoint());
}

void OldClicks::DoubleClick()
{
    // Qt sends press, release, double-click, release: the second release must
    // not make a second Click.
    pressed = true;
    // The next release consumes this flag and returns false: press, release, double-click, release
    // gives one Click and then one DblClick.
    suppressRelease = true;
}

void ImageBox::mousePressEvent(QMouseEvent* e)
{
    clicks_.pressed = true;
    emit MouseDown(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                   int(e->position().x()), int(e->position().y()));
}

void ImageBox::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(ButtonsHeld(e), OldShiftState(e->modifiers()), int(e->position().x()),
                   int(e->position().y()));
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e)
{
    // Decided before MouseUp is emitted; Click then follows MouseUp.
    const bool click = clicks_.Release(*this, *e);
    emit MouseUp(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                 int(e->position().x()), int(e->position().y()));
    if (click)
        emit Click();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt delivers the second press as a double click, so MouseDown is emitted here too, before
    // DblClick.
    clicks_.DoubleClick();
    emit MouseDown(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                   int(e->position().x()), int(e->position().y()));
    emit DblClick();
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(false);
}

void Label::mousePressEvent(QMouseEvent* e)
{
    clicks_.pressed = true;
    emit MouseDown(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                   int(e->position().x()), int(e->position().y()));
}

void Label::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(ButtonsHeld(e), OldShiftState(e->modifiers()), int(e->position().x()),
                   int(e->position().y()));
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    // The same order as ImageBox: MouseUp, then Click.
    const bool click = clicks_.Release(*this, *e);
    emit MouseUp(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                 int(e->position().x()), int(e->position().y()));
    if (click)
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    clicks_.DoubleClick();
    emit MouseDown(OldMouseButton(e->button()), OldShiftState(e->modifiers()),
                   int(e->position().x()), int(e->position().y()));
    emit DblClick();
}

void Label::SetOutline(const QColor& colour)
{
    // An unchanged colour needs no repaint.
    if (colour == outline_)
        return;
    outline_ = colour;
    update();
}

void Label::paintEvent(QPaintEvent* e)
{
    // No outline, empty text, rich text or word wrap all fall back to QLabel's own painting; only
    // a single line of plain text is outlined.
    if (!outline_.isValid() || text().isEmpty() || textFormat() == Qt::RichText || wordWrap()) {
        QLabel::paintEvent(e);
        return;
    }
    // One line of plain text placed as the label places it, drawn as a
    // path: first stroked in the outline colour, then filled in the text's.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(font());
    const QString shown = text();
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The text's width and height are rounded up to whole pixels; alignedRect places that box by
    // the label's alignment, mirrored for right-to-left layouts.
    const QSize need(int(std::ceil(fm.horizontalAdvance(shown))), int(std::ceil(fm.height())));
    const QRect box = QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                          need, area);
    QPainterPath path;
    // addText takes a baseline point, hence the ascent added below the box's top.
    path.addText(QPointF(box.left(), box.top() + fm.ascent()), font(), shown);
    // A font height of 24 gives 2.0; a height of 12 gives 1.0, which is raised to 1.5.
    const double width = std::max(1.5, fm.height() / 12.0);   // half of it shows outside the letters
    p.setClipRect(rect());
    // Stroked before filling, so the fill covers the inner half of the pen and only the outer half
    // shows as the outline.
    p.strokePath(path, QPen(outline_, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A disabled label fills its letters with the palette's disabled colour.
    p.fillPath(path, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
}

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

} // namespace bb

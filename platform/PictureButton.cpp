/*
 * Paints a button from a normal, pressed or disabled picture, or a flat rounded face when there is
 * no normal picture, with the caption over it. Mouse presses become MouseDown, MouseUp and Click
 * signals. state_ 1 is drawn as down, 2 as disabled, and any other value is stored as 0. held_ and
 * hover_ track a left press in progress. The & letter in the caption becomes a window-wide
 * shortcut that emits Click.
 */
#include "platform/PictureButton.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>

namespace bb {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent)
{
    // The button never takes the keyboard focus, so a click leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
    shortcut_ = new QShortcut(this);
    // The window context makes the access key work anywhere in the button's window; with
    // auto-repeat off, a held key clicks only once.
    shortcut_->setContext(Qt::WindowShortcut);
    shortcut_->setAutoRepeat(false);
    connect(shortcut_, &QShortcut::activated, this, &PictureButton::AccessClick);
}

void PictureButton::SetState(int state)
{
    // Example: SetState(7) stores 0.
    if (state != 1 && state != 2)
        state = 0;
    if (state == state_)
        return;
    state_ = state;
    // Becoming disabled drops a press in progress, so a later release cannot click.
    if (state_ == 2)
        held_ = hover_ = false;
    // A disabled button leaves its access key to another button with the same letter.
    shortcut_->setEnabled(!Disabled());
    update();
}

void PictureButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    // "&Save" gives Alt+S; a caption with no & gives an empty sequence, so there is no access key.
    shortcut_->setKey(QKeySequence::mnemonic(caption));
    // sizeHint depends on the caption when there is no picture.
    updateGeometry();
    update();
}

void PictureButton::SetCaptionColor(const QColor& color)
{
    captionColor_ = color;
    update();
}

void PictureButton::SetPicture(const QPixmap& normal)
{
    normal_ = normal;
    update();
}

void PictureButton::SetDownPicture(const QPixmap& pressed)
{
    pressed_ = pressed;
    update();
}

void PictureButton::SetDisabledPicture(const QPixmap& disabled)
{
    disabled_ = disabled;
    update();
}

QKeySequence PictureButton::AccessKey() const
{
    return shortcut_->key();
}

void PictureButton::AccessClick()
{
    // A hidden or disabled button ignores its access key.
    if (Disabled() || !isVisible())
        return;
    emit Click();
}

QSize PictureButton::sizeHint() const
{
    // The picture's device-independent size wins; otherwise the caption without & plus 16 by 10
    // pixels of padding.
    if (!normal_.isNull())
        return normal_.deviceIndependentSize().toSize();
    const QFontMetrics fm(font());
    QString plain = caption_;
    plain.remove(QLatin1Char('&'));
    return QSize(fm.horizontalAdvance(plain) + 16, fm.height() + 10);
}

void PictureButton::DrawFlat(QPainter& p, bool down, bool disabled)
{
    // The half-pixel inset puts the antialiased 1-pixel outline on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPalette& pal = palette();
    QColor face = pal.color(QPalette::Button);
    if (down)
        face = face.darker(118);
    else if (disabled)
        face = face.lighter(104);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Factors of 100 leave a pressed face flat; an unpressed face gets a light-to-dark gradient.
    g.setColorAt(0, face.lighter(down ? 100 : 108));
    g.setColorAt(1, face.darker(down ? 100 : 106));
    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, g);
    p.setPen(QPen(pal.color(QPalette::Dark), 1));
    p.drawPath(path);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool disabled = Disabled();
    // A disabled button never shows the pressed look.
    const bool down = !disabled && (state_ == 1 || IsHeld());
    QPoint shift;   // a pressed look without a pressed picture moves the content
    if (normal_.isNull()) {
        DrawFlat(p, down, disabled);
        if (down)
            shift = QPoint(1, 1);
    } else if (disabled) {
        if (!disabled_.isNull()) {
            p.drawPixmap(rect(), disabled_);
        } else {
            QStyleOption opt;
            opt.initFrom(this);
            // With no disabled picture, the style greys the normal picture.
            p.drawPixmap(rect(), style()->generatedIconPixmap(QIcon::Disabled, normal_, &opt));
        }
    } else if (down && !pressed_.isNull()) {
        p.drawPixmap(rect(), pressed_);
    } else {
        if (down)
            shift = QPoint(1, 1);
        p.drawPixmap(rect().translated(shift), normal_);
    }
    if (caption_.isEmpty())
        return;
    QColor color = captionColor_.isValid() ? captionColor_ : palette().color(QPalette::ButtonText);
    // A disabled caption always uses the palette's disabled text colour, overriding captionColor_.
    if (disabled)
        color = palette().color(QPalette::Disabled, QPalette::ButtonText);
    p.setPen(color);
    p.setFont(font());
    // A caption wider than the button breaks at its blanks into lines.
    p.drawText(rect().translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, caption_);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A disabled button swallows the press and emits nothing.
    if (Disabled())
        return;
    // Only the left button gives the pressed look; any button still emits MouseDown.
    if (event->button() == Qt::LeftButton) {
        held_ = true;
        hover_ = true;
        update();
    }
    emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!held_)
        return;
    // While held, hover_ follows the pointer, so the pressed look goes when the pointer is dragged
    // off and returns when it comes back.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != hover_) {
        hover_ = inside;
        update();
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (Disabled()) {
        held_ = hover_ = false;
        return;
    }
    // A click needs a left press that started on this button and a release inside it.
    const bool click = event->button() == Qt::LeftButton && held_
                       && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // The press state is cleared before MouseUp is emitted, so the handler sees the button as
        // released.
        held_ = hover_ = false;
        update();
    }
    QPointer<PictureButton> alive(this);
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    // The MouseUp handler may have disabled, hidden or deleted the button.
    if (click && alive && !alive->Disabled())
        emit alive->Click();
}

void PictureButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling through Qt also cancels a press in progress; the access key follows
        // Disabled().
        if (!isEnabled())
            held_ = hover_ = false;
        shortcut_->setEnabled(!Disabled());
    }
    QWidget::changeEvent(event);
}

} // namespace bb

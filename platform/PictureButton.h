#pragma once
// The picture button of every window: drawn from a normal, a pressed and a
// disabled picture (or, without pictures, as a flat button with its caption).
//
// State: 0 normal, 1 down (drawn pressed and kept so), 2 disabled (drawn with
// the disabled picture; raises no Click and no mouse events). A disabled
// widget (setEnabled(false)) draws and behaves as state 2 as well.
// The button never takes the keyboard focus, so a command leaves the focus
// where it was (on a list, say).
// Caption: "&" marks the access letter ("&Add" underlines A, "&&" is a plain
// "&"). The button installs a window-wide shortcut for Alt + the letter, which
// clicks it while it is visible and not disabled.
// Pictures are stretched over the whole button; the caption is drawn centred
// over them in the button's font and caption colour, on more than one line
// (broken at blanks) when it is wider than the button.
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QShortcut;

namespace bb {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    QString Tag;   // free text of the program's own

    int State() const { return state_; }
    void SetState(int state);   // 0, 1 or 2; other values are taken as 0

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor CaptionColor() const { return captionColor_; }
    void SetCaptionColor(const QColor& color);

    void SetPicture(const QPixmap& normal);
    void SetDownPicture(const QPixmap& pressed);
    void SetDisabledPicture(const QPixmap& disabled);

    // The key sequence of the access letter (empty when the caption has none).
    QKeySequence AccessKey() const;
    // Clicks the button from code or its access key: raises Click unless disabled.
    void AccessClick();

    // True while the left button is held on the button with the pointer over it.
    bool IsHeld() const { return held_ && hover_; }

    QSize sizeHint() const override;

signals:
    void Click();
    // Every mouse button; the position is in pixels from the button's top-left.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Disabled() const { return state_ == 2 || !isEnabled(); }
    void DrawFlat(QPainter& p, bool down, bool disabled);

    int state_ = 0;
    QString caption_;
    QColor captionColor_;
    QPixmap normal_, pressed_, disabled_;
    QShortcut* shortcut_ = nullptr;
    bool held_ = false;    // left button went down on the button
    bool hover_ = false;   // the pointer is over it while held
};

} // namespace bb

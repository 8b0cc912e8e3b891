#pragma once
// Light-weight controls of the windows: the image (a picture from a file,
// stretched or at its natural size, transparent where it has no picture), the
// label with a free Tag and mouse events, and the invisible placement shape.
// They draw nothing outside their picture or text, so whatever lies below them
// shows through; window-backed controls (lists, rich-text boxes, buttons) are
// raised above them.
#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <string>

namespace bb {

// Mouse buttons as the old platform numbered them: 1 left, 2 right, 4 middle.
int OldMouseButton(Qt::MouseButton b);
// Shift state as the old platform numbered it: 1 Shift, 2 Ctrl, 4 Alt.
int OldShiftState(Qt::KeyboardModifiers m);

// The old platform's click: a release over the control after a press on it,
// except the release that follows a double click.
struct OldClicks {
    bool pressed = false;
    bool suppressRelease = false;
    // Ends a press; true when the release makes a Click.
    bool Release(const QWidget& w, const QMouseEvent& e);
    void DoubleClick();
};

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // Loads a BMP, JPEG or GIF file (the first frame of a GIF). A file that
    // does not exist raises RuntimeError 53 "File not found", one that cannot
    // be decoded RuntimeError 481 "Invalid picture"; the picture shown before
    // is then kept. An empty path clears the picture without an error.
    void LoadPicture(const QString& path);
    // Shows a picture already in memory (a null pixmap clears it).
    void SetPicture(const QPixmap& picture);
    void ClearPicture();
    bool HasPicture() const { return !picture_.isNull(); }
    const QPixmap& Picture() const { return picture_; }

    // Stretch on: the picture is drawn over the whole control. Off: the
    // control takes the picture's natural size (its top left stays) and draws
    // it unscaled.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    // The picture's natural size: pixels, and twips for a given twips-per-pixel.
    QSize NaturalSizePixels() const { return picture_.isNull() ? QSize() : picture_.size(); }
    float NaturalWidthTwips(float twipsPerPixelX) const;
    float NaturalHeightTwips(float twipsPerPixelY) const;

    std::string Tag;        // free text, as on every control of the old platform

signals:
    void Click();
    void DblClick();
    // Button and shift as numbered by OldMouseButton/OldShiftState; x, y in
    // pixels from the control's top left.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void FitToPicture();
    QPixmap picture_;
    bool stretch_ = false;
    OldClicks clicks_;
};

// A label with a free Tag and the old platform's mouse events. Transparent
// background unless a colour is set through its palette with autoFill.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    std::string Tag;

    // A thin outline of this colour around every letter, for a text that
    // would not stand out from what lies beneath the label; an invalid
    // colour (the default) draws the text plainly.
    void SetOutline(const QColor& colour);
    const QColor& Outline() const { return outline_; }

signals:
    void Click();
    void DblClick();
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    OldClicks clicks_;
    QColor outline_;
};

// An invisible rectangle that is laid out like any control and only serves as
// a target rectangle for other controls. Never shown, never drawn.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
};

} // namespace bb

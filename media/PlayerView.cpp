// The video player control on a media engine.
#include "media/PlayerView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bb {

// paintEvent fills the whole control black first, so Qt need not clear the background before each
// paint.
PlayerView::PlayerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

// The engine's callbacks capture this, so it must go first, while the view's members are still
// alive.
PlayerView::~PlayerView()
{
    // The engine stops and detaches its outputs before anything it draws into
    // goes away.
    engine_.reset();
}

// The old engine's callbacks are cleared before its Stop, so notifications from stopping never
// reach this view. The pending seek, last position and frame belong to the old source and are
// dropped; the new engine is wired and given the stored volume_.
void PlayerView::SetEngine(std::unique_ptr<MediaEngine> engine)
{
    if (engine_) {
        engine_->StateChanged = nullptr;
        engine_->StatusChanged = nullptr;
        engine_->PositionChanged = nullptr;
        engine_->ErrorOccurred = nullptr;
        engine_->FrameChanged = nullptr;
        engine_->Stop();
    }
    engine_ = std::move(engine);
    pendingMs_.reset();
    lastPositionMs_ = 0;
    frame_ = QImage();
    if (engine_) {
        Wire(*engine_);
        Volume(volume_);
    }
    update();
}

// Creates the Qt engine on first use; the const getters instead check engine_ and report 0.
MediaEngine& PlayerView::Engine()
{
    if (!engine_)
        SetEngine(MakeQtMediaEngine());
    return *engine_;
}

void PlayerView::Wire(MediaEngine& engine)
{
    engine.StateChanged = [this](QMediaPlayer::PlaybackState s) { OnState(s); };
    engine.StatusChanged = [this](QMediaPlayer::MediaStatus s) { OnStatus(s); };
    engine.PositionChanged = [this](qint64 ms) { OnPosition(ms); };
    engine.ErrorOccurred = [this](const QString& text) {
        lastError_ = text.isEmpty() ? QStringLiteral("The video cannot be played.") : text;
        // The framework may stay "playing" after an error; nothing plays.
        if (engine_ && engine_->State() != QMediaPlayer::StoppedState)
            engine_->Stop();
        update();
    };
    engine.FrameChanged = [this](const QImage& image) {
        frame_ = image;
        update();
    };
}

// The error text, frame and pending seek of the previous file are cleared. An empty name closes
// the source and never starts playing, even with AutoStart.
void PlayerView::FileName(const QString& file)
{
    MediaEngine& e = Engine();
    fileName_ = file;
    lastError_.clear();
    frame_ = QImage();
    pendingMs_.reset();
    lastPositionMs_ = 0;
    e.SetSource(file);
    if (AutoStart && !file.isEmpty())
        e.Play();
    update();
}

// Example: with Duration 60000, 75000 becomes 60000 and -5 becomes 0; while Duration is 0 only the
// lower bound applies.
qint64 PlayerView::Clamp(qint64 ms) const
{
    // A position beyond the end upsets the media framework.
    ms = std::max<qint64>(ms, 0);
    const qint64 length = engine_ ? engine_->Duration() : 0;
    if (length > 0)
        ms = std::min(ms, length);
    return ms;
}

// A seek still waiting for the media to load is reported, so a position set early reads back as
// set.
double PlayerView::CurrentPosition() const
{
    if (pendingMs_)
        return double(*pendingMs_) / 1000.0;
    if (!engine_)
        return 0;
    return double(engine_->Position()) / 1000.0;
}

// NaN and infinities are ignored; clamping to ±1e9 seconds keeps llround in range. 12.5 becomes
// 12500 ms; before loading it waits in pendingMs_ for OnStatus.
void PlayerView::CurrentPosition(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    const qint64 ms = std::llround(std::clamp(seconds, -1e9, 1e9) * 1000.0);
    MediaEngine& e = Engine();
    if (!MediaIsLoaded(e.Status())) {
        // Qt ignores a position given before the media has loaded.
        pendingMs_ = std::max<qint64>(ms, 0);
        return;
    }
    pendingMs_.reset();
    const qint64 target = Clamp(ms);
    lastPositionMs_ = target;
    e.SetPosition(target);
}

double PlayerView::Duration() const
{
    return engine_ ? double(engine_->Duration()) / 1000.0 : 0;
}

int PlayerView::PlayState() const
{
    return engine_ ? OldPlayState(engine_->State()) : 0;
}

// Play and Pause do nothing without a file; Stop never creates an engine.
void PlayerView::Play()
{
    if (fileName_.isEmpty())
        return;
    Engine().Play();
}

void PlayerView::Pause()
{
    if (fileName_.isEmpty())
        return;
    Engine().Pause();
}

void PlayerView::Stop()
{
    if (!engine_)
        return;
    if (engine_->State() != QMediaPlayer::StoppedState)
        engine_->Stop();
}

// Volume is in hundredths of a decibel, capped at 0 (no gain): linear = 10^(v/2000), so -2000
// gives 0.1 and 0 gives 1. It is kept even without an engine so SetEngine can apply it.
void PlayerView::Volume(int hundredthsOfDb)
{
    volume_ = std::min(hundredthsOfDb, 0);
    if (engine_) {
        const double linear = std::pow(10.0, double(volume_) / 100.0 / 20.0);
        engine_->SetVolume(float(linear));
    }
}

// PlayStateChange fires only when the old-style number (0 stopped, 1 paused, 2 playing) actually
// changes, with the previous and new values.
void PlayerView::OnState(QMediaPlayer::PlaybackState state)
{
    const int now = OldPlayState(state);
    if (now == reportedState_)
        return;
    const int before = reportedState_;
    reportedState_ = now;
    emit PlayStateChange(before, now);
}

// InvalidMedia shows the fallback message unless ErrorOccurred already set one. The first loaded
// status applies a waiting seek, clamped now that Duration may be known.
void PlayerView::OnStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::InvalidMedia && lastError_.isEmpty()) {
        lastError_ = QStringLiteral("The video cannot be played.");
        update();
    }
    if (pendingMs_ && MediaIsLoaded(status) && engine_) {
        const qint64 target = Clamp(*pendingMs_);
        pendingMs_.reset();
        lastPositionMs_ = target;
        engine_->SetPosition(target);
    }
}

// Pausing needs a crossing, before < end <= ms, so a seek beyond the end does not pause. With
// selectionEnd_ 2.5, positions 2400 then 2600 pause; after a seek sets lastPositionMs_ to 3000, a
// later 3100 does not. A selectionEnd_ of 0 turns this off.
void PlayerView::OnPosition(qint64 ms)
{
    const qint64 before = lastPositionMs_;
    lastPositionMs_ = ms;
    // Playing ends at the selection's end when the position runs across it.
    const qint64 endMs = std::llround(selectionEnd_ * 1000.0);
    if (engine_ && selectionEnd_ > 0 && engine_->State() == QMediaPlayer::PlayingState &&
        before < endMs && ms >= endMs)
        engine_->Pause();
}

void PlayerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!lastError_.isEmpty()) {
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, lastError_);
        return;
    }
    if (frame_.isNull() || frame_.width() <= 0 || frame_.height() <= 0)
        return;
    // The picture fitted into the control, keeping its proportions.
    QSize size = frame_.size().scaled(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, frame_);
}

void PlayerView::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QWidget::mousePressEvent(e);
}

// A click is a left press followed by a left release inside the control; it pauses when playing
// (state 2) and plays otherwise.
void PlayerView::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click && ClickToPlay) {
        if (PlayState() == 2)
            Pause();
        else
            Play();
    }
    QWidget::mouseReleaseEvent(e);
}

void PlayerView::contextMenuEvent(QContextMenuEvent* e)
{
    // An ignored event passes on to the parent widget. In the menu, Play is enabled unless
    // playing, Pause only while playing, and Stop unless stopped.
    if (!EnableContextMenu || fileName_.isEmpty()) {
        e->ignore();
        return;
    }
    QMenu menu(this);
    const int state = PlayState();
    QAction* play = menu.addAction(tr("Play"));
    QAction* pause = menu.addAction(tr("Pause"));
    QAction* stop = menu.addAction(tr("Stop"));
    play->setEnabled(state != 2);
    pause->setEnabled(state == 2);
    stop->setEnabled(state != 0);
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == play)
        Play();
    else if (chosen == pause)
        Pause();
    else if (chosen == stop)
        Stop();
}

} // namespace bb

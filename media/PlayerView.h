#pragma once
// The video player control of the main window (`MediaPlayer1`): it shows the
// picture fitted into the control on a black ground, has no control bar of its
// own, starts playing as soon as it is given a file name, toggles play and
// pause on a click, offers Play, Pause and Stop on its context menu and
// reports play-state changes in the old control's numbering (0 stopped,
// 1 paused, 2 playing).
//
// Positions are seconds. A position set before the media has loaded is kept
// and applied once it has; every position is clamped to the video's length.
// Playing stops (pauses) when the position runs across SelectionEnd.
// The engine is created on first use, so a window that never shows the video
// never starts the media framework.
#include "media/MediaEngine.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace bb {

class PlayerView : public QWidget {
    Q_OBJECT
public:
    explicit PlayerView(QWidget* parent = nullptr);
    ~PlayerView() override;

    // Puts another engine in place (the old one is stopped and destroyed).
    void SetEngine(std::unique_ptr<MediaEngine> engine);
    // The engine, created on first use.
    MediaEngine& Engine();

    // The file shown; giving one opens it and, with AutoStart, plays it from
    // its start. An empty name closes the video.
    QString FileName() const { return fileName_; }
    void FileName(const QString& file);

    // Current position in seconds (a position waiting for the media to load
    // reads as that position).
    double CurrentPosition() const;
    void CurrentPosition(double seconds);
    double SelectionStart() const { return selectionStart_; }
    void SelectionStart(double seconds) { selectionStart_ = seconds; }
    double SelectionEnd() const { return selectionEnd_; }
    void SelectionEnd(double seconds) { selectionEnd_ = seconds; }
    // Length of the video in seconds; 0 while unknown.
    double Duration() const;

    // 0 stopped, 1 paused, 2 playing.
    int PlayState() const;
    void Play();
    void Pause();
    void Stop();

    // Design settings of the control.
    bool AutoStart = true;
    bool ClickToPlay = true;
    bool EnableContextMenu = true;
    // Volume in hundredths of a decibel (0 full, negative quieter).
    int Volume() const { return volume_; }
    void Volume(int hundredthsOfDb);

    // The last error the engine reported for the current file ("" none); it is
    // written on the control in place of the picture.
    QString LastError() const { return lastError_; }
    // The picture on show (null before the first frame).
    const QImage& Frame() const { return frame_; }

    std::string Tag;   // free text (the seek buttons keep the play state here)

signals:
    // The play state changed: old and new state as numbered by PlayState.
    void PlayStateChange(int OldState, int NewState);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Wire(MediaEngine& engine);
    qint64 Clamp(qint64 ms) const;
    void OnState(QMediaPlayer::PlaybackState state);
    void OnStatus(QMediaPlayer::MediaStatus status);
    void OnPosition(qint64 ms);

    std::unique_ptr<MediaEngine> engine_;
    QString fileName_;
    QString lastError_;
    QImage frame_;
    std::optional<qint64> pendingMs_;   // waits for the media to load
    qint64 lastPositionMs_ = 0;
    double selectionStart_ = 0;
    double selectionEnd_ = 0;
    int volume_ = -600;
    int reportedState_ = 0;
    bool pressed_ = false;
};

} // namespace bb

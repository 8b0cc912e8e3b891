#pragma once
// The machine that plays the video behind the player control: a source file,
// play, pause, stop, a position in milliseconds and the notifications the
// control listens to. The program uses Qt Multimedia (MakeQtMediaEngine);
// tests put a scripted engine in its place.
#include <QImage>
#include <QMediaPlayer>
#include <QString>

#include <functional>
#include <memory>

namespace bb {

class MediaEngine {
public:
    virtual ~MediaEngine() = default;

    // Opens a file (an empty name closes the source). Loading may finish later:
    // StatusChanged reports LoadedMedia when positions can be set.
    virtual void SetSource(const QString& file) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual QMediaPlayer::PlaybackState State() const = 0;
    virtual QMediaPlayer::MediaStatus Status() const = 0;
    virtual qint64 Position() const = 0;        // milliseconds
    virtual void SetPosition(qint64 ms) = 0;    // only once the media has loaded
    virtual qint64 Duration() const = 0;        // milliseconds; 0 while unknown
    virtual void SetVolume(float linear) = 0;   // 0 to 1

    // Notifications, set by the owner.
    std::function<void(QMediaPlayer::PlaybackState)> StateChanged;
    std::function<void(QMediaPlayer::MediaStatus)> StatusChanged;
    std::function<void(qint64)> PositionChanged;
    std::function<void(const QString&)> ErrorOccurred;
    std::function<void(const QImage&)> FrameChanged;   // each new picture
};

// The engine on QMediaPlayer with an audio output and a video sink whose
// frames come out through FrameChanged.
std::unique_ptr<MediaEngine> MakeQtMediaEngine();

// The old player control numbered its play states 0 stopped, 1 paused,
// 2 playing; Qt numbers them Stopped 0, Playing 1, Paused 2.
int OldPlayState(QMediaPlayer::PlaybackState state);

// Whether positions can be set in this status (the media has loaded).
bool MediaIsLoaded(QMediaPlayer::MediaStatus status);

} // namespace bb

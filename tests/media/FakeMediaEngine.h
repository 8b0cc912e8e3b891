#pragma once
// A media engine that plays nothing: it behaves like Qt's player in the ways
// the program relies on (stop returns to the start, a pause from stopped gives
// paused, notifications on every change) and records every call. Loading
// finishes at once unless the test holds it back (loadAtOnce = false, then
// FinishLoading()).
#include "media/MediaEngine.h"

#include <string>
#include <vector>

namespace bb::test {

class FakeMediaEngine : public MediaEngine {
public:
    bool loadAtOnce = true;
    qint64 lengthMs = 1280000;

    QString source;
    QMediaPlayer::PlaybackState state = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus status = QMediaPlayer::NoMedia;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    float volume = -1;
    std::vector<std::string> calls;   // "SetSource", "Play", "Pause", "Stop", "SetPosition 606000"

    void SetSource(const QString& file) override
    {
        calls.push_back("SetSource");
        source = file;
        SetState(QMediaPlayer::StoppedState);
        positionMs = 0;
        durationMs = 0;
        SetStatus(file.isEmpty() ? QMediaPlayer::NoMedia : QMediaPlayer::LoadingMedia);
        if (loadAtOnce && !file.isEmpty())
            FinishLoading();
    }
    void Play() override
    {
        calls.push_back("Play");
        SetState(QMediaPlayer::PlayingState);
    }
    void Pause() override
    {
        calls.push_back("Pause");
        SetState(QMediaPlayer::PausedState);
    }
    void Stop() override
    {
        calls.push_back("Stop");
        SetState(QMediaPlayer::StoppedState);
        positionMs = 0;
    }
    QMediaPlayer::PlaybackState State() const override { return state; }
    QMediaPlayer::MediaStatus Status() const override { return status; }
    qint64 Position() const override { return positionMs; }
    void SetPosition(qint64 ms) override
    {
        calls.push_back("SetPosition " + std::to_string(ms));
        positionMs = ms;
    }
    qint64 Duration() const override { return durationMs; }
    void SetVolume(float linear) override { volume = linear; }

    // The media has loaded: its length is known and positions can be set.
    void FinishLoading()
    {
        durationMs = lengthMs;
        SetStatus(QMediaPlayer::LoadedMedia);
    }
    // Playback has moved on to a new position.
    void ReachPosition(qint64 ms)
    {
        positionMs = ms;
        if (PositionChanged)
            PositionChanged(ms);
    }
    void Fail(const QString& text)
    {
        SetStatus(QMediaPlayer::InvalidMedia);
        if (ErrorOccurred)
            ErrorOccurred(text);
    }
    // The calls since the last Clear, and clears them.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> c;
        c.swap(calls);
        return c;
    }

private:
    void SetState(QMediaPlayer::PlaybackState s)
    {
        if (s == state)
            return;
        state = s;
        if (StateChanged)
            StateChanged(s);
    }
    void SetStatus(QMediaPlayer::MediaStatus s)
    {
        if (s == status)
            return;
        status = s;
        if (StatusChanged)
            StatusChanged(s);
    }
};

} // namespace bb::test

// The media engine on Qt Multimedia (GStreamer underneath).
#include "media/MediaEngine.h"

#include <QAudioOutput>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace bb {

// Qt's states map to 0, 1 and 2. Stopped breaks out of the switch, so it returns 0, as does any
// value not listed.
int OldPlayState(QMediaPlayer::PlaybackState state)
{
    switch (state) {
    case QMediaPlayer::PlayingState:
        return 2;
    case QMediaPlayer::PausedState:
        return 1;
    case QMediaPlayer::StoppedState:
        break;
    }
    return 0;
}

// Loaded, buffering, buffered, stalled and end of media count as loaded. Every other status, such
// as no media, loading or invalid, returns false.
bool MediaIsLoaded(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

namespace {

// Owns the player, the audio output and the sink through raw pointers and passes their Qt signals
// on to the engine's callbacks. Each callback is checked before it is called, so one that is not
// set is skipped.
class QtMediaEngine : public MediaEngine {
public:
    QtMediaEngine()
    {
        player_ = new QMediaPlayer;
        audio_ = new QAudioOutput;
        sink_ = new QVideoSink;
        player_->setAudioOutput(audio_);
        player_->setVideoSink(sink_);
        // Each connection uses the player or the sink as its context, so it ends when that object
        // is deleted.
        QObject::connect(player_, &QMediaPlayer::playbackStateChanged, player_,
                         [this](QMediaPlayer::PlaybackState s) {
                             if (StateChanged)
                                 StateChanged(s);
                         });
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (StatusChanged)
                                 StatusChanged(s);
                         });
        QObject::connect(player_, &QMediaPlayer::positionChanged, player_, [this](qint64 ms) {
            if (PositionChanged)
                PositionChanged(ms);
        });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (ErrorOccurred)
                                 ErrorOccurred(text);
                         });
        // Only valid frames are converted to a QImage, and only when a frame callback is set.
        QObject::connect(sink_, &QVideoSink::videoFrameChanged, sink_, [this](const QVideoFrame& f) {
            if (FrameChanged && f.isValid())
                FrameChanged(f.toImage());
        });
    }

    ~QtMediaEngine() override
    {
        // Destroying the sink while the pipeline still renders into it crashes:
        // stop, detach the outputs, then delete the player before the sink.
        StateChanged = nullptr;
        StatusChanged = nullptr;
        PositionChanged = nullptr;
        ErrorOccurred = nullptr;
        FrameChanged = nullptr;
        // Dropping every connection of the player and the sink means no lambda can reach this
        // half-destroyed engine while the player stops or is deleted.
        QObject::disconnect(player_, nullptr, nullptr, nullptr);
        QObject::disconnect(sink_, nullptr, nullptr, nullptr);
        if (player_->playbackState() != QMediaPlayer::StoppedState)
            player_->stop();
        player_->setVideoSink(nullptr);
        player_->setAudioOutput(nullptr);
        delete player_;
        delete sink_;
        // The audio output goes last, once the player no longer refers to it.
        delete audio_;
    }

    void SetSource(const QString& file) override
    {
        // An empty name sets an empty URL, which clears the source. Any other name is turned into
        // a local file URL, so a "#" or a blank in it is not read as part of a URL.
        player_->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    }
    void Play() override { player_->play(); }
    void Pause() override { player_->pause(); }
    void Stop() override { player_->stop(); }
    QMediaPlayer::PlaybackState State() const override { return player_->playbackState(); }
    QMediaPlayer::MediaStatus Status() const override { return player_->mediaStatus(); }
    qint64 Position() const override { return player_->position(); }
    // Positions and durations here are milliseconds, as QMediaPlayer uses them.
    void SetPosition(qint64 ms) override { player_->setPosition(ms); }
    qint64 Duration() const override { return player_->duration(); }
    // Takes a linear factor, as QAudioOutput does (1.0 is full volume).
    void SetVolume(float linear) override { audio_->setVolume(linear); }

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoSink* sink_ = nullptr;
};

} // namespace

// The class lives in an anonymous namespace, so callers hold it only as a MediaEngine through this
// factory.
std::unique_ptr<MediaEngine> MakeQtMediaEngine()
{
    return std::make_unique<QtMediaEngine>();
}

} // namespace bb

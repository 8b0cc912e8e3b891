#pragma once
// Writes the sample cooking video: one frame per second, each showing the
// chapter that second belongs to, the running time and a progress bar, as
// MJPEG in an AVI file that Qt Multimedia (GStreamer) plays and seeks.
#include <QImage>
#include <QString>

namespace bb::samplevideo {

inline constexpr int kDefaultSeconds = 1280;   // the chapter table ends at 1278
inline constexpr int kWidth = 192;
inline constexpr int kHeight = 144;

// The frame shown at second `second` of a video of `seconds` seconds.
QImage DrawFrame(int second, int seconds);

// Writes the video to `path` through a temporary file that is renamed when
// complete. False with `error` set when it cannot be written.
bool WriteSampleVideo(const QString& path, int seconds = kDefaultSeconds, QString* error = nullptr);

} // namespace bb::samplevideo

// Drawing the sample video's frames and writing them as an MJPEG AVI file.
#include "tools/samplevideo/SampleVideo.h"

#include "media/VideoChapters.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bb::samplevideo {

namespace {

// The chapter a second belongs to (the whole-video entry left aside): its
// table row, or 0 between chapters.
int ChapterAt(int second)
{
    const auto& table = ChapterTable();
    int found = 0;
    for (size_t i = 1; i < table.size(); ++i)
        if (second >= table[i].Start && second <= table[i].End)
            found = int(i);   // a shared second belongs to the later chapter
    return found;
}

QString Clock(int second)
{
    return QString("%1:%2").arg(second / 60, 2, 10, QChar('0')).arg(second % 60, 2, 10, QChar('0'));
}

} // namespace

QImage DrawFrame(int second, int seconds)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    const int chapter = ChapterAt(second);
    // Each chapter its own sea colour; the gaps between chapters are dark.
    const QColor ground = chapter ? QColor::fromHsv((190 + chapter * 29) % 360, 120, 150) : QColor(30, 30, 40);
    img.fill(ground);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A wave that moves with the seconds, so playing is seen at once.
    p.setPen(Qt::NoPen);
    p.setBrush(ground.lighter(130));
    QPainterPath wave;
    wave.moveTo(0, kHeight);
    for (int x = 0; x <= kWidth; x += 4) {
        const double phase = (x + second * 12) / 24.0;
        wave.lineTo(x, kHeight * 0.72 + 6 * std::sin(phase));
    }
    wave.lineTo(kWidth, kHeight);
    wave.closeSubpath();
    p.drawPath(wave);

    p.setPen(QColor(250, 240, 210));
    QFont title("DejaVu Sans", 11, QFont::Bold);
    p.setFont(title);
    const QString text = chapter ? QString::fromLatin1(ChapterTable()[size_t(chapter)].Title) : QString("Brinebook");
    p.drawText(QRect(6, 8, kWidth - 12, 48), Qt::AlignCenter | Qt::TextWordWrap, text);

    QFont clock("DejaVu Sans Mono", 20, QFont::Bold);
    p.setFont(clock);
    p.drawText(QRect(0, 56, kWidth, 36), Qt::AlignCenter, Clock(second));

    // Progress through the whole video.
    const QRect bar(10, kHeight - 16, kWidth - 20, 6);
    p.setPen(QColor(250, 240, 210));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 193, 78));
    const int filled = seconds > 1 ? int(double(bar.width()) * second / (seconds - 1)) : bar.width();
    p.drawRect(QRect(bar.left(), bar.top(), filled, bar.height()));
    p.end();
    return img;
}

namespace {

void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void PutFourCC(QByteArray& b, const char* cc)
{
    b.append(cc, 4);
}
void Patch32(QByteArray& b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

bool WriteSampleVideo(const QString& path, int seconds, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (seconds < 1)
        return fail("the video needs at least one second");

    // The frames, JPEG-coded.
    std::vector<QByteArray> frames;
    frames.reserve(size_t(seconds));
    uint32_t largest = 0;
    for (int s = 0; s < seconds; ++s) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!DrawFrame(s, seconds).save(&buffer, "JPG", 60))
            return fail("JPEG coding is not available");
        largest = std::max<uint32_t>(largest, uint32_t(jpeg.size()));
        frames.push_back(std::move(jpeg));
    }

    QByteArray avi;
    PutFourCC(avi, "RIFF");
    Put32(avi, 0);   // patched at the end
    PutFourCC(avi, "AVI ");

    // Header list: the main header and one video stream.
    PutFourCC(avi, "LIST");
    const qsizetype hdrlSize = avi.size();
    Put32(avi, 0);
    PutFourCC(avi, "hdrl");
    PutFourCC(avi, "avih");
    Put32(avi, 56);
    Put32(avi, 1000000);                 // microseconds per frame
    Put32(avi, largest);                 // maximum bytes per second
    Put32(avi, 0);                       // padding granularity
    Put32(avi, 0x10);                    // has an index
    Put32(avi, uint32_t(seconds));       // frames
    Put32(avi, 0);                       // initial frames
    Put32(avi, 1);                       // streams
    Put32(avi, largest + 8);             // suggested buffer size
    Put32(avi, kWidth);
    Put32(avi, kHeight);
    for (int i = 0; i < 4; ++i)
        Put32(avi, 0);
    PutFourCC(avi, "LIST");
    const qsizetype strlSize = avi.size();
    Put32(avi, 0);
    PutFourCC(avi, "strl");
    PutFourCC(avi, "strh");
    Put32(avi, 56);
    PutFourCC(avi, "vids");
    PutFourCC(avi, "MJPG");
    Put32(avi, 0);                       // flags
    Put16(avi, 0);                       // priority
    Put16(avi, 0);                       // language
    Put32(avi, 0);                       // initial frames
    Put32(avi, 1);                       // scale
    Put32(avi, 1);                       // rate: one frame per second
    Put32(avi, 0);                       // start
    Put32(avi, uint32_t(seconds));       // length in frames
    Put32(avi, largest + 8);             // suggested buffer size
    Put32(avi, 0xFFFFFFFF);              // quality: default
    Put32(avi, 0);                       // sample size: varies
    Put16(avi, 0);
    Put16(avi, 0);
    Put16(avi, kWidth);
    Put16(avi, kHeight);
    PutFourCC(avi, "strf");
    Put32(avi, 40);
    Put32(avi, 40);                      // BITMAPINFOHEADER size
    Put32(avi, kWidth);
    Put32(avi, kHeight);
    Put16(avi, 1);                       // planes
    Put16(avi, 24);                      // bits per pixel
    PutFourCC(avi, "MJPG");
    Put32(avi, uint32_t(kWidth * kHeight * 3));
    for (int i = 0; i < 4; ++i)
        Put32(avi, 0);
    Patch32(avi, strlSize, uint32_t(avi.size() - strlSize - 4));
    Patch32(avi, hdrlSize, uint32_t(avi.size() - hdrlSize - 4));

    // The frames, then the index with each frame's place in the movie list.
    PutFourCC(avi, "LIST");
    const qsizetype moviSize = avi.size();
    Put32(avi, 0);
    const qsizetype moviStart = avi.size();
    PutFourCC(avi, "movi");
    std::vector<std::pair<uint32_t, uint32_t>> index;
    for (const QByteArray& f : frames) {
        index.emplace_back(uint32_t(avi.size() - moviStart), uint32_t(f.size()));
        PutFourCC(avi, "00dc");
        Put32(avi, uint32_t(f.size()));
        avi.append(f);
        if (f.size() % 2)
            avi.append('\0');
    }
    Patch32(avi, moviSize, uint32_t(avi.size() - moviSize - 4));
    PutFourCC(avi, "idx1");
    Put32(avi, uint32_t(index.size() * 16));
    for (const auto& [offset, size] : index) {
        PutFourCC(avi, "00dc");
        Put32(avi, 0x10);                // key frame
        Put32(avi, offset);
        Put32(avi, size);
    }
    Patch32(avi, 4, uint32_t(avi.size() - 8));

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QString("cannot write %1: %2").arg(path, out.errorString()));
    if (out.write(avi) != avi.size() || !out.commit())
        return fail(QString("cannot write %1: %2").arg(path, out.errorString()));
    return true;
}

} // namespace bb::samplevideo

// The sample video tool writes an AVI file whose header, stream and index
// agree: one JPEG frame per second, every frame indexed as a key frame.
#include "tools/samplevideo/SampleVideo.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace bb {
namespace {

// Reads four bytes at `at` as a little-endian value by walking from byte at + 3 down to at and
// shifting left by 8 each step, so bytes 01 00 00 00 give 1; callers keep at + 3 inside the array.
uint32_t Le32(const QByteArray& b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

TEST(SampleVideoTest, EverySecondIsOneIndexedJpegFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Pelorin Video.avi");
    const int seconds = 30;
    ASSERT_TRUE(samplevideo::WriteSampleVideo(path, seconds));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avi = f.readAll();

    ASSERT_GT(avi.size(), 200);
    EXPECT_EQ(avi.left(4), "RIFF");
    EXPECT_EQ(avi.mid(8, 4), "AVI ");
    // The RIFF size field counts every byte after the first eight, which hold the "RIFF" tag and
    // the size itself.
    EXPECT_EQ(Le32(avi, 4), uint32_t(avi.size() - 8));
    const qsizetype avih = avi.indexOf("avih");
    ASSERT_GT(avih, 0);
    // Skipping the tag and chunk size (8 bytes) reaches the microseconds-per-frame field; avih +
    // 24 is the total-frames field, 16 bytes into the header data.
    EXPECT_EQ(Le32(avi, avih + 8), 1000000u) << "one frame per second";
    EXPECT_EQ(Le32(avi, avih + 24), uint32_t(seconds));

    const qsizetype movi = avi.indexOf("movi");
    // Searching from the end finds the trailing index even if those four bytes also occur inside
    // JPEG data.
    const qsizetype idx1 = avi.lastIndexOf("idx1");
    ASSERT_GT(movi, 0);
    ASSERT_GT(idx1, movi);
    // Each index entry is 16 bytes (id, flags, offset, size), so 30 frames give a 480-byte chunk.
    ASSERT_EQ(Le32(avi, idx1 + 4), uint32_t(seconds * 16));
    for (int i = 0; i < seconds; ++i) {
        const qsizetype entry = idx1 + 8 + i * 16;
        EXPECT_EQ(avi.mid(entry, 4), "00dc");
        // 0x10 is the AVI index flag that marks a key frame.
        EXPECT_EQ(Le32(avi, entry + 4), 0x10u) << "key frame";
        // The index offsets count from the "movi" tag, so adding them to `movi` lands on each
        // chunk's "00dc" id.
        const qsizetype chunk = movi + Le32(avi, entry + 8);
        const uint32_t size = Le32(avi, entry + 12);
        ASSERT_EQ(avi.mid(chunk, 4), "00dc") << i;
        ASSERT_EQ(Le32(avi, chunk + 4), size) << i;
        // The JPEG bytes start after the chunk's 8-byte header of id and size.
        const QByteArray jpeg = avi.mid(chunk + 8, size);
        QImage frame;
        ASSERT_TRUE(frame.loadFromData(jpeg, "JPG")) << i;
        EXPECT_EQ(frame.size(), QSize(samplevideo::kWidth, samplevideo::kHeight));
    }
}

TEST(SampleVideoTest, FramesChangeWithTheChapters)
{
    // 605 ends "Filleting and Skinning"; 606 is shared and shows "Cooking Tips",
    // which still runs at 650; 100 lies between two chapters.
    const QImage a = samplevideo::DrawFrame(605, 1280);
    const QImage b = samplevideo::DrawFrame(606, 1280);
    const QImage c = samplevideo::DrawFrame(650, 1280);
    const QImage gap = samplevideo::DrawFrame(100, 1280);
    // Pixel (2, 2) is read as the frame's chapter colour.
    EXPECT_NE(a.pixel(2, 2), b.pixel(2, 2));
    EXPECT_EQ(b.pixel(2, 2), c.pixel(2, 2));
    EXPECT_NE(gap.pixel(2, 2), a.pixel(2, 2));
}

TEST(SampleVideoTest, AnUnwritablePlaceIsReported)
{
    QString error;
    // The file's folder does not exist, so the write must fail and fill the optional error text.
    EXPECT_FALSE(samplevideo::WriteSampleVideo("/nonexistent-folder/x/Pelorin Video.avi", 3, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace bb

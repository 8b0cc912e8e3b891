#pragma once
// The cooking video "Pelorin Video.avi" and its table of chapters. A chapter
// is a stretch of seconds from the video's start; the stretches are not
// contiguous and two of them share a second, as the video was cut.
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

inline const std::string kVideoFileName = "Pelorin Video.avi";

inline const std::string kVideoMissingMessage =
    "The video needs Brinebook CD to run. If you wish to see the video without the CD present in "
    "the computer, reinstall the program with option to run the video from the hard drive.";

struct VideoChapter {
    const char* Title;
    int32_t Start;   // seconds
    int32_t End;     // seconds
};

// The twelve chapters in list order; the first plays the whole video.
const std::vector<VideoChapter>& ChapterTable();

// The text, tag and key of a chapter row: eight blanks and the title; the
// start second, a blank and the end second; the title.
std::string ChapterRowText(const std::string& title);
std::string ChapterRowTag(int32_t start, int32_t end);

} // namespace bb

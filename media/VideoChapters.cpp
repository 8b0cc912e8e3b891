// The video's chapter table and the text of chapter rows.
#include "media/VideoChapters.h"

namespace bb {

const std::vector<VideoChapter>& ChapterTable()
{
    // A function-local static is built on the first call and the same vector is returned for the
    // rest of the run.
    static const std::vector<VideoChapter> table = {
        {"Play All (21 min. 18 s.)", 0, 1278},
        {"Enjoying Seafood", 0, 99},
        {"Why Fresh Seafood", 101, 205},
        {"Varieties of Seafood", 206, 248},
        {"Selecting Your Seafood", 251, 384},
        {"Filleting and Skinning", 385, 606},
        {"Cooking Tips", 606, 699},
        {"Cooking Techniques", 700, 834},
        {"Sauteing", 835, 987},
        {"Broiling", 988, 1067},
        {"Baking", 1068, 1144},
        {"Things to Remember", 1145, 1278},
    };
    return table;
}

std::string ChapterRowText(const std::string& title)
{
    // "Baking" becomes "        Baking", with eight leading blanks.
    return std::string(8, ' ') + title;
}

std::string ChapterRowTag(int32_t start, int32_t end)
{
    // A chapter from 1068 to 1144 gives the tag "1068 1144".
    return std::to_string(start) + " " + std::to_string(end);
}

} // namespace bb

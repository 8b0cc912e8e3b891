#include "editor/Artwork.h"

#include "main_window/MainWindow.h"
#include "platform/FilePath.h"
#include "platform/Cp1252.h"
#include "store/FileSystem.h"

namespace bb {

QPixmap ArtPicture(MainWindow& main, const std::string& name)
{
    QPixmap p;
    try {
        if (main.strPath().empty())
            return p;
        std::string path = main.strPath() + "art/" + name + ".png";
        if (main.fso) {
            path = main.fso->Resolve(path);
            if (!main.fso->FileExists(path))
                return p;
        }
        p.load(PathName(path));
    } catch (...) {
        p = QPixmap();
    }
    return p;
}

} // namespace bb

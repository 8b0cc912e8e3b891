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

#include "platform/PictureButton.h"

namespace bb {

bool LoadButtonPictures(MainWindow& main, PictureButton& button, const std::string& name)
{
    const QPixmap normal = ArtPicture(main, name + "_normal");
    if (normal.isNull())
        return false;
    button.SetPicture(normal);
    const QPixmap down = ArtPicture(main, name + "_pressed");
    if (!down.isNull())
        button.SetDownPicture(down);
    const QPixmap disabled = ArtPicture(main, name + "_disabled");
    if (!disabled.isNull())
        button.SetDisabledPicture(disabled);
    return true;
}

} // namespace bb

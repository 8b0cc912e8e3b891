/*
 * Builds "<data folder>art/<name>.png", resolves it through the file system service when there is
 * one, and loads it; every failure yields a null pixmap. Picture buttons get their normal picture
 * first, then the pressed and disabled ones if present.
 */
#include "editor/Artwork.h"

#include "editor/EditorHost.h"
#include "platform/FilePath.h"
#include "platform/PictureButton.h"
#include "store/FileSystem.h"

namespace bb {

QPixmap ArtPicture(EditorServices& host, const std::string& name)
{
    QPixmap p;
    try {
        const std::string folder = host.strPath();
        if (folder.empty())
            return p;
        std::string path = folder + "art/" + name + ".png";
        // Without a file system service the path is loaded as built, with no existence check.
        if (FileSystemService* fso = host.Files()) {
            path = fso->Resolve(path);
            if (!fso->FileExists(path))
                return p;
        }
        p.load(PathName(path));
    } catch (...) {
        p = QPixmap();
    }
    return p;
}

bool LoadButtonPictures(EditorServices& host, PictureButton& button, const std::string& name)
{
    const QPixmap normal = ArtPicture(host, name + "_normal");
    // Checked before any setter runs, so a missing normal picture leaves the button exactly as it
    // was.
    if (normal.isNull())
        return false;
    button.SetPicture(normal);
    const QPixmap down = ArtPicture(host, name + "_pressed");
    if (!down.isNull())
        button.SetDownPicture(down);
    const QPixmap disabled = ArtPicture(host, name + "_disabled");
    if (!disabled.isNull())
        button.SetDisabledPicture(disabled);
    return true;
}

} // namespace bb

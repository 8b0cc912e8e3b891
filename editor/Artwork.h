#pragma once
// The pictures of the editor's windows, from the data folder's "art/" folder
// as the main window loads its own.
#include <QPixmap>

#include <string>

namespace bb {

class EditorServices;
class PictureButton;

// The picture `name` (without ".png", e.g. "choice_ibEdit_normal") from the
// data folder's art folder; a null pixmap when there is no data folder or the
// file is missing or unreadable.
QPixmap ArtPicture(EditorServices& host, const std::string& name);

// Gives a picture button its pictures "<name>_normal", "<name>_pressed" and
// "<name>_disabled" from the art folder. False (the button unchanged) when
// the normal picture is missing; a missing pressed or disabled one is skipped.
bool LoadButtonPictures(EditorServices& host, PictureButton& button, const std::string& name);

} // namespace bb

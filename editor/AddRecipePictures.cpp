// The recipe editor's picture: the preview with its Assign and Remove
// buttons, and the picture step of saving, which copies the chosen file into
// the local picture folder under the recipe's number.
//
// The picture step never leaves the recipe without the picture it had until
// the new one is in place: the chosen file is copied to a temporary name in
// the picture folder, renamed over the target, and only then are the
// recipe's other picture files (the other extensions) removed. A copy that
// fails changes nothing but shows "Could not copy the picture." and why.
#include "editor/AddRecipeWindow.h"

#include "editor/Artwork.h"
#include "editor/EditorHost.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/OpenFileDialog.h"
#include "platform/PictureButton.h"
#include "platform/Util.h"
#include "store/FileSystem.h"
#include "store/Guarded.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QFile>
#include <QFont>
#include <QImageReader>

#include <filesystem>
#include <random>

namespace bb {

namespace fs = std::filesystem;

namespace {

const char* const kPictureExtensions[] = {".jpg", ".bmp", ".gif"};

// A picture file read whole; null when it is missing or cannot be decoded.
QPixmap ReadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// The same file under two names (or the same name); false when either is missing.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code ec;
    return fs::equivalent(fs::path(a), fs::path(b), ec) && !ec;
}

} // namespace

void AddRecipeWindow::CreatePictureControls()
{
    imgPicPreview = new ImageBox(this);
    imgPicPreview->SetStretch(true);
    Place(imgPicPreview, 8160, 90, 1455, 1335);

    shpPic = new Shape(this);
    Place(shpPic, 8160, 120, 1455, 1335);

    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    ibAssignPicture = new PictureButton(this);
    ibAssignPicture->setFont(font);
    ibAssignPicture->SetCaptionColor(Qt::black);
    Place(ibAssignPicture, 8280, 2910, 1380, 705);

    ibRemovePicture = new PictureButton(this);
    ibRemovePicture->setFont(font);
    ibRemovePicture->SetCaptionColor(Qt::black);
    ibRemovePicture->SetCaption("Remove Picture");
    ibRemovePicture->setToolTip("Remove Picture");
    ibRemovePicture->hide();
    Place(ibRemovePicture, 8280, 3960, 1350, 705);

    // Captions are drawn over the pictures' plain faces.
    LoadButtonPictures(host_, *ibAssignPicture, "editor_ibAssignPicture");
    LoadButtonPictures(host_, *ibRemovePicture, "editor_ibRemovePicture");
}

void AddRecipeWindow::ConnectPictureControls()
{
    connect(ibAssignPicture, &PictureButton::Click, this, [this] { Guarded([&] { ibAssignPicture_Click(); }); });
    connect(ibRemovePicture, &PictureButton::Click, this, [this] { Guarded([&] { ibRemovePicture_Click(); }); });
}

void AddRecipeWindow::NewPictureFileName(const std::string& v)
{
    strNewPictureFileName = v;
    if (v.empty()) {
        ibAssignPicture->SetCaption("Assign Picture");
        ibAssignPicture->setToolTip("Assign a picture to this recipe");
        ibRemovePicture->hide();
    } else {
        ibAssignPicture->SetCaption("Change Picture");
        ibAssignPicture->setToolTip("Change assigned picture");
        ibRemovePicture->show();
    }
    PictureChanged = true;
}

std::string AddRecipeWindow::PictureTarget(int32_t n, const std::string& extension) const
{
    return host_.strCustomPicturePath() + std::to_string(n) + extension;
}

void AddRecipeWindow::ShowPreview(const std::string& path)
{
    ShowPreviewPicture(ReadPicture(FromCp1252(path)));
}

void AddRecipeWindow::ShowPreviewPicture(const QPixmap& picture)
{
    const TwipsRect frame = ControlRect(shpPic);
    imgPicPreview->SetStretch(true);
    imgPicPreview->SetPicture(picture);
    // The picture's own size in twips at the screen's resolution, scaled to
    // fill the frame one way and fit it the other, centred. A picture with no
    // size cannot be scaled: the preview stays empty on the frame.
    double h = picture.isNull() ? 0 : picture.height() * TwipsPerPixelY();
    double w = picture.isNull() ? 0 : picture.width() * TwipsPerPixelX();
    double left = frame.left, top = frame.top;
    if (!Util::FitInBox(frame.height, frame.width, h, w, frame.left, frame.top, left, top)) {
        imgPicPreview->ClearPicture();
        MoveTwips(imgPicPreview, frame.left, frame.top, frame.width, frame.height);
        return;
    }
    MoveTwips(imgPicPreview, float(left), float(top), float(w), float(h));
}

void AddRecipeWindow::ibAssignPicture_Click()
{
    host_.SoundClick();
    for (;;) {
        if (imgPicPreview->HasPicture() &&
            Msgs().MsgBox("The Recipe already has a pictue assigned. Do you want to overwrite it?",
                          MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // Cancel keeps whatever was assigned before.
        const std::optional<QString> chosen =
            OpenFiles().OpenFile(this, "Open", "Pictures (*.bmp *.jpg *.gif)");
        if (!chosen || chosen->isEmpty())
            return;
        const std::string extension = ToCp1252(chosen->right(4).toLower());
        const bool known = extension == ".bmp" || extension == ".jpg" || extension == ".gif";
        // A file that cannot be shown is as unusable as one of another type.
        const QPixmap picture = known ? ReadPicture(*chosen) : QPixmap();
        if (picture.isNull()) {
            Msgs().MsgBox("Invalid file type. Please try another file.", MsgButtons::OK);
            continue;
        }
        ShowPreviewPicture(picture);
        strPictureSource = QFile::encodeName(*chosen).toStdString();
        NewPictureFileName(PictureTarget(RecipeNumber, extension));
        return;
    }
}

void AddRecipeWindow::ibRemovePicture_Click()
{
    host_.SoundClick();
    if (Msgs().MsgBox("Are you sure you want to remove picture from this recipe?", MsgButtons::YesNo) !=
        MsgResult::Yes)
        return;
    strPictureSource.clear();
    NewPictureFileName("");
    ShowPreviewPicture(QPixmap());
}

// ---------------------------------------------------------------------------
// The picture step of saving
// ---------------------------------------------------------------------------

void AddRecipeWindow::SavePicture()
{
    const int32_t n = RecipeNumber;
    const std::string number = std::to_string(n);
    FileSystemService* fso = host_.Files();
    const std::string folder = host_.strCustomPicturePath();
    const std::string target = strNewPictureFileName;

    std::string old;
    Guarded([&] { old = host_.CheckForAPicture(number); });

    // The recipe's picture files in the local folder other than `keep`
    // (read-only ones too); errors are passed over.
    const auto removeOthers = [&](const std::string& keep) {
        for (const char* ext : kPictureExtensions) {
            std::string path = folder + number + ext;
            if (fso)
                Guarded([&] { path = fso->Resolve(path); });
            std::error_code ec;
            if (!fs::is_regular_file(path, ec) || path == keep || SameFile(path, keep))
                continue;
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(path, ec);
        }
    };

    if (target.empty()) {
        removeOthers("");
        Guarded([&] { host_.RemoveFromAllWithPicture(n); });
    } else if (strPictureSource.empty() || SameFile(strPictureSource, old)) {
        // Nothing new was chosen, or the file chosen is the recipe's picture
        // already: the files stay as they are.
        if (!old.empty())
            Guarded([&] { host_.AddToAllWithPicture(n); });
    } else {
        bool copied = false;
        // Why the copy failed, as the run time's errors describe it.
        std::string reason = RuntimeError::StandardDescription(75);
        Guarded([&] {
            std::error_code ec;
            fs::create_directories(fs::path(folder), ec);
            if (SameFile(strPictureSource, target)) {
                copied = true;   // the chosen file lies where it goes
                return;
            }
            if (!fso)
                return;
            std::random_device rd;
            const std::string temp = folder + "." + number + ".picture-" + std::to_string(rd());
            try {
                fso->CopyFile(strPictureSource, temp, true);
                fs::rename(fs::path(temp), fs::path(target), ec);
                copied = !ec;
                if (ec)
                    reason = RuntimeError::StandardDescription(
                        ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ? 70 : 75);
            } catch (const RuntimeError& e) {
                reason = e.description;
            } catch (...) {
            }
            if (!copied) {
                std::error_code ignored;
                fs::remove(fs::path(temp), ignored);
            }
        });
        if (copied) {
            removeOthers(target);
            Guarded([&] { host_.AddToAllWithPicture(n); });
        } else {
            Msgs().MsgBox("Could not copy the picture.\n" + reason, MsgButtons::OK);
        }
    }

    // The selected row of the second list shows whether its recipe has a
    // picture, and so does the list model's item behind it, which the next
    // redraw of the page reads.
    Guarded([&] {
        ListView* list = host_.lvwX2();
        const int32_t selected = host_.SelectedRecipeIn_lvwX2();
        if (!list || selected < 1)
            return;
        const int row = list->SelectedIndex();
        const bool has = !host_.CheckForAPicture(std::to_string(selected)).empty();
        const int16_t icon = has ? 2 : 0;   // "Camera"
        if (VirtualList* model = host_.VList2())
            if (VirtualListItem* item = model->Item("k" + std::to_string(selected)))
                item->Icon = icon;
        list->Row(row).SmallIcon = icon;
        if (has)
            list->RefreshRow(row);
        else
            host_.RefreshLvwX(2);
    });
    Guarded([&] { host_.CurrentRecipe(n); });
}

} // namespace bb

// The choice dialog: captions and states from the current recipe, and the
// five buttons.
#include "editor/AddChoiceDialog.h"
#include "store/Guarded.h"

#include "editor/AddRecipeWindow.h"
#include "editor/Artwork.h"
#include "editor/EditorHost.h"
#include "platform/PictureButton.h"
#include "platform/ScreenMetrics.h"
#include "platform/Util.h"

#include <QFont>
#include <QPalette>
#include <QString>

namespace bb {

// Builds a fixed-size modal dialog from its design size in twips: at the fallback of 15 twips per
// pixel, 7185 by 5025 twips gives 479 by 335 pixels.
AddChoiceDialog::AddChoiceDialog(EditorHost& host)
    : QDialog(host.Window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setWindowTitle("Brinebook");
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xDC, 0xE8, 0xF0));   // pale sea blue
    setPalette(pal);

    ScreenMetrics* m = host_.Metrics();
    const double tppX = m ? m->TwipsPerPixelX() : 15.0;
    const double tppY = m ? m->TwipsPerPixelY() : 15.0;
    setFixedSize(int(kDesignWidth / tppX), int(kDesignHeight / tppY));

    // Turns each button's design rectangle into pixels by truncating division. For example, Cancel
    // at 2730, 3990, 1725, 465 twips becomes 182, 266, 115, 31 pixels at 15 twips per pixel.
    const auto make = [&](const QString& caption, const char* family, float left, float top,
                          float width, float height) {
        auto* b = new PictureButton(this);
        b->SetCaption(caption);
        b->SetCaptionColor(Qt::black);
        QFont f(family, 12);
        f.setBold(true);
        b->setFont(f);
        b->setGeometry(int(left / tppX), int(top / tppY), int(width / tppX), int(height / tppY));
        return b;
    };
    // The favorites, edit and delete captions start blank; Form_Activate writes them for the
    // current recipe.
    ibAddToFavorites = make("", "Arial", 240, 630, 6750, 540);
    ibAddNewRecipe = make("Create New Recipe", "Arial", 240, 1290, 6765, 540);
    ibEdit = make("", "Arial", 180, 2310, 6795, 540);
    ibDelete = make("", "Arial", 240, 2970, 6780, 540);
    CancelButton = make("Cancel", "Tahoma", 2730, 3990, 1725, 465);

    // Every click runs its handler inside Guarded.
    const auto on = [this](PictureButton* b, void (AddChoiceDialog::*handler)()) {
        connect(b, &PictureButton::Click, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    // The artwork loads after setFixedSize, so the background picture is scaled to the dialog's
    // final size.
    LoadArtwork();

    on(ibAddToFavorites, &AddChoiceDialog::ibAddToFavorites_Click);
    on(ibAddNewRecipe, &AddChoiceDialog::ibAddNewRecipe_Click);
    on(ibEdit, &AddChoiceDialog::ibEdit_Click);
    on(ibDelete, &AddChoiceDialog::ibDelete_Click);
    on(CancelButton, &AddChoiceDialog::CancelButton_Click);

    Form_Load();
}

void AddChoiceDialog::LoadArtwork()
{
    // A missing picture leaves its control as it is: the pale background, a
    // flat button face.
    const QPixmap background = ArtPicture(host_, "choice_background");
    if (!background.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(background.scaled(size())));
        setPalette(pal);
    }
    // The captions are drawn over the pictures, black on their light faces.
    const std::pair<PictureButton*, const char*> buttons[] = {
        {ibAddToFavorites, "ibAddToFavorites"}, {ibAddNewRecipe, "ibAddNewRecipe"},
        {ibEdit, "ibEdit"},                     {ibDelete, "ibDelete"},
        {CancelButton, "CancelButton"},
    };
    for (const auto& [b, name] : buttons)
        LoadButtonPictures(host_, *b, std::string("choice_") + name);
}

void AddChoiceDialog::Form_Load()
{
    CenterIt();
}

void AddChoiceDialog::CenterIt()
{
    Util::CenterOnWorkArea(this);
}

// Reads the current recipe number once. Buttons get state 0 when their action applies and state 2
// when it does not.
void AddChoiceDialog::Form_Activate()
{
    const int n = host_.CurrentRecipe();
    const QString num = QString::number(n);
    if (n >= 1) {
        bool favorite = false;
        // If the lookup fails, favorite stays false and the button offers Add.
        Guarded([&] { favorite = host_.IsInFavorites(n); });
        if (favorite) {
            ibAddToFavorites->SetCaption("&Remove Recipe #" + num + " From Favorites");
            AddMode = false;
        } else {
            ibAddToFavorites->SetCaption("&Add Recipe #" + num + " To Favorites");
            AddMode = true;
        }
        ibAddToFavorites->SetState(0);
    } else {
        // No recipe is current (-1, or 0 before any was chosen).
        ibAddToFavorites->SetState(2);
    }

    bool changeable = false;
    // This check runs even when n is below 1; the host decides. If it fails, changeable stays
    // false and Edit and Delete get state 2 with their captions left as they were.
    Guarded([&] { changeable = host_.RecipeCanBeChanged(n); });
    if (changeable) {
        ibDelete->SetCaption("&Delete Recipe #" + num);
        ibEdit->SetCaption("&Edit Recipe #" + num);
        ibDelete->SetState(0);
        ibEdit->SetState(0);
    } else {
        ibDelete->SetState(2);
        ibEdit->SetState(2);
    }
}

// done() ends the modal loop before the clicked handler acts, so the dialog is already closed when
// the host opens an editor or changes the recipe.
void AddChoiceDialog::Unload()
{
    done(QDialog::Accepted);
    hide();
}

void AddChoiceDialog::CancelButton_Click()
{
    host_.SoundClick();
    Unload();
}

void AddChoiceDialog::ibAddNewRecipe_Click()
{
    host_.SoundClick();
    Unload();
    // The editor comes from the host, and is shown, raised and activated so it appears in front.
    AddRecipeWindow& editor = host_.frmAddRecipe_Load();
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void AddChoiceDialog::ibAddToFavorites_Click()
{
    host_.SoundClick();
    Unload();
    // The current recipe is read again here, and nothing happens below 1. AddMode is the value the
    // last Form_Activate set for that recipe.
    const int n = host_.CurrentRecipe();
    if (n < 1)
        return;
    if (AddMode)
        host_.AddToFavorites(n);
    else
        host_.RemoveFromFavorites(n);
}

void AddChoiceDialog::ibEdit_Click()
{
    host_.SoundClick();
    Unload();
    // No check is made here; this button is usable only after Form_Activate found the recipe
    // changeable.
    host_.EditRecipe(host_.CurrentRecipe());
}

void AddChoiceDialog::ibDelete_Click()
{
    host_.SoundClick();
    Unload();
    host_.DeleteRecipe(host_.CurrentRecipe(), true, false);
}

} // namespace bb

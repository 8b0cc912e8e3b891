#pragma once
// The choice dialog of the "Add/Remove Recipes" command: four large buttons
// that add the current recipe to "MY FAVORITES" or remove it, create a new
// recipe, edit or delete the current recipe, and Cancel.
//
// The dialog is modal. Every button closes it first and then acts; the main
// window creates it afresh for each showing (frmAddChoice_ShowModal), so each
// opening starts from the design captions and Form_Activate fills them in.
// Edit and Delete are usable only for a recipe that exists and that the user
// may change (the user's own, or any recipe in edit mode).
#include <QDialog>

namespace bb {

class EditorHost;
class PictureButton;

class AddChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // A child of the host's window.
    explicit AddChoiceDialog(EditorHost& host);

    // Design size of the dialog, twips.
    static constexpr float kDesignWidth = 7185;
    static constexpr float kDesignHeight = 5025;

    // True when the favorites button adds the current recipe, false when it
    // removes it.
    bool AddMode = false;

    PictureButton* ibAddToFavorites = nullptr;
    PictureButton* ibAddNewRecipe = nullptr;   // "Create New Recipe"
    PictureButton* ibEdit = nullptr;
    PictureButton* ibDelete = nullptr;
    PictureButton* CancelButton = nullptr;     // "Cancel"

    // Centres the dialog on the screen's work area.
    void CenterIt();
    // Sets the captions and states from the current recipe.
    void Form_Activate();

    void CancelButton_Click();
    void ibAddNewRecipe_Click();
    void ibAddToFavorites_Click();
    void ibEdit_Click();
    void ibDelete_Click();

private:
    void Form_Load();
    // Background and button pictures from the art folder.
    void LoadArtwork();
    // Closes (unloads) the dialog; the button then acts.
    void Unload();

    EditorHost& host_;
};

} // namespace bb

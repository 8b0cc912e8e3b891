/*
 * Stands in for the main window as the editor's host, keeping recipes in a number-keyed map, a
 * record count, a current recipe, favorites and a reading-pane lock flag in plain fields. The
 * recipe editor is created on first request by frmAddRecipe_Load, reused afterwards and deleted
 * with the host. The store commands read and write the map directly, and the writable flag makes
 * writes fail. Services the editor could ask for, such as files, waiting and lists, answer with
 * null or do nothing.
 */
#pragma once
// The main window as the recipe editor and the choice dialog see it: recipes
// in memory (1..4 stock, the user's after them), "MY FAVORITES", a current
// recipe, a reading pane that the editor locks, and an owner window.
#include "editor/AddRecipeWindow.h"
#include "editor/EditorHost.h"
#include "platform/Cp1252.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "store/RuntimeError.h"
#include "tests/support/FakeServices.h"

#include <QWidget>

#include <map>
#include <set>
#include <string>

namespace bb::test {

class FakeEditorHost : public EditorHost {
public:
    struct Recipe {
        std::string title;
        std::string rtf;
    };
    static constexpr int32_t kStock = 4;

    QWidget window;                       // the main window
    ScriptedMessages messages;
    FixedScreenMetrics metrics;
    std::map<int32_t, Recipe> recipes;    // a missing number is a deleted recipe
    // Counts every number ever used, deleted ones included, so it can exceed the map's size.
    int32_t total = kStock;               // TotalNumRecords
    int32_t current = -1;
    bool editMode = false;
    bool writable = true;                 // false: every store write fails
    std::set<int> favorites;
    bool paneLocked = false;              // the reading pane may not edit its recipe
    AddRecipeWindow* editor = nullptr;    // frmAddRecipe

    // The host owns the editor that frmAddRecipe_Load allocates with new.
    ~FakeEditorHost() override { delete editor; }

    // ---- EditorServices ----
    void SoundClick() override {}
    ScreenMetrics* Metrics() override { return &metrics; }
    MessageService& Messages() override { return messages; }
    WaitService* Wait() override { return nullptr; }
    QWidget* Window() override { return &window; }
    FileSystemService* Files() override { return nullptr; }
    std::string strPath() override { return {}; }
    std::string CurrentDirectory() override { return {}; }

    // ---- EditorPaneHost ----
    int32_t CurrentRecipe() override { return current; }
    void CurrentRecipe(int32_t n) override
    {
        // Accepts -1 through total: with total 6, CurrentRecipe(6) is kept and 7 throws error 63.
        if (n < -1 || n > total)
            throw RuntimeError(63, "Bad Recipe Number");
        current = n;
    }
    int32_t TotalNumRecords() override { return total; }
    std::string GetRecipeRTF(int32_t n) override
    {
        const auto it = recipes.find(n);
        // A deleted or never-created number throws instead of returning empty text.
        if (it == recipes.end())
            throw RuntimeError(63);
        return it->second.rtf;
    }
    // Stock recipe 3 is changeable only in edit mode; user recipe 5 only while it is still in the
    // map.
    bool RecipeCanBeChanged(int32_t n) override { return recipes.count(n) && (n > kStock || editMode); }
    bool SavePendingInPlaceEdit() override { return true; }
    void InPlaceEdit(bool) override {}
    void RefreshPaneLock() override
    {
        // The lock holds only while the editor is shown on a number within total, so a
        // RecipeNumber above total leaves the pane unlocked.
        paneLocked = editor && editor->isVisible() && editor->RecipeNumber <= total;
    }
    void FormatFirstLine(RichTextBox*) override {}
    void ShowCurRecipePicture() override {}
    RichTextBox* rtbSee() override { return nullptr; }
    float ReadingPaneWidth() override { return 0; }
    void SetRtbFontSize(RichTextBox*, int&) override {}

    // ---- EditorRecipeCommands ----
    bool AddRecipe() override
    {
        // Without an editor or with writes disabled, nothing is stored and total stays as it was.
        if (!editor || !writable)
            return false;
        // Takes the next number: with total 4, the new recipe becomes 5, with its title converted
        // by ToCp1252, and turns current.
        recipes[++total] = {ToCp1252(editor->rtbTitle->Text()), editor->rtbRecipe->TextRTF()};
        current = total;
        return true;
    }
    bool UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title) override
    {
        // Only replaces an existing recipe and never changes total.
        if (!writable || !recipes.count(n))
            return false;
        recipes[n] = {title, rtf};
        return true;
    }
    void EditRecipe(int32_t n) override
    {
        // A recipe that cannot be changed silently opens nothing.
        if (RecipeCanBeChanged(n))
            frmAddRecipe_Load().LoadRecipeToUpdate(n);
    }
    bool DeleteRecipe(int32_t n, bool ProtectStock, bool) override
    {
        // With ProtectStock, recipes 1..4 are refused unless in edit mode. A deletion leaves a gap
        // rather than renumbering, since total is untouched.
        if (!recipes.count(n) || (ProtectStock && n <= kStock && !editMode))
            return false;
        recipes.erase(n);
        favorites.erase(n);
        return true;
    }
    AddRecipeWindow*& frmAddRecipe() override { return editor; }
    AddRecipeWindow& frmAddRecipe_Load() override
    {
        // Repeated calls return the same editor until someone resets the pointer.
        if (!editor)
            editor = new AddRecipeWindow(*this);
        return *editor;
    }
    bool SettleEditorWork(const std::string&) override { return true; }

    // ---- EditorPictureHost ----
    bool IsInFavorites(int n) override { return favorites.count(n) > 0; }
    void AddToFavorites(int n) override { favorites.insert(n); }
    void RemoveFromFavorites(int n) override { favorites.erase(n); }
    std::string CheckForAPicture(const std::string&) override { return {}; }
    void AddToAllWithPicture(int) override {}
    void RemoveFromAllWithPicture(int) override {}
    std::string strCustomPicturePath() override { return {}; }

    // ---- EditorListHost ----
    ListView* lvwX2() override { return nullptr; }
    VirtualList* VList2() override { return nullptr; }
    int32_t SelectedRecipeIn_lvwX2() override { return -1; }
    void RefreshLvwX(int) override {}

    // ---- EditorPrintHost ----
    RichTextBox* rtbT() override { return nullptr; }
    void PrintIt(bool) override {}
};

} // namespace bb::test

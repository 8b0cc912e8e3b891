// The store and the categories, seen from the main window: the store's
// paths, counts and recipes, the categories file, "MY FAVORITES" and the set
// of recipes with pictures. The categories ask their redraws of the window
// through CategoryHost.
#include "main_window/MainWindow.h"

#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

namespace bb {

namespace {
// Shared empty text for the path accessors below: they return references, so without a Store they
// need a string that outlives the call, which a local temporary would not.
const std::string kNoText;
}

// Each path accessor gives a reference into the Store's own string, or the empty kNoText when
// there is no Store, so callers read "" instead of failing.
const std::string& MainWindow::strPath() const { return Store ? Store->strPath : kNoText; }
const std::string& MainWindow::strPathCD() const { return Store ? Store->strPathCD : kNoText; }
const std::string& MainWindow::strStockPicturePath() const
{
    return Store ? Store->strStockPicturePath : kNoText;
}
const std::string& MainWindow::strCustomPicturePath() const
{
    return Store ? Store->strCustomPicturePath : kNoText;
}
const std::string& MainWindow::strSearchQDBFileName() const
{
    return Store ? Store->strSearchQDBFileName : kNoText;
}
const std::string& MainWindow::strSearchINDFileName() const
{
    return Store ? Store->strSearchINDFileName : kNoText;
}
// Without a Store both counts are 0.
int32_t MainWindow::OriginalNumRecords() { return Store ? Store->OriginalNumRecords : 0; }
int32_t MainWindow::TotalNumRecords() const { return Store ? Store->TotalNumRecords : 0; }
std::string MainWindow::GetRecipeTitle(int32_t RecipeNum)
{
    return Store ? Store->GetRecipeTitle(RecipeNum) : std::string();
}
// Unlike GetRecipeTitle, which gives empty text without a Store, this raises RuntimeError 63 "Bad
// Recipe Number" in that case.
std::string MainWindow::GetRecipeRTF(int32_t RecipeNum)
{
    if (!Store)
        throw RuntimeError(63, "Bad Recipe Number");
    return Store->GetRecipeRTF(RecipeNum);
}

// The category calls here do nothing when objCategories is null, and the questions (IsInFavorites,
// HasPicture) then answer false.
void MainWindow::LoadCategories()
{
    if (objCategories)
        objCategories->LoadCategories();
}
void MainWindow::UpdateCategoryFile()
{
    if (objCategories)
        objCategories->UpdateCategoryFile();
}
bool MainWindow::IsInFavorites(int RecipeNum)
{
    return objCategories && objCategories->IsInFavorites(RecipeNum);
}
void MainWindow::AddToFavorites(int RecipeNum)
{
    if (objCategories)
        objCategories->AddToFavorites(RecipeNum);
}
void MainWindow::RemoveFromFavorites(int RecipeNum)
{
    if (objCategories)
        objCategories->RemoveFromFavorites(RecipeNum);
}
bool MainWindow::HasPicture(const std::string& RecipeNumText)
{
    return objCategories && objCategories->HasPicture(RecipeNumText);
}
void MainWindow::AddToAllWithPicture(int RecipeNum)
{
    if (objCategories)
        objCategories->AddToAllWithPicture(RecipeNum);
}
void MainWindow::RemoveFromAllWithPicture(int RecipeNum)
{
    if (objCategories)
        objCategories->RemoveFromAllWithPicture(RecipeNum);
}
// The new total is pushed into TotalRecipes so the window's count follows the store; without a
// Store it returns 0 and TotalRecipes is left as it was.
int32_t MainWindow::RecalculateTotalRecipes()
{
    if (!Store)
        return 0;
    const int32_t total = Store->RecalculateTotalRecipes();
    TotalRecipes(total);
    return total;
}
// LastFirst1 goes back to 0 along with the emptied rows.
void MainWindow::ClearCategoryList()
{
    if (lvwX[1])
        lvwX[1]->SetRowCount(0);
    LastFirst1 = 0;
}
// The caption is read back from the label and converted to CP1252; with no label it is empty.
std::string MainWindow::CategoryCaption()
{
    return lblCategory ? ToCp1252(lblCategory->text()) : std::string();
}

} // namespace bb

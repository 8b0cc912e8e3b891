#pragma once
// The categories file "Categories.ctg" and the two number sets kept in it,
// the user's favorites ("MY FAVORITES") and the recipes with a picture ("ALL
// RECIPES WITH PICTURES").
//
// File: line 1 is the number of recipes (printed: blank, digits, blank, and
// not used when read); then a category name and its value on the next line,
// pair after pair; CR LF after every line. A value is a number list, "*" for
// every recipe, or a text that the name gives a meaning to.
//
// The file is read once, at start-up, into the category list model; from then
// on the model is the master copy and every change of a set rewrites the whole
// file.
#include "store/CategoryHost.h"
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/NumberSet.h"
#include "store/VirtualList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bb {

inline const std::string kMyFavorites = "MY FAVORITES";
inline const std::string kAllWithPictures = "ALL RECIPES WITH PICTURES";
inline const std::string kAllRecipes = "ALL RECIPES";
// Display indent of every category after "ALL RECIPES".
inline const std::string kCategoryIndent = "     ";
// The first rows are drawn bold, the first few of them in a colour of their own.
constexpr int32_t kSpecialCategoryColor = 0x714B28; // &HBBGGRR: red 40, green 75, blue 113
constexpr int kColouredCategoryRows = 5;
constexpr int kBoldCategoryRows = 6;

// Error numbers of a categories file that cannot be used; the description
// names the file and what is wrong with it.
constexpr int kCategoriesMissing = 53;   // "File not found"
constexpr int kCategoriesUnreadable = 75; // "Path/File access error"
constexpr int kCategoriesDamaged = 62;   // "Input past end of file" and other damage

struct CategoryEntry {
    std::string Name;
    std::string Value;
};

// Reads the bytes of a categories file. Throws RuntimeError kCategoriesDamaged
// with a description naming FileName when the first line is missing or not a
// number, a name has no value line, fewer than kBoldCategoryRows categories
// stand in it, or "MY FAVORITES" or "ALL RECIPES WITH PICTURES" is missing.
std::vector<CategoryEntry> ParseCategories(const std::string& Bytes, const std::string& FileName);

// The text a number takes in a file: a blank for the sign (or "-"), the
// digits, a blank.
std::string PrintedNumber(int32_t n);

class Categories {
public:
    // VList1 is the category list model; fs (optional) finds the file when its
    // name differs in case on disk.
    Categories(VirtualList& VList1, CategoryHost& host, MessageService& messages,
               FileSystemService* fs = nullptr);

    std::string strCategoriesFileName; // data folder & "Categories.ctg"
    // A copy of the value of "ALL RECIPES WITH PICTURES", kept equal to it by
    // every writer of the pictures set (all of them members of this class).
    std::string PicturesList;
    // Damage LoadCategories passed over (the file ends in the middle of a
    // line: its last value may be cut short), in words for the user; "" when
    // none. The rows read are used as they are.
    std::string Damage;

    // Recounts the totals and reads the file into the model and the category
    // list. A missing, unreadable or damaged file throws RuntimeError with a
    // description naming the file and the fault; the model is then unchanged.
    void LoadCategories();

    // Rewrites the file from the model and redraws the category list. The new
    // contents go to a temporary file in the same folder, synced, then renamed
    // over the old file, so a failed write leaves the old file whole. On
    // failure "Error updating Favorites" and the reason are shown and the
    // model keeps the change. Returns whether the file was written.
    bool UpdateCategoryFile();

    bool IsInFavorites(int32_t n);
    void AddToFavorites(int32_t n);
    void RemoveFromFavorites(int32_t n);

    bool HasPicture(const std::string& NumText) const;
    void AddToAllWithPicture(int32_t n);
    void RemoveFromAllWithPicture(int32_t n);
    // Takes the numbers of deleted recipes out of both sets that the file
    // has lost them from already (the file is not written).
    void ForgetDeleted(const std::vector<int32_t>& numbers);

private:
    // The row of a number set, its value given a blank at both ends when it
    // lacks one (a number next to the edge would otherwise be missed or run
    // into the next one appended). nullptr before the file is loaded.
    VirtualListItem* SetRow(const std::string& Key);
    std::string FilePath() const;

    // PicturesList's numbers for HasPicture, taken again after every change.
    void PicturesChanged() { picturesStale_ = true; }
    mutable NumberSet pictureSet_;
    mutable bool picturesStale_ = true;
    // The last rewrite failed: the file lags behind the model, and the next
    // set change rewrites it even when it changes nothing in the model (so
    // that trying the same change again stores it).
    bool FileBehind = false;

    VirtualList& VList1;
    CategoryHost& Host;
    MessageService& Messages;
    FileSystemService* Fs;
};

} // namespace bb

#pragma once
// The sample content in its source form (see sample/README.md): the recipe
// source document "util/Recipe Source.rtf" (each recipe starts with "#", its
// number and a blank), the description source "util/FISH DIRECTORY.rtf" (each
// description starts with "@ " and its title), "Category Names.txt" and
// "Recipe Pictures.txt". The maintenance tools build the data files from these
// documents; this reader checks them first and gives the builder (and the
// tests) what the documents hold.
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace bb::sample {

inline const QString kRecipeSource = "util/Recipe Source.rtf";
inline const QString kDescriptionSource = "util/FISH DIRECTORY.rtf";
inline const QString kCategoryNames = "Category Names.txt";
inline const QString kRecipePictures = "Recipe Pictures.txt";

struct Recipe {
    QString title;
    QString text;          // plain text from the title on, paragraphs ended by "\n"
    QString kind;          // picture style
    bool picture = false;  // joins the pictures set
    bool favorite = false; // starts in MY FAVORITES
};

struct Description {
    QString title;
    QString text;          // plain text after the title line
};

struct Source {
    std::vector<Recipe> recipes;     // stock recipe n is recipes[n - 1]
    QStringList categories;          // ordinary categories, in list order
    std::vector<Description> descriptions;
};

// A source file that cannot be read or understood; the message names the
// file and, where it helps, the line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the four source files from `dir`. Throws SourceError.
Source LoadSource(const QString& dir);

} // namespace bb::sample

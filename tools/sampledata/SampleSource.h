#pragma once
// The sample content in its readable source form (see sample/README.md) and
// the rich-text documents made from it.
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bb::sample {

struct Recipe {
    QString file;          // source file name
    QString title;
    QString time;          // "25 Minutes"
    QString servings;      // "4"
    QString kind;          // picture style
    bool picture = false;  // joins the pictures set
    bool favorite = false; // starts in MY FAVORITES
    QStringList ingredients;
    QStringList instructions; // paragraphs
};

struct Description {
    QString title;
    QStringList paragraphs;
};

struct Source {
    std::vector<Recipe> recipes;     // stock recipe n is recipes[n - 1]
    QStringList categories;          // ordinary categories, in list order
    std::vector<Description> descriptions;
};

// A source file that cannot be read or understood; the message names the
// file and line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads recipes/*.txt (in file-name order), categories.txt and
// descriptions.txt from `dir`. Throws SourceError.
Source LoadSource(const QString& dir);

// The stored form of a recipe: its title as the first paragraph (bold,
// underlined, Times New Roman 15 pt), an empty paragraph, "COOKING TIME:  ...",
// the ingredients in italics, the instructions and "SERVINGS PER RECIPE:  ...".
std::unique_ptr<QTextDocument> RecipeDocument(const Recipe& r);
// A description's rich text: its paragraphs in Times New Roman 12 pt.
std::unique_ptr<QTextDocument> DescriptionDocument(const Description& d);

} // namespace bb::sample

#pragma once
// The text of the user's recipes as the word search reads it: the plain text
// of the recipe's rich text (by the program's RTF reader), and the rule of
// the reading pane's whole-word find, any case, without a rich-text box.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <QSet>

namespace bb::Search {

// The plain text of a recipe's rich text, as the search reads it.
QString PlainTextOf(const std::string& Rtf);
// A letter or a digit: what a whole word may not continue with.
bool IsWordChar(QChar c);
bool HasSurrogates(const QString& s);
// Case-folded, one character at a time.
QString Folded(const QString& s);
// Whether a word made only of letters and digits (no surrogate pair): such a
// word stands in a text as a whole word exactly when it is one of the text's
// runs of letters and digits, case-folded.
bool IsRunWord(const QString& Word);
// The runs of letters and digits of a text, case-folded, each once, in no
// particular order.
QStringList FoldedRuns(const QString& Text);
// The rich-text box's find with the whole-word option, in any case: whether
// Word stands in Text with no letter or digit continuing it on a side where
// Word itself begins or ends with one.
bool FindWholeWord(const QString& Text, const QString& Word);

class RecipeText {
public:
    explicit RecipeText(const std::string& Rtf);

    const std::string& Rtf() const { return rtf_; }

    // Whether Word (code page 1252) stands in the text in any case, with no
    // letter or digit continuing it on a side where Word itself begins or ends
    // with one: the rich-text box's find with the whole-word option.
    bool HasWholeWord(const std::string& Word) const;
    bool HasWholeWord(const QString& Word) const;

private:
    std::string rtf_;
    QString text_;
    // Every run of letters and digits, case-folded: a word made only of
    // letters and digits is found as a whole word exactly when it is one of them.
    QSet<QString> runs_;
    bool plain_ = true;   // no surrogate pairs: one character per code unit
};

// The texts of the recipes searched so far, each kept until the recipe's rich
// text differs from the one it was read from. Each also remembers the store's
// stamp (SearchHost::RecordsStamp) it was read under: while the stamp stays,
// the recipe need not be read again to know its text, or that it is deleted.
class RecipeTextCache {
public:
    // The text for Rtf, read again only when Rtf differs from the kept one.
    const RecipeText& Text(int32_t RecipeNum, const std::string& Rtf, const std::string& Stamp = "");
    // Remembers that the recipe is deleted (no title or no text) under Stamp.
    void Deleted(int32_t RecipeNum, const std::string& Stamp);
    // What is known of the recipe under a stamp that is not empty: true with
    // Text set (nullptr for a deleted recipe) when it was read under Stamp.
    bool Known(int32_t RecipeNum, const std::string& Stamp, const RecipeText*& Text) const;
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::unique_ptr<RecipeText> text;   // nullptr: deleted
        std::string stamp;
    };
    std::unordered_map<int32_t, Entry> entries_;
};

} // namespace bb::Search

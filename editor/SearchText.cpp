#include "editor/SearchText.h"

#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"

#include <QTextDocument>

namespace bb::Search {

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

bool HasSurrogates(const QString& s)
{
    for (QChar c : s)
        if (c.isSurrogate())
            return true;
    return false;
}

QString Folded(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toCaseFolded();
    return out;
}

} // namespace

RecipeText::RecipeText(const std::string& Rtf) : rtf_(Rtf)
{
    QTextDocument doc;
    ReadRtf(Rtf, doc);
    text_ = doc.toPlainText();
    plain_ = !HasSurrogates(text_);
    if (!plain_)
        return;
    const qsizetype n = text_.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !IsWordChar(text_[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && IsWordChar(text_[i]))
            ++i;
        if (i > start)
            runs_.insert(Folded(text_.mid(start, i - start)));
    }
}

bool RecipeText::HasWholeWord(const std::string& Word) const
{
    return HasWholeWord(FromCp1252(Word));
}

bool RecipeText::HasWholeWord(const QString& Word) const
{
    if (Word.isEmpty())
        return false;
    bool allWordChars = plain_ && !HasSurrogates(Word);
    for (QChar c : Word)
        allWordChars = allWordChars && IsWordChar(c);
    if (allWordChars)
        return runs_.contains(Folded(Word));

    // Any other word: every place where it stands, in any case, is tried.
    const bool wordStart = IsWordChar(Word.front());
    const bool wordEnd = IsWordChar(Word.back());
    qsizetype at = 0;
    for (;;) {
        const qsizetype s = text_.indexOf(Word, at, Qt::CaseInsensitive);
        if (s < 0)
            return false;
        const qsizetype e = s + Word.size();
        if (!((wordStart && s > 0 && IsWordChar(text_.at(s - 1))) ||
              (wordEnd && e < text_.size() && IsWordChar(text_.at(e)))))
            return true;
        at = s + 1;
    }
}

const RecipeText& RecipeTextCache::Text(int32_t RecipeNum, const std::string& Rtf, const std::string& Stamp)
{
    Entry& e = entries_[RecipeNum];
    if (!e.text || e.text->Rtf() != Rtf)
        e.text = std::make_unique<RecipeText>(Rtf);
    e.stamp = Stamp;
    return *e.text;
}

void RecipeTextCache::Deleted(int32_t RecipeNum, const std::string& Stamp)
{
    Entry& e = entries_[RecipeNum];
    e.text.reset();
    e.stamp = Stamp;
}

bool RecipeTextCache::Known(int32_t RecipeNum, const std::string& Stamp, const RecipeText*& Text) const
{
    Text = nullptr;
    if (Stamp.empty())
        return false;
    const auto it = entries_.find(RecipeNum);
    if (it == entries_.end() || it->second.stamp != Stamp)
        return false;
    Text = it->second.text.get();
    return true;
}

} // namespace bb::Search

/*
 * Decides whether a recipe's rich text holds a word as a whole word, in any case. RecipeText reads
 * the RTF once into plain text and, when that text has no surrogates, into a set of case-folded
 * letter-and-digit runs. A word made only of letters and digits is then a set lookup, and any
 * other word goes through FindWholeWord's scan. RecipeTextCache keeps one RecipeText per recipe
 * number together with the stamp it was read under.
 */
#include "editor/SearchText.h"

#include "platform/Cp1252.h"
#include "platform/rtf/Rtf.h"

#include <QTextDocument>

namespace bb::Search {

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

QString PlainTextOf(const std::string& Rtf)
{
    QTextDocument doc;
    ReadRtf(Rtf, doc);
    return doc.toPlainText();
}

bool IsRunWord(const QString& Word)
{
    if (Word.isEmpty())
        return false;
    for (QChar c : Word)
        if (!IsWordChar(c))
            return false;   // a surrogate is no letter or digit by itself
    return true;
}

namespace {

QSet<QString> RunSet(const QString& Text)
{
    QSet<QString> runs;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    // Alternates skipping non-word characters with taking a maximal run, so "Egg-whites 2x" gives
    // "egg", "whites" and "2x".
    while (i < n) {
        while (i < n && !IsWordChar(Text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && IsWordChar(Text[i]))
            ++i;
        if (i > start)
            runs.insert(Folded(Text.mid(start, i - start)));
    }
    return runs;
}

} // namespace

QStringList FoldedRuns(const QString& Text)
{
    return RunSet(Text).values();
}

bool FindWholeWord(const QString& Text, const QString& Word)
{
    if (Word.isEmpty())
        return false;
    // Every place where it stands, in any case, is tried.
    const bool wordStart = IsWordChar(Word.front());
    const bool wordEnd = IsWordChar(Word.back());
    qsizetype at = 0;
    for (;;) {
        const qsizetype s = Text.indexOf(Word, at, Qt::CaseInsensitive);
        if (s < 0)
            return false;
        const qsizetype e = s + Word.size();
        if (!((wordStart && s > 0 && IsWordChar(Text.at(s - 1))) ||
              (wordEnd && e < Text.size() && IsWordChar(Text.at(e)))))
            return true;
        // Retries one code unit past the last match, so in "eggegg egg" the places at 0 and 3 fail
        // and the one at 7 succeeds.
        at = s + 1;
    }
}

RecipeText::RecipeText(const std::string& Rtf) : rtf_(Rtf)
{
    text_ = PlainTextOf(Rtf);
    // A surrogate pair would split into code units in the run set, so such a text keeps no runs
    // and every word goes through the scan.
    plain_ = !HasSurrogates(text_);
    if (plain_)
        runs_ = RunSet(text_);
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
    return FindWholeWord(text_, Word);
}

const RecipeText& RecipeTextCache::Text(int32_t RecipeNum, const std::string& Rtf, const std::string& Stamp)
{
    Entry& e = entries_[RecipeNum];
    // Rebuilt only when the RTF differs; the stamp is updated either way, so an unchanged recipe
    // counts as known under the newer stamp.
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
    // An empty stamp means changes cannot be told, so nothing counts as known and each candidate
    // is read again.
    if (Stamp.empty())
        return false;
    const auto it = entries_.find(RecipeNum);
    if (it == entries_.end() || it->second.stamp != Stamp)
        return false;
    Text = it->second.text.get();
    return true;
}

} // namespace bb::Search

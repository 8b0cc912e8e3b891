#include "tools/wordindex/WordIndexBuilder.h"

#include "store/LCase1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace bb {

namespace {
// Encodes one word; returns false when a character has no code page 1252 byte.
bool Encode1252(const QString& word, std::string& out)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(word);
    if (encoder.hasError())
        return false;
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

void FlushWord(QString& current, std::vector<std::string>& words)
{
    if (current.isEmpty())
        return;
    std::string bytes;
    if (Encode1252(current, bytes)) {
        words.push_back(std::move(bytes));
    } else {
        // Split at the characters code page 1252 cannot hold.
        QString part;
        for (QChar c : current) {
            std::string one;
            if (Encode1252(QString(c), one)) {
                part += c;
            } else if (!part.isEmpty()) {
                std::string b;
                Encode1252(part, b);
                words.push_back(std::move(b));
                part.clear();
            }
        }
        if (!part.isEmpty()) {
            std::string b;
            Encode1252(part, b);
            words.push_back(std::move(b));
        }
    }
    current.clear();
}
} // namespace

std::string LowerCase1252(const std::string& word)
{
    return LCase1252(word);
}

std::vector<std::string> IndexWordsOf(const QString& text)
{
    // Lower-case by code page 1252 rules: through the code page, so that a
    // character lower-cases only when its lower-case form is a 1252 character.
    std::vector<std::string> words;
    QString current;
    for (QChar c : text) {
        if (c.isLetterOrNumber()) {
            QChar lower = c.toLower();
            std::string probe;
            current += Encode1252(QString(lower), probe) ? lower : c;
        } else {
            FlushWord(current, words);
        }
    }
    FlushWord(current, words);
    // The word search's own split: its punctuation never survives inside a word.
    std::vector<std::string> result;
    for (std::string& w : words) {
        PunctuationToSpaces(w);
        std::size_t i = 0;
        while (i < w.size()) {
            while (i < w.size() && w[i] == ' ')
                ++i;
            std::size_t start = i;
            while (i < w.size() && w[i] != ' ')
                ++i;
            if (i > start)
                result.push_back(w.substr(start, i - start));
        }
    }
    return result;
}

void WordIndexBuilder::AddRecipe(std::int32_t number, const QString& plainText)
{
    for (std::string& w : IndexWordsOf(plainText))
        words_[std::move(w)].insert(number);
}

std::vector<WordIndexEntry> WordIndexBuilder::Entries() const
{
    std::vector<WordIndexEntry> entries;
    entries.reserve(words_.size());
    for (const auto& [word, numbers] : words_)
        entries.push_back({word, std::vector<std::int32_t>(numbers.begin(), numbers.end())});
    return entries;
}

void WordIndexBuilder::Write(const std::string& qdbPath, const std::string& indPath) const
{
    WriteWordIndex(qdbPath, indPath, Entries());
}

} // namespace bb

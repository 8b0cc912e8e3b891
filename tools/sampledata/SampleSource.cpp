/*
 * Reads the four sample source files into a Source, checking each as it goes and throwing
 * SourceError with "path:line: what" where a check fails. The rich-text documents are read through
 * ReadRtf into a QTextDocument, taken as plain paragraphs, and cut into parts at marker
 * paragraphs: "#" for recipes, "@" for descriptions. The text files are read as UTF-8 lines.
 * LoadSource reads the recipes before the picture lines, because each picture line is checked
 * against the number of recipes already read.
 */
#include "tools/sampledata/SampleSource.h"

#include "platform/rtf/Rtf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

namespace bb::sample {

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(QString("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    return f.readAll();
}

QStringList ReadLines(const QString& path)
{
    QString text = QString::fromUtf8(ReadBytes(path));
    // Only CRLF is folded to "\n", and trailing blank lines are dropped so that a final newline
    // gives no empty last line; blank lines in the middle are kept.
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

[[noreturn]] void Fail(const QString& path, int line, const QString& what)
{
    throw SourceError(QString("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

// The paragraphs of a rich-text document, as the reading pane shows them.
QStringList DocumentParagraphs(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    if (!LooksLikeRtf(bytes.toStdString()))
        Fail(path, 1, "not a rich-text document");
    QTextDocument doc;
    ReadRtf(bytes.toStdString(), doc);
    return doc.toPlainText().split('\n');
}

// Splits a document's paragraphs at those that start with Marker: each part
// is the marker paragraph and the paragraphs up to the next marker.
std::vector<QStringList> Parts(const QString& path, const QStringList& paragraphs, QChar marker)
{
    std::vector<QStringList> parts;
    for (int i = 0; i < paragraphs.size(); ++i) {
        // A marker anywhere but at the start of a paragraph is rejected; for example "serves 4 #
        // each" fails instead of being taken as text.
        if (paragraphs[i].contains(marker) && !paragraphs[i].startsWith(marker))
            Fail(path, i + 1, QString("\"%1\" inside a paragraph: it would start a new part there").arg(marker));
        if (paragraphs[i].startsWith(marker))
            parts.emplace_back();
        else if (parts.empty() && !paragraphs[i].trimmed().isEmpty())
            Fail(path, i + 1, QString("text before the first \"%1\"").arg(marker));
        // This runs after emplace_back, so the marker paragraph is always the first element of its
        // own part.
        if (!parts.empty())
            parts.back() << paragraphs[i];
    }
    return parts;
}

} // namespace

Source LoadSource(const QString& dir)
{
    Source s;
    const QDir d(dir);

    const QString recipesPath = d.filePath(kRecipeSource);
    const QStringList recipeParagraphs = DocumentParagraphs(recipesPath);
    // "#12 Baked cod" gives the number "12" and the title "Baked cod"; at least one space or tab
    // must follow the digits.
    static const QRegularExpression head("^#(\\d+)[ \\t]+(\\S.*)$");
    for (const QStringList& part : Parts(recipesPath, recipeParagraphs, '#')) {
        const auto m = head.match(part.first());
        // Recipes must be numbered 1, 2, 3… in document order, since the expected number is the
        // count read so far plus one.
        const int number = static_cast<int>(s.recipes.size()) + 1;
        if (!m.hasMatch() || m.captured(1).toInt() != number)
            Fail(recipesPath, number, QString("recipe %1 must start \"#%1 \" and its title").arg(number));
        Recipe r;
        r.title = m.captured(2).trimmed();
        // The text begins with the untrimmed title, followed by the part's other paragraphs, each
        // joined by "\n".
        r.text = (QStringList{m.captured(2)} + part.mid(1)).join('\n');
        s.recipes.push_back(r);
    }
    if (s.recipes.empty())
        throw SourceError(("no recipes in " + recipesPath).toStdString());

    const QString picturesPath = d.filePath(kRecipePictures);
    const QStringList pictureLines = ReadLines(picturesPath);
    // This records which recipes got a line. A second line for the same number replaces the kind,
    // but picture and favorite are only ever set and never cleared.
    std::vector<bool> described(s.recipes.size(), false);
    for (int i = 0; i < pictureLines.size(); ++i) {
        const QString line = pictureLines[i].trimmed();
        // Lines starting with "#" are comments here.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        bool ok = false;
        const int n = words[0].toInt(&ok);
        // words[0] always exists because the trimmed line is not empty. A valid line looks like "3
        // grilled picture favorite".
        if (!ok || n < 1 || n > static_cast<int>(s.recipes.size()) || words.size() < 2)
            Fail(picturesPath, i + 1, "expected a stock recipe's number and its picture style");
        Recipe& r = s.recipes[static_cast<size_t>(n - 1)];
        r.kind = words[1].toLower();
        for (const QString& w : words.mid(2)) {
            if (w == "picture")
                r.picture = true;
            else if (w == "favorite")
                r.favorite = true;
            else
                Fail(picturesPath, i + 1, "unknown word \"" + w + "\"");
        }
        described[static_cast<size_t>(n - 1)] = true;
    }
    // A recipe without a line is reported one line past the end of the file.
    for (size_t k = 0; k < described.size(); ++k)
        if (!described[k])
            Fail(picturesPath, static_cast<int>(pictureLines.size()) + 1,
                 QString("recipe %1 has no line").arg(k + 1));

    // Category names are trimmed and blank lines skipped; duplicates are kept in file order.
    for (const QString& l : ReadLines(d.filePath(kCategoryNames)))
        if (!l.trimmed().isEmpty())
            s.categories << l.trimmed();

    const QString descriptionsPath = d.filePath(kDescriptionSource);
    for (const QStringList& part : Parts(descriptionsPath, DocumentParagraphs(descriptionsPath), '@')) {
        Description desc;
        // mid(2) drops the first two characters, "@ ", so "@ Cod" gives the title "Cod".
        desc.title = part.first().mid(2).trimmed();
        desc.text = part.mid(1).join('\n');
        if (desc.title.isEmpty() || desc.text.trimmed().isEmpty())
            Fail(descriptionsPath, 1, "a description needs a title and text: \"" + part.first() + "\"");
        s.descriptions.push_back(desc);
    }
    return s;
}

} // namespace bb::sample

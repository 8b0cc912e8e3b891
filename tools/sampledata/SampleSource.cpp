#include "tools/sampledata/SampleSource.h"

#include <QDir>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace bb::sample {

namespace {

QStringList ReadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(QString("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    QString text = QString::fromUtf8(f.readAll());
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

// Joins the lines of each paragraph (paragraphs are separated by empty lines).
QStringList Paragraphs(const QStringList& lines, int from, int to)
{
    QStringList paragraphs;
    QString current;
    for (int i = from; i < to; ++i) {
        QString l = lines[i].trimmed();
        if (l.isEmpty()) {
            if (!current.isEmpty())
                paragraphs << current;
            current.clear();
        } else {
            current = current.isEmpty() ? l : current + ' ' + l;
        }
    }
    if (!current.isEmpty())
        paragraphs << current;
    return paragraphs;
}

Recipe ParseRecipe(const QString& path)
{
    const QStringList lines = ReadLines(path);
    Recipe r;
    r.file = QFileInfo(path).fileName();
    int i = 0;
    for (; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const QString l = lines[i];
        int colon = l.indexOf(':');
        if (colon < 1)
            Fail(path, i + 1, "expected a header line \"Key: value\"");
        QString key = l.left(colon).trimmed().toLower();
        QString value = l.mid(colon + 1).trimmed();
        if (key == "title")
            r.title = value;
        else if (key == "time")
            r.time = value;
        else if (key == "servings")
            r.servings = value;
        else if (key == "kind")
            r.kind = value.toLower();
        else if (key == "picture")
            r.picture = value.compare("yes", Qt::CaseInsensitive) == 0;
        else if (key == "favorite")
            r.favorite = value.compare("yes", Qt::CaseInsensitive) == 0;
        else
            Fail(path, i + 1, "unknown header \"" + key + "\"");
    }
    if (r.title.isEmpty() || r.time.isEmpty() || r.servings.isEmpty() || r.kind.isEmpty())
        Fail(path, 1, "Title, Time, Servings and Kind are required");
    int ingredientsAt = -1, instructionsAt = -1;
    for (int k = i; k < lines.size(); ++k) {
        QString t = lines[k].trimmed();
        if (t.compare("Ingredients:", Qt::CaseInsensitive) == 0)
            ingredientsAt = k;
        else if (t.compare("Instructions:", Qt::CaseInsensitive) == 0)
            instructionsAt = k;
    }
    if (ingredientsAt < 0 || instructionsAt < ingredientsAt)
        Fail(path, i + 1, "expected \"Ingredients:\" and then \"Instructions:\"");
    for (int k = ingredientsAt + 1; k < instructionsAt; ++k)
        if (!lines[k].trimmed().isEmpty())
            r.ingredients << lines[k].trimmed();
    r.instructions = Paragraphs(lines, instructionsAt + 1, static_cast<int>(lines.size()));
    if (r.ingredients.isEmpty() || r.instructions.isEmpty())
        Fail(path, ingredientsAt + 1, "a recipe needs ingredients and instructions");
    return r;
}

std::vector<Description> ParseDescriptions(const QString& path)
{
    const QStringList lines = ReadLines(path);
    std::vector<Description> result;
    int start = -1;
    auto finish = [&](int end) {
        if (start < 0)
            return;
        Description d;
        d.title = lines[start].mid(1).trimmed();
        d.paragraphs = Paragraphs(lines, start + 1, end);
        if (d.title.isEmpty() || d.paragraphs.isEmpty())
            Fail(path, start + 1, "a description needs a title and text");
        result.push_back(std::move(d));
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith('@')) {
            finish(i);
            start = i;
        } else if (start < 0 && !lines[i].trimmed().isEmpty()) {
            Fail(path, i + 1, "text before the first \"@ Title\" line");
        }
    }
    finish(static_cast<int>(lines.size()));
    return result;
}

QTextCharFormat TextFormat(double points, bool bold = false, bool italic = false,
                           bool underline = false)
{
    QTextCharFormat f;
    f.setFontFamilies({"Times New Roman"});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    return f;
}

} // namespace

Source LoadSource(const QString& dir)
{
    Source s;
    QDir recipes(QDir(dir).filePath("recipes"));
    const QStringList files = recipes.entryList({"*.txt"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw SourceError(("no recipes in " + recipes.path()).toStdString());
    for (const QString& f : files)
        s.recipes.push_back(ParseRecipe(recipes.filePath(f)));
    for (const QString& l : ReadLines(QDir(dir).filePath("categories.txt")))
        if (!l.trimmed().isEmpty())
            s.categories << l.trimmed();
    s.descriptions = ParseDescriptions(QDir(dir).filePath("descriptions.txt"));
    return s;
}

std::unique_ptr<QTextDocument> RecipeDocument(const Recipe& r)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont("Times New Roman", 15));
    QTextCursor c(doc.get());
    const QTextCharFormat plain = TextFormat(15);
    const QTextCharFormat italic = TextFormat(15, false, true);
    auto paragraph = [&](const QString& text, const QTextCharFormat& f, bool first = false) {
        if (!first)
            c.insertBlock(QTextBlockFormat(), f);
        c.setBlockCharFormat(f);
        c.insertText(text, f);
    };
    paragraph(r.title, TextFormat(15, true, false, true), true);
    paragraph(QString(), plain);
    paragraph("COOKING TIME:  " + r.time, plain);
    paragraph(QString(), plain);
    for (const QString& line : r.ingredients)
        paragraph(line, italic);
    paragraph(QString(), italic);
    for (const QString& text : r.instructions) {
        paragraph(text, plain);
        paragraph(QString(), plain);
    }
    paragraph("SERVINGS PER RECIPE:  " + r.servings, plain);
    return doc;
}

std::unique_ptr<QTextDocument> DescriptionDocument(const Description& d)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont("Times New Roman", 12));
    QTextCursor c(doc.get());
    const QTextCharFormat plain = TextFormat(12);
    for (int i = 0; i < d.paragraphs.size(); ++i) {
        if (i > 0) {
            c.insertBlock(QTextBlockFormat(), plain);
            c.insertBlock(QTextBlockFormat(), plain);
        }
        c.setBlockCharFormat(plain);
        c.insertText(d.paragraphs[i], plain);
    }
    return doc;
}

} // namespace bb::sample

#include "platform/BrowserPane.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>

#include <memory>

namespace bb {

namespace {

// A "file:" URL as a local path; any other text is a path already.
QString LocalPath(const QString& text)
{
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(text).toLocalFile();
    return text;
}

bool IsFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

BrowserPane::BrowserPane(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void BrowserPane::SetTextMargin(int pixels)
{
    if (document()->documentMargin() != pixels)
        document()->setDocumentMargin(pixels);
}

void BrowserPane::SplitAddress(const QString& address, QString& file, QString& anchor)
{
    const qsizetype hash = address.lastIndexOf(QLatin1Char('#'));
    if (hash < 0) {
        file = address;
        anchor.clear();
    } else {
        file = address.left(hash);
        anchor = address.mid(hash + 1);
    }
}

void BrowserPane::Navigate(const QString& address)
{
    QString file, anchor;
    SplitAddress(address, file, anchor);
    file = LocalPath(file);
    // A file whose own name holds a "#", given without an anchor.
    if (!anchor.isEmpty() && !IsFile(file) && IsFile(LocalPath(address))) {
        file = LocalPath(address);
        anchor.clear();
    }
    if (file.isEmpty() || !IsFile(file)) {
        ShowMissing(file);
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    setSource(url);
}

void BrowserPane::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (name.isEmpty()) {   // forgetting the source before an error page
        QTextBrowser::doSetSource(name, type);
        return;
    }
    if (!name.isLocalFile() && !name.isRelative()) {
        // Only local documents are shown; other links stay where they are.
        return;
    }
    const QString file = name.isLocalFile() ? name.toLocalFile() : QString();
    if (!file.isEmpty() && !IsFile(file)) {
        ShowMissing(file);
        return;
    }
    QTextBrowser::doSetSource(name, type);
    const QUrl shown = source();
    currentFile_ = shown.isLocalFile() ? shown.toLocalFile() : file;
    currentAnchor_ = shown.fragment();
    found_ = true;
    emit DocumentChanged(currentFile_, currentAnchor_, true);
}

QVariant BrowserPane::loadResource(int type, const QUrl& name)
{
    QVariant data = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource || data.userType() != QMetaType::QByteArray)
        return data;
    const QByteArray bytes = data.toByteArray();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);   // the decoder works when converted
    if (!utf8.hasError() || bytes.left(2048).toLower().contains("charset"))
        return data;
    QStringDecoder cp1252("windows-1252");
    if (!cp1252.isValid())
        return data;
    return QVariant(QString(cp1252.decode(bytes)));
}

void BrowserPane::ShowMissing(const QString& file)
{
    const QFileInfo info(file);
    const QString name = info.fileName().isEmpty() ? file : info.fileName();
    const QString html =
        QStringLiteral("<html><body><h3>The page %1 could not be found.</h3><p>%2</p></body></html>")
            .arg(name.toHtmlEscaped(), file.toHtmlEscaped());
    // Clears the source as well, so a later Navigate to the same file reloads it.
    setSource(QUrl());
    setHtml(html);
    currentFile_ = file;
    currentAnchor_.clear();
    found_ = false;
    emit DocumentChanged(currentFile_, currentAnchor_, false);
}

void BrowserPane::Print(QPrinter& printer) const
{
    // On paper the text has the application's size, not the size the window
    // gives it on the screen.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDefaultFont(QGuiApplication::font());
    copy->print(&printer);
}

} // namespace bb

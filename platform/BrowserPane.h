#pragma once
// The browser pane: shows a local HTML document, optionally at an anchor, and
// follows the links inside it. An address is a file path, optionally followed
// by "#" and an anchor name; it is split at its last "#", so a file name may
// itself hold a "#" (and blanks). A page that cannot be found shows a short
// error page naming the file instead of an empty view. A document that does
// not declare its character set is read as UTF-8 when it is valid UTF-8 and
// as code page 1252 otherwise.
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class QPrinter;

namespace bb {

class BrowserPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent = nullptr);

    // Opens the document of `address` ("path" or "path#anchor"; a "file:" URL
    // is accepted too) and scrolls its anchor to the top.
    void Navigate(const QString& address);

    // The local file on show (after following links too), the anchor it was
    // opened at (without "#"), and whether it was found. After a missing page,
    // CurrentFile names the missing file and PageFound is false.
    QString CurrentFile() const { return currentFile_; }
    QString CurrentAnchor() const { return currentAnchor_; }
    bool PageFound() const { return found_; }

    // The blank room around the text, pixels (the document keeps it for
    // every page opened afterwards).
    void SetTextMargin(int pixels);

    // Prints the document on show (Qt adds its margins and page numbers).
    void Print(QPrinter& printer) const;

    // Splits an address at its last "#" into the file and the anchor.
    static void SplitAddress(const QString& address, QString& file, QString& anchor);

signals:
    // A document was opened or a link followed (also for the error page).
    void DocumentChanged(const QString& file, const QString& anchor, bool found);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // A local HTML file that declares no character set and is not UTF-8 is read
    // as code page 1252, the program's own text encoding.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void ShowMissing(const QString& file);

    QString currentFile_;
    QString currentAnchor_;
    bool found_ = false;
};

} // namespace bb

/*
 * Shows a QFileDialog for one existing file and remembers the folder of the last file chosen, so
 * the next dialog opens there. OpenFiles hands out this service, or a replacement set through
 * SetOpenFiles.
 */
#include "platform/OpenFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace bb {

std::optional<QString> QtOpenFileService::OpenFile(QWidget* parent, const QString& caption,
                                                   const QString& filter)
{
    QFileDialog dialog(parent, caption, lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Pictures copied from cameras and discs often carry upper-case
    // extensions ("IMG_0012.JPG"): the filter ignores case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // A cancel, or an accept with no file selected, returns nothing and leaves lastFolder_
    // unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    lastFolder_ = QFileInfo(files.front()).absolutePath();
    return files.front();
}

namespace {
OpenFileService* g_service = nullptr;
} // namespace

OpenFileService& OpenFiles()
{
    static QtOpenFileService qt;
    return g_service ? *g_service : qt;
}

void SetOpenFiles(OpenFileService* service)
{
    g_service = service;
}

} // namespace bb

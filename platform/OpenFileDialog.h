#pragma once
// The common open-file dialog behind one process-wide service, so that tests
// answer it by script instead of showing a dialog.
#include <QString>

#include <optional>

class QWidget;

namespace bb {

class OpenFileService {
public:
    virtual ~OpenFileService() = default;
    // Asks the user for one existing file. `filter` is given as
    // "Description (*.a *.b)"; files are matched without regard to case.
    // Returns the chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> OpenFile(QWidget* parent, const QString& caption,
                                            const QString& filter) = 0;
};

// The system's file dialog (Qt's own), modal to `parent`. The folder shown
// first is the one last chosen from, else the user's home folder; the
// program's current directory never changes.
class QtOpenFileService : public OpenFileService {
public:
    std::optional<QString> OpenFile(QWidget* parent, const QString& caption,
                                    const QString& filter) override;

private:
    QString lastFolder_;
};

// The service every window uses: a QtOpenFileService until SetOpenFiles puts
// another in its place (not owned; nullptr restores the Qt one).
OpenFileService& OpenFiles();
void SetOpenFiles(OpenFileService* service);

} // namespace bb

#pragma once
#include <QApplication>
#include <QMainWindow>

namespace bb {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

// Creates the main window, runs its start-up and the event loop; returns the exit code.
int RunBrinebook(QApplication& app);

} // namespace bb

#pragma once
// frmProgress: a small topmost window with a progress bar and a percentage
// label that reports the advance of a long batch job (the maintenance tools).
// The job runs on the one thread without pumping events, so every change
// repaints the window at once.
#include "store/MaintenanceTools.h"

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace bb {

class ProgressWindow : public QWidget, public ProgressReporter {
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblDone = nullptr;

    // Loads the window (centred), shows it topmost, then sets Description.
    void ShowIt(const std::string& Text) override;
    std::string Description() const;
    // Stores the text, shows it with "..." in the caption and repaints.
    void Description(const std::string& Text) override;
    // The bar's value.
    int16_t Value() const;
    // A value the bar already shows changes nothing; one above 100 runs Done;
    // one below 0 shows 0.
    void Value(int16_t n) override;
    // Value 100, then the window is unloaded.
    void Done() override;
    // Unloaded without reaching 100 (a job that stopped).
    void Hide() override;
    void CenterIt();
    bool Loaded() const { return loaded_; }

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();
    void Unload();

    std::string varDescription;
    bool loaded_ = false;
};

} // namespace bb

#pragma once
// frmProgress: a small topmost window with a progress bar and a percentage
// label that reports the advance of a long batch job (the maintenance tools).
// The job runs on the one thread without pumping events, so every change
// repaints the window at once, and the window waits for the window system to
// put it on the screen before the job goes on.
//
// The job cannot be stopped, minimized or enlarged from here: the window has
// no frame of the window manager's (which would add buttons for that) and
// draws its caption itself, in a strip above the bar.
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
    // Height of the caption strip (pixels); the bar and the label lie below it.
    int CaptionHeight() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();
    void Unload();
    // Repaints the whole window now and hands the pixels to the display.
    void RepaintNow();
    // Lets the window system show the window (the job pumps no events).
    void AwaitExposed();

    std::string varDescription;
    bool loaded_ = false;
};

} // namespace bb

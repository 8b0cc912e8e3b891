#pragma once
// The hourglass over one window: SetHourglass(true) and SetHourglass(false)
// nest, so the pointer returns to normal only when every "on" has had its "off".
#include "store/Host.h"

#include <QPointer>
#include <QWidget>

namespace bb {

class WaitCursor : public WaitService {
public:
    explicit WaitCursor(QWidget* window) : window_(window) {}
    ~WaitCursor() override;

    void SetHourglass(bool on) override;
    // Open "on" calls; an "off" beyond them is ignored.
    int Depth() const { return depth_; }

private:
    QPointer<QWidget> window_;
    int depth_ = 0;
    bool hadCursor_ = false;   // the window had its own pointer before the hourglass
    QCursor previous_;
};

} // namespace bb

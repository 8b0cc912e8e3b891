#pragma once
// The event pump: runs the window system's pending events, so a click can
// reach its handler while a long fill or search is under way.
#include "store/Host.h"

#include <QElapsedTimer>

namespace bb {

class QtEventPump : public EventPump {
public:
    // Delivers the posted events (repaints, deferred calls) on every call, and
    // polls the window system (input, timers) on the first call and whenever a
    // millisecond has passed since its last poll. A poll costs microseconds,
    // and fills and searches pump after every one of many thousand items:
    // polling each time would cost more than their work, while the user
    // cannot tell a millisecond's delay.
    void DoEvents() override;

private:
    QElapsedTimer sincePoll_;
};

} // namespace bb

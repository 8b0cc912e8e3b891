#pragma once
// The event pump: runs the window system's pending events, so a click can
// reach its handler while a long fill or search is under way.
#include "store/Host.h"

namespace bb {

class QtEventPump : public EventPump {
public:
    void DoEvents() override;
};

} // namespace bb

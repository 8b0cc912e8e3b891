#pragma once
// Runs one step whose failure must not end the procedure around it: the step's
// error is passed over and the caller goes on with its next step, as the
// handlers of the windows and the list fills do.

namespace bb {

template <class F>
void Guarded(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace bb

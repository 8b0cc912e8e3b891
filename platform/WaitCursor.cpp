/*
 * Counts nested hourglass requests in depth_. Only the first on swaps the window's cursor,
 * remembering whether the window had its own, and only the last off puts it back.
 */
#include "platform/WaitCursor.h"

namespace bb {

WaitCursor::~WaitCursor()
{
    if (depth_ > 0) {
        // Forcing the depth to 1 lets a single off undo every open on, so destruction always
        // restores the cursor.
        depth_ = 1;
        SetHourglass(false);
    }
}

void WaitCursor::SetHourglass(bool on)
{
    if (on) {
        if (++depth_ == 1 && window_) {
            hadCursor_ = window_->testAttribute(Qt::WA_SetCursor);
            previous_ = window_->cursor();
            window_->setCursor(Qt::WaitCursor);
        }
        return;
    }
    if (depth_ == 0)
        return;
    if (--depth_ == 0 && window_) {
        if (hadCursor_)
            window_->setCursor(previous_);
        else
            window_->unsetCursor();
    }
}

} // namespace bb

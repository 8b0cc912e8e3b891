/*
 * Runs pending events during long loops: posted events on every call, and a full poll at most once
 * per millisecond.
 */
#include "platform/EventPump.h"

#include <QCoreApplication>

namespace bb {

void QtEventPump::DoEvents()
{
    // 1,000,000 ns is one millisecond. An unstarted timer is invalid, so the first call always
    // polls.
    constexpr qint64 kPollEveryNs = 1'000'000;
    if (!sincePoll_.isValid() || sincePoll_.nsecsElapsed() >= kPollEveryNs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        sincePoll_.start();
    } else {
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace bb

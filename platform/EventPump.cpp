#include "platform/EventPump.h"

#include <QCoreApplication>

namespace bb {

void QtEventPump::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace bb

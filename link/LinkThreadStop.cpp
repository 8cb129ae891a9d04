#include "link/LinkThreadStop.h"

#include "common/Clock.h"
#include "link/LinkSharedState.h"
#include "link/LinkThreadBase.h"

bool stopLinkThread(LinkThreadBase *thread, int boundMs)
{
    if (!thread || !thread->isRunning())
        return true;
    thread->requestStop();
    if (thread->wait(boundMs))
        return true;
    // Still in a read: let it finish alone. Its owner's signals are disconnected with the
    // owner; the object goes away with the thread.
    thread->setParent(nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
    return false;
}

bool waitLinkIdle(LinkSharedState &link, int maxSteps)
{
    for (int step = 0; link.busy && step < maxSteps; ++step) {
        link.busy = false;
        clockSleep(20);
    }
    return !link.busy;
}

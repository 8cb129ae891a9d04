// The connection handshake as the scheduler runs it: one reply of the handshake
// dialogue is checked; a bad one starts the dialogue over, a counted number of times.
#include "PlcDriver.h"

bool PlcDriver::handshakeStep(QByteArray* reply, RW_VAR*& out)
{
    COM_INFO& ci = *comInfo;
    if (!hooks.handShake || ci.handshakeNeeded != 1 || ci.passThrough != 0)
        return false;
    out = &result;
    if (hooks.checkHSReturn(*this, reply) == 1) {
        if (!requestQueue.isEmpty())
            requestQueue.removeFirst();
        ci.framesAnswered += 1;
        if (ci.framesAnswered >= ci.framesExpected) {
            ci.handshakeNeeded = 0;
            result.status = 1;
        }
        return true;
    }
    requestQueue.clear();
    if (hooks.handshakeFailure == DriverHooks::RetryForever) {
        // The link start is sent again and again; nothing is counted.
        result.status = 201;
        return true;
    }
    linkError = 1;
    ci.framesAnswered = 0;
    ci.handshakeNeeded = 1;
    if (hooks.sequenceNumbers) {
        readSeq = 0;
        writeSeq = 0;
    }
    if (hooks.frameSequence)
        frameSeq = -1;
    const bool retry = ci.retryCount < ci.retryLimit;
    ci.retryCount = retry ? ci.retryCount + 1 : 0;
    if (hooks.handshakeFailure == DriverHooks::RetryThenZero)
        result.status = retry ? 201 : 0;
    else
        result.status = retry ? 0 : 201;
    return true;
}

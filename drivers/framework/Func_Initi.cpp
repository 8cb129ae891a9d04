// Construction and the set-up exports of the driver object.
#include "PlcDriver.h"

PlcDriver::PlcDriver(const DriverHooks& driverHooks)
    : comInfo(&fallbackInfo), hooks(driverHooks)
{
    fallbackInfo.frameLimit = 1;
}

void PlcDriver::SetComInfo(COM_INFO* info)
{
    if (!info)
        return;
    comInfo = info;
    info->startState = 0;
    info->handshakeNeeded = hooks.handshakeAtStart;
}

void PlcDriver::RegistCallBackFuncIntf(CallBackFunc fn, NoticeFunc notice)
{
    callback = fn;
    noticeCallback = notice;
}

void PlcDriver::FlashLocalRegister(unsigned char* lb, unsigned short* lw, int rwi)
{
    LB = lb;
    LW = lw;
    RWI = rwi;
}

int PlcDriver::AddListReadVar(RW_VAR* var)
{
    if (var)
        readList.append(*var);
    return readList.size();
}

// Every list builder divides by the frame limit; a host value below 1 counts as 1.
int PlcDriver::frameLimit() const
{
    return qMax(1, comInfo->frameLimit);
}

int PlcDriver::parse(int regType, const QString& text) const
{
    return hooks.stringAddressToInt(regType, text);
}

int PlcDriver::PLCAddressChangeIntef(int regType, const QString& addressText) const
{
    return parse(regType, addressText);
}

void PlcDriver::queueRequest(const Protocol& request)
{
    requestQueue.append(request);
}

void PlcDriver::startRequest(int framesExpected)
{
    comInfo->framesAnswered = 0;
    comInfo->framesExpected = framesExpected;
}

// The thirteen C entry points of a driver library, each forwarding to the library's one
// driver object, which is built when the library is loaded. A driver's exports file
// names its class once:
//     #include "xgb_cnet.h"
//     #include "PlcDriverExports.h"
//     PLC_DRIVER_EXPORTS(XgbCnet)
#pragma once

#include "PlcDriverApi.h"

// Expand once per library, in one source file at namespace scope, because each expansion defines
// the exported functions again. The driver class needs public members with these names that accept
// these arguments. The object sits in an unnamed namespace, so each library keeps its own copy and
// no other translation unit can reach it. These definitions get default visibility from the
// matching declarations in PlcDriverApi.h. QString and QByteArray arguments arrive by value and
// are forwarded without change.
#define PLC_DRIVER_EXPORTS(DriverClass)                                                          \
    namespace {                                                                                  \
    DriverClass PLC_driver;                                                                      \
    }                                                                                            \
    extern "C" {                                                                                 \
    void SetComInfo(COM_INFO* info) { PLC_driver.SetComInfo(info); }                             \
    void RegistCallBackFuncIntf(CallBackFunc fn, NoticeFunc notice)                              \
    {                                                                                            \
        PLC_driver.RegistCallBackFuncIntf(fn, notice);                                           \
    }                                                                                            \
    void FlashLocalRegister(unsigned char* lb, unsigned short* lw, int rwi)                      \
    {                                                                                            \
        PLC_driver.FlashLocalRegister(lb, lw, rwi);                                              \
    }                                                                                            \
    int AddListReadVar(RW_VAR* var) { return PLC_driver.AddListReadVar(var); }                   \
    int ReCreatReadVarList(QList<HOST_VAR*>* list) { return PLC_driver.ReCreatReadVarList(list); } \
    int AddListWriteVar(RW_VAR* var, int force) { return PLC_driver.AddListWriteVar(var, force); } \
    int AddListOnceReadVar(RW_VAR* var, int raw) { return PLC_driver.AddListOnceReadVar(var, raw); } \
    Protocol* ComCommunication() { return PLC_driver.ComCommunication(); }                       \
    RW_VAR* DataCom(QByteArray* reply, int length) { return PLC_driver.DataCom(reply, length); } \
    int QueryFinishFlag() { return PLC_driver.QueryFinishFlag(); }                               \
    int GetRegisterData(int word, int regType, QString addressText, int station, QByteArray* out, \
                        int count)                                                               \
    {                                                                                            \
        return PLC_driver.GetRegisterData(word, regType, addressText, station, out, count);      \
    }                                                                                            \
    int SetRegisterData(QString text, int regType, QString addressText, int station,            \
                        QByteArray data, int count, int id0, int id1)                            \
    {                                                                                            \
        return PLC_driver.SetRegisterData(text, regType, addressText, station, data, count, id0, \
                                          id1);                                                  \
    }                                                                                            \
    int PLCAddressChangeIntef(int regType, QString addressText)                                  \
    {                                                                                            \
        return PLC_driver.PLCAddressChangeIntef(regType, addressText);                           \
    }                                                                                            \
    }

#pragma once
// The 14 plain-named exports of libaddrcheck.so. Everything else in the library is hidden.

#include "addrcheck/AddrCheckApi.h"

#define ADDRCHECK_EXPORT __attribute__((visibility("default")))

// Both sides are C++ built with one compiler: extern "C" only keeps the names undecorated, so
// Qt return types are fine here.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" {
ADDRCHECK_EXPORT bool StrToAddr(stGraphIOElemVar *record, QString *text, bool isFloat);
ADDRCHECK_EXPORT bool StrToAddr2(stGraphIOElemVar *record, QString *text, QString *message,
                                 quint32 code, qint32 operandIndex, bool isFloat,
                                 QVector<VarTableEntry> *varTable);
ADDRCHECK_EXPORT bool StrToAddr3(stGraphIOElemVar *record, QString *text, bool isFloat,
                                 QVector<VarTableEntry> *varTable);
ADDRCHECK_EXPORT qint32 testAddr(QStringList *operands);
ADDRCHECK_EXPORT bool testStr(QStringList *words);
ADDRCHECK_EXPORT qint32 CheckVarlist(QVector<stGraphIOElemVar> *operands, quint32 code,
                                     QString *message);
ADDRCHECK_EXPORT QString getElemHelp(quint32 code, qint32 elemType, quint32 compareOp);
ADDRCHECK_EXPORT QStringList funName();
ADDRCHECK_EXPORT QStringList funDec();
ADDRCHECK_EXPORT QString funNamePath(quint32 index);
ADDRCHECK_EXPORT QString creat_H_file();
ADDRCHECK_EXPORT QString creat_ld_file();
ADDRCHECK_EXPORT qint32 getmacroaddress();
ADDRCHECK_EXPORT qint32 setmacroaddress(qint32 modelType);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

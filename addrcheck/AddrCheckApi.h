#pragma once
// The entry points of the operand address library libaddrcheck.so, as the IDE binds them by
// name at run time. Both sides compile against these types, so a signature that drifts on one
// side fails to build instead of crashing at the call.

#include <QString>
#include <QStringList>
#include <QVector>

struct stGraphIOElemVar;
struct VarTableEntry;

using StrToAddrFn = bool (*)(stGraphIOElemVar *record, QString *text, bool isFloat);
using StrToAddr2Fn = bool (*)(stGraphIOElemVar *record, QString *text, QString *message,
                              quint32 code, qint32 operandIndex, bool isFloat,
                              QVector<VarTableEntry> *varTable);
using StrToAddr3Fn = bool (*)(stGraphIOElemVar *record, QString *text, bool isFloat,
                              QVector<VarTableEntry> *varTable);
using TestAddrFn = qint32 (*)(QStringList *operands);
using TestStrFn = bool (*)(QStringList *words);
using CheckVarlistFn = qint32 (*)(QVector<stGraphIOElemVar> *operands, quint32 code,
                                  QString *message);
using GetElemHelpFn = QString (*)(quint32 code, qint32 elemType, quint32 compareOp);
using FunNameFn = QStringList (*)();
using FunDecFn = QStringList (*)();
using FunNamePathFn = QString (*)(quint32 index);
using CreatHFileFn = QString (*)();
using CreatLdFileFn = QString (*)();
using GetMacroAddressFn = qint32 (*)();
using SetMacroAddressFn = qint32 (*)(qint32 modelType);

// The exported names, in the order the IDE resolves them.
inline constexpr int kAddrCheckExportCount = 14;
inline constexpr const char *kAddrCheckExportNames[kAddrCheckExportCount] = {
    "StrToAddr",   "StrToAddr2",      "StrToAddr3",   "testAddr",      "testStr",
    "CheckVarlist", "getElemHelp",    "funName",      "funDec",        "funNamePath",
    "creat_H_file", "creat_ld_file",  "getmacroaddress", "setmacroaddress"};

// File name of the library in the program's directory.
inline constexpr const char *kAddrCheckLibraryFile = "libaddrcheck.so";

// Operand position that StrToAddr2 expects for operand j (0-based) of an instruction with n
// operands: every operand but the last counts from 1; the last one is 2 when there are two
// operands and 0 otherwise (a single operand is 0; three give 1, 2, 0; four 1, 2, 3, 0).
// The constant limits of the library are laid out for this numbering.
inline qint32 addrcheckOperandIndex(int j, int n)
{
    if (j < 0 || j >= n)
        return -1;
    if (j == n - 1)
        return n == 2 ? 2 : 0;
    return j + 1;
}

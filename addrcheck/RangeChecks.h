#pragma once
// Range checks of K (decimal) and H (hexadecimal) constant operands.
// Every function answers true when the value is accepted; a refusal with a text replaces the
// whole message by the range the instruction takes, a refusal without one leaves it as it was.

#include "common/GraphIOElemVar.h"

#include <QString>

// Data types of RangeCheck.
enum ConstantDataType : qint32 {
    CONST_S16 = 0,
    CONST_U16 = 1,
    CONST_U16_ALT = 2,
    CONST_S32 = 3,
    CONST_U32 = 4,
    CONST_FLOAT = 5
};

bool CheckRangeH(QString &message, qint32 value, quint32 min, quint32 max);
bool CheckRangeLD(QString &message, qint32 value, qint32 min, qint32 max);
bool CheckRangeULD(QString &message, qint32 value, quint32 min, quint32 max);
bool CheckRangeD(QString &message, float value, float min, float max);

bool RangeCheck(qint32 type, QString &message, stGraphIOElemVar operand);
// Range of a constant operand by instruction code (the kind check has passed already).
bool CheckHKRange(quint32 code, QString &message, stGraphIOElemVar operand);
// Reads the number text of a K operand (after the letter K) by instruction and operand position;
// on acceptance the record becomes K with the value, on refusal it is left untouched.
bool StrCheckRangeK(quint32 code, stGraphIOElemVar &record, QString &message, qint32 index,
                    QString text);

#pragma once
// Register map of the library and the routines that parsing and checking share.

#include "common/GraphIOElemVar.h"

#include <QMap>
#include <QString>

// Register name -> kind; the same 15 pairs as the IDE's element-kind map.
extern QMap<QString, qint32> g_mapRegsMap;
// Kind -> the allowed-kind list entry that admits its composite form ("D." word bit, "KM" group).
extern QMap<qint32, QString> g_mapWordOffset;

// Fills each map when it is empty; later calls change nothing.
void initRegMap();

// Empty when the operand's kind (or its word-bit / bit-group form) is admitted by the
// comma-separated allowed-kind list at the given width in bytes; else the text to report.
QString checkReg(const stGraphIOElemVar &record, QString list, quint8 width);

// Splits the word-bit form (D5.A) and the bit-group form (K8M0) of an upper-cased text.
// mainPart, bit and group are written only when a form is found.
bool SplitWordBitCombine(const QString &text, QString &mainPart, QString &bit, QString &group,
                         bool isFloat);

// Stores bit number and group size into the record and checks the kind admits them.
bool CheckWordBitCombine(stGraphIOElemVar &record, const QString &bit, const QString &group);

// False for X or Y outside 0..127 (octal 0..177); true for every other kind.
bool JudgeAddrLimit(const ePLCRegType &kind, qint32 number);

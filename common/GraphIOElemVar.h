#pragma once
// Operand record of every element operand and the one numbering of operand kinds.
// The layout and the kind values are shared with the addrcheck library, which receives
// these records by pointer or reference: never reorder the fields or change a value.

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

// Operand kinds. An operand is a kind plus a separate number inside the kind
// (D100 is REG_D with number 100); the two are never added.
enum ePLCRegType : qint32 {
    REG_X = 0,          // digital input, octal numbers
    REG_K = 16,         // decimal constant
    REG_H = 17,         // hexadecimal constant
    REG_Y = 10000,      // digital output, octal numbers
    REG_AI = 20000,     // analog input word
    REG_AO = 20512,     // analog output word
    REG_M = 30000,
    REG_D = 40000,
    REG_V = 48192,      // word, also index register
    REG_Z = 48200,      // word, also index register
    REG_NONE = 48201,   // no operand / not indexed
    REG_S = 50000,
    REG_CV = 60000,     // counter current value (CV200 on are 32-bit)
    REG_TV = 60256,     // timer current value
    REG_C = 60512,      // counter contact
    REG_T = 60768       // timer contact
};

struct stGraphIOElemVar
{
    // Defined out of line: addrcheck supplies its own default constructor for this record.
    stGraphIOElemVar();

    ePLCRegType eRegType;     // operand kind
    qint32 nAddr;             // number inside the kind; K: value or float bits; H: bit pattern
    quint32 nWidth;           // 2 or 4 bytes
    QVector<quint8> vecValue; // raw value bytes as the PC-PLC link carries them
    ePLCRegType eIndexType;   // REG_V, REG_Z or REG_NONE
    qint32 nIndexNo;          // 0..7, -1 when not indexed
    bool bFloat;
    bool bUnsigned;
    QString strVarName;       // variable-table name shown in place of the address
    qint16 nBitCount;         // n of a bit group KnX.., 0 otherwise
    qint16 nBit;              // bit of a word (D5.A -> 10), -1 for the whole word
};

using GRAPH_IOELEM_VAR = stGraphIOElemVar;

Q_DECLARE_METATYPE(stGraphIOElemVar)

// Operand kind key ("X", "AI", "K", ...) -> kind value. Empty until initElemTypeMap().
extern QMap<QString, qint32> g_mapElemType;

// Fills g_mapElemType with its 15 keys (insert-or-replace, so a repeated call changes nothing).
// The main window calls this once during start-up.
void initElemTypeMap();

#pragma once
// The difference of the PLC's program and the project's: the uploaded code image beside the
// compiled one, compared program by program and network by network into rows that the compare
// view shows side by side ("PC 侧" the project, "FW 侧" what the PLC holds). GUI-free.

#include <QString>
#include <QVector>

#include "ladder/CodeImage.h"
#include "ladder/OrderItem.h"

// What a compare line holds; 3 (both sides present) is only used while a position is evaluated.
enum COMPARE_STATE_E : qint32 {
    COMPARE_DIFFERENT = 0, // both sides hold an instruction and they differ
    COMPARE_PC_ONLY = 1,
    COMPARE_FW_ONLY = 2,
    COMPARE_BOTH = 3
};

// One differing instruction position of a network.
struct stCompareLine
{
    qint32 lineId = 0;
    qint32 state = COMPARE_DIFFERENT; // COMPARE_STATE_E
    stOrderItem fwOrder;              // meaningful for states 0 and 2
    stOrderItem pcOrder;              // meaningful for states 0 and 1
};

// One network of one program (or program pair) with at least one difference. A side that does
// not hold the program has an empty name and number 0.
struct stCompareRow
{
    quint32 group = 0;  // 0 main program, 1 subroutine, 2 interrupt and PID programs
    quint16 fwNumber = 0;
    QString fwName;
    qint32 fwNetwork = 0;
    quint16 pcNumber = 0;
    QString pcName;
    qint32 pcNetwork = 0;
    QVector<stCompareLine> lines;
};

// Which pair of programs a compare is about.
struct CompareKey
{
    quint32 group = 0;
    quint16 pcNumber = 0;
    quint16 fwNumber = 0;
    QString pcName;
    QString fwName;
};

// The program part last uploaded by the PLC check; empty until then.
extern stCodeImage g_plcCodeImage;
// The differences of the last build; empty means none was found.
extern QVector<stCompareRow> g_compareRows;

// The empty record: opcode 244 and no operands.
stOrderItem emptyOrderItem();

// Replaces g_compareRows with the differences of g_codeImage (PC) and g_plcCodeImage (FW):
// main programs, subroutine pairs by position, extra subroutines, the other programs by
// position, extra other programs. A side whose lists are shorter than its counts stops the
// build before the first access past them.
void buildCompareList();
// Walks both instruction lists in lock step with the network ends as barriers and appends a
// row per network holding differences.
void compareProgram(const CompareKey &key, const QVector<stCodeInstr> &pcCode,
                    const QVector<stCodeInstr> &fwCode);
// Equal opcodes and, operand by operand, equal kind, number, index kind and index number.
bool sameOrderItem(const stOrderItem &a, const stOrderItem &b);
// A program that only one side holds (side 1 PC, 2 FW): one row per network with all its
// instructions, line ids from 1; instructions after the last network end are dropped.
void addCompareRow(int side, quint32 group, quint16 number, const QString &name,
                   const QVector<stCodeInstr> &code);
// A 36-byte name field of a code image: UTF-8 up to its first zero byte.
QString codeImageName(const char (&field)[kCodeImageNameSize]);

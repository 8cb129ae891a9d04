#pragma once
// The checks of the monitor's add-variable dialog and the rows it adds: one operand, or a run
// of consecutive operands in batch mode. The dialog shows the outcome's message and applies an
// accepted outcome to the monitor window's row list.

#include <QList>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class moniterdata;

// True when a row of `rows` other than `targetRow` holds the operand's address (kind, number,
// index register, bit group and bit number; width and value do not count).
bool isAlreadyAdded(const stGraphIOElemVar &operand, const QList<moniterdata *> &rows,
                    const moniterdata *targetRow);

// True when `count` consecutive elements from the operand stay inside its register area: bits
// of a word up to bit 15; a bit group of n counts n addresses per element.
bool isAddressRangeValid(const stGraphIOElemVar &operand, int count);

// Distance between the elements of a batch: 2 for the 32-bit display types (3 and up), else
// 1; always 1 for CV200 and above, which are 32-bit counters of one address each.
int batchStep(const stGraphIOElemVar &operand, int displayType);

// The next element of a batch: the bit number advances by `step`, a bit group Kn by n
// addresses, any other operand by `step` addresses.
void advanceBatchOperand(stGraphIOElemVar &operand, int step);

struct MonitorAddOutcome
{
    enum Check {
        Accepted,
        ParserMissing,  // "文件损坏！请重新安装文件！"
        BadAddress,     // "地址输入错误！"; the address field is selected
        Constant,       // "常量不可监视"; the address field is selected
        TooManyRows,    // "为保证刷新速度,请保证监视变量数不超过64个", titled "警告"
        AlreadyAdded,   // "该软元件已添加！"
        PastAreaEnd     // "添加的变量超过该寄存器地址限制！"; the count field is selected
    };

    Check check = Accepted;
    stGraphIOElemVar operand;                // the parsed address
    QVector<stGraphIOElemVar> batchOperands; // batch: the elements to add, none already present
};

// The dialog's OK checks in order, on the address text, the batch switch, the chosen display
// type and the batch count. `rows` is the monitor window's row list; in add mode it ends with
// the new empty row `targetRow`, which the row limit counts.
MonitorAddOutcome checkMonitorAdd(const QString &address, bool batch, int displayType, int count,
                                  const QList<moniterdata *> &rows,
                                  const moniterdata *targetRow);

// Message and box title of a refused outcome.
QString monitorAddMessage(MonitorAddOutcome::Check check);
QString monitorAddTitle(MonitorAddOutcome::Check check);

// Applies an accepted outcome: a single operand goes into `targetRow` with the display type;
// a batch replaces the new empty row at the end of `rows` (deleted) by one new row per element.
void applyMonitorAdd(const MonitorAddOutcome &outcome, bool batch, int displayType,
                     QList<moniterdata *> &rows, moniterdata *targetRow);

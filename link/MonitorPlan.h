#pragma once
// The monitor loop's view of the monitored operands: which ones a read step asks for, how they
// are packed into one group read request of at most six groups, how the answer is checked and
// decoded, and where the values go. GUI-free; both link threads use it.

#include <QByteArray>
#include <QVector>

#include "common/GraphIOElemVar.h"

using OperandList = QVector<stGraphIOElemVar>;

constexpr int kMonitorGroups = 6;

// The operands of one group read request, one list per group, in request order.
struct MonitorGroups
{
    OperandList group[kMonitorGroups];
    void clear();
    bool isEmpty() const { return group[0].isEmpty(); }
};

// Sorts a copy of the monitor list into the read order: bit kinds X, Y, M, T, C, S; words D, V,
// Z (not 4 bytes wide); TV; CV; AI; AO; D, V, Z of 4 bytes (each by number, equal numbers in
// list order); then the Kn groups of X, Y, M, T, C, S in list order. Width 1 becomes 2 for
// every word. Indexed operands go to `indexedQueue` when it was empty and are left out
// otherwise; operands without a readable kind are left out.
OperandList buildMonitorPlan(const OperandList &list, OperandList &indexedQueue);

struct GroupReadRequest
{
    QByteArray frame;        // without CRC; empty when an operand had no type code
    int expectedLength = 0;  // length of a full answer, CRC included
    int groupCount = 0;
};

// Builds one request from the plan at `position` (advanced past what it takes); when the plan
// is used up, the first group may take the head of the indexed queue, which is then read alone.
GroupReadRequest buildGroupReadRequest(const OperandList &plan, int &position,
                                       OperandList &indexedQueue, MonitorGroups &groups,
                                       quint8 station = 1);

enum class GroupAnswer {
    Values,          // values to decode
    WriteAck,        // a write acknowledgement met in a read step: nothing to decode
    IndexOutOfRange, // status '&'
    AddrTypeError,   // status '$'
    Bad,
};
// Checks a group read answer against the expected length.
GroupAnswer checkGroupReadAnswer(const QByteArray &answer, int expectedLength);

// Decodes the values of every group into the operands' value bytes; false for a group code
// that cannot be read (the bit-of-word codes). Bytes beyond the answer read as 0.
bool parseGroupReadAnswer(const QByteArray &answer, MonitorGroups &groups);

// Stores the decoded values in the first matching entry of `list` (loose operand match).
void storeGroupValues(OperandList &list, const MonitorGroups &groups);

#pragma once
// The element monitor's share of a link's monitor list, worked on a copy of the list: the
// window's operands merged in behind the canvas's entries, one operand put in place, and the
// entry whose value bytes a row shows.

#include <QVector>

#include "common/GraphIOElemVar.h"

// Appends each operand, in order and value bytes included, unless an entry already matches it
// loosely (same operand; widths as sameOperand compares them loosely).
void mergeMonitorOperands(QVector<stGraphIOElemVar> &list,
                          const QVector<stGraphIOElemVar> &operands);

// Replaces the first entry that matches the operand exactly (width included), or appends it.
void putMonitorOperand(QVector<stGraphIOElemVar> &list, const stGraphIOElemVar &operand);

// The entry that carries a row's value: the first of the operand's kind that matches it
// loosely; null when none does.
const stGraphIOElemVar *monitoredEntry(const QVector<stGraphIOElemVar> &list,
                                       const stGraphIOElemVar &operand);

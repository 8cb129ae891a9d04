#pragma once
// "变量值修改": the value and force dialog of one cell's operands in monitor mode. Least form:
// the operand choice and the close button; writing and forcing come with the online tools.

#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QComboBox;

class QMonitorChangeValue : public QDialog
{
    Q_OBJECT
public:
    // Lists the operands that have a label; hasOperands tells whether there was one.
    QMonitorChangeValue(const QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);

    // The label of an operand in the choice: X and Y "X%03o" (octal), the other registers their
    // kind and decimal number, then the index register ("V2", "Z1"), then ".bit" for a bit of
    // a word or a leading "Kn" for a bit group; empty for constants and operands without kind.
    static QString operandLabel(const stGraphIOElemVar &operand);

    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }
    QStringList choices() const;

    bool hasOperands = true;

private:
    QVector<stGraphIOElemVar> m_operands;
    QComboBox *m_choice = nullptr;
};

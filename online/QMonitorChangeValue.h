#pragma once
// "变量值修改": the value and force dialog of one cell's operands in monitor mode. It encodes
// a typed value (or an ON/OFF byte) into the chosen operand and queues it on the running link,
// serial first; it never talks to the PLC itself.

#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"

namespace Ui {
class QMonitorChangeValue;
}

class QMonitorChangeValue : public QDialog
{
    Q_OBJECT
public:
    // Lists the operands that have a label; hasOperands tells whether there was one.
    QMonitorChangeValue(const QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);
    ~QMonitorChangeValue() override;

    // The label of an operand in the choice (see operandLabel in MonitorWrite.h).
    static QString operandLabel(const stGraphIOElemVar &operand);

    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }
    QStringList choices() const;

    bool hasOperands = true;
    stGraphIOElemVar current; // the chosen operand; what is queued
    Ui::QMonitorChangeValue *ui = nullptr;

public slots:
    // Qt 6 has no currentIndexChanged(QString); the text signal carries the label.
    void on_nValCheck_currentTextChanged(const QString &label);
    void on_write_clicked();
    void on_pON_clicked();
    void on_pOFF_clicked();
    void on_cancelforce_clicked();
    void on_cancelforceall_clicked();
    void on_pushButton_clicked();

private:
    void fillOperandChoice();
    void queueWrite(const stGraphIOElemVar &op);
    void queueCancelForce(const stGraphIOElemVar &op);

    QVector<stGraphIOElemVar> m_operands;
};

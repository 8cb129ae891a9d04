#pragma once
// "PID指令监控": the monitor dialog of one PID instruction. Least form: it keeps the
// instruction's operands and closes; the live values and the trend link come later.

#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QPidMonitorDlg : public QDialog
{
    Q_OBJECT
public:
    QPidMonitorDlg(const QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);

    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }

private:
    QVector<stGraphIOElemVar> m_operands;
};

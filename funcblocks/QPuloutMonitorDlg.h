#pragma once
// "脉冲输出": the monitor dialog of one pulse-output instruction. Least form: it keeps the
// instruction code and operands and closes; the value fields come later.

#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QPuloutMonitorDlg : public QDialog
{
    Q_OBJECT
public:
    QPuloutMonitorDlg(int instructionCode, const QVector<stGraphIOElemVar> &operands,
                      QWidget *parent = nullptr);

    int instructionCode() const { return m_code; }
    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }

private:
    int m_code;
    QVector<stGraphIOElemVar> m_operands;
};

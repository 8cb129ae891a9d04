#pragma once
// "元件值修改": writes a value to one operand of the element monitor, switches a bit on or off
// and releases forces of inputs and outputs. It only emits the operand record; the monitor
// window queues it on the busy link.

#include <QDialog>

#include "common/GraphIOElemVar.h"

namespace Ui {
class QWritePLCDlg;
}

class QWritePLCDlg : public QDialog
{
    Q_OBJECT
public:
    QWritePLCDlg(const stGraphIOElemVar &operand, QWidget *parent = nullptr);
    ~QWritePLCDlg() override;

    // Selects a data type as the user would (a change emits dataTypeChange).
    void setDataType(int type);

    stGraphIOElemVar var;
    Ui::QWritePLCDlg *ui = nullptr;

signals:
    void writeToPLC(GRAPH_IOELEM_VAR operand);
    void writecancelToPLC(GRAPH_IOELEM_VAR operand);
    void dataTypeChange(int type);

public slots:
    void on_ON_clicked();
    void on_OFF_clicked();
    void on_cancel_clicked();
    void on_allcancel_clicked();
    void on_Write_clicked();
    void on_DataType_currentIndexChanged(int index);
    void on_Close_clicked();
};

#pragma once
// One command of a Modbus master table: station, function code, slave address, data length and
// the PLC operand on the master side. OK checks the fields in that order and writes the command
// only when all are accepted; a refused field gets the focus with its text selected.

#include <QDialog>
#include <QString>

#include "common/GraphIOElemVar.h"

struct ModbusCommand;
class Ui_QModbusElemDlg;

class QModbusElemDlg : public QDialog
{
    Q_OBJECT
public:
    QModbusElemDlg(ModbusCommand *command, QWidget *parent = nullptr);
    ~QModbusElemDlg() override;

    // Function code of a combo index, -1 outside 0..7; combo index of a code, 0 for a code
    // outside the eight.
    static int functionCodeOfIndex(int index);
    static int indexOfFunctionCode(int code);
    // Empty when an operand of the kind may be the code's master element, else the kind word
    // ("位", "字" or "字/位").
    static QString kindMismatchText(int code, int kind);

private slots:
    void on_nOrderCbx_currentIndexChanged(int index);
    void on_CANCEL_clicked();
    void on_OK_clicked();

private:
    void loadCommand();

    Ui_QModbusElemDlg *ui;
    ModbusCommand *command;
    stGraphIOElemVar masterVar; // the master element as the last check parsed it
};

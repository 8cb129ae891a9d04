#pragma once
// Name and comment of a Modbus master table, for a new table and for the properties of an
// existing one. The table is written only by an accepted OK.

#include <QDialog>

struct ModbusTable;
class Ui_QModbusTableAddDlg;

class QModbusTableAddDlg : public QDialog
{
    Q_OBJECT
public:
    QModbusTableAddDlg(ModbusTable *table, QWidget *parent = nullptr);
    ~QModbusTableAddDlg() override;

private slots:
    void on_Cancel_clicked();
    void on_OK_clicked();

private:
    ModbusTable *table;
    Ui_QModbusTableAddDlg *ui;
};

#pragma once
// The row editor of one Modbus master table: lists its commands and appends, inserts, deletes,
// moves and edits them on the stored table itself; every change holds at once and closing the
// dialog undoes nothing.

#include <QDialog>
#include <QString>

struct ModbusCommand;
struct ModbusTable;
class Ui_QModbusTableEditDlg;

class QModbusTableEditDlg : public QDialog
{
    Q_OBJECT
public:
    QModbusTableEditDlg(ModbusTable *table, QWidget *parent = nullptr);
    ~QModbusTableEditDlg() override;

    // The row-table text of a function code ("ERROR" for a code outside the eight).
    static QString functionCodeText(int code);

private slots:
    void on_ShiftDown_clicked();
    void on_ShiftUP_clicked();
    void on_Edit_clicked();
    void on_Insert_clicked();
    void on_Delete_clicked();
    void on_tableWidget_cellDoubleClicked(int row, int column);
    void on_Close_clicked();
    void on_Append_clicked();

private:
    void fillTable();
    void insertTableRow(int row);
    void showCommand(int row, const ModbusCommand &command);
    void fitTableColumns();
    // The current row when it names a command and a table row (0 <= row < commands and rows).
    int currentCommandRow() const;
    // A new command edited in the command dialog and stored at position row when accepted; a
    // full table refuses it with a warning.
    void addCommand(int row);
    void moveCommand(int from, int to);

    ModbusTable *table;
    Ui_QModbusTableEditDlg *ui;
};

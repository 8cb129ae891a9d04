#pragma once
// Editor of a return-to-origin table: the creep and return speeds, the pulse and direction
// outputs (the instruction's operands, copied into the table by its edit), the four signal
// inputs with their polarities and the default homing direction. OK checks the eight operand
// fields in order and stores everything at once; Cancel stores nothing.

#include <QDialog>

class Ui_ZelDlgOfPulseZrnr;
class ZelPulseTableDataOfZRNR;

class ZelDlgOfPulseZrnr : public QDialog
{
    Q_OBJECT
public:
    ZelDlgOfPulseZrnr(ZelPulseTableDataOfZRNR* table, QWidget* parent);
    ~ZelDlgOfPulseZrnr() override;

private slots:
    void on_btn_cancel_clicked();
    void on_btn_Ok_clicked();

private:
    void loadFromTable();

    Ui_ZelDlgOfPulseZrnr* ui;
    ZelPulseTableDataOfZRNR* table;
};

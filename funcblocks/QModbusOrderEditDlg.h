#pragma once
// "通信命令": the dialog of an MBUS cell. The user chooses the PLC's port, one of the project's
// Modbus master tables and the D register that receives the communication information. OK
// checks the choice, writes the three operands into the cell and marks the project modified.

#include <QDialog>

class GraphIOElemBase;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_QModbusOrderEditDlg
{
    QLabel *label = nullptr;
    QComboBox *COM_ID = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *TableName = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *Addr = nullptr;
    QPushButton *addrbtn = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void setupUi(QDialog *dialog);
};

class QModbusOrderEditDlg : public QDialog
{
    Q_OBJECT
public:
    // element: the MBUS cell edited (not owned); changed by a successful OK only.
    explicit QModbusOrderEditDlg(GraphIOElemBase *element, QWidget *parent = nullptr);
    ~QModbusOrderEditDlg() override;

    Ui_QModbusOrderEditDlg *ui = nullptr;

private slots:
    void on_Cancel_clicked();
    void on_OK_clicked();
    void on_addrbtn_clicked();

private:
    // The cell's port, table and register shown in the fields.
    void loadFields();
    void refuse(QWidget *focus, const QString &text);

    GraphIOElemBase *element = nullptr;
};

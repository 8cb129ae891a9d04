#pragma once
// "脉冲输出": gives new values to the register operands of one pulse-output instruction while
// the PLC is monitored; the writes go into the write queue of the link that monitors. Which
// fields an instruction offers is its PulseOutputRow.

#include <QCoreApplication>
#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "funcblocks/PulseOutputRows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPortThread;
class QUSBThread;

struct Ui_QPuloutMonitorDlg
{
    Q_DECLARE_TR_FUNCTIONS(QPuloutMonitorDlg)

public:
    QGroupBox *groupBox, *groupBox_2, *groupBox_3;
    QLabel *label, *label_2, *label_3, *label_4;
    QLineEdit *nOutRate, *nScale, *nOutRate_2, *prompt;
    QPushButton *Write, *Close;

    void setupUi(QDialog *dialog);
};

class QPuloutMonitorDlg : public QDialog
{
    Q_OBJECT
public:
    QPuloutMonitorDlg(int code, const QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);
    ~QPuloutMonitorDlg() override;

    int instructionCode() const { return code; }
    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }

private slots:
    void on_Write_clicked();
    void on_Close_clicked();

private:
    // A field and the operand it serves.
    struct FieldOperand
    {
        QLineEdit *field;
        int operand;
    };

    void setupForInstruction();
    bool collectFields();
    QVector<quint8> textToValueBytes(const QString &text, int width, bool unsignedRange);
    QVector<FieldOperand> rowFields() const;

    QVector<stGraphIOElemVar> m_operands;
    QVector<stGraphIOElemVar> writeList;
    QSerialPortThread *serialThread = nullptr; // the main window's, not owned
    QUSBThread *usbThread = nullptr;
    Ui_QPuloutMonitorDlg *ui;
    int code;
    PulseOutputRow row;
};

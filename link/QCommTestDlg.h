#pragma once
// The serial parameter dialog: port, baud rate, data bits, stop bits, parity and read time-out
// of the PC's serial port. The port list holds the COM ports that open when the dialog is
// built; the other fields load g_serialSettings on every show. OK stores the choice.

#include <QDialog>

class QComboBox;
class QSpinBox;

class QCommTestDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QCommTestDlg(QWidget *parent = nullptr);

    // Baud, parity, data bits, stop bits and time-out from g_serialSettings; the port stays.
    void loadSettings();
    // The five choices as the owners show them: "COM1,9600,8,1,NONE".
    QString parameterText() const;

    QComboBox *nCOMPort;
    QComboBox *nBaud;
    QComboBox *nDate;
    QComboBox *nStop;
    QComboBox *nCheck;
    QSpinBox *nTimeOut;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_OK_clicked();
    void on_Cancel_clicked();

private:
    void scanPorts();
};

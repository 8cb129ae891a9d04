#pragma once
// The dialog "更改PLC状态": reads whether the PLC runs (connection test, then the run state)
// and switches it to RUN or STOP, over USB or the serial line chosen in the dialog. It owns its
// own link threads and serial parameter dialog; the serial parameters are set by hand or
// detected by the serial thread. Answer texts are read by classifyPlcStatusText. The link
// choice reaches g_linkType when the dialog goes.

#include <QDialog>

class QCommTestDlg;
class QSerialPortThread;
class QUSBThread;

namespace Ui {
class QPLCStatusChangeDlg;
}

class QPLCStatusChangeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QPLCStatusChangeDlg(QWidget *parent = nullptr);
    ~QPLCStatusChangeDlg() override;

    QCommTestDlg *commTestDialog() const { return commTestDlg; }

private slots:
    void on_setPLCStop_clicked();
    void on_setPLCwork_clicked();
    void on_OKbtn_clicked();
    void on_getPLCstatus_clicked();
    void on_setComParameter_clicked();
    void on_communicationsTest_clicked();
    void on_bAutoCheck_clicked(bool checked);
    void on_bUseUsb_clicked(bool checked);
    void on_bUseCom_clicked(bool checked);
    void onGetMessage(QString text);
    void updateComm(int baud, int parity, int stop);
    void onExistPassWord(QByteArray answer);

private:
    // Starts a command on the thread of the chosen link once its last command has ended; false
    // when that thread is still running after 102 waits of 5 ms. True without a start when
    // no link is chosen.
    bool startCommand(int command);
    // startCommand, and the warning "通信线程正在运行！" when it fails.
    void startOrWarn(int command);

    QCommTestDlg *commTestDlg;
    QSerialPortThread *serialThread;
    QUSBThread *usbThread;
    Ui::QPLCStatusChangeDlg *ui;
};

#pragma once
// The download dialog "PLC下载": sends the project to the PLC over its own serial or USB link
// thread. A download is a chain of steps, each started by the queued answer to the step before:
// connection test, download password, PLC model, conversion and function-block build,
// instruction support check, download list, run state, firmware version, the download, and the
// offer to set the PLC to RUN. The same dialog runs a plain connection test, reads the firmware
// version and edits the serial and PLC parameters.

#include <QDialog>

#include "link/TransferLists.h"

class CompileThread;
class QCheckBox;
class QCommTestDlg;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSerialPortThread;
class QUSBThread;

class QDownLoadDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QDownLoadDlg(QWidget *parent = nullptr);
    ~QDownLoadDlg() override;

    void setControlsEnabled(bool on);
    // Starts `command` on the thread of the checked link; true when started or when no link is
    // checked.
    bool startCommCommand(int command);

    bool isDownloading() const { return downloading; }
    int connectedModelCode() const { return plcModelCode; }
    QCommTestDlg *commTestDialog() const { return commParamDlg; }

private slots:
    void on_btn_version_clicked();
    void on_configChange_clicked();
    void on_cNote_clicked(bool checked);
    void on_bUseCom_clicked();
    void on_bUseUsb_clicked(bool checked);
    void on_bAutoCheck_clicked(bool checked);
    void on_setComParameter_clicked();
    void on_communicationsTest_clicked();
    void on_DownLoadBtn_clicked();
    void on_cancel_clicked();
    void onGetMessage(QString text);
    void Updateprogressbar(int value);
    void updateComm(int baud, int parity, int stop);
    void onDownFinish(bool ok);
    void onExistPassWord(QByteArray answer);
    void onStartDownProject();
    void onGetVersionPLC(QString version);
    void OnCompileThreadMessage(QString text);

private:
    void buildForm();
    bool prepareDownload();
    void confirmStopRunningPlc();
    void checkFirmwareVersion();
    void askSetPlcRun();
    bool buildDownloadList(DownloadList &list);
    // The thread of the checked link; null when neither is checked.
    class LinkThreadBase *checkedThread() const;

    QSerialPortThread *serialThread;
    QUSBThread *usbThread;

    QGroupBox *gUpdateMode;
    QRadioButton *bUseCom;
    QRadioButton *bUseUsb;
    QPushButton *DownLoadBtn;
    QPushButton *cancel;
    QGroupBox *groupBox_2;
    QCheckBox *bAutoCheck;
    QPushButton *setComParameter;
    QLabel *label_2;
    QPushButton *communicationsTest;
    QGroupBox *groupBox_3;
    QProgressBar *DownprogressBar;
    QLabel *label_3;
    QGroupBox *groupBox_4;
    QCheckBox *cProgect;
    QCheckBox *cNote;
    QCheckBox *cRegister;
    QCheckBox *cConfiguration;
    QPushButton *configChange;
    QPushButton *btn_version;

    DownloadList downloadList;
    bool downloading = false;
    QCommTestDlg *commParamDlg;
    CompileThread *compileThread = nullptr;
    qint32 plcModelCode = 0;
};

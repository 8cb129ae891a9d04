#pragma once
// The upload dialog "PLC上载": reads the program and data of a connected PLC back into the
// open project over its own serial or USB link thread: connection test (password flag and
// model), optional upload password, the chosen parts one after the other, then the offer to
// open them, which replaces the matching parts of the project.

#include <QDialog>

#include "link/TransferLists.h"

class LinkThreadBase;
class QCheckBox;
class QCommTestDlg;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSerialPortThread;
class QUSBThread;

class QUploadDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QUploadDlg(QWidget *parent = nullptr);
    ~QUploadDlg() override;

    void setControlsEnabled(bool on);
    bool startCommCommand(int command);
    void startSerialUpload();
    void startUsbUpload();
    // The parts the check boxes, the PLC's firmware and model ask for, in upload order.
    UploadList buildUploadList() const;

    const UploadList &uploadList() const { return *m_uploadList; }
    bool isUploading() const { return m_uploading; }

private slots:
    void on_bUseCom_clicked(bool checked);
    void on_bUseUsb_clicked(bool checked);
    void on_bAutoCheck_clicked(bool checked);
    void on_setComParameter_clicked();
    void on_cNote_clicked(bool checked);
    void on_communicationsTest_clicked();
    void on_UpLoadBtn_clicked();
    void on_Cancel_clicked();
    void setProgressBar(int value);
    void getThreadMessage(QString text);
    void onExistPassWord(QByteArray info);
    void uploadFinished(bool ok);
    void updateComm(int baud, int parity, int stop);

private:
    void buildForm();
    LinkThreadBase *checkedThread() const;
    void startUpload(LinkThreadBase *thread);
    void openUploadedData();

    QPushButton *Cancel;
    QGroupBox *gUpdateMode;
    QRadioButton *bUseCom;
    QRadioButton *bUseUsb;
    QPushButton *UpLoadBtn;
    QGroupBox *groupBox;
    QCheckBox *bAutoCheck;
    QPushButton *setComParameter;
    QLabel *label;
    QGroupBox *groupBox_2;
    QProgressBar *nUploadprogressBar;
    QLabel *label_3;
    QPushButton *communicationsTest;
    QGroupBox *groupBox_3;
    QCheckBox *cProgect;
    QCheckBox *cNote;
    QCheckBox *cRegister;
    QCheckBox *cConfiguration;

    QSerialPortThread *serialThread;
    QUSBThread *usbThread;
    bool m_uploading = false;
    QCommTestDlg *commTestDlg;
    // Written by the link thread during an upload; left alive when a thread could not be
    // stopped at close, since it may still write into it.
    UploadList *m_uploadList = new UploadList;
    qint32 m_modelCode = 0;
};

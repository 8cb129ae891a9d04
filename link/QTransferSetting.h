#pragma once
// The communication settings dialog: USB or COM, automatic detection of the serial
// parameters, the serial parameters themselves (through its QCommTestDlg) and a link test with
// command 1 on the dialog's own link threads. The link choice reaches g_linkType when the
// dialog is destroyed, accepted or not.

#include <QDialog>

class QCheckBox;
class QCommTestDlg;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSerialPortThread;
class QUSBThread;

class QTransferSetting : public QDialog
{
    Q_OBJECT
public:
    // mode 0: opened from a menu or another dialog; 1: before monitoring starts. Stored only.
    QTransferSetting(QWidget *parent, int mode);
    ~QTransferSetting() override;

    int mode() const { return m_mode; }
    QCommTestDlg *commTestDialog() const { return commTestDlg; }
    void setControlsEnabled(bool on);

private slots:
    void on_bUseCom_clicked();
    void on_bUseUsb_clicked();
    void on_Cancel_clicked();
    void on_OK_clicked();
    void on_bAutoCheck_clicked(bool checked);
    void on_communicationsTest_clicked();
    void on_setComParameter_clicked();
    void onGetMessage(QString text);
    void on_ChangeCommMessage(int baud, int parity, int stop);
    void on_CheckProjectCRC(QByteArray answer);

private:
    void buildForm();

    QGroupBox *gUpdateMode;
    QRadioButton *bUseCom;
    QRadioButton *bUseUsb;
    QGroupBox *groupBox;
    QCheckBox *bAutoCheck;
    QPushButton *setComParameter;
    QLabel *label;
    QPushButton *communicationsTest;
    QPushButton *OK;
    QPushButton *Cancel;

    QSerialPortThread *serialThread;
    QCommTestDlg *commTestDlg;
    QUSBThread *usbThread;
    qint16 m_mode;
};

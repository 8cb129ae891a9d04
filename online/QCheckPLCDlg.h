#pragma once
// "PLC校验": tells whether the PLC holds the open project's program. The PLC's identity word is
// compared with the checksum of the compiled code image; when they differ and the user asks
// for it, the PLC's program part is uploaded into g_plcCodeImage, the compare list is built and
// the main window shows the compare view. The dialog owns its own serial and USB link threads.

#include <QDialog>

#include "link/TransferLists.h"

namespace Ui {
class QCheckPLCDlg;
}
class LinkThreadBase;
class QCommTestDlg;
class QSerialPortThread;
class QUSBThread;

class QCheckPLCDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QCheckPLCDlg(QWidget *parent = nullptr);
    ~QCheckPLCDlg() override;

    // Starts `command` on the thread of the chosen link once its last command has ended;
    // true also when no link is chosen (nothing started).
    bool startCommand(int command);
    // The check button; the link buttons all on, or only the chosen one when off.
    void enableControls(bool on);

    Ui::QCheckPLCDlg *ui = nullptr;
    QSerialPortThread *serialThread = nullptr;
    QUSBThread *usbThread = nullptr;
    QCommTestDlg *commTestDlg = nullptr;
    // Filled by the link thread during an upload; left alive when a thread could not be
    // stopped at close, since it may still write into it.
    UploadList *uploadList = new UploadList;

private slots:
    void on_CheckPLCBtn_clicked();
    void on_Close_clicked();
    void on_setComParameter_clicked();
    void on_bAutoCheck_clicked(bool checked);
    void on_bUseUsb_clicked();
    void on_bUseCom_clicked();
    void getThreadMessage(QString text);
    void getplcidcode(QByteArray id);
    void updateComm(int baud, int parity, int stop);
    void uploadFinished(bool ok);
    void setProgressBar(int percent);

private:
    LinkThreadBase *chosenThread() const;
    // Reads an uploaded program part (length word, then the code image) into g_plcCodeImage;
    // false, with the image unchanged, when the part is short or damaged.
    static bool readPlcCodeImage(const QByteArray &block);
};

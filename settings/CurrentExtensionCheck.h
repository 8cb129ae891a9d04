#pragma once
// The connected expansion-module query: asks the PLC over the chosen link (g_linkType) which
// modules sit on its expansion bus (link command 13, run on the dialog's own link threads) and
// shows each in one of eight places with its picture, the identification text it reports and
// its model name from the module registry.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

#include "settings/ExtensionBlock.h"

class QGroupBox;
class QLabel;
class QSerialPortThread;
class QUSBThread;
class Ui_CurrentExtensionCheck;

class CurrentExtensionCheck : public QDialog
{
    Q_OBJECT
public:
    explicit CurrentExtensionCheck(QWidget *parent = nullptr);
    // Ends a running query at once: the threads are asked to stop and get a bounded wait, so
    // the port is closed, the USB lock released and the busy flag clear.
    ~CurrentExtensionCheck() override;

    // Starts a link command on the thread of the chosen link; after 102 waits of 5 ms for a
    // thread still running, warns and starts nothing.
    bool startCommand(int command);
    // Fills the places from the last result: one place per record (at most eight), the rest
    // hidden; the count shows every record.
    void showModules();

    // The link threads' status texts and their answer block (connected, not bound by name).
    void on_CommunicationMessage(const QString &text);
    void on_communicationEndData(const QByteArray &block);

    using ExtensionRecord = ::ExtensionRecord;
    static constexpr int kPlaces = 8;

private slots:
    void on_btn_check_clicked();
    void on_btn_communication_clicked();

private:
    Ui_CurrentExtensionCheck *ui;
    QString picturePath;
    QSerialPortThread *serialThread;
    QUSBThread *usbThread;
    QVector<ExtensionRecord> records;
    QString statusText; // the query status shown; empty: no query yet
    QList<QLabel *> codeLabels;
    QList<QLabel *> pictureLabels;
    QList<QLabel *> modelLabels;
    QList<QGroupBox *> places;
};

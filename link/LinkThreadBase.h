#pragma once
// What the USB and the serial link thread share: the inputs of the next command (number,
// password, transfer lists), the setters that reach their class's shared state, and the
// lookups both command sets make. Each class keeps its own LinkSharedState and its signals.

#include <QByteArray>
#include <QThread>

#include <atomic>

#include "common/GraphIOElemVar.h"
#include "link/LinkSharedState.h"
#include "link/TransferLists.h"

class LinkThreadBase : public QThread
{
public:
    void setCommand(int command) { m_command = command; }
    // Sets or clears the class-wide busy flag; clearing it stops a running command.
    void setRunning(bool running) { m_shared.busy = running; }
    void setUploadList(UploadList *list) { m_uploadList = list; }
    void setDownloadList(const DownloadList &list) { m_download = list; }
    void setPassword(const QByteArray &password) { m_password = password; }
    void queueWrite(const stGraphIOElemVar &op) { m_shared.queueWrite(op); }
    void queueCancelForce(const stGraphIOElemVar &op) { m_shared.queueCancelForce(op); }
    // Starts the command, which takes the class's busy flag at once; a stop before the thread's
    // first step still stops it. Nothing happens while the thread still runs a command.
    void start(QThread::Priority priority = QThread::InheritPriority)
    {
        if (isRunning())
            return;
        m_token = m_shared.busy.take();
        QThread::start(priority);
    }
    // Asks this object's own command to end: the busy flag is cleared only while that command
    // holds it, so a newer command of another object goes on.
    void requestStop() { m_shared.busy.release(m_token); }

protected:
    LinkThreadBase(LinkSharedState &shared, QObject *parent) : QThread(parent), m_shared(shared) {}

    // True while this object's command holds the busy flag: false once anyone stopped it or a
    // newer command took the flag.
    bool busy() const { return m_shared.busy.heldBy(m_token); }
    // The first step of run(): false when the command was stopped before the thread ran.
    bool takeBusy() const { return busy(); }
    // The thread's own end of its command.
    void clearBusy() { m_shared.busy.release(m_token); }
    // Zeroes and drops the password (after commands 9 to 11 and at destruction).
    void clearPassword();
    // Asks a running command of this object to end and waits for it.
    void stopAndWait();

    // Lead byte of the password frame of commands 9 (upload), 10 (download), 11 (monitoring).
    static quint8 passwordLead(int command);
    // The part's name followed by the text of a download start result.
    static QString partErrorText(quint8 code, int result);
    // The start of a part got no valid answer: true when the part needs newer firmware than
    // the PLC's last probe reported.
    static bool partNeedsNewerFirmware(quint8 code);
    // Stores an uploaded part in every block of the upload list with its code.
    void storeUploadedPart(quint8 code, const QByteArray &data);

    LinkSharedState &m_shared;
    int m_command = 0;
    DownloadList m_download;
    UploadList *m_uploadList = nullptr;
    QByteArray m_password;
    std::atomic<quint64> m_token{0}; // the command's hold on the busy flag
};

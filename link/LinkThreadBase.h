#pragma once
// What the USB and the serial link thread share: the inputs of the next command (number,
// password, transfer lists), the setters that reach their class's shared state, and the
// lookups both command sets make. Each class keeps its own LinkSharedState and its signals.

#include <QByteArray>
#include <QThread>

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
    // Starts the command; a stop (the busy flag cleared) before the thread's first step still
    // stops it.
    void start(QThread::Priority priority = QThread::InheritPriority)
    {
        m_clearsAtStart = m_shared.busy.clears();
        QThread::start(priority);
    }

protected:
    LinkThreadBase(LinkSharedState &shared, QObject *parent) : QThread(parent), m_shared(shared) {}

    bool busy() const { return m_shared.busy; }
    // The first step of run(): marks the class busy, unless the flag was cleared since start()
    // (a stop that came before the thread ran); false then, and the command is not run.
    bool takeBusy()
    {
        if (m_shared.busy.clears() != m_clearsAtStart)
            return false;
        m_shared.busy = true;
        return true;
    }
    // The thread's own end of its command.
    void clearBusy() { m_shared.busy.release(); }
    // Zeroes and drops the password (after commands 9 to 11 and at destruction).
    void clearPassword();
    // Clears the busy flag of a running object and waits for its command to end.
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
    quint32 m_clearsAtStart = 0;
};

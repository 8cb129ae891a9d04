#pragma once
// The link thread over USB: one command per start (connect test, monitoring, run state,
// RUN/STOP, identity, passwords, version, expansion modules, upload, download); results reach
// the owner through queued signals. The busy flag, the monitor list and the queues are shared
// by every object of the class.

#include <QByteArray>
#include <QVector>

#include <atomic>

#include "common/GraphIOElemVar.h"
#include "link/LinkThreadBase.h"
#include "link/MonitorPlan.h"
#include "link/PlcFrames.h"
#include "link/UsbTransport.h"

class QUSBThread : public LinkThreadBase
{
    Q_OBJECT
public:
    explicit QUSBThread(QObject *parent = nullptr);
    ~QUSBThread() override;

    static bool linkBusy();
    static void setMonitorList(const QVector<stGraphIOElemVar> &list);
    static void clearMonitorList();
    static QVector<stGraphIOElemVar> monitorList();

    // Ends a running monitor loop with the monitor-stop handshake at its next cycle.
    void requestMonitorStop();

    static LinkSharedState &sharedState();
    int stationNumber() const { return m_station; }

signals:
    void message(QString text);
    void Error(int code);
    void updateprogressbar(int percent);
    void uploadfinished(bool ok);
    void existPassWord(QByteArray answer);
    void getplcidcode(QByteArray code);
    void emitVersionPLC(QString text);
    void ReadExtensionEnd(QByteArray answer);

protected:
    void run() override;

private:
    bool openLink();
    bool connectTest();
    bool probeStation();
    WordAnswer wordCommand(const QByteArray &word);
    void readRunState();
    void setRunMode();
    void readIdentity();
    void checkPassword();
    void readFirmwareVersion();
    void readModuleList();
    void uploadParts();
    bool uploadPart();
    void downloadParts();
    bool downloadPart();
    int downloadStart();
    enum class UploadEval { Bad, Ok, End };
    UploadEval evaluateUploadAnswer(const QByteArray &answer, QByteArray *data);
    void progress(quint64 done, quint64 total);

    void monitorLoop();
    void monitorQueueStep();
    bool monitorReadStep(int &position, OperandList &indexedQueue);

    UsbTransport m_usb;
    int m_station = 1;
    QByteArray m_partBlock;
    QByteArray m_answer;
    quint32 m_uploadLength = 0;
    int m_failures = 0;
    MonitorGroups m_groups;
    std::atomic<bool> m_stopRequest{false};
};

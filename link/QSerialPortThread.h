#pragma once
// The link thread over a serial port: the command set of the USB link thread, with the frames
// sent as they are, the station probe as connect test (it records the PLC's firmware version),
// the search of the PLC's serial parameters, the register or group monitor protocol by
// firmware, 64- or 1024-byte download blocks, and the adoption of the PLC's new serial
// parameters after a configuration download. One busy flag, monitor list and set of queues
// for all objects of the class.

#include <QByteArray>
#include <QVector>

#include <functional>
#include <memory>

#include "common/GraphIOElemVar.h"
#include "link/LinkThreadBase.h"
#include "link/MonitorPlan.h"
#include "link/PlcFrames.h"
#include "link/SerialPortIo.h"

// Block size of the last downloaded part over the serial link (64 or 1024).
extern int g_downloadBlockSize;

class QSerialPortThread : public LinkThreadBase
{
    Q_OBJECT
public:
    explicit QSerialPortThread(QObject *parent = nullptr);
    ~QSerialPortThread() override;

    static bool linkBusy();
    // The PLC's serial parameters after a configuration download: baud, data-bits, stop-bits
    // and parity indices in the bytes of `settingsWord` (lowest first); the port index in the
    // low byte of `portWord` and the time-out in its upper 16 bits.
    void setPendingSerialSettings(quint32 settingsWord, quint32 portWord);

    static void setMonitorList(const QVector<stGraphIOElemVar> &list);
    static void clearMonitorList();
    static QVector<stGraphIOElemVar> monitorList();

    static LinkSharedState &sharedState();
    quint32 stationNumber() const { return m_station; }

signals:
    void message(QString text);
    void changeComm(int baudIndex, int parityIndex, int stopBitsIndex);
    void updateprogressbar(int percent);
    void uploadfinished(bool ok);
    void existPassWord(QByteArray answer);
    void getplcidcode(QByteArray code);
    void emitVersionPLC(QString text);
    void ReadExtensionEnd(QByteArray answer);

protected:
    void run() override;

private:
    void closePort();
    void releasePort();

    bool openPort();
    bool applyPortSettings();
    bool sendFrame(const QByteArray &frame);
    bool readAnswer();
    bool readFirstBytes();
    bool collectAnswer(int pollMs, const std::function<int(const QByteArray &)> &lengthOf);
    bool discardStaleInput();
    // A pause that a cancel cuts short; false when it was cut.
    bool pause(int ms);
    int firstByteTimeoutMs() const;
    int gapTimeoutMs() const;
    int lineTimeMs(int bytes) const;
    bool probePlc();
    bool autoDetectSerial();
    WordAnswer sendWordCommand(const QByteArray &word);

    bool connectTest();
    void monitorLoop();
    void readRunState();
    void setRunMode();
    void readPlcIdentity();
    void checkPassword();
    void readFirmwareVersion();
    void readModuleList();
    void uploadParts();
    bool uploadPart();
    void downloadParts();
    bool downloadPart();
    int startFrameExchange(const QByteArray &frame, int expectedLength, quint32 *uploadLength);

    bool registerWriteStep();
    bool registerReadStep(int &readPosition);
    bool groupWriteStep();
    bool groupReadStep(int &position, OperandList &indexedQueue);

    int m_expectedLength = 0;
    std::unique_ptr<SerialPortIo> m_port;
    QByteArray m_part;
    QByteArray m_receive;
    quint32 m_station = 1;
    int m_sendCount = 0;
    quint32 m_partLength = 0;
    QString m_portName;
    bool m_portClaimed = false;   // this command holds the port name against other objects
    qint32 m_baudRate = 9600;     // as applied to the port
    int m_bitsPerChar = 10;
    int m_timeoutMs = 0;
    qint64 m_lineFreeAt = 0;      // when the last request's last byte has left the line
    stGraphIOElemVar m_workOperand;
    quint32 m_pendingSettings = 0;
    quint32 m_pendingPort = 0;
    MonitorGroups m_groups;
};

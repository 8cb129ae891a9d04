#pragma once
// Shared by the link suites: a recorder that keeps every signal of a link thread in order as
// short texts, knobs of the simulator named in data rows, and running one command.

#include <QMutex>
#include <QStringList>
#include <QtTest>

#include "PlcSimulator.h"

// Records the signals of a QUSBThread or QSerialPortThread, in the order they were emitted,
// as "message:<text>", "progress:<n>", "finished:<0|1>", "existPassWord(<size>)",
// "id:<hex>", "version:<text>", "modules(<size>)", "changeComm:<b>,<p>,<s>".
class SignalLog
{
public:
    // Watches `t` (once; watching it again changes nothing).
    template <typename Thread> void watch(Thread &t)
    {
        if (m_watched.contains(&t))
            return;
        m_watched.insert(&t);
        QObject::connect(&t, &QObject::destroyed, &t, [this, &t] { m_watched.remove(&t); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::message, &t, [this](const QString &s) { add("message:" + s); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::updateprogressbar, &t, [this](int p) { add("progress:" + QString::number(p)); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::uploadfinished, &t, [this](bool ok) { add(QString("finished:%1").arg(int(ok))); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::existPassWord, &t, [this](const QByteArray &a) { add(QString("existPassWord(%1)").arg(a.size())); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::getplcidcode, &t, [this](const QByteArray &a) { add("id:" + QString::fromLatin1(a.toHex())); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::emitVersionPLC, &t, [this](const QString &s) { add("version:" + s); }, Qt::DirectConnection);
        QObject::connect(&t, &Thread::ReadExtensionEnd, &t, [this](const QByteArray &a) { add(QString("modules(%1)").arg(a.size())); m_modules = a; }, Qt::DirectConnection);
    }
    QStringList entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }
    QByteArray modules() const
    {
        QMutexLocker lock(&m_mutex);
        return m_modules;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }
    void add(const QString &e)
    {
        QMutexLocker lock(&m_mutex);
        m_entries << e;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
    QByteArray m_modules;
    QSet<const QObject *> m_watched;
};

// Applies knobs given as text, ';'-separated:
//   "fail:<Kind>:<Fault>:<n>"   failNext of a frame kind (names as in PlcSimulator's enums)
//   "deviceTaken", "failedConnects=<n>", "running", "modeSwitchAtStop", "firmware=<n>",
//   "station=<n>", "downloadPassword=<text>", "startResult=<code>:<result>" (hex)
inline void applyKnobs(PlcSimulator &plc, const QString &knobs)
{
    using K = PlcSimulator::FrameKind;
    using F = PlcSimulator::Fault;
    static const QMap<QString, K> kinds = {
        {"Any", K::Any}, {"Probe", K::Probe}, {"Identity", K::Identity}, {"Word", K::WordCommand},
        {"ForceCancel", K::ForceCancel}, {"Password", K::Password}, {"DownloadStart", K::DownloadStart},
        {"DataBlock", K::DataBlock}, {"EndBlock", K::EndBlock}, {"UploadStart", K::UploadStart},
        {"UploadRequest", K::UploadRequest}, {"ModuleList", K::ModuleList}, {"GroupRead", K::GroupRead},
        {"GroupWrite", K::GroupWrite}, {"RegisterRead", K::RegisterRead}, {"RegisterWrite", K::RegisterWrite},
        {"Handshake", K::Handshake}};
    static const QMap<QString, F> faults = {
        {"NoAnswer", F::NoAnswer}, {"ShortAnswer", F::ShortAnswer}, {"BadCrc", F::BadCrc},
        {"WrongFrame", F::WrongFrame}, {"AskAgain", F::AskAgain}, {"NoEndAck", F::NoEndAck}, {"Refuse", F::Refuse},
        {"IndexOutOfRange", F::IndexOutOfRange}, {"AddrTypeError", F::AddrTypeError},
        {"WriteAckInstead", F::WriteAckInstead}};
    for (const QString &knob : knobs.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = knob.split(QRegularExpression("[:=]"));
        const QString k = p.value(0);
        if (k == "fail") {
            QVERIFY2(kinds.contains(p.value(1)) && faults.contains(p.value(2)), qPrintable(knob));
            plc.failNext(kinds[p[1]], faults[p[2]], p.value(3, "1").toInt());
        } else if (k == "deviceTaken") {
            plc.deviceTaken = true;
        } else if (k == "failedConnects") {
            plc.failedConnects = p.value(1).toInt();
        } else if (k == "running") {
            plc.running = true;
        } else if (k == "modeSwitchAtStop") {
            plc.modeSwitchAtStop = true;
        } else if (k == "firmware") {
            plc.firmware = quint16(p.value(1).toUInt(nullptr, 0));
        } else if (k == "station") {
            plc.station = quint8(p.value(1).toUInt());
        } else if (k == "downloadPassword") {
            plc.downloadPassword = p.value(1).toLatin1();
        } else if (k == "startResult") {
            plc.startResults.insert(quint8(p.value(1).toUInt(nullptr, 16)), quint8(p.value(2).toUInt(nullptr, 16)));
        } else {
            QFAIL(qPrintable("unknown knob " + knob));
        }
    }
}

// Starts one command with `log` recording from an empty start (a monitor loop goes on).
template <typename Thread> void startRecorded(SignalLog &log, Thread &t, int command)
{
    log.clear();
    log.watch(t);
    t.setCommand(command);
    t.start();
}

// Runs one command and gives the signals it sent.
template <typename Thread> QStringList runRecorded(SignalLog &log, Thread &t, int command)
{
    startRecorded(log, t, command);
    if (!t.wait(60000))
        return {"timeout"};
    return log.entries();
}

// A framed part: its length (prefix included, little-endian) and `payloadSize` bytes.
inline QByteArray framedPart(int payloadSize, char seed = 1)
{
    QByteArray p(4, '\0');
    for (int i = 0; i < payloadSize; ++i)
        p.append(char(seed + i * 7));
    const quint32 n = quint32(p.size());
    for (int i = 0; i < 4; ++i)
        p[i] = char((n >> (8 * i)) & 0xFF);
    return p;
}

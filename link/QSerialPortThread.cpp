#include "link/QSerialPortThread.h"

#include "common/Clock.h"
#include "link/LinkGlobals.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtMath>

int g_downloadBlockSize = 1024;

namespace {

constexpr int kSerialUploadBlock = 64;
constexpr quint8 kConfigurationPart = 0x7D;
// Answer waits: polls of 10 ms (1 ms for group read answers), and at least 200 ms of silence
// after the request has left the line before an answer counts as missing.
constexpr int kAnswerPollMs = 10;
constexpr int kGroupAnswerPollMs = 1;
constexpr int kAnswerSilenceMs = 20 * kAnswerPollMs;
// How long a command waits for a port that another link thread is still closing.
constexpr int kPortWaitMs = 2000;
constexpr int kPortWaitStepMs = 5;

int roundedPercent(quint64 done, quint64 total)
{
    return total == 0 ? 100 : qRound(double(done) * 100.0 / double(total));
}

// Ports held by a command of any serial link thread object, and the time until which the last
// request on a port may still be answered when it was left without its answer (a cancel, a
// time-out): the next request on that port first lets such an answer pass.
QMutex g_portsMutex;
QSet<QString> g_portsInUse;
QHash<QString, qint64> g_answerPendingUntil;

bool claimPortName(const QString &name)
{
    QMutexLocker lock(&g_portsMutex);
    if (g_portsInUse.contains(name))
        return false;
    g_portsInUse.insert(name);
    return true;
}

void releasePortName(const QString &name)
{
    QMutexLocker lock(&g_portsMutex);
    g_portsInUse.remove(name);
}

void setAnswerPending(const QString &port, qint64 until)
{
    QMutexLocker lock(&g_portsMutex);
    if (until > 0)
        g_answerPendingUntil.insert(port, until);
    else
        g_answerPendingUntil.remove(port);
}

qint64 answerPendingUntil(const QString &port)
{
    QMutexLocker lock(&g_portsMutex);
    return g_answerPendingUntil.value(port, 0);
}

// Complete length of a group read answer: a status answer (station, function, status 0x07 or
// above) has 3 bytes, an answer with values the length the request announced.
int groupAnswerLength(const QByteArray &answer, int expected)
{
    if (answer.size() >= 3 && quint8(answer[2]) >= 0x07)
        return 3;
    return expected;
}

// Complete length of a Modbus register answer: by its byte count for functions 1 and 3, 5 bytes
// for an exception, else the length the request expects.
int registerAnswerLength(const QByteArray &answer, int expected)
{
    if (answer.size() < 3)
        return 0;
    const quint8 function = quint8(answer[1]);
    if (function & 0x80)
        return 5;
    if (function == 1 || function == 3)
        return quint8(answer[2]) + 5;
    return expected;
}

} // namespace

QSerialPortThread::QSerialPortThread(QObject *parent) : LinkThreadBase(sharedState(), parent) {}

QSerialPortThread::~QSerialPortThread()
{
    stopAndWait();
    clearPassword();
}

LinkSharedState &QSerialPortThread::sharedState()
{
    static LinkSharedState state;
    return state;
}

bool QSerialPortThread::linkBusy() { return sharedState().busy; }
void QSerialPortThread::setPendingSerialSettings(quint32 settingsWord, quint32 portWord)
{
    m_pendingSettings = settingsWord;
    m_pendingPort = portWord;
}
void QSerialPortThread::setMonitorList(const QVector<stGraphIOElemVar> &list) { sharedState().setMonitorList(list); }
void QSerialPortThread::clearMonitorList() { sharedState().clearMonitorList(); }
QVector<stGraphIOElemVar> QSerialPortThread::monitorList() { return sharedState().monitorList(); }

void QSerialPortThread::closePort()
{
    if (m_port && m_port->isOpen())
        m_port->close();
}

void QSerialPortThread::releasePort()
{
    closePort();
    m_port.reset();
    if (m_portClaimed)
        releasePortName(m_portName);
    m_portClaimed = false;
}

void QSerialPortThread::run()
{
    if (!takeBusy())
        return; // stopped before it ran
    switch (m_command) {
    case 1: connectTest(); break;
    case 4: monitorLoop(); break;
    case 5: readRunState(); break;
    case 6: case 7: setRunMode(); break;
    case 8: readPlcIdentity(); break;
    case 9: case 10: case 11: checkPassword(); break;
    case 12: readFirmwareVersion(); break;
    case 13: readModuleList(); break;
    case 118: case 119: case 120: case 121: uploadParts(); break;
    case 123: case 124: case 125: case 126: downloadParts(); break;
    default: break;
    }
    releasePort();
    clearBusy();
}

// ---- transport -----------------------------------------------------------------------------

// Opens the port of the settings' COM name. A port that another link thread object is still
// closing (a command that was asked to end) is waited for; a cancel ends the wait.
bool QSerialPortThread::openPort()
{
    if (!m_port) {
        m_portName = serialPortName(serialSettings().portIndex);
        for (int waited = 0; !m_portClaimed; waited += kPortWaitStepMs) {
            m_portClaimed = claimPortName(m_portName);
            if (m_portClaimed || waited >= kPortWaitMs)
                break;
            if (!clockSleepUnless(kPortWaitStepMs, [this] { return !busy(); }))
                return false;
        }
        m_port = createSerialPort(m_portName);
    }
    if (!m_port->isOpen() && !m_port->open()) {
        emit message(tr("初始化串口失败，请检查参数!"));
        clearBusy();
        return false;
    }
    applyPortSettings();
    return true;
}

bool QSerialPortThread::applyPortSettings()
{
    static const qint32 bauds[6] = {4800, 9600, 19200, 38400, 57600, 115200};
    const SerialSettings s = serialSettings();
    if (!m_port || s.baudIndex > 5 || s.parityIndex > 2 || s.stopBitsIndex > 1)
        return false;
    m_baudRate = bauds[s.baudIndex];
    m_bitsPerChar = 1 + 8 + (s.parityIndex != 0 ? 1 : 0) + (s.stopBitsIndex + 1);
    m_timeoutMs = s.timeoutMs;
    return m_port->configure(m_baudRate, SerialPortIo::Parity(s.parityIndex), s.stopBitsIndex + 1,
                             s.timeoutMs);
}

int QSerialPortThread::lineTimeMs(int bytes) const
{
    return int((qint64(bytes) * m_bitsPerChar * 1000 + m_baudRate - 1) / m_baudRate);
}

// Silence allowed after a request has left the line before its answer counts as missing: the
// wait of 20 polls of 10 ms, or the port's time-out when that is longer.
int QSerialPortThread::firstByteTimeoutMs() const { return qMax(kAnswerSilenceMs, m_timeoutMs); }

// Silence after an answer's last byte that ends the answer: the port's time-out, at least four
// character times.
int QSerialPortThread::gapTimeoutMs() const { return qMax(m_timeoutMs, qMax(1, lineTimeMs(4))); }

bool QSerialPortThread::pause(int ms)
{
    return clockSleepUnless(ms, [this] { return !busy(); });
}

// Empties the receive buffer and sends one frame. A command that was asked to end sends
// nothing more. What arrived since the last answer is dropped first, and when the last request
// on this port was left without its answer, that answer is let pass before.
bool QSerialPortThread::sendFrame(const QByteArray &frame)
{
    m_receive.clear();
    if (!busy())
        return false;
    ++m_sendCount;
    if (!m_port || !m_port->isOpen()) {
        emit message(tr("通信失败！串口被占用或未被初始化！"));
        return false;
    }
    if (!discardStaleInput())
        return false;
    const bool written = m_port->write(frame) == frame.size();
    m_lineFreeAt = Clock::current().monotonicMs() + lineTimeMs(frame.size());
    setAnswerPending(m_portName, m_lineFreeAt + firstByteTimeoutMs() + gapTimeoutMs());
    return written;
}

bool QSerialPortThread::discardStaleInput()
{
    Clock &clock = Clock::current();
    // Never longer than one answer's whole wait from now.
    const qint64 until = qMin(answerPendingUntil(m_portName),
                              clock.monotonicMs() + firstByteTimeoutMs() + gapTimeoutMs());
    qint64 lastByteAt = -1;
    for (qint64 before = clock.monotonicMs(); before < until; before = clock.monotonicMs()) {
        if (!busy())
            return false;
        if (!m_port->read(kAnswerPollMs).isEmpty())
            lastByteAt = clock.monotonicMs();
        else if (lastByteAt >= 0 && before - lastByteAt >= gapTimeoutMs())
            break; // the late answer has come and gone
    }
    setAnswerPending(m_portName, 0);
    m_port->readAvailable();
    return true;
}

// Collects an answer: it is complete once `lengthOf` (0: not known yet) is reached; it ends
// incomplete when the line stays quiet for the gap time-out after its last byte, and is missing
// when no byte came within the first-byte time-out after the request left the line. Silence is
// judged by the time before a read that brought nothing, so a late wake-up of this thread does
// not pass for a quiet line. A cancel ends the wait at the next poll. True for a complete answer
// (cut to its length).
bool QSerialPortThread::collectAnswer(int pollMs, const std::function<int(const QByteArray &)> &lengthOf)
{
    Clock &clock = Clock::current();
    const qint64 firstByteBy = m_lineFreeAt + firstByteTimeoutMs();
    qint64 lastByteAt = 0;
    while (busy() && m_port) {
        const qint64 before = clock.monotonicMs();
        const QByteArray got = m_port->read(pollMs);
        if (!got.isEmpty()) {
            m_receive += got;
            lastByteAt = clock.monotonicMs();
            const int length = lengthOf(m_receive);
            if (length > 0 && m_receive.size() >= length) {
                m_receive.truncate(length);
                setAnswerPending(m_portName, 0);
                return true;
            }
            continue;
        }
        if (m_receive.isEmpty() ? before >= firstByteBy : before - lastByteAt >= gapTimeoutMs())
            return false;
    }
    return false;
}

bool QSerialPortThread::readAnswer()
{
    const int expected = m_expectedLength;
    return collectAnswer(kAnswerPollMs, [expected](const QByteArray &) { return expected; });
}

// A group read answer: a status answer, or the values the request announced.
bool QSerialPortThread::readFirstBytes()
{
    const int expected = m_expectedLength;
    return collectAnswer(kGroupAnswerPollMs,
                         [expected](const QByteArray &a) { return groupAnswerLength(a, expected); });
}

bool QSerialPortThread::probePlc()
{
    if (!applyPortSettings())
        return false;
    for (int i = 0; i < 3 && busy(); ++i) {
        m_expectedLength = 9;
        if (!sendFrame(stationProbeFrame()) || !readAnswer())
            continue;
        const ProbeAnswer p = readProbeAnswer(m_receive);
        if (p.ok) {
            m_station = p.station;
            setPlcFirmwareVersion(p.firmware);
            emit existPassWord(m_receive);
            return true;
        }
    }
    return false;
}

bool QSerialPortThread::autoDetectSerial()
{
    for (int baud = 0; baud <= 5; ++baud) {
        for (int parity = 0; parity <= 2; ++parity) {
            for (int stop = 0; stop <= 1; ++stop) {
                if (!busy())
                    return false;
                emit changeComm(baud, parity, stop);
                SerialSettings s = serialSettings();
                s.baudIndex = quint8(baud);
                s.parityIndex = quint8(parity);
                s.stopBitsIndex = quint8(stop);
                setSerialSettings(s);
                if (probePlc())
                    return true;
            }
        }
    }
    return false;
}

// A cancel during the pause after an answer still lets that answer count.
WordAnswer QSerialPortThread::sendWordCommand(const QByteArray &word)
{
    const QByteArray frame = wordCommandFrame(word);
    if (frame.isEmpty())
        return WordAnswer::None;
    for (int i = 0; i < 5 && busy(); ++i) {
        m_expectedLength = 2;
        if (!sendFrame(frame) || !readAnswer())
            continue;
        pause(500);
        quint8 station = 0;
        const WordAnswer r = readWordAnswer(m_receive, &station);
        if (r != WordAnswer::None) {
            m_station = station;
            return r;
        }
    }
    return WordAnswer::None;
}

// ---- one-shot commands ---------------------------------------------------------------------

bool QSerialPortThread::connectTest()
{
    if (!openPort()) {
        emit uploadfinished(false);
        return false;
    }
    m_receive.clear();
    if (!g_serialAutoDetect) {
        if (probePlc()) {
            emit message(QStringLiteral("success"));
            return true;
        }
        if (busy()) // a cancelled test is no failure of the line
            emit message(tr("通信失败！请检查参数"));
        emit uploadfinished(false);
    } else {
        if (autoDetectSerial()) {
            emit message(QStringLiteral("success"));
            return true;
        }
        if (busy()) {
            emit message(tr("通信失败！"));
            emit uploadfinished(false);
        }
    }
    clearBusy();
    return false;
}

void QSerialPortThread::readRunState()
{
    if (!openPort()) {
        emit uploadfinished(false);
        return;
    }
    const QByteArray frame = runStateFrame(quint8(m_station));
    bool done = false;
    for (int i = 0; i < 3 && !done && busy(); ++i) {
        m_expectedLength = 6;
        bool running = false;
        if (sendFrame(frame) && readAnswer() && readRunStateAnswer(m_receive, quint8(m_station), &running)) {
            emit message(running ? QStringLiteral("WORK") : QStringLiteral("STOP"));
            done = true;
        }
    }
    if (!done) {
        if (busy())
            emit message(tr("获取PLC运行状态失败！"));
        emit uploadfinished(false);
    }
    clearBusy();
}

void QSerialPortThread::setRunMode()
{
    if (!openPort())
        return;
    const bool stop = m_command == 6;
    switch (sendWordCommand(stop ? "STOP" : "WORK")) {
    case WordAnswer::None:
        if (busy())
            emit message(tr("重置PLC状态失败！"));
        break;
    case WordAnswer::Refused:
        emit message(tr("PLC拨码开关处于STOP状态,无法设置为WORK状态"));
        break;
    case WordAnswer::Accepted:
        emit message(stop ? tr("PLC已成功被设置为STOP状态！") : tr("PLC已成功被设置为WORK状态！"));
        closePort();
        break;
    }
}

void QSerialPortThread::readPlcIdentity()
{
    if (!openPort())
        return;
    if (g_serialAutoDetect && !autoDetectSerial() && busy()) {
        emit message(tr("通信失败！"));
        emit uploadfinished(false);
    }
    for (int i = 0; i < 3 && busy(); ++i) {
        m_expectedLength = 6;
        QByteArray code;
        if (sendFrame(identityRequestFrame()) && readAnswer() && readIdentityAnswer(m_receive, &code)) {
            closePort();
            emit getplcidcode(code);
            return;
        }
    }
    m_receive.clear();
    closePort();
    emit getplcidcode(QByteArray());
}

void QSerialPortThread::checkPassword()
{
    if (!openPort()) {
        clearPassword();
        return;
    }
    QByteArray frame = passwordFrame(passwordLead(m_command), m_password);
    clearPassword();
    if (frame.isEmpty()) {
        emit message(tr("生成密码命令失败！"));
        return;
    }
    int result = -1;
    for (int i = 0; i < 3 && result < 0 && busy(); ++i) {
        m_expectedLength = 3;
        if (sendFrame(frame) && readAnswer())
            result = readPasswordAnswer(m_receive);
    }
    frame.fill('\0');
    if (result < 0) {
        if (busy())
            emit message(tr("密码校验失败！"));
    }
    else
        emit message(result ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void QSerialPortThread::readFirmwareVersion()
{
    if (!openPort())
        return;
    if (g_serialAutoDetect && !autoDetectSerial() && busy()) {
        emit message(tr("通信失败！"));
        emit uploadfinished(false);
    }
    if (!connectTest())
        return;
    const QByteArray frame = versionQueryFrame(quint8(m_station));
    for (int i = 0; i < 4 && busy(); ++i) {
        if (!sendFrame(frame))
            continue;
        m_expectedLength = 13;
        readAnswer();
        if (m_receive.size() < 13) {
            pause(2000);
            continue;
        }
        QString text;
        if (readVersionAnswer(m_receive, &text)) {
            emit emitVersionPLC(QStringLiteral(":") + text);
            return;
        }
    }
    if (busy())
        emit emitVersionPLC(tr("获取失败!"));
}

void QSerialPortThread::readModuleList()
{
    if (!connectTest()) {
        emit ReadExtensionEnd(QByteArray());
        return;
    }
    const quint8 station = quint8(m_station);
    const quint8 code = PlcLink::ModuleListCode;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!busy()) { // the owner asked the query to end (its dialog closed)
            emit ReadExtensionEnd(QByteArray());
            return;
        }
        m_expectedLength = 6;
        if (!sendFrame(uploadRequestFrame(station, code, UploadRequest::NextBlock)) || !readAnswer()) {
            emit ReadExtensionEnd(QByteArray());
            return;
        }
        if (!transferAnswerOk(m_receive, station, code))
            continue;
        const int n = quint8(m_receive[2]) + 256 * quint8(m_receive[3]);
        if (n == 0)
            continue;
        m_expectedLength = n;
        if (!sendFrame(uploadRequestFrame(station, code, UploadRequest::ModuleData)) || !readAnswer()) {
            emit ReadExtensionEnd(QByteArray());
            return;
        }
        if (transferAnswerOk(m_receive, station, code)) {
            emit ReadExtensionEnd(m_receive);
            return;
        }
    }
    if (busy())
        emit message(tr("获取数据失败"));
    emit ReadExtensionEnd(QByteArray());
}

// ---- transfers -----------------------------------------------------------------------------

// Sends a download or upload start frame up to 5 times. Returns the download result byte (or,
// for an upload, 0x06 with the announced length), 0x15 when the part needs newer firmware
// than the PLC's, 0x14 after the last try.
int QSerialPortThread::startFrameExchange(const QByteArray &frame, int expectedLength, quint32 *uploadLength)
{
    const quint8 code = quint8(m_command);
    for (int i = 0; i < 5 && busy(); ++i) {
        m_expectedLength = expectedLength;
        if (sendFrame(frame) && readAnswer()) {
            if (uploadLength) {
                if (readUploadStartAnswer(m_receive, uploadLength))
                    return PlcLink::StartAccepted;
            } else if (transferAnswerOk(m_receive, quint8(m_station), code) && m_receive.size() >= 6) {
                return quint8(m_receive[4]);
            }
        }
        if (busy() && partNeedsNewerFirmware(code))
            return PlcLink::StartUnsupported;
    }
    return PlcLink::StartNoAnswer;
}

void QSerialPortThread::uploadParts()
{
    if (!openPort()) {
        emit uploadfinished(false);
        return;
    }
    if (!m_uploadList) {
        emit uploadfinished(false);
        clearBusy();
        return;
    }
    UploadList &list = *m_uploadList;
    list.blocks.resize(list.codes.size());
    const int parts = qMin(list.texts.size(), list.codes.size());
    for (int i = 0; i < parts; ++i) {
        if (!busy()) {
            // cancelled between two parts: the upload is not complete
            emit uploadfinished(false);
            return;
        }
        emit message(list.texts[i]);
        m_command = list.codes[i];
        if (!uploadPart()) {
            emit uploadfinished(false);
            clearBusy();
            return;
        }
    }
    emit uploadfinished(true);
    clearBusy();
}

bool QSerialPortThread::uploadPart()
{
    const quint8 code = quint8(m_command);
    m_receive.clear();
    emit updateprogressbar(0);
    // A cancelled upload ends without a text.
    if (sendWordCommand("UPUP") == WordAnswer::None) {
        if (busy())
            emit message(tr("上载命令确认失败！"));
        return false;
    }
    quint32 length = 0;
    if (startFrameExchange(uploadStartFrame(quint8(m_station), code), 10, &length) != PlcLink::StartAccepted
        || length > PlcLink::kTransferPartLimit) {
        if (busy())
            emit message(tr("上载长度确认命令失败！"));
        return false;
    }
    m_partLength = length;

    QByteArray received;
    UploadRequest kind = UploadRequest::NextBlock;
    bool ended = false;
    while (busy() && !ended) {
        m_sendCount = 0;
        for (;;) {
            const QByteArray frame = uploadRequestFrame(quint8(m_station), code, kind);
            m_expectedLength = kind == UploadRequest::EndBlock
                ? 6 : int(qMin<quint32>(m_partLength - quint32(received.size()), kSerialUploadBlock)) + 6;
            const bool sent = sendFrame(frame);
            pause(50);
            const UploadBlock b = sent && readAnswer() ? readUploadBlock(m_receive, &received, m_partLength)
                                                       : UploadBlock::Bad;
            if (b == UploadBlock::Data) {
                m_sendCount = 0;
                if (quint32(received.size()) >= m_partLength) {
                    kind = UploadRequest::EndBlock;
                    continue;
                }
                kind = UploadRequest::NextBlock;
                break;
            }
            if (b == UploadBlock::End) {
                ended = true;
                break;
            }
            if (!busy())
                return false;
            if (m_sendCount > 2) {
                emit message(tr("上载文件失败！"));
                return false;
            }
            kind = UploadRequest::SameBlock;
        }
        emit updateprogressbar(roundedPercent(quint64(received.size()), m_partLength));
    }
    if (!ended)
        return false;
    storeUploadedPart(code, received);
    emit message(tr("上载文件完毕！"));
    return true;
}

void QSerialPortThread::downloadParts()
{
    if (!openPort()) {
        emit uploadfinished(false);
        return;
    }
    for (int i = 0; i < m_download.texts.size(); ++i) {
        if (!busy()) {
            // cancelled between two parts: not every part went through
            emit message(tr("下载数据失败！"));
            emit uploadfinished(true);
            closePort();
            return;
        }
        emit message(m_download.texts[i]);
        if (i >= m_download.blocks.size() || i >= m_download.codes.size()) {
            emit message(tr("生成文件有误！"));
            break;
        }
        m_part = m_download.blocks[i];
        m_command = m_download.codes[i];
        if (!downloadPart()) {
            emit uploadfinished(true);
            clearBusy();
            closePort();
            return;
        }
    }
    if (m_download.codes.contains(kConfigurationPart)) {
        SerialSettings s = serialSettings();
        s.baudIndex = quint8(m_pendingSettings);
        s.dataBitsIndex = quint8(m_pendingSettings >> 8);
        s.stopBitsIndex = quint8(m_pendingSettings >> 16);
        s.parityIndex = quint8(m_pendingSettings >> 24);
        s.portIndex = quint8(m_pendingPort);
        s.timeoutMs = quint16(m_pendingPort >> 16);
        setSerialSettings(s);
        applyPortSettings();
    }
    emit message(QStringLiteral("DS"));
    emit uploadfinished(true);
    clearBusy();
    closePort();
}

bool QSerialPortThread::downloadPart()
{
    const quint8 code = quint8(m_command);
    emit updateprogressbar(0);
    if (m_part.isEmpty()) {
        emit message(tr("生成下载文件数据失败！"));
        return false;
    }
    m_partLength = quint32(m_part.size());
    const bool large = plcFirmwareVersion() >= PlcLink::LargeBlockFirmware;
    g_downloadBlockSize = large ? 1024 : 64;
    const int blockSize = g_downloadBlockSize;
    // A cancel ends the part at once with the text of a failed download.
    if (sendWordCommand(large ? "NEWD" : "DOWN") == WordAnswer::None) {
        emit message(busy() ? tr("下载命令确认失败！") : tr("下载数据失败！"));
        return false;
    }
    const int result = startFrameExchange(downloadStartFrame(quint8(m_station), code, m_partLength), 7, nullptr);
    if (result != PlcLink::StartAccepted) {
        emit message(busy() ? partErrorText(code, result) : tr("下载数据失败！"));
        return false;
    }

    qint64 remaining = m_partLength;
    qint64 sent = 0;
    m_sendCount = 0;
    while (busy()) {
        const int n = int(qMin<qint64>(qMax<qint64>(remaining, 0), blockSize));
        const bool endBlock = n < 1;
        sent += n;
        const QByteArray frame = endBlock ? endBlockFrame(quint8(m_station), code)
                                          : dataBlockFrame(quint8(m_station), code, m_part.left(n));
        m_expectedLength = 7;
        const bool delivered = sendFrame(frame);
        pause(50);
        const BlockAnswer a = delivered && readAnswer() ? readBlockAnswer(m_receive) : BlockAnswer::Invalid;
        if (a == BlockAnswer::PartComplete) {
            emit message(tr("下载数据成功！"));
            return true;
        }
        if (a == BlockAnswer::Accepted && !endBlock) {
            m_sendCount = 0;
            m_part.remove(0, n);
            if (remaining >= 0) {
                remaining -= blockSize;
                emit updateprogressbar(roundedPercent(quint64(sent), m_partLength));
            }
            continue;
        }
        // Asked again, no valid answer, or an end block taken without the end
        // acknowledgement: the same block again, five sends at most.
        if (m_sendCount > 4)
            break;
        sent -= n;
        m_receive.clear();
    }
    emit message(tr("下载数据失败！"));
    return false;
}

// ---- monitoring ----------------------------------------------------------------------------

void QSerialPortThread::monitorLoop()
{
    if (!openPort())
        return;
    applyPortSettings();
    m_sendCount = 0;
    m_shared.resetMonitorReads();
    if (plcFirmwareVersion() < PlcLink::GroupProtocolFirmware) {
        int readPosition = 0;
        while (busy() && registerWriteStep() && registerReadStep(readPosition)) {
        }
    } else {
        int position = 0;
        OperandList indexedQueue = sharedState().takeIndexedQueue();
        while (busy() && groupWriteStep() && groupReadStep(position, indexedQueue))
            pause(1);
        sharedState().putIndexedQueue(indexedQueue);
    }
    closePort();
}

bool QSerialPortThread::registerWriteStep()
{
    LinkSharedState &s = m_shared;
    stGraphIOElemVar op;
    bool first = true;
    while (s.takeWrite(&op)) {
        int expected = 0;
        const QByteArray frame = registerWriteFrame(quint8(m_station), op, &expected);
        if (frame.isEmpty())
            continue;
        if (first)
            m_sendCount = 0;
        first = false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_expectedLength = expected;
            if (sendFrame(frame) && readAnswer() && registerWriteAnswerOk(m_receive))
                break;
            if (!busy())
                return false;
            if (m_sendCount > 3) {
                emit message(tr("通信中断！"));
                clearBusy();
                return false;
            }
        }
    }
    if (s.takeCancelForce(&op)) {
        const QByteArray frame = forceCancelFrame(op);
        for (int attempt = 0; attempt < 3 && !frame.isEmpty() && busy(); ++attempt) {
            m_expectedLength = 3;
            if (sendFrame(frame) && readAnswer())
                break;
        }
    }
    return true;
}

bool QSerialPortThread::registerReadStep(int &readPosition)
{
    const OperandList list = monitorList();
    if (readPosition >= list.size()) {
        readPosition = 0;
        pause(5);
        return true;
    }
    m_workOperand = list[readPosition];
    int expected = 0;
    const QByteArray frame = registerReadFrame(quint8(m_station), m_workOperand, &expected);
    if (frame.isEmpty()) {
        ++readPosition;
        return true;
    }
    m_expectedLength = expected;
    QVector<quint8> data;
    if (sendFrame(frame) && collectAnswer(kAnswerPollMs, [expected](const QByteArray &a) {
            return registerAnswerLength(a, expected);
        }) && readRegisterAnswer(m_receive, &data)) {
        m_shared.countMonitorRead(true);
        m_sendCount = 0;
        ++readPosition;
        m_workOperand.vecValue = data;
        const stGraphIOElemVar work = m_workOperand;
        sharedState().updateMonitorList([&work](OperandList &l) {
            for (stGraphIOElemVar &entry : l) {
                if (entry.eRegType == work.eRegType && entry.nAddr == work.nAddr && entry.nWidth == work.nWidth) {
                    entry = work;
                    return;
                }
            }
        });
        return true;
    }
    if (busy())
        m_shared.countMonitorRead(false);
    if (busy() && m_sendCount > 6) {
        emit message(tr("通信中断！"));
        clearBusy();
        return false;
    }
    return busy();
}

bool QSerialPortThread::groupWriteStep()
{
    LinkSharedState &s = m_shared;
    stGraphIOElemVar op;
    while (s.takeWrite(&op)) {
        const QByteArray body = groupWriteFrame(quint8(m_station), op);
        if (body.isEmpty())
            continue;
        const QByteArray frame = withCrc(body);
        m_sendCount = 0;
        for (;;) {
            m_expectedLength = 3;
            if (sendFrame(frame) && readAnswer() && isWriteAck(m_receive))
                break;
            if (!busy())
                return false;
            if (m_sendCount > 3) {
                emit message(tr("写入失败,通信中断！"));
                clearBusy();
                return false;
            }
        }
    }
    if (s.takeCancelForce(&op)) {
        const QByteArray frame = forceCancelFrame(op);
        if (!frame.isEmpty()) {
            m_sendCount = 0;
            for (;;) {
                m_expectedLength = 2;
                if (sendFrame(frame) && readAnswer() && isTwoByteAck(m_receive))
                    break;
                if (!busy())
                    return false;
                if (m_sendCount >= 4) {
                    emit message(tr("写入失败,通信中断！"));
                    clearBusy();
                    return false;
                }
            }
        }
    }
    return true;
}

bool QSerialPortThread::groupReadStep(int &position, OperandList &indexedQueue)
{
    const OperandList plan = buildMonitorPlan(monitorList(), indexedQueue);
    if (position >= plan.size() && indexedQueue.isEmpty()) {
        position = 0;
        pause(5);
        return true;
    }
    const GroupReadRequest request =
        buildGroupReadRequest(plan, position, indexedQueue, m_groups, quint8(m_station));
    if (position >= plan.size() && indexedQueue.isEmpty())
        position = 0;
    if (request.frame.isEmpty()) {
        position = 0;
        return true;
    }
    m_expectedLength = request.expectedLength;
    const int before = m_sendCount;
    // The station is learned from answers that passed their check only: a stray or broken byte
    // never sends the next frames to a station that does not answer.
    const bool got = sendFrame(withCrc(request.frame)) && readFirstBytes();
    if (got && m_receive.size() == 3 && quint8(m_receive[2]) == PlcLink::StatusWriteAck) {
        // a status answer carries no values and changes nothing
        m_station = quint8(m_receive[0]);
        m_sendCount = before;
        m_shared.countMonitorRead(true);
        return true;
    }
    if (got && answerCrcOk(m_receive) && parseGroupReadAnswer(m_receive, m_groups)) {
        m_station = quint8(m_receive[0]);
        m_sendCount = 0;
        m_shared.countMonitorRead(true);
        sharedState().updateMonitorList([this](OperandList &list) { storeGroupValues(list, m_groups); });
        return true;
    }
    if (!busy())
        return false;
    m_shared.countMonitorRead(false);
    if (m_sendCount > 3) {
        emit message(tr("通信中断！"));
        clearBusy();
        return false;
    }
    return true;
}

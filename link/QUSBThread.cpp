/*
 * Runs exactly one PLC command per thread start over a USB transport, chosen in run() from
 * m_command. Each handler opens the link through openLink, sends frames built by the PlcFrames
 * helpers and reads fixed-length answers, usually retrying three times, then reports through
 * signals. The busy flag, monitor list and queues live in one static LinkSharedState for every
 * object of the class. run() takes the busy flag first and clears it last; handlers may clear it
 * earlier on failure, and their long loops poll busy() so an owner can cancel. Upload and download
 * walk a list of parts and overwrite m_command with each part's code. The monitor loop alternates
 * queued writes and force cancels with group reads, storing the values back into the shared
 * monitor list.
 */
#include "link/QUSBThread.h"

#include "common/Clock.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"

namespace {

// Data bytes per download block. A 130-byte part goes out as 58, 58 and 14 bytes, and then an end
// block.
constexpr int kUsbBlockSize = 58;

// Both bounds are inclusive.
bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

// Every object passes the same static state to the base, so busy() and the queues are class-wide.
QUSBThread::QUSBThread(QObject *parent) : LinkThreadBase(sharedState(), parent) {}

QUSBThread::~QUSBThread()
{
    // Only a running object stops the class's command and closes the shared device: the
    // monitoring of another owner goes on when a dialog's idle thread object is destroyed.
    stopAndWait();
    // Only the object that actually took the device lock closes it.
    if (m_usb.lockHeld)
        m_usb.close();
    clearPassword();
}

LinkSharedState &QUSBThread::sharedState()
{
    // A function-local static, created on first use and shared by every QUSBThread.
    static LinkSharedState state;
    return state;
}

bool QUSBThread::linkBusy() { return sharedState().busy; }
void QUSBThread::setMonitorList(const QVector<stGraphIOElemVar> &list) { sharedState().setMonitorList(list); }
void QUSBThread::clearMonitorList() { sharedState().clearMonitorList(); }
QVector<stGraphIOElemVar> QUSBThread::monitorList() { return sharedState().monitorList(); }
void QUSBThread::requestMonitorStop() { m_stopRequest = true; }

void QUSBThread::run()
{
    if (!takeBusy())
        return; // stopped before it ran
    // A copy is used, because uploadParts and downloadParts overwrite m_command with part codes
    // while they run.
    const int command = m_command;
    switch (command) {
    case 1: connectTest(); break;
    case 4: monitorLoop(); break;
    case 5: readRunState(); break;
    case 6: case 7: setRunMode(); break;
    case 8: readIdentity(); break;
    case 9: case 10: case 11: checkPassword(); break;
    case 12: readFirmwareVersion(); break;
    case 13: readModuleList(); break;
    case 118: case 119: case 120: case 121: uploadParts(); break;
    case 123: case 124: case 125: case 126: downloadParts(); break;
    default: break;
    }
    // The device is closed and busy is cleared after every command, including when the handler has
    // already cleared busy.
    m_usb.close();
    clearBusy();
}

// Any failure emits uploadfinished(false), whatever the command. Busy is cleared early for every
// command except 1, 4, 12 and 13; run() clears it in every case afterwards anyway.
bool QUSBThread::openLink()
{
    const int c = m_command;
    if (!m_usb.takeLock()) {
        emit message(tr("USB设备被占用！"));
    } else if (m_usb.connect()) {
        return true;
    } else {
        // Connect test, monitoring and upload parts report that no device was found; every other
        // command reports that the PLC is not connected.
        emit message(c == 1 || c == 4 || between(c, 118, 121) ? tr("未找到USB设备！")
                                                             : tr("通信失败，未连接到PLC！"));
    }
    emit uploadfinished(false);
    if (c != 1 && c != 4 && c != 12 && c != 13)
        clearBusy();
    return false;
}

bool QUSBThread::probeStation()
{
    // Three probes, each expecting a 9-byte answer. The first readable answer sets the station and
    // firmware version, and the raw answer goes out through existPassWord.
    for (int i = 0; i < 3; ++i) {
        m_usb.sendRaw(stationProbeFrame());
        const QByteArray a = m_usb.plainRead(9);
        const ProbeAnswer p = readProbeAnswer(a);
        if (p.ok) {
            m_station = p.station;
            setPlcFirmwareVersion(p.firmware);
            emit existPassWord(a);
            return true;
        }
    }
    return false;
}

bool QUSBThread::connectTest()
{
    if (!openLink())
        return false;
    // The connect handshake must succeed before the station probe is even tried.
    if (m_usb.handshake(UsbHandshake::Connect) && probeStation()) {
        emit message(QStringLiteral("success"));
        return true;
    }
    emit message(tr("通信失败！"));
    emit uploadfinished(false);
    return false;
}

// An empty frame means the word could not be encoded, so nothing is sent. Each try waits 10 ms
// before reading the 2-byte answer, and any readable answer, Refused included, updates m_station.
WordAnswer QUSBThread::wordCommand(const QByteArray &word)
{
    const QByteArray frame = wordCommandFrame(word);
    if (frame.isEmpty())
        return WordAnswer::None;
    for (int i = 0; i < 3; ++i) {
        m_usb.sendRaw(frame);
        clockSleep(10);
        quint8 station = 0;
        const WordAnswer r = readWordAnswer(m_usb.plainRead(2), &station);
        if (r != WordAnswer::None) {
            m_station = station;
            return r;
        }
    }
    return WordAnswer::None;
}

void QUSBThread::readRunState()
{
    if (!openLink())
        return;
    // The frame carries the current station number, which readRunStateAnswer also checks in the
    // 6-byte answer. The owner matches the literal texts "WORK" and "STOP".
    const QByteArray frame = runStateFrame(quint8(m_station));
    for (int i = 0; i < 3; ++i) {
        m_usb.sendRaw(frame);
        bool running = false;
        if (readRunStateAnswer(m_usb.plainRead(6), quint8(m_station), &running)) {
            emit message(running ? QStringLiteral("WORK") : QStringLiteral("STOP"));
            return;
        }
    }
    emit message(tr("通信失败！"));
    clearBusy();
}

void QUSBThread::setRunMode()
{
    if (!openLink())
        return;
    // Command 6 asks for STOP and 7 for WORK; a Refused answer gets its own message, different
    // from no answer at all.
    const bool stop = m_command == 6;
    switch (wordCommand(stop ? "STOP" : "WORK")) {
    case WordAnswer::Accepted:
        emit message(stop ? tr("PLC已成功被设置为STOP状态！") : tr("PLC已成功被设置为WORK状态！"));
        break;
    case WordAnswer::Refused:
        emit message(tr("PLC拨码开关处于STOP状态,无法设置为WORK状态"));
        break;
    case WordAnswer::None:
        emit message(tr("重置PLC状态失败！"));
        break;
    }
}

void QUSBThread::readIdentity()
{
    if (!openLink())
        return;
    for (int i = 0; i < 3; ++i) {
        m_usb.sendRaw(usbIdentityHeaderFrame());
        // The answer is kept in m_answer on success and cleared on failure. An empty code tells
        // the owner the read failed (QTransferSetting shows a communication error for it).
        m_answer = m_usb.plainRead(kUsbIdentityAnswerSize);
        QByteArray code;
        if (readIdentityAnswer(m_answer, &code)) {
            emit getplcidcode(code);
            return;
        }
    }
    m_answer.clear();
    emit getplcidcode(QByteArray());
}

void QUSBThread::checkPassword()
{
    // The password is cleared on every path right after the frame is built, and the frame bytes
    // are zeroed after the exchange.
    if (!openLink()) {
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
    // A negative result means no readable answer and ends in at most three sends; otherwise 0
    // becomes "FALSE" and any other value "TRUE".
    for (int i = 0; i < 3 && result < 0; ++i) {
        m_usb.sendRaw(frame);
        result = readPasswordAnswer(m_usb.plainRead(3));
    }
    frame.fill('\0');
    if (result < 0)
        emit message(tr("密码校验失败！"));
    else
        emit message(result ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void QUSBThread::readFirmwareVersion()
{
    // The full connect test runs first, so the owner also receives its "success" or failure
    // message before the version.
    if (!connectTest())
        return;
    const QByteArray frame = versionQueryFrame(quint8(m_station));
    // Four tries. The first 2 bytes of the 15-byte read are dropped. When the remaining 13 bytes
    // arrived but do not parse, the next try follows at once; after a failed send or a short
    // answer it waits 2 s first.
    for (int i = 0; i < 4; ++i) {
        if (m_usb.sendRaw(frame) > 0) {
            const QByteArray a = m_usb.plainRead(15).mid(2);
            QString text;
            if (readVersionAnswer(a, &text)) {
                emit emitVersionPLC(QStringLiteral(":") + text);
                return;
            }
            if (a.size() == 13)
                continue;
        }
        clockSleep(2000);
    }
    emit emitVersionPLC(tr("获取失败!"));
}

void QUSBThread::readModuleList()
{
    if (!connectTest()) {
        emit ReadExtensionEnd(QByteArray());
        return;
    }
    const quint8 station = quint8(m_station);
    const quint8 code = PlcLink::ModuleListCode;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Polled on each attempt, so an owner can end the query by clearing busy.
        if (!busy()) { // the owner asked the query to end (its dialog closed)
            emit ReadExtensionEnd(QByteArray());
            return;
        }
        m_usb.sendRaw(uploadRequestFrame(station, code, UploadRequest::NextBlock));
        const QByteArray head = m_usb.plainRead(6);
        if (!transferAnswerOk(head, station, code))
            continue;
        // The data length is little-endian in head bytes 2–3: 0x2C 0x01 gives 300, read as four
        // 64-byte pieces and one of 44. An empty piece stops the read, and a short piece leaves
        // data smaller than n, so that attempt is retried.
        const int n = quint8(head[2]) + 256 * quint8(head[3]);
        if (n == 0)
            continue;
        m_usb.sendRaw(uploadRequestFrame(station, code, UploadRequest::ModuleData));
        QByteArray data;
        for (int left = n; left > 0;) {
            const int piece = qMin(left, 64);
            const QByteArray got = m_usb.plainRead(piece);
            if (got.isEmpty())
                break;
            data += got;
            left -= piece;
        }
        if (data.size() == n && transferAnswerOk(data, station, code)) {
            emit ReadExtensionEnd(data);
            return;
        }
    }
    emit message(tr("获取数据失败"));
    emit ReadExtensionEnd(QByteArray());
}

void QUSBThread::progress(quint64 done, quint64 total)
{
    // A zero total reports 100 % instead of dividing by zero.
    emit updateprogressbar(total == 0 ? 100 : int(done * 100 / total));
}

// ---- upload --------------------------------------------------------------------------------

void QUSBThread::uploadParts()
{
    if (!openLink())
        return;
    if (!m_uploadList) {
        emit uploadfinished(false);
        clearBusy();
        return;
    }
    UploadList &list = *m_uploadList;
    list.blocks.resize(list.codes.size());
    // Only as many parts as both texts and codes have are uploaded.
    for (int i = 0; i < list.texts.size() && i < list.codes.size(); ++i) {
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

QUSBThread::UploadEval QUSBThread::evaluateUploadAnswer(const QByteArray &answer, QByteArray *data)
{
    const quint8 code = quint8(m_command);
    if (!transferAnswerOk(answer, quint8(m_station), code))
        return UploadEval::Bad;
    // An answer with the start byte carries the part's total length, which later block answers are
    // read against.
    if (quint8(answer[1]) == PlcLink::UploadStartByte) {
        quint32 length = 0;
        readUploadStartAnswer(answer, &length);
        m_uploadLength = length;
        return UploadEval::Ok;
    }
    switch (readUploadBlock(answer, data, m_uploadLength)) {
    case UploadBlock::Data: return UploadEval::Ok;
    case UploadBlock::End: return UploadEval::End;
    case UploadBlock::Bad: break;
    }
    return UploadEval::Bad;
}

bool QUSBThread::uploadPart()
{
    const quint8 code = quint8(m_command);
    m_answer.clear();
    emit updateprogressbar(0);
    // Only a missing answer fails here; a Refused answer to UPUP still lets the upload go on.
    if (wordCommand("UPUP") == WordAnswer::None) {
        emit message(tr("上载命令确认失败！"));
        return false;
    }

    QByteArray data;
    bool started = false;
    m_uploadLength = 0;
    for (int i = 0; i < 3 && !started; ++i) {
        m_usb.sendRaw(uploadStartFrame(quint8(m_station), code));
        m_answer = m_usb.plainRead(10);
        started = evaluateUploadAnswer(m_answer, &data) == UploadEval::Ok;
        // Parts that need newer firmware get a single start attempt instead of three.
        if (!started && partNeedsNewerFirmware(code))
            break;
    }
    if (!started || m_uploadLength > PlcLink::kTransferPartLimit) {
        emit message(tr("上载长度确认命令失败！"));
        return false;
    }

    data.clear();
    UploadRequest kind = UploadRequest::NextBlock;
    int tries = 0;
    while (busy()) {
        m_usb.sendRaw(uploadRequestFrame(quint8(m_station), code, kind));
        // An end-block answer is 6 bytes. For other requests the read length is the remaining
        // count plus 6, capped at 64. For example, with a 100-byte length the first read is 64
        // bytes, and if that block added 58 bytes the next read is 48.
        int expected = 6;
        if (kind != UploadRequest::EndBlock) {
            const quint32 remaining = m_uploadLength - quint32(data.size());
            expected = remaining <= 57 ? int(remaining) + 6 : 64;
        }
        m_answer = m_usb.plainRead(expected);
        switch (evaluateUploadAnswer(m_answer, &data)) {
        case UploadEval::Ok:
            tries = 0;
            // Once all the data is in, the next request is the end block, whose End answer stores
            // the part.
            if (quint32(data.size()) == m_uploadLength) {
                kind = UploadRequest::EndBlock;
            } else {
                kind = UploadRequest::NextBlock;
                progress(quint64(data.size()), m_uploadLength);
            }
            continue;
        case UploadEval::End:
            progress(quint64(data.size()), m_uploadLength);
            storeUploadedPart(code, data);
            emit message(tr("上载文件完毕！"));
            return true;
        case UploadEval::Bad:
            // tries is reset by each good answer, so the same block is requested at most twice
            // more after a bad one.
            if (++tries > 2) {
                emit message(tr("上载文件失败！"));
                return false;
            }
            kind = UploadRequest::SameBlock;
            continue;
        }
    }
    // Reached only when busy was cleared mid-part, which counts as a failed upload.
    return false;
}

// ---- download ------------------------------------------------------------------------------

void QUSBThread::downloadParts()
{
    if (!openLink())
        return;
    for (int i = 0; i < m_download.texts.size(); ++i) {
        emit message(m_download.texts[i]);
        if (i >= m_download.blocks.size() || i >= m_download.codes.size()) {
            emit message(tr("生成文件有误！"));
            break;
        }
        // Each part is copied into m_partBlock, because downloadPart consumes it from the front as
        // blocks are acknowledged.
        m_partBlock = m_download.blocks[i];
        m_command = m_download.codes[i];
        if (!downloadPart()) {
            emit uploadfinished(true);
            clearBusy();
            return;
        }
    }
    emit message(QStringLiteral("DS"));
    emit uploadfinished(true);
    clearBusy();
}

int QUSBThread::downloadStart()
{
    const quint8 code = quint8(m_command);
    // The start frame announces the part length. Answer byte 4 is the PLC's result: 0 maps to
    // StartAccepted, and any other code is returned as-is for partErrorText.
    const QByteArray frame = downloadStartFrame(quint8(m_station), code, quint32(m_partBlock.size()));
    for (int i = 0; i < 3; ++i) {
        m_usb.sendRaw(frame);
        m_answer = m_usb.plainRead(7);
        if (transferAnswerOk(m_answer, quint8(m_station), code) && m_answer.size() > 5) {
            const int result = quint8(m_answer[4]);
            return result == 0x00 ? int(PlcLink::StartAccepted) : result;
        }
        // Parts that need newer firmware are not retried after an unreadable start answer.
        if (partNeedsNewerFirmware(code))
            return PlcLink::StartUnsupported;
    }
    return PlcLink::StartNoAnswer;
}

bool QUSBThread::downloadPart()
{
    const quint8 code = quint8(m_command);
    emit updateprogressbar(0);
    if (m_partBlock.isEmpty()) {
        emit message(tr("生成下载文件数据失败！"));
        return false;
    }
    if (wordCommand("DOWN") == WordAnswer::None) {
        emit message(tr("下载命令PLC无返回！"));
        return false;
    }
    const int result = downloadStart();
    if (result != PlcLink::StartAccepted) {
        emit message(partErrorText(code, result));
        return false;
    }

    const qint64 total = m_partBlock.size();
    qint64 remaining = total;
    qint64 acknowledged = 0;
    int sends = 0;
    while (busy()) {
        // remaining drops by 58 per accepted block and may go negative. For a 130-byte part it
        // runs 130, 72, 14, −44, and −44 clamps to 0, which selects the end block.
        const int n = int(qMin<qint64>(qMax<qint64>(remaining, 0), kUsbBlockSize));
        const bool endBlock = n < 1;
        const QByteArray frame = endBlock ? endBlockFrame(quint8(m_station), code)
                                          : dataBlockFrame(quint8(m_station), code, m_partBlock.left(n));
        m_usb.sendRaw(frame);
        ++sends;
        m_answer = m_usb.plainRead(7);
        BlockAnswer a = BlockAnswer::Invalid;
        if (transferAnswerOk(m_answer, quint8(m_station), code))
            a = readBlockAnswer(m_answer);
        if (a == BlockAnswer::PartComplete) {
            emit message(tr("下载数据成功！"));
            return true;
        }
        if (a == BlockAnswer::Accepted && !endBlock) {
            // Accepted data is removed from the front, so left(n) always takes the next unsent
            // bytes.
            m_partBlock.remove(0, n);
            if (remaining >= 0) {
                acknowledged += n;
                progress(quint64(acknowledged), quint64(total));
            }
            remaining -= kUsbBlockSize;
            sends = 0;
            continue;
        }
        // A block asked for again, an unreadable answer, or an end block taken without the
        // end acknowledgement: the same block goes out again, ten sends at most.
        if (sends > 9)
            break;
        // Only a non-accepted answer triggers a 100 ms pause and a reconnect before the resend; an
        // end block that was accepted without completion is resent at once.
        if (a != BlockAnswer::Accepted) {
            clockSleep(100);
            m_usb.connect();
        }
    }
    emit message(tr("下载数据失败！"));
    return false;
}

// ---- monitor loop --------------------------------------------------------------------------

void QUSBThread::monitorLoop()
{
    if (!openLink())
        return;
    if (!m_usb.handshake(UsbHandshake::MonitorStart)) {
        emit message(tr("通信失败！"));
        clearBusy();
        return;
    }
    // The indexed queue is taken out of the shared state for the whole loop and put back
    // afterwards, even after a break, so entries that were not read survive for the next run.
    m_failures = 0;
    m_stopRequest = false;
    m_shared.resetMonitorReads();
    int position = 0;
    OperandList indexedQueue = sharedState().takeIndexedQueue();
    while (busy()) {
        // Each cycle sends the queued writes first, then one group read, then checks for a stop
        // request.
        monitorQueueStep();
        if (!monitorReadStep(position, indexedQueue))
            break;
        if (m_stopRequest) {
            m_usb.handshake(UsbHandshake::MonitorStop);
            break;
        }
        clockSleep(1);
    }
    sharedState().putIndexedQueue(indexedQueue);
}

void QUSBThread::monitorQueueStep()
{
    LinkSharedState &s = m_shared;
    stGraphIOElemVar op;
    // Every queued write is drained each cycle, while at most one force cancel is handled.
    while (s.takeWrite(&op)) {
        m_station = 1;
        const QByteArray frame = groupWriteFrame(1, op);
        if (m_usb.sendWrapped(frame, 3) > 0)
            m_answer = m_usb.answerRead(kUsbAnswerSize, m_station);
    }
    if (s.takeCancelForce(&op)) {
        const QByteArray frame = forceCancelFrame(op);
        if (!frame.isEmpty() && m_usb.sendWrapped(frame.left(frame.size() - 2), 3) > 0)
            m_answer = m_usb.answerRead(kUsbAnswerSize, m_station);
    }
}

bool QUSBThread::monitorReadStep(int &position, OperandList &indexedQueue)
{
    // The plan is rebuilt from the current monitor list each step, so changes to the list take
    // effect on the next read. With nothing left to read, the scan restarts after 5 ms.
    const OperandList plan = buildMonitorPlan(monitorList(), indexedQueue);
    if (position >= plan.size() && indexedQueue.isEmpty()) {
        position = 0;
        clockSleep(5);
        return true;
    }
    const GroupReadRequest request = buildGroupReadRequest(plan, position, indexedQueue, m_groups);
    if (position >= plan.size() && indexedQueue.isEmpty())
        position = 0;
    if (request.frame.isEmpty()) {
        position = 0;
        return true;
    }
    m_station = 1;
    m_usb.sendWrapped(request.frame, request.expectedLength);
    // The failure count is raised before the answer is judged. A write acknowledgement restores
    // it, values reset it to 0, and other answers keep it, so the sixth failure in a row (count 6)
    // ends monitoring.
    const int before = m_failures++;
    int count = 0;
    // The answer is cut to whichever is shorter, the reported byte count or the expected length.
    m_answer = m_usb.answerRead(kUsbAnswerSize, m_station, &count).left(qMin(count, request.expectedLength));

    const GroupAnswer check = checkGroupReadAnswer(m_answer, request.expectedLength);
    if (check == GroupAnswer::WriteAck) {
        // A late write acknowledgement carries no values: nothing changes.
        m_station = quint8(m_answer[0]);
        m_failures = before;
        return true;
    }
    m_shared.countMonitorRead(check == GroupAnswer::Values);
    if (check != GroupAnswer::Values) {
        if (check == GroupAnswer::IndexOutOfRange)
            emit message(QStringLiteral("IndexOutOfRange"));
        else if (check == GroupAnswer::AddrTypeError)
            emit message(QStringLiteral("AddrTypeReadError"));
        if (m_failures > 5) {
            emit message(tr("通信中断！"));
            clearBusy();
            m_stopRequest = true;
            return false;
        }
        // A failed read below the limit costs a full disconnect, a 50 ms pause and a reconnect
        // before the next cycle.
        KelVoidUsb_disconnect();
        clockSleep(50);
        m_usb.connect();
        return true;
    }
    m_failures = 0;
    // An unparseable answer is skipped without counting as a failure.
    if (!parseGroupReadAnswer(m_answer, m_groups)) {
        clockSleep(1);
        return true;
    }
    // The values are written inside the shared state's update callback, so they land in the list
    // that every object of the class reads.
    sharedState().updateMonitorList([this](OperandList &list) { storeGroupValues(list, m_groups); });
    return true;
}

/*
 * Emulates the PLC end of a serial or USB link for tests. handle() takes one raw request, unwraps
 * a USB-wrapped frame, classifies it by its lead and function bytes, logs it, and builds an answer
 * from a cell map keyed by operand kind and number. Faults queued by failNext are taken per frame
 * kind inside handle; they either replace the answer or spoil it through applyFault. Download
 * blocks accumulate until an end block stores the part, and offerDownloadsForUpload turns stored
 * parts into upload parts. requestLength lets a caller cut a byte stream into whole requests, and
 * handle holds m_mutex across the whole exchange.
 */
#include "PlcSimulator.h"

#include "link/PlcFrames.h" // crc16Modbus only: requests are decoded here independently

namespace {

// Element numbering of the operand kinds (the register address bases of the link).
enum Kind : int {
    // Each value is both a kind tag and the register address base; kindOfAddress depends on these
    // bases rising in this order.
    X = 0, Y = 10000, AI = 20000, AO = 20512, M = 30000, D = 40000, V = 48192, Z = 48200,
    S = 50000, CV = 60000, TV = 60256, C = 60512, T = 60768
};

// The handshake texts of the USB link (the request text follows "0000").
const QByteArray kConnectRequest("#LINK:CONNECT:REQUEST:----------");
// Each handshake text is padded with '-' to 32 bytes, the slice that answer() compares at offset
// 8.
const QByteArray kConnectSuccess("#LINK:CONNECT:SUCCESS:----------");
const QByteArray kConnectError("#LINK:CONNECT:ERROR:------------");
const QByteArray kMonitorStart("#LINK:MONITOR:START:------------");
const QByteArray kMonitorStop("#LINK:MONITOR:STOP:-------------");
// Four 0xBB bytes start every USB-wrapped frame and handshake.
const QByteArray kUsbLead("\xBB\xBB\xBB\xBB", 4);
const QByteArray kHeaderLead("H1234567S");

// An out-of-range index reads as 0, so short frames decode as zeros instead of failing; le16 and
// be16 inherit this.
quint8 u8(const QByteArray &a, int i) { return i >= 0 && i < a.size() ? quint8(a[i]) : 0; }
int le16(const QByteArray &a, int i) { return u8(a, i) | u8(a, i + 1) << 8; }
int be16(const QByteArray &a, int i) { return u8(a, i) << 8 | u8(a, i + 1); }

// A frame that ends with its own Modbus CRC (low byte first) gives a CRC of 0 over the whole
// frame; at least 3 bytes are required.
bool crcOk(const QByteArray &f) { return f.size() >= 3 && crc16Modbus(f) == 0; }

// Appends the CRC low byte first, the order crcOk expects.
QByteArray sealed(QByteArray f)
{
    const quint16 c = crc16Modbus(f);
    f.append(char(c & 0xFF)).append(char(c >> 8));
    return f;
}

void putBe16(QByteArray &a, quint32 v) { a.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); }

// These codes pair with the download codes mapped in offerDownloadsForUpload.
bool isUploadCode(quint8 c)
{
    return c == 0x73 || c == 0x74 || (c >= 0x76 && c <= 0x79) || c == 0x80;
}

bool isDownloadCode(quint8 c) { return (c >= 0x7B && c <= 0x7F) || c == 0x82 || c == 0x86 || c == 0x87; }

// Kind of a group type code; -1 for none.
int kindOfType(int type)
{
    static const int bits[6] = {X, Y, M, S, C, T};
    if (type >= 0x00 && type <= 0x05)
        return bits[type];
    if (type >= 0x20 && type <= 0x25)
        return bits[type - 0x20];
    switch (type) {
    case 0x06: case 0x16: return AI;
    case 0x07: case 0x17: return AO;
    case 0x08: case 0x18: return D;
    case 0x09: case 0x19: return V;
    case 0x10: case 0x1A: return Z;
    case 0x11: case 0x13: return CV;
    case 0x12: case 0x1C: return TV;
    default: return -1;
    }
}


// Scans the bases from the highest down, and the first base not above the address wins. For
// example, 40005 gives D with number 5, and 48195 gives V with number 3.
int kindOfAddress(int address)
{
    static const int bases[] = {T, C, TV, CV, S, Z, V, D, M, AO, AI, Y, X};
    for (int b : bases) {
        if (address >= b)
            return b;
    }
    return X;
}

// An upload block holds 58 payload bytes over USB and 64 over serial.
int uploadBlockSize(PlcSimulator::Transport t) { return t == PlcSimulator::Transport::Usb ? 58 : 64; }

} // namespace

// The version lives in D5965–D5967, so the three words read like any other cells.
PlcSimulator::PlcSimulator() { setVersion(3, 1, 20); }

void PlcSimulator::setVersion(quint16 major, quint16 minor, quint16 build)
{
    setWord(D, 5965, major);
    setWord(D, 5966, minor);
    setWord(D, 5967, build);
}

// Bits and words share one cell map, so a bit write replaces the whole cell with 0 or 1.
void PlcSimulator::setBit(int kind, int number, bool on)
{
    QMutexLocker lock(&m_mutex);
    m_cells.insert(key(kind, number), on ? 1 : 0);
}

bool PlcSimulator::bit(int kind, int number) const
{
    QMutexLocker lock(&m_mutex);
    return cell(key(kind, number)) & 1;
}

void PlcSimulator::setWord(int kind, int number, quint16 value)
{
    QMutexLocker lock(&m_mutex);
    m_cells.insert(key(kind, number), value);
}

quint16 PlcSimulator::word(int kind, int number) const
{
    QMutexLocker lock(&m_mutex);
    return quint16(cell(key(kind, number)));
}

// The full 32 bits are kept in the CV cell; group-read type 0x13 and register reads at CV200 and
// above return both halves.
void PlcSimulator::setCounter32(int number, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_cells.insert(key(CV, number), value);
}

quint32 PlcSimulator::counter32(int number) const
{
    QMutexLocker lock(&m_mutex);
    return cell(key(CV, number));
}

// Forcing only marks a cell; ForceCancel frames remove the marks.
void PlcSimulator::force(int kind, int number)
{
    QMutexLocker lock(&m_mutex);
    m_forced.insert(key(kind, number));
}

bool PlcSimulator::forced(int kind, int number) const
{
    QMutexLocker lock(&m_mutex);
    return m_forced.contains(key(kind, number));
}

QMap<quint8, QByteArray> PlcSimulator::downloadedParts() const
{
    QMutexLocker lock(&m_mutex);
    return m_downloaded;
}

int PlcSimulator::downloadStarts() const
{
    QMutexLocker lock(&m_mutex);
    return m_downloadStarts;
}

// Each downloaded part whose code has an upload counterpart is copied under that code, replacing
// any earlier entry. Parts with other codes, such as 0x82, are skipped.
void PlcSimulator::offerDownloadsForUpload()
{
    static const QMap<quint8, quint8> uploadCode = {{0x7B, 0x76}, {0x7C, 0x77}, {0x7D, 0x78}, {0x7E, 0x79},
                                                    {0x7F, 0x80}, {0x86, 0x73}, {0x87, 0x74}};
    QMutexLocker lock(&m_mutex);
    for (auto it = m_downloaded.cbegin(); it != m_downloaded.cend(); ++it)
        if (uploadCode.contains(it.key()))
            uploadParts.insert(uploadCode[it.key()], it.value());
}

// Entries are consumed in queue order, each for count matching frames.
void PlcSimulator::failNext(FrameKind kind, Fault fault, int count)
{
    QMutexLocker lock(&m_mutex);
    m_faults.append({kind, fault, count});
}

void PlcSimulator::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

// The caller must hold m_mutex. The first entry whose kind matches, or that is Any, is used and
// its count decremented. For example, (DataBlock, BadCrc, 2) spoils two blocks and lets the third
// through. A count of 0 or less still fires once.
bool PlcSimulator::takeFault(FrameKind kind, Fault *fault)
{
    for (int i = 0; i < m_faults.size(); ++i) {
        PendingFault &p = m_faults[i];
        if (p.kind != kind && p.kind != FrameKind::Any)
            continue;
        *fault = p.fault;
        if (--p.count <= 0)
            m_faults.remove(i);
        return true;
    }
    return false;
}

// An empty answer stays empty. ShortAnswer keeps the first half, rounded up: 7 bytes become 4.
// WrongFrame flips bit 0x40 of a sealed answer's function byte and reseals it so the CRC still
// matches; an unsealed answer gets 0x15 as its lead byte instead. Faults that handle treats itself
// pass through unchanged.
QByteArray PlcSimulator::applyFault(QByteArray a, Fault fault) const
{
    if (a.isEmpty())
        return a;
    switch (fault) {
    case Fault::NoAnswer: return {};
    case Fault::ShortAnswer: a.chop(qMax(1, a.size() / 2)); return a;
    case Fault::BadCrc: a[a.size() - 1] = char(a[a.size() - 1] ^ 0x5A); return a;
    case Fault::WrongFrame:
        if (a.size() >= 4 && crcOk(a)) {
            a.chop(2);
            a[1] = char(a[1] ^ 0x40);
            return sealed(a);
        }
        a[0] = char(0x15);
        return a;
    default: return a;
    }
}

// ---- classification and framing -------------------------------------------------------------

PlcSimulator::FrameKind PlcSimulator::classify(const QByteArray &f)
{
    if (f.isEmpty())
        return FrameKind::Unknown;
    if (f.startsWith(kUsbLead))
        return FrameKind::Handshake; // the wrapper is undone before a wrapped frame is classified
    if (f.startsWith(kHeaderLead))
        return FrameKind::Identity;
    const quint8 b0 = u8(f, 0);
    if (f.size() == 1 && b0 == 0xF5)
        return FrameKind::Probe;
    if (f.size() == 1 && b0 == 0xF7)
        return FrameKind::Identity;
    if (b0 == 0xF6 && f.size() == 7)
        return u8(f, 1) == 0 && u8(f, 2) == 0 ? FrameKind::ForceCancel : FrameKind::WordCommand;
    if (b0 >= 0xF8 && b0 <= 0xFA && f.mid(1, 4) == "PSWD")
        return FrameKind::Password;
    if (f.size() < 2)
        return FrameKind::Unknown;
    const quint8 b1 = u8(f, 1);
    switch (b1) {
    case 0x7A: return FrameKind::DownloadStart;
    case 0x75: return FrameKind::UploadStart;
    case 0xFE: return FrameKind::GroupRead;
    case 0xFF: return FrameKind::GroupWrite;
    case 0x01: case 0x03: return FrameKind::RegisterRead;
    case 0x05: case 0x06: case 0x10: return FrameKind::RegisterWrite;
    case 0x0D: return FrameKind::ModuleList;
    default: break;
    }
    if (isUploadCode(b1))
        return FrameKind::UploadRequest;
    if (isDownloadCode(b1))
        return u8(f, 2) == 0xFF && u8(f, 3) == 0xFF ? FrameKind::EndBlock : FrameKind::DataBlock;
    return FrameKind::Unknown;
}

// Returns 0 while more bytes are needed, -1 when no length can fit, and the whole request length
// otherwise. For example, a 4-byte password frame is 8 + 4 = 12 bytes, a 0x10 register write is 9
// plus its byte count, and a two-group read is 13 bytes.
int PlcSimulator::requestLength(const QByteArray &b)
{
    if (b.isEmpty())
        return 0;
    const quint8 b0 = u8(b, 0);
    if (b0 == 0xF5 || b0 == 0xF7)
        return 1;
    if (b0 == 0xF6)
        return 7;
    if (b0 >= 0xF8 && b0 <= 0xFA)
        return b.size() < 6 ? 0 : 8 + u8(b, 5);
    if (b.size() < 2)
        return 0;
    const quint8 b1 = u8(b, 1);
    switch (b1) {
    case 0x7A: return 11;
    case 0x75: case 0x0D: return 7;
    case 0x01: case 0x03: case 0x05: case 0x06: return 8;
    case 0x10: return b.size() < 7 ? 0 : 9 + u8(b, 6);
    case 0xFE:
        if (b.size() < 3)
            return 0;
        if (u8(b, 2) > 6)
            return -1;
        return u8(b, 2) == 0 ? 11 : 5 + 4 * u8(b, 2);
    case 0xFF: {
        // A group write has no length field: the value is 1, 2 or 4 bytes; the CRC decides.
        if (b.size() < 3)
            return 0;
        // The indexed form, with zero at byte 2, carries two more bytes for the index code and
        // number.
        const int head = u8(b, 2) == 0 ? 5 : 3;
        if (b.size() < head + 1)
            return 0;
        const int type = u8(b, head);
        // Types that name a bit position or a bit count carry two more bytes.
        const int extra = (type >= 0x16 && type <= 0x1C) || (type >= 0x20 && type <= 0x25) ? 2 : 0;
        // The base counts header, type, quantity, number, extra bytes and CRC. For example, a
        // plain D write has head 3, base 9, and tries lengths 10, 11 and 13.
        const int base = head + 4 + extra + 2;
        for (int v : {1, 2, 4}) {
            if (b.size() >= base + v && crc16Modbus(b.left(base + v)) == 0)
                return base + v;
        }
        // If none of the three lengths passes the CRC, the function keeps waiting until a 4-byte
        // value could be present, then gives up with -1.
        return b.size() < base + 4 ? 0 : -1;
    }
    default: break;
    }
    if (isUploadCode(b1))
        return 7;
    if (isDownloadCode(b1)) {
        if (b.size() < 4)
            return 0;
        if (u8(b, 2) == 0xFF && u8(b, 3) == 0xFF)
            return 6;
        // A data block's little-endian field holds the whole frame length; below 6 it cannot even
        // hold head and CRC.
        const int n = le16(b, 2);
        return n < 6 ? -1 : n;
    }
    return -1;
}

QString PlcSimulator::kindName(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Any: return QStringLiteral("any");
    case FrameKind::Probe: return QStringLiteral("probe");
    case FrameKind::Identity: return QStringLiteral("identity");
    case FrameKind::WordCommand: return QStringLiteral("word");
    case FrameKind::ForceCancel: return QStringLiteral("force-cancel");
    case FrameKind::Password: return QStringLiteral("password");
    case FrameKind::DownloadStart: return QStringLiteral("download-start");
    case FrameKind::DataBlock: return QStringLiteral("data-block");
    case FrameKind::EndBlock: return QStringLiteral("end-block");
    case FrameKind::UploadStart: return QStringLiteral("upload-start");
    case FrameKind::UploadRequest: return QStringLiteral("upload-request");
    case FrameKind::ModuleList: return QStringLiteral("module-list");
    case FrameKind::GroupRead: return QStringLiteral("group-read");
    case FrameKind::GroupWrite: return QStringLiteral("group-write");
    case FrameKind::RegisterRead: return QStringLiteral("register-read");
    case FrameKind::RegisterWrite: return QStringLiteral("register-write");
    case FrameKind::Handshake: return QStringLiteral("handshake");
    case FrameKind::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// ---- log -----------------------------------------------------------------------------------

void PlcSimulator::record(bool fromPc, Transport t, FrameKind kind, const QByteArray &bytes)
{
    LogEntry e{fromPc, t, kind, bytes};
    if (fromPc && kind == FrameKind::Password && bytes.size() > 6) // never keep a password
        e.bytes = bytes.left(6) + QByteArray(bytes.size() - 6, '*');
    m_log.append(e);
    if (onLog)
        onLog(e);
}

QVector<PlcSimulator::LogEntry> PlcSimulator::log() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

QVector<PlcSimulator::LogEntry> PlcSimulator::requests(FrameKind kind) const
{
    QMutexLocker lock(&m_mutex);
    QVector<LogEntry> out;
    for (const LogEntry &e : m_log) {
        if (e.fromPc && e.kind == kind)
            out.append(e);
    }
    return out;
}

// Counts only requests from the PC, not answers.
int PlcSimulator::count(FrameKind kind) const { return requests(kind).size(); }

void PlcSimulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
}

// Prints one line per entry: direction, kind name, and the bytes in hex separated by spaces.
QString PlcSimulator::logText() const
{
    QString out;
    for (const LogEntry &e : log()) {
        out += (e.fromPc ? QStringLiteral("PC> ") : QStringLiteral("PLC< ")) + kindName(e.kind)
             + QLatin1Char(' ') + QString::fromLatin1(e.bytes.toHex(' ')) + QLatin1Char('\n');
    }
    return out;
}

// ---- exchange ------------------------------------------------------------------------------

QByteArray PlcSimulator::handle(const QByteArray &bytes, Transport t)
{
    QMutexLocker lock(&m_mutex);
    QByteArray frame = bytes;
    FrameKind kind = classify(frame);

    // If any check fails, the frame stays whole and is logged as a Handshake.
    if (t == Transport::Usb && frame.startsWith(kUsbLead)) {
        // A wrapped frame: "0000", expected length, payload length, payload, CRC of it all.
        const int l = le16(frame, 10);
        // The layout is: lead, "0000" at bytes 4–7, payload length at bytes 10–11, payload from
        // byte 12, and the CRC over the first 14 + l bytes.
        if (frame.size() >= 14 + l && frame.mid(4, 4) == "0000" && crc16Modbus(frame.left(14 + l)) == 0) {
            frame = frame.mid(12, l);
            kind = classify(frame);
        }
    }
    record(true, t, kind, frame);
    // The cell is refreshed on every request, so reads always see the current run flag.
    m_cells.insert(key(M, 8175), running ? 1 : 0); // M8175 shows the run state
    // A group read sent raw over USB (the version query) is answered after two lead bytes.
    const bool usbRaw = t == Transport::Usb && frame.size() == bytes.size();

    Fault fault = Fault::NoAnswer;
    const bool faulted = takeFault(kind, &fault);
    QByteArray a;
    // A faulted download block never reaches transferFrame unless the fault spoils its answer.
    // With NoAnswer it yields an empty answer and is not stored.
    const bool blockLost = faulted && (kind == FrameKind::DataBlock || kind == FrameKind::EndBlock);
    if (blockLost && (fault == Fault::AskAgain || fault == Fault::NoEndAck)) {
        // AskAgain answers result 0x16 and NoEndAck answers 0x06, both with zero length bytes and
        // without storing the block.
        const char result = fault == Fault::AskAgain ? char(0x16) : char(0x06);
        a = sealed(QByteArray().append(char(u8(frame, 0))).append(char(u8(frame, 1))).append('\0').append('\0').append(result));
    } else if (!blockLost || fault == Fault::ShortAnswer || fault == Fault::BadCrc || fault == Fault::WrongFrame) {
        // A lost block leaves no trace; a block whose answer is spoilt on the way was not
        // taken either (the PC sends it again).
        if (blockLost) {
            // The download state is saved and restored, so a block whose answer is spoilt leaves
            // no trace and must be sent again.
            const quint32 keepLength = m_downLength;
            const QByteArray keep = m_downData;
            const QMap<quint8, QByteArray> keepParts = m_downloaded;
            a = answer(frame, t, kind);
            m_downData = keep;
            m_downLength = keepLength;
            m_downloaded = keepParts;
        } else if (faulted && kind == FrameKind::GroupRead && fault == Fault::IndexOutOfRange) {
            a = QByteArray().append(char(u8(frame, 0))).append(char(0xFE)).append(char(0x26));
        } else if (faulted && kind == FrameKind::GroupRead && fault == Fault::AddrTypeError) {
            a = QByteArray().append(char(u8(frame, 0))).append(char(0xFE)).append(char(0x24));
        } else if (faulted && kind == FrameKind::GroupRead && fault == Fault::WriteAckInstead) {
            a = QByteArray().append(char(u8(frame, 0))).append(char(0xFF)).append(char(0x20));
        } else if (faulted && fault == Fault::Refuse && kind == FrameKind::WordCommand) {
            a = QByteArray().append(char(0x07)).append(char(station));
        } else if (faulted && fault == Fault::Refuse && kind == FrameKind::Handshake) {
            a = kConnectError + QByteArray(512 - kConnectError.size(), '\0');
        } else {
            a = answer(frame, t, kind);
        }
        // Also runs on canned answers; fault kinds that applyFault does not know leave them
        // unchanged.
        if (faulted)
            a = applyFault(a, fault);
        // The two lead bytes are added after any spoiling, so a shortened answer still gets them.
        if (usbRaw && kind == FrameKind::GroupRead && !a.isEmpty())
            a.prepend(QByteArray(2, '\0'));
    }
    // Empty answers are not logged.
    if (!a.isEmpty())
        record(false, t, kind, a);
    return a;
}

QByteArray PlcSimulator::answer(const QByteArray &f, Transport t, FrameKind kind)
{
    switch (kind) {
    // Requires "0000" at bytes 4–7. A connect request is answered with success and a monitor start
    // is echoed, each padded from 32 to 512 bytes. Every other text gets no answer.
    case FrameKind::Handshake: {
        const QByteArray text = f.mid(8, 32);
        if (f.mid(4, 4) != "0000")
            return {};
        if (text == kConnectRequest)
            return kConnectSuccess + QByteArray(512 - 32, '\0');
        if (text == kMonitorStart)
            return kMonitorStart + QByteArray(512 - 32, '\0');
        return {};
    }
    // A 9-byte answer without CRC: 0x06, station, upload-password flag, download-password flag, 0,
    // then firmware and model, each low byte first.
    case FrameKind::Probe: {
        QByteArray a;
        a.append(char(0x06)).append(char(station)).append(char(uploadPassword.isEmpty() ? 0 : 1));
        a.append(char(downloadPassword.isEmpty() ? 0 : 1)).append('\0');
        a.append(char(firmware & 0xFF)).append(char(firmware >> 8));
        a.append(char(model & 0xFF)).append(char(model >> 8));
        return a;
    }
    // The first 4 identity bytes are sealed into 6. A request starting with the header lead
    // resizes the answer to its length field at bytes 11–12, padding with zeros or truncating.
    case FrameKind::Identity: {
        QByteArray a = sealed(identityAnswer().left(4));
        if (f.startsWith(kHeaderLead))
            a.resize(le16(f, 11), '\0');
        return a;
    }
    // STOP is always accepted. WORK is refused while modeSwitchAtStop is set. DOWN, NEWD and UPUP
    // are accepted without changing state, and any other word is refused.
    case FrameKind::WordCommand: {
        if (!crcOk(f))
            return {};
        const QByteArray word = f.mid(1, 4);
        bool accept = true;
        if (word == "STOP") {
            running = false;
        } else if (word == "WORK") {
            accept = !modeSwitchAtStop;
            if (accept)
                running = true;
        } else if (word != "DOWN" && word != "NEWD" && word != "UPUP") {
            accept = false;
        }
        return QByteArray().append(char(accept ? 0x06 : 0x07)).append(char(station));
    }
    // Byte 3 picks X (0) or Y (1), and byte 4 picks a number or 0xFF for all. Only the low 8 bits
    // are compared, so 5 also clears 261.
    case FrameKind::ForceCancel: {
        if (!crcOk(f) || u8(f, 3) > 1)
            return {};
        const int area = u8(f, 3) == 0 ? X : Y;
        const int number = u8(f, 4);
        for (auto it = m_forced.begin(); it != m_forced.end();) {
            const int k = int(*it / 65536), n = int(*it % 65536);
            if (k == area && (number == 0xFF || (n & 0xFF) == number))
                it = m_forced.erase(it);
            else
                ++it;
        }
        QByteArray a = QByteArray().append(char(0x06)).append(char(station));
        // Serial answers get a third byte while firmware is below 0x548.
        if (t == Transport::Serial && firmware < 0x548)
            a.append('\0');
        return a;
    }
    // Lead 0xF8 checks the upload password, 0xF9 the download password, and 0xFA the monitor
    // password. The third answer byte is 1 on a match.
    case FrameKind::Password: {
        const int n = u8(f, 5);
        if (f.size() != 8 + n || !crcOk(f))
            return {};
        const QByteArray given = f.mid(6, n);
        const quint8 lead = u8(f, 0);
        const QByteArray &want = lead == 0xF8 ? uploadPassword : lead == 0xF9 ? downloadPassword : monitorPassword;
        return QByteArray().append(char(0x06)).append('\0').append(char(given == want ? 1 : 0));
    }
    case FrameKind::DownloadStart:
    case FrameKind::DataBlock:
    case FrameKind::EndBlock:
    case FrameKind::UploadStart:
    case FrameKind::UploadRequest:
    case FrameKind::ModuleList:
        return transferFrame(f, t, kind);
    case FrameKind::GroupRead:
        return groupRead(f);
    case FrameKind::GroupWrite:
        return groupWrite(f);
    case FrameKind::RegisterRead:
        return registerRead(f);
    case FrameKind::RegisterWrite:
        return registerWrite(f);
    default:
        return {};
    }
}

QByteArray PlcSimulator::transferFrame(const QByteArray &f, Transport t, FrameKind kind)
{
    // Every transfer frame must carry a valid CRC and this station in byte 0.
    if (!crcOk(f) || u8(f, 0) != station)
        return {};
    // Start frames carry the part code at byte 4; all other transfer frames carry it at byte 1.
    const quint8 code = kind == FrameKind::DownloadStart || kind == FrameKind::UploadStart ? u8(f, 4) : u8(f, 1);
    QByteArray a;
    a.append(char(station));
    switch (kind) {
    case FrameKind::DownloadStart: {
        // startResults may set any result per code, defaulting to 0x06. Only 0x06 or 0x00 prepares
        // a download, taking the 32-bit length from bytes 5–8, low word first.
        const quint8 result = startResults.value(code, 0x06);
        if (result == 0x06 || result == 0x00) {
            m_downCode = code;
            m_downLength = quint32(le16(f, 5)) | quint32(le16(f, 7)) << 16;
            m_downData.clear();
            ++m_downloadStarts;
        }
        a.append('z').append('\0').append('\0').append(char(result));
        return sealed(a);
    }
    case FrameKind::DataBlock:
        // The block must belong to the started code, and its length field must equal the frame
        // size. The payload excludes the 4-byte head and 2-byte CRC, so a 70-byte frame adds 64
        // bytes.
        if (code != m_downCode || le16(f, 2) != f.size())
            return {};
        m_downData += f.mid(4, f.size() - 6);
        a.append(char(code)).append('\0').append('\0').append(char(0x06));
        return sealed(a);
    case FrameKind::EndBlock:
        // The part is stored only if the collected length equals the announced one. The end block
        // is acknowledged either way, and a repeated code replaces the earlier part.
        if (code == m_downCode && quint32(m_downData.size()) == m_downLength)
            m_downloaded.insert(code, m_downData);
        a.append(char(code)).append(char(0xFF)).append(char(0xFF)).append(char(0x06));
        return sealed(a);
    // Resets the upload cursor. The answer carries 'u', two zeros and the part size as 4 bytes,
    // low first. An unknown code gives an empty part of size 0.
    case FrameKind::UploadStart:
        m_upCode = code;
        m_upData = uploadParts.value(code);
        m_upOffset = 0;
        m_upLast = 0;
        m_upBlocks = 0;
        a.append('u').append('\0').append('\0');
        for (int i = 0; i < 4; ++i)
            a.append(char((quint32(m_upData.size()) >> (8 * i)) & 0xFF));
        return sealed(a);
    case FrameKind::UploadRequest: {
        if (code != m_upCode)
            return {};
        const int c0 = u8(f, 2), c1 = u8(f, 3), c2 = u8(f, 4);
        // On the end request, the cursor moves past the last block and the FF FF end frame is
        // sent.
        if (c0 == 0xFF && c1 == 0xFF && c2 == 0x06) { // all received: the end block
            m_upOffset += m_upLast;
            m_upLast = 0;
            return uploadBlock(code, t);
        }
        if (c0 != 0x07 || c1 != 0x00 || (c2 != 0x06 && c2 != 0x15))
            return {};
        // 0x06 moves to the next block, while 0x15 repeats the last one. For example, a 130-byte
        // serial part goes out as 64, 64 and 2 bytes, then m_upLast is 0 and the end frame
        // follows.
        if (c2 == 0x06) {
            m_upOffset += m_upLast;
            m_upLast = qMin(int(m_upData.size()) - m_upOffset, uploadBlockSize(t));
            if (m_upLast > 0)
                ++m_upBlocks;
        }
        // With a limit of 1, the second block and any repeat of it get no answer, because
        // m_upBlocks has already counted it.
        if (failUploadAfterBlocks >= 0 && m_upLast > 0 && m_upBlocks > failUploadAfterBlocks)
            return {};
        return uploadBlock(code, t);
    }
    case FrameKind::ModuleList: {
        const int c0 = u8(f, 2);
        // Request 0x07 asks for the length, which is the record size plus 4, or 0 without records.
        // Request 0x08 returns the records themselves.
        if (c0 == 0x07) {
            const int n = moduleRecords.isEmpty() ? 0 : int(moduleRecords.size()) + 4;
            a.append(char(0x0D)).append(char(n & 0xFF)).append(char(n >> 8));
            return sealed(a);
        }
        if (c0 == 0x08 && !moduleRecords.isEmpty())
            return sealed(a.append(char(0x0D)).append(moduleRecords));
        return {};
    }
    default:
        return {};
    }
}

// Tries, in order: the explicit identity, bytes 4–7 of upload part 0x76, the same bytes of
// downloaded part 0x7B, and finally a fixed 4-byte value. A part shorter than 8 bytes is passed
// over.
QByteArray PlcSimulator::identityAnswer() const
{
    if (!identity.isEmpty())
        return identity;
    QByteArray program = uploadParts.value(0x76);
    if (program.size() < 8)
        program = m_downloaded.value(0x7B);
    if (program.size() >= 8)
        return program.mid(4, 4);
    return QByteArray("\x12\x34\x56\x78", 4);
}

// The block is: station, code, a little-endian length equal to payload + 6, the payload, and the
// CRC. With no payload left, FF FF marks the end instead.
QByteArray PlcSimulator::uploadBlock(quint8 code, Transport)
{
    QByteArray a;
    a.append(char(station)).append(char(code));
    if (m_upLast <= 0) {
        a.append(char(0xFF)).append(char(0xFF));
        return sealed(a);
    }
    const int n = m_upLast + 6;
    a.append(char(n & 0xFF)).append(char(n >> 8)).append(m_upData.mid(m_upOffset, m_upLast));
    return sealed(a);
}

// Groups 1–6 take 4 bytes each: type, quantity and first number. A count of 0 means one indexed
// group, with the index code at byte 7 and its number at byte 8, in 11 bytes.
QByteArray PlcSimulator::groupRead(const QByteArray &f)
{
    const int groups = u8(f, 2);
    const int expectedSize = groups == 0 ? 11 : 5 + 4 * groups;
    if (groups > 6 || f.size() != expectedSize || !crcOk(f))
        return {};
    QByteArray status = QByteArray().append(f[0]).append(char(0xFE));
    int offset = 0;
    const bool indexed = groups == 0;
    if (indexed) {
        const int code = u8(f, 7), no = u8(f, 8);
        if (code != 0x09 && code != 0x10)
            return status.append(char(0x24));
        // The V (0x09) or Z (0x10) cell is read as a signed 16-bit value, so 0xFFFE shifts the
        // first number by -2.
        offset = qint16(quint16(cell(key(code == 0x09 ? V : Z, no))));
    }
    QByteArray a = QByteArray().append(f[0]).append(char(0xFE)).append('\0');
    for (int g = 0; g < qMax(groups, 1); ++g) {
        const int p = 3 + 4 * g;
        const int type = u8(f, p), quantity = u8(f, p + 1);
        const int first = le16(f, p + 2) + offset;
        const int kind = kindOfType(type);
        // Bit-in-word types can only be written, so a read of them answers 0x24.
        if (kind < 0 || (type >= 0x16 && type <= 0x1C))
            return status.append(char(0x24));
        if (first < 0 || first + quantity > 0xFFFF)
            return status.append(char(0x26));
        a.append(char(type)).append(char(quantity));
        // Bits are packed least significant first into (q+7)/8 bytes, so 10 bits take 2 bytes.
        if (type <= 0x05) {
            QByteArray bits((quantity + 7) / 8, '\0');
            for (int i = 0; i < quantity; ++i) {
                if (cell(key(kind, first + i)) & 1)
                    bits[i / 8] = char(bits[i / 8] | (1 << (i % 8)));
            }
            a.append(bits);
        } else if (type == 0x13) {
            for (int i = 0; i < quantity; ++i) {
                const quint32 v = cell(key(CV, first + i));
                putBe16(a, v & 0xFFFF);
                putBe16(a, v >> 16);
            }
        } else if (type >= 0x20) {
            quint32 v = 0;
            for (int i = 0; i < quantity && i < 32; ++i)
                v |= (cell(key(kind, first + i)) & 1u) << i;
            putBe16(a, v & 0xFFFF);
            if (quantity > 16)
                putBe16(a, v >> 16);
        } else {
            for (int i = 0; i < quantity; ++i)
                putBe16(a, cell(key(kind, first + i)) & 0xFFFF);
        }
    }
    // The indexed answer echoes the index code and number plus a zero byte before the CRC.
    if (indexed)
        a.append(f[7]).append(f[8]).append('\0');
    return sealed(a);
}

// The value is whatever lies between the header and the CRC, so its width of 1, 2 or 4 bytes comes
// from the frame size. The acknowledgement is 3 bytes without CRC.
QByteArray PlcSimulator::groupWrite(const QByteArray &f)
{
    if (!crcOk(f))
        return {};
    int p = 3;
    int offset = 0;
    if (u8(f, 2) == 0) {
        const int code = u8(f, 3), no = u8(f, 4);
        offset = qint16(quint16(cell(key(code == 0x09 ? V : Z, no))));
        p = 5;
    }
    const int type = u8(f, p), quantity = u8(f, p + 1);
    const int number = le16(f, p + 2) + offset;
    p += 4;
    const int kind = kindOfType(type);
    if (kind < 0)
        return {};
    int extra = -1;
    // The extra byte is a bit count for types 0x20 and up, and a bit position for types 0x16–0x1C.
    if ((type >= 0x16 && type <= 0x1C) || type >= 0x20) {
        extra = u8(f, p);
        p += 2;
    }
    const QByteArray value = f.mid(p, f.size() - 2 - p);
    auto valueNumber = [&value]() -> quint32 {
        if (value.size() == 1)
            return u8(value, 0);
        if (value.size() == 2)
            return quint32(be16(value, 0));
        return quint32(be16(value, 0)) | quint32(be16(value, 2)) << 16;
    };
    if (type <= 0x05) {
        m_cells.insert(key(kind, number), u8(value, 0) ? 1 : 0);
    } else if (type >= 0x20) {
        const quint32 v = valueNumber();
        for (int i = 0; i < extra && i < 32; ++i)
            m_cells.insert(key(kind, number + i), (v >> i) & 1);
    } else if (type >= 0x16) {
        quint32 w = cell(key(kind, number));
        // Only bit positions 0–15 are used, so position 17 sets bit 1.
        w = u8(value, 0) ? (w | (1u << (extra & 15))) : (w & ~(1u << (extra & 15)));
        m_cells.insert(key(kind, number), w & 0xFFFF);
    } else if (type == 0x13) {
        m_cells.insert(key(CV, number), valueNumber());
    } else {
        const quint32 v = valueNumber();
        m_cells.insert(key(kind, number), v & 0xFFFF);
        // A 4-byte value with quantity 2 fills two consecutive words, low half first.
        if (value.size() == 4 && quantity == 2)
            m_cells.insert(key(kind, number + 1), v >> 16);
    }
    return QByteArray().append(f[0]).append(char(0xFF)).append(char(0x20));
}

// Addresses are kind base plus number, so 40010 reads D10. Function 1 packs bits; CV200 and above
// returns 32-bit values.
QByteArray PlcSimulator::registerRead(const QByteArray &f)
{
    if (f.size() != 8 || !crcOk(f) || u8(f, 0) != station)
        return {};
    const int function = u8(f, 1);
    const int address = be16(f, 2), quantity = be16(f, 4);
    const int kind = kindOfAddress(address);
    const int first = address - kind;
    QByteArray data;
    if (function == 1) {
        data.resize((quantity + 7) / 8, '\0');
        for (int i = 0; i < quantity; ++i) {
            if (cell(key(kind, first + i)) & 1)
                data[i / 8] = char(data[i / 8] | (1 << (i % 8)));
        }
    } else if (kind == CV && first >= 200) {
        for (int i = 0; i < quantity; ++i) {
            const quint32 v = cell(key(CV, first + i));
            putBe16(data, v & 0xFFFF);
            putBe16(data, v >> 16);
        }
    } else {
        for (int i = 0; i < quantity; ++i)
            putBe16(data, cell(key(kind, first + i)) & 0xFFFF);
    }
    // More than 250 data bytes is too much for a single answer; 126 words make 252.
    if (data.size() > 250)
        return {};
    return sealed(QByteArray().append(char(station)).append(char(function)).append(char(data.size())).append(data));
}

// Function 5 writes 1 only for 0xFF and echoes the frame, and function 6 echoes too. Function 0x10
// answers with the first 6 bytes resealed; at CV200 and above it sets one 32-bit counter from the
// first 4 value bytes.
QByteArray PlcSimulator::registerWrite(const QByteArray &f)
{
    if (!crcOk(f) || u8(f, 0) != station)
        return {};
    const int function = u8(f, 1);
    const int address = be16(f, 2);
    const int kind = kindOfAddress(address);
    const int first = address - kind;
    if (function == 5 && f.size() == 8) {
        m_cells.insert(key(kind, first), u8(f, 4) == 0xFF ? 1 : 0);
        return f;
    }
    if (function == 6 && f.size() == 8) {
        m_cells.insert(key(kind, first), quint32(be16(f, 4)));
        return f;
    }
    if (function == 0x10 && f.size() == 9 + u8(f, 6)) {
        const QByteArray v = f.mid(7, u8(f, 6));
        if (kind == CV && first >= 200 && v.size() >= 4)
            m_cells.insert(key(CV, first), quint32(be16(v, 0)) | quint32(be16(v, 2)) << 16);
        else
            for (int i = 0; i + 1 < v.size(); i += 2)
                m_cells.insert(key(kind, first + i / 2), quint32(be16(v, i)));
        return sealed(f.left(6));
    }
    return {};
}

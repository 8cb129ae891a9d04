/*
 * Builds the byte forms sent through the USB library and drives connect, read and handshake
 * through it. Wrapped frames and handshake requests are padded with zeros to a fixed 138 bytes
 * behind four lead bytes. UsbTransport keeps the device lock and a sequence byte: sendWrapped
 * advances the byte, and answerRead accepts an answer whose first byte matches it, or takes a new
 * value from a group answer. A plain read that gets fewer bytes than asked calls reconnect.
 */
#include "link/UsbTransport.h"

#include "common/Clock.h"
#include "link/KelVoidUsb.h"
#include "link/PlcFrames.h"

#include <QtEndian>

namespace {

const char kLead[4] = {char(0xBB), char(0xBB), char(0xBB), char(0xBB)};

int write(const QByteArray &bytes)
{
    return KelVoidUsb_writeRaw(reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
}

const char *requestText(int kind)
{
    switch (kind) {
    case UsbHandshake::Connect: return UsbHandshake::kConnectRequest;
    case UsbHandshake::MonitorStart: return UsbHandshake::kMonitorStart;
    case UsbHandshake::MonitorStop: return UsbHandshake::kMonitorStopRequest;
    default: return nullptr;
    }
}

bool startsWithText(const QByteArray &answer, const char *text)
{
    // Compares only the first 32 bytes; an answer shorter than that never matches.
    return answer.left(UsbHandshake::kTextLength) == QByteArray(text, UsbHandshake::kTextLength);
}

} // namespace

QByteArray wrapUsbFrame(const QByteArray &frame, int expectedLength)
{
    // appendCrc is applied twice: to the frame inside the payload, and to the wrapped bytes
    // covering lead, zeros, both lengths and payload.
    const QByteArray payload = withCrc(frame);
    QByteArray w(kLead, 4);
    w.append("0000");
    char n[2];
    // Both lengths are 16-bit little-endian, the expected answer length first.
    qToLittleEndian<quint16>(quint16(expectedLength), n);
    w.append(n, 2);
    qToLittleEndian<quint16>(quint16(payload.size()), n);
    w.append(n, 2);
    w.append(payload);
    appendCrc(w);
    w.resize(kWrappedFrameSize, '\0');
    return w;
}

QByteArray usbIdentityHeaderFrame()
{
    QByteArray f("H1234567S");
    // Nine fixed characters, then 14, 0, the 32-byte answer size, 0 and the identity lead: 14
    // bytes in all.
    f.append(char(14)).append('\0').append(char(kUsbIdentityAnswerSize)).append('\0');
    f.append(char(PlcLink::IdentityLead));
    return f;
}

QByteArray usbHandshakeRequest(int kind)
{
    QByteArray r(kLead, 4);
    if (const char *text = requestText(kind))
        r.append("0000").append(text, UsbHandshake::kTextLength);
    r.resize(kWrappedFrameSize, '\0');
    return r;
}

bool UsbTransport::takeLock()
{
    // The lock belongs to the library and is shared; when another user holds it, it is left
    // untouched.
    if (KelVoidUsb_IsLock())
        return false;
    KelVoidUsb_setLock(true);
    lockHeld = true;
    return true;
}

void UsbTransport::close()
{
    KelVoidUsb_disconnect();
    // Only a lock this object took is released, so a refused takeLock never frees another user's
    // lock.
    if (lockHeld) {
        KelVoidUsb_setLock(false);
        lockHeld = false;
    }
}

bool UsbTransport::connect()
{
    // Each try drops the connection and clears the output buffer before connecting again, then
    // waits 50 ms.
    for (int i = 0; i < 20; ++i) {
        if (KelVoidUsb_isconnected())
            return true;
        KelVoidUsb_disconnect();
        KelVoidUsb_clear_outbuffer();
        KelVoidUsb_connect();
        clockSleep(50);
    }
    return false;
}

void UsbTransport::reconnect()
{
    // Unlike connect, it waits first and reinitialises the library before each new connect.
    for (int i = 0; i < 10; ++i) {
        clockSleep(20);
        if (KelVoidUsb_isconnected())
            return;
        KelVoidUsb_disconnect();
        KelVoidUsb_clear_outbuffer();
        KelVoidUsb_init();
        KelVoidUsb_connect();
    }
}

int UsbTransport::sendRaw(const QByteArray &frame) { return write(frame); }

int UsbTransport::sendWrapped(const QByteArray &frame, int expectedLength)
{
    if (frame.isEmpty())
        return 0;
    // The sequence goes up before sending, so the answer is matched against the new value.
    ++sequence;
    return write(wrapUsbFrame(frame, expectedLength));
}

QByteArray UsbTransport::plainRead(int n)
{
    QByteArray buffer(n, '\0');
    int r = 0;
    // Polls until the library returns anything; a partial count also ends polling and then fails
    // the size check.
    for (int i = 0; i < 50 && r == 0; ++i) {
        clockSleep(1);
        r = KelVoidUsb_readRaw(reinterpret_cast<unsigned char *>(buffer.data()), n);
    }
    if (r == n)
        return buffer;
    reconnect();
    return {};
}

bool UsbTransport::answerAcceptable(const QByteArray &b, int count, int station)
{
    // Three bytes are read whatever the count; answerRead's buffer is at least 3 bytes long for
    // this.
    const quint8 b0 = quint8(b[0]), b1 = quint8(b[1]), b2 = quint8(b[2]);
    // Group read and write answers set the sequence instead of being matched against it.
    if (b2 == PlcLink::GroupRead || b2 == PlcLink::GroupWrite) {
        sequence = b0;
        return true;
    }
    // Other answers pass on the sequence, a handshake lead, an ack with 0x01, or, when longer than
    // two bytes, a write status or a read from the asked station.
    return b0 == sequence || b0 == quint8(UsbHandshake::kAnswerLead)
        || b0 == quint8(UsbHandshake::kReservedLead) || (b0 == PlcLink::Ack && b1 == 0x01)
        || (count > 2 && b1 == PlcLink::GroupWrite
            && (b2 == PlcLink::StatusWriteAck || b2 == PlcLink::StatusAddrType))
        || (count > 2 && b1 == PlcLink::GroupRead && b0 == quint8(station));
}

QByteArray UsbTransport::answerRead(int n, int station, int *count)
{
    // At least 3 bytes so answerAcceptable can look at three; cut back to n before returning.
    QByteArray buffer(qMax(n, 3), '\0');
    int got = 0;
    for (int i = 0; i < 3; ++i) {
        buffer.fill('\0');
        got = KelVoidUsb_readRaw(reinterpret_cast<unsigned char *>(buffer.data()), n);
        if (got != 0) {
            // The output buffer is cleared after any nonempty read, accepted or not.
            KelVoidUsb_clear_outbuffer();
            if (answerAcceptable(buffer, got, station))
                break;
        }
        clockSleep(1);
    }
    // A negative library result is reported as 0.
    if (count)
        *count = qMax(got, 0);
    buffer.resize(n);
    return buffer;
}

bool UsbTransport::handshake(int kind, QByteArray *answer)
{
    const QByteArray request = usbHandshakeRequest(kind);
    if (kind == UsbHandshake::MonitorStop) {
        for (int i = 0; i < 3; ++i)
            write(request);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        write(request);
        // Handshake answers are read with station 0.
        const QByteArray a = answerRead(kUsbAnswerSize, 0);
        // Monitor start returns on its first answer, so it is never retried.
        if (kind == UsbHandshake::MonitorStart)
            return startsWithText(a, UsbHandshake::kMonitorStart);
        if (kind != UsbHandshake::Connect)
            continue;
        if (startsWithText(a, UsbHandshake::kConnectSuccess)) {
            if (answer)
                *answer = a;
            return true;
        }
        // An error text ends the tries at once; any other answer leads to another send, up to
        // three.
        if (startsWithText(a, UsbHandshake::kConnectError))
            return false;
    }
    return false;
}

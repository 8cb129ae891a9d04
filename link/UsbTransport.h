#pragma once
// How the USB link thread moves frames through the USB layer: the device lock, connect and
// reconnect, the raw, wrapped and header forms, the two reads and the link handshake.
// Every wait goes through the clock.

#include <QByteArray>

// The texts by which the PC and the PLC recognise each other on the USB link. A handshake
// request is four 0xBB bytes, "0000" and one of the request texts; the PLC answers with a text
// at the start of a 512-byte answer. The monitor-start answer repeats its request text.
namespace UsbHandshake {
constexpr char kConnectRequest[] = "#LINK:CONNECT:REQUEST:----------";
constexpr char kConnectSuccess[] = "#LINK:CONNECT:SUCCESS:----------";
constexpr char kConnectError[] = "#LINK:CONNECT:ERROR:------------";
constexpr char kMonitorStart[] = "#LINK:MONITOR:START:------------";
constexpr char kMonitorStopRequest[] = "#LINK:MONITOR:STOP:-------------";
constexpr int kTextLength = 32;
// First character of every handshake answer, and one more reserved for handshake answers.
constexpr char kAnswerLead = '#';
constexpr char kReservedLead = '!';
enum Kind { Connect = 0, MonitorStart = 2, MonitorStop = 3 };
static_assert(sizeof kConnectRequest == kTextLength + 1 && sizeof kConnectSuccess == kTextLength + 1
                  && sizeof kConnectError == kTextLength + 1 && sizeof kMonitorStart == kTextLength + 1
                  && sizeof kMonitorStopRequest == kTextLength + 1,
              "handshake texts are 32 characters");
} // namespace UsbHandshake

constexpr int kWrappedFrameSize = 138;
constexpr int kUsbAnswerSize = 512;
constexpr int kUsbIdentityAnswerSize = 32;

// 138-byte wrapped form of a frame (given without its CRC) with the expected answer length.
QByteArray wrapUsbFrame(const QByteArray &frame, int expectedLength);
// 14-byte header form of the identity request.
QByteArray usbIdentityHeaderFrame();
// 138-byte handshake request of a kind (any other kind: the lead bytes and zeros).
QByteArray usbHandshakeRequest(int kind);

class UsbTransport
{
public:
    bool lockHeld = false;      // this object took the device lock
    quint8 sequence = 0;        // answer sequence byte

    // Takes the lock when the device is free; false when another user holds it.
    bool takeLock();
    // Closes the device and gives the lock back when this object holds it.
    void close();

    // Up to 20 tries, 50 ms apart.
    bool connect();
    // After a failed plain read: up to 10 tries, 20 ms apart.
    void reconnect();

    // Raw frame as it is; the library's result.
    int sendRaw(const QByteArray &frame);
    // Wrapped frame; the sequence byte goes up first. An empty frame is not sent (result 0).
    int sendWrapped(const QByteArray &frame, int expectedLength);

    // Exactly n bytes within 50 polls, else empty (and a reconnect).
    QByteArray plainRead(int n);
    // Up to 3 reads of n bytes until one is acceptable; `count` gets the bytes of the last
    // read. The result is always n bytes long.
    QByteArray answerRead(int n, int station, int *count = nullptr);

    // Connect: true with the success text (answer in `answer`), false at the error text or
    // after 3 tries. Monitor start: one try. Monitor stop: sent 3 times, always false.
    bool handshake(int kind, QByteArray *answer = nullptr);

private:
    bool answerAcceptable(const QByteArray &buffer, int count, int station);
};

/*
 * Builds a pcap capture from recorded driver exchanges: each request and each non-empty reply is
 * wrapped in a UDP or TCP segment and an IPv4 header between two fixed addresses, then written as
 * one record. Conversation carries the TCP sequence counters of both directions and the IP
 * identification across every packet, so it must see the packets in order. writeExchangePcap
 * writes the file header and one record per frame, then saves the file in a single commit.
 */
#include "PcapWriter.h"

#include <QSaveFile>

namespace {

constexpr quint32 ClientAddress = 0x0A000001;
constexpr quint32 PlcAddress = 0x0A000002;
constexpr quint16 ClientPort = 49152;

void put16(QByteArray& a, quint16 v)
{
    a.append(char(v >> 8));
    a.append(char(v & 0xFF));
}

void put32(QByteArray& a, quint32 v)
{
    put16(a, quint16(v >> 16));
    put16(a, quint16(v & 0xFFFF));
}

void putLe32(QByteArray& a, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}

void putLe16(QByteArray& a, quint16 v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

// Standard IPv4 header checksum: the one's-complement sum of big-endian 16-bit words with carries
// folded back. For example, 0x1FFFE folds to 0xFFFF and is sent as 0x0000. It is called while the
// checksum bytes are still zero.
quint16 ipChecksum(const QByteArray& header)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < header.size(); i += 2)
        sum += quint32(quint8(header[i])) << 8 | quint8(header[i + 1]);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray ipHeader(bool fromClient, int protocol, int payloadLength, quint16 id)
{
    QByteArray ip;
    ip.append("\x45\x00", 2);
    put16(ip, quint16(20 + payloadLength));
    put16(ip, id);
    ip.append("\x40\x00\x40", 3);
    ip.append(char(protocol));
    ip.append("\x00\x00", 2);
    put32(ip, fromClient ? ClientAddress : PlcAddress);
    put32(ip, fromClient ? PlcAddress : ClientAddress);
    const quint16 sum = ipChecksum(ip);
    ip[10] = char(sum >> 8);
    ip[11] = char(sum & 0xFF);
    return ip;
}

// One conversation: TCP sequence numbers follow the bytes each side has sent.
class Conversation {
public:
    Conversation(PcapTransport transport, quint16 port) : transport(transport), port(port) {}

    QByteArray packet(bool fromClient, const QByteArray& payload)
    {
        const quint16 from = fromClient ? ClientPort : port;
        const quint16 to = fromClient ? port : ClientPort;
        QByteArray segment;
        put16(segment, from);
        put16(segment, to);
        if (transport == PcapTransport::Udp) {
            put16(segment, quint16(8 + payload.size()));
            put16(segment, 0);      // no checksum
        } else {
            // Each side's sequence number counts the bytes it has sent, and its acknowledgement is
            // the other side's count: a 10-byte request at 1000 moves the client to 1010, which
            // the next PLC segment acknowledges.
            quint32& own = fromClient ? clientSeq : plcSeq;
            put32(segment, own);
            put32(segment, fromClient ? plcSeq : clientSeq);
            // Completes the 20-byte TCP header; its checksum stays zero.
            segment.append("\x50\x18\xFF\xFF\x00\x00\x00\x00", 8);
            own += quint32(payload.size());
        }
        segment += payload;
        return ipHeader(fromClient, transport == PcapTransport::Udp ? 17 : 6, int(segment.size()), id++) + segment;
    }

private:
    PcapTransport transport;
    quint16 port;
    quint32 clientSeq = 1000, plcSeq = 5000;
    quint16 id = 1;
};

} // namespace

bool writeExchangePcap(const QString& path, const QList<DriverHarness::Exchange>& exchanges,
                       PcapTransport transport, quint16 port)
{
    QByteArray out;
    putLe32(out, 0xA1B2C3D4);
    putLe16(out, 2);
    putLe16(out, 4);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 65535);
    putLe32(out, 101);      // LINKTYPE_RAW: IPv4 packets
    Conversation conversation(transport, port);
    quint32 ts = 0;
    auto record = [&](bool fromClient, const QByteArray& payload) {
        const QByteArray p = conversation.packet(fromClient, payload);
        // Timestamps are whole seconds starting at 1, one per record.
        putLe32(out, ++ts);
        putLe32(out, 0);
        putLe32(out, quint32(p.size()));
        putLe32(out, quint32(p.size()));
        out.append(p);
    };
    for (const DriverHarness::Exchange& x : exchanges) {
        // An exchange that was never sent produces no packet, and an empty or missing reply adds
        // no PLC packet.
        if (!x.sent)
            continue;
        record(true, x.request);
        if (x.reply && !x.reply->isEmpty())
            record(false, *x.reply);
    }
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves no partial file.
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.commit();
}

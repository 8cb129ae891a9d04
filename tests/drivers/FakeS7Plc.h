// A scripted S7-300 peer for the driver tests: answers the COTP connection request, the
// setup job, and read-variable and write-variable jobs from its own memory, the way a
// PLC on ISO-on-TCP does. Knobs let a test make it answer wrongly or not at all.
#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

class FakeS7Plc {
public:
    // Answers one request frame; nullopt means silence (a time-out at the host).
    std::optional<QByteArray> respond(const QByteArray& req)
    {
        ++requests;
        if (silent)
            return std::nullopt;
        if (req.size() >= 6 && u8(req, 5) == 0xE0)
            return connectionConfirm();
        if (req.size() < 19 || u8(req, 7) != 0x32 || u8(req, 8) != 0x01)
            return std::nullopt;
        const int ref = be16(req, 11) + pduReferenceSkew;
        switch (u8(req, 17)) {
        case 0xF0: return setupReply(ref);
        case 0x04: return readReply(req, ref);
        case 0x05: return writeReply(req, ref);
        default: return std::nullopt;
        }
    }

    // One byte of the PLC's memory: area byte (0x81 I, 0x82 Q, 0x83 M, 0x84 DB), DB number.
    unsigned char& byte(int area, int db, int offset)
    {
        QByteArray& m = memory[(area << 16) | db];
        if (m.isEmpty())
            m = QByteArray(65536, '\0');
        return reinterpret_cast<unsigned char&>(m[offset]);
    }

    bool silent = false;
    int pduLength = 240;
    unsigned char destinationTsapLow = 0x02;
    unsigned char writeReturnCode = 0xFF;
    int pduReferenceSkew = 0;
    int requests = 0;

private:
    static unsigned char u8(const QByteArray& a, int i) { return static_cast<unsigned char>(a.at(i)); }
    static int be16(const QByteArray& a, int i) { return u8(a, i) << 8 | u8(a, i + 1); }
    static void put16(QByteArray& a, int v)
    {
        a.append(char((v >> 8) & 0xFF));
        a.append(char(v & 0xFF));
    }

    QByteArray connectionConfirm() const
    {
        QByteArray r("\x03\x00\x00\x16\x11\xD0\x00\x01\x00\x01\x00\xC0\x01\x09\xC1\x02\x4B\x54\xC2\x02\x03", 21);
        r.append(char(destinationTsapLow));
        return r;
    }

    QByteArray ackHeader(int total, int ref, int paramLength, int dataLength) const
    {
        QByteArray r("\x03\x00", 2);
        put16(r, total);
        r.append("\x02\xF0\x80\x32\x03\x00\x00", 7);
        put16(r, ref);
        put16(r, paramLength);
        put16(r, dataLength);
        r.append("\x00\x00", 2);
        return r;
    }

    QByteArray setupReply(int ref) const
    {
        QByteArray r = ackHeader(27, ref, 8, 0);
        r.append("\xF0\x00\x00\x01\x00\x01", 6);
        put16(r, pduLength);
        return r;
    }

    QByteArray readReply(const QByteArray& req, int ref)
    {
        if (req.size() < 31)
            return {};
        const int n = be16(req, 23);
        const int db = be16(req, 25);
        const int area = u8(req, 27);
        const int start = (u8(req, 28) << 16 | be16(req, 29)) / 8;
        QByteArray r = ackHeader(25 + n, ref, 2, n + 4);
        r.append("\x04\x01\xFF\x04", 4);
        put16(r, n * 8);
        for (int i = 0; i < n; ++i)
            r.append(char(byte(area, db, start + i)));
        return r;
    }

    QByteArray writeReply(const QByteArray& req, int ref)
    {
        if (req.size() < 35)
            return {};
        const int transport = u8(req, 22);
        const int db = be16(req, 25);
        const int area = u8(req, 27);
        const int startBit = u8(req, 28) << 16 | be16(req, 29);
        const QByteArray data = req.mid(35);
        if (transport == 0x01) {
            unsigned char& b = byte(area, db, startBit / 8);
            const unsigned char mask = static_cast<unsigned char>(1u << (startBit % 8));
            b = !data.isEmpty() && data.at(0) == 1 ? (b | mask) : (b & ~mask);
        } else {
            for (int i = 0; i < data.size(); ++i)
                byte(area, db, startBit / 8 + i) = u8(data, i);
        }
        QByteArray r = ackHeader(22, ref, 2, 1);
        r.append("\x05\x01", 2);
        r.append(char(writeReturnCode));
        return r;
    }

    QHash<int, QByteArray> memory;
};

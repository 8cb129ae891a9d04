// A scripted Omron PLC behind a FINS/TCP port for the driver tests, written from the
// FINS command reference and the FINS/TCP framing: it answers the node address request
// (command 0) with its own node, and FINS frames (command 2) carrying memory area read
// (01 01) and memory area write (01 02) commands from a memory of 16-bit words per area
// code (CIO B0, WR B1, HR B2, AR B3, DM 82, timer/counter present values 89 with the
// counters from 0x8000) and of completion flags (area 09, counters from 0x8000); bit
// writes (30-33, 02) change one bit of the word area they belong to. Knobs make it
// silent, refuse the node address request, answer with a FINS/TCP error code or a FINS
// end code, or spoil each reply before it goes out.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <optional>

class FakeFinsPlc {
public:
    std::optional<QByteArray> respond(const QByteArray& req)
    {
        ++requests;
        lastRequest = req;
        if (silent)
            return std::nullopt;
        std::optional<QByteArray> reply = answer(req);
        if (reply && tamper)
            tamper(*reply);
        return reply;
    }

    quint16& word(int area, int w)
    {
        QVector<quint16>& m = words[area];
        if (m.isEmpty())
            m = QVector<quint16>(65536, 0);
        return m[w & 0xFFFF];
    }
    bool flag(int number) { return flagMemory()[number & 0xFFFF] != 0; }
    void setFlag(int number, bool on) { flagMemory()[number & 0xFFFF] = on ? 1 : 0; }

    bool silent = false;
    bool refuseNode = false;            // the node address reply carries error code 1
    quint32 tcpError = 0;               // FINS/TCP error code of every FINS frame reply
    int endCode = 0;                    // FINS end code of every command reply
    std::function<void(QByteArray&)> tamper;
    int requests = 0;
    int nodeRequests = 0;
    QByteArray lastRequest;
    int serverNode = 1;

    static quint32 big(const QByteArray& a, int at, int bytes)
    {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | static_cast<unsigned char>(a.at(at + i));
        return v;
    }
    static void putBig(QByteArray& a, quint32 v, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            a.append(char((v >> (8 * i)) & 0xFF));
    }
    static QByteArray tcpHeader(quint32 command, quint32 error, int after)
    {
        QByteArray f("FINS");
        putBig(f, quint32(8 + after), 4);
        putBig(f, command, 4);
        putBig(f, error, 4);
        return f;
    }

private:
    QVector<char>& flagMemory()
    {
        if (flags.isEmpty())
            flags = QVector<char>(65536, 0);
        return flags;
    }

    std::optional<QByteArray> answer(const QByteArray& req)
    {
        if (req.size() < 16 || !req.startsWith("FINS") || big(req, 4, 4) != quint32(req.size() - 8))
            return std::nullopt;
        const quint32 command = big(req, 8, 4);
        if (command == 0 && req.size() == 20) {
            ++nodeRequests;
            QByteArray r = tcpHeader(1, refuseNode ? 1 : 0, 8);
            putBig(r, big(req, 16, 4), 4);
            putBig(r, quint32(serverNode), 4);
            return r;
        }
        if (command != 2 || req.size() < 34)
            return std::nullopt;
        const int code = int(big(req, 26, 2));
        const int area = static_cast<unsigned char>(req.at(28));
        const int address = int(big(req, 29, 2));
        const int bit = static_cast<unsigned char>(req.at(31));
        const int items = int(big(req, 32, 2));
        QByteArray data;
        if (endCode == 0 && code == 0x0101) {
            for (int i = 0; i < items; ++i) {
                if (area == 0x09)
                    data.append(char(flag(address + i) ? 1 : 0));
                else
                    putBig(data, word(area, address + i), 2);
            }
        } else if (endCode == 0 && code == 0x0102) {
            static const QHash<int, int> bitAreas{{0x30, 0xB0}, {0x31, 0xB1}, {0x32, 0xB2}, {0x33, 0xB3}, {0x02, 0x82}};
            if (bitAreas.contains(area)) {
                for (int i = 0; i < items && 34 + i < req.size(); ++i) {
                    const int b = bit + i;
                    quint16& w = word(bitAreas.value(area), address + b / 16);
                    const quint16 mask = quint16(1u << (b % 16));
                    w = req.at(34 + i) == 1 ? quint16(w | mask) : quint16(w & ~mask);
                }
            } else {
                for (int i = 0; i < items && 35 + 2 * i < req.size(); ++i)
                    word(area, address + i) = quint16(big(req, 34 + 2 * i, 2));
            }
        } else if (endCode == 0) {
            return std::nullopt;
        }
        // The response header swaps the request's destination and source.
        QByteArray r = tcpHeader(2, tcpError, 14 + int(data.size()));
        r.append(char(0xC0));
        r.append('\0');
        r.append(char(0x02));
        r.append(req.mid(22, 3));
        r.append(req.mid(19, 3));
        r.append(req.at(25));
        putBig(r, quint32(code), 2);
        putBig(r, quint32(endCode), 2);
        r.append(data);
        return r;
    }

    QHash<int, QVector<quint16>> words;
    QVector<char> flags;
};

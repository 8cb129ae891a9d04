// A scripted Mitsubishi PLC for the driver tests: it answers MC protocol 3E frames in
// binary code (batch read and batch write, in word and in bit units) from a memory of
// devices keyed by device code, as a PLC on an Ethernet link does: word devices hold
// 16-bit words, bit devices single points; a data-register device read in bit units is
// not asked for by the driver and not served. Knobs make it silent, answer with an
// error end code, or spoil each reply before it goes out.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <optional>

class FakeMcPlc {
public:
    // Answers one request; nullopt is silence (a time-out at the host).
    std::optional<QByteArray> respond(const QByteArray& req)
    {
        ++requests;
        if (silent)
            return std::nullopt;
        std::optional<QByteArray> reply = answer(req);
        if (reply && tamper)
            tamper(*reply);
        return reply;
    }

    quint16& word(int code, int w)
    {
        QVector<quint16>& m = words[code];
        if (m.isEmpty())
            m = QVector<quint16>(65536, 0);
        return m[w & 0xFFFF];
    }
    bool bit(int code, int b) { return bitMemory(code)[b & 0x1FFFF] != 0; }
    void setBit(int code, int b, bool on) { bitMemory(code)[b & 0x1FFFF] = on ? 1 : 0; }

    bool silent = false;
    int endCode = 0;                                // not 0: every request fails with it
    std::function<void(QByteArray&)> tamper;        // applied to every reply
    int requests = 0;
    QByteArray lastRequest;

private:
    static unsigned char u8(const QByteArray& a, int i) { return static_cast<unsigned char>(a.at(i)); }
    static int le16(const QByteArray& a, int i) { return u8(a, i) | u8(a, i + 1) << 8; }
    static void putLe16(QByteArray& a, int v)
    {
        a.append(char(v & 0xFF));
        a.append(char((v >> 8) & 0xFF));
    }

    QVector<char>& bitMemory(int code)
    {
        QVector<char>& m = bits[code];
        if (m.isEmpty())
            m = QVector<char>(0x20000, 0);
        return m;
    }

    static QByteArray reply(int endCode, const QByteArray& data)
    {
        QByteArray r("\xD0\x00\x00\xFF\xFF\x03\x00", 7);
        putLe16(r, 2 + int(data.size()));
        putLe16(r, endCode);
        return r + data;
    }

    std::optional<QByteArray> answer(const QByteArray& req)
    {
        lastRequest = req;
        if (req.size() < 21 || !req.startsWith(QByteArray("\x50\x00\x00\xFF\xFF\x03\x00", 7))
            || le16(req, 7) != req.size() - 9)
            return std::nullopt;
        const int command = le16(req, 11);
        const int subcommand = le16(req, 13);
        const int head = le16(req, 15) | u8(req, 17) << 16;
        const int code = u8(req, 18);
        const int points = le16(req, 19);
        if (endCode != 0) {
            // Error information: the access route and the command that failed.
            QByteArray info = req.mid(2, 5);
            info.append(req.mid(11, 4));
            return reply(endCode, info);
        }
        QByteArray data;
        if (command == 0x0401 && subcommand == 0x0000) {
            for (int i = 0; i < points; ++i)
                putLe16(data, word(code, head + i));
        } else if (command == 0x0401 && subcommand == 0x0001) {
            for (int i = 0; i < points; i += 2)
                data.append(char((bit(code, head + i) ? 0x10 : 0) | (i + 1 < points && bit(code, head + i + 1) ? 1 : 0)));
        } else if (command == 0x1401 && subcommand == 0x0000) {
            if (req.size() != 21 + 2 * points)
                return reply(0xC051, req.mid(2, 5) + req.mid(11, 4));
            for (int i = 0; i < points; ++i)
                word(code, head + i) = quint16(le16(req, 21 + 2 * i));
        } else if (command == 0x1401 && subcommand == 0x0001) {
            if (req.size() != 21 + (points + 1) / 2)
                return reply(0xC051, req.mid(2, 5) + req.mid(11, 4));
            for (int i = 0; i < points; ++i) {
                const unsigned char b = u8(req, 21 + i / 2);
                setBit(code, head + i, ((i % 2 == 0 ? b >> 4 : b) & 0x0F) != 0);
            }
        } else {
            return reply(0xC059, req.mid(2, 5) + req.mid(11, 4));
        }
        return reply(0, data);
    }

    QHash<int, QVector<quint16>> words;
    QHash<int, QVector<char>> bits;
};

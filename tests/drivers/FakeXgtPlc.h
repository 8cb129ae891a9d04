// A scripted LG/LSIS XGT-series PLC for the driver tests. It answers the binary frames
// behind the "LSIS-XGT" company header (block and contact reads, block and bit writes)
// and the ASCII frames with a byte-sum check (word read, word write, bit set and reset)
// from one memory of 16-bit device words, keyed by the device letter or code the frame
// names, as a PLC on such a link does. Knobs make it silent, answer with an error, or
// spoil each reply before it goes out.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <optional>

class FakeXgtPlc {
public:
    // Answers one request; nullopt is silence (a time-out at the host).
    std::optional<QByteArray> respond(const QByteArray& req)
    {
        ++requests;
        if (silent)
            return std::nullopt;
        std::optional<QByteArray> reply = req.startsWith("LSIS-XGT") ? binary(req) : ascii(req);
        if (reply && tamper)
            tamper(*reply);
        return reply;
    }

    // Word w of a device: a letter ('D', 'M', ...) of the binary frames or a code ('a',
    // 'h', ...) of the ASCII frames.
    quint16& word(char device, int w)
    {
        QVector<quint16>& m = memory[device];
        if (m.isEmpty())
            m = QVector<quint16>(65536, 0);
        return m[w & 0xFFFF];
    }
    // Timer and counter contacts ('T', 'C'), kept apart from the words of T and C.
    bool contact(char letter, int n) { return bit(contactDevice(letter), n); }
    void setContact(char letter, int n, bool on) { setBit(contactDevice(letter), n, on); }

    bool silent = false;
    quint16 errorStatus = 0;                        // binary: sent at bytes 26-27; ASCII: a NAK
    std::function<void(QByteArray&)> tamper;        // applied to every reply
    int requests = 0;

private:
    static char contactDevice(char letter) { return char(letter | 0x80); }
    static unsigned char u8(const QByteArray& a, int i) { return static_cast<unsigned char>(a.at(i)); }
    static int le16(const QByteArray& a, int i) { return u8(a, i) | u8(a, i + 1) << 8; }
    static void putLe16(QByteArray& a, int v)
    {
        a.append(char(v & 0xFF));
        a.append(char((v >> 8) & 0xFF));
    }
    bool bit(char device, int b) { return (word(device, b / 16) >> (b % 16)) & 1; }
    void setBit(char device, int b, bool on)
    {
        quint16& w = word(device, b / 16);
        w = on ? quint16(w | (1u << (b % 16))) : quint16(w & ~(1u << (b % 16)));
    }

    // ---- binary frames ----

    QByteArray binaryReply(const QByteArray& req, const QByteArray& body) const
    {
        QByteArray r = req.left(12);            // company identifier, PLC information
        r.append('\xA0');
        r.append('\x11');                       // frame source: server
        r.append(req.mid(14, 2));               // invoke identifier, echoed
        putLe16(r, int(body.size()));
        r.append("\x00\x00", 2);
        return r + body;
    }

    std::optional<QByteArray> binary(const QByteArray& req)
    {
        if (req.size() < 40)
            return std::nullopt;
        const bool read = u8(req, 20) == 0x54;
        const bool block = u8(req, 22) == 0x14;
        const int nameLength = le16(req, 28);
        const QByteArray name = req.mid(30, nameLength);
        const int size = le16(req, 30 + nameLength);
        const char letter = name.at(1);
        QByteArray body(read ? "\x55\x00" : "\x59\x00", 2);
        body.append(req.mid(22, 4));            // data type, reserved
        putLe16(body, errorStatus);
        putLe16(body, 1);                       // one block
        if (errorStatus != 0)
            return binaryReply(req, body);
        if (block) {
            const int first = name.mid(3).toInt() / 2;
            if (read) {
                putLe16(body, size);
                for (int i = 0; i < size / 2; ++i)
                    putLe16(body, word(letter, first + i));
            } else {
                const QByteArray data = req.mid(32 + nameLength, size);
                for (int i = 0; i + 1 < data.size(); i += 2)
                    word(letter, first + i / 2) = quint16(le16(data, i));
            }
        } else {
            // Contacts: %TX00012 (read) or %TX000012 (write); bits: %MX00100A.
            const bool contact = letter == 'T' || letter == 'C';
            const char device = contact ? contactDevice(letter) : letter;
            const int b = contact ? name.mid(3).toInt() : name.mid(3, 5).toInt() * 16 + name.mid(8, 1).toInt(nullptr, 16);
            if (read) {
                putLe16(body, 1);
                body.append(bit(device, b) ? '\x01' : '\x00');
            } else {
                setBit(device, b, u8(req, 32 + nameLength) != 0);
            }
        }
        return binaryReply(req, body);
    }

    // ---- ASCII frames ----

    static QByteArray hexByte(int v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); }
    static int hex(const QByteArray& req, int at, int digits) { return req.mid(at, digits).toInt(nullptr, 16); }
    // Three bytes, least significant first.
    static int address(const QByteArray& req) { return hex(req, 3, 2) | hex(req, 5, 2) << 8 | hex(req, 7, 2) << 16; }

    static QByteArray asciiReply(char lead, const QByteArray& body)
    {
        int sum = 0;
        for (char c : body)
            sum += static_cast<unsigned char>(c);
        return QByteArray(1, lead) + body + hexByte(sum) + '\x03';
    }

    std::optional<QByteArray> ascii(const QByteArray& req)
    {
        if (req.size() < 14 || req.at(0) != '\x02' || req.at(req.size() - 1) != '\x03')
            return std::nullopt;
        int sum = 0;
        for (int i = 1; i < req.size() - 3; ++i)
            sum += u8(req, i);
        const char cmd = req.at(1);
        if (req.mid(req.size() - 3, 2) != hexByte(sum) || errorStatus != 0)
            return asciiReply('\x15', QByteArray(1, cmd) + hexByte(errorStatus ? errorStatus : 1));
        const char code = req.at(2);
        const int first = address(req) / 2;
        if (cmd == 'r') {
            QByteArray body(1, cmd);
            for (int i = 0; i < hex(req, 9, 2) / 2; ++i)
                body += hexByte(word(code, first + i)) + hexByte(word(code, first + i) >> 8);
            return asciiReply('\x06', body);
        }
        if (cmd == 'w') {
            const int bytes = hex(req, 9, 2);
            for (int i = 0; i + 1 < bytes; i += 2)
                word(code, first + i / 2) = quint16(hex(req, 11 + 2 * i, 2) | hex(req, 13 + 2 * i, 2) << 8);
        } else if (cmd == 'o' || cmd == 'n') {
            const int mask = hex(req, 9, 2) | hex(req, 11, 2) << 8;
            quint16& w = word(code, first);
            w = cmd == 'o' ? quint16(w | mask) : quint16(w & mask);
        }
        return asciiReply('\x06', QByteArray(1, cmd));
    }

    QHash<char, QVector<quint16>> memory;
};

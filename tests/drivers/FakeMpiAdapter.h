// A scripted serial MPI adapter with an S7-300 behind it, as the adapter's byte protocol is
// publicly documented: control bytes STX (02) and DLE (10), messages that end in DLE ETX
// and the XOR of every byte before the check, every DLE inside a message sent twice. It
// plays the connection dialogue (16 frames) and, for each S7 read or write job, the
// 7-frame dialogue: DLE for STX, DLE STX for a message, its acknowledgement message, STX,
// the S7 reply in a data message, DLE for DLE STX and DLE for the driver's acknowledgement.
// The PLC side keeps I, Q, M and data-block bytes. Knobs make it silent, spoil the block
// check of its messages, or answer jobs with an error item.
#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

class FakeMpiAdapter {
public:
    // What the adapter waits for next, so that a reader on a line knows where a frame ends.
    enum class Expect { Stx, Dle, DleStx, Message };

    Expect expecting() const
    {
        if (step == 0)
            return Expect::Stx;
        const char* const* plan = handshake ? HandshakeIn : JobIn;
        const char* in = plan[step];
        return in[0] == 'M' ? Expect::Message : qstrlen(in) == 1 ? Expect::Dle : Expect::DleStx;
    }

    std::optional<QByteArray> respond(const QByteArray& frame)
    {
        ++frames;
        if (silent)
            return std::nullopt;
        if (frame == QByteArray(1, '\x02')) {
            step = 1;
            return QByteArray(1, '\x10');
        }
        if (step == 0)
            return std::nullopt;
        std::optional<QByteArray> out = next(frame);
        if (!out)
            step = 0;
        return out;
    }

    static unsigned char xorOf(const QByteArray& b)
    {
        unsigned char x = 0;
        for (char c : b)
            x ^= static_cast<unsigned char>(c);
        return x;
    }

    // A message: the body with every DLE doubled, DLE ETX, block check.
    static QByteArray message(const QByteArray& body)
    {
        QByteArray m;
        for (char c : body) {
            m.append(c);
            if (c == '\x10')
                m.append(c);
        }
        m += QByteArray("\x10\x03", 2);
        m.append(char(xorOf(m)));
        return m;
    }

    // The body of a complete message with its doubling undone; nullopt when it is none.
    static std::optional<QByteArray> body(const QByteArray& m)
    {
        if (m.size() < 3 || !m.chopped(1).endsWith(QByteArray("\x10\x03", 2))
            || static_cast<unsigned char>(m.back()) != xorOf(m.chopped(1)))
            return std::nullopt;
        QByteArray b;
        for (int i = 0; i < m.size() - 3; ++i) {
            b.append(m.at(i));
            if (m.at(i) == '\x10' && m.at(i + 1) == '\x10')
                ++i;
        }
        return b;
    }

    QByteArray& db(int n)
    {
        QByteArray& b = blocks[n];
        if (b.isEmpty())
            b = QByteArray(8193, '\0');
        return b;
    }
    QByteArray& area(int code, int dbNumber)
    {
        switch (code) {
        case 0x81: return inputs;
        case 0x82: return outputs;
        case 0x83: return flags;
        default: return db(dbNumber);
        }
    }

    bool silent = false;
    bool badBlockCheck = false;
    bool errorItem = false;
    bool connected = false;
    int frames = 0;
    int jobs = 0;
    int lastSequence = -1;
    QByteArray lastPdu;        // the S7 PDU of the last job, doubling undone
    QByteArray inputs = QByteArray(4096, '\0');
    QByteArray outputs = QByteArray(4096, '\0');
    QByteArray flags = QByteArray(4096, '\0');
    QHash<int, QByteArray> blocks;

private:
    // Per step: what comes in ("S" STX, "D" DLE, "DS" DLE STX, "M" a message).
    static constexpr const char* HandshakeIn[16] = {"S", "M", "D", "DS", "M", "D", "DS", "M",
                                                    "D", "DS", "M", "D", "D", "D", "DS", "M"};
    static constexpr const char* JobIn[7] = {"S", "M", "D", "D", "D", "DS", "M"};

    QByteArray sent(const QByteArray& b)
    {
        QByteArray m = message(b);
        if (badBlockCheck)
            m.back() = char(m.back() ^ 0x5A);
        return m;
    }

    std::optional<QByteArray> next(const QByteArray& frame)
    {
        const Expect e = expecting();
        if (e == Expect::Dle && frame != QByteArray(1, '\x10'))
            return std::nullopt;
        if (e == Expect::DleStx && frame != QByteArray("\x10\x02", 2))
            return std::nullopt;
        std::optional<QByteArray> in;
        if (e == Expect::Message && !(in = body(frame)))
            return std::nullopt;
        if (step == 1)
            handshake = in->startsWith("\x01\x03\x02");
        const int s = step++;
        if (handshake)
            return handshakeStep(s, in);
        return jobStep(s, in);
    }

    std::optional<QByteArray> handshakeStep(int s, const std::optional<QByteArray>& in)
    {
        switch (s) {
        case 1: case 4: case 7: case 10: return QByteArray("\x10\x02", 2);
        case 2: return sent(QByteArray::fromHex("010320453030303100"));   // 12 bytes sent
        case 5: return sent(QByteArray::fromHex("00020003E0040080000201060100000102020100"));   // 23
        case 8: return sent(QByteArray::fromHex("000C03030501"));   // 9
        case 11: return sent(QByteArray::fromHex("000C0303B00100"));   // 10, the setup's acknowledgement
        case 12: return QByteArray(1, '\x02');
        case 13: return sent(QByteArray::fromHex("000C0303F100320300000000000800000000F0000001000100F0"));   // 29
        case 3: case 6: case 9: case 14: return QByteArray(1, '\x10');
        case 15:
            step = 0;
            connected = in && in->startsWith(QByteArray::fromHex("000C0303B001"));
            return connected ? std::optional<QByteArray>(QByteArray(1, '\x10')) : std::nullopt;
        default: return std::nullopt;
        }
    }

    std::optional<QByteArray> jobStep(int s, const std::optional<QByteArray>& in)
    {
        switch (s) {
        case 1:
            if (!connected || in->size() < 7 || !in->startsWith(QByteArray::fromHex("000C0303F1")))
                return std::nullopt;
            lastSequence = static_cast<unsigned char>(in->at(5));
            lastPdu = in->mid(6);
            reply = perform(lastPdu);
            ++jobs;
            return QByteArray("\x10\x02", 2);
        case 2: return sent(QByteArray::fromHex("000C0303B001") + char(lastSequence));
        case 3: return QByteArray(1, '\x02');
        case 4: return sent(QByteArray::fromHex("000C0303F1") + char(lastSequence) + reply);
        case 5: return QByteArray(1, '\x10');
        case 6:
            step = 0;
            if (*in != QByteArray::fromHex("000C0303B001") + char(lastSequence))
                return std::nullopt;
            return QByteArray(1, '\x10');
        default: return std::nullopt;
        }
    }

    static int be16(const QByteArray& b, int i)
    {
        return static_cast<unsigned char>(b.at(i)) << 8 | static_cast<unsigned char>(b.at(i + 1));
    }

    // The S7 job: one read-variable or write-variable item, ANY pointer, BYTE or BIT.
    QByteArray perform(const QByteArray& pdu)
    {
        const QByteArray ref = pdu.mid(4, 2);
        const int function = static_cast<unsigned char>(pdu.at(10));
        const int transport = static_cast<unsigned char>(pdu.at(15));
        const int count = be16(pdu, 16);
        const int dbNumber = be16(pdu, 18);
        const int code = static_cast<unsigned char>(pdu.at(20));
        const int bitAddress = static_cast<unsigned char>(pdu.at(21)) << 16 | be16(pdu, 22);
        QByteArray& mem = area(code, dbNumber);
        const int byte = bitAddress / 8;
        auto header = [&](int dataLength) {
            return QByteArray::fromHex("32030000") + ref + QByteArray::fromHex("0002") + char(dataLength >> 8)
                + char(dataLength & 0xFF) + QByteArray::fromHex("0000");
        };
        if (function == 0x04) {
            if (errorItem || byte + count > mem.size())
                return header(4) + QByteArray::fromHex("04010A000000");
            return header(count + 4) + QByteArray::fromHex("0401FF04") + char((8 * count) >> 8)
                + char((8 * count) & 0xFF) + mem.mid(byte, count);
        }
        if (function == 0x05) {
            const QByteArray data = pdu.mid(28);
            if (errorItem)
                return header(1) + QByteArray::fromHex("05010A");
            if (transport == 0x01) {
                const char mask = char(1 << (bitAddress % 8));
                mem[byte] = data.at(0) == 1 ? char(mem.at(byte) | mask) : char(mem.at(byte) & ~mask);
            } else {
                mem.replace(byte, count, data.left(count));
            }
            return header(1) + QByteArray::fromHex("0501FF");
        }
        return header(1) + QByteArray::fromHex("00010A");
    }

    int step = 0;
    bool handshake = false;
    QByteArray reply;
};

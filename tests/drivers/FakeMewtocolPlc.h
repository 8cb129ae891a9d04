// A scripted Panasonic FP-series PLC for the driver tests, written from the MEWTOCOL-COM
// command reference: it answers "%", its station, "#" commands ending in the XOR block
// check and CR: RCC and WCC (contact words of X, Y, R, L, T, C), WCS (one contact), RD
// and WD (DT, LD, FL), RS, RK, WS and WK (set and elapsed values), each word four
// hexadecimal characters, low byte first. Requests for another station go unanswered.
// Knobs make it silent, answer with an error reply "!", spoil the block check, or
// answer as another station.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <optional>

class FakeMewtocolPlc {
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

    // Words of a device: 'X', 'Y', 'R', 'L', 'T', 'C' (contact words), 'D', 'l' (LD),
    // 'F', 'S' (set values), 'K' (elapsed values).
    quint16& word(char device, int w)
    {
        QVector<quint16>& m = memory[device];
        if (m.isEmpty())
            m = QVector<quint16>(100000, 0);
        return m[qBound(0, w, 99999)];
    }

    int station = 1;
    bool silent = false;
    int errorCode = 0;              // not 0: every request gets "!" and this code
    int replyStation = -1;          // not -1: replies name this station
    bool badBlockCheck = false;
    std::function<void(QByteArray&)> tamper;
    int requests = 0;
    QByteArray lastRequest;

    static QByteArray blockCheck(const QByteArray& body)
    {
        unsigned char x = 0;
        for (char c : body)
            x ^= static_cast<unsigned char>(c);
        return QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
    }
    static QByteArray frame(const QByteArray& body) { return body + blockCheck(body) + '\r'; }

private:
    static int number(const QByteArray& req, int at, int width) { return req.mid(at, width).toInt(); }

    QByteArray words(char device, int first, int last)
    {
        QByteArray data;
        for (int w = first; w <= last; ++w) {
            const quint16 v = word(device, w);
            data += QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0');
            data += QByteArray::number(v >> 8, 16).toUpper().rightJustified(2, '0');
        }
        return data;
    }

    void store(char device, int first, int last, const QByteArray& data)
    {
        for (int w = first, i = 0; w <= last && 4 * i + 3 < data.size(); ++w, ++i) {
            const int low = data.mid(4 * i, 2).toInt(nullptr, 16);
            const int high = data.mid(4 * i + 2, 2).toInt(nullptr, 16);
            word(device, w) = quint16(high << 8 | low);
        }
    }

    std::optional<QByteArray> answer(const QByteArray& req)
    {
        if (req.size() < 9 || req.at(0) != '%' || !req.endsWith('\r') || req.at(3) != '#')
            return std::nullopt;
        const QByteArray body = req.left(req.size() - 3);
        if (blockCheck(body) != req.mid(req.size() - 3, 2) || req.mid(1, 2).toInt(nullptr, 16) != station)
            return std::nullopt;
        const QByteArray st = replyStation < 0 ? req.mid(1, 2)
                                               : QByteArray::number(replyStation, 16).toUpper().rightJustified(2, '0');
        const QByteArray cmd = body.mid(4);
        QByteArray data;
        QByteArray code = cmd.left(2);
        if (errorCode != 0)
            return sign(frame('%' + st + '!' + QByteArray::number(errorCode).rightJustified(2, '0')));
        if (cmd.startsWith("RCC")) {
            data = words(cmd.at(3), number(cmd, 4, 4), number(cmd, 8, 4));
        } else if (cmd.startsWith("RD")) {
            data = words(device(cmd.at(2)), number(cmd, 3, 5), number(cmd, 8, 5));
        } else if (cmd.startsWith("RS") || cmd.startsWith("RK")) {
            data = words(cmd.at(1), number(cmd, 2, 4), number(cmd, 6, 4));
        } else if (cmd.startsWith("WCS")) {
            const int w = number(cmd, 4, 3);
            const int b = cmd.mid(7, 1).toInt(nullptr, 16);
            quint16& v = word(cmd.at(3), w);
            v = cmd.at(8) == '1' ? quint16(v | 1u << b) : quint16(v & ~(1u << b));
        } else if (cmd.startsWith("WCC")) {
            store(cmd.at(3), number(cmd, 4, 4), number(cmd, 8, 4), cmd.mid(12));
        } else if (cmd.startsWith("WD")) {
            store(device(cmd.at(2)), number(cmd, 3, 5), number(cmd, 8, 5), cmd.mid(13));
        } else if (cmd.startsWith("WS") || cmd.startsWith("WK")) {
            store(cmd.at(1), number(cmd, 2, 4), number(cmd, 6, 4), cmd.mid(10));
        } else {
            return std::nullopt;
        }
        return sign(frame('%' + st + '$' + code + data));
    }

    // LD words are kept apart from the L contact words.
    static char device(char letter) { return letter == 'L' ? 'l' : letter; }

    QByteArray sign(QByteArray reply) const
    {
        if (badBlockCheck)
            reply[reply.size() - 2] = reply.at(reply.size() - 2) == '0' ? '1' : '0';
        return reply;
    }

    QHash<char, QVector<quint16>> memory;
};

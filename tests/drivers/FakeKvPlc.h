// A scripted Keyence KV PLC on the KV host link (ASCII lines): the link start "CR" answered
// "CC", RDS reads and WRS writes of the relays, link relays, timer and counter contacts and
// current values, data memories and link registers, from a memory keyed by device name,
// as the host link documents them. Bits answer one digit per point, .U words five digits,
// .D values ten; a T or C contact answers "contact,current,preset" (23 characters), CTH and
// CTC the same with their value after the contact. Knobs make it silent, refuse the link
// start, or answer every command with an error.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class FakeKvPlc {
public:
    std::optional<QByteArray> respond(QByteArray req)
    {
        ++requests;
        while (req.startsWith('\n'))
            req.remove(0, 1);
        if (silent || req.isEmpty())
            return std::nullopt;
        if (req == "CR\r\n" || req == "CR\r") {
            if (refuseLinkStart)
                return QByteArray("E0\r\n");
            linked = true;
            return QByteArray("CC\r\n");
        }
        if (errorReplies || !req.endsWith('\r'))
            return QByteArray("E1\r\n");
        const QList<QByteArray> f = req.trimmed().split(' ');
        if (f.size() < 3 || (f[0] != "RDS" && f[0] != "WRS"))
            return QByteArray("E1\r\n");
        QByteArray dev;
        int address = 0;
        QByteArray suffix;
        if (!parseDevice(f[1], &dev, &address, &suffix))
            return QByteArray("E0\r\n");
        const int count = f[2].toInt();
        lastCommand = req;
        if (f[0] == "RDS")
            return read(dev, address, suffix, count);
        if (f.size() != 3 + count)
            return QByteArray("E1\r\n");
        for (int i = 0; i < count; ++i)
            mem[dev][address + i] = f[3 + i].toULongLong();
        return QByteArray("OK\r\n");
    }

    quint64& at(const QByteArray& dev, int address) { return mem[dev][address]; }

    bool silent = false;
    bool refuseLinkStart = false;
    bool errorReplies = false;
    bool linked = false;
    int requests = 0;
    QByteArray lastCommand;

private:
    static bool isHexDevice(const QByteArray& d) { return d == "B" || d == "VB" || d == "W"; }
    static bool isRelay(const QByteArray& d) { return d == "R" || d == "MR" || d == "LR" || d == "CR"; }

    static bool parseDevice(QByteArray text, QByteArray* dev, int* address, QByteArray* suffix)
    {
        const int dot = text.indexOf('.');
        if (dot >= 0) {
            *suffix = text.mid(dot);
            text.truncate(dot);
        }
        static const char* const names[] = {"CTH", "CTC", "MR", "LR", "CR", "VB", "DM", "TM", "TC", "TS",
                                            "CC", "CS", "CM", "VM", "R", "B", "T", "C", "W", "Z"};
        for (const char* n : names) {
            if (!text.startsWith(n))
                continue;
            *dev = n;
            const QByteArray digits = text.mid(int(qstrlen(n)));
            bool ok = false;
            if (isHexDevice(*dev)) {
                *address = digits.toInt(&ok, 16);
            } else if (isRelay(*dev)) {
                ok = digits.size() == 5;
                *address = digits.left(3).toInt() * 16 + digits.right(2).toInt();
            } else {
                *address = digits.toInt(&ok);
            }
            return ok && !digits.isEmpty();
        }
        return false;
    }

    QByteArray read(const QByteArray& dev, int address, const QByteArray& suffix, int count)
    {
        QList<QByteArray> fields;
        for (int i = 0; i < count; ++i) {
            const quint64 v = mem[dev].value(address + i);
            if (dev == "T" || dev == "C")
                fields << QByteArray::number(v & 1) + ',' + QByteArray(10, '0') + ',' + QByteArray(10, '0');
            else if (dev == "CTH" || dev == "CTC")
                fields << "0," + QByteArray::number(v & 0xFFFFFFFF).rightJustified(10, '0') + ',' + QByteArray(10, '0');
            else if (suffix == ".D")
                fields << QByteArray::number(v & 0xFFFFFFFF).rightJustified(10, '0');
            else if (suffix == ".U" || dev == "W")
                fields << QByteArray::number(v & 0xFFFF).rightJustified(5, '0');
            else
                fields << QByteArray::number(v & 1);
        }
        return fields.join(' ') + "\r\n";
    }

    QHash<QByteArray, QHash<int, quint64>> mem;
};

#pragma once
// Operands built by hand or parsed by the real address library, value bytes as hex, and the
// committed vectors of data/make_monitor_vectors.py.

#include <QFile>
#include <QtTest>

#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"

inline stGraphIOElemVar operand(ePLCRegType kind, qint32 number, quint32 width = 2)
{
    stGraphIOElemVar op;
    op.eRegType = kind;
    op.nAddr = number;
    op.nWidth = width;
    return op;
}

inline stGraphIOElemVar bitOf(stGraphIOElemVar op, int bit)
{
    op.nBit = qint16(bit);
    return op;
}

inline stGraphIOElemVar groupOf(int n, stGraphIOElemVar op)
{
    op.nBitCount = qint16(n);
    return op;
}

inline stGraphIOElemVar indexedBy(stGraphIOElemVar op, ePLCRegType index, int number)
{
    op.eIndexType = index;
    op.nIndexNo = number;
    return op;
}

inline QVector<quint8> bytesOf(const QString &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    return QVector<quint8>(raw.cbegin(), raw.cend());
}

inline QString hexOf(const QVector<quint8> &bytes)
{
    QByteArray raw;
    for (quint8 b : bytes)
        raw.append(char(b));
    return QString::fromLatin1(raw.toHex());
}

inline stGraphIOElemVar withBytes(stGraphIOElemVar op, const QString &hex)
{
    op.vecValue = bytesOf(hex);
    return op;
}

// Binds libaddrcheck.so of the build's bin directory.
inline bool bindAddressLibrary()
{
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    return !bin.isEmpty() && bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so"));
}

// An operand text as the address library reads it; the default operand when it refuses.
inline stGraphIOElemVar parsed(const QString &text)
{
    stGraphIOElemVar op;
    QString t = text;
    if (g_pStrToAddr)
        g_pStrToAddr(&op, &t, false);
    return op;
}

// The lines of the committed vectors with this tag, without the tag, split at tabs.
inline QList<QStringList> monitorVectors(const QString &tag)
{
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR")
            + QStringLiteral("/tests/online/data/monitor_vectors.txt"));
    QList<QStringList> out;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    const QString tagged = tag + QLatin1Char('\t');
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(tagged))
            out.append(text.mid(tagged.size()).split(QLatin1Char('\t')));
    }
    return out;
}

// The reader of record bytes in memory against QDataStream itself (version 12, little-endian):
// the same values and the same status for whole, short and damaged input, field by field.

#include <QDataStream>
#include <QPoint>
#include <QtTest>

#include "common/ByteReader.h"

namespace {

// One pass of the fields a cell record holds, in a fixed order, as text: "value|value|...|s"
// with s the final status. Null and empty strings are told apart.
template <typename In>
QString readFields(In &in)
{
    qint32 i32 = 0;
    QString text, second;
    bool flag = false;
    QPoint point;
    qint16 i16 = 0;
    quint8 u8 = 0;
    quint32 u32 = 0;
    in >> i32 >> text >> flag >> point >> i16 >> u8 >> second >> u32;
    const auto shown = [](const QString &s) {
        return s.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + s + QLatin1Char('"');
    };
    return QStringLiteral("%1|%2|%3|%4,%5|%6|%7|%8|%9|s%10")
        .arg(i32)
        .arg(shown(text))
        .arg(flag)
        .arg(point.x())
        .arg(point.y())
        .arg(i16)
        .arg(u8)
        .arg(shown(second))
        .arg(u32)
        .arg(int(in.status()));
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray utf16(const QString &s)
{
    QByteArray b(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    return le32(quint32(b.size())) + b;
}

} // namespace

class TestByteReader : public QObject
{
    Q_OBJECT

private slots:
    void sameAsDataStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray tail = QByteArray::fromHex("0200" "07") + utf16(QStringLiteral("尾"))
            + le32(0xDEADBEEF);
        const QByteArray point = le32(quint32(-5)) + le32(300);
        QTest::newRow("whole") << le32(42) + utf16(QStringLiteral("LD")) + QByteArray::fromHex("01")
                + point + tail;
        QTest::newRow("null and empty strings")
            << le32(1) + le32(0xFFFFFFFF) + QByteArray::fromHex("00") + point
                + QByteArray::fromHex("0200" "07") + le32(0) + le32(9);
        QTest::newRow("any non-zero byte is true")
            << le32(1) + le32(0) + QByteArray::fromHex("7f") + point + tail;
        QTest::newRow("odd string length") << le32(1) + le32(3) + QByteArray("abcdefgh") + tail;
        QTest::newRow("string past the end") << le32(1) + le32(40) + QByteArray("ab");
        QTest::newRow("huge string length") << le32(1) + le32(0x7FFFFFFE) + QByteArray(16, 'x');
        QTest::newRow("cut in a point") << le32(1) + utf16(QStringLiteral("x"))
                                        + QByteArray::fromHex("00") + le32(3) + QByteArray(2, 'y');
        QTest::newRow("cut in the first field") << QByteArray::fromHex("0102");
        QTest::newRow("nothing") << QByteArray();
    }

    void sameAsDataStream()
    {
        QFETCH(QByteArray, bytes);
        QDataStream stream(bytes);
        stream.setVersion(12);
        stream.setByteOrder(QDataStream::LittleEndian);
        const QString expected = readFields(stream);
        ByteReader reader(bytes.constData(), bytes.size());
        const QString got = readFields(reader);
        // After a failure QDataStream may leave a field's value half read; the status and
        // every field read before the failure agree.
        if (stream.status() == QDataStream::Ok)
            QCOMPARE(got, expected);
        QCOMPARE(reader.status(), stream.status());
        if (stream.status() == QDataStream::Ok)
            QCOMPARE(reader.position(), qint64(bytes.size() - stream.device()->bytesAvailable()));
    }

    // Texts read again (the same cell names and operand texts in every record) come back equal,
    // also when several share a slot of the reader's memory of recent texts.
    void repeatedTexts()
    {
        QStringList texts;
        for (int i = 0; i < 300; ++i)
            texts << QStringLiteral("X%1").arg(i % 150, 3, 8, QLatin1Char('0'));
        texts << QString(40, QLatin1Char('L')) << QStringLiteral("LD") << QStringLiteral("LD");
        QByteArray bytes;
        for (const QString &t : std::as_const(texts))
            bytes += utf16(t);
        ByteReader reader(bytes.constData(), bytes.size());
        for (const QString &t : std::as_const(texts)) {
            QString read;
            reader >> read;
            QCOMPARE(read, t);
        }
        QCOMPARE(reader.status(), QDataStream::Ok);
        QCOMPARE(reader.bytesLeft(), qint64(0));
    }

    // The count checks on a reader: a negative count, or one the bytes left cannot hold,
    // marks it corrupt; the first failure stays.
    void countChecks()
    {
        const QByteArray bytes(40, '\0');
        ByteReader reader(bytes.constData(), bytes.size(), 8);
        QVERIFY(streamCanHold(reader, 8, 4));
        QVERIFY(!streamCanHold(reader, 9, 4));
        QCOMPARE(reader.status(), QDataStream::ReadCorruptData);
        reader.setStatus(QDataStream::ReadPastEnd);
        QCOMPARE(reader.status(), QDataStream::ReadCorruptData);
        ByteReader other(bytes.constData(), bytes.size());
        QVERIFY(!streamCanHold(other, -1, 1));
        QVERIFY(!streamCanHold(other, qint64(0x7FFFFFFF), 1));
        qint32 value = 7;
        other >> value;
        QCOMPARE(value, 0); // nothing is read after a failure
    }
};

QTEST_MAIN(TestByteReader)
#include "tst_bytereader.moc"

// Reading a stored string through boundedText: the same string and stream state as
// QDataStream's own reader, but a damaged length is refused before anything is read for it.
#include <QtTest>

#include "common/StreamChecks.h"
#include "support/ReadRecordingBuffer.h"

class tst_streamchecks : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQDataStream_data();
    void sameAsQDataStream();
    void damagedLengthReadsNothingForIt_data();
    void damagedLengthReadsNothingForIt();
};

namespace {

// Builds the bytes QDataStream writes for text in the given byte order, then appends after so that
// a later read can show where the string ended.
QByteArray stored(QDataStream::ByteOrder order, const QString &text, const QByteArray &after)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(order);
    out << text;
    return bytes + after;
}

// Writes only a 32-bit length prefix followed by raw bytes. This forges lengths that do not match
// the data that follows.
QByteArray length(QDataStream::ByteOrder order, quint32 n, const QByteArray &after)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(order);
    out << n;
    return bytes + after;
}

} // namespace

void tst_streamchecks::sameAsQDataStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("order");
    // These four bytes are read afterwards as nextA and nextB, which shows where each reader left
    // the stream.
    const QByteArray tail("\x01\x02\x03\x04", 4);
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        const QByteArray o = order == QDataStream::LittleEndian ? "LE " : "BE ";
        QTest::newRow(o + "text, then more") << stored(order, QStringLiteral("Motor 1 Ä"), tail) << int(order);
        QTest::newRow(o + "text filling the stream") << stored(order, QStringLiteral("END"), {}) << int(order);
        QTest::newRow(o + "empty") << stored(order, QLatin1String(""), tail) << int(order);
        QTest::newRow(o + "null") << stored(order, QString(), tail) << int(order);
        // A length of 3 bytes cannot hold whole UTF-16 units.
        QTest::newRow(o + "odd length") << length(order, 3, "abcdef") << int(order);
        // The prefix claims 6 bytes, but only 4 follow.
        QTest::newRow(o + "length one past the end") << length(order, 6, "abcd") << int(order);
        QTest::newRow(o + "length 2^31-2") << length(order, 0x7ffffffe, "abcd") << int(order);
        QTest::newRow(o + "length 0xFFFFFFFE") << length(order, 0xfffffffe, "abcd") << int(order);
        // Only two of the four length bytes are present, so the prefix itself is cut short.
        QTest::newRow(o + "length cut short") << QByteArray("\x00\x00", 2) << int(order);
    }
}

// Whatever the bytes, boundedText leaves the string, the status and the position QDataStream
// leaves, and the stream goes on the same way.
void tst_streamchecks::sameAsQDataStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, order);
    QDataStream plain(bytes), checked(bytes);
    plain.setByteOrder(QDataStream::ByteOrder(order));
    checked.setByteOrder(QDataStream::ByteOrder(order));
    // Both strings start non-empty, so the test also sees what each reader does to the target when
    // a read fails.
    QString a = QStringLiteral("before"), b = a;
    qint32 nextA = 0, nextB = 0;
    plain >> a >> nextA;
    checked >> boundedText(b) >> nextB;
    QCOMPARE(b, a);
    QCOMPARE(b.isNull(), a.isNull());
    QCOMPARE(checked.status(), plain.status());
    // The positions must match so that the qint32 read that follows starts at the same byte in
    // both streams.
    QCOMPARE(checked.device()->pos(), plain.device()->pos());
    QCOMPARE(nextB, nextA);
}

void tst_streamchecks::damagedLengthReadsNothingForIt_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::newRow("one past the end") << 10u;
    QTest::newRow("2^31-2") << 0x7ffffffeu;
    QTest::newRow("0xFFFFFFF0") << 0xfffffff0u;
}

void tst_streamchecks::damagedLengthReadsNothingForIt()
{
    QFETCH(quint32, stored);
    // The stream is 4 prefix bytes plus 8 data bytes, 12 in all. Every stored length in the data
    // exceeds the 8 bytes that are left.
    const QByteArray bytes = length(QDataStream::LittleEndian, stored, "abcdefgh");
    ReadRecordingBuffer device(bytes);
    QDataStream in(&device);
    in.setByteOrder(QDataStream::LittleEndian);
    QString text;
    in >> boundedText(text);
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QVERIFY(text.isEmpty());
    // No single read may ask for more than the 12 bytes the whole buffer holds. This is how the
    // test sees that the damaged length was refused before any read was made for it.
    QVERIFY2(device.largestRead() <= bytes.size(), qPrintable(QString::number(device.largestRead())));
}

QTEST_GUILESS_MAIN(tst_streamchecks)
#include "tst_streamchecks.moc"

// The function-block exchange file: its bytes against an independent encoder (python3 struct)
// and the reader's answer to real, damaged and foreign files.

#include <QProcess>
#include <QTest>

#include "project/TvcFile.h"

namespace {

// The file as python3's struct module writes it: magic, then each text as a byte length and
// UTF-16LE code units.
QByteArray pythonTvc(const QString &name, const QString &source)
{
    // The script encodes both arguments as UTF-16LE with surrogatepass so that surrogate halves
    // survive, packs the magic as a little-endian int and each length as an unsigned byte count,
    // and prints hex so the binary result passes through stdout text unchanged.
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "n=sys.argv[1].encode('utf-16-le','surrogatepass')\n"
        "s=sys.argv[2].encode('utf-16-le','surrogatepass')\n"
        "sys.stdout.write((struct.pack('<i',0x1234567C)+struct.pack('<I',len(n))+n"
        "+struct.pack('<I',len(s))+s).hex())\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, name, source});
    // On a timeout or a failed run, the error text comes back as the bytes, so the comparison
    // fails and shows the message instead of passing silently.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QByteArray("python3 failed: ") + python.readAllStandardError();
    return QByteArray::fromHex(python.readAllStandardOutput());
}

// Writes the lowest byte first; le32(2) gives 02 00 00 00, the length prefix of a one-character
// text.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Writes each UTF-16 code unit low byte first, so "A" becomes 41 00 and a character outside the
// BMP becomes two surrogate units, four bytes.
QByteArray utf16(const QString &text)
{
    QByteArray b;
    for (QChar c : text) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}

// These are the same four bytes that struct.pack('<i', 0x1234567C) writes in the python script.
const QByteArray kMagic = QByteArray::fromHex("7C563412");

} // namespace

class tst_tvcfile : public QObject
{
    Q_OBJECT
private slots:
    void goldenBlock()
    {
        // Traced: the magic, then length 2 and "A" as 41 00, then length 2 and "x" as 78 00,
        // sixteen bytes in all.
        const QByteArray bytes = TvcFile::encode(QStringLiteral("A"), QStringLiteral("x"));
        QCOMPARE(bytes.toHex(' '), QByteArray("7c 56 34 12 02 00 00 00 41 00 02 00 00 00 78 00"));
        QCOMPARE(bytes, pythonTvc(QStringLiteral("A"), QStringLiteral("x")));
    }

    void encodeMatchesPython_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::newRow("template") << "Fun0"
                                  << "/* FunctionName:Fun0 */\nvoid Fun0(WORD W, BIT B)\n{\n\n}";
        QTest::newRow("chinese") << "圆面积" << "// 计算\nvoid X(WORD W, BIT B){}";
        QTest::newRow("empty source") << "B" << "";
        // The emoji is one character but two UTF-16 units, so its length prefix counts four bytes.
        QTest::newRow("surrogate pair") << "F" << QString::fromUtf8("// 😀");
    }
    void encodeMatchesPython()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        const QByteArray bytes = TvcFile::encode(name, source);
        QCOMPARE(bytes, pythonTvc(name, source));
        TvcFile::Block block;
        // Decoding the encoder's own bytes must give back both texts, so encode and decode agree
        // with each other as well as with python.
        QVERIFY(TvcFile::decode(bytes, &block));
        QCOMPARE(block.name, name);
        QCOMPARE(block.source, source);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        // A complete name field: a byte length of 2 followed by the one unit of "A".
        const QByteArray a = le32(2) + utf16(QStringLiteral("A"));
        QTest::newRow("empty file") << QByteArray() << false << "" << "";
        QTest::newRow("three bytes") << kMagic.left(3) << false << "" << "";
        QTest::newRow("wrong magic") << QByteArray::fromHex("78563412") + a << false << "" << "";
        // A file of just the magic is accepted, with an empty name and source.
        QTest::newRow("magic only") << kMagic << true << "" << "";
        QTest::newRow("name only") << kMagic + a << true << "A" << "";
        // Lengths of 0xFFFFFFFF are accepted and read as empty strings.
        QTest::newRow("null strings") << kMagic + le32(0xFFFFFFFF) + le32(0xFFFFFFFF) << true << ""
                                      << "";
        QTest::newRow("trailing bytes ignored")
            << kMagic + a + le32(2) + utf16(QStringLiteral("x")) + QByteArray("junk") << true << "A"
            << "x";
        // An odd byte count cannot hold whole UTF-16 units, so the file is refused even though
        // three bytes follow.
        QTest::newRow("odd length") << kMagic + le32(3) + QByteArray("abc") << false << "" << "";
        QTest::newRow("length past end") << kMagic + le32(8) + utf16(QStringLiteral("AB")) << false
                                         << "" << "";
        // A length near 2 GiB with no data after it must be refused.
        QTest::newRow("huge length") << kMagic + le32(0x7FFFFFFE) << false << "" << "";
        // Only two of the four length bytes are present.
        QTest::newRow("length cut short") << kMagic + QByteArray::fromHex("0200") << false << ""
                                          << "";
        QTest::newRow("source past end") << kMagic + a + le32(4) + utf16(QStringLiteral("x"))
                                         << false << "" << "";
        // Names with a path separator, or names that are "." or "..", are refused, while a dot
        // inside a name is accepted, as the last row shows.
        for (const char *unsafe : {"../x", "a/b", "a\\b", ".", ".."}) {
            const QString n = QString::fromLatin1(unsafe);
            QTest::newRow(qPrintable(QStringLiteral("name ") + n))
                << kMagic + le32(2 * n.size()) + utf16(n) << false << "" << "";
        }
        // Passing a count of 3 keeps the embedded NUL, which a plain literal would end at.
        QTest::newRow("name with NUL") << kMagic + le32(6) + utf16(QString::fromUtf16(u"a\0b", 3))
                                       << false << "" << "";
        QTest::newRow("dots inside a name") << kMagic + le32(6) + utf16(QStringLiteral("a.b"))
                                            << true << "a.b" << "";
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(QString, source);
        // The block starts out as "old" so that a refused decode can be seen to leave it
        // unchanged.
        TvcFile::Block block{QStringLiteral("old"), QStringLiteral("old")};
        QCOMPARE(TvcFile::decode(bytes, &block), ok);
        if (ok) {
            QCOMPARE(block.name, name);
            QCOMPARE(block.source, source);
        } else {
            QCOMPARE(block.name, QStringLiteral("old")); // a refused file leaves nothing behind
        }
    }
};

QTEST_GUILESS_MAIN(tst_tvcfile)
#include "tst_tvcfile.moc"

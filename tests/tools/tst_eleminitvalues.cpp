// The element initial-value window without its dialog: table geometry, the start and length
// fields, and the six value types in both radixes. Float and integer bytes were checked with
// Python's struct module (struct.pack('<f', 1.5) == 00 00 c0 3f, struct.unpack('<h', b'AB') == 16961).
#include "tools/ElemInitValues.h"

#include <QtTest>

// Declared as metatypes so QTest::addColumn and QTEST can carry them as data columns.
Q_DECLARE_METATYPE(ElemInitWindowStatus)
Q_DECLARE_METATYPE(ElemInitEntry::Result)

namespace {

// One character per value cell, rows separated by "|": x editable, - grey.
QString mask(const ElemInitGeometry& g, bool wide)
{
    QStringList rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QString row;
        // k counts registers within a row and steps by two in wide mode, so a row yields eight
        // characters narrow and four wide, each pair judged by its first register.
        for (int k = 0; k < kElemInitRowRegisters; k += wide ? 2 : 1)
            row += g.isEditable(r, k, wide) ? 'x' : '-';
        rows << row;
    }
    return rows.join('|');
}

// Turns hex digits into the raw bytes the expectations compare against.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

} // namespace

class TestElemInitValues : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void window_data();
    void window();
    void entry_data();
    void entry();
    void shown_data();
    void shown();
    void stringCells();
    void imageWrites();
};

void TestElemInitValues::geometry_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("narrow");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<int>("imageBytes");

    // Rows keep the start's parity in steps of eight; imageBytes is two bytes per register up to
    // start plus count rounded up to eight, so D9 16 ends at 25, rounds to 32 and gives 64 bytes.
    QTest::newRow("D3 5") << 3 << 5 << "D1" << "--xxxxx-" << "-xxx" << 16;
    QTest::newRow("D0 10") << 0 << 10 << "D0 D8" << "xxxxxxxx|xx------" << "xxxx|x---" << 32;
    QTest::newRow("D1 7") << 1 << 7 << "D1" << "xxxxxxx-" << "xxxx" << 16;
    // D6 3 covers D6 to D8; the wide pair D8/D9 is editable because its first register is in the
    // window.
    QTest::newRow("D6 3, last pair past the window") << 6 << 3 << "D0 D8" << "------xx|x-------"
                                                     << "---x|x---" << 32;
    QTest::newRow("D9 16") << 9 << 16 << "D9 D17" << "xxxxxxxx|xxxxxxxx" << "xxxx|xxxx" << 64;
    QTest::newRow("D8 1") << 8 << 1 << "D8" << "x-------" << "x---" << 32;
    // D7999 gives row D7993 and the largest image, 16000 bytes.
    QTest::newRow("D7999 1") << 7999 << 1 << "D7993" << "------x-" << "---x" << 16000;
    // The full range D0 8000 is checked by its last row below rather than by masks.
    QTest::newRow("D0 8000") << 0 << 8000 << "" << "" << "" << 16000;
    // Length 0 gives no rows, yet D100 rounded up to D104 yields 208 bytes.
    QTest::newRow("length 0") << 100 << 0 << "" << "" << "" << 208;
}

void TestElemInitValues::geometry()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, names);
    const ElemInitGeometry g = elemInitGeometry(start, count);
    // parity is start % 2, which decides where rows begin.
    QCOMPARE(g.parity, start % 2);
    // 8000 registers make 1000 rows of eight, the last starting at 7992 = 8 × 999; its last narrow
    // cell and last pair are editable.
    if (count == 8000) { // 1000 full rows
        QCOMPARE(g.rowCount(), 1000);
        QCOMPARE(g.rowRegister(999), 7992);
        QVERIFY(g.isEditable(999, 7, false) && g.isEditable(999, 6, true));
    } else {
        QStringList rowNames;
        for (int r = 0; r < g.rowCount(); ++r)
            rowNames << QStringLiteral("D%1").arg(g.rowRegister(r));
        QCOMPARE(rowNames.join(' '), names);
        QTEST(mask(g, false), "narrow");
        QTEST(mask(g, true), "wide");
    }
    QTEST(g.imageBytes(), "imageBytes");
}

void TestElemInitValues::window_data()
{
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<ElemInitWindowStatus>("status");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");

    // The data accept starts from 0 to 7999 with start plus length at most 8000: D8000 is out of
    // range even with length 0, and D7990 11 reaches 8001.
    const auto ok = ElemInitWindowStatus::Accepted;
    const auto range = ElemInitWindowStatus::OutOfRange;
    QTest::newRow("lower case d") << "d100" << "5" << ok << 100 << 5;
    QTest::newRow("empty start is D0") << "" << "3" << ok << 0 << 3;
    // A length that is not a number is read as 0 and not refused.
    QTest::newRow("length not a number is 0") << "D5" << "abc" << ok << 5 << 0;
    QTest::newRow("X100 ignored") << "X100" << "5" << ElemInitWindowStatus::NotD << 0 << 0;
    QTest::newRow("D alone") << "D" << "5" << ElemInitWindowStatus::NotANumber << 0 << 0;
    QTest::newRow("Dabc") << "Dabc" << "5" << ElemInitWindowStatus::NotANumber << 0 << 0;
    QTest::newRow("D7999 1") << "D7999" << "1" << ok << 7999 << 1;
    QTest::newRow("D0 8000") << "D0" << "8000" << ok << 0 << 8000;
    QTest::newRow("D8000") << "D8000" << "0" << range << 8000 << 0;
    QTest::newRow("D7990 11") << "D7990" << "11" << range << 7990 << 11;
    QTest::newRow("length -1") << "D0" << "-1" << range << 0 << -1;
    QTest::newRow("length 8001") << "D0" << "8001" << range << 0 << 8001;
    QTest::newRow("D-1") << "D-1" << "1" << range << -1 << 1;
}

void TestElemInitValues::window()
{
    QFETCH(QString, startText);
    QFETCH(QString, lengthText);
    const ElemInitWindow w = parseElemInitWindow(startText, lengthText);
    QTEST(w.status, "status");
    // NotD and NotANumber rows leave start and count unchecked.
    if (w.status == ElemInitWindowStatus::Accepted || w.status == ElemInitWindowStatus::OutOfRange) {
        QTEST(w.start, "start");
        QTEST(w.count, "count");
    }
}

void TestElemInitValues::entry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ElemInitEntry::Result>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("cellText"); // null: the typed text stays

    const auto ok = ElemInitEntry::Accepted;
    const auto no = ElemInitEntry::Refused;
    const QString stays;
    // The signed 16-bit type accepts -32768 to 32767, stored low byte first: -32768 is 0x8000,
    // bytes 00 80.
    QTest::newRow("16 -1") << 0 << false << "-1" << ok << hex("ffff") << stays;
    QTest::newRow("16 -32768") << 0 << false << "-32768" << ok << hex("0080") << stays;
    QTest::newRow("16 32767") << 0 << false << "32767" << ok << hex("ff7f") << stays;
    QTest::newRow("16 32768") << 0 << false << "32768" << no << QByteArray() << stays;
    QTest::newRow("16 40000") << 0 << false << "40000" << no << QByteArray() << stays;
    QTest::newRow("16 -32769") << 0 << false << "-32769" << no << QByteArray() << stays;
    // In hex radix the integer types take unsigned digits up to their width; a minus sign is
    // refused.
    QTest::newRow("16 hex FFFF") << 0 << true << "FFFF" << ok << hex("ffff") << stays;
    QTest::newRow("16 hex 10000") << 0 << true << "10000" << no << QByteArray() << stays;
    QTest::newRow("16 hex -1") << 0 << true << "-1" << no << QByteArray() << stays;
    // Integer types refuse a decimal point.
    QTest::newRow("16 1.5") << 0 << false << "1.5" << no << QByteArray() << stays;
    QTest::newRow("16 abc") << 0 << false << "abc" << no << QByteArray() << stays;
    QTest::newRow("u16 65535") << 4 << false << "65535" << ok << hex("ffff") << stays;
    QTest::newRow("u16 -1") << 4 << false << "-1" << no << QByteArray() << stays;
    QTest::newRow("u16 65536") << 4 << false << "65536" << no << QByteArray() << stays;
    QTest::newRow("u16 hex ffff") << 4 << true << "ffff" << ok << hex("ffff") << stays;
    QTest::newRow("32 -2") << 1 << false << "-2" << ok << hex("feffffff") << stays;
    QTest::newRow("32 min") << 1 << false << "-2147483648" << ok << hex("00000080") << stays;
    QTest::newRow("32 max+1") << 1 << false << "2147483648" << no << QByteArray() << stays;
    QTest::newRow("32 hex FFFFFFFF") << 1 << true << "FFFFFFFF" << ok << hex("ffffffff") << stays;
    QTest::newRow("32 hex 100000000") << 1 << true << "100000000" << no << QByteArray() << stays;
    QTest::newRow("u32 max") << 5 << false << "4294967295" << ok << hex("ffffffff") << stays;
    QTest::newRow("u32 max+1") << 5 << false << "4294967296" << no << QByteArray() << stays;
    // 0x12345678 is stored as 78 56 34 12.
    QTest::newRow("u32 hex 12345678") << 5 << true << "12345678" << ok << hex("78563412") << stays;
    // The float types replace the text: fixed with seven decimals, scientific with seven decimals
    // and an exponent.
    QTest::newRow("fixed 1.5") << 2 << false << "1.5" << ok << hex("0000c03f") << "1.5000000";
    QTest::newRow("float 1.5") << 3 << false << "1.5" << ok << hex("0000c03f") << "1.5000000e+00";
    // The float types ignore the hex radix, reading -2.5 as decimal and refusing "ff".
    QTest::newRow("float -2.5 in hex radix") << 3 << true << "-2.5" << ok << hex("000020c0")
                                              << "-2.5000000e+00";
    // 4294967296 (2^32) is accepted, as a float 0x4f800000; above it the cell is reset to zero in
    // the type's format, while -1e39 and nan are refused with the typed text kept.
    QTest::newRow("fixed limit") << 2 << false << "4294967296" << ok << hex("0000804f")
                                 << "4294967296.0000000";
    QTest::newRow("fixed above limit") << 2 << false << "4294967297" << no << QByteArray() << "0.0000000";
    QTest::newRow("float above limit") << 3 << false << "5e9" << no << QByteArray() << "0.0000000e+00";
    QTest::newRow("float inf") << 3 << false << "inf" << no << QByteArray() << "0.0000000e+00";
    QTest::newRow("float -1e39") << 2 << false << "-1e39" << no << QByteArray() << stays;
    QTest::newRow("float nan") << 2 << false << "nan" << no << QByteArray() << stays;
    QTest::newRow("float ff") << 2 << true << "ff" << no << QByteArray() << stays;
    // Seventeen characters are refused even when the value is 1; sixteen are accepted, also when
    // followed by a fraction.
    QTest::newRow("17 digits") << 5 << false << "00000000000000001" << no << QByteArray() << stays;
    QTest::newRow("16 digits") << 5 << false << "0000000000000001" << ok << hex("01000000") << stays;
    QTest::newRow("16 digits before the point") << 2 << false << "0000000000000001.25" << ok
                                                << hex("0000a03f") << "1.2500000";
    // Empty text is Ignored rather than Refused.
    QTest::newRow("empty ignored") << 0 << false << "" << ElemInitEntry::Ignored << QByteArray() << stays;
}

void TestElemInitValues::entry()
{
    QFETCH(int, type);
    QFETCH(bool, hex);
    QFETCH(QString, text);
    QFETCH(QString, cellText);
    const ElemInitEntry e = enterElemInitValue(text, type, hex);
    QTEST(e.result, "result");
    QTEST(e.bytes, "bytes");
    // Checked apart because a null and an empty QString compare equal.
    QCOMPARE(e.cellText.isNull(), cellText.isNull());
    QCOMPARE(e.cellText, cellText);
}

void TestElemInitValues::shown_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("text");

    // Hex readings are lower case without leading zeros; the float types show decimal whatever the
    // radix.
    QTest::newRow("ffff signed") << hex("ffff") << 0 << 0 << false << "-1";
    QTest::newRow("ffff unsigned") << hex("ffff") << 0 << 4 << false << "65535";
    QTest::newRow("ffff hex") << hex("ffff") << 0 << 0 << true << "ffff";
    QTest::newRow("hex without leading zeros") << hex("0f00") << 0 << 4 << true << "f";
    // 'A' 0x41 and 'B' 0x42, low byte first, read as 0x4241, 16961.
    QTest::newRow("AB as a word") << QByteArray("AB") << 0 << 0 << false << "16961";
    QTest::newRow("32 signed") << hex("feffffff") << 0 << 1 << false << "-2";
    QTest::newRow("32 unsigned") << hex("feffffff") << 0 << 5 << false << "4294967294";
    QTest::newRow("32 hex") << hex("feffffff") << 0 << 1 << true << "fffffffe";
    QTest::newRow("fixed") << hex("0000c03f") << 0 << 2 << true << "1.5000000";
    QTest::newRow("scientific") << hex("0000c03f") << 0 << 3 << false << "1.5000000e+00";
    // offset counts bytes: offset 2 reads 34 12 as 0x1234, 4660.
    QTest::newRow("at an offset") << hex("00003412") << 2 << 4 << false << "4660";
    // Bytes past the end read as zero: a lone ff at offset 0 gives 0x00ff, 255.
    QTest::newRow("past the end reads 0") << hex("ff") << 0 << 0 << false << "255";
    QTest::newRow("wholly past the end") << hex("ffff") << 4 << 1 << true << "0";
    QTest::newRow("float past the end") << QByteArray() << 0 << 2 << false << "0.0000000";
}

void TestElemInitValues::shown()
{
    QFETCH(QByteArray, image);
    QFETCH(int, offset);
    QFETCH(int, type);
    QFETCH(bool, hex);
    QTEST(elemInitValueText(image, offset, type, hex), "text");
}

void TestElemInitValues::stringCells()
{
    ElemInitEntry e = enterElemInitString("AB");
    QCOMPARE(e.result, ElemInitEntry::Accepted);
    // The string is padded with zero bytes to 16, and cellText stays null so the typed text
    // remains.
    QCOMPARE(e.bytes, QByteArray("AB") + QByteArray(14, '\0'));
    QVERIFY(e.cellText.isNull());

    QCOMPARE(enterElemInitString(QString(17, 'a')).result, ElemInitEntry::Refused);
    // The string with a full stop is cut to 16 bytes, while 17 plain characters are refused.
    e = enterElemInitString("abc.defghijklmnopq"); // 19 characters, the point fourth
    QCOMPARE(e.result, ElemInitEntry::Accepted);
    QCOMPARE(e.bytes, QByteArray("abc.defghijklmno"));
    // é keeps code E9; 中 lies beyond 255 and becomes a zero byte.
    e = enterElemInitString(QString::fromUtf8("é中x"));
    QCOMPARE(e.bytes, QByteArray("\xE9\0x", 3) + QByteArray(13, '\0'));
    QCOMPARE(enterElemInitString("").result, ElemInitEntry::Ignored);

    // Shown back byte for byte, zero bytes included, up to the end of the image.
    const QByteArray image = QByteArray(2, 'z') + QByteArray("A\0\xFF", 3);
    // Each byte from the offset comes back as one character, zero included, until the image ends.
    QCOMPARE(elemInitStringText(image, 2), QString::fromUtf8("A") + QChar(0) + QChar(0xFF));
    // At most 16 characters are read.
    QCOMPARE(elemInitStringText(QByteArray(40, 'q'), 2), QString(16, 'q'));
    // An offset past the end gives an empty string.
    QCOMPARE(elemInitStringText(image, 16), QString());
}

void TestElemInitValues::imageWrites()
{
    // Start D1, length 7: the apply's image is 16 bytes; the row's string cell writes bytes
    // 2 to 17 and extends the image to 18.
    const ElemInitGeometry g = elemInitGeometry(1, 7);
    // A fresh image of imageBytes zeros, 16 for D1 7.
    QByteArray image(g.imageBytes(), '\0');
    QCOMPARE(image.size(), 16);
    // Row 0's register is D1, so byte offset 2; 16 bytes reach byte 17.
    writeElemInitBytes(image, 2 * g.rowRegister(0), enterElemInitString("0123456789abcdef").bytes);
    QCOMPARE(image.size(), 18);
    QCOMPARE(image.mid(2), QByteArray("0123456789abcdef"));
    // Bytes '0' 0x30 and '1' 0x31 at offset 2 read as 0x3130.
    QCOMPARE(elemInitValueText(image, 2, 0, true), QStringLiteral("3130"));

    // A write far out fills the gap with zeros and leaves the earlier bytes alone.
    writeElemInitBytes(image, 30, hex("abcd"));
    QCOMPARE(image.size(), 32);
    QCOMPARE(image.mid(18, 12), QByteArray(12, '\0'));
    // Bytes ab cd read back low byte first as 0xcdab.
    QCOMPARE(readElemInitNumber(image, 30, 2), quint32(0xcdab));
    // Bytes 0 and 1 stay zero, and 2 and 3 still hold '0' and '1'.
    QCOMPARE(image.left(4), QByteArray("\0\0" "01", 4));
}

QTEST_GUILESS_MAIN(TestElemInitValues)
#include "tst_eleminitvalues.moc"

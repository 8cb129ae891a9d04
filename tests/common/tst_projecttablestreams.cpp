// Stream forms of the project tables: variable-table rows, element initial values, Modbus
// master tables and C function blocks.
#include "common/ProjectTableStreams.h"
#include "support/ReadRecordingBuffer.h"
#include "tst_streamfixture.h"

#include <QtTest>
#include <functional>

namespace {

// Expected bytes are written as spaced hex groups so the groups can follow the record's fields;
// the spaces are stripped before decoding.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every row made here carries the same non-empty data type and comment, so only name, address,
// kind and number differ between cases; the other operand fields keep their defaults.
VarTableEntry row(const QString& name, const QString& address, ePLCRegType kind, qint32 number)
{
    VarTableEntry r;
    r.name = name;
    r.address = address;
    r.operand.eRegType = kind;
    r.operand.nAddr = number;
    r.dataType = QString::fromUtf8("16位整数");
    r.comment = QString::fromUtf8("注释");
    return r;
}

ModbusCommand command(int station, int code, int length, int slave, const QString& element)
{
    ModbusCommand c;
    c.station = quint8(station);
    c.functionCode = quint8(code);
    c.length = quint16(length);
    c.slaveAddress = quint16(slave);
    c.masterElement = element;
    return c;
}

// Command i gets station i modulo 256, function 16, length 65535 minus i, slave address i and
// element "D" followed by i, so every command in a table differs from the others.
ModbusTable table(const QString& name, int commands)
{
    ModbusTable t;
    t.name = name;
    t.comment = "comment of " + name;
    for (int i = 0; i < commands; ++i)
        t.commands.append(command(i % 256, 16, 65535 - i, i, QString("D%1").arg(i)));
    return t;
}

// A negative reserved value, the library flag set, CRLF line ends in the source and two variables,
// the second with a non-ASCII name and a null address, so one round trip covers signs, line ends
// and null strings.
FunctionBlockRecord block()
{
    FunctionBlockRecord b;
    b.reserved = -7;
    b.isLibrary = 1;
    b.name = "CACI";
    b.source = "void CACI( WORD W , BIT B )\r\n{\r\n}";
    b.variables = {{0, "a", "D0"}, {5, QString::fromUtf8("变量"), QString()}};
    return b;
}

} // namespace

class TestProjectTableStreams : public QObject
{
    Q_OBJECT

private slots:
    void stringForms();
    void varTableRowKindIsUnsigned16();
    void elemInitBytes();
    void elemInitWindowCheck_data();
    void elemInitWindowCheck();
    void modbusCommandBytes();
    void modbusTableBytesAndRoundTrip();
    void modbusCountsBeyondOneByteAreRefused();
    void functionBlockBytesAndRoundTrip();
    void truncatedAtEveryByte();
    void damagedCounts_data();
    void damagedCounts();
    void damagedStringLengths_data();
    void damagedStringLengths();
};

void TestProjectTableStreams::stringForms()
{
    // A string, an empty string and a null string as the rows carry them.
    VarTableEntry r = row("M10", "", REG_M, 10);
    r.dataType = QString();
    r.comment = QString();
    // Each string is a 32-bit little-endian byte count followed by UTF-16LE units: "M10" has three
    // units, so six bytes. An empty string stores 0, a null one stores FFFFFFFF with nothing after
    // it. Kind (two bytes) and number (four) sit between the data type and the comment.
    const QByteArray bytes = writeRecord(r, writeVarTableEntry);
    QCOMPARE(bytes.toHex(), hex("06000000 4D003100 3000"           // "M10"
                                "00000000"                          // empty
                                "FFFFFFFF"                          // null
                                "3075 0A000000"                     // M, 10
                                "FFFFFFFF")
                                .toHex());
    VarTableEntry back;
    bool atEnd = false;
    // The read must succeed and leave nothing of the record unread.
    QCOMPARE(readRecord(bytes, back, readVarTableEntry, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(back.name, QString("M10"));
    // Null and empty must survive as different values: the address was written empty, so it must
    // come back empty but not null.
    QVERIFY(!back.address.isNull() && back.address.isEmpty());
    QVERIFY(back.dataType.isNull());
    QVERIFY(back.comment.isNull());
}

void TestProjectTableStreams::varTableRowKindIsUnsigned16()
{
    VarTableEntry r = row(QString::fromUtf8("计时"), "T5", REG_T, 5);
    r.operand.nIndexNo = 3; // not streamed
    const QByteArray bytes = writeRecord(r, writeVarTableEntry);
    // For REG_T the kind is stored as the bytes 60 ED; read back it must give 60768, which is
    // 0xED60 taken as unsigned rather than the negative value a signed 16-bit read would give.
    const QByteArray kindAndNumber = hex("60ED 05000000");
    QVERIFY(bytes.contains(kindAndNumber));

    VarTableEntry back;
    // Fields the stream does not carry are preset to other values, so the checks below show the
    // reader leaves them as they were instead of resetting the operand.
    back.operand.nIndexNo = 6;
    back.operand.nWidth = 4;
    QCOMPARE(readRecord(bytes, back, readVarTableEntry), QDataStream::Ok);
    QCOMPARE(qint32(back.operand.eRegType), 60768);
    QCOMPARE(back.operand.nAddr, 5);
    QCOMPARE(back.name, r.name);
    QCOMPARE(back.address, r.address);
    QCOMPARE(back.dataType, r.dataType);
    QCOMPARE(back.comment, r.comment);
    // The operand's other fields keep what the row had.
    QCOMPARE(back.operand.nIndexNo, 6);
    QCOMPARE(back.operand.nWidth, 4u);
}

void TestProjectTableStreams::elemInitBytes()
{
    ElemInitData d;
    // reserved1 is set but is not streamed; the expected bytes hold only start address, word
    // count, value byte count and values.
    d.reserved1 = 9;
    d.startAddress = 100;
    d.wordCount = 5;
    d.values = hex("01020304");
    const QByteArray bytes = writeRecord(d, writeElemInitData);
    // Start 100 and count 5 as 16-bit little-endian values, then 4 as a 32-bit byte count and the
    // four value bytes; the word count of 5 is not checked against the four value bytes.
    QCOMPARE(bytes.toHex(), hex("6400 0500 04000000 01020304").toHex());

    ElemInitData back;
    // The stale content must be replaced by the read, not appended to.
    back.values = "stale";
    bool atEnd = false;
    QCOMPARE(readRecord(bytes, back, readElemInitData, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(back.startAddress, quint16(100));
    QCOMPARE(back.wordCount, quint16(5));
    QCOMPARE(back.values, d.values);
    // reserved1 comes back as a new record's default, since it was never written.
    QCOMPARE(back.reserved1, quint16(0));
}

void TestProjectTableStreams::elemInitWindowCheck_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("kept");
    // The rows probe an 8000-word window: start plus count up to 8000 is kept and 8001 is dropped,
    // a start of 8000 is dropped even with no words, and 65535 plus 65535 must be refused although
    // that sum wraps to 65534 in 16 bits.
    QTest::newRow("7999+1") << 7999 << 1 << true;
    QTest::newRow("0+8000") << 0 << 8000 << true;
    QTest::newRow("8000+0") << 8000 << 0 << false;
    QTest::newRow("0+8001") << 0 << 8001 << false;
    QTest::newRow("7000+1001") << 7000 << 1001 << false;
    QTest::newRow("65535+65535") << 65535 << 65535 << false;
}

void TestProjectTableStreams::elemInitWindowCheck()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, kept);
    ElemInitData d;
    d.startAddress = quint16(start);
    d.wordCount = quint16(count);
    // 300 value bytes whatever the count, so the values are read the same way whether or not the
    // window is kept.
    d.values = QByteArray(300, '\x5A');
    QByteArray bytes = writeRecord(d, writeElemInitData);
    bytes += hex("2A000000"); // the next record must still be in place

    QDataStream s(bytes);
    prepareStream(s);
    ElemInitData back;
    // An out-of-range window must not fail the stream: the reader zeroes start and count, keeps
    // the values and leaves the stream at the next record, which must read as 42.
    readElemInitData(s, back);
    qint32 next = 0;
    s >> next;
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(next, 42);
    QCOMPARE(back.values, d.values);
    QCOMPARE(int(back.startAddress), kept ? start : 0);
    QCOMPARE(int(back.wordCount), kept ? count : 0);
}

void TestProjectTableStreams::modbusCommandBytes()
{
    const QByteArray bytes = writeRecord(command(1, 3, 10, 0, "D100"), writeModbusCommand);
    // Station and function code take one byte each, length and slave address two each, then the
    // element string: "D100" is four UTF-16 units, so eight bytes.
    QCOMPARE(bytes.toHex(), hex("01 03 0A00 0000 08000000 4400 3100 3000 3000").toHex());
    // Length before slave address.
    const QByteArray swapped = writeRecord(command(255, 16, 0x1234, 0xABCD, ""), writeModbusCommand);
    // The empty element string is written with count 0, not the null marker.
    QCOMPARE(swapped.toHex(), hex("FF 10 3412 CDAB 00000000").toHex());
    ModbusCommand back;
    QCOMPARE(readRecord(swapped, back, readModbusCommand), QDataStream::Ok);
    QVERIFY(back == command(255, 16, 0x1234, 0xABCD, ""));
}

void TestProjectTableStreams::modbusTableBytesAndRoundTrip()
{
    ModbusTable empty;
    empty.name = "T";
    // The record ends in a single 00 byte: the command count takes one byte.
    const QByteArray emptyBytes = writeRecord(empty, writeModbusTable);
    // A new table's comment is a null string.
    QCOMPARE(emptyBytes.toHex(), hex("02000000 5400 FFFFFFFF 00").toHex());

    // 255 commands fill the one-byte count to its limit.
    const ModbusTable full = table(QString::fromUtf8("主站1"), 255);
    const QByteArray bytes = writeRecord(full, writeModbusTable);
    ModbusTable back;
    // A leftover command must be dropped by the read, not kept in front of the ones read.
    back.commands = {command(9, 9, 9, 9, "X")};
    bool atEnd = false;
    QCOMPARE(readRecord(bytes, back, readModbusTable, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(back == full);

    const QVector<ModbusTable> list = {table("a", 0), table("b", 3), full};
    const QByteArray listBytes = writeRecord(list, writeModbusTableList);
    // The list count is a single byte too, here 3, at the very start.
    QCOMPARE(quint8(listBytes.at(0)), quint8(3));
    QVector<ModbusTable> listBack = {table("stale", 1)};
    QCOMPARE(readRecord(listBytes, listBack, readModbusTableList, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(listBack == list);
}

void TestProjectTableStreams::modbusCountsBeyondOneByteAreRefused()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    // 256 commands do not fit the one-byte count, so writing must fail with WriteFailed and leave
    // the buffer empty instead of writing a wrapped count.
    writeModbusTable(s, table("big", 256));
    QCOMPARE(s.status(), QDataStream::WriteFailed);
    QVERIFY(bytes.isEmpty());

    // 255 tables is the most a list holds; the 256th makes writeModbusTableList fail before
    // writing anything.
    QVector<ModbusTable> tables(255);
    QVERIFY(!writeRecord(tables, writeModbusTableList).isEmpty());
    tables.append(ModbusTable());
    QByteArray listBytes;
    QDataStream ls(&listBytes, QIODevice::WriteOnly);
    writeModbusTableList(ls, tables);
    QCOMPARE(ls.status(), QDataStream::WriteFailed);
    QVERIFY(listBytes.isEmpty());

    // One oversized table refuses the whole list before anything is written.
    QByteArray oneBig;
    QDataStream bs(&oneBig, QIODevice::WriteOnly);
    writeModbusTableList(bs, {table("a", 1), table("big", 300)});
    QCOMPARE(bs.status(), QDataStream::WriteFailed);
    QVERIFY(oneBig.isEmpty());
}

void TestProjectTableStreams::functionBlockBytesAndRoundTrip()
{
    FunctionBlockRecord plain;
    plain.name = "F";
    plain.source = "";
    const QByteArray plainBytes = writeRecord(plain, writeFunctionBlock);
    // Reserved value and library flag as 32-bit values, the name "F", the empty source with count
    // 0, and a variable count of 0.
    QCOMPARE(plainBytes.toHex(), hex("00000000 00000000 02000000 4600 00000000 00000000").toHex());

    const FunctionBlockRecord b = block();
    const QByteArray bytes = writeRecord(b, writeFunctionBlock);
    FunctionBlockRecord back;
    // Seven stale variables must give way to the two read.
    back.variables.resize(7);
    bool atEnd = false;
    QCOMPARE(readRecord(bytes, back, readFunctionBlock, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(back == b);
    // The reserved value is stored in two's complement, -7 giving F9FFFFFF, with the library flag
    // 1 after it.
    QCOMPARE(bytes.mid(0, 8), hex("F9FFFFFF 01000000"));
}

void TestProjectTableStreams::truncatedAtEveryByte()
{
    // Each stream with a reader that also checks that nothing grew beyond the record.
    const QVector<QPair<QByteArray, std::function<QDataStream::Status(const QByteArray&)>>> cases = {
        {writeRecord(row("v", "D1", REG_D, 1), writeVarTableEntry),
         [](const QByteArray& b) {
             VarTableEntry r;
             return readRecord(b, r, readVarTableEntry);
         }},
        {writeRecord(ElemInitData{0, 0, 10, 2, hex("01020304")}, writeElemInitData),
         [](const QByteArray& b) {
             ElemInitData d;
             const QDataStream::Status st = readRecord(b, d, readElemInitData);
             // Values grown beyond the four bytes written are turned into Ok, so on a cut record
             // that growth fails the check below just as a successful read would.
             return d.values.size() <= 4 ? st : QDataStream::Ok;
         }},
        {writeRecord(QVector<ModbusTable>{table("a", 2), table("b", 1)}, writeModbusTableList),
         [](const QByteArray& b) {
             QVector<ModbusTable> t;
             const QDataStream::Status st = readRecord(b, t, readModbusTableList);
             // More than the two tables written counts as a failure in the same way.
             return t.size() <= 2 ? st : QDataStream::Ok;
         }},
        {writeRecord(block(), writeFunctionBlock), [](const QByteArray& b) {
             FunctionBlockRecord r;
             const QDataStream::Status st = readRecord(b, r, readFunctionBlock);
             // More than the block's two variables counts as a failure in the same way.
             return r.variables.size() <= 2 ? st : QDataStream::Ok;
         }}};
    for (const auto& c : cases) {
        // The whole record must read Ok; every shorter prefix, from empty to one byte short, must
        // not, and a failure reports the prefix length.
        QCOMPARE(c.second(c.first), QDataStream::Ok);
        for (int n = 0; n < c.first.size(); ++n)
            QVERIFY2(c.second(c.first.left(n)) != QDataStream::Ok, qPrintable(QString::number(n)));
    }
}

void TestProjectTableStreams::damagedCounts_data()
{
    QTest::addColumn<int>("which"); // 0 initial values, 1 function block
    QTest::addColumn<qint32>("count");
    QTest::newRow("init negative") << 0 << qint32(-1);
    QTest::newRow("init min") << 0 << qint32(INT_MIN);
    QTest::newRow("init huge") << 0 << qint32(INT_MAX);
    // The record holds four value bytes, so a count of 5 claims one byte more than there is.
    QTest::newRow("init one beyond") << 0 << qint32(5);
    QTest::newRow("block negative") << 1 << qint32(-1);
    QTest::newRow("block min") << 1 << qint32(INT_MIN);
    QTest::newRow("block huge") << 1 << qint32(INT_MAX);
    // The block has two variables, so 3 claims one more than there is.
    QTest::newRow("block beyond") << 1 << qint32(3);
}

void TestProjectTableStreams::damagedCounts()
{
    QFETCH(int, which);
    QFETCH(qint32, count);
    QByteArray c(4, '\0');
    // The replacement count in the stream's little-endian order.
    qToLittleEndian(count, c.data());
    if (which == 0) {
        QByteArray bytes = writeRecord(ElemInitData{0, 0, 10, 2, hex("01020304")}, writeElemInitData);
        // Bytes 4 to 7 hold the value byte count, after the two 16-bit fields.
        bytes.replace(4, 4, c);
        ElemInitData d;
        // Every bad count, even one only a little too large, must give ReadCorruptData rather than
        // ReadPastEnd, and leave the values empty.
        QCOMPARE(readRecord(bytes, d, readElemInitData), QDataStream::ReadCorruptData);
        QVERIFY(d.values.isEmpty());
    } else {
        QByteArray bytes = writeRecord(block(), writeFunctionBlock);
        const int at = bytes.indexOf(hex("02000000 00000000")); // count, then variable 0
        QVERIFY(at > 0);
        bytes.replace(at, 4, c);
        FunctionBlockRecord b;
        // As with the values, a bad variable count must give corrupt data and keep no variable.
        QCOMPARE(readRecord(bytes, b, readFunctionBlock), QDataStream::ReadCorruptData);
        QVERIFY(b.variables.isEmpty());
    }
    // A Modbus table claiming 255 commands with none behind it.
    ModbusTable t;
    // Name and comment are empty strings and the count byte is 255 with no commands behind it;
    // this check runs in every row.
    QCOMPARE(readRecord(hex("00000000 00000000 FF"), t, readModbusTable),
             QDataStream::ReadCorruptData);
    QVERIFY(t.commands.isEmpty());
}

void TestProjectTableStreams::damagedStringLengths_data()
{
    QTest::addColumn<int>("which"); // 0 variable row, 1 Modbus table, 2 function block
    QTest::addColumn<int>("at");    // offset of the string's stored length
    QTest::newRow("row name") << 0 << 0;
    QTest::newRow("row comment")
        << 0 << writeRecord(row("v", "D1", REG_D, 1), writeVarTableEntry).lastIndexOf(hex("04000000"));
    QTest::newRow("table name") << 1 << 0;
    // In a function block the name follows the 32-bit reserved value and library flag, at offset
    // 8.
    QTest::newRow("block name") << 2 << 8;
}

// A stored string length the stream cannot hold ends the read before anything is read (or
// allocated) for it.
void TestProjectTableStreams::damagedStringLengths()
{
    QFETCH(int, which);
    QFETCH(int, at);
    QByteArray bytes = which == 0 ? writeRecord(row("v", "D1", REG_D, 1), writeVarTableEntry)
        : which == 1              ? writeRecord(table("a", 2), writeModbusTable)
                                  : writeRecord(block(), writeFunctionBlock);
    QVERIFY(at >= 0);
    // The stored length becomes 0x7FFFFFFE, close to the largest qint32 and far beyond the bytes
    // in the buffer.
    bytes.replace(at, 4, hex("FEFFFF7F"));
    ReadRecordingBuffer device(bytes);
    QDataStream s(&device);
    prepareStream(s);
    VarTableEntry r;
    ModbusTable t;
    FunctionBlockRecord b;
    if (which == 0)
        readVarTableEntry(s, r);
    else if (which == 1)
        readModbusTable(s, t);
    else
        readFunctionBlock(s, b);
    QVERIFY(s.status() != QDataStream::Ok);
    // The stream must have failed, and no single read asked of the device may exceed the size of
    // the whole buffer.
    QVERIFY2(device.largestRead() <= bytes.size(), qPrintable(QString::number(device.largestRead())));
}

// No GUI is needed, since only streams are read and written.
QTEST_GUILESS_MAIN(TestProjectTableStreams)
#include "tst_projecttablestreams.moc"

// Stream form of the compiled code image: exact bytes, round trips and damaged input.
#include "common/CodeImageStream.h"
#include "tst_streamfixture.h"

#include <QtTest>
#include <cstring>

namespace {

// Writes the image through the shared fixture helper into a new byte array.
QByteArray writeImage(const stCodeImage& image)
{
    return writeRecord(&image, writeCodeImage);
}

// Reads the bytes into the given record. atEnd, when given, reports whether every byte was
// consumed.
QDataStream::Status readImage(const QByteArray& bytes, stCodeImage& image, bool* atEnd = nullptr)
{
    stCodeImage* record = &image;
    return readRecord(bytes, record, readCodeImage, atEnd);
}

QByteArray hex(const char* text)
{
    // Spaces only split the hex text into readable fields and are removed before decoding.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

stCodeOperand operand(quint8 kind, quint32 value, quint32 index)
{
    stCodeOperand op;
    op.nKind = kind;
    op.nValue = value;
    op.nIndex = index;
    return op;
}

stCodeInstr instr(quint16 code, const QVector<stCodeOperand>& operands = {})
{
    stCodeInstr in;
    in.nCode = code;
    // Keeps the operand count byte equal to the list length, as countsMatchLists requires.
    in.nOperandCount = quint8(operands.size());
    in.vecOperands = operands;
    return in;
}

stCodeImage emptyImage()
{
    stCodeImage image;
    image.nMagic = kCodeImageMagic;
    image.nVersion = 20;
    return image;
}

void setName(char* field, const QByteArray& text, int size)
{
    // Zero-fills the fixed field, then copies at most size bytes. A text as long as the field
    // leaves no terminator, and a longer one is cut.
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), qMin<int>(text.size(), size));
}

const QByteArray kName36 = "MAIN_PROGRAM_NAME_OF_THIRTY_SIX_BYTE"; // no room for a terminator

// Main program of 36-byte name and password "pw": 144, LD X0, OUT Y0, an instruction with a
// K constant and an operand of no known class (its value is not written), 145.
stCodeImage smallImage()
{
    stCodeImage image = emptyImage();
    setName(image.szMainName, kName36, kCodeImageNameSize);
    setName(image.szMainPassword, "pw", kCodeImagePasswordSize);
    image.vecMainCode = {instr(144), instr(1, {operand(0x23, 0x22010000, 0)}),
                         instr(83, {operand(0x24, 0x22010800, 0)}),
                         instr(7, {operand(0x01, 10, 0), operand(0x00, 0xDEADBEEF, 3)}),
                         instr(145)};
    // nMainCount is kept beside the list and is set here to its length by hand.
    image.nMainCount = 5;
    return image;
}

// Main program and two subprograms; kinds carry only their class so a read gives them back.
stCodeImage fullImage()
{
    stCodeImage image = emptyImage();
    setName(image.szMainName, QByteArray(36, 'N'), kCodeImageNameSize);   // no terminator
    setName(image.szMainPassword, "pw12", kCodeImagePasswordSize);
    image.vecMainCode = {instr(144), instr(27, {operand(9, 0x20001900, 0x20005906),
                                                 operand(1, 0xFFFFFFFF, 0)}),
                         instr(2, {operand(0, 0, 4)}), instr(145)};
    image.nMainCount = 4;
    image.nSubTableAddress = 0x0801A804 + 56 + 40;
    image.nSubCount = 2;
    stSubprogramEntry e1;
    e1.nNumber = 10;
    e1.nAddress = 0x08020000;
    // The name is stored as its UTF-8 bytes.
    setName(e1.szName, QString::fromUtf8("子程序").toUtf8(), kCodeImageNameSize);
    stSubprogramEntry e2;
    e2.nNumber = 100;
    e2.nAddress = 0x08020100;
    setName(e2.szName, "INT0", kCodeImageNameSize);
    setName(e2.szPassword, "abcd", kCodeImagePasswordSize);
    image.vecSubTable = {e1, e2};
    stSubprogramCode c1;
    c1.vecCode = {instr(144), instr(30, {operand(15, 0x200008C0, 0), operand(2, 0x12, 0),
                                         operand(11, 0x20005E32, 0)}), instr(145)};
    c1.nCount = 3;
    // A default block with count 0 and no code shows that an empty subprogram round-trips.
    stSubprogramCode c2; // an empty program
    image.vecSubCode = {c1, c2};
    return image;
}

// The counts of an image equal the lengths of their lists, as the image's users rely on.
bool countsMatchLists(const stCodeImage& image)
{
    auto instrsOk = [](quint32 count, const QVector<stCodeInstr>& list) {
        if (count != quint32(list.size()))
            return false;
        for (const stCodeInstr& in : list) {
            if (in.nOperandCount != in.vecOperands.size())
                return false;
        }
        return true;
    };
    if (!instrsOk(image.nMainCount, image.vecMainCode) || image.nSubCount != quint32(image.vecSubTable.size())
        || image.nSubCount != quint32(image.vecSubCode.size()))
        return false;
    for (const stSubprogramCode& code : image.vecSubCode) {
        if (!instrsOk(code.nCount, code.vecCode))
            return false;
    }
    return true;
}

} // namespace

class TestCodeImageStream : public QObject
{
    Q_OBJECT

private slots:
    void emptyImageIs60Bytes();
    void smallImageBytes();
    void operandForms_data();
    void operandForms();
    void subprogramEntryAndNamesWithoutTerminator();
    void fullImageRoundTrip();
    void nullRecords();
    void truncatedAtEveryByte();
    void damagedCounts_data();
    void damagedCounts();
};

void TestCodeImageStream::emptyImageIs60Bytes()
{
    // An image with no code is the 56-byte header plus a 4-byte zero subprogram count. The header
    // is 16 bytes of four words, then the 36-byte name and the 4-byte password, all zero except
    // the first two words.
    const QByteArray bytes = writeImage(emptyImage());
    QCOMPARE(bytes.size(), 60);
    QCOMPARE(bytes.toHex(),
             (hex("40E20100 14000000 00000000 00000000") + QByteArray(40, '\0') + hex("00000000"))
                 .toHex());
    stCodeImage back;
    bool atEnd = false;
    QCOMPARE(readImage(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(back == emptyImage());
}

void TestCodeImageStream::smallImageBytes()
{
    const QByteArray bytes = writeImage(smallImage());
    // Each instruction is a 2-byte little-endian code and a 1-byte operand count. Each operand is
    // a kind byte, a value word only for the classes that carry one, and an index word. 56 + 3 +
    // 12 + 12 + 17 + 3 + 4 = 107.
    const QByteArray expected = hex("40E20100 14000000 05000000 00000000") + kName36
        + hex("70770000")
        + hex("9000 00")
        + hex("0100 01 23 00000122 00000000")
        + hex("5300 01 24 00080122 00000000")
        + hex("0700 02 01 0A000000 00000000 00 03000000")
        + hex("9100 00")
        + hex("00000000");
    QCOMPARE(bytes.size(), 107);
    QCOMPARE(bytes.toHex(), expected.toHex());

    stCodeImage back;
    bool atEnd = false;
    QCOMPARE(readImage(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(back.vecMainCode.size(), 5);
    // The 36-byte name reads back byte for byte without a terminator.
    QCOMPARE(QByteArray(back.szMainName, kCodeImageNameSize), kName36);
    // The class flags 0x20 are not kept by the reader.
    QCOMPARE(back.vecMainCode[1].vecOperands[0].nKind, quint8(3));
    QCOMPARE(back.vecMainCode[2].vecOperands[0].nKind, quint8(4));
    QCOMPARE(back.vecMainCode[2].vecOperands[0].nValue, 0x22010800u);
    // An operand without a value word reads back with value 0 and its index word.
    const stCodeOperand& noValue = back.vecMainCode[3].vecOperands[1];
    QCOMPARE(noValue.nKind, quint8(0));
    QCOMPARE(noValue.nValue, 0u);
    QCOMPARE(noValue.nIndex, 3u);
}

void TestCodeImageStream::operandForms_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<int>("readKind");
    QTest::addColumn<uint>("readValue");
    // The read kind is the low five bits of the written kind: 0x49 gives 9, 0x81 gives 1 and 0xFF
    // gives 31. Classes 9, 1 and 15 write a value word. Classes 0, 16 and 31 write only the index,
    // so their value reads back as 0.
    QTest::newRow("word D 0x49") << 0x49 << hex("49 04030201 08070605") << 9 << 0x01020304u;
    QTest::newRow("float K 0x81") << 0x81 << hex("81 04030201 08070605") << 1 << 0x01020304u;
    QTest::newRow("AO 0x4F") << 0x4F << hex("4F 04030201 08070605") << 15 << 0x01020304u;
    QTest::newRow("class 0") << 0x00 << hex("00 08070605") << 0 << 0u;
    QTest::newRow("class 16") << 0x10 << hex("10 08070605") << 16 << 0u;
    QTest::newRow("class 31 with flags") << 0xFF << hex("FF 08070605") << 31 << 0u;
}

void TestCodeImageStream::operandForms()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, form);
    QFETCH(int, readKind);
    QFETCH(uint, readValue);
    const stCodeInstr in = instr(7, {operand(quint8(kind), 0x01020304, 0x05060708)});
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    // The whole kind byte is written unchanged; only reading drops the upper bits.
    writeCodeInstr(s, &in);
    QCOMPARE(bytes.toHex(), (hex("0700 01") + form).toHex());

    QDataStream r(bytes);
    prepareStream(r);
    stCodeInstr back;
    back.vecOperands = {operand(1, 1, 1), operand(2, 2, 2)}; // replaced, not appended to
    readCodeInstr(r, &back);
    QCOMPARE(r.status(), QDataStream::Ok);
    // Every byte of the single instruction is consumed, including the value word when the class
    // has one.
    QVERIFY(r.atEnd());
    QCOMPARE(back.vecOperands.size(), 1);
    QCOMPARE(int(back.vecOperands[0].nKind), readKind);
    QCOMPARE(uint(back.vecOperands[0].nValue), readValue);
    QCOMPARE(back.vecOperands[0].nIndex, 0x05060708u);
}

void TestCodeImageStream::subprogramEntryAndNamesWithoutTerminator()
{
    stSubprogramEntry e;
    e.nNumber = 11;
    e.nAddress = 0x0801A8C4;
    const QByteArray name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"; // 36 bytes
    setName(e.szName, name, kCodeImageNameSize);
    setName(e.szPassword, "\x01\x02\x03\x04", kCodeImagePasswordSize);
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    writeSubprogramEntry(s, &e);
    // An entry is 48 bytes with no padding: the number and address words, a 36-byte name and a
    // 4-byte password.
    QCOMPARE(bytes.size(), kSubprogramEntrySize);
    QCOMPARE(bytes.toHex(), (hex("0B000000 C4A80108") + name + hex("01020304")).toHex());

    // Bytes behind a terminating zero are carried too.
    stCodeImage image = emptyImage();
    setName(image.szMainName, QByteArray("AB\0CD", 5), kCodeImageNameSize);
    const QByteArray header = writeImage(image);
    // Offset 16 is where the main name starts, after the header's four words.
    QCOMPARE(header.mid(16, 5), QByteArray("AB\0CD", 5));

    QDataStream r(bytes);
    prepareStream(r);
    stSubprogramEntry back;
    readSubprogramEntry(r, &back);
    QVERIFY(back == e);
}

void TestCodeImageStream::fullImageRoundTrip()
{
    const stCodeImage image = fullImage();
    const QByteArray bytes = writeImage(image);
    // header, main code, subprogram count, two table entries, two code blocks
    QCOMPARE(bytes.size(), 56 + (3 + 21 + 8 + 3) + 4 + 2 * 48 + (4 + 3 + 30 + 3) + 4);
    stCodeImage back;
    bool atEnd = false;
    QCOMPARE(readImage(bytes, back, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(back == image);

    // Reading replaces lists that the record held before.
    stCodeImage reused = fullImage();
    // Reading an empty image into one that held the full image leaves no subprograms or code
    // behind.
    QCOMPARE(readImage(writeImage(emptyImage()), reused), QDataStream::Ok);
    QVERIFY(reused == emptyImage());
}

void TestCodeImageStream::nullRecords()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // A null record writes nothing, so the array stays empty.
    writeCodeImage(s, nullptr);
    writeCodeImageHeader(s, nullptr);
    writeCodeInstr(s, nullptr);
    writeCodeOperand(s, nullptr);
    writeSubprogramEntry(s, nullptr);
    writeSubprogramCode(s, nullptr);
    QVERIFY(bytes.isEmpty());

    const QByteArray data = writeImage(fullImage());
    QDataStream r(data);
    // A null record reads nothing. The device position stays at 0, so a later read would still
    // start at the image's first byte.
    readCodeImage(r, nullptr);
    readCodeImageHeader(r, nullptr);
    readCodeInstr(r, nullptr);
    readCodeOperand(r, nullptr);
    readSubprogramEntry(r, nullptr);
    readSubprogramCode(r, nullptr);
    QCOMPARE(r.device()->pos(), 0);
}

void TestCodeImageStream::truncatedAtEveryByte()
{
    const QByteArray full = writeImage(fullImage());
    // Every proper prefix, from empty to one byte short, must fail. n == full.size() is left out
    // because the whole image reads Ok.
    for (int n = 0; n < full.size(); ++n) {
        stCodeImage back;
        QVERIFY2(readImage(full.left(n), back) != QDataStream::Ok,
                 qPrintable(QString("prefix %1").arg(n)));
        // A partial read never leaves more entries than the full image has, and the counts it
        // leaves match the lists it filled.
        QVERIFY(back.vecMainCode.size() <= 4);
        QVERIFY(back.vecSubTable.size() <= 2);
        QVERIFY(back.vecSubCode.size() <= 2);
        QVERIFY2(countsMatchLists(back), qPrintable(QString("prefix %1").arg(n)));
    }
}

void TestCodeImageStream::damagedCounts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("patch");
    // These are byte offsets into the 235-byte full image; the main count is the third header
    // word.
    const int mainCount = 8;
    // The subprogram count follows the 56-byte header and the 35 bytes of main code.
    const int subCount = 56 + 35;
    // The 3-byte first instruction is followed by the second instruction's 2-byte code and then by
    // its operand count byte.
    const int firstOperandCount = 56 + 3 + 2;
    // The first code block's count follows the subprogram count word and the two 48-byte entries:
    // 91 + 4 + 96 = 191.
    const int firstBlockCount = subCount + 4 + 96;
    QTest::newRow("main count max") << mainCount << hex("FFFFFFFF");
    QTest::newRow("main count 2^31") << mainCount << hex("00000080");
    QTest::newRow("main count beyond data") << mainCount << hex("E8030000");
    QTest::newRow("subprogram count max") << subCount << hex("FFFFFFFF");
    QTest::newRow("subprogram count beyond data") << subCount << hex("03000000");
    // 255 operands cannot fit in the bytes left, so this count must be rejected rather than read.
    QTest::newRow("operand count 255") << firstOperandCount << hex("FF");
    QTest::newRow("block count max") << firstBlockCount << hex("FFFFFFFF");
}

void TestCodeImageStream::damagedCounts()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, patch);
    QByteArray bytes = writeImage(fullImage());
    // A patch of the same length overwrites bytes in place, so every later offset is unchanged.
    bytes.replace(offset, patch.size(), patch);
    stCodeImage back;
    // Each patched count is reported as corrupt data rather than as a short read.
    QCOMPARE(readImage(bytes, back), QDataStream::ReadCorruptData);
    QVERIFY(back.vecMainCode.size() <= 4);
    QVERIFY(back.vecSubTable.size() <= 2);
    QVERIFY(back.vecSubCode.size() <= 2);
    // Even so, no list is longer than in the undamaged image, and each count equals its list's
    // length.
    QVERIFY(countsMatchLists(back));
}

QTEST_GUILESS_MAIN(TestCodeImageStream)
#include "tst_codeimagestream.moc"

// The code image of a project: its exact stream bytes (against an independent encoder in
// data/make_codeimage_vectors.py), the flash addresses of the subprogram table for programs
// given in any order, kind bytes, PLC addresses and index fields both ways, names and
// passwords, and the decoders of an uploaded image, which leave their output alone when the
// counts do not fit.

#include <QtTest>

#include <QFile>

#include <cstring>
#include <memory>

#include "common/CodeImageStream.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/PlcAddress.h"
#include "ladder/ZelPLCLadder.h"

#include "support/InstructionText.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

// Flash address at which the streamed image begins: tableAddresses checks it against
// g_flashLayout[FLASH_CODE_BASE], and every address expected below is this value plus a byte
// offset into the stream.
constexpr quint32 kBase = 0x0801A804;

// A bit of -1 gives a plain operand with no bit suffix, while 0 to 15 pick one bit of a word, so
// D100.3 is op(REG_D, 100, 3).
stGraphIOElemVar op(ePLCRegType kind, qint32 number, qint16 bit = -1)
{
    stGraphIOElemVar o;
    o.eRegType = kind;
    o.nAddr = number;
    o.nBit = bit;
    return o;
}

// Takes the operand by value and returns the copy with an index register attached, so D0V3 is
// indexed(op(REG_D, 0), REG_V, 3) and the argument itself is left as it was.
stGraphIOElemVar indexed(stGraphIOElemVar o, ePLCRegType reg, qint32 number)
{
    o.eIndexType = reg;
    o.nIndexNo = number;
    return o;
}

// Keeps the float's raw bits in the integer nAddr field and marks the operand with bFloat;
// roundTrip compares the decoded nAddr with floatK(1.5f).nAddr, so the bit pattern itself must
// come back, not a converted integer.
stGraphIOElemVar floatK(float v)
{
    stGraphIOElemVar o = op(REG_K, 0);
    std::memcpy(&o.nAddr, &v, sizeof v);
    o.bFloat = true;
    return o;
}

stOrderItem item(quint32 opcode, const QVector<stGraphIOElemVar> &operands = {})
{
    return stOrderItem{opcode, operands};
}

// Wraps a body in opcodes 144 and 145, the network markers; each marker takes 3 bytes in the code,
// which is the "markers 3 + 3" in the size sums below.
QVector<stOrderItem> network(const QVector<stOrderItem> &body)
{
    return QVector<stOrderItem>{item(144)} + body + QVector<stOrderItem>{item(145)};
}

QByteArray hexFile(const QString &name)
{
    // The data file is looked up under LADDER_SOURCE_DIR; if it cannot be opened the result is
    // empty, which bytes() rejects with its isEmpty check before comparing.
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/ladder/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QByteArray::fromHex(f.readAll().trimmed());
}

QByteArray streamOf(const stCodeImage &image)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Little-endian, the same order roundTrip sets on its reading stream; the hex vectors are
    // compared against bytes in this order.
    s.setByteOrder(QDataStream::LittleEndian);
    writeCodeImage(s, &image);
    return bytes;
}

// Offset of the first byte that differs; -1 when equal. The bytes themselves may hold
// passwords and are not printed.
int firstDifference(const QByteArray &a, const QByteArray &b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            return i;
    // When one array is a prefix of the other, the shorter length is the first differing offset,
    // e.g. "ab" against "abc" gives 2.
    return a.size() == b.size() ? -1 : int(qMin(a.size(), b.size()));
}

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

} // namespace

Q_DECLARE_METATYPE(ePLCRegType)

class tst_codeimage : public QObject
{
    Q_OBJECT

    std::vector<ProgramPtr> m_programs;

    // The vector owns every program until cleanup; each object is held through a unique_ptr, so it
    // stays at a fixed address when the vector grows and raw pointers handed out earlier stay
    // valid. A main program gets PROGRAM_NUMBER_NEXT and the number passed in is not used.
    ZelPLCLadder *make(PLCPRG_TYPE_E kind, quint16 number, const QVector<stOrderItem> &list)
    {
        m_programs.emplace_back(new ZelPLCLadder(nullptr, kind, kind == PLCPRG_MAIN ? PROGRAM_NUMBER_NEXT : number));
        m_programs.back()->instructionList = list;
        return m_programs.back().get();
    }

    // The programs of data/codeimage_programs.hex, given in the order interrupt 100,
    // subroutine 11 (password "ab"), main program, subroutine 10.
    QVector<ZelPLCLadder *> projectPrograms()
    {
        ZelPLCLadder *main = make(PLCPRG_MAIN, 0, network({item(1, {op(REG_X, 0)}), item(83, {op(REG_Y, 0)})}));
        ZelPLCLadder *sbr10 = make(PLCPRG_SUBROUTINE, 10, network({
            item(1, {op(REG_D, 100, 3)}),
            item(139, {op(REG_K, 5), indexed(op(REG_D, 0), REG_V, 3)})}));
        ZelPLCLadder *sbr11 = make(PLCPRG_SUBROUTINE, 11, network({
            item(1, {op(REG_M, 100)}), item(3, {op(REG_C, 7)}), item(83, {op(REG_Y, 1)})}));
        sbr11->info.passwordSet = 1;
        sbr11->info.password = QStringLiteral("ab");
        // The bit group K4M0Z1: four digits from M0, indexed by Z1; the image keeps only its
        // index, as the replace in roundTrip shows.
        stGraphIOElemVar group = indexed(op(REG_M, 0), REG_Z, 1);
        group.nBitCount = 4;
        ZelPLCLadder *int100 = make(PLCPRG_INTERRUPT, 100, network({
            item(1, {op(REG_X, 512)}),
            item(141, {floatK(1.5f), op(REG_D, 2)}),
            item(139, {op(REG_H, 0x12), group}),
            item(139, {op(REG_K, -7), op(REG_CV, 200)}),
            item(139, {op(REG_TV, 0), op(REG_CV, 199)})}));
        // Returned out of number order; buildCodeImage sorts the vector in place, after which
        // indexes 0 to 3 hold main, 10, 11 and 100, the order that tableAddresses and roundTrip
        // rely on.
        return {int100, sbr11, main, sbr10};
    }

private slots:
    void initTestCase() { buildOpcodeMap(); }
    void init()
    {
        // Each test starts from an empty global image, because the decoders read g_codeImage and
        // several tests build into it.
        resetLadderState();
        g_codeImage = stCodeImage();
    }
    void cleanup()
    {
        // Frees every program made by make(), so no pointer into m_programs may outlive the test.
        m_programs.clear();
        g_codeImage = stCodeImage();
    }

    void bytes_data();
    void bytes();
    void builtOverAnEarlierImage_data();
    void builtOverAnEarlierImage();
    void tableAddresses();
    void emptyMainBesideASubroutine();
    void kindCodes_data();
    void kindCodes();
    void addressRows_data();
    void addressRows();
    void indexFields_data();
    void indexFields();
    void decodedIndexFields_data();
    void decodedIndexFields();
    void roundTrip();
    void names_data();
    void names();
    void sizeCountsWhatIsWritten();
    void inconsistentCounts();
};

void tst_codeimage::bytes_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("file");
    QTest::newRow("main program only") << false << "codeimage_main_only.hex";
    QTest::newRow("four programs, shuffled") << true << "codeimage_programs.hex";
}

void tst_codeimage::bytes()
{
    QFETCH(bool, all);
    QFETCH(QString, file);
    QVector<ZelPLCLadder *> programs = projectPrograms();
    if (!all)
        programs = {programs.at(2)};
    stCodeImage image;
    buildCodeImage(programs, &image);
    const QByteArray expected = hexFile(file);
    // An empty array means the vector file was not read.
    QVERIFY(!expected.isEmpty());
    const QByteArray actual = streamOf(image);
    // Compares offsets, not the arrays, so a failure shows where the streams part without printing
    // bytes that may hold a password.
    QCOMPARE(firstDifference(actual, expected), -1);
    // Sorted in place by number.
    QCOMPARE(programs.first()->info.number, quint16(0));
}

void tst_codeimage::builtOverAnEarlierImage_data()
{
    QTest::addColumn<int>("earlierSubprograms");
    QTest::addColumn<bool>("copyHeld");
    // Six subroutines with the 200-item list leave the earlier image with more and longer lists
    // than the new build writes.
    QTest::newRow("larger image") << 6 << false;
    QTest::newRow("main program only") << 0 << false;
    // The copy is taken before the rebuild overwrites g_codeImage.
    QTest::newRow("larger image, a copy held") << 6 << true;
}

void tst_codeimage::builtOverAnEarlierImage()
{
    // A compile builds the image over the last one (whose lists it reuses): the bytes are those
    // of a fresh build, and a copy taken of the earlier image keeps its own.
    QFETCH(int, earlierSubprograms);
    QFETCH(bool, copyHeld);
    QVector<stOrderItem> longList;
    // 40 networks of five items each (two markers, three instructions), so the list holds 200
    // items, far more than any list of projectPrograms.
    for (int i = 0; i < 40; ++i)
        longList += network({item(1, {op(REG_M, i)}), item(139, {op(REG_K, i), op(REG_D, i)}),
                             item(139, {op(REG_K, 1), op(REG_D, 2)})});
    QVector<ZelPLCLadder *> earlier{make(PLCPRG_MAIN, 0, longList)};
    for (int k = 0; k < earlierSubprograms; ++k)
        earlier.append(make(PLCPRG_SUBROUTINE, quint16(10 + k), longList));
    buildCodeImage(earlier, &g_codeImage);
    // Without copyHeld the held image is empty and the last check compares two empty images; with
    // it the check proves that rebuilding g_codeImage left the copy's bytes unchanged.
    const stCodeImage held = copyHeld ? g_codeImage : stCodeImage();
    const QByteArray heldBytes = streamOf(held);

    QVector<ZelPLCLadder *> programs = projectPrograms();
    // Subroutine 12 sorts between 11 and 100, into index 2, where the earlier image held
    // subroutine 12 with 200 items.
    programs.append(make(PLCPRG_SUBROUTINE, 12, {})); // an empty list after a long one
    buildCodeImage(programs, &g_codeImage);
    stCodeImage fresh;
    QVector<ZelPLCLadder *> again = programs;
    // A second build from the same, already sorted programs into an empty image gives the bytes a
    // fresh build must have.
    buildCodeImage(again, &fresh);
    QCOMPARE(firstDifference(streamOf(g_codeImage), streamOf(fresh)), -1);
    // Compares the structures as well as their streamed bytes.
    QVERIFY(g_codeImage == fresh);
    QCOMPARE(g_codeImage.vecSubTable.at(2).nNumber, 12u);
    QVERIFY(g_codeImage.vecSubCode.at(2).vecCode.isEmpty());
    QCOMPARE(firstDifference(streamOf(held), heldBytes), -1);
}

void tst_codeimage::tableAddresses()
{
    QVector<ZelPLCLadder *> programs = projectPrograms();
    stCodeImage image;
    buildCodeImage(programs, &image);
    // The base is checked first so the address sums below are in flash terms.
    QCOMPARE(g_flashLayout[FLASH_CODE_BASE], kBase);
    // Main code: markers 3 + 3, LD X0 and OUT Y0 3 + 9 each.
    const quint32 table = kBase + 56 + 30;
    // Four items: the two markers, LD X0 and OUT Y0.
    QCOMPARE(image.nMainCount, 4u);
    // The table follows the main code directly: 56 bytes precede the main code
    // (emptyMainBesideASubroutine finds the table at kBase + 56 with no code) plus 30 bytes of
    // code.
    QCOMPARE(image.nSubTableAddress, table);
    QCOMPARE(image.nSubCount, 3u);
    QCOMPARE(image.vecSubTable.size(), 3);
    QCOMPARE(image.vecSubCode.size(), 3);
    QCOMPARE(image.vecSubTable.at(0).nNumber, 10u);
    QCOMPARE(image.vecSubTable.at(1).nNumber, 11u);
    QCOMPARE(image.vecSubTable.at(2).nNumber, 100u);
    // The first block follows the table, which is a 4-byte count and a 48-byte entry for each of
    // the three subprograms.
    quint32 address = table + 4 + 3 * 48;
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(image.vecSubTable.at(k).nAddress, address);
        // In sorted order programs.at(1) to at(3) are 10, 11 and 100, the same order as the table.
        QCOMPARE(image.vecSubCode.at(k).nCount, quint32(programs.at(k + 1)->instructionList.size()));
        // Each block is a 4-byte count followed by its code, so the next block starts 4 + code
        // size later.
        address += 4 + encodedCodeSize(programs.at(k + 1));
    }
    // Subroutine 10: markers, LD D100.3 (3 + 9), MOV K5 D0V3 (3 + 18).
    QCOMPARE(encodedCodeSize(programs.at(1)), 39u);
    // A program without a password has a zero first byte in its password field.
    QCOMPARE(image.vecSubTable.at(0).szPassword[0], '\0');
    // The password field is 4 bytes: "ab" followed by two zero bytes.
    QVERIFY(std::memcmp(image.vecSubTable.at(1).szPassword, "ab\0\0", 4) == 0);
    QCOMPARE(QByteArray(image.vecSubTable.at(2).szName), QByteArray("INTR_0"));
}

void tst_codeimage::emptyMainBesideASubroutine()
{
    QVector<ZelPLCLadder *> programs = {make(PLCPRG_SUBROUTINE, 10, network({item(1, {op(REG_X, 1)})})),
                                        make(PLCPRG_MAIN, 0, {})};
    stCodeImage image;
    // A leftover instruction placed beforehand shows that the build clears the main list instead
    // of appending to it.
    image.vecMainCode = {stCodeInstr()}; // emptied by the build
    buildCodeImage(programs, &image);
    QCOMPARE(image.nMainCount, 0u);
    QVERIFY(image.vecMainCode.isEmpty());
    // With no main code the table starts right at offset 56.
    QCOMPARE(image.nSubTableAddress, kBase + 56);
    // The single block follows a 4-byte count and one 48-byte entry.
    QCOMPARE(image.vecSubTable.first().nAddress, kBase + 56 + 4 + 48);
}

void tst_codeimage::kindCodes_data()
{
    QTest::addColumn<ePLCRegType>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("code");
    QTest::newRow("K") << REG_K << 5 << 0x01;
    QTest::newRow("H") << REG_H << 5 << 0x02;
    QTest::newRow("X") << REG_X << 0 << 0x23;
    QTest::newRow("Y") << REG_Y << 0 << 0x24;
    QTest::newRow("M") << REG_M << 0 << 0x25;
    QTest::newRow("S") << REG_S << 0 << 0x26;
    QTest::newRow("T") << REG_T << 0 << 0x27;
    QTest::newRow("C") << REG_C << 0 << 0x28;
    QTest::newRow("D") << REG_D << 0 << 0x49;
    QTest::newRow("TV") << REG_TV << 0 << 0x4A;
    // CV199 and CV200 get different kind bytes; addressRows shows the same split at 200 in the
    // spacing of CV words.
    QTest::newRow("CV199") << REG_CV << 199 << 0x4B;
    QTest::newRow("CV200") << REG_CV << 200 << 0x8B;
    QTest::newRow("V") << REG_V << 0 << 0x4C;
    QTest::newRow("Z") << REG_Z << 0 << 0x4D;
    QTest::newRow("AI") << REG_AI << 0 << 0x4E;
    QTest::newRow("AO") << REG_AO << 0 << 0x4F;
    QTest::newRow("none") << REG_NONE << 0 << 0x00;
}

void tst_codeimage::kindCodes()
{
    QFETCH(ePLCRegType, kind);
    QFETCH(int, number);
    QFETCH(int, code);
    // The number is passed along with the kind because the CV code depends on it.
    QCOMPARE(int(registerKindCode(kind, number)), code);
}

// Both ends of every row of the address map, and the way back.
void tst_codeimage::addressRows_data()
{
    QTest::addColumn<ePLCRegType>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("bit");
    QTest::addColumn<uint>("address");
    const auto add = [](const char *name, ePLCRegType kind, int n, int bit, uint address) {
        QTest::newRow(name) << kind << n << bit << address;
    };
    add("X0", REG_X, 0, -1, 0x22010000u);
    // X and Y row names are octal: X177 is number 127 and X1000 is 512. Bits lie 4 bytes apart, so
    // X127 is 0x22010000 + 127 * 4 = 0x220101FC.
    add("X177", REG_X, 127, -1, 0x220101FCu);
    // From 512 up, X has a separate range; numbers 128 to 511 have no address, as the end of
    // roundTrip shows with X200.
    add("X1000", REG_X, 512, -1, 0x220C4280u);
    // 1535 is 512 + 0xFFC / 4, the last of 1024 numbers in this range.
    add("X last", REG_X, 1535, -1, 0x220C4280u + 0xFFC);
    add("Y0", REG_Y, 0, -1, 0x22010800u);
    add("Y177", REG_Y, 127, -1, 0x220109FCu);
    add("Y1000", REG_Y, 512, -1, 0x220C5280u);
    add("Y last", REG_Y, 1535, -1, 0x220C5280u + 0xFFC);
    add("M0", REG_M, 0, -1, 0x22012000u);
    add("M8191", REG_M, 8191, -1, 0x22012000u + 0x7FFC);
    add("C0", REG_C, 0, -1, 0x220C2280u);
    add("C255", REG_C, 255, -1, 0x220C2280u + 0x3FC);
    add("T0", REG_T, 0, -1, 0x220C3280u);
    add("T255", REG_T, 255, -1, 0x220C3280u + 0x3FC);
    add("S0", REG_S, 0, -1, 0x220B2400u);
    add("S999", REG_S, 999, -1, 0x220B2400u + 3996);
    add("AI0", REG_AI, 0, -1, 0x20000880u);
    add("AI31", REG_AI, 31, -1, 0x200008BEu);
    add("AO0", REG_AO, 0, -1, 0x200008C0u);
    add("AO31", REG_AO, 31, -1, 0x200008FEu);
    add("D0", REG_D, 0, -1, 0x20001900u);
    // D words lie 2 bytes apart: 8191 * 2 = 0x3FFE.
    add("D8191", REG_D, 8191, -1, 0x20001900u + 0x3FFE);
    add("V0", REG_V, 0, -1, 0x20005900u);
    add("V7", REG_V, 7, -1, 0x2000590Eu);
    add("Z0", REG_Z, 0, -1, 0x20005910u);
    add("Z7", REG_Z, 7, -1, 0x2000591Eu);
    add("TV0", REG_TV, 0, -1, 0x20005F14u);
    add("TV255", REG_TV, 255, -1, 0x20005F14u + 0x1FE);
    add("CV0", REG_CV, 0, -1, 0x20005CA4u);
    add("CV199", REG_CV, 199, -1, 0x20005E32u);
    // CV0 to CV199 lie 2 bytes apart (199 * 2 = 0x18E above CV0), and CV200 onward 4 bytes apart,
    // so CV255 is 55 * 4 = 220 above CV200.
    add("CV200", REG_CV, 200, -1, 0x20005E34u);
    add("CV255", REG_CV, 255, -1, 0x20005E34u + 220);
    add("AI0.0", REG_AI, 0, 0, 0x22011000u);
    add("AI31.F", REG_AI, 31, 15, 0x22011000u + 0x7FC);
    add("AO0.0", REG_AO, 0, 0, 0x22011800u);
    add("AO31.F", REG_AO, 31, 15, 0x22011800u + 0x7FC);
    add("D0.0", REG_D, 0, 0, 0x22032000u);
    // Bit rows count 16 bits per word and 4 bytes per bit: D100.3 is bit 100 * 16 + 3 = 1603, and
    // D8191.F is bit 131071, i.e. 0x7FFFC bytes above D0.0.
    add("D100.3", REG_D, 100, 3, 0x22032000u + 4 * 1603);
    add("D8191.F", REG_D, 8191, 15, 0x22032000u + 0x7FFFC);
    add("V0.0", REG_V, 0, 0, 0x220B2000u);
    add("V7.F", REG_V, 7, 15, 0x220B2000u + 0x1FC);
    add("Z0.0", REG_Z, 0, 0, 0x220B2200u);
    add("Z7.F", REG_Z, 7, 15, 0x220B2200u + 0x1FC);
    add("CV0.0", REG_CV, 0, 0, 0x220B9480u);
    // CV bit addresses cover only CV0 to CV199: 200 words of 16 bits at 4 bytes each is 200 * 64
    // bytes, less 4 for the start of the last bit.
    add("CV199.F", REG_CV, 199, 15, 0x220B9480u + 200 * 64 - 4);
    add("TV0.0", REG_TV, 0, 0, 0x220BE280u);
    add("TV255.F", REG_TV, 255, 15, 0x220BE280u + 256 * 64 - 4);
}

void tst_codeimage::addressRows()
{
    QFETCH(ePLCRegType, kind);
    QFETCH(int, number);
    QFETCH(int, bit);
    QFETCH(uint, address);
    const stGraphIOElemVar o = op(kind, number, qint16(bit));
    QCOMPARE(operandToPlcAddress(&o), quint32(address));
    // Starts from another kind, number and bit, with width 4, so the checks show that those three
    // fields are overwritten and nWidth is kept.
    stGraphIOElemVar back = op(REG_K, 1, 1);
    back.nWidth = 4;
    QVERIFY(plcAddressToOperand(address, &back));
    QCOMPARE(int(back.eRegType), int(kind));
    QCOMPARE(back.nAddr, number);
    QCOMPARE(int(back.nBit), bit);
    QCOMPARE(back.nWidth, 4u); // only kind, number and bit are written
}

void tst_codeimage::indexFields_data()
{
    QTest::addColumn<stGraphIOElemVar>("operand");
    QTest::addColumn<uint>("field");
    stGraphIOElemVar group = op(REG_M, 0);
    group.nBitCount = 4;
    // The index field is the index register's word address from addressRows: V3 is V0 at
    // 0x20005900 plus 3 * 2.
    QTest::newRow("D0V3") << indexed(op(REG_D, 0), REG_V, 3) << 0x20005906u;
    QTest::newRow("D0Z7") << indexed(op(REG_D, 0), REG_Z, 7) << 0x2000591Eu;
    // Without an index register, a bit group stores its digit count, 4.
    QTest::newRow("K4M0") << group << 4u;
    // With both, the field holds only the index address and the digit count is lost.
    QTest::newRow("K4M0Z1 keeps only its index") << indexed(group, REG_Z, 1) << 0x20005912u;
    QTest::newRow("D0") << op(REG_D, 0) << 0u;
}

void tst_codeimage::indexFields()
{
    QFETCH(stGraphIOElemVar, operand);
    QFETCH(uint, field);
    QCOMPARE(encodeIndexField(operand), quint32(field));
    QVector<stCodeInstr> code;
    const QVector<stOrderItem> list{item(139, {operand})};
    // The instruction encoder must put the same value into the operand's nIndex.
    encodeInstructionList(&code, &list);
    QCOMPARE(code.first().vecOperands.first().nIndex, quint32(field));
}

void tst_codeimage::decodedIndexFields_data()
{
    QTest::addColumn<uint>("field");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("digits");
    QTest::newRow("V3") << 0x20005906u << int(REG_V) << 3 << 0;
    QTest::newRow("V7") << 0x2000590Eu << int(REG_V) << 7 << 0;
    QTest::newRow("Z0") << 0x20005910u << int(REG_Z) << 0 << 0;
    QTest::newRow("Z7") << 0x2000591Eu << int(REG_Z) << 7 << 0;
    // Z7 is the last index word; the next word address decodes as no index.
    QTest::newRow("past Z") << 0x20005920u << int(REG_NONE) << -1 << 0;
    QTest::newRow("0") << 0u << int(REG_NONE) << -1 << 0;
    // Values from 1 to 32 decode as a digit count, while 0 and 40 give neither a count nor an
    // index.
    QTest::newRow("1 digit") << 1u << int(REG_NONE) << -1 << 1;
    QTest::newRow("32 digits") << 32u << int(REG_NONE) << -1 << 32;
    QTest::newRow("40") << 40u << int(REG_NONE) << -1 << 0;
}

void tst_codeimage::decodedIndexFields()
{
    QFETCH(uint, field);
    QFETCH(int, reg);
    QFETCH(int, number);
    QFETCH(int, digits);
    // Starts with index V1 and 9 digits so each row shows both fields replaced; nAddr 5 shows the
    // operand number is kept. decodeIndexField returns true in every row, even when nothing is
    // decoded.
    stGraphIOElemVar o = indexed(op(REG_D, 5), REG_V, 1);
    o.nBitCount = 9;
    QVERIFY(decodeIndexField(field, &o));
    QCOMPARE(int(o.eIndexType), reg);
    QCOMPARE(o.nIndexNo, number);
    QCOMPARE(int(o.nBitCount), digits);
    QCOMPARE(o.nAddr, 5);
}

// Build, write, read, decode: every list, name and password comes back.
void tst_codeimage::roundTrip()
{
    QVector<ZelPLCLadder *> programs = projectPrograms();
    stCodeImage built;
    buildCodeImage(programs, &built);
    QDataStream in(streamOf(built));
    in.setByteOrder(QDataStream::LittleEndian);
    // Read back into g_codeImage, the image the decoders below read from.
    readCodeImage(in, &g_codeImage);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must use up exactly the bytes the writer produced.
    QVERIFY(in.atEnd());

    stUploadedProgram main;
    decodeMainProgram(&main);
    QCOMPARE(main.kind, quint32(PLCPRG_MAIN));
    QCOMPARE(main.name, QStringLiteral("Main"));
    QVERIFY(!main.passwordSet && main.password.isEmpty());
    QCOMPARE(instructionListText(main.instructions), instructionListText(programs.at(0)->instructionList));

    QVector<stUploadedProgram> subs;
    decodeSubPrograms(&subs);
    QCOMPARE(subs.size(), 3);
    // Sorted order of the subprograms: 10, 11, then interrupt 100.
    const QList<quint32> kinds = {PLCPRG_SUBROUTINE, PLCPRG_SUBROUTINE, PLCPRG_INTERRUPT};
    for (int k = 0; k < 3; ++k) {
        const ZelPLCLadder *p = programs.at(k + 1);
        QCOMPARE(subs.at(k).number, p->info.number);
        QCOMPARE(subs.at(k).kind, kinds.at(k));
        QCOMPARE(subs.at(k).name, p->info.name);
        QCOMPARE(subs.at(k).passwordSet, p->info.passwordSet != 0);
        // The password comes back only when passwordSet; otherwise it is empty.
        QVERIFY(subs.at(k).password == (p->info.passwordSet ? p->info.password : QString()));
        // An indexed bit group keeps only its index in the image.
        const QString expected = instructionListText(p->instructionList)
                                     .replace(QStringLiteral("K4M0Z1"), QStringLiteral("M0Z1"));
        QCOMPARE(instructionListText(subs.at(k).instructions), expected);
    }
    // The float constant is known again by its instruction.
    const stGraphIOElemVar &k15 = subs.at(2).instructions.at(2).operands.first();
    QVERIFY(k15.bFloat);
    QCOMPARE(k15.nAddr, floatK(1.5f).nAddr);
    // X and Y from 128 to 511 have no address; they come back as no operand.
    const QVector<stOrderItem> list{item(1, {op(REG_X, 200)})};
    QVector<stCodeInstr> code;
    encodeInstructionList(&code, &list);
    // X200 lies between X127 and X512 and has no address, so its value is written as all ones and
    // decodes as REG_NONE with number -1.
    QCOMPARE(code.first().vecOperands.first().nValue, 0xFFFFFFFFu);
    stOrderItem back;
    decodeInstruction(&code.first(), &back);
    QCOMPARE(int(back.operands.first().eRegType), int(REG_NONE));
    QCOMPARE(back.operands.first().nAddr, -1);
}

void tst_codeimage::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<int>("bytes");
    // The name field is 36 bytes; a name that fills it has no terminator.
    const QString exact(36, QLatin1Char('n'));
    QTest::newRow("36 bytes, no terminator") << exact << exact << 36;
    QTest::newRow("longer, cut") << exact + QStringLiteral("xyz") << exact << 36;
    // 1 + 12 * 3 bytes: the twelfth character would be split, so it goes.
    const QString chinese = QStringLiteral("a") + QString(12, QChar(0x6CF5));
    // UTF-8 'a' plus 11 of the 3-byte characters is 1 + 33 = 34 bytes; a twelfth would reach 37.
    QTest::newRow("cut before a split character") << chinese << chinese.left(12) << 34;
    // Twelve 3-byte characters fill exactly 36 bytes.
    QTest::newRow("12 Chinese characters fit") << QString(12, QChar(0x6CF5)) << QString(12, QChar(0x6CF5)) << 36;
}

void tst_codeimage::names()
{
    QFETCH(QString, name);
    QFETCH(QString, decoded);
    QFETCH(int, bytes);
    ZelPLCLadder *main = make(PLCPRG_MAIN, 0, {});
    main->info.name = name;
    main->info.passwordSet = 1;
    // Two 3-byte UTF-8 characters, 6 bytes, more than the 4-byte password field holds.
    main->info.password = QStringLiteral("密码");
    QVector<ZelPLCLadder *> programs = {main};
    buildCodeImage(programs, &g_codeImage);
    // qstrnlen stops at 36 because a full field has no terminator.
    QCOMPARE(int(qstrnlen(g_codeImage.szMainName, 36)), bytes);
    stUploadedProgram p;
    decodeMainProgram(&p);
    QCOMPARE(p.name, decoded);
    // The password's first four bytes, as the PLC compares them (here one whole character
    // and a part of the next, which does not decode).
    QVERIFY(p.passwordSet);
    QVERIFY(p.password.startsWith(QChar(0x5BC6)));
}

void tst_codeimage::sizeCountsWhatIsWritten()
{
    // An operand of no known kind is written without its value: 5 bytes, not 9.
    ZelPLCLadder *main = make(PLCPRG_MAIN, 0, network({item(139, {op(REG_NONE, 0), op(REG_D, 1)})}));
    ZelPLCLadder *sub = make(PLCPRG_SUBROUTINE, 10, network({}));
    QVector<ZelPLCLadder *> programs = {main, sub};
    stCodeImage image;
    buildCodeImage(programs, &image);
    // Two 3-byte markers, and a 3-byte instruction with a 5-byte operand of no kind and a 9-byte
    // D1: 3 + 17 + 3 = 23 bytes.
    QCOMPARE(encodedCodeSize(main), 3u + (3 + 5 + 9) + 3);
    QByteArray written;
    QDataStream s(&written, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // Writes the main code alone to measure it against encodedCodeSize.
    for (const stCodeInstr &i : image.vecMainCode)
        writeCodeInstr(s, &i);
    QCOMPARE(quint32(written.size()), encodedCodeSize(main));
    // So the table and the block land where the stream puts them.
    const QByteArray all = streamOf(image);
    // The table starts right after 56 bytes and the main code.
    QCOMPARE(image.nSubTableAddress - kBase, quint32(56 + written.size()));
    // The subroutine's block ends the stream: a 4-byte count and 6 bytes of two markers, so its
    // address is kBase plus the stream size minus 10.
    QCOMPARE(image.vecSubTable.first().nAddress - kBase, quint32(all.size()) - 4 - 6);
}

void tst_codeimage::inconsistentCounts()
{
    QVector<ZelPLCLadder *> programs = projectPrograms();
    buildCodeImage(programs, &g_codeImage);
    // Saved so each case starts again from a consistent image.
    const stCodeImage good = g_codeImage;
    // A stand-alone program that the decoders must leave as it is when the counts do not fit.
    const auto keep = [] {
        stUploadedProgram p;
        p.name = QStringLiteral("kept");
        p.instructions = {item(1)};
        return p;
    };

    // One more instruction claimed than the main list holds.
    g_codeImage.nMainCount = quint32(good.vecMainCode.size()) + 1;
    stUploadedProgram main = keep();
    decodeMainProgram(&main);
    QCOMPARE(main.name, QStringLiteral("kept"));
    QCOMPARE(main.instructions.size(), 1);

    g_codeImage = good;
    // Four subprograms claimed, but the table and code hold three.
    g_codeImage.nSubCount = 4;
    QVector<stUploadedProgram> subs = {keep()};
    decodeSubPrograms(&subs);
    QCOMPARE(subs.size(), 1);
    QCOMPARE(subs.first().name, QStringLiteral("kept"));

    g_codeImage = good;
    // The table is one entry shorter than nSubCount.
    g_codeImage.vecSubTable.removeLast();
    // subs still holds the single kept program from the case before.
    decodeSubPrograms(&subs);
    QCOMPARE(subs.first().name, QStringLiteral("kept"));

    // A code block shorter than its count is skipped; the others come back.
    g_codeImage = good;
    // Subroutine 11's block now holds one instruction less than its nCount.
    g_codeImage.vecSubCode[1].vecCode.removeLast();
    decodeSubPrograms(&subs);
    // With consistent counts the output is replaced, and only the short block is left out: 10 and
    // 100 remain.
    QCOMPARE(subs.size(), 2);
    QCOMPARE(subs.at(0).number, quint16(10));
    QCOMPARE(subs.at(1).number, quint16(100));
}

QTEST_MAIN(tst_codeimage)
#include "tst_codeimage.moc"

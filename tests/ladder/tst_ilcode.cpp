// Instruction-list opcodes of the cells, checked against the opcode mnemonics, and the table
// from opcode back to the cell's ladder code.

#include <QtTest>

#include <memory>

#include "common/InstructionCodes.h"
#include "common/OpcodeMap.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OpcodeTable.h"

namespace {

using CellPtr = std::unique_ptr<GraphIOElemBase>;

CellPtr cellFor(int ladderCode)
{
    // The returned pointer owns the cell, so it is freed when the pointer goes out of scope.
    return CellPtr(createCellForCode(ladderCode, QString(), -1, -1, nullptr));
}

// Mnemonic a contact or compare contact must give at a position, from its instruction name.
QString inputMnemonic(const QString &name, int position)
{
    // Positions 0, 1 and 2 select the LD, AND and OR forms of each contact; any higher position
    // has none.
    static const QMap<QString, QStringList> contacts = {
        {"LD", {"LD", "AND", "OR"}},       {"LDIM", {"LDIM", "ANDIM", "ORIM"}},
        {"LDI", {"LDI", "ANDI", "ORI"}},   {"LDIIM", {"LDIIM", "ANDIIM", "ORIIM"}},
        {"LDP", {"LDP", "ANDP", "ORP"}},   {"LDF", {"LDF", "ANDF", "ORF"}},
    };
    if (contacts.contains(name))
        return position <= 2 ? contacts[name][position] : QString();
    // These three give the same mnemonic at every position, 3 included.
    if (name == QLatin1String("MEP") || name == QLatin1String("MEF") || name == QLatin1String("INV"))
        return name;
    // compare keys: W/D/F then the operator
    static const QMap<QString, QString> ops = {{"=", "EQ"}, {"<>", "NE"}, {">=", "GE"},
                                               {"<=", "LE"}, {">", "G"},   {"<", "L"}};
    static const char *prefix[] = {"LD", "A", "OR"};
    if (position > 2)
        return QString();
    // A compare key is its width letter followed by the operator, e.g. "D<>" at position 1 gives
    // "A" + "D" + "NE" = "ADNE", opcode 49 in edgeCases.
    return QLatin1String(prefix[position]) + name.left(1) + ops.value(name.mid(1));
}

} // namespace

class tst_ilcode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { buildOpcodeMap(); }

    void everyNamedInstruction();
    void unnamedCodes_data();
    void unnamedCodes();
    void edgeCases();
    void tableEntries();
    void everyOpcodeMapsBack();
};

void tst_ilcode::everyNamedInstruction()
{
    const OrderMap &map = standardOrderMap();
    int checked = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString name = it.key();
        if (!name.at(0).isLetter())
            continue; // palette symbols share their code with a name
        CellPtr c = cellFor(it.value());
        const int type = c->elemType();
        for (int position = 0; position <= 3; ++position) {
            const int opcode = c->ilCode(position);
            QString expected;
            // Only bit logical and compare cells vary with position; every other cell must give
            // its own name at positions 0 to 3.
            if (type == ELEM_BITLOGICAL || type == ELEM_COMPARE)
                expected = inputMnemonic(name, position);
            else
                expected = name;
            // Where no mnemonic is expected, the cell must give IL_NONE.
            if (expected.isEmpty()) {
                QVERIFY2(opcode == IL_NONE, qPrintable(name));
            } else {
                QVERIFY2(opcode >= 1 && opcode <= 243, qPrintable(name));
                QCOMPARE(mnemonicFromOpcode(opcode), expected);
            }
        }
        ++checked;
    }
    // Guards against a missing or nearly empty map passing with few checks.
    QVERIFY(checked > 150);
}

void tst_ilcode::unnamedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("opcode");
    // Codes with no name in the map; each must give the same opcode at every position.
    QTest::newRow("10353") << 10353 << 160;
    QTest::newRow("10354") << 10354 << 161;
    QTest::newRow("10515 SPD") << 10515 << 204;
    QTest::newRow("10516 PLSMV") << 10516 << 205;
    // tableEntries maps opcodes 223, 81 and 82 back to these three codes, yet their cells give
    // 244.
    QTest::newRow("10529") << 10529 << 244;
    QTest::newRow("10104 PLS code") << 10104 << 244;
    QTest::newRow("10105 PLF code") << 10105 << 244;
    QTest::newRow("past PULOUT row") << 10542 << 244;
    QTest::newRow("below TRANSFORM row") << 9800 << 244;
    QTest::newRow("past coil row") << 9659 << 244;
    // Any MBUS code gives 164 and any PID code 167.
    QTest::newRow("MBUS other code") << 10401 << 164;
    QTest::newRow("PID other code") << 10499 << 167;
    QTest::newRow("contact 60") << 60 << 244;
}

void tst_ilcode::unnamedCodes()
{
    QFETCH(int, code);
    QFETCH(int, opcode);
    CellPtr c = cellFor(code);
    QVERIFY(c);
    for (int position = 0; position <= 3; ++position)
        QCOMPARE(c->ilCode(position), opcode);
}

void tst_ilcode::edgeCases()
{
    BitLogical mep(QString(), 0, 0, nullptr, 57);
    // Code 57 gives opcode 25 at IL_OUTPUT, while code 51 gives 244 there and at position -1.
    QCOMPARE(mep.ilCode(IL_OUTPUT), 25);
    BitLogical ld(QString(), 0, 0, nullptr, 51);
    QCOMPARE(ld.ilCode(IL_OUTPUT), 244);
    QCOMPARE(ld.ilCode(-1), 244);

    // Compare operators 0 to 5 are valid (0 and 5 are checked below); 6 and -1 give 244 at every
    // position.
    CompareElem six(QString(), 0, 0, nullptr, 201, 6), negative(QString(), 0, 0, nullptr, 201, -1);
    for (int p = 0; p <= 3; ++p) {
        QCOMPARE(six.ilCode(p), 244);
        QCOMPARE(negative.ilCode(p), 244);
    }
    CompareElem dne(QString(), 0, 0, nullptr, 202, 1);
    // Code 202 with operator 1 in series is ADNE, as inputMnemonic builds it.
    QCOMPARE(dne.ilCode(IL_SERIES), 49);
    QCOMPARE(mnemonicFromOpcode(49), QStringLiteral("ADNE"));
    QCOMPARE(dne.ilCode(IL_OUTPUT), 244);
    QCOMPARE(CompareElem(QString(), 0, 0, nullptr, 201, 0).ilCode(0), 27);
    QCOMPARE(CompareElem(QString(), 0, 0, nullptr, 203, 5).ilCode(2), 80);

    MBUSElem mbus(QString(), 0, 0, nullptr, 12345);
    PIDElem pid(QString(), 0, 0, nullptr, 0);
    HLineElem wire(QString(), 0, 0, nullptr);
    NullElem empty(QString(), 0, 0, nullptr);
    LineHeadNode head(0, 0, nullptr);
    // Positions -1 and 4 lie outside 0 to 3 and must give the same codes.
    for (int p = -1; p <= 4; ++p) {
        QCOMPARE(mbus.ilCode(p), 164);
        QCOMPARE(pid.ilCode(p), 167);
        QCOMPARE(wire.ilCode(p), 244);
        QCOMPARE(empty.ilCode(p), 244);
        QCOMPARE(head.ilCode(p), 244);
    }
}

void tst_ilcode::tableEntries()
{
    for (int i = 0; i < OPCODE_TABLE_SIZE; ++i)
        QCOMPARE(int(g_opcodeLadderCode[i].opcode), i);
    // 81, 82 and 223 map to codes whose cells give 244 (unnamedCodes), so everyOpcodeMapsBack
    // leaves them out.
    QCOMPARE(ladderCodeOfOpcode(81), 10104u);
    QCOMPARE(ladderCodeOfOpcode(82), 10105u);
    QCOMPARE(ladderCodeOfOpcode(223), 10529u);
    QCOMPARE(ladderCodeOfOpcode(28), 201u);
    QCOMPARE(ladderCodeOfOpcode(31), 65737u);
    QCOMPARE(ladderCodeOfOpcode(80), 327883u);
    QCOMPARE(ladderCodeOfOpcode(164), 10400u);
    QCOMPARE(ladderCodeOfOpcode(167), 10450u);
    // The block and stack opcodes 19 to 23, the markers and values outside the table map to 0.
    for (int op : {0, 19, 20, 21, 22, 23, 144, 145, 244, 245, 1000, -1})
        QCOMPARE(ladderCodeOfOpcode(op), 0u);
}

void tst_ilcode::everyOpcodeMapsBack()
{
    // Sweep every cell the codes can build: each opcode it gives maps back to a cell giving it.
    QSet<int> given;
    QVector<int> codes;
    const OrderMap &map = standardOrderMap();
    for (int v : map)
        codes << v;
    // The five codes from unnamedCodes that are not values of the map.
    codes << 10353 << 10354 << 10515 << 10516 << 10529;
    for (int code : codes) {
        CellPtr c = cellFor(code);
        for (int position = 0; position <= 3; ++position) {
            const int opcode = c->ilCode(position);
            if (opcode == IL_NONE)
                continue;
            QVERIFY(opcode >= 1 && opcode <= 243);
            given << opcode;
            // The code mapped back need not be the one swept; its cell must only give this opcode
            // at some position.
            CellPtr back = cellFor(int(ladderCodeOfOpcode(opcode)));
            QVERIFY(back);
            bool yields = false;
            for (int p = 0; p <= 3; ++p)
                yields = yields || back->ilCode(p) == opcode;
            QVERIFY2(yields, qPrintable(QString::number(opcode)));
        }
    }
    // Every opcode but the block/stack ones, the network marks and the three that no cell
    // gives (81 PLS, 82 PLF, 223) is given by some cell.
    for (int opcode = 1; opcode <= 243; ++opcode) {
        const bool unused = (opcode >= 19 && opcode <= 23) || opcode == 144 || opcode == 145
            || opcode == 81 || opcode == 82 || opcode == 223;
        // Each opcode is given by some cell or is in the excluded list, never both and never
        // neither.
        QVERIFY2(given.contains(opcode) != unused, qPrintable(QString::number(opcode)));
        // Every opcode a cell gives has a ladder code to map back to.
        if (!unused)
            QVERIFY(ladderCodeOfOpcode(opcode) != 0);
    }
}

QTEST_MAIN(tst_ilcode)
#include "tst_ilcode.moc"

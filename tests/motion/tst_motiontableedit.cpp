// What each table's edit does around its editor: the operands it needs, what it takes from the
// instruction before the editor opens, and what it writes back when the editor is accepted or
// leaves alone when it is cancelled. The editor is played by a stand-in that changes the table
// as an accepted dialog would.
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineTable.h"
#include "motion/TableEditors.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"
#include "support/ScriptedPrompt.h"
#include "tst_motionfixture.h"

#include <QtTest>

namespace {

using Operands = QVector<stGraphIOElemVar>;

// An instruction operand with fields a table never writes, to see that they stay.
stGraphIOElemVar instructionOperand(ePLCRegType kind, qint32 number, quint32 width = 2)
{
    stGraphIOElemVar op = reg(kind, number, width);
    op.strVarName = QStringLiteral("name");
    op.bUnsigned = true;
    op.eIndexType = REG_V;
    op.nIndexNo = 3;
    return op;
}

void verifyKindAndNumber(const stGraphIOElemVar& op, ePLCRegType kind, qint32 number)
{
    QCOMPARE(op.eRegType, kind);
    QCOMPARE(op.nAddr, number);
}

// Plays the editor: counts its runs, applies `change` and gives `accept`.
struct EditorPlayer
{
    int runs = 0;
    ZelPulseTableData* seen = nullptr;
    void play(bool accept, std::function<void(ZelPulseTableData*)> change = {})
    {
        installTableEditorStandIn([this, accept, change](ZelPulseTableData* table) {
            ++runs;
            seen = table;
            if (change)
                change(table);
            return accept;
        });
    }
};

} // namespace

class TestMotionTableEdit : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetMotionState(); }
    void cleanup()
    {
        installTableEditorStandIn({});
        resetMotionState();
    }

    void tooFewOperands_data();
    void tooFewOperands();
    void withoutEditorNothingChanges();
    void tbl();
    void polyline_data();
    void polyline();
    void lineAndCircle_data();
    void lineAndCircle();
    void segmentsToEditOfDamagedTable();
    void cam_data();
    void cam();
    void zrnr();
    void keypf();
    void planeSystemHasNoEdit();
};

void TestMotionTableEdit::tooFewOperands_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("needed");
    const struct { int code, needed; } kinds[] = {{221, 4}, {222, 4}, {224, 4}, {225, 4},
                                                  {228, 3}, {230, 4}, {231, 4}, {232, 4},
                                                  {241, 5}, {243, 3}};
    for (const auto& k : kinds)
        QTest::addRow("%d", k.code) << k.code << k.needed;
}

void TestMotionTableEdit::tooFewOperands()
{
    QFETCH(int, typeCode);
    QFETCH(int, needed);
    EditorPlayer editor;
    editor.play(true);
    std::unique_ptr<ZelPulseTableData> table(createPulseTable(qint16(typeCode)));
    const QByteArray before = writeTable(table.get());
    Operands operands(needed - 1, instructionOperand(REG_K, 7));
    const Operands original = operands;
    QVERIFY(!table->edit(operands));
    QCOMPARE(editor.runs, 0);
    QCOMPARE(writeTable(table.get()), before);
    for (int i = 0; i < operands.size(); ++i)
        verifyKindAndNumber(operands[i], original[i].eRegType, original[i].nAddr);

    // With enough operands the editor runs.
    operands.append(instructionOperand(REG_K, 0));
    QVERIFY(table->edit(operands));
    QCOMPARE(editor.runs, 1);
    QCOMPARE(editor.seen, table.get());
}

void TestMotionTableEdit::withoutEditorNothingChanges()
{
    // No stand-in: the table's own dialog runs, and closed without OK the edit counts as
    // cancelled.
    ladder_test::ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    Operands operands = {instructionOperand(REG_CV, 240), reg(REG_K, 0), reg(REG_K, 0)};
    QVERIFY(!table.edit(operands));
    QCOMPARE(prompt.dialogs.size(), 1);
    verifyKindAndNumber(operands[2], REG_K, 0);
}

void TestMotionTableEdit::tbl()
{
    EditorPlayer editor;
    ZelPulseTableOfTBL table(nullptr);
    const Operands instruction = {instructionOperand(REG_D, 7), instructionOperand(REG_Y, 2, 1),
                                  instructionOperand(REG_Y, 3, 1), reg(REG_K, 0)};

    // Refused: the instruction is unchanged; the table holds copies of operands 0 to 2.
    Operands operands = instruction;
    editor.play(false, [](ZelPulseTableData* t) {
        auto* tbl = static_cast<ZelPulseTableOfTBL*>(t);
        QCOMPARE(tbl->startRegister.strVarName, QStringLiteral("name")); // whole records
        QCOMPARE(tbl->pulseOutput.nAddr, 2);
    });
    QVERIFY(!table.edit(operands));
    verifyKindAndNumber(operands[3], REG_K, 0);
    QCOMPARE(table.startRegister.nAddr, 7);
    QCOMPARE(table.direction.nAddr, 3);
    QCOMPARE(table.segments().size(), 1);

    // Accepted with D100, Y1 and M10.
    editor.play(true, [](ZelPulseTableData* t) {
        auto* tbl = static_cast<ZelPulseTableOfTBL*>(t);
        tbl->startRegister = reg(REG_D, 100);
        tbl->pulseOutput = reg(REG_Y, 1);
        tbl->direction = reg(REG_M, 10);
        tbl->mode = 1;
        tbl->setSegments({});
    });
    QVERIFY(table.edit(operands));
    verifyKindAndNumber(operands[0], REG_D, 100);
    verifyKindAndNumber(operands[1], REG_Y, 1);
    verifyKindAndNumber(operands[2], REG_M, 10);
    verifyKindAndNumber(operands[3], REG_K, table.id);
    // Only kind and number are written into the instruction.
    QCOMPARE(operands[0].strVarName, QStringLiteral("name"));
    QCOMPARE(operands[1].nWidth, 1u);
    QCOMPARE(operands[2].nIndexNo, 3);
}

void TestMotionTableEdit::polyline_data()
{
    QTest::addColumn<bool>("integer");
    QTest::newRow("POLYLINEF") << false;
    QTest::newRow("POLYLINEI") << true;
}

void TestMotionTableEdit::polyline()
{
    QFETCH(bool, integer);
    EditorPlayer editor;
    std::unique_ptr<ZelPulseTableDataOfPolyLine> table(
        integer ? new ZelPulseTableDataOfPolyLineI(nullptr)
                : new ZelPulseTableDataOfPolyLine(nullptr));
    const quint8 unit = table->unit;

    // Operand 0 outside 1..5 and operand 1 empty leave plane and start address; a cancelled
    // editor changes no operand.
    Operands operands = {reg(REG_K, 7), stGraphIOElemVar(), instructionOperand(REG_K, 9),
                         instructionOperand(REG_K, 0)};
    editor.play(false);
    QVERIFY(!table->edit(operands));
    QCOMPARE(int(table->planeNo), 1);
    QCOMPARE(table->startAddr.eRegType, REG_D);
    QCOMPARE(table->startAddr.nWidth, 4u);
    verifyKindAndNumber(operands[0], REG_K, 7);
    QCOMPARE(operands[1].eRegType, REG_NONE);

    // Accepted: K plane (the old one), the start address into the empty operand, the segment
    // count without the end marker, the id into the last operand.
    editor.play(true, [](ZelPulseTableData* t) {
        auto* poly = static_cast<ZelPulseTableDataOfPolyLine*>(t);
        stPolylineSegment arc;
        arc.segmentKind = stPolylineSegment::Arc;
        poly->setSegments({stPolylineSegment(), arc});
    });
    QVERIFY(table->edit(operands));
    verifyKindAndNumber(operands[0], REG_K, 1);
    verifyKindAndNumber(operands[1], REG_D, 0);
    verifyKindAndNumber(operands[2], REG_K, 2);
    verifyKindAndNumber(operands[3], REG_K, table->id);
    QCOMPARE(operands[3].strVarName, QStringLiteral("name"));
    QCOMPARE(table->unit, unit); // never written by edit

    // A plane and a start address given by the instruction are taken, even when cancelled.
    operands[0] = reg(REG_K, 4);
    operands[1] = instructionOperand(REG_D, 300, 4);
    editor.play(false);
    QVERIFY(!table->edit(operands));
    QCOMPARE(int(table->planeNo), 4);
    QCOMPARE(table->startAddr.nAddr, 300);
    QCOMPARE(table->startAddr.strVarName, QStringLiteral("name"));

    // The editor's empty list still closes with an end marker; the count is 0.
    editor.play(true, [](ZelPulseTableData* t) {
        static_cast<ZelPulseTableDataOfPolyLine*>(t)->setSegments({});
    });
    QVERIFY(table->edit(operands));
    verifyKindAndNumber(operands[0], REG_K, 4);
    verifyKindAndNumber(operands[1], REG_D, 300);
    QCOMPARE(operands[2].nAddr, 0);
    QCOMPARE(table->storedSegments().size(), 1);
}

void TestMotionTableEdit::lineAndCircle_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("unit");
    QTest::newRow("LINEF") << 224 << 0;
    QTest::newRow("ARCF") << 225 << 0;
    QTest::newRow("LINEI") << 231 << 1;
    QTest::newRow("ARCI") << 232 << 1;
}

void TestMotionTableEdit::lineAndCircle()
{
    QFETCH(int, typeCode);
    QFETCH(int, unit);
    EditorPlayer editor;
    std::unique_ptr<InterpolationTableData> table(
        static_cast<InterpolationTableData*>(createPulseTable(qint16(typeCode))));
    QCOMPARE(int(table->unit), unit);
    // A new table holds one line segment, no end marker yet.
    QCOMPARE(table->storedSegments().size(), 1);
    QCOMPARE(int(table->segments()[0].segmentKind), 0);

    Operands operands = {reg(REG_K, 3), stGraphIOElemVar(), reg(REG_K, 0), reg(REG_K, 0)};
    editor.play(true, [](ZelPulseTableData* t) {
        auto* inter = static_cast<InterpolationTableData*>(t);
        inter->setSegments(inter->segmentsToEdit());
    });
    QVERIFY(table->edit(operands));
    verifyKindAndNumber(operands[0], REG_K, 3);
    verifyKindAndNumber(operands[1], REG_D, 0); // the table's D0 into an empty operand
    verifyKindAndNumber(operands[2], REG_K, 1);
    verifyKindAndNumber(operands[3], REG_K, table->id);
    QCOMPARE(table->storedSegments().size(), 2);
    QCOMPARE(int(table->unit), unit);

    // Cancelled: operands unchanged, plane and start address kept from the instruction.
    operands = {reg(REG_K, 5), instructionOperand(REG_D, 40), reg(REG_K, 8), reg(REG_K, 9)};
    editor.play(false);
    QVERIFY(!table->edit(operands));
    QCOMPARE(int(table->plane), 5);
    QCOMPARE(table->startAddr.nAddr, 40);
    verifyKindAndNumber(operands[2], REG_K, 8);
    verifyKindAndNumber(operands[3], REG_K, 9);
}

void TestMotionTableEdit::segmentsToEditOfDamagedTable()
{
    // A table holding only its end marker opens on a fresh segment of its kind.
    for (const int code : {224, 225, 231, 232}) {
        std::unique_ptr<InterpolationTableData> table(
            static_cast<InterpolationTableData*>(createPulseTable(qint16(code))));
        table->setSegments({});
        QVERIFY(table->segments().isEmpty());
        const QVector<stPolylineSegment> toEdit = table->segmentsToEdit();
        QCOMPARE(toEdit.size(), 1);
        QCOMPARE(int(toEdit[0].segmentKind), code == 224 || code == 231 ? 0 : 1);
        QCOMPARE(toEdit[0].endX.bFloat, table->unit == 0);
        QVERIFY(table->segments().isEmpty()); // the table itself is untouched
    }
}

void TestMotionTableEdit::cam_data()
{
    QTest::addColumn<int>("counterOperand");
    QTest::addColumn<int>("counter");
    QTest::newRow("CV240 is taken") << 240 << 240;
    QTest::newRow("CV235 is taken") << 235 << 235;
    QTest::newRow("CV234 keeps the table's") << 234 << 235;
    QTest::newRow("CV10 keeps the table's") << 10 << 235;
}

void TestMotionTableEdit::cam()
{
    QFETCH(int, counterOperand);
    QFETCH(int, counter);
    EditorPlayer editor;
    ZelPulseTableDataOfCam table(nullptr);
    Operands operands = {instructionOperand(REG_CV, counterOperand, 4), reg(REG_K, 0),
                         reg(REG_K, 0)};
    editor.play(false);
    QVERIFY(!table.edit(operands));
    QCOMPARE(table.counter, counter);
    verifyKindAndNumber(operands[0], REG_CV, counterOperand);

    editor.play(true, [](ZelPulseTableData* t) {
        static_cast<ZelPulseTableDataOfCam*>(t)->setRows(QVector<stCamRow>(5));
    });
    QVERIFY(table.edit(operands));
    verifyKindAndNumber(operands[0], REG_CV, counter);
    verifyKindAndNumber(operands[1], REG_K, 5);
    verifyKindAndNumber(operands[2], REG_K, table.id);
    QCOMPARE(operands[0].strVarName, QStringLiteral("name"));
}

void TestMotionTableEdit::zrnr()
{
    EditorPlayer editor;
    ZelPulseTableDataOfZRNR table(nullptr);
    Operands operands = {instructionOperand(REG_K, 100), instructionOperand(REG_D, 5),
                         instructionOperand(REG_Y, 0, 1), instructionOperand(REG_Y, 1, 1),
                         reg(REG_K, 0)};
    const Operands instruction = operands;
    editor.play(false, [](ZelPulseTableData* t) {
        auto* z = static_cast<ZelPulseTableDataOfZRNR*>(t);
        QCOMPARE(z->runSpeed.nAddr, 100);
        QCOMPARE(z->regressionSpeed.strVarName, QStringLiteral("name")); // whole copies
    });
    QVERIFY(!table.edit(operands));
    for (int i = 0; i < 5; ++i)
        verifyKindAndNumber(operands[i], instruction[i].eRegType, instruction[i].nAddr);

    editor.play(true, [](ZelPulseTableData* t) {
        auto* z = static_cast<ZelPulseTableDataOfZRNR*>(t);
        z->runSpeed = reg(REG_D, 100);
        z->regressionSpeed = reg(REG_K, 500);
        z->pulseOutput = reg(REG_Y, 4);
        z->pulseDirection = reg(REG_Y, 5);
    });
    QVERIFY(table.edit(operands));
    verifyKindAndNumber(operands[0], REG_D, 100);
    verifyKindAndNumber(operands[1], REG_K, 500);
    verifyKindAndNumber(operands[2], REG_Y, 4);
    verifyKindAndNumber(operands[3], REG_Y, 5);
    verifyKindAndNumber(operands[4], REG_K, table.id);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(operands[i].nWidth, instruction[i].nWidth);
        QCOMPARE(operands[i].strVarName, QStringLiteral("name"));
        QVERIFY(operands[i].bUnsigned);
    }
}

void TestMotionTableEdit::keypf()
{
    EditorPlayer editor;
    ZelPulseTableDataOfKeypf table(nullptr);
    table.id = 1234567;
    // The plane is the low 8 bits of operand 0, kept when the editor is cancelled.
    Operands operands = {reg(REG_K, 0x102), reg(REG_K, 9), reg(REG_K, 0)};
    editor.play(false);
    QVERIFY(!table.edit(operands));
    QCOMPARE(int(table.plane), 2);
    verifyKindAndNumber(operands[0], REG_K, 0x102);
    verifyKindAndNumber(operands[1], REG_K, 9);

    editor.play(true, [](ZelPulseTableData* t) {
        static_cast<ZelPulseTableDataOfKeypf*>(t)->setRows(QVector<stKeypfRow>(7));
    });
    operands = {instructionOperand(REG_D, 2), instructionOperand(REG_D, 0),
                instructionOperand(REG_D, 0)};
    QVERIFY(table.edit(operands));
    verifyKindAndNumber(operands[0], REG_K, 2);
    verifyKindAndNumber(operands[1], REG_K, 7);
    verifyKindAndNumber(operands[2], REG_K, 1234567);
    QCOMPARE(operands[1].strVarName, QStringLiteral("name"));
}

void TestMotionTableEdit::planeSystemHasNoEdit()
{
    EditorPlayer editor;
    editor.play(true);
    ZelPulseTableDataOfPlaneSYS table(1, nullptr);
    Operands operands(6, reg(REG_K, 1));
    QVERIFY(!table.edit(operands));
    QVERIFY(table.showView());
    QCOMPARE(editor.runs, 0);
}

QTEST_MAIN(TestMotionTableEdit)
#include "tst_motiontableedit.moc"

// Cell classes: factory by instruction code, default operand layouts and flags, clone,
// operand set-up rules and the base-class behaviour shared by every cell.

#include <QtTest>

#include <memory>

#include "common/CellMetrics.h"
#include "common/InstructionCodes.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"
#include "ladder/ExpGraph.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandSetup.h"
#include "settings/ModbusTableList.h"

namespace {

using CellPtr = std::unique_ptr<GraphIOElemBase>;

// Builds one operand from a register kind, number and width, leaving every other field as a
// default-constructed stGraphIOElemVar has it. The tests use it to hand cells concrete operands
// and to compare widths after setOperands.
stGraphIOElemVar reg(ePLCRegType kind, int n, quint32 width = 2)
{
    stGraphIOElemVar v;
    v.eRegType = kind;
    v.nAddr = n;
    v.nWidth = width;
    return v;
}

// Layout text of a cell: widths, presets as K<value>:<width>, e.g. "4,1,1,K1:4".
QString layoutOf(const GraphIOElemBase *c)
{
    // A preset (REG_K) prints its number and width, an unassigned slot prints only its width, and
    // any other register prints "?". The expected layouts below never contain "?", so a new cell
    // must hold only empty slots and K presets. For example, empty slots of widths 4, 1 and 1
    // followed by K1 of width 4 give "4,1,1,K1:4".
    QStringList parts;
    for (const stGraphIOElemVar &v : c->elemVars) {
        if (v.eRegType == REG_K)
            parts << QStringLiteral("K%1:%2").arg(v.nAddr).arg(v.nWidth);
        else if (v.eRegType == REG_NONE)
            parts << QString::number(v.nWidth);
        else
            parts << QStringLiteral("?");
    }
    return parts.join(QLatin1Char(','));
}

// Flags as one letter per operand: f float, u unsigned, b both, - none.
QString flagsOf(const GraphIOElemBase *c)
{
    // The letter 'b' marks an operand that is both float and unsigned. No expected flag string
    // below contains 'b', so any cell that sets both flags fails its row.
    QString s;
    for (const stGraphIOElemVar &v : c->elemVars)
        s += v.bFloat ? (v.bUnsigned ? 'b' : 'f') : (v.bUnsigned ? 'u' : '-');
    return s;
}

} // namespace

class tst_cells : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function. It restores the edit mode, display mode, zoom
    // and cell height, because newCellAndBaseAnswers sets the zoom to 0.8 and geometry leaves
    // g_cellHeight at the comment row height. Without this reset, results would depend on the
    // order the tests run in.
    void init()
    {
        g_editMode = EDITMODE_WRITE;
        g_displayMode = DISPLAY_NORMAL;
        setZoomScale(1.0f);
        g_cellHeight = g_rowHeight;
    }

    // Each *_data slot fills a table of rows. Qt Test then runs the slot of the same name once per
    // row, and that slot reads the columns with QFETCH.
    void factoryLayouts_data();
    void factoryLayouts();
    void everyMappedCodeBuildsItsClass();
    void unknownTypesBuildNothing();
    void clonesEqualSource_data();
    void clonesEqualSource();
    void compareContacts();
    void setOperandsRules_data();
    void setOperandsRules();
    void codePredicates_data();
    void codePredicates();
    void flagsOfLooseOperands();
    void newCellAndBaseAnswers();
    void clearAndUpdateValues();
    void geometry();
    void expressionNodes();
    void positionOrder();
    void boxNames();
};

// Each row pairs an instruction code with the class type the factory must report. That type is the
// code divided by 50 in integers: 9651 / 50 = 193 and 10539 / 50 = 210. An empty layout and an
// empty flag string mean the cell has no operands.
void tst_cells::factoryLayouts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("flags");

    struct Row { int code; int type; const char *layout; const char *flags; };
    // There are three blocks of rows: the instructions checked first, then the remaining named
    // codes, then codes inside a family's range that the family does not list. Those last codes
    // must still build a cell, with the family's fall-back layout.
    static const Row rows[] = {
        {51, 1, "1", "-"}, {56, 1, "1", "-"}, {57, 1, "", ""}, {58, 1, "", ""}, {59, 1, "", ""},
        {9651, 193, "1", "-"}, {9652, 193, "1", "-"}, {9653, 193, "1,2", "--"},
        {9656, 193, "1,2", "--"}, {9657, 193, "1", "-"}, {9658, 193, "1", "-"},
        {9801, 196, "2,4", "--"}, {9802, 196, "4,2", "--"}, {9803, 196, "4,4", "-f"},
        {9804, 196, "2,2", "--"}, {9805, 196, "2,2", "--"}, {9806, 196, "4,4", "f-"},
        {9807, 196, "4,4", "f-"},
        {9851, 197, "2,2", "--"}, {9852, 197, "4,4", "--"}, {9853, 197, "2,2,2", "---"},
        {9858, 197, "4,4,4", "---"},
        {9901, 198, "2,2", "--"}, {9902, 198, "4,4", "--"}, {9903, 198, "4,4", "ff"},
        {9904, 198, "2,2,2", "---"}, {9905, 198, "4,4,4", "---"},
        {9951, 199, "4,4,4", "fff"}, {9955, 199, "4,4", "ff"}, {9961, 199, "4,4", "ff"},
        {9962, 199, "4,4,2", "fff"},
        {10001, 200, "2,2,2", "---"}, {10002, 200, "4,4,4", "---"}, {10005, 200, "2,2,4", "---"},
        {10011, 200, "2,2", "--"}, {10012, 200, "4,4", "--"}, {10017, 200, "2,2,2", "---"},
        {10018, 200, "4,4,2", "---"},
        {10051, 201, "2,2", "--"}, {10053, 201, "2,2", "--"},
        {10101, 202, "2,2", "--"}, {10103, 202, "2,2", "--"},
        {10201, 204, "2", "-"}, {10202, 204, "", ""}, {10206, 204, "2,2,2", "---"},
        {10207, 204, "2,2,2", "---"}, {10209, 204, "", ""}, {10210, 204, "2", "-"},
        {10251, 205, "2,2,2", "---"}, {10252, 205, "4,4,4", "---"}, {10259, 205, "2,2,2,2", "----"},
        {10301, 206, "2,2", "--"}, {10302, 206, "2", "-"}, {10303, 206, "", ""},
        {10304, 206, "", ""},
        {10351, 207, "2", "-"}, {10354, 207, "2", "-"},
        {10400, 208, "2,2,2", "---"}, {10450, 209, "2,2,2,2,2,2", "------"},
        {10501, 210, "4,1", "uu"}, {10510, 210, "2,1", "uu"}, {10503, 210, "4,4,1", "uuu"},
        {10512, 210, "2,2,1", "uuu"}, {10505, 210, "4,4,1,1", "uuuu"},
        {10518, 210, "4,4,1,1", "----"}, {10517, 210, "2,2,1,1", "----"},
        {10521, 210, "2,2,1,1", "uuuu"}, {10506, 210, "1", "u"}, {10523, 210, "4,1,1", "uuu"},
        {10540, 210, "4,1,1", "---"}, {10538, 210, "2,1,1", "---"}, {10541, 210, "2,4,4", "---"},
        {10526, 210, "4,4,1,1,1", "uuuuu"}, {10539, 210, "4,4,1,1,K1:4", "-----"},
        {10527, 210, "4,1,1,K1:4", "----"}, {10528, 210, "2,4,K0:2,K1:4", "----"},
        {10536, 210, "2,4,K0:2,K1:4", "----"}, {10532, 210, "K-1:4,1", "--"},
        {10533, 210, "2", "-"}, {10537, 210, "2", "-"},
        {10525, 210, "", ""}, {10515, 210, "", ""}, {10516, 210, "", ""}, {10529, 210, "", ""},
        {10551, 211, "4,4", "--"}, {10552, 211, "4,2,2,4", "----"}, {10553, 211, "4,K0:2,4", "---"},
        {10601, 212, "4,4", "ff"}, {10602, 212, "4,4,4", "fff"}, {10603, 212, "2,4", "--"},
        {10604, 212, "2,2,2", "---"}, {10606, 212, "4,4,4", "fff"}, {10607, 212, "2,2,2,2", "----"},
        {10609, 212, "4,4,4,4", "ffff"}, {10610, 212, "2,2", "--"}, {10614, 212, "4,4", "ff"},
        {10617, 212, "2,2,2,2,2", "-----"}, {10618, 212, "2,2,2", "---"},
        {10619, 212, "4,4,4", "---"},
        {10651, 213, "2,2,2", "---"}, {10652, 213, "2,2,2", "---"},
        // the remaining named codes, so that every instruction has its row
        {52, 1, "1", "-"}, {53, 1, "1", "-"}, {54, 1, "1", "-"}, {55, 1, "1", "-"},
        {9654, 193, "1,2", "--"}, {9655, 193, "1,2", "--"},
        {9854, 197, "4,4,4", "---"}, {9855, 197, "2,2,2", "---"}, {9856, 197, "4,4,4", "---"},
        {9857, 197, "2,2,2", "---"},
        {9952, 199, "4,4,4", "fff"}, {9953, 199, "4,4,4", "fff"}, {9954, 199, "4,4,4", "fff"},
        {9956, 199, "4,4", "ff"}, {9957, 199, "4,4", "ff"}, {9958, 199, "4,4", "ff"},
        {9959, 199, "4,4", "ff"}, {9960, 199, "4,4", "ff"},
        {10003, 200, "2,2,2", "---"}, {10004, 200, "4,4,4", "---"}, {10006, 200, "2,2,2", "---"},
        {10007, 200, "4,4,4", "---"}, {10008, 200, "2,2,2", "---"}, {10009, 200, "2,2,2", "---"},
        {10010, 200, "4,4,4", "---"}, {10013, 200, "2,2", "--"}, {10014, 200, "4,4", "--"},
        {10015, 200, "2,2", "--"}, {10016, 200, "4,4", "--"},
        {10052, 201, "2,2", "--"}, {10102, 202, "2,2", "--"},
        {10203, 204, "2", "-"}, {10204, 204, "2", "-"}, {10205, 204, "2", "-"}, {10208, 204, "2", "-"},
        {10253, 205, "2,2,2", "---"}, {10254, 205, "4,4,4", "---"}, {10255, 205, "2,2,2", "---"},
        {10256, 205, "4,4,4", "---"}, {10257, 205, "2,2,2", "---"}, {10258, 205, "4,4,4", "---"},
        {10260, 205, "2,2,2,2", "----"},
        {10352, 207, "2", "-"}, {10353, 207, "2", "-"},
        {10502, 210, "4,4,1", "uuu"}, {10504, 210, "4,4,1", "uuu"}, {10507, 210, "1", "u"},
        {10508, 210, "2,2,1,1", "uuuu"}, {10509, 210, "4,4,1,1", "uuuu"}, {10511, 210, "2,2,1", "uuu"},
        {10513, 210, "2,2,1", "uuu"}, {10514, 210, "2,2,1,1", "uuuu"}, {10519, 210, "2,2,1,1", "----"},
        {10520, 210, "4,4,1,1", "----"}, {10522, 210, "4,4,1,1", "uuuu"}, {10524, 210, "4,1,1", "uuu"},
        {10530, 210, "2,4,K0:2,K1:4", "----"}, {10531, 210, "2,4,K0:2,K1:4", "----"},
        {10534, 210, "2,4,K0:2,K1:4", "----"}, {10535, 210, "2,4,K0:2,K1:4", "----"},
        {10605, 212, "4,4,4", "---"}, {10608, 212, "4,4,4,4", "----"}, {10611, 212, "4,4", "--"},
        {10612, 212, "2,2", "--"}, {10613, 212, "4,4", "--"}, {10615, 212, "2,2", "--"},
        {10616, 212, "4,4", "--"},
        // codes of a family's range that the family does not list: the fall-back layouts
        {9808, 196, "2,2", "--"}, {9906, 198, "4,4", "--"}, {9963, 199, "4,4", "ff"},
        {10060, 201, "2,2", "--"}, {10104, 202, "2,2", "--"}, {10211, 204, "", ""},
        {10261, 205, "2,2,2", "---"}, {10401, 208, "2,2,2", "---"}, {10451, 209, "2,2,2,2,2,2", "------"},
        {10554, 211, "", ""}, {10620, 212, "", ""}, {10653, 213, "2,2,2", "---"},
        {9659, 193, "1,2", "--"},
    };
    // Each row is named by its code, so a failure names the instruction that broke.
    for (const Row &r : rows)
        QTest::addRow("%d", r.code) << r.code << r.type << QString::fromLatin1(r.layout)
                                     << QString::fromLatin1(r.flags);
}

void tst_cells::factoryLayouts()
{
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(QString, layout);
    QFETCH(QString, flags);
    // The factory receives title "NAME", position (3, 4) and no canvas. The unique_ptr owns the
    // cell and deletes it at the end of each row.
    CellPtr c(createCellForCode(code, QStringLiteral("NAME"), 3, 4, nullptr));
    // A null result means the factory has no class for this code.
    QVERIFY(c);
    QCOMPARE(c->elemType(), type);
    QCOMPARE(c->code(), code);
    QCOMPARE(layoutOf(c.get()), layout);
    QCOMPARE(flagsOf(c.get()), flags);
    QCOMPARE(c->title, QStringLiteral("NAME"));
    // nodeKind depends only on the type: types below 128 answer 1, others 3. So code 51 (type 1)
    // answers 1 and code 9651 (type 193) answers 3.
    QCOMPARE(c->nodeKind(), type < 128 ? 1 : 3);
    QVERIFY(!c->optionFlag());
    QCOMPARE(c->posX, 3);
    QCOMPARE(c->posY, 4);
}

void tst_cells::everyMappedCodeBuildsItsClass()
{
    // Each key of the standard map is an instruction name. Each value carries the instruction code
    // in its low 16 bits and, for compare contacts, a compare mode above them.
    const OrderMap &map = standardOrderMap();
    QVERIFY(!map.isEmpty());
    for (auto it = map.begin(); it != map.end(); ++it) {
        // Example: 327883 = 5 × 65536 + 203, so low is 203 and the mode read below is 327883 >> 16
        // = 5.
        const int low = it.value() & 0xFFFF;
        CellPtr c(createCellForCode(it.value(), it.key(), 0, 0, nullptr));
        QVERIFY2(c, qPrintable(it.key()));
        // The map's values must agree with the factory's rule that the class type is the code
        // divided by 50.
        QCOMPARE(c->elemType(), low / 50);
        QCOMPARE(c->code(), low);
        // The name passed in, here the map key, must come back unchanged as the cell's name.
        QCOMPARE(c->name, it.key());
        // Only compare cells keep the high half of the value, as compareMode. For every other
        // class the high half is ignored.
        if (low / 50 == ELEM_COMPARE)
            QCOMPARE(static_cast<CompareElem *>(c.get())->compareMode, it.value() >> 16);
    }
}

void tst_cells::unknownTypesBuildNothing()
{
    // Each type gets the first code of its family range (type × 50). None of these types has a
    // cell class, including 63, the line head's own type. Negative and very large types must also
    // return null rather than a cell.
    for (int type : {0, 5, 63, 128, 192, 194, 195, 203, 214, 215, -1, 100000})
        QVERIFY2(!createCellOfType(type, QString(), 0, 0, nullptr, type * 50), qPrintable(QString::number(type)));
    // wires and empty cells ignore the stored name and code
    CellPtr w(createCellOfType(ELEM_HLINE, QStringLiteral("junk"), 1, 2, nullptr, 77));
    // A wire built from a type drops the stored name and code: it reports code 0 and an empty name
    // and title although "junk" and 77 were passed.
    QCOMPARE(w->elemType(), int(ELEM_HLINE));
    QCOMPARE(w->code(), 0);
    QVERIFY(w->name.isEmpty());
    QVERIFY(w->title.isEmpty());
    CellPtr n(createCellOfType(ELEM_NULL, QStringLiteral("junk"), 1, 2, nullptr, 77));
    QCOMPARE(n->elemType(), int(ELEM_NULL));
    // Empty cells and line heads answer nodeKind 131, unlike the 1 or 3 of instruction cells.
    QCOMPARE(n->nodeKind(), 131);
    LineHeadNode head(0, 0, nullptr);
    QCOMPARE(head.elemType(), 63);
    QCOMPARE(head.nodeKind(), 131);
    // Cloning a line head returns null, so callers that clone a row must handle a null result.
    QVERIFY(!head.clone());
}

void tst_cells::clonesEqualSource_data()
{
    QTest::addColumn<int>("code");
    // The list includes compare palette codes, whose compare mode sits above bit 16: 65737 = 65536
    // + 201 (mode 1) and 327883 = 5 × 65536 + 203 (mode 5).
    for (int code : {51, 59, 65737, 327883, 9653, 9803, 10051, 10103, 10206, 10450, 10539, 10553})
        QTest::addRow("%d", code) << code;
}

// The source gets distinct operands, values, position, column, link and visit state, plus timer
// extras. The clone must copy the code, name, canvas, coordinates and operands, and return the
// rest to the state of a new cell.
void tst_cells::clonesEqualSource()
{
    QFETCH(int, code);
    // The canvas is declared before both cells, so it is destroyed after them and outlives every
    // pointer the cells keep to it.
    QPaintrArea canvas;
    CellPtr src(createCellForCode(code, QStringLiteral("N"), 40, 50, &canvas));
    QVector<stGraphIOElemVar> ops = src->operands();
    for (int i = 0; i < ops.size(); ++i) {
        // Each operand keeps its default width but becomes D100, D101 and so on. The value {1, 2}
        // lets the clone's copy of values be checked.
        ops[i] = reg(REG_D, 100 + i, ops[i].nWidth);
        ops[i].vecValue = {1, 2};
    }
    src->setOperands(ops);
    src->positionId = 3002;
    src->column = 4;
    src->downLinked = true;
    src->setVisited(true);
    if (auto *t = dynamic_cast<TimerElem *>(src.get())) {
        t->auxText1 = QStringLiteral("x");
        t->auxValue2 = 9;
    }

    CellPtr c(src->clone());
    QVERIFY(c);
    QCOMPARE(typeid(*c), typeid(*src));
    QCOMPARE(c->code(), src->code());
    QCOMPARE(c->name, src->name);
    // The clone's title is compared with the source's name, not the source's title.
    QCOMPARE(c->title, src->name);
    QCOMPARE(c->posX, 40);
    QCOMPARE(c->posY, 50);
    QCOMPARE(c->canvas, &canvas);
    // Position id and column go back to 0 even though the source has 3002 and 4, so a clone must
    // be placed again before it can be sorted.
    QCOMPARE(c->positionId, 0);
    QCOMPARE(c->column, 0);
    QVERIFY(!c->downLinked && !c->isVisited() && !c->optionFlag());
    // A clone is linked to no neighbour and to no expression node.
    QVERIFY(!c->leftElem && !c->rightElem && !c->upElem && !c->downElem && !c->graphNode);
    QCOMPARE(c->elemVars.size(), src->elemVars.size());
    for (int i = 0; i < c->elemVars.size(); ++i) {
        const stGraphIOElemVar &a = c->elemVars[i], &b = src->elemVars[i];
        QCOMPARE(a.eRegType, b.eRegType);
        QCOMPARE(a.nAddr, b.nAddr);
        QCOMPARE(a.nWidth, b.nWidth);
        QCOMPARE(a.bFloat, b.bFloat);
        QCOMPARE(a.bUnsigned, b.bUnsigned);
        QCOMPARE(a.vecValue, b.vecValue);
    }
    // The timer's extra text and value set on the source are not carried over: the clone has them
    // empty and zero.
    if (auto *t = dynamic_cast<TimerElem *>(c.get())) {
        QVERIFY(t->auxText1.isEmpty());
        QCOMPARE(t->auxValue2, 0);
    }
    // The compare mode is carried over, so a cloned F< stays F<.
    if (auto *cmp = dynamic_cast<CompareElem *>(c.get()))
        QCOMPARE(cmp->compareMode, static_cast<CompareElem *>(src.get())->compareMode);
}

void tst_cells::compareContacts()
{
    // Compare cells built directly take the code and mode as separate arguments. Code 202 gives
    // two width-4 operands, 203 float flags, and 201 two width-2 operands.
    CompareElem d(QStringLiteral("D<="), 0, 0, nullptr, 202, 3);
    QCOMPARE(d.code(), 202);
    QCOMPARE(d.compareMode, 3);
    QCOMPARE(layoutOf(&d), QStringLiteral("4,4"));
    QCOMPARE(flagsOf(&d), QStringLiteral("--"));
    CompareElem f(QStringLiteral("F<"), 0, 0, nullptr, 203, 5);
    QCOMPARE(flagsOf(&f), QStringLiteral("ff"));
    CompareElem w(QStringLiteral("W="), 0, 0, nullptr, 201, 0);
    QCOMPARE(layoutOf(&w), QStringLiteral("2,2"));

    // A wire cloned from an existing object keeps its name "wire", unlike a wire built by
    // createCellOfType.
    HLineElem h(QStringLiteral("wire"), 1, 1, nullptr);
    CellPtr hc(h.clone());
    QVERIFY(dynamic_cast<HLineElem *>(hc.get()));
    QCOMPARE(hc->code(), 0);
    QCOMPARE(hc->name, QStringLiteral("wire"));
    QVERIFY(hc->elemVars.isEmpty());
}

// Each row gives a code, the operands handed to setOperands, and the widths and flags the cell
// must hold afterwards. Widths follow the code's rules and the registers, not the widths passed
// in. For example, CTU with CV5 and K10, both passed as width 4, ends as 2,2, while CV200 with
// K100000 ends as 4,4.
void tst_cells::setOperandsRules_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<stGraphIOElemVar>>("in");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QString>("flags");

    // The lambda turns a brace list into the QVector the "in" column holds.
    auto ops = [](std::initializer_list<stGraphIOElemVar> l) { return QVector<stGraphIOElemVar>(l); };
    // These operands carry flags before the call, so the rows show which flags a code keeps and
    // which it clears. ADD keeps float on the first operand and clears unsigned on the second,
    // giving "f--".
    stGraphIOElemVar preFloat = reg(REG_D, 4);
    preFloat.bFloat = true;
    stGraphIOElemVar preUnsigned = reg(REG_D, 5);
    preUnsigned.bUnsigned = true;

    QTest::newRow("CTU CV5 K10") << 10101 << ops({reg(REG_CV, 5, 4), reg(REG_K, 10, 4)}) << "2,2" << "--";
    QTest::newRow("CTU CV200 K100000") << 10101 << ops({reg(REG_CV, 200), reg(REG_K, 100000)}) << "4,4" << "--";
    QTest::newRow("CTD CV5 CV250") << 10102 << ops({reg(REG_CV, 5), reg(REG_CV, 250)}) << "2,2" << "--";
    QTest::newRow("CTUD CV210 K100") << 10103 << ops({reg(REG_CV, 210), reg(REG_K, 100)}) << "4,4" << "--";
    // With the counter as the second operand, all three operands end at width 2.
    QTest::newRow("CTU set value is the second operand") << 10101 << ops({reg(REG_K, 5), reg(REG_CV, 250), reg(REG_CV, 5, 4)}) << "2,2,2" << "---";
    QTest::newRow("CTU D0 CV250") << 10101 << ops({reg(REG_D, 0), reg(REG_CV, 250)}) << "2,4" << "--";
    QTest::newRow("MOV D0 CV250") << 9901 << ops({reg(REG_D, 0), reg(REG_CV, 250)}) << "2,4" << "--";
    QTest::newRow("MOV CV5 D0 width 4") << 9901 << ops({reg(REG_CV, 5, 4), reg(REG_D, 0, 4)}) << "2,4" << "--";
    QTest::newRow("ADDF") << 9951 << ops({reg(REG_D, 0, 4), reg(REG_D, 2, 4), reg(REG_D, 4, 4)}) << "4,4,4" << "fff";
    QTest::newRow("ADD keeps float, clears unsigned") << 10001 << ops({preFloat, preUnsigned, reg(REG_D, 6)}) << "2,2,2" << "f--";
    // A single operand of DTOF loses its unsigned flag and gains no float flag, which only the
    // second operand of DTOF gets.
    QTest::newRow("DTOF one operand") << 9803 << ops({preUnsigned}) << "2" << "-";
    QTest::newRow("DTOF two operands") << 9803 << ops({reg(REG_D, 0, 4), reg(REG_D, 2, 4)}) << "4,4" << "-f";
    QTest::newRow("TRUNC") << 9807 << ops({reg(REG_D, 0), reg(REG_D, 10)}) << "4,4" << "f-";
    QTest::newRow("ROUND one operand") << 9806 << ops({reg(REG_D, 0)}) << "4" << "f";
    QTest::newRow("PLSY") << 10512 << ops({reg(REG_K, 1000), reg(REG_D, 0), reg(REG_Y, 0, 1)}) << "2,2,1" << "uuu";
    QTest::newRow("DRVI") << 10517 << ops({preUnsigned, reg(REG_K, 1000), reg(REG_Y, 0, 1), reg(REG_Y, 1, 1)}) << "2,2,1,1" << "----";
    QTest::newRow("PID") << 10450 << ops({reg(REG_D, 0, 4), reg(REG_D, 2, 4), reg(REG_D, 4, 1), reg(REG_D, 6), reg(REG_D, 8), reg(REG_D, 10, 4)}) << "2,2,2,2,2,2" << "------";
    QTest::newRow("FACT") << 10603 << ops({reg(REG_D, 0, 4), reg(REG_D, 2, 2)}) << "2,4" << "--";
    QTest::newRow("FACT one operand") << 10603 << ops({reg(REG_D, 0, 4)}) << "4" << "-";
    QTest::newRow("float compare") << 203 << ops({reg(REG_D, 0, 4), reg(REG_K, 1, 4)}) << "4,4" << "ff";
    // An empty operand list leaves the cell with no operands at all.
    QTest::newRow("empty") << 10101 << ops({}) << "" << "";
}

// Widths are collected by hand because layoutOf prints "?" for the D, CV and Y registers these
// rows assign.
void tst_cells::setOperandsRules()
{
    QFETCH(int, code);
    QFETCH(QVector<stGraphIOElemVar>, in);
    QFETCH(QString, widths);
    QFETCH(QString, flags);
    CellPtr c(createCellForCode(code, QString(), 0, 0, nullptr));
    c->setOperands(in);
    QStringList w;
    for (const stGraphIOElemVar &v : c->elemVars)
        w << QString::number(v.nWidth);
    QCOMPARE(w.join(QLatin1Char(',')), widths);
    QCOMPARE(flagsOf(c.get()), flags);

    // Storing the cell's own operands again changes nothing.
    const QVector<stGraphIOElemVar> once = c->operands();
    // Feeding the cell's own operands back must be idempotent, so setOperands applied twice gives
    // the same widths and flags as once.
    c->setOperands(once);
    QCOMPARE(c->elemVars.size(), once.size());
    for (int i = 0; i < once.size(); ++i) {
        QCOMPARE(c->elemVars[i].nWidth, once[i].nWidth);
        QCOMPARE(c->elemVars[i].bFloat, once[i].bFloat);
        QCOMPARE(c->elemVars[i].bUnsigned, once[i].bUnsigned);
    }
}

// The rows probe the edges of the float block: 9949 is not float, while 9950, 9962 and 9999 are,
// and 10000 is not. They also probe the unsigned codes around 10500, where neighbours such as
// 10517 and 10520 are signed.
void tst_cells::codePredicates_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("isUnsigned");
    const struct { int code; bool f; bool u; } rows[] = {
        {9949, false, false}, {9950, true, false}, {9962, true, false}, {9999, true, false},
        {10000, false, false}, {201, false, false}, {202, false, false}, {203, true, false},
        {65739, true, false}, // a float compare's palette code: judged by its low 16 bits
        {9803, false, false}, {9805, false, false}, {9806, true, false}, {9807, true, false},
        {9902, false, false}, {9903, true, false}, {10601, true, false}, {10602, true, false},
        {10603, false, false}, {10606, true, false}, {10609, true, false}, {10614, true, false},
        {10613, false, false}, {10500, false, false}, {10501, false, true}, {10516, false, true},
        {10517, false, false}, {10520, false, false}, {10521, false, true}, {10526, false, true},
        {10527, false, false}, {10539, false, false}, {10512 + 65536, false, true},
    };
    for (const auto &r : rows)
        QTest::addRow("%d", r.code) << r.code << r.f << r.u;
}

void tst_cells::codePredicates()
{
    QFETCH(int, code);
    QFETCH(bool, isFloat);
    QFETCH(bool, isUnsigned);
    // The cast keeps only the low 16 bits. So 65739 is judged as 203 (float), and 10512 + 65536 is
    // judged as 10512 (unsigned).
    QCOMPARE(isFloatCode(quint16(code)), isFloat);
    QCOMPARE(isUnsignedCode(quint16(code)), isUnsigned);
}

// Operands that belong to no cell (decoded instructions) get the flags of their code but keep
// their widths, whatever the code's width rules.
void tst_cells::flagsOfLooseOperands()
{
    // The first operand starts unsigned, so the call below must clear that flag when it sets
    // float.
    stGraphIOElemVar u = reg(REG_D, 0);
    u.bUnsigned = true;
    QVector<stGraphIOElemVar> ops{u, reg(REG_D, 2)};
    // With code 65739 (low bits 203), both operands become float, unsigned is cleared, and width 2
    // is kept even though setOperands gives 4,4 for code 203.
    applyOperandFlags(65739, ops); // F<>
    QVERIFY(ops[0].bFloat && ops[1].bFloat && !ops[0].bUnsigned);
    QCOMPARE(ops[0].nWidth, 2u);

    ops = {reg(REG_D, 0, 4), reg(REG_D, 2, 4)};
    applyOperandFlags(9803, ops); // DTOF
    QVERIFY(!ops[0].bFloat && ops[1].bFloat);

    // CTU would widen CV200 to 4 through setOperands, but here both widths stay 2.
    ops = {reg(REG_CV, 200, 2), reg(REG_K, 5, 2)};
    applyOperandFlags(10101, ops); // CTU: no widths
    QCOMPARE(ops[0].nWidth, 2u);
    QCOMPARE(ops[1].nWidth, 2u);
    ops = {reg(REG_D, 0, 4), reg(REG_D, 2, 4)};
    applyOperandFlags(10450, ops); // PID: no widths
    QCOMPARE(ops[0].nWidth, 4u);
    // The same operands pass through a second code: PLSY sets unsigned on both, on top of what PID
    // left.
    applyOperandFlags(10512, ops); // PLSY
    QVERIFY(ops[0].bUnsigned && ops[1].bUnsigned);
}

void tst_cells::newCellAndBaseAnswers()
{
    // The zoom is global and is read when a cell is built, so the contact below records 0.8.
    setZoomScale(0.8f);
    BitLogical c(QStringLiteral("LD"), 1, 2, nullptr, 51);
    QCOMPARE(c.zoom, 0.8f);
    QCOMPARE(c.positionId, 0);
    QCOMPARE(c.column, 0);
    QVERIFY(!c.leftElem && !c.rightElem && !c.upElem && !c.downElem);
    QVERIFY(!c.optionFlag() && !c.checkMark && !c.isInGraph() && !c.isVisited() && !c.downLinked);
    // A new contact holds one empty operand slot of width 1.
    QCOMPARE(c.elemVars.size(), 1);
    QCOMPARE(c.elemVars[0].eRegType, REG_NONE);
    QCOMPARE(c.elemVars[0].nWidth, 1u);
    HLineElem h(QString(), 0, 0, nullptr);
    QVERIFY(h.elemVars.isEmpty());
    // A wire has no operands yet still answers ilCode at position 0.
    QCOMPARE(h.ilCode(0), 244);
}

void tst_cells::clearAndUpdateValues()
{
    NullElem empty(QString(), 0, 0, nullptr);
    // Clearing a cell with no operands leaves it with none.
    empty.clearValues();
    QVERIFY(empty.elemVars.isEmpty());

    MBUSElem box(QStringLiteral("MBUS"), 0, 0, nullptr, 10400);
    box.setOperands({reg(REG_D, 1), reg(REG_K, 0), reg(REG_M, 3)});
    // Clearing sets every operand's value to a single zero byte.
    box.clearValues();
    for (const stGraphIOElemVar &v : box.elemVars)
        QCOMPARE(v.vecValue, QVector<quint8>{0});

    QVector<stGraphIOElemVar> values = box.operands();
    values[0].vecValue = {0x12, 0x34};
    values[1].nAddr = 5;           // another number: not taken
    values[1].vecValue = {9, 9};
    values[2].vecValue.clear();    // no value: not taken
    // Values are taken one by one. Operand 0 matches and takes its bytes. Operand 1 names another
    // register number and operand 2 has no value, so both keep their zero byte.
    box.updateValues(values);
    QCOMPARE(box.elemVars[0].vecValue, (QVector<quint8>{0x12, 0x34}));
    QCOMPARE(box.elemVars[1].vecValue, QVector<quint8>{0});
    QCOMPARE(box.elemVars[2].vecValue, QVector<quint8>{0});

    values[2].vecValue = {1};
    // Two values for three operands: the lengths differ, so the cell keeps every value, including
    // operand 2's zero.
    box.updateValues(values.mid(0, 2)); // another length: nothing
    QCOMPARE(box.elemVars[2].vecValue, QVector<quint8>{0});
    // An empty list also changes nothing, so the bytes taken earlier stay.
    box.updateValues({});
    QCOMPARE(box.elemVars[0].vecValue, (QVector<quint8>{0x12, 0x34}));
}

void tst_cells::geometry()
{
    BitLogical a(QString(), 0, 0, nullptr, 51), b(QString(), 0, 0, nullptr, 51);
    BitLogicalCoilOutput coil(QString(), 0, 0, nullptr, 9651);
    // A contact with no right neighbour draws 124 wide. With a cell on its right it draws 102
    // wide, while a coil stays at 124 either way.
    QCOMPARE(a.drawWidth(), quint16(124)); // last cell of its row
    a.rightElem = &b;
    QCOMPARE(a.drawWidth(), quint16(102));
    coil.rightElem = &b;
    QCOMPARE(coil.drawWidth(), quint16(124));

    a.posX = 100;
    a.posY = 200;
    setZoomScale(0.5f);
    // placeNext moves the right neighbour one g_cellWidth to the right on the same y, and gives it
    // the zoom current at that call (0.5), not the one it was built with.
    a.placeNext();
    QCOMPARE(b.posX, 100 + int(g_cellWidth));
    QCOMPARE(b.posY, 200);
    QCOMPARE(b.zoom, 0.5f);
    setZoomScale(1.0f);

    // the cell covers x 100..201, y 200..289
    QVERIFY(!a.intersects(QRect(202, 200, 10, 10)));
    // The right edge is inclusive: a rect starting at x 201 touches the cell, one starting at 202
    // does not.
    QVERIFY(a.intersects(QRect(201, 200, 10, 10)));
    QVERIFY(!a.intersects(QRect(100, 290, 10, 10)));
    // This rect spans x 90..100 and y 280..289, so it overlaps the cell only along its left
    // column.
    QVERIFY(a.intersects(QRect(90, 280, 11, 10)));
    // With the taller comment row height, the same cell reaches y 290. init puts the height back
    // before the next test.
    g_cellHeight = g_commentRowHeight;
    QVERIFY(a.intersects(QRect(100, 290, 10, 10)));
}

void tst_cells::expressionNodes()
{
    BitLogical contact(QString(), 0, 0, nullptr, 51);
    // The first call makes a node that points back at the cell. A plain contact (51) gives kind 3.
    ExpGraphNode *first = contact.expNode();
    QVERIFY(first);
    QCOMPARE(first->kind(), 3);
    QCOMPARE(first->cell, &contact);
    contact.setInGraph(true);
    // While the cell is in a graph, expNode returns the node it already has.
    QCOMPARE(contact.expNode(), first);
    contact.setInGraph(false);
    ExpGraphNode *second = contact.expNode();
    // After leaving the graph, a node is returned again and stored in graphNode.
    QVERIFY(second && contact.graphNode == second);

    BitLogical inv(QString(), 0, 0, nullptr, 59);
    // The node kind follows the cell: code 59 gives 4, compare contacts 3, timers 2, and wires and
    // empty cells have no node.
    QCOMPARE(inv.expNode()->kind(), 4);
    CompareElem cmp(QString(), 0, 0, nullptr, 201, 0);
    QCOMPARE(cmp.expNode()->kind(), 3);
    TimerElem ton(QString(), 0, 0, nullptr, 10051);
    QCOMPARE(ton.expNode()->kind(), 2);
    HLineElem wire(QString(), 0, 0, nullptr);
    QVERIFY(!wire.expNode());
    NullElem empty(QString(), 0, 0, nullptr);
    QVERIFY(!empty.expNode());
}

void tst_cells::positionOrder()
{
    NullElem a(QString(), 0, 0, nullptr), b(QString(), 0, 0, nullptr);
    // The order is strict, so a cell is never less than itself.
    QVERIFY(!elemPositionLess(&a, &a));
    a.positionId = b.positionId = 1002;
    a.column = 3;
    b.column = 4;
    // With equal position ids, the column decides.
    QVERIFY(elemPositionLess(&a, &b));
    QVERIFY(!elemPositionLess(&b, &a));
    a.positionId = 999;
    b.positionId = 1000;
    a.column = 9;
    b.column = 0;
    // Different position ids decide first, even against a higher column (9 before 0).
    QVERIFY(elemPositionLess(&a, &b));
    a.positionId = -1; // unsigned: no position sorts last
    QVERIFY(elemPositionLess(&b, &a));
}

void tst_cells::boxNames()
{
    PrgCtrlElem callm(QStringLiteral("CALLM"), 0, 0, nullptr, 10206);
    // The CALLM cell is built before the block list is filled, and the name is looked up on each
    // call from the global list.
    g_functionBlocks.clear();
    FunctionBlockRecord fb;
    fb.name = QStringLiteral("first");
    g_functionBlocks << fb;
    fb.name = QStringLiteral("second");
    g_functionBlocks << fb;
    auto withFirst = [&](int n) {
        QVector<stGraphIOElemVar> ops = callm.operands();
        ops[0] = reg(REG_K, n);
        callm.setOperands(ops);
        return macroNameOf(&callm);
    };
    QCOMPARE(withFirst(0), QString());
    QCOMPARE(withFirst(1), QStringLiteral("first"));
    QCOMPARE(withFirst(2), QStringLiteral("second"));
    QCOMPARE(withFirst(3), QStringLiteral("????"));
    PrgCtrlElem next(QStringLiteral("NEXT"), 0, 0, nullptr, 10202);
    // NEXT names no block.
    QCOMPARE(macroNameOf(&next), QString());
    // The global lists are emptied after use so no other test sees these records.
    g_functionBlocks.clear();

    modbusTables.clear();
    ModbusTable t;
    t.name = QStringLiteral("table0");
    modbusTables << t;
    MBUSElem mbus(QStringLiteral("MBUS"), 0, 0, nullptr, 10400);
    auto withSecond = [&](int n) {
        QVector<stGraphIOElemVar> ops = mbus.operands();
        ops[1] = reg(REG_K, n);
        mbus.setOperands(ops);
        return modbusTableNameOf(&mbus);
    };
    // The MBUS second operand picks a Modbus table counting from 0. So 0 gives "table0", while 1,
    // beyond the one table, and -1 both give an empty name.
    QCOMPARE(withSecond(0), QStringLiteral("table0"));
    QCOMPARE(withSecond(1), QString());
    QCOMPARE(withSecond(-1), QString());
    mbus.setOperands(mbus.operands().mid(0, 2));
    // With two operands, the second still K-1, no table name is found.
    QCOMPARE(modbusTableNameOf(&mbus), QString());
    modbusTables.clear();
}

// QTEST_MAIN supplies main, which runs each private slot of tst_cells in turn. The moc include
// provides the meta-object that the Q_OBJECT class declared in this file needs.
QTEST_MAIN(tst_cells)
#include "tst_cells.moc"

// Conversion of networks into instruction lists: the reduced expression graph of each output,
// the emitted records with their network markers, program-level marker trimming and trailing
// rows, and the two series-step cases the reduction has no rule for.

#include <QtTest>

#include <memory>

#include "common/OpcodeMap.h"
#include "ladder/BTreeNode.h"
#include "ladder/ExpGraph.h"
#include "ladder/ExpTree.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

#include "support/GridCheck.h"
#include "support/InstructionText.h"
#include "support/KeptOrDrawnAnew.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

const QString E = QStringLiteral(". . . . . . . . . .");

// A graph node as text: a contact by its operands (INV, MEP, MEF by name), a junction with its
// inputs, an INV/MEP/MEF with the result it acts on.
QString describe(const ExpGraphNode *n)
{
    if (!n)
        return QStringLiteral("?");
    QStringList ins;
    for (const ExpGraphNode *i : n->inputs)
        ins << describe(i);
    QString self;
    if (n->kind() == EXP_AND || n->kind() == EXP_OR) {
        self = n->kind() == EXP_AND ? QStringLiteral("AND") : QStringLiteral("OR");
    } else if (n->operands.isEmpty()) {
        self = n->instrCode == 57 ? QStringLiteral("MEP")
            : n->instrCode == 58  ? QStringLiteral("MEF")
                                  : QStringLiteral("INV");
    } else {
        QStringList ops;
        for (const stGraphIOElemVar &op : n->operands)
            ops << operandText(op);
        self = ops.join(QLatin1Char(','));
    }
    if (n->kind() == EXP_OUTPUT)
        return self + QStringLiteral(" <- ") + ins.join(QLatin1Char(','));
    return ins.isEmpty() ? self : self + QLatin1Char('(') + ins.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString describeOutputs(const ExpGraph *g)
{
    QStringList outs;
    for (const ExpGraphNode *o : g->outputs)
        outs << describe(o);
    return outs.join(QStringLiteral("; "));
}

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

} // namespace

class tst_ladderconvert : public QObject
{
    Q_OBJECT

    ProgramPtr m_program;

    // A program whose networks are the given texts.
    ZelPLCLadder *program(const QStringList &networks)
    {
        m_program = programOf(networks);
        return m_program.get();
    }

private slots:
    void initTestCase()
    {
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    }
    void init() { resetLadderState(); }
    void cleanup() { m_program.reset(); }

    void network_data();
    void network();
    void rebuildGivesTheSameGraph();
    void unreducedContactsStay();
    void markersOfEmptyNetworks_data();
    void markersOfEmptyNetworks();
    void trailingRowsGo();
    void openSeriesSteps_data();
    void openSeriesSteps();
    void unreducibleNetworks_data();
    void unreducibleNetworks();
    void reverseTreesAreFreed();
};

// Each row: a network, the inputs of its outputs after the reduction, the records it emits
// (between its markers), and whether the rule check passes it.
void tst_ladderconvert::network_data()
{
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<bool>("passesCheck");

    QTest::newRow("three in series")
        << "LD:X000 LD:X001 LD:X002 - - - - - - OUT:Y000"
        << "Y000 <- AND(AND(X000,X001),X002)"
        << "[LD X000, AND X001, AND X002, OUT Y000]" << true;
    QTest::newRow("series with a parallel pair")
        << rowsText({"LD:X000 |LD:X001 |- - - - - - - OUT:Y000",
                 ".       LD:X002  .  . . . . . . .       "})
        << "Y000 <- AND(X000,OR(X001,X002))"
        << "[LD X000, LD X001, OR X002, ANB, OUT Y000]" << true;
    QTest::newRow("series pair in parallel with a contact")
        << rowsText({"LD:X000 LD:X001 |- - - - - - - OUT:Y000",
                 "LD:X002 -       .  . . . . . . .       "})
        << "Y000 <- OR(AND(X000,X001),X002)"
        << "[LD X000, AND X001, OR X002, OUT Y000]" << true;
    // Inputs X3, X1, X2 (X1 and X2 behind X0): the series step regroups OR(OR(X3,X1),X2).
    QTest::newRow("or chain regrouped")
        << rowsText({"LD:X003 -        |- - - - - - - OUT:Y000",
                 "LD:X000 |LD:X001 |. . . . . . . .       ",
                 ".       LD:X002  .  . . . . . . .       "})
        << "Y000 <- OR(X003,AND(X000,OR(X001,X002)))"
        << "[LD X003, LD X000, LD X001, OR X002, ANB, ORB, OUT Y000]" << true;
    QTest::newRow("one contact, two outputs through a branch")
        << rowsText({"LD:X000 |-       - - - - - - - OUT:Y000",
                 ".       LD:X001  - - - - - - - OUT:Y001"})
        << "Y000 <- X000; Y001 <- AND(X000,X001)"
        << "[LD X000, MPS, OUT Y000, MPP, AND X001, OUT Y001]" << true;
    QTest::newRow("two coils on one line")
        << rowsText({"LD:X000 - - - - - - - - |OUT:Y000",
                 ".       . . . . . . . . OUT:Y001 "})
        << "Y000 <- X000; Y001 <- X000"
        << "[LD X000, OUT Y000, OUT Y001]" << true;
    QTest::newRow("pair and a third row on one line")
        << rowsText({"LD:X000 |LD:X001  |- - - - - - - OUT:Y000",
                 ".       |LD:X002  .  . . . . . . .       ",
                 ".       LD:X003   -  - - - - - - OUT:Y001"})
        << "Y000 <- AND(X000,OR(X001,X002)); Y001 <- AND(X000,X003)"
        << "[LD X000, MPS, LD X001, OR X002, ANB, OUT Y000, MPP, AND X003, OUT Y001]" << true;
    QTest::newRow("series then INV")
        << "LD:X000 LD:X001 INV - - - - - - OUT:Y000"
        << "Y000 <- INV(AND(X000,X001))"
        << "[LD X000, AND X001, INV, OUT Y000]" << true;
    QTest::newRow("INV on the lower branch")
        << rowsText({"LD:X000 -   |- - - - - - - OUT:Y000",
                 "LD:X001 INV .  . . . . . . .       "})
        << "Y000 <- OR(X000,INV(X001))"
        << "[LD X000, LD X001, INV, ORB, OUT Y000]" << true;
    // The PLC takes INV on the result of its own block: in a branch that starts mid-rung, on
    // that branch alone.
    QTest::newRow("INV in a branch that starts mid-rung")
        << rowsText({"LD:X000 |LD:X001 -   |- - - - - - OUT:Y000",
                 ".       LD:X002  INV .  . . . . . .       "})
        << "Y000 <- AND(X000,OR(X001,INV(X002)))"
        << "[LD X000, LD X001, LD X002, INV, ORB, ANB, OUT Y000]" << true;
    QTest::newRow("three branches off one condition")
        << rowsText({"LD:X000 |LD:X001 - - - - - - - OUT:Y000",
                 ".       |LD:X002 - - - - - - - OUT:Y001",
                 ".       LD:X003  - - - - - - - OUT:Y002"})
        << "Y000 <- AND(X000,X001); Y001 <- AND(X000,X002); Y002 <- AND(X000,X003)"
        << "[LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001, MPP, AND X003, OUT Y002]"
        << true;
    QTest::newRow("four parallel branches")
        << rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                 "LD:X001 |. . . . . . . . .       ",
                 "LD:X002 |. . . . . . . . .       ",
                 "LD:X003 .  . . . . . . . .       "})
        << "Y000 <- OR(OR(OR(X000,X001),X002),X003)"
        << "[LD X000, OR X001, OR X002, OR X003, OUT Y000]" << true;
    QTest::newRow("normally closed, edge and compare contacts")
        << rowsText({"LDI:X000 |LDP:X001  MEP |- - - - - - OUT:Y000",
                 ".        W>=:D0,K5  -   .  . . . . . .       "})
        << "Y000 <- AND(X000,OR(MEP(X001),D0,K5))"
        << "[LDI X000, LDP X001, MEP, ORWGE D0,K5, ANB, OUT Y000]" << true;
    QTest::newRow("box output")
        << "LD:X000 - - - - - - - - MOV:K5,D10"
        << "K5,D10 <- X000"
        << "[LD X000, MOV K5,D10]" << true;
    // Edge cases.
    QTest::newRow("no output cell")
        << "LD:X000 LD:X001 . . . . . . . ." << "" << "[]" << false;
    QTest::newRow("coil on wires from the rail")
        << "- - - - - - - - - OUT:Y000" << "Y000 <- " << "[OUT Y000]" << false;
    QTest::newRow("column-0 contact in a vertical group")
        << rowsText({"|LD:X000 - - - - - - - - OUT:Y000",
                 "LD:X001  . . . . . . . . .       "})
        << "Y000 <- X000" << "[LD X000, OUT Y000]" << false;
}

void tst_ladderconvert::network()
{
    QFETCH(QString, net);
    QFETCH(QString, reduced);
    QFETCH(QString, emitted);
    QFETCH(bool, passesCheck);

    ZelPLCLadder *p = program({net, net});
    if (passesCheck)
        QCOMPARE(p->checkRules(), int(SYNTAX_OK));
    LadNetworkNode *first = p->networks().first();
    QVERIFY(first->buildExpression());
    QVERIFY(first->graph && first->tree);
    QCOMPARE(describeOutputs(first->graph), reduced);
    QCOMPARE(first->tree->roots.size(), first->graph->outputs.size());
    // Reduced form: every junction has two inputs.
    for (const ExpGraphNode *n : first->graph->nodes) {
        if (n->kind() == EXP_AND || n->kind() == EXP_OR)
            QCOMPARE(n->inputs.size(), 2);
    }
    QVERIFY(p->convertToInstructionList());
    // Once emitted, graph and tree are gone, and so are the nodes the cells were given.
    QVERIFY(!first->graph && !first->tree);
    for (const LineHeadNode *row = first->firstRow; row; row = row->nextRow) {
        for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            QVERIFY(!cell->graphNode && !cell->isInGraph());
    }
    const QString both = emitted == QLatin1String("[]") ? QString() : emitted + QLatin1Char(' ') + emitted;
    QCOMPARE(instructionListText(p->instructionList), both);
    LADDER_VERIFY_GRID(p);
    // Drawn back from its list, kept or drawn anew alike.
    if (passesCheck) {
        const QString differs = keptDiffersFromDrawnAnew({net, net});
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
}

void tst_ladderconvert::rebuildGivesTheSameGraph()
{
    ZelPLCLadder *p = program({rowsText({"LD:X003 -        |- - - - - - - OUT:Y000",
                                     "LD:X000 |LD:X001 |. . . . . . . .       ",
                                     ".       LD:X002  .  . . . . . . .       "})});
    LadNetworkNode *net = p->networks().first();
    QVERIFY(net->buildExpression());
    const QString once = describeOutputs(net->graph);
    const int junctions = int(net->graph->nodes.size());
    QVERIFY(net->buildExpression());
    QCOMPARE(describeOutputs(net->graph), once);
    QCOMPARE(int(net->graph->nodes.size()), junctions);
}

void tst_ladderconvert::unreducedContactsStay()
{
    // The second row leads to no output: its contacts stay in the graph, never walked from an
    // output, so without inputs, and emit nothing.
    ZelPLCLadder *p = program({rowsText({"LD:X000 - - - - - - - - OUT:Y000",
                                     "LD:X001 LD:X002 . . . . . . . ."})});
    LadNetworkNode *net = p->networks().first();
    QVERIFY(net->buildExpression());
    QCOMPARE(describeOutputs(net->graph), QStringLiteral("Y000 <- X000"));
    QStringList contacts;
    for (const ExpGraphNode *n : net->graph->nodes)
        contacts << describe(n);
    QCOMPARE(contacts, QStringList({"X000", "X001", "X002"}));
    QVERIFY(p->convertToInstructionList());
    QCOMPARE(instructionListText(p->instructionList), QStringLiteral("[LD X000, OUT Y000]"));
}

void tst_ladderconvert::markersOfEmptyNetworks_data()
{
    const QString a = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
    const QString b = QStringLiteral("LD:X001 - - - - - - - - OUT:Y001");
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QString>("emitted");
    QTest::newRow("all empty") << QStringList{E, E, E} << "";
    QTest::newRow("empty between and after")
        << QStringList{a, E, b, E, E} << "[LD X000, OUT Y000] [] [LD X001, OUT Y001]";
    QTest::newRow("empty before") << QStringList{E, a} << "[] [LD X000, OUT Y000]";
    QTest::newRow("contacts only at the end")
        << QStringList{a, QStringLiteral("LD:X002 . . . . . . . . .")} << "[LD X000, OUT Y000]";
}

void tst_ladderconvert::markersOfEmptyNetworks()
{
    QFETCH(QStringList, networks);
    QFETCH(QString, emitted);
    ZelPLCLadder *p = program(networks);
    p->instructionList = {stOrderItem{1, {}}};
    QVERIFY(p->convertToInstructionList());
    QCOMPARE(instructionListText(p->instructionList), emitted);
}

void tst_ladderconvert::trailingRowsGo()
{
    ZelPLCLadder *p = program({rowsText({"LD:X000 - - - - - - - - OUT:Y000", E, E}),
                               rowsText({E, E, E}),
                               rowsText({E, "LD:X001 - - - - - - - - OUT:Y001", E})});
    const QList<LadNetworkNode *> nets = p->networks();
    QVERIFY(p->convertToInstructionList());
    QCOMPARE(nets.at(0)->rowCount(), 1);
    QCOMPARE(nets.at(1)->rowCount(), 1); // the first row stays
    QCOMPARE(nets.at(2)->rowCount(), 2);
    LADDER_VERIFY_GRID(p);
}

// Graphs made by hand so that a series step meets each case it has no rule for: the current
// output reaches nothing the contact's input feeds, or nothing covers what it reaches. The
// reduction ends there and names the output.
void tst_ladderconvert::openSeriesSteps_data()
{
    QTest::addColumn<bool>("covered");
    QTest::newRow("current output reaches nothing the input feeds") << false;
    QTest::newRow("no node covers what it reaches") << true;
}

void tst_ladderconvert::openSeriesSteps()
{
    QFETCH(bool, covered);
    std::vector<std::unique_ptr<ExpGraphNode>> owned;
    const auto make = [&](ExpGraphNode *n) { owned.emplace_back(n); return n; };
    ExpGraph g;
    ExpGraphNode *out = make(new ExpOutNode(nullptr));
    ExpGraphNode *n = make(new ExpNormalNode(nullptr));
    ExpGraphNode *c = make(new ExpNormalNode(nullptr));
    g.addOutput(out);
    g.addNode(n);
    g.addNode(c);
    // n is fed by c, but c does not list n among what it feeds.
    n->inputs.append(c);
    if (!covered) {
        out->addInput(n);
    } else {
        // c feeds an INV beside n: the output reaches it, but an INV never covers, and
        // neither does anything on the way to it.
        ExpGraphNode *inv = make(new ExpSpecialNode(nullptr));
        g.addNode(inv);
        inv->addInput(c);
        out->addInput(n);
        out->addInput(inv);
    }
    QVERIFY(!g.simplify());
    QCOMPARE(g.unreducedOutput, out);
}

// Networks the rule check refuses (a wire around a contact: a short) whose graph cannot be
// brought to series-parallel form: the conversion stops there, names the output and keeps
// the list it had.
void tst_ladderconvert::unreducibleNetworks_data()
{
    QTest::addColumn<QString>("net");
    QTest::newRow("series step without a rule")
        << rowsText({". . . . .       |-       |. . . .",
                 ". . . . LD:X004 LD:X005  -  - - OUT:Y001"});
    QTest::newRow("parallel step leaves a cycle")
        << rowsText({". . . . .       |-  |. . . .",
                 ". . . . LD:X004 INV -  - - OUT:Y001"});
}

void tst_ladderconvert::unreducibleNetworks()
{
    QFETCH(QString, net);
    ZelPLCLadder *p = program({QStringLiteral("LD:X000 - - - - - - - - OUT:Y000"), net});
    QVERIFY(p->checkRules() != SYNTAX_OK);
    const QVector<stOrderItem> before{stOrderItem{1, {}}};
    p->instructionList = before;
    g_errorElem = nullptr;
    QVERIFY(!p->convertToInstructionList());
    QVERIFY(g_errorElem);
    QCOMPARE(g_errorElem, p->networks().at(1)->lastRow->lastCell);
    QCOMPARE(p->instructionList.size(), 1);
    QVERIFY(!p->networks().at(1)->tree);
}

void tst_ladderconvert::reverseTreesAreFreed()
{
    // Trees the back-conversion leaves, one node shared by two of them: each node goes once
    // (the sanitizer reports a leak or a second delete).
    ZelPLCLadder *p = program({QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")});
    LadNetworkNode *net = p->networks().first();
    auto *shared = new BTreeNode(BTREE_CONTACT, nullptr, 1);
    auto *a = new BTreeNode(BTREE_SERIES, nullptr, 3);
    a->left = shared;
    a->right = new BTreeNode(BTREE_CONTACT, nullptr, 3);
    auto *b = new BTreeNode(BTREE_PARALLEL, nullptr, 5);
    b->left = shared;
    b->right = new BTreeNode(BTREE_OUTPUT, nullptr, 83);
    net->trees = {a, b};
    QVERIFY(a->isJunction() && b->isJunction() && !shared->isJunction());
    QCOMPARE(a->opcode(3), 3);
    QVERIFY(p->convertToInstructionList());
    QVERIFY(net->trees.isEmpty());
    // A network going with its trees frees them too.
    net->trees = {new BTreeNode(BTREE_OUTPUT, nullptr, 83)};
}

QTEST_MAIN(tst_ladderconvert)
#include "tst_ladderconvert.moc"

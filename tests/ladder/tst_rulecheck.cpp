// The rule check of a program: one faulty program per result code with the cell it names,
// programs that pass, the motion-table cells it lists, and what it changes in the program (empty
// rows and a vertical link on the rail removed).

#include <QtTest>

#include <memory>

#include "app/MainWindow.h"
#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableData.h"
#include "settings/ModbusTableList.h"

#include "support/GridCheck.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

const QString E = QStringLiteral(". . . . . . . . . .");
const QString RUNG = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");

// A network whose only output is the given box or coil, fed by X0.
QString rung(const QString &output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

// "network.row.column" of a cell (position as the check leaves the program), or "none".
QString where(const GraphIOElemBase *cell)
{
    if (!cell)
        return QStringLiteral("none");
    return QStringLiteral("%1.%2.%3").arg(cell->positionId / 1000).arg(cell->positionId % 1000).arg(cell->column);
}

QStringList repeated(const QString &text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text.arg(i + 1);
    return list;
}

} // namespace

class tst_rulecheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ZelPLCLadder> m_program;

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
    void init();
    void cleanup();

    void codes_data();
    void codes();
    void tableCellsAreListed();
    void railLinkAndEmptyRowsGo();
    void staleFaultIsForgotten();
};

// The project the programs belong to: windows of the main program and subroutine 10, the
// Modbus table "T1", the function block "fb1", motion table 5 and one imported graphic.
void tst_rulecheck::init()
{
    resetLadderState();
    m_window.reset(new MainWindow);
    m_window->programWindows = {new QLadderMain(PLCPRG_MAIN, m_window.get()),
                                new QLadderMain(PLCPRG_SUBROUTINE, m_window.get(), 10)};
    ModbusTable table;
    table.name = QStringLiteral("T1");
    modbusTables = {table};
    FunctionBlockRecord block;
    block.name = QStringLiteral("fb1");
    g_functionBlocks = {block};
    pulseTableIdMap.insert(5, nullptr);
    importedGraphics.append(new CADGraphPlaneSYS);
    g_tableElems.clear();
}

void tst_rulecheck::cleanup()
{
    m_program.reset();
    m_window.reset();
    modbusTables.clear();
    g_functionBlocks.clear();
    pulseTableIdMap.clear();
    releaseImportedGraphics();
    g_tableElems.clear();
    g_errorElem = nullptr;
}

void tst_rulecheck::codes_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("faulty");

    // Passing programs.
    QTest::newRow("all networks empty") << QStringList{E, rowsText({E, E})} << 0 << "none";
    QTest::newRow("second row rejoins")
        << QStringList{rowsText({"LD:X000 |- - - - - - - - OUT:Y000", "LD:X001 .  . . . . . . . ."})}
        << 0 << "none";
    QTest::newRow("rail wires up to NEXT, LBL, STL")
        << QStringList{rung("FOR:K2"), "- - - - - - - - - NEXT", "- - - - - - - - - LBL:K1",
                       rung("JMP:K1"), "- - - - - - - - - STL:S0", RUNG, rung("STLE")}
        << 0 << "none";
    QTest::newRow("JMP to a label further down")
        << QStringList{rung("JMP:K3"), RUNG, rung("LBL:K3")} << 0 << "none";
    QTest::newRow("references that exist")
        << QStringList{rung("CALL:K10"), rung("ATCH:K10,K10"), rung("MBUS:K1,K0,D10"),
                       rung("CALLM:K1,D0,D1"), rung("BLOCK:K0,M0"), rung("TBL:D0,Y000,M0,K5")}
        << 0 << "none";

    // 1: parameters and references.
    QTest::newRow("1: operand without text") << QStringList{RUNG, rung("OUT:?")} << 1 << "1.0.9";
    QTest::newRow("1: CALL of a missing program") << QStringList{rung("CALL:K11")} << 1 << "0.0.9";
    QTest::newRow("1: ATCH of a missing program") << QStringList{rung("ATCH:K100,K10")} << 1 << "0.0.9";
    QTest::newRow("1: BLOCK past the graphics") << QStringList{rung("BLOCK:K1,M0")} << 1 << "0.0.9";
    QTest::newRow("1: second LBL with one number")
        << QStringList{rung("LBL:K2"), RUNG, rung("LBL:K2")} << 1 << "2.0.9";
    QTest::newRow("1: JMP without its LBL")
        << QStringList{rung("LBL:K1"), rung("JMP:K2")} << 1 << "1.0.9";
    QTest::newRow("1: MBUS of a missing table") << QStringList{rung("MBUS:K1,K1,D10")} << 1 << "0.0.9";
    QTest::newRow("1: CALLM of a missing block") << QStringList{rung("CALLM:K2,D0,D1")} << 1 << "0.0.9";

    // 3: short circuits.
    QTest::newRow("3: wires from the rail to a coil")
        << QStringList{RUNG, "- - - - - - - - - OUT:Y001"} << 3 << "1.0.9";
    QTest::newRow("3: INV right after the rail")
        << QStringList{"INV LD:X000 - - - - - - - OUT:Y000"} << 3 << "0.0.0";
    QTest::newRow("3: wire from the rail into a branch")
        << QStringList{rowsText({"- |LD:X000 |- - - - - - - OUT:Y000", ". LD:X001  .  . . . . . . ."})}
        << 3 << "0.0.0";
    QTest::newRow("3: upper path only wires")
        << QStringList{rowsText({"LD:X000 |-       |- - - - - - - OUT:Y000",
                             ".       LD:X001  .  . . . . . . ."})}
        << 3 << "0.0.1";
    QTest::newRow("3: lower path only wires")
        << QStringList{rowsText({"LD:X000 |LD:X001 |- - - - - - - OUT:Y000",
                             ".       -        .  . . . . . . ."})}
        << 3 << "0.1.1";
    QTest::newRow("3: INV with only a wire before it in its branch")
        << QStringList{rowsText({"LD:X000 |-       INV |- - - - - - OUT:Y000",
                             ".       LD:X001  -   .  . . . . . ."})}
        << 3 << "0.0.2";
    QTest::newRow("INV right after a branch point passes")
        << QStringList{rowsText({"LD:X000 |INV    - - - - - - - OUT:Y000",
                             ".       LD:X001 - - - - - - - OUT:Y001"})}
        << 0 << "none";

    // 4: open circuits and mixed connections.
    QTest::newRow("4: empty cell in the first row")
        << QStringList{"LD:X000 LD:X001 . - - - - - - OUT:Y000"} << 4 << "0.0.2";
    QTest::newRow("4: second row to its own output")
        << QStringList{rowsText({RUNG, "LD:X001 - - - - - - - - OUT:Y001"})} << 4 << "0.1.0";
    QTest::newRow("4: vertical line into nothing")
        << QStringList{rowsText({"LD:X000 - |- - - - - - - OUT:Y000", ". . . . . . . . . ."})}
        << 4 << "0.1.2";
    // The branch opened at X4 inside the lower path (which ends at column 3) leaves it
    // below and joins the rung further right: a mixed connection.
    QTest::newRow("4: branch inside another reaches out below it")
        << QStringList{rowsText({"LD:X000 LD:X001  LD:X002 |- - |- - - - OUT:Y000",
                             "LD:X003 |LD:X004 LD:X006 .  . |. . . . .",
                             ".       LD:X005  -       -  - .  . . . ."})}
        << 4 << "0.2.1";

    // 5, 6, 7: loops and labels.
    QTest::newRow("5: NEXT without FOR") << QStringList{rung("NEXT")} << 5 << "0.0.9";
    QTest::newRow("5: FOR never closed")
        << QStringList{rung("FOR:K1"), rung("FOR:K1"), rung("NEXT")} << 5 << "2.0.9";
    QTest::newRow("6: nine FOR") << repeated(rung("FOR:K%1"), 9) << 6 << "8.0.9";
    QTest::newRow("7: seventeenth LBL") << repeated(rung("LBL:K%1"), 17) << 7 << "16.0.9";

    // 9, 10: timers and counters.
    QTest::newRow("9: one timer twice")
        << QStringList{rung("TON:T5,K10"), RUNG, rung("TOF:T5,K20")} << 9 << "2.0.9";
    QTest::newRow("10: one counter twice")
        << QStringList{rung("CTU:C3,K10"), rung("CTD:C3,K10")} << 10 << "1.0.9";

    // 11: program control among other outputs of a network.
    QTest::newRow("11: coil after FOR")
        << QStringList{rowsText({"LD:X000 |- - - - - - - - FOR:K2", ".       - - - - - - - - OUT:Y000"}),
                       rung("NEXT")}
        << 11 << "0.1.9";
    QTest::newRow("11: FOR after a coil")
        << QStringList{rowsText({"LD:X000 |- - - - - - - - OUT:Y000", ".       - - - - - - - - FOR:K2"}),
                       rung("NEXT")}
        << 11 << "0.1.9";

    // 12, 13, 14: tables, steps, model.
    QTest::newRow("12: TBL of a missing table") << QStringList{rung("TBL:D0,Y000,M0,K6")} << 12 << "0.0.9";
    QTest::newRow("13: STL twice") << QStringList{rung("STL:S0"), rung("STL:S1")} << 13 << "1.0.9";
    QTest::newRow("13: STLE first") << QStringList{rung("STLE"), rung("STL:S0")} << 13 << "0.0.9";
    QTest::newRow("13: STL never closed") << QStringList{RUNG, rung("STL:S0")} << 13 << "1.0.9";
    QTest::newRow("14: KEYPF before its table is looked at")
        << QStringList{rung("KEYPF:D0,K5,K5")} << 14 << "0.0.9";
}

void tst_rulecheck::codes()
{
    QFETCH(QStringList, networks);
    QFETCH(int, code);
    QFETCH(QString, faulty);
    ZelPLCLadder *p = program(networks);
    QCOMPARE(p->checkRules(), code);
    if (code != 0)
        QCOMPARE(where(g_errorElem), faulty);
    LADDER_VERIFY_GRID(p);
}

void tst_rulecheck::tableCellsAreListed()
{
    ZelPLCLadder *p = program({rung("TBL:D0,Y000,M0,K5"), RUNG, rung("LINEF:K0,D2,K0,K5")});
    QCOMPARE(p->checkRules(), 0);
    QCOMPARE(g_tableElems.size(), 2);
    QCOMPARE(g_tableElems.at(0)->code(), 10527);
    QCOMPARE(g_tableElems.at(1)->code(), 10530);
    QCOMPARE(g_tableElems.at(1)->elemVars.last().nAddr, 5);
    // Each check appends; the compile empties the list before it checks.
    QCOMPARE(p->checkRules(), 0);
    QCOMPARE(g_tableElems.size(), 4);
}

void tst_rulecheck::railLinkAndEmptyRowsGo()
{
    ZelPLCLadder *p = program({rowsText({"|LD:X000 - - - - - - - - OUT:Y000",
                                     "|.       . . . . . . . . .",
                                     "LD:X001  - - - - - - - - .",
                                     E,
                                     "LD:X002 |. . . . . . . . .",
                                     ".       . . . . . . . . ."})});
    // The rows below the first one are not connected: the check fails at the first of them,
    // after the empty row without links went (the row of links stays; the link on the rail is
    // only removed by the short-circuit rules, which come later).
    QCOMPARE(p->checkRules(), 4);
    const LadNetworkNode *net = p->networks().first();
    QCOMPARE(networkText(net), rowsText({"|LD:X000 - - - - - - - - OUT:Y000",
                                     "|. . . . . . . . . .",
                                     "LD:X001 - - - - - - - - .",
                                     "LD:X002 |. . . . . . . . .",
                                     ". . . . . . . . . ."}));
    QCOMPARE(where(g_errorElem), QStringLiteral("0.2.0"));

    // A program that passes loses the link on its rail.
    p = program({rowsText({"|LD:X000 |- - - - - - - - OUT:Y000", "LD:X001  .  . . . . . . . ."}), rowsText({RUNG, E, E})});
    QCOMPARE(p->checkRules(), 0);
    QCOMPARE(networkText(p->networks().at(0)),
             rowsText({"LD:X000 |- - - - - - - - OUT:Y000", "LD:X001 . . . . . . . . ."}));
    QCOMPARE(p->networks().at(1)->rowCount(), 1);
    LADDER_VERIFY_GRID(p);
}

void tst_rulecheck::staleFaultIsForgotten()
{
    ZelPLCLadder *p = program({"LD:X000 . - - - - - - - OUT:Y000"});
    QCOMPARE(p->checkRules(), 4);
    QVERIFY(g_errorElem);
    // The program of that cell is gone; a check that never reaches a rule naming a cell (its
    // only network is empty) leaves none behind.
    p = program({E});
    QCOMPARE(p->checkRules(), 0);
    QVERIFY(g_errorElem == nullptr); // not QCOMPARE: it would print the deleted cell
}

QTEST_MAIN(tst_rulecheck)
#include "tst_rulecheck.moc"

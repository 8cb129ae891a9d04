// The conversion keeps the meaning of a program: over seeded generated networks that pass the
// rule check (nested branches, normally closed, edge and compare contacts, INV/MEP/MEF,
// several coils off one condition), the emitted instruction list run as a stack machine and
// the grid run as power flow give the same outputs, scan after scan, for random inputs.
// LADDER_PROPERTY_SEED sets the first seed, LADDER_PROPERTY_STEPS the number of programs.

#include <QtTest>

#include <memory>
#include <random>

#include "common/OpcodeMap.h"
#include "ladder/ExpGraph.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

#include "support/InstructionText.h"
#include "support/LadderEvaluators.h"
#include "support/LadderFixture.h"
#include "support/NetworkGenerator.h"

using namespace ladder_test;

namespace {

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Random input bits and words, each scan.
void randomInputs(std::mt19937 &rng, PlcMemory &m)
{
    std::uniform_int_distribution<int> bit(0, 1), word(0, 4);
    for (const QString &text : NetworkGenerator::inputBits()) {
        const bool x = text.startsWith(QLatin1Char('X'));
        m.setValue(x ? REG_X : REG_M, text.mid(1).toInt(nullptr, x ? 8 : 10), bit(rng));
    }
    for (const QString &text : NetworkGenerator::inputWords())
        m.setValue(REG_D, text.mid(1).toInt(), word(rng));
}

} // namespace

class tst_ilsemantics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    }
    void init() { resetLadderState(); }

    void evaluatorsOnKnownLists_data();
    void evaluatorsOnKnownLists();
    void generatorCoversTheShapes();
    void listAndLadderAgree_data();
    void listAndLadderAgree();
    void reachShortcutGivesTheSameLists_data();
    void reachShortcutGivesTheSameLists();
};

// The generated programs hold what the property is about: nested branches, normally closed,
// edge and compare contacts, INV, MEP/MEF, coils sharing a line, and the stack records.
void tst_ilsemantics::generatorCoversTheShapes()
{
    NetworkGenerator gen(7, GeneratorOptions{14, 5, true, true, true});
    QString error;
    const std::unique_ptr<ZelPLCLadder> p = programOf({gen.program(100)}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(p->checkRules(), int(SYNTAX_OK));
    QVERIFY(p->convertToInstructionList());
    const QString text = programText(p.get());
    const QString list = instructionListText(p->instructionList);
    for (const char *token : {"LDI:", "LDIM:", "LDIIM:", "LDP:", "LDF:", "W>", "D<", " INV ", " MEP ",
                              " MEF ", "|OUT:", "SET:", "RST:"})
        QVERIFY2(text.contains(QLatin1String(token)), token);
    for (const char *mnemonic : {"ORB", "ANB", "MPS", "MRD", "MPP", "INV", "MEP", "ORWNE", "ADG"})
        QVERIFY2(list.contains(QLatin1String(mnemonic)), mnemonic);
}

// The evaluators themselves, on worked networks whose outputs are known by hand.
void tst_ilsemantics::evaluatorsOnKnownLists_data()
{
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("inputs"); // bits X0, X1, X2, X3 set to 1
    QTest::addColumn<QString>("outputs"); // Y0 Y1 after one scan
    const QString pairAndBranch = QStringLiteral(
        "LD:X000 |LD:X001  |- - - - - - - OUT:Y000\n"
        ".       |LD:X002  .  . . . . . . .       \n"
        ".       LD:X003   -  - - - - - - OUT:Y001");
    QTest::newRow("nothing on") << pairAndBranch << "" << "00";
    QTest::newRow("X0 and X2") << pairAndBranch << "0 2" << "10";
    QTest::newRow("X0 and X3") << pairAndBranch << "0 3" << "01";
    QTest::newRow("X1, X2, X3 without X0") << pairAndBranch << "1 2 3" << "00";
    const QString inv = QStringLiteral(
        "LD:X000 -   |- - - - - - - OUT:Y000\n"
        "LD:X001 INV .  . . . . . . .       ");
    QTest::newRow("INV: X1 off") << inv << "" << "10";
    QTest::newRow("INV: X1 on") << inv << "1" << "00";
    QTest::newRow("INV: X0 on, X1 on") << inv << "0 1" << "10";
}

void tst_ilsemantics::evaluatorsOnKnownLists()
{
    QFETCH(QString, net);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    QString error;
    const std::unique_ptr<ZelPLCLadder> p = programOf({net}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(p->checkRules(), int(SYNTAX_OK));
    QVERIFY(p->convertToInstructionList());
    PlcMemory before, il, grid;
    for (const QString &x : inputs.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        il.setValue(REG_X, x.toInt(), 1);
    grid = il;
    IlEvaluator ilRun;
    LadderEvaluator gridRun;
    QVERIFY2(ilRun.scan(p->instructionList, il, before, &error), qPrintable(error));
    QVERIFY2(gridRun.scan(p.get(), grid, before, &error), qPrintable(error));
    const auto ys = [](const PlcMemory &m) {
        return QStringLiteral("%1%2").arg(m.value(REG_Y, 0)).arg(m.value(REG_Y, 1));
    };
    QCOMPARE(ys(il), outputs);
    QCOMPARE(ys(grid), outputs);
}

void tst_ilsemantics::listAndLadderAgree_data()
{
    QTest::addColumn<quint32>("seed");
    const quint32 first = quint32(envInt("LADDER_PROPERTY_SEED", 16));
    const int programs = envInt("LADDER_PROPERTY_STEPS", 150);
    for (int i = 0; i < programs; ++i)
        QTest::addRow("seed %u", first + quint32(i)) << first + quint32(i);
}

void tst_ilsemantics::listAndLadderAgree()
{
    QFETCH(quint32, seed);
    // Every fourth program nests deeper over more rows.
    GeneratorOptions options;
    if (seed % 4 == 3) {
        options.maxRows = 14;
        options.maxDepth = 5;
    }
    NetworkGenerator gen(seed, options);
    const QString text = gen.program(4);
    QString error;
    const std::unique_ptr<ZelPLCLadder> p = programOf({text}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error + QLatin1Char('\n') + text));
    const int code = p->checkRules();
    QVERIFY2(code == SYNTAX_OK,
             qPrintable(QStringLiteral("check %1 at %2 in\n%3").arg(code)
                            .arg(g_errorElem ? g_errorElem->positionId * 10 + g_errorElem->column : -1)
                            .arg(text)));
    QVERIFY(p->convertToInstructionList());
    const QString list = instructionListText(p->instructionList);

    IlEvaluator ilRun;
    LadderEvaluator gridRun;
    PlcMemory il, grid, previous;
    std::mt19937 rng(seed);
    for (int scan = 0; scan < 12; ++scan) {
        PlcMemory inputs;
        randomInputs(rng, inputs);
        // Inputs of this scan over the outputs both kept from the last one.
        for (const QString &t : NetworkGenerator::inputBits()) {
            const bool x = t.startsWith(QLatin1Char('X'));
            const qint32 kind = x ? REG_X : REG_M;
            const qint32 n = t.mid(1).toInt(nullptr, x ? 8 : 10);
            il.setValue(kind, n, inputs.value(kind, n));
            grid.setValue(kind, n, inputs.value(kind, n));
        }
        for (const QString &t : NetworkGenerator::inputWords()) {
            il.setValue(REG_D, t.mid(1).toInt(), inputs.value(REG_D, t.mid(1).toInt()));
            grid.setValue(REG_D, t.mid(1).toInt(), inputs.value(REG_D, t.mid(1).toInt()));
        }
        QVERIFY2(ilRun.scan(p->instructionList, il, previous, &error), qPrintable(error + QLatin1Char('\n') + list));
        QVERIFY2(gridRun.scan(p.get(), grid, previous, &error), qPrintable(error));
        if (!(il == grid)) {
            // The whole case, for reproducing it (QtTest cuts long failure messages).
            qWarning("scan %d\nladder:\n%s\nlist: %s\nlist gives:   %s\nladder gives: %s", scan,
                     qPrintable(programText(p.get())), qPrintable(list),
                     qPrintable(il.describe(&grid)), qPrintable(grid.describe(&il)));
            QFAIL("the instruction list and the ladder disagree");
        }
        previous = inputs;
    }
}

// The reduction computes the reach sets of a series step from its targets forward and looks
// for the cover among them alone; the lists must be those of the full computation, over
// generated programs with shared conditions, nested branches and tall networks.
void tst_ilsemantics::reachShortcutGivesTheSameLists_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("depth");
    for (quint32 seed = 300; seed < 340; ++seed)
        QTest::addRow("seed %u", seed) << seed << (seed % 2 ? 14 : 6) << (seed % 2 ? 6 : 3);
    QTest::addRow("tall") << 77u << 200 << 10;
}

void tst_ilsemantics::reachShortcutGivesTheSameLists()
{
    QFETCH(quint32, seed);
    QFETCH(int, rows);
    QFETCH(int, depth);
    NetworkGenerator gen(seed, GeneratorOptions{rows, depth, true, true, true});
    const QString text = gen.program(8);
    const auto convert = [&](bool shortcut) {
        ExpGraph::setReachShortcut(shortcut);
        QString error;
        const std::unique_ptr<ZelPLCLadder> p = programOf({text}, &error);
        const bool ok = error.isEmpty() && p->checkRules() == SYNTAX_OK
                        && p->convertToInstructionList();
        ExpGraph::setReachShortcut(true);
        return ok ? instructionListText(p->instructionList) : QString();
    };
    const QString full = convert(false);
    QVERIFY2(!full.isEmpty(), qPrintable(text));
    QCOMPARE(convert(true), full);
}

QTEST_MAIN(tst_ilsemantics)
#include "tst_ilsemantics.moc"

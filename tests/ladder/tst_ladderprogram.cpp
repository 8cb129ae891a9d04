// Programs: construction, the registry with its numbering and naming, the network list and its
// limit of 1000 networks, the display and edit modes, the program comment and the relayouts.

#include <QtTest>

#include <memory>

#include "common/CellMetrics.h"
#include "editor/QPaintrArea.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "support/GridCheck.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;

namespace {

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;
using Made = QList<QPair<int, int>>; // program kind, requested number

// Builds a program with no canvas. A number of PROGRAM_NUMBER_NEXT takes the next number from the
// counter of its kind. Building a program adds it to g_programRegistry, except for a main program
// given a number. When the unique_ptr deletes it, the destructor removes one registry entry.
ProgramPtr program(PLCPRG_TYPE_E kind, quint16 number = PROGRAM_NUMBER_NEXT)
{
    return ProgramPtr(new ZelPLCLadder(nullptr, kind, number));
}

// The comments of the networks name them in the network-list tables; "_" is a network
// without a comment (a new one).
QStringList tags(const ZelPLCLadder &p)
{
    QStringList out;
    // Walks the networks in list order, so the result reads the network list left to right for
    // comparison with the `after` column.
    for (const LadNetworkNode *n : p.networks())
        out << (n->comment.isEmpty() ? QStringLiteral("_") : n->comment);
    return out;
}

// A program with `count` networks named n0, n1, ...
ProgramPtr taggedProgram(int count)
{
    ProgramPtr p = program(PLCPRG_MAIN);
    // setNetworkCount sets the list to `count` networks first, so the tags below cover exactly
    // n0..n(count-1).
    setNetworkCount(p.get(), count);
    const QList<LadNetworkNode *> nets = p->networks();
    for (int i = 0; i < nets.size(); ++i)
        p->setNetworkComment(QStringLiteral("n%1").arg(i), nets.at(i));
    return p;
}

// New networks as the editor makes them for a paste: on the program's canvas.
QList<LadNetworkNode *> freshNetworks(int n, QPaintrArea *canvas = nullptr)
{
    QList<LadNetworkNode *> out;
    // The caller owns these networks until a program takes them in an insert or paste. The tests
    // delete any that a refused or foreign-target call leaves behind.
    for (int i = 0; i < n; ++i)
        out << new LadNetworkNode(0, 0, canvas, 0);
    return out;
}

} // namespace

class tst_ladderprogram : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from cleared globals: an empty registry, counters at 10, 100 and 200, and
    // display and edit mode 1. The expected numbers and registry indexes below depend on this.
    void init() { resetLadderState(); }

    void newProgram();
    void numbering_data();
    void numbering();
    void freeNumbers_data();
    void freeNumbers();
    void programNumber_data();
    void programNumber();
    void programName_data();
    void programName();
    void destructionFreesOneEntry();
    void sortByNumber();
    void networkList_data();
    void networkList();
    void networkLimit_data();
    void networkLimit();
    void editMode_data();
    void editMode();
    void displayModeRelayoutsOnChange();
    void resetGlobals();
    void programComment_data();
    void programComment();
    void relayouts();
};

void tst_ladderprogram::newProgram()
{
    // A new main program has 16 networks of one row each. Its comment block has one line, so the
    // first network starts at y = 5 + 2L. With L = 15 that is 35. Each network is 3L + 90 high:
    // three comment line heights plus the cell height of display mode 1. That is 135 with L = 15.
    ProgramPtr p = program(PLCPRG_MAIN);
    const int L = commentLineHeight();
    QVERIFY(L > 0);
    QCOMPARE(p->networkCount, 16);
    QCOMPARE(p->networks().size(), 16);
    QVERIFY(p->comment.isEmpty());
    QCOMPARE(p->commentLines, 1);
    QCOMPARE(QPoint(p->networks().first()->x, p->networks().first()->y), QPoint(20, 5 + 2 * L));
    for (const LadNetworkNode *n : p->networks()) {
        QCOMPARE(n->rowCount(), 1);
        QCOMPARE(n->height, 3 * L + 90);
    }
    QCOMPARE(p->info.name, QStringLiteral("Main"));
    QCOMPARE(p->info.number, quint16(0));
    QCOMPARE(p->info.passwordSet, quint8(0));
    QVERIFY(p->info.password.isEmpty());
    QVERIFY(p->instructionList.isEmpty());
    LADDER_VERIFY_GRID(p.get());
}

void tst_ladderprogram::numbering_data()
{
    // Subroutines count from 10, interrupts from 100 and PIDs from 200. The default name is the
    // prefix plus the number minus that base, e.g. subroutine 15 → SBR_5. A given number at or
    // past the counter moves the counter to number + 1. A lower one leaves it, so after 10 and 11
    // a given 10 is followed by 12.
    QTest::addColumn<Made>("made");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("entries");
    const int next = PROGRAM_NUMBER_NEXT;
    QTest::newRow("subroutines take the next numbers")
        << Made{{PLCPRG_SUBROUTINE, next}, {PLCPRG_SUBROUTINE, next}} << QList<int>{10, 11}
        << QStringList{"SBR_0", "SBR_1"} << 2;
    QTest::newRow("a given number raises the counter")
        << Made{{PLCPRG_SUBROUTINE, 15}, {PLCPRG_SUBROUTINE, next}} << QList<int>{15, 16}
        << QStringList{"SBR_5", "SBR_6"} << 2;
    QTest::newRow("a number below the counter leaves it")
        << Made{{PLCPRG_SUBROUTINE, next}, {PLCPRG_SUBROUTINE, next}, {PLCPRG_SUBROUTINE, 10},
                {PLCPRG_SUBROUTINE, next}}
        << QList<int>{10, 11, 10, 12} << QStringList{"SBR_0", "SBR_1", "SBR_0", "SBR_2"} << 4;
    QTest::newRow("interrupts")
        << Made{{PLCPRG_INTERRUPT, next}, {PLCPRG_INTERRUPT, 110}, {PLCPRG_INTERRUPT, next}}
        << QList<int>{100, 110, 111} << QStringList{"INTR_0", "INTR_10", "INTR_11"} << 3;
    QTest::newRow("PID routines")
        << Made{{PLCPRG_PID, next}, {PLCPRG_PID, 205}, {PLCPRG_PID, next}}
        << QList<int>{200, 205, 206} << QStringList{"PID_0", "PID_5", "PID_6"} << 3;
    QTest::newRow("kinds count apart")
        << Made{{PLCPRG_MAIN, next}, {PLCPRG_SUBROUTINE, next}, {PLCPRG_INTERRUPT, next},
                {PLCPRG_SUBROUTINE, next}}
        << QList<int>{0, 10, 100, 11} << QStringList{"Main", "SBR_0", "INTR_0", "SBR_1"} << 4;
    QTest::newRow("the counter is not held to the range")
        << Made{{PLCPRG_PID, 209}, {PLCPRG_PID, next}} << QList<int>{209, 210}
        << QStringList{"PID_9", "PID_10"} << 2;
    // The same kind with PROGRAM_NUMBER_NEXT (row "kinds count apart") is registered as "Main"
    // with number 0. Giving the number directly leaves the registry empty and the name blank.
    QTest::newRow("a main program with a given number is not registered")
        << Made{{PLCPRG_MAIN, 0}} << QList<int>{0} << QStringList{""} << 0;
}

void tst_ladderprogram::numbering()
{
    QFETCH(Made, made);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, names);
    QFETCH(int, entries);
    std::vector<ProgramPtr> programs;
    for (const auto &m : made)
        programs.push_back(program(PLCPRG_TYPE_E(m.first), quint16(m.second)));
    for (size_t i = 0; i < programs.size(); ++i) {
        QCOMPARE(int(programs[i]->info.number), numbers.at(int(i)));
        QCOMPARE(programs[i]->info.name, names.at(int(i)));
        // programIndex is the number relative to its kind's base, e.g. 110 − 100 = 10 for INTR_10.
        QCOMPARE(programs[i]->programIndex(),
                 quint16(numbers.at(int(i)) - programNumberBase(programs[i]->info.kind)));
    }
    QCOMPARE(g_programRegistry.size(), entries);
    for (int i = 0; i < entries; ++i) {
        QCOMPARE(int(g_programRegistry.at(i).number), numbers.at(i));
        QCOMPARE(g_programRegistry.at(i).name, names.at(i));
    }
}

void tst_ladderprogram::freeNumbers_data()
{
    // The kinds in `made` are raw ints cast to PLCPRG_TYPE_E: 1 subroutine, 2 interrupt, 3 PID,
    // matching the names in the numbering rows.
    QTest::addColumn<Made>("made");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("number");
    QTest::newRow("none used") << Made{} << int(PLCPRG_SUBROUTINE) << true << 10;
    // The search returns the lowest unused number of the kind, not the counter: with 10, 11 and 13
    // used it finds 12. Registry order does not matter.
    QTest::newRow("the gap of 10, 11, 13")
        << Made{{1, 10}, {1, 11}, {1, 13}} << int(PLCPRG_SUBROUTINE) << true << 12;
    QTest::newRow("registered out of order")
        << Made{{1, 11}, {1, 10}} << int(PLCPRG_SUBROUTINE) << true << 12;
    // Subroutine numbers run 10..41, 32 in all. Once every one is used, no number is found.
    Made all;
    for (int n = 10; n <= 41; ++n)
        all << qMakePair(1, n);
    QTest::newRow("all subroutines taken") << all << int(PLCPRG_SUBROUTINE) << false << 0;
    QTest::newRow("interrupt after 100") << Made{{2, 100}} << int(PLCPRG_INTERRUPT) << true << 101;
    QTest::newRow("last PID number") << Made{{3, 200}, {3, 201}, {3, 202}, {3, 203}, {3, 204},
                                            {3, 205}, {3, 206}, {3, 207}, {3, 208}}
                                     << int(PLCPRG_PID) << true << 209;
    QTest::newRow("main program") << Made{} << int(PLCPRG_MAIN) << false << 0;
    QTest::newRow("no such kind") << Made{} << 7 << false << 0;
}

void tst_ladderprogram::freeNumbers()
{
    QFETCH(Made, made);
    QFETCH(int, kind);
    QFETCH(bool, found);
    QFETCH(int, number);
    std::vector<ProgramPtr> programs;
    for (const auto &m : made)
        programs.push_back(program(PLCPRG_TYPE_E(m.first), quint16(m.second)));
    // A recognisable preset lets the check prove that a failed search leaves the output untouched.
    quint16 n = 0xABCD;
    QCOMPARE(findFreeProgramNumber(PLCPRG_TYPE_E(kind), &n), found);
    QCOMPARE(int(n), found ? number : 0xABCD);
}

void tst_ladderprogram::programNumber_data()
{
    QTest::addColumn<int>("kind");
    // The result codes as the rows show them: 0 set, 1 number already used, 2 index past the
    // kind's range, 4 main program. An index is relative to the base. Subroutine indexes go 0..31,
    // interrupts 0..15 and PIDs 0..9.
    QTest::addColumn<int>("others");  // another program of the kind with this number, or 0
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("number");  // the program's number afterwards
    QTest::newRow("main program") << 0 << 0 << 0 << false << 4 << 0;
    QTest::newRow("subroutine index 32") << 1 << 0 << 32 << false << 2 << 10;
    QTest::newRow("subroutine index 31") << 1 << 0 << 31 << false << 0 << 41;
    QTest::newRow("interrupt index 16") << 2 << 0 << 16 << false << 2 << 100;
    QTest::newRow("PID index 10") << 3 << 0 << 10 << false << 2 << 200;
    QTest::newRow("used by another PID") << 3 << 204 << 4 << false << 1 << 200;
    QTest::newRow("used, forced") << 3 << 204 << 4 << true << 0 << 204;
    // Asking for its own number counts as used unless forced. The forced call succeeds and keeps
    // 10.
    QTest::newRow("own number again") << 1 << 0 << 0 << false << 1 << 10;
    QTest::newRow("own number forced") << 1 << 0 << 0 << true << 0 << 10;
    // Duplicates are checked per kind. Interrupt index 5 (number 105) is accepted although
    // subroutine 15 holds index 5 of its own kind.
    QTest::newRow("a subroutine's number is no interrupt's") << 2 << 0 << 5 << false << 0 << 105;
}

void tst_ladderprogram::programNumber()
{
    QFETCH(int, kind);
    QFETCH(int, others);
    QFETCH(int, index);
    QFETCH(bool, force);
    QFETCH(int, result);
    QFETCH(int, number);
    // Made first, so this subroutine holds registry entry 0. Renumbering must not touch it, which
    // the grid check below confirms.
    ProgramPtr subroutine15 = program(PLCPRG_SUBROUTINE, 15); // a neighbour of another kind
    // Each program starts at its kind's base number; the main program takes the next number, which
    // is 0.
    ProgramPtr p = program(PLCPRG_TYPE_E(kind), kind == 0 ? PROGRAM_NUMBER_NEXT
                                                          : programNumberBase(quint32(kind)));
    ProgramPtr other = others ? program(PLCPRG_TYPE_E(kind), quint16(others)) : nullptr;
    // Kinds 0 and 1 both read the subroutine counter, since a main program has no counter of its
    // own.
    const quint16 counterBefore = kind == 3 ? g_nextPidNumber : kind == 2 ? g_nextInterruptNumber
                                                                          : g_nextSubroutineNumber;
    QCOMPARE(int(p->setProgramNumber(quint16(index), force)), result);
    QCOMPARE(int(p->info.number), number);
    // Renumbering leaves the name alone: it stays the default name of the base number, e.g. SBR_0
    // after moving to 41.
    QCOMPARE(p->info.name, defaultProgramName(quint32(kind), programNumberBase(quint32(kind))));
    LADDER_VERIFY_GRID(p.get());
    LADDER_VERIFY_GRID(subroutine15.get());
    // The counter follows a number at or past it.
    const quint16 counter = kind == 3 ? g_nextPidNumber : kind == 2 ? g_nextInterruptNumber
                                                                    : g_nextSubroutineNumber;
    // Only a successful call by a counted kind moves the counter. Example: PID 200 sets the
    // counter to 201 and the other PID 204 sets it to 205. Forcing 204 then gives max(205, 204 +
    // 1) = 205.
    if (result == 0 && kind != 0)
        QCOMPARE(counter, quint16(qMax(int(counterBefore), number + 1)));
    else
        QCOMPARE(counter, counterBefore);
}

void tst_ladderprogram::programName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("force");
    // Result 3 means the name is already in use, including the program's own name unless forced.
    // The check is case sensitive, so "main" passes beside "Main".
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    QTest::newRow("a new name") << "Pumps" << false << 0 << "Pumps";
    QTest::newRow("its own name") << "SBR_0" << false << 3 << "SBR_0";
    QTest::newRow("its own name, forced") << "SBR_0" << true << 0 << "SBR_0";
    QTest::newRow("another program's name") << "Main" << false << 3 << "SBR_0";
    QTest::newRow("another program's name, forced") << "Main" << true << 0 << "Main";
    QTest::newRow("letter case differs") << "main" << false << 0 << "main";
    QTest::newRow("Chinese") << QStringLiteral("主程序") << false << 0 << QStringLiteral("主程序");
}

void tst_ladderprogram::programName()
{
    QFETCH(QString, name);
    QFETCH(bool, force);
    QFETCH(int, result);
    QFETCH(QString, after);
    // The main program is built first, so registry entry 0 is "Main" and entry 1 is the
    // subroutine. The checks below show a rename updates the registry entry too.
    ProgramPtr mainProgram = program(PLCPRG_MAIN);
    ProgramPtr p = program(PLCPRG_SUBROUTINE);
    QCOMPARE(int(p->setProgramName(name, force)), result);
    QCOMPARE(p->info.name, after);
    QCOMPARE(g_programRegistry.at(1).name, after);
    QCOMPARE(g_programRegistry.at(0).name, QStringLiteral("Main"));
}

void tst_ladderprogram::destructionFreesOneEntry()
{
    // a gets 10 (SBR_0), b gets 11 (SBR_1) and c gets 100 (INTR_0). The forced renumbering makes b
    // share 10 with a while keeping the name SBR_1.
    ProgramPtr a = program(PLCPRG_SUBROUTINE);
    ProgramPtr b = program(PLCPRG_SUBROUTINE);
    ProgramPtr c = program(PLCPRG_INTERRUPT);
    QCOMPARE(b->setProgramNumber(0, true), quint32(0)); // b now shares a's number
    QCOMPARE(g_programRegistry.size(), 3);
    b.reset();
    // The first entry with the number goes: a's, which stood first.
    QCOMPARE(g_programRegistry.size(), 2);
    // a still lives but its entry is gone. b's entry, renamed only in number, is what stays.
    QCOMPARE(g_programRegistry.at(0).name, QStringLiteral("SBR_1"));
    QCOMPARE(g_programRegistry.at(1).name, QStringLiteral("INTR_0"));
    // Removing the interrupt's entry empties its kind, so the free-number search returns the base
    // again.
    c.reset();
    QCOMPARE(g_programRegistry.size(), 1);
    quint16 n = 0;
    QVERIFY(findFreeProgramNumber(PLCPRG_INTERRUPT, &n));
    QCOMPARE(n, quint16(100)); // the number is free again
}

void tst_ladderprogram::sortByNumber()
{
    // p200 takes the PID base through the default number. The sort goes by number alone, across
    // kinds, and ignores creation order.
    ProgramPtr s12 = program(PLCPRG_SUBROUTINE, 12), p200 = program(PLCPRG_PID),
               m = program(PLCPRG_MAIN), i101 = program(PLCPRG_INTERRUPT, 101),
               s10 = program(PLCPRG_SUBROUTINE, 10);
    QVector<ZelPLCLadder *> v{s12.get(), p200.get(), m.get(), i101.get(), s10.get()};
    sortProgramsByNumber(v);
    QVector<int> numbers;
    for (const ZelPLCLadder *p : v)
        numbers << p->info.number;
    QCOMPARE(numbers, (QVector<int>{0, 10, 12, 101, 200}));
}

void tst_ladderprogram::networkList_data()
{
    // Operations on a program of 6 networks n0..n5: "append", "insert <id>", "remove <id>",
    // "removeNet <tag>", "removeNets <tag> <tag>..", "insertNets <index> <count>",
    // "paste <tag> <count>", "replace <tag>"; each result in order ("-" for none).
    QTest::addColumn<QStringList>("ops");
    // The ids given to insert and remove carry the network index in their thousands. For example,
    // 3005 → index 3 and 2999 → index 2. Negative ids and indexes at or past the count are
    // refused, so insert cannot append.
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("after");
    QTest::newRow("append") << QStringList{"append"} << "1" << "n0 n1 n2 n3 n4 n5 _";
    QTest::newRow("insert at network 3") << QStringList{"insert 3005"} << "1"
                                         << "n0 n1 n2 _ n3 n4 n5";
    QTest::newRow("insert first") << QStringList{"insert 0"} << "1" << "_ n0 n1 n2 n3 n4 n5";
    QTest::newRow("insert past the end") << QStringList{"insert 6000"} << "0"
                                         << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("insert at -1") << QStringList{"insert -1"} << "0" << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("insert at -2000") << QStringList{"insert -2000"} << "0" << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("remove network 2") << QStringList{"remove 2999"} << "1" << "n0 n1 n3 n4 n5";
    QTest::newRow("remove the last") << QStringList{"remove 5000"} << "1" << "n0 n1 n2 n3 n4";
    QTest::newRow("remove at -1") << QStringList{"remove -1"} << "0" << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("remove past the end") << QStringList{"remove 6000"} << "0"
                                         << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("remove by network") << QStringList{"removeNet n4"} << "1" << "n0 n1 n2 n3 n5";
    QTest::newRow("remove a foreign network") << QStringList{"removeNet foreign"} << "0"
                                              << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("remove a list") << QStringList{"removeNets n1 n3"} << "1" << "n0 n2 n4 n5";
    // removeNets works through the list in order. n1 goes, the foreign network is refused, and the
    // call returns 0 before reaching n3.
    QTest::newRow("a list stops at a refusal") << QStringList{"removeNets n1 foreign n3"} << "0"
                                               << "n0 n2 n3 n4 n5";
    // The last network of a program can never be removed.
    QTest::newRow("down to one, then refused")
        << QStringList{"removeNets n0 n1 n2 n3 n4", "removeNet n5"} << "1 0" << "n5";
    QTest::newRow("insert two at 2") << QStringList{"insertNets 2 2"} << "-"
                                     << "n0 n1 _ _ n2 n3 n4 n5";
    QTest::newRow("insert past the end appends") << QStringList{"insertNets 99 1"} << "-"
                                                 << "n0 n1 n2 n3 n4 n5 _";
    QTest::newRow("insert none") << QStringList{"insertNets 2 0"} << "-" << "n0 n1 n2 n3 n4 n5";
    // A paste replaces the target with the new networks in its place. A foreign target changes
    // nothing.
    QTest::newRow("paste three over n4") << QStringList{"paste n4 3"} << "-"
                                         << "n0 n1 n2 n3 _ _ _ n5";
    QTest::newRow("paste over the last") << QStringList{"paste n5 2"} << "-"
                                         << "n0 n1 n2 n3 n4 _ _";
    QTest::newRow("paste onto a foreign network") << QStringList{"paste foreign 2"} << "-"
                                                  << "n0 n1 n2 n3 n4 n5";
    QTest::newRow("replace n2") << QStringList{"replace n2"} << "1" << "n0 n1 _ n3 n4 n5";
    QTest::newRow("replace a foreign network") << QStringList{"replace foreign"} << "0"
                                               << "n0 n1 n2 n3 n4 n5";
    // Trace: insert at 1 gives n0 _ n1..n5. Removing index 4 drops n3. The append adds _ at the
    // end. Pasting two over n0 gives _ _ _ n1 n2 n4 n5 _. Removing n5 leaves the listed order.
    QTest::newRow("after several") << QStringList{"insert 1000", "remove 4000", "append",
                                                  "paste n0 2", "removeNet n5"}
                                   << "1 1 1 - 1" << "_ _ _ n1 n2 n4 _";
}

void tst_ladderprogram::networkList()
{
    QFETCH(QStringList, ops);
    QFETCH(QString, results);
    QFETCH(QString, after);
    // Captures any message box the program would show; the final check asserts that none of these
    // operations asks anything.
    ScriptedPrompt prompt;
    ProgramPtr p = taggedProgram(6);
    std::unique_ptr<LadNetworkNode> foreign(new LadNetworkNode(0, 0, nullptr, 2));
    QList<LadNetworkNode *> out; // networks taken out: the test deletes them
    // Finds a network by its comment. An unknown tag yields the foreign network, which belongs to
    // no program and so stands for a refused argument.
    const auto byTag = [&](const QString &tag) -> LadNetworkNode * {
        for (LadNetworkNode *n : p->networks())
            if (n->comment == tag)
                return n;
        return foreign.get();
    };
    QStringList got;
    for (const QString &op : ops) {
        const QStringList w = op.split(QLatin1Char(' '));
        if (w[0] == "append") {
            got << QString::number(p->appendNetwork());
        } else if (w[0] == "insert") {
            got << QString::number(p->insertNetwork(w[1].toInt()));
        } else if (w[0] == "remove") {
            // Fetched before removal, because a removed network is no longer reachable through the
            // program. The test must delete it.
            LadNetworkNode *n = p->networkAt(w[1].toInt());
            const bool ok = p->removeNetwork(w[1].toInt());
            if (ok)
                out << n;
            got << QString::number(ok);
        } else if (w[0] == "removeNet" || w[0] == "removeNets") {
            QList<LadNetworkNode *> list;
            for (int i = 1; i < w.size(); ++i)
                list << byTag(w[i]);
            // Snapshot for finding what left the list, since removeNets can remove some networks
            // and then stop.
            const QList<LadNetworkNode *> before = p->networks();
            got << QString::number(w[0] == "removeNet" ? p->removeNetwork(list.first())
                                                       : p->removeNetworks(list));
            for (LadNetworkNode *n : before)
                if (!p->networks().contains(n))
                    out << n;
        } else if (w[0] == "insertNets") {
            const QList<LadNetworkNode *> fresh = freshNetworks(w[2].toInt());
            // The program keeps the fresh networks, so they are not added to `out`.
            p->insertNetworks(w[1].toInt(), fresh);
            got << "-";
        } else if (w[0] == "paste") {
            LadNetworkNode *target = byTag(w[1]);
            const QList<LadNetworkNode *> fresh = freshNetworks(w[2].toInt());
            // On success the replaced target leaves the program and is deleted later. A foreign
            // target takes nothing, so the fresh networks stay with the test.
            p->pasteNetworks(target, fresh);
            if (target != foreign.get())
                out << target;
            else
                qDeleteAll(fresh);
            got << "-";
        } else if (w[0] == "replace") {
            LadNetworkNode *old = byTag(w[1]);
            auto *fresh = new LadNetworkNode(0, 0, nullptr, 0);
            // A refused replace keeps the old network and takes nothing, so the fresh one is
            // deleted here.
            const bool ok = p->replaceNetwork(fresh, old);
            if (ok)
                out << old;
            else
                delete fresh;
            got << QString::number(ok);
        }
        // The grid is checked after every step, not just at the end, so a broken layout points at
        // the step that caused it.
        LADDER_VERIFY_GRID(p.get());
    }
    qDeleteAll(out);
    QCOMPARE(got.join(QLatin1Char(' ')), results);
    QCOMPARE(tags(*p).join(QLatin1Char(' ')), after);
    QVERIFY(prompt.asked.isEmpty());
}

void tst_ladderprogram::networkLimit_data()
{
    // The limit is 1000 networks. insertNets and paste both add three, so both are refused from
    // 998 on. An accepted paste ends two higher, since one target leaves.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("refused");
    QTest::newRow("append to 999") << 999 << "append" << false;
    QTest::newRow("append to 1000") << 1000 << "append" << true;
    QTest::newRow("insert into 999") << 999 << "insert" << false;
    QTest::newRow("insert into 1000") << 1000 << "insert" << true;
    QTest::newRow("three into 997") << 997 << "insertNets" << false;
    QTest::newRow("three into 998") << 998 << "insertNets" << true;
    QTest::newRow("paste three into 997") << 997 << "paste" << false;
    QTest::newRow("paste three into 998") << 998 << "paste" << true;
}

void tst_ladderprogram::networkLimit()
{
    QFETCH(int, count);
    QFETCH(QString, op);
    QFETCH(bool, refused);
    ScriptedPrompt prompt;
    // A program on a canvas, so the refusal warning has a parent, checked as prompt.parents.
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    setNetworkCount(p, count);
    QCOMPARE(p->networkCount, count);
    const QList<LadNetworkNode *> before = p->networks();
    QList<LadNetworkNode *> fresh = freshNetworks(3, &canvas);
    // The paste target is network 5. On success it leaves the program and the test deletes it.
    LadNetworkNode *target = before.at(5);
    if (op == "append")
        QCOMPARE(p->appendNetwork(), !refused);
    else if (op == "insert")
        QCOMPARE(p->insertNetwork(7000), !refused);
    else if (op == "insertNets")
        p->insertNetworks(7, fresh);
    else
        p->pasteNetworks(target, fresh);

    // A refusal shows one warning with a single accept button, changes neither the list nor the
    // count, and leaves the fresh networks with the test.
    if (refused) {
        QCOMPARE(prompt.asked.size(), 1);
        const PromptMessage &box = prompt.asked.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(box.text, QStringLiteral("超出最大网络个数"));
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::NoButton));
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.buttons.first().text, QStringLiteral("确定"));
        QCOMPARE(box.buttons.first().role, QMessageBox::AcceptRole);
        QCOMPARE(prompt.parents.first(), &canvas);
        QCOMPARE(p->networks(), before); // nothing changed
        QCOMPARE(p->networkCount, count);
        qDeleteAll(fresh);
    } else {
        QVERIFY(prompt.asked.isEmpty());
        // Example: paste into 997 ends at 997 + 3 − 1 = 999. Append into 999 ends at 1000.
        QCOMPARE(p->networkCount, qMin(1000, count + (op == "insertNets" ? 3 : op == "paste" ? 2 : 1)));
        if (op == "paste")
            delete target;
        else if (op == "append" || op == "insert")
            qDeleteAll(fresh);
    }
    LADDER_VERIFY_GRID(p);
}

void tst_ladderprogram::editMode_data()
{
    // The mode bits as the rows use them: 1 write, 2 comment, 4 monitor. Write excludes the other
    // two, while comment and monitor can stand together (6).
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("mode");
    QTest::newRow("monitor clears write") << 1 << 4 << false << 4;
    QTest::newRow("comment clears write") << 1 << 2 << false << 2;
    QTest::newRow("comment beside monitor") << 4 << 2 << false << 6;
    QTest::newRow("write clears comment and monitor") << 6 << 1 << false << 1;
    QTest::newRow("monitor off without comment: write") << 4 << 4 << true << 1;
    // Clearing monitor falls back to comment if that bit is set, otherwise to write.
    QTest::newRow("monitor off with comment: comment") << 6 << 4 << true << 2;
    QTest::newRow("comment off: write") << 2 << 2 << true << 1;
    QTest::newRow("write off: write again") << 1 << 1 << true << 1;
    // An unknown bit alone leaves no known mode and becomes write. Beside monitor it is kept: 4 |
    // 8 = 12.
    QTest::newRow("an unknown bit alone gives write") << 1 << 8 << false << 1;
    QTest::newRow("an unknown bit beside monitor stays") << 4 << 8 << false << 12;
}

void tst_ladderprogram::editMode()
{
    QFETCH(int, start);
    QFETCH(int, bit);
    QFETCH(bool, clear);
    QFETCH(int, mode);
    // Sets the starting mode directly instead of through setEditMode, so each row can start from
    // any combination.
    g_editMode = quint8(start);
    setEditMode(bit, clear);
    QCOMPARE(int(g_editMode), mode);
}

void tst_ladderprogram::displayModeRelayoutsOnChange()
{
    ProgramPtr a = program(PLCPRG_MAIN), b = program(PLCPRG_SUBROUTINE);
    QVector<ZelPLCLadder *> programs{a.get(), b.get()};
    // Network 3 sits at 5 + 2L + 3·(3L + cell height). With L = 15 that is 35 + 3·135 = 440 in
    // mode 1 and 35 + 3·234 = 737 in mode 2.
    LadNetworkNode *probe = b->networks().at(3);
    const int L = commentLineHeight();

    // The active mode again: nothing is laid out (a moved network stays where it was put).
    probe->setPosition(probe->x, probe->y + 7);
    // Mode 1 is already active after init, so this call must not relayout. The probe keeps its
    // extra 7.
    setDisplayMode(1, programs);
    QCOMPARE(probe->y, 5 + 2 * L + 3 * (3 * L + 90) + 7);
    QCOMPARE(g_cellHeight, g_rowHeight);

    setDisplayMode(2, programs);
    QCOMPARE(int(g_displayMode), 2);
    // Display mode 2 raises the cell height from 90 to 189, and the relayout moves the networks to
    // match.
    QCOMPARE(g_cellHeight, quint16(189));
    QCOMPARE(probe->y, 5 + 2 * L + 3 * (3 * L + 189));
    LADDER_VERIFY_GRID(a.get());
    LADDER_VERIFY_GRID(b.get());

    probe->setPosition(probe->x, probe->y + 7);
    setDisplayMode(2, programs);
    QCOMPARE(probe->y, 5 + 2 * L + 3 * (3 * L + 189) + 7);

    setDisplayMode(1, programs);
    QCOMPARE(int(g_displayMode), 1);
    QCOMPARE(g_cellHeight, quint16(90));
    LADDER_VERIFY_GRID(a.get());
    LADDER_VERIFY_GRID(b.get());
}

void tst_ladderprogram::resetGlobals()
{
    // Made before the reset so its registry entry is wiped with the rest.
    ProgramPtr a = program(PLCPRG_SUBROUTINE, 30);
    g_displayMode = 2;
    g_editMode = 4;
    g_cellHeight = 189;
    g_nextInterruptNumber = 113;
    g_nextPidNumber = 205;
    resetLadderGlobals();
    QCOMPARE(int(g_displayMode), 1);
    QCOMPARE(int(g_editMode), 1);
    QCOMPARE(g_cellHeight, g_rowHeight);
    QCOMPARE(g_nextSubroutineNumber, quint16(10));
    QCOMPARE(g_nextInterruptNumber, quint16(100));
    QCOMPARE(g_nextPidNumber, quint16(200));
    QVERIFY(g_programRegistry.isEmpty());
    // Its destructor runs after the reset and finds no entry to remove.
    a.reset(); // a program that outlives the reset finds no entry to remove
    QVERIFY(g_programRegistry.isEmpty());
}

void tst_ladderprogram::programComment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("one short line") << "Pump control" << 1;
    QTest::newRow("two line breaks") << "a\nb\nc" << 3;
    // A trailing break counts as a second, empty line.
    QTest::newRow("ends with a break") << "a\n" << 2;
    // −1 asks the test to compute the count from the same wrap the program uses: the comment font
    // at commentWrapWidth.
    QTest::newRow("wraps") << QString(300, QLatin1Char('M')) << -1; // as the wrap gives
}

void tst_ladderprogram::programComment()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    if (lines < 0)
        lines = wrappedLineCount(wrapComment(text, g_qfontCommentFont, commentWrapWidth()));
    QVERIFY(lines >= 1);
    ProgramPtr p = program(PLCPRG_MAIN);
    const int L = commentLineHeight();
    p->setComment(text);
    QCOMPARE(p->commentLines, lines);
    // Wrapping may insert line breaks into the stored comment, so both sides are compared with
    // breaks removed.
    QCOMPARE(QString(p->comment).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    // The first network sits one line below the comment block, e.g. 3 lines with L = 15 → 5 + 4·15
    // = 65.
    QCOMPARE(p->networks().first()->y, 5 + (lines + 1) * L);
    LADDER_VERIFY_GRID(p.get());
    // An empty comment still reserves one line, returning the first network to 5 + 2L.
    p->setComment(QString());
    QCOMPARE(p->commentLines, 1);
    QCOMPARE(p->networks().first()->y, 5 + 2 * L);
    LADDER_VERIFY_GRID(p.get());
}

void tst_ladderprogram::relayouts()
{
    ProgramPtr p = program(PLCPRG_MAIN);
    const QList<LadNetworkNode *> nets = p->networks();
    // Disturb what relayout restores: indexes, positions, stored heights.
    nets.at(4)->setIndex(77);
    nets.at(6)->setPosition(300, 9000);
    nets.at(9)->height = 3;
    nets.first()->appendRowAfter(0);
    // relayout returns the point below the last network at the left margin x = 20.
    const QPoint end = p->relayout();
    LADDER_VERIFY_GRID(p.get());
    const LadNetworkNode *last = nets.last();
    QCOMPARE(end, QPoint(20, last->y + last->height));

    // A zoom change moves everything from the origin.
    setZoomScale(1.3f);
    // Keeps the cell height equal to the row height, as in display mode 1, before laying out again
    // at the new zoom.
    g_cellHeight = g_rowHeight;
    p->relayoutFromOrigin();
    LADDER_VERIFY_GRID(p.get());
    // The cell to the right of network 1's first cell starts one scaled cell width past the
    // 20-pixel margin.
    QCOMPARE(nets.at(1)->firstRow->firstCell->rightElem->posX, 20 + g_cellWidth);

    ProgramPtr empty = program(PLCPRG_PID);
    // Networks removed from the list belong to the test and are deleted here. The loop stops at
    // one network, which the next check shows cannot be removed.
    while (empty->networkCount > 1) {
        LadNetworkNode *n = empty->networks().last();
        QVERIFY(empty->removeNetwork(n));
        delete n;
    }
    QVERIFY(!empty->removeNetwork(empty->networks().first()));
}

QTEST_MAIN(tst_ladderprogram)
#include "tst_ladderprogram.moc"

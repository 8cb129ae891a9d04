// The operand comment table under its real operations (counting and releasing uses, the variable
// table's comments), with the table's invariants checked after every operation.
#include "tools/ElemCommentTable.h"

#include "common/AddrCheckBinder.h"
#include "common/InitialConfigurationFile.h"
#include "common/SystemRegisterNotes.h"
#include "ladder/OperandUses.h"
#include "tools/CommentExport.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Tables are written as groups "KIND[row row ...]", a kind by its prefix or as "#<number>", a row
// as "<address>[/<uses>][w][=<comment>]" with the address as listed (octal for X and Y); uses
// default to 1, w marks the 32-bit flag.
QVector<ElemCommentGroup> parseTable(const QString& text)
{
    // The type map must be filled before prefixes can be looked up; an unknown prefix gives kind
    // -1. Example: "X[17/2w=a]" gives address 15 (octal), useCount 2, is32Bit 1 and comment "a".
    initElemTypeMap();
    QVector<ElemCommentGroup> table;
    static const QRegularExpression group(QStringLiteral("(#?\\w+?)\\[([^\\]]*)\\]"));
    static const QRegularExpression row(QStringLiteral("^(\\d+)(?:/(\\d+))?(w)?(?:=(.*))?$"));
    auto groups = group.globalMatch(text);
    while (groups.hasNext()) {
        const auto g = groups.next();
        ElemCommentGroup out;
        const QString kind = g.captured(1);
        out.kind = kind.startsWith('#') ? kind.mid(1).toInt() : g_mapElemType.value(kind, -1);
        const int base = out.kind == REG_X || out.kind == REG_Y ? 8 : 10;
        for (const QString& token : g.captured(2).split(' ', Qt::SkipEmptyParts)) {
            const auto r = row.match(token);
            // Q_ASSERT is active only in debug builds; a malformed row token is a mistake in the
            // test data.
            Q_ASSERT(r.hasMatch());
            ElemCommentEntry e;
            e.address = quint16(r.captured(1).toUInt(nullptr, base));
            e.useCount = r.captured(2).isEmpty() ? 1 : quint16(r.captured(2).toUInt());
            e.is32Bit = r.captured(3).isEmpty() ? 0 : 1;
            e.comment = r.captured(4);
            out.rows.append(e);
        }
        table.append(out);
    }
    return table;
}

// The inverse of parseTable, except that the use count is always written, even when it is 1.
QString renderTable(const QVector<ElemCommentGroup>& table)
{
    QStringList groups;
    for (const ElemCommentGroup& g : table) {
        QStringList rows;
        QString prefix;
        for (const ElemCommentEntry& e : g.rows) {
            // The name without its prefix is the address as listed, octal for X and Y, so it
            // matches the form parseTable reads.
            QString row = elemCommentName(g.kind, e.address, &prefix).mid(prefix.size());
            row += QStringLiteral("/%1").arg(e.useCount);
            if (e.is32Bit)
                row += 'w';
            if (!e.comment.isEmpty())
                row += '=' + e.comment;
            rows << row;
        }
        // Asks for the prefix once more with address 0, so an empty group still has a prefix; an
        // unknown kind has none and is written as "#<kind>".
        elemCommentName(g.kind, 0, &prefix);
        groups << (prefix.isEmpty() ? '#' + QString::number(g.kind) : prefix) + '[' + rows.join(' ') + ']';
    }
    return groups.join(' ');
}

// "D100", "D100:4" (a 4-byte operand) or "none"; texts go through the address library.
stGraphIOElemVar operand(const QString& text)
{
    // "none" returns a default-constructed operand, which the "constants and unset operands" row
    // expects to be ignored.
    stGraphIOElemVar op;
    if (text == QLatin1String("none"))
        return op;
    const QStringList parts = text.split(':');
    QString t = parts.first();
    // qFatal aborts the whole test program, since no later result means anything with an operand
    // that failed to parse.
    if (!g_pStrToAddr(&op, &t, false))
        qFatal("operand %s does not parse", qPrintable(text));
    if (parts.size() > 1)
        op.nWidth = parts.at(1).toUInt();
    return op;
}

// "+X" counts a use of X, "-X" releases one, "=X:comment" stores a variable's comment.
void apply(const QString& op)
{
    // Example: "=D10:hi" gives arg "D10:hi", the colon at index 3, operand D10 and comment "hi";
    // "=D1:" stores an empty comment.
    const QString arg = op.mid(1);
    if (op.startsWith('+')) {
        addOperandUses({operand(arg)});
    } else if (op.startsWith('-')) {
        releaseOperandUses({operand(arg)});
    } else {
        const int colon = arg.indexOf(':');
        storeVariableComment(g_elemCommentTable, operand(arg.left(colon)), arg.mid(colon + 1));
    }
}

} // namespace

class TestElemCommentTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void operations_data();
    void operations();
    void fromTheSystemNotes();
    void faultsFound_data();
    void faultsFound();
};

void TestElemCommentTable::initTestCase()
{
    // The address library is bound from the build directory; operand() parses every address text
    // through it.
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
}

// Traced from the rows: release stops at 0 and keeps the row and its comment; the 32-bit mark is
// set only when a row's first use is 4 bytes wide; a variable comment creates a row with 0 uses;
// constants, unset operands and releases of absent rows change nothing.
void TestElemCommentTable::operations_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("result");

    QTest::newRow("one row counted twice") << "" << "+D100 +D100" << "D[100/2]";
    QTest::newRow("released to 0, comment kept")
        << "D[100/0=note]" << "+D100 +D100 -D100 -D100" << "D[100/0=note]";
    QTest::newRow("release at 0 stays 0") << "D[1/0]" << "-D1 -D1" << "D[1/0]";
    QTest::newRow("release without a row") << "D[1]" << "-D2 -M5 -X7" << "D[1/1]";
    QTest::newRow("sorted place") << "D[1 10]" << "+D5" << "D[1/1 5/1 10/1]";
    QTest::newRow("counted out of order") << "" << "+D300 +D100 +D200" << "D[100/1 200/1 300/1]";
    QTest::newRow("existing group, new group at the end")
        << "D[8000/0] M[8000/0]" << "+M0 +T0" << "D[8000/0] M[0/1 8000/0] T[0/1]";
    QTest::newRow("octal addresses") << "" << "+X17 +X10 +Y0" << "X[10/1 17/1] Y[0/1]";
    QTest::newRow("first use 32-bit") << "" << "+D100:4 +D100 +D100:2" << "D[100/3w]";
    QTest::newRow("first use 16-bit") << "" << "+D100 +D100:4" << "D[100/2]";
    QTest::newRow("constants and unset operands")
        << "D[1]" << "+K10 +H1F -K10 -H1F +none -none" << "D[1/1]";
    QTest::newRow("variable comment on a row") << "D[1 10]" << "=D10:hi" << "D[1/1 10/1=hi]";
    QTest::newRow("variable comment makes a row") << "D[1 10]" << "=D5:v" << "D[1/1 5/0=v 10/1]";
    QTest::newRow("variable comment makes a group") << "D[1]" << "=Y10:out" << "D[1/1] Y[10/0=out]";
    QTest::newRow("variable comment emptied") << "D[1=a]" << "=D1:" << "D[1/1]";
    QTest::newRow("variable constant skipped") << "D[1]" << "=K5:x =H10:y" << "D[1/1]";
    QTest::newRow("variable row then counted") << "" << "=CV200:c +CV200:4 -CV200:4" << "CV[200/0=c]";
}

// The table is global, so each row starts again from its seed; the invariants are checked after
// every single operation, and a failure names the operation.
void TestElemCommentTable::operations()
{
    QFETCH(QString, seed);
    QFETCH(QString, ops);
    g_elemCommentTable = parseTable(seed);
    QVERIFY2(commentTableFault(g_elemCommentTable).isEmpty(), "seed");
    for (const QString& op : ops.split(' ')) {
        apply(op);
        const QString fault = commentTableFault(g_elemCommentTable);
        QVERIFY2(fault.isEmpty(), qPrintable(op + ": " + fault));
    }
    QTEST(renderTable(g_elemCommentTable), "result");
}

// A new project starts from the system register notes, which must already satisfy the invariants.
// In the expected result D stays group 0, +M0 adds a row at the front of group 1, and +T0 appends
// a new T group at the end.
void TestElemCommentTable::fromTheSystemNotes()
{
    InitialConfigurationFile::initSystemRegisterNotes();
    QVERIFY(commentTableFault(g_systemRegNotes).isEmpty());
    g_elemCommentTable = g_systemRegNotes; // the reset of a new project
    const int mRows = g_elemCommentTable.at(1).rows.size();
    for (const char* op : {"+M0", "+T0", "+D8000", "=D8000:user", "=D8001:"}) {
        apply(op);
        const QString fault = commentTableFault(g_elemCommentTable);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QCOMPARE(g_elemCommentTable.size(), 3);
    QCOMPARE(g_elemCommentTable.at(0).kind, qint32(REG_D));
    QCOMPARE(g_elemCommentTable.at(1).kind, qint32(REG_M));
    QCOMPARE(g_elemCommentTable.at(1).rows.size(), mRows + 1);
    QCOMPARE(g_elemCommentTable.at(1).rows.first().address, quint16(0));
    QCOMPARE(renderTable({g_elemCommentTable.at(2)}), QStringLiteral("T[0/1]"));
}

// Fault texts use zero-based group and row indices and print a kind by its number; "#48201" writes
// a kind by its number directly.
void TestElemCommentTable::faultsFound_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fault");
    QTest::newRow("kind twice") << "D[1] M[1] D[2]" << "group 2 repeats kind 40000";
    QTest::newRow("empty group") << "D[1] M[]" << "group 1 (kind 30000) has no rows";
    QTest::newRow("unsorted") << "D[2 1]" << "group 0 (kind 40000): row 1 (address 1) follows address 2";
    QTest::newRow("address twice") << "D[1 5 5]" << "group 0 (kind 40000): row 2 (address 5) follows address 5";
    QTest::newRow("K") << "K[1]" << "group 0 has the operand-less kind 16";
    QTest::newRow("H") << "D[1] H[1]" << "group 1 has the operand-less kind 17";
    QTest::newRow("no operand") << "#48201[0]" << "group 0 has the operand-less kind 48201";
}

// parseTable does no checking, so faulty tables reach commentTableFault unchanged; the report is
// compared as exact text.
void TestElemCommentTable::faultsFound()
{
    QFETCH(QString, table);
    QTEST(commentTableFault(parseTable(table)), "fault");
}

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestElemCommentTable)
#include "tst_elemcommenttable.moc"

// The monitor tables and their form in the project stream: names of new tables, exact bytes
// against the committed vectors, reading them back (default names, unreadable operand texts,
// stored widths, more than 13 tables), the version gate, and damaged sections ending cleanly.

#include <QBuffer>
#include <QtTest>

#include "ladder/OperandText.h"
#include "online/MonitorTableSection.h"
#include "online/MonitorValues.h"
#include "tst_onlinefixture.h"

namespace {

// One row as the table() helper takes it: the text as typed, the width to store and the display
// type, listed in that order in the brace lists below.
struct RowDef
{
    const char *typed;  // as a user types it
    quint32 width;
    int type;
};

// Each row's operand comes from parsing its typed text, then the listed width overrides whatever
// parsing gave, so the stored width is always the one in the RowDef.
MonitorTable table(const QString &name, std::initializer_list<RowDef> rows)
{
    MonitorTable t;
    t.name = name;
    for (const RowDef &r : rows) {
        MonitorVariable v;
        v.var = parsed(QString::fromLatin1(r.typed));
        v.var.nWidth = r.width;
        v.var.vecValue = {1, 2}; // values are never stored
        v.displayType = r.type;
        t.rows.append(v);
    }
    return t;
}

// The tables of data/make_monitor_vectors.py.
QList<MonitorTable> tablesNamed(const QString &name)
{
    // These names are the vector names that writesExactBytes looks up; "empty" matches no branch
    // and falls through to an empty list.
    if (name == QLatin1String("one_table"))
        return {table(QStringLiteral("T"), {{"D100", 2, 0}})};
    // Covers an octal X address, a bit group (K2M0), a hex bit number (d100.a), lower-case and
    // indexed operands (d7v2), and an empty table name between two named ones.
    if (name == QLatin1String("mixed"))
        return {table(QStringLiteral("监视变量表_1"),
                      {{"x10", 1, 0}, {"K2M0", 2, 1}, {"d100.a", 1, 0}, {"CV200", 4, 4},
                       {"M5", 1, 0}, {"d7v2", 4, 5}, {"Y177", 1, 0}}),
                table(QString(""), {}),
                table(QStringLiteral("Pumps"),
                      {{"TV3", 2, 2}, {"AI31", 2, 0}, {"Z7", 2, 1}, {"S999", 1, 0}})};
    QList<MonitorTable> tables;
    // Fourteen tables with the default names 1 to 14, each holding one row, D0 to D13; any other
    // name gives no tables.
    if (name == QLatin1String("fourteen"))
        for (int i = 0; i < 14; ++i)
            tables.append(table(monitorTableName(i + 1),
                                {{qPrintable(QStringLiteral("D%1").arg(i)), 2, 0}}));
    return tables;
}

QDataStream &prepared(QDataStream &s)
{
    // Writer and reader use the same Qt 4.8 format and little-endian order, so the bytes can be
    // compared against the committed vectors; any other setting changes how integers and strings
    // are laid out.
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::LittleEndian);
    return s;
}

QByteArray written(const QList<MonitorTable> &tables)
{
    // Starts from an empty array, so the result holds only this section.
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    writeMonitorTables(prepared(s), tables);
    return bytes;
}

QList<MonitorTable> readBack(const QByteArray &bytes, QDataStream::Status *status = nullptr)
{
    QDataStream s(bytes);
    QList<MonitorTable> tables;
    // Whatever was read before a failure stays in the returned list, which the damage tests count.
    readMonitorTables(prepared(s), tables);
    if (status)
        *status = s.status();
    return tables;
}

QByteArray vector(const QString &name)
{
    // Each "section" vector has its name in column 0 and its hex bytes in column 1; an unknown
    // name gives an empty array, which writesExactBytes rejects.
    for (const QStringList &c : monitorVectors(QStringLiteral("section")))
        if (c[0] == name)
            return QByteArray::fromHex(c[1].toLatin1());
    return QByteArray();
}

} // namespace

class tst_monitorsection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void newTableNames_data();
    void newTableNames();
    void writesExactBytes_data();
    void writesExactBytes();
    void readsTablesBack();
    void emptyNameTakesItsPosition();
    void unreadableTextsLeaveTheDefaultOperand();
    void moreThanThirteenTablesAreKept();
    void versionGate();
    void damagedSections_data();
    void damagedSections();
    void everyTruncationEndsCleanly();
};

void tst_monitorsection::initTestCase()
{
    // Operand texts are turned into operands through the address library, so reading tables back
    // depends on it being bound.
    QVERIFY2(bindAddressLibrary(), "libaddrcheck.so of LADDER_BIN_DIR did not bind");
}

void tst_monitorsection::cleanup()
{
    // Several tests fill g_monitorTables, so it is cleared after each one to keep the next test's
    // starting state empty.
    clearMonitorTables();
}

void tst_monitorsection::newTableNames_data()
{
    // The names of the existing tables, and the name nextMonitorTableName should offer for a new
    // one.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("next");

    auto defaults = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << monitorTableName(n);
        return out;
    };
    QTest::newRow("no tables") << QStringList{} << "监视变量表_1";
    // The lowest free number wins: with 1 and 3 taken, 2 is offered.
    QTest::newRow("1 and 3") << defaults({1, 3}) << "监视变量表_2";
    QTest::newRow("1 to 13") << defaults({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                             << "监视变量表_14";
    // A trailing space, a prefix or "_10" does not occupy number 1, so number 1 is still offered.
    QTest::newRow("names compared whole")
        << QStringList{"监视变量表_1 ", "x监视变量表_1", "监视变量表_10"} << "监视变量表_1";
    QStringList all;
    for (int n = 1; n <= 99; ++n)
        all << monitorTableName(n);
    // With every number from 1 to 99 taken, no name is offered and the result is empty.
    QTest::newRow("1 to 99 taken") << all << "";
}

void tst_monitorsection::newTableNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, next);
    QList<MonitorTable> tables;
    for (const QString &n : names)
        tables.append(MonitorTable{{}, n});
    QCOMPARE(nextMonitorTableName(tables), next);
}

void tst_monitorsection::writesExactBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one table") << "one_table";
    QTest::newRow("no tables") << "empty";
    QTest::newRow("mixed operands") << "mixed";
    QTest::newRow("fourteen tables") << "fourteen";
}

void tst_monitorsection::writesExactBytes()
{
    QFETCH(QString, name);
    const QByteArray expected = vector(name);
    QVERIFY(!expected.isEmpty());
    // The writer's bytes must match the vector exactly, hex against hex so a failure shows where
    // they differ.
    QCOMPARE(written(tablesNamed(name)).toHex(), expected.toHex());

    // The project writer's section writes g_monitorTables.
    g_monitorTables = tablesNamed(name);
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The section writer takes no tables and must produce the same bytes from the global list.
    writeMonitorTableSection(prepared(s));
    QCOMPARE(bytes.toHex(), expected.toHex());
}

void tst_monitorsection::readsTablesBack()
{
    QDataStream::Status status;
    const QList<MonitorTable> tables = readBack(vector(QStringLiteral("mixed")), &status);
    QCOMPARE(status, QDataStream::Ok);
    const QList<MonitorTable> original = tablesNamed(QStringLiteral("mixed"));
    QCOMPARE(tables.size(), original.size());
    for (int t = 0; t < tables.size(); ++t) {
        QCOMPARE(tables[t].rows.size(), original[t].rows.size());
        for (int r = 0; r < tables[t].rows.size(); ++r) {
            const MonitorVariable &got = tables[t].rows[r], &want = original[t].rows[r];
            QCOMPARE(operandText(got.var), operandText(want.var));
            QVERIFY(sameOperand(got.var, want.var, true));
            QCOMPARE(got.displayType, want.displayType);
            // The written rows held value bytes {1, 2}, yet nothing of them comes back.
            QVERIFY(got.var.vecValue.isEmpty());
        }
    }
    QCOMPARE(tables[0].rows[2].var.nBit, qint16(10));  // the bit is written in hex
    // d7v2 is indexed by register V number 2.
    QCOMPARE(tables[0].rows[5].var.eIndexType, REG_V);
    QCOMPARE(tables[0].rows[5].var.nIndexNo, 2);
    QCOMPARE(tables[0].rows[0].var.nAddr, 8); // X010 is octal
}

void tst_monitorsection::emptyNameTakesItsPosition()
{
    const QList<MonitorTable> tables = readBack(vector(QStringLiteral("mixed")));
    // The empty name at position 1 reads back as the default name of that position (_2); stored
    // names are kept.
    QCOMPARE(tables[1].name, QStringLiteral("监视变量表_2"));
    QCOMPARE(tables[0].name, QStringLiteral("监视变量表_1"));
    QCOMPARE(tables[2].name, QStringLiteral("Pumps"));
}

void tst_monitorsection::unreadableTextsLeaveTheDefaultOperand()
{
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        // Layout, as the damage cases use it too: table count, then per table its row count and
        // name, then per row the text, width and display type.
        prepared(s) << qint32(1) << qint32(5) << QStringLiteral("mine");
        s << QStringLiteral("Q12") << qint32(4) << qint32(3);   // no such register
        s << QStringLiteral("D") << qint32(2) << qint32(0);     // too short
        s << QString() << qint32(2) << qint32(0);               // null text
        s << QStringLiteral("K100") << qint32(2) << qint32(0);  // a constant parses
        s << QStringLiteral("d9") << qint32(4) << qint32(3);    // lower case parses
    }
    QDataStream::Status status;
    const QList<MonitorTable> tables = readBack(bytes, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(tables.size(), 1);
    const QList<MonitorVariable> &rows = tables[0].rows;
    QCOMPARE(rows.size(), 5);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(rows[r].var.eRegType, REG_NONE);
        QCOMPARE(valueText(withBytes(rows[r].var, "1234"), rows[r].displayType),
                 QStringLiteral("????"));
    }
    QCOMPARE(rows[0].var.nWidth, 4u); // the stored width replaces the default one
    QCOMPARE(rows[0].displayType, 3);
    // A constant and a lower-case register text both parse.
    QCOMPARE(rows[3].var.eRegType, REG_K);
    QCOMPARE(rows[4].var.eRegType, REG_D);
    QCOMPARE(rows[4].var.nAddr, 9);
    QCOMPARE(rows[4].var.nWidth, 4u);

    // Without the address library every row keeps the default operand.
    const StrToAddrFn bound = g_pStrToAddr;
    // The pointer is restored before any comparison, so a failing check cannot leave it null for
    // the later tests.
    g_pStrToAddr = nullptr;
    const QList<MonitorTable> unbound = readBack(bytes);
    g_pStrToAddr = bound;
    QCOMPARE(unbound[0].rows[4].var.eRegType, REG_NONE);
    // Even an unparsed row takes its stored width.
    QCOMPARE(unbound[0].rows[4].var.nWidth, 4u);
}

void tst_monitorsection::moreThanThirteenTablesAreKept()
{
    const QByteArray bytes = vector(QStringLiteral("fourteen"));
    QDataStream s(bytes);
    // Version 6 reads the section; all 14 tables are kept, and writing them again must reproduce
    // the same bytes.
    readMonitorTableSection(prepared(s), 6);
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(g_monitorTables.size(), 14);
    QCOMPARE(g_monitorTables[13].name, QStringLiteral("监视变量表_14"));
    QCOMPARE(operandText(g_monitorTables[13].rows[0].var), QStringLiteral("D13"));
    QCOMPARE(written(g_monitorTables).toHex(), bytes.toHex());
}

void tst_monitorsection::versionGate()
{
    // A version-5 file has no section: what follows belongs to the next section.
    const QByteArray bytes = vector(QStringLiteral("one_table"));
    // The list is filled first, so the check shows that a version-5 read clears tables already
    // present.
    g_monitorTables = tablesNamed(QStringLiteral("mixed"));
    QDataStream old(bytes);
    readMonitorTableSection(prepared(old), 5);
    QVERIFY(g_monitorTables.isEmpty());
    // Position 0: nothing of the stream was consumed.
    QCOMPARE(old.device()->pos(), 0);
    QCOMPARE(old.status(), QDataStream::Ok);

    QDataStream current(bytes);
    readMonitorTableSection(prepared(current), 6);
    // Version 6 consumes the whole section, up to its last byte.
    QCOMPARE(current.device()->pos(), bytes.size());
    QCOMPARE(g_monitorTables.size(), 1);
    QCOMPARE(g_monitorTables[0].name, QStringLiteral("T"));
}

void tst_monitorsection::damagedSections_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tables");  // read whole before the damage
    QTest::addColumn<int>("rows");    // rows of the last table read

    // Damaged streams are built with the same format settings as the real ones.
    auto bytesOfStream = [](const std::function<void(QDataStream &)> &fill) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        fill(prepared(s));
        return b;
    };
    QTest::newRow("huge table count")
        << bytesOfStream([](QDataStream &s) { s << qint32(0x7fffffff) << qint32(0); }) << 0
        << 0;
    QTest::newRow("negative table count")
        << bytesOfStream([](QDataStream &s) { s << qint32(-1); }) << 0 << 0;
    QTest::newRow("huge row count") << bytesOfStream([](QDataStream &s) {
        // The first row's bytes are complete, yet the table is expected with no rows at all.
        s << qint32(1) << qint32(0x7fffffff) << QStringLiteral("T") << QStringLiteral("D1")
          << qint32(2) << qint32(0);
    }) << 1 << 0;
    QTest::newRow("negative row count") << bytesOfStream([](QDataStream &s) {
        // Two tables are claimed; the first one's row count is -5, so only that table, with no
        // rows, is expected.
        s << qint32(2) << qint32(-5) << QStringLiteral("T") << qint32(0) << QString();
    }) << 1 << 0;
    QTest::newRow("name longer than the stream") << bytesOfStream([](QDataStream &s) {
        // The name's length prefix claims far more bytes than remain.
        s << qint32(1) << qint32(0) << quint32(0x7ffffffe) << qint32(0);
    }) << 0 << 0;
    QTest::newRow("odd name length") << bytesOfStream([](QDataStream &s) {
        // Three bytes cannot hold UTF-16 text, whose code units are two bytes each.
        s << qint32(1) << qint32(0) << quint32(3) << qint32(0);
    }) << 0 << 0;
    QTest::newRow("second row cut short") << bytesOfStream([](QDataStream &s) {
        // The second row stops before its display type, so only the first row is kept.
        s << qint32(1) << qint32(2) << QStringLiteral("T") << QStringLiteral("D1") << qint32(2)
          << qint32(0) << QStringLiteral("D2") << qint32(2);
    }) << 1 << 1;
}

void tst_monitorsection::damagedSections()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tables);
    QFETCH(int, rows);
    QDataStream::Status status;
    const QList<MonitorTable> got = readBack(bytes, &status);
    QVERIFY(status != QDataStream::Ok);
    QCOMPARE(got.size(), tables);
    // Rows are only checked when a table was read at all.
    if (tables > 0)
        QCOMPARE(got.last().rows.size(), rows);
}

void tst_monitorsection::everyTruncationEndsCleanly()
{
    const QByteArray whole = vector(QStringLiteral("mixed"));
    const QList<MonitorTable> original = readBack(whole);
    // Every cut shorter than the whole stream, from 0 bytes up, must fail and give a prefix of the
    // original tables.
    for (int n = 0; n < whole.size(); ++n) {
        QDataStream::Status status;
        const QList<MonitorTable> got = readBack(whole.left(n), &status);
        // The cut length in the message identifies the failing case.
        QVERIFY2(status != QDataStream::Ok, qPrintable(QString::number(n)));
        QVERIFY(got.size() <= original.size());
        // Whatever was read is a prefix of the original tables.
        for (int t = 0; t < got.size(); ++t) {
            QCOMPARE(got[t].name, original[t].name);
            QVERIFY(got[t].rows.size() <= original[t].rows.size());
            for (int r = 0; r < got[t].rows.size(); ++r)
                QVERIFY(sameOperand(got[t].rows[r].var, original[t].rows[r].var, true));
        }
    }
}

QTEST_GUILESS_MAIN(tst_monitorsection)
#include "tst_monitorsection.moc"

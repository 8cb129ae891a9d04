// getAlarmAdd of libalarmaddr.so, which finds libaddrstep.so beside itself at run time.
#include "AddrTextLibraries.h"
#include "alarmaddr/alarmaddr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs each private slot in order; every slot with a _data partner runs once for each row
// that partner adds. The export resolved in initTestCase is shared by all rows, while
// missingStepLibrary loads a second copy of the library on its own.
class TestAlarmAddr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lists_data();
    void lists();
    void callerArgumentsKeepTheirContents();
    void missingStepLibrary_data();
    void missingStepLibrary();

private:
    // Set once by initTestCase. If it stays null, initTestCase fails and Qt Test runs none of the
    // other slots.
    GetAlarmAddFunction m_getAlarmAdd = nullptr;
};

namespace {

// Builds the first address record handed to getAlarmAdd. Only kind, register name, address text
// and number text are set; every other field keeps its ADDR_RECORD default.
ADDR_RECORD makeRecord(int kind, const QString& reg, const QString& address, const QString& number)
{
    ADDR_RECORD rec;
    rec.kind = static_cast<quint8>(kind);
    rec.registerName = reg;
    rec.addressText = address;
    rec.numberText = number;
    return rec;
}

} // namespace

void TestAlarmAddr::initTestCase()
{
    // The function type must match the export's real signature, because the resolved symbol is
    // called through it with no further check.
    m_getAlarmAdd = resolveAddrTextExport<GetAlarmAddFunction>("alarmaddr", "getAlarmAdd");
    QVERIFY(m_getAlarmAdd);
}

// Each row gives a maker pair, the first record, a count, the steps and the whole list expected
// back. When count is 1 or less, the list holds just the first address. Each later address adds
// its step to the one before it: D100, then +2 gives D102, then +5 gives D107. Steps beyond
// count−1 are ignored. Too few steps, a zero step, an unreadable number, or an unknown maker with
// a count above 1 all give an empty list.
void TestAlarmAddr::lists_data()
{
    QTest::addColumn<QStringList>("makers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<QStringList>("expected");

    const QStringList omron{"OMRON", "CJ2M"};
    QTest::newRow("steps 1 1") << omron << 1 << "D" << "D100" << "100" << 3 << QVector<int>{1, 1}
                               << QStringList{"D100", "D101", "D102"};
    QTest::newRow("each step from the previous") << omron << 1 << "D" << "D100" << "100" << 3
                                                 << QVector<int>{2, 5} << QStringList{"D100", "D102", "D107"};
    QTest::newRow("extra steps unused") << omron << 1 << "D" << "D100" << "100" << 2 << QVector<int>{3, 9, 9}
                                        << QStringList{"D100", "D103"};
    QTest::newRow("count 1") << omron << 1 << "D" << "D100" << "100" << 1 << QVector<int>{}
                             << QStringList{"D100"};
    QTest::newRow("count 0") << omron << 1 << "D" << "D100" << "100" << 0 << QVector<int>{}
                             << QStringList{"D100"};
    QTest::newRow("count negative") << omron << 1 << "D" << "D100" << "100" << -5 << QVector<int>{1}
                                    << QStringList{"D100"};
    QTest::newRow("too few steps") << omron << 1 << "D" << "D100" << "100" << 3 << QVector<int>{1}
                                   << QStringList{};
    QTest::newRow("step 0 ends the list") << omron << 1 << "D" << "D100" << "100" << 3 << QVector<int>{1, 0}
                                          << QStringList{};
    QTest::newRow("unknown maker") << QStringList{"Nobody Corp.", ""} << 1 << "D" << "D100" << "100" << 2
                                   << QVector<int>{1} << QStringList{};
    QTest::newRow("unknown maker count 1") << QStringList{"Nobody Corp.", ""} << 1 << "D" << "D100" << "100" << 1
                                           << QVector<int>{} << QStringList{"D100"};
    QTest::newRow("unreadable number") << omron << 1 << "D" << "Dx" << "x" << 2 << QVector<int>{1}
                                       << QStringList{};
    // This register counts in octal, so X6 and X7 are followed by X10 and X11. The "1:" prefix of
    // the address text is kept on every entry.
    QTest::newRow("octal run") << QStringList{"MITSUBISHI", "Melsec-FX3U/3G(CPU Port)"} << 1 << "X" << "1:X6"
                               << "6" << 4 << QVector<int>{1, 1, 1} << QStringList{"1:X6", "1:X7", "1:X10", "1:X11"};
    // Kind 0 still gives a list for an unknown maker. Bit 15 carries into the next word as .00.
    // The first entry keeps the caller's text with its space, while the later entries are written
    // without one.
    QTest::newRow("local word.bit") << QStringList{"Nobody Corp.", ""} << 0 << "LW_BIT" << "LW_BIT 10.14"
                                    << "10.14" << 3 << QVector<int>{1, 1}
                                    << QStringList{"LW_BIT 10.14", "LW_BIT10.15", "LW_BIT11.00"};
}

void TestAlarmAddr::lists()
{
    QFETCH(QStringList, makers);
    QFETCH(int, kind);
    QFETCH(QString, reg);
    QFETCH(QString, address);
    QFETCH(QString, number);
    QFETCH(int, count);
    QFETCH(QVector<int>, steps);

    ADDR_RECORD first = makeRecord(kind, reg, address, number);
    // QTEST compares the returned list with this row's "expected" column.
    QTEST(m_getAlarmAdd(&first, count, &makers, &steps), "expected");
}

// getAlarmAdd receives pointers to the caller's record, maker list and steps. It must leave all of
// them as they were while still producing W1F, then W20 (1F+1) and W30 (20+10 in hexadecimal, the
// step of 16).
void TestAlarmAddr::callerArgumentsKeepTheirContents()
{
    ADDR_RECORD first = makeRecord(1, "W", "W1F", "1F");
    // makeRecord never sets extraWord, so this checks that fields outside the address texts also
    // survive the call.
    first.extraWord = 99;
    QStringList makers{"MITSUBISHI", "Melsec-Q00J"};
    QVector<int> steps{1, 16};
    QCOMPARE(m_getAlarmAdd(&first, 3, &makers, &steps), (QStringList{"W1F", "W20", "W30"}));
    QCOMPARE(first.numberText, QStringLiteral("1F"));
    QCOMPARE(first.addressText, QStringLiteral("W1F"));
    QCOMPARE(first.extraWord, 99);
    QCOMPARE(makers, (QStringList{"MITSUBISHI", "Melsec-Q00J"}));
    QCOMPARE(steps, (QVector<int>{1, 16}));
}

// A copy of libalarmaddr.so in a folder without a usable libaddrstep.so gives empty lists, also
// when the working directory holds a good one: only the library's own folder is searched.
void TestAlarmAddr::missingStepLibrary_data()
{
    // The null string copies no step library. The second row copies libanalogtext.so under the
    // name libaddrstep.so, so a file with that name exists but holds a different library. Both
    // rows expect empty lists.
    QTest::addColumn<QString>("stepLibrary");
    QTest::newRow("no addrstep") << QString();
    QTest::newRow("addrstep without Multicpy") << QStringLiteral("analogtext");
}

void TestAlarmAddr::missingStepLibrary()
{
    QFETCH(QString, stepLibrary);
    // The folder and both copies are deleted when dir goes out of scope at the end of the row.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(addrTextLibraryPath("alarmaddr"), dir.filePath("libalarmaddr.so")));
    if (!stepLibrary.isEmpty())
        QVERIFY(QFile::copy(addrTextLibraryPath(stepLibrary), dir.filePath("libaddrstep.so")));

    // Loading by full path from the temporary folder gives a library instance separate from the
    // one resolved in initTestCase, which the pointer comparison below confirms.
    QLibrary library(dir.filePath("libalarmaddr.so"));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto getAlarmAdd = reinterpret_cast<GetAlarmAddFunction>(library.resolve("getAlarmAdd"));
    QVERIFY(getAlarmAdd);
    QVERIFY(getAlarmAdd != m_getAlarmAdd);

    // The working directory is switched to the build's binary folder, which holds a working step
    // library. An empty result therefore shows that this folder was not searched. The old
    // directory is restored before any comparison, so a failing QCOMPARE cannot leave it changed.
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(addrTextBinDir()));
    ADDR_RECORD first = makeRecord(1, "D", "D100", "100");
    QStringList makers{"OMRON", ""};
    QVector<int> steps{1, 1};
    // Count 1 is included because, with a usable step library, it always gives the first address.
    // An empty list here shows the call gives up before even that.
    const QStringList one = getAlarmAdd(&first, 1, &makers, &steps);
    const QStringList three = getAlarmAdd(&first, 3, &makers, &steps);
    QDir::setCurrent(oldDir);
    QCOMPARE(one, QStringList());
    QCOMPARE(three, QStringList());
}

QTEST_GUILESS_MAIN(TestAlarmAddr)
#include "tst_alarmaddr.moc"

// The monitor window's operands in a link's monitor list: merged behind the canvas's entries
// (loose match), one operand put in place (exact match), and the entry a row takes its value
// bytes from.

#include <QtTest>

#include "ladder/OperandText.h"
#include "online/MonitorLinkList.h"
#include "tst_onlinefixture.h"

namespace {

// The canvas's fixed entries and one operand of the rows in view.
QVector<stGraphIOElemVar> canvasList()
{
    return {withBytes(operand(REG_D, 8175), "0001"), withBytes(operand(REG_M, 8175, 1), "01"),
            withBytes(operand(REG_D, 8176), "0002"), withBytes(operand(REG_D, 100), "1234")};
}

QStringList described(const QVector<stGraphIOElemVar> &list)
{
    QStringList out;
    for (const stGraphIOElemVar &op : list)
        out << QStringLiteral("%1/%2/%3")
                   .arg(operandText(op))
                   .arg(op.nWidth)
                   .arg(hexOf(op.vecValue));
    return out;
}

} // namespace

class tst_monitorlinklist : public QObject
{
    Q_OBJECT

private slots:
    void merge_data();
    void merge();
    void putReplacesOrAppends();
    void entryOfARow();
};

void tst_monitorlinklist::merge_data()
{
    QTest::addColumn<QVector<stGraphIOElemVar>>("rows");
    QTest::addColumn<QStringList>("appended");

    QTest::newRow("nothing new")
        << QVector<stGraphIOElemVar>{operand(REG_D, 100), operand(REG_M, 8175, 1)}
        << QStringList{};
    QTest::newRow("same word, other width")
        << QVector<stGraphIOElemVar>{operand(REG_D, 100, 4)} << QStringList{"D100/4/"};
    QTest::newRow("bit of a monitored word")
        << QVector<stGraphIOElemVar>{bitOf(operand(REG_D, 100, 1), 3)} << QStringList{};
    QTest::newRow("bit of a word, both 32-bit apart")
        << QVector<stGraphIOElemVar>{bitOf(operand(REG_D, 100, 4), 3)}
        << QStringList{"D100.3/4/"};
    QTest::newRow("new rows in order, values kept")
        << QVector<stGraphIOElemVar>{withBytes(operand(REG_D, 7), "0009"), operand(REG_Y, 1, 1),
                                     withBytes(operand(REG_D, 7), "0009")}
        << QStringList{"D7/2/0009", "Y001/1/"};
    QTest::newRow("indexed is another operand")
        << QVector<stGraphIOElemVar>{indexedBy(operand(REG_D, 100), REG_Z, 0)}
        << QStringList{"D100Z0/2/"};
}

void tst_monitorlinklist::merge()
{
    QFETCH(QVector<stGraphIOElemVar>, rows);
    QFETCH(QStringList, appended);
    QVector<stGraphIOElemVar> list = canvasList();
    mergeMonitorOperands(list, rows);
    QCOMPARE(described(list), described(canvasList()) + appended);
}

void tst_monitorlinklist::putReplacesOrAppends()
{
    QVector<stGraphIOElemVar> list = canvasList();
    putMonitorOperand(list, withBytes(operand(REG_D, 100), "ffff"));
    QCOMPARE(described(list)[3], QStringLiteral("D100/2/ffff"));
    QCOMPARE(list.size(), 4);

    // A new width is another entry: the old one stays until the canvas rebuilds the list.
    putMonitorOperand(list, operand(REG_D, 100, 4));
    QCOMPARE(list.size(), 5);
    QCOMPARE(described(list)[4], QStringLiteral("D100/4/"));
}

void tst_monitorlinklist::entryOfARow()
{
    QVector<stGraphIOElemVar> list = canvasList();
    list.append(withBytes(operand(REG_D, 100), "9999")); // a later duplicate is never read
    const stGraphIOElemVar *entry = monitoredEntry(list, operand(REG_D, 100));
    QVERIFY(entry);
    QCOMPARE(hexOf(entry->vecValue), QStringLiteral("1234"));
    QCOMPARE(monitoredEntry(list, operand(REG_D, 100, 4)), nullptr);
    QCOMPARE(monitoredEntry(list, operand(REG_CV, 100)), nullptr);
    QVERIFY(monitoredEntry(list, bitOf(operand(REG_M, 8175), 0)));
}

QTEST_GUILESS_MAIN(tst_monitorlinklist)
#include "tst_monitorlinklist.moc"

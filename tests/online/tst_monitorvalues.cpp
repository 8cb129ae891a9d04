// Monitor rows: value texts in every display type, the width rule, the type selector's entries,
// and the row object (class changes, user's type choice, modified marks, one owner of the
// selector).

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "online/MonitorTables.h"
#include "online/MonitorValues.h"
#include "online/moniterdata.h"
#include "tst_onlinefixture.h"

class tst_monitorvalues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valueTexts_data();
    void valueTexts();
    void valueTextsMatchIndependentDecoder();
    void widthRule_data();
    void widthRule();
    void typeChoices();
    void rowFollowsOperandClass();
    void newValueBytesKeepTheType();
    void pickingATypeSetsTheWidth();
    void everyTypeAssignmentMarksModified();
    void selectorHasOneOwner();

private:
    // Counts calls of the modified handler installed in init.
    int m_marks = 0;
};

void tst_monitorvalues::init()
{
    m_marks = 0;
    // Reset for each test so every test counts only its own marks.
    setMonitorModifiedHandler([this] { ++m_marks; });
}

void tst_monitorvalues::cleanup()
{
    // Removed so the handler, which captures this test object, is not called after the test.
    setMonitorModifiedHandler(nullptr);
}

void tst_monitorvalues::valueTexts_data()
{
    QTest::addColumn<stGraphIOElemVar>("var");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    const stGraphIOElemVar d100 = operand(REG_D, 100);
    // Hex is given word by word with the low word first: "1234" is 0x1234 = 4660, and "00010002"
    // is 2·65536 + 1 = 131073.
    QTest::newRow("1234 unsigned") << withBytes(d100, "1234") << 0 << "4660";
    QTest::newRow("1234 bcd") << withBytes(d100, "1234") << 2 << "1234";
    // 0x7b contains the digit b, which is not BCD.
    QTest::newRow("007b bcd") << withBytes(d100, "007b") << 2 << "????";
    QTest::newRow("fffe signed") << withBytes(d100, "fffe") << 1 << "-2";
    QTest::newRow("fffe unsigned") << withBytes(d100, "fffe") << 0 << "65534";
    // With only two bytes the high word is 0, so 0xfffe reads as 65534 even as a signed 32-bit
    // value.
    QTest::newRow("fffe as 32-bit signed") << withBytes(d100, "fffe") << 4 << "65534";
    QTest::newRow("fffe as 32-bit unsigned") << withBytes(d100, "fffe") << 3 << "65534";
    QTest::newRow("131073") << withBytes(d100, "00010002") << 3 << "131073";
    QTest::newRow("float 1") << withBytes(d100, "00003f80") << 5 << "1";
    QTest::newRow("float -2.5") << withBytes(d100, "0000c020") << 5 << "-2.5";
    QTest::newRow("ffffffff signed") << withBytes(d100, "ffffffff") << 4 << "-1";
    QTest::newRow("ffffffff unsigned") << withBytes(d100, "ffffffff") << 3 << "4294967295";
    // A 16-bit type reads only the low word 0x1234 of four bytes.
    QTest::newRow("4 bytes, 16-bit type reads the low word")
        << withBytes(d100, "12340001") << 0 << "4660";
    QTest::newRow("one byte unsigned") << withBytes(d100, "05") << 0 << "????";
    QTest::newRow("one byte signed") << withBytes(d100, "05") << 1 << "????";
    QTest::newRow("one byte bcd") << withBytes(d100, "05") << 2 << "????";
    QTest::newRow("one byte 32-bit") << withBytes(d100, "05") << 3 << "0";
    QTest::newRow("one byte float") << withBytes(d100, "05") << 5 << "0";
    for (int type = 0; type <= 5; ++type)
        QTest::addRow("no bytes, type %d", type) << d100 << type << "????";
    QTest::newRow("unknown type") << withBytes(d100, "1234") << 6 << "????";
    QTest::newRow("negative type") << withBytes(d100, "1234") << -1 << "????";

    const stGraphIOElemVar m10 = operand(REG_M, 10, 1);
    QTest::newRow("bit on") << withBytes(m10, "01") << 0 << "ON";
    QTest::newRow("bit off") << withBytes(m10, "00") << 0 << "OFF";
    QTest::newRow("bit without bytes") << m10 << 0 << "????";
    QTest::newRow("bit 3 of a word set") << withBytes(bitOf(d100, 3), "0008") << 0 << "ON";
    // 0xfff7 clears only bit 3; 0x0008 sets only bit 3.
    QTest::newRow("bit 3 of a word clear") << withBytes(bitOf(d100, 3), "fff7") << 0 << "OFF";
    // A bit group shows as a number: 0x00ff = 255.
    QTest::newRow("bit group is a word")
        << withBytes(groupOf(2, operand(REG_M, 0)), "00ff") << 0 << "255";
    // Constants and empty operands show no value even with bytes.
    QTest::newRow("constant") << withBytes(operand(REG_K, 5), "0005") << 0 << "????";
    QTest::newRow("no operand") << withBytes(stGraphIOElemVar(), "0005") << 0 << "????";
}

void tst_monitorvalues::valueTexts()
{
    QFETCH(stGraphIOElemVar, var);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(valueText(var, type), text);
}

void tst_monitorvalues::valueTextsMatchIndependentDecoder()
{
    const QList<QStringList> cases = monitorVectors(QStringLiteral("show"));
    // More than 200 cases confirms the vector file was found and read; columns are type, hex
    // bytes, text.
    QVERIFY(cases.size() > 200);
    for (const QStringList &c : cases) {
        const stGraphIOElemVar var = withBytes(operand(REG_D, 7), c[1]);
        QCOMPARE(valueText(var, c[0].toInt()), c[2]);
    }
}

void tst_monitorvalues::widthRule_data()
{
    QTest::addColumn<stGraphIOElemVar>("var");
    QTest::addColumn<QList<int>>("widths"); // display types 0 to 5

    // Word operands take 2 bytes for 16-bit types and 4 for 32-bit and float; CV200 is 4 whatever
    // the type, CV199 is like D, and bits are always 1.
    QTest::newRow("D100") << operand(REG_D, 100) << QList<int>{2, 2, 2, 4, 4, 4};
    QTest::newRow("CV200") << operand(REG_CV, 200) << QList<int>{4, 4, 4, 4, 4, 4};
    QTest::newRow("CV199") << operand(REG_CV, 199) << QList<int>{2, 2, 2, 4, 4, 4};
    QTest::newRow("M10") << operand(REG_M, 10) << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("D100.3") << bitOf(operand(REG_D, 100), 3) << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("CV200.3") << bitOf(operand(REG_CV, 200), 3) << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("K4Y0") << groupOf(4, operand(REG_Y, 0)) << QList<int>{2, 2, 2, 4, 4, 4};
}

void tst_monitorvalues::widthRule()
{
    QFETCH(stGraphIOElemVar, var);
    QFETCH(QList<int>, widths);
    for (int type = 0; type <= 5; ++type)
        QCOMPARE(int(monitorValueWidth(var, type)), widths[type]);
}

void tst_monitorvalues::typeChoices()
{
    // The six entries follow display types 0 to 5; bit operands get a single BOOL entry.
    const QStringList words{"16位正整数", "16位整数", "BCD码", "32位正整数", "32位整数", "浮点数"};
    QCOMPARE(monitorTypeChoices(operand(REG_D, 100)), words);
    QCOMPARE(monitorTypeChoices(groupOf(2, operand(REG_M, 0))), words);
    QCOMPARE(monitorTypeChoices(operand(REG_M, 10)), QStringList{"BOOL"});
    QCOMPARE(monitorTypeChoices(bitOf(operand(REG_D, 100), 3)), QStringList{"BOOL"});
}

void tst_monitorvalues::rowFollowsOperandClass()
{
    moniterdata row;
    QCOMPARE(row.typeBox->count(), 0);
    QCOMPARE(row.var.eRegType, REG_NONE);

    stGraphIOElemVar d10 = operand(REG_D, 10);
    // A word operand fills the selector with six entries and selects the given type.
    row.setVariable(d10, 4, true);
    QCOMPARE(row.typeBox->count(), 6);
    QCOMPARE(row.typeBox->currentIndex(), 4);
    QCOMPARE(row.displayType, 4);
    QCOMPARE(row.var.nWidth, 4u);

    stGraphIOElemVar bit = bitOf(operand(REG_D, 10), 3);
    // Switching to a bit operand rebuilds the selector with one entry and sets the width to 1.
    row.setVariable(bit, 0, true);
    QCOMPARE(row.typeBox->count(), 1);
    QCOMPARE(row.typeBox->itemText(0), QStringLiteral("BOOL"));
    QCOMPARE(row.displayType, 0);
    QCOMPARE(row.var.nWidth, 1u);

    row.setVariable(d10, 0, true);
    QCOMPARE(row.typeBox->count(), 6);
    QCOMPARE(row.typeBox->currentIndex(), 0);
    QCOMPARE(row.var.nWidth, 2u);

    // A 32-bit counter is 4 bytes wide in the caller's record too, whatever the type.
    stGraphIOElemVar cv = operand(REG_CV, 200);
    row.setVariable(cv, 0, true);
    QCOMPARE(cv.nWidth, 4u);
    QCOMPARE(row.var.nWidth, 4u);
    QCOMPARE(row.displayType, 0);
}

void tst_monitorvalues::newValueBytesKeepTheType()
{
    moniterdata row;
    stGraphIOElemVar d5 = operand(REG_D, 5);
    row.setVariable(d5, 3, true);
    QCOMPARE(row.var.nWidth, 4u);

    // As the monitor hands over values: same class, type 0, no reset.
    stGraphIOElemVar fresh = withBytes(row.var, "00010002");
    m_marks = 0;
    // false keeps the row's type (3) when the operand class is unchanged, and no modified mark is
    // made.
    row.setVariable(fresh, 0, false);
    QCOMPARE(row.displayType, 3);
    QCOMPARE(row.typeBox->currentIndex(), 3);
    QCOMPARE(hexOf(row.var.vecValue), QStringLiteral("00010002"));
    QCOMPARE(valueText(row.var, row.displayType), QStringLiteral("131073"));
    QCOMPARE(m_marks, 0);
}

void tst_monitorvalues::pickingATypeSetsTheWidth()
{
    // The row is declared before the table, so the table and the selector it owns are destroyed
    // first.
    auto row = std::make_unique<moniterdata>();
    stGraphIOElemVar d100 = operand(REG_D, 100);
    row->setVariable(d100, 0, true);

    QTableWidget table(1, 4);
    // The selector sits in a shown table so key clicks reach it.
    table.setCellWidget(0, 3, row->typeBox);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    m_marks = 0;
    // Three Down steps from type 0 reach type 3, each change marking once: 3 marks.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(row->typeBox, Qt::Key_Down);
    QCOMPARE(row->typeBox->currentText(), QStringLiteral("32位正整数"));
    QCOMPARE(row->displayType, 3);
    QCOMPARE(row->var.nWidth, 4u);
    QCOMPARE(m_marks, 3);

    // One Up step gives BCD (2), width 2, and a fourth mark.
    QTest::keyClick(row->typeBox, Qt::Key_Up);
    QCOMPARE(row->displayType, 2);
    QCOMPARE(row->var.nWidth, 2u);
    QCOMPARE(m_marks, 4);
}

void tst_monitorvalues::everyTypeAssignmentMarksModified()
{
    // Loading a table assigns each row's display type, which marks the project modified.
    moniterdata row;
    stGraphIOElemVar m0 = operand(REG_M, 0, 1);
    // The class change from no operand to a bit assigns a type, which marks the project modified.
    row.setVariable(m0, 0, false);
    QVERIFY(m_marks > 0);

    m_marks = 0;
    // Setting the same type again still marks once.
    row.setDisplayType(0);
    QCOMPARE(m_marks, 1);
    QCOMPARE(row.var.nWidth, 1u);

    // Without a handler a mark does nothing.
    setMonitorModifiedHandler(nullptr);
    row.setDisplayType(0);
    QCOMPARE(m_marks, 1);
}

void tst_monitorvalues::selectorHasOneOwner()
{
    stGraphIOElemVar d1 = operand(REG_D, 1);

    // The table row goes first (its cell widget with it), then the row object.
    {
        auto *row = new moniterdata;
        row->setVariable(d1, 0, true);
        QTableWidget table(1, 4);
        table.setCellWidget(0, 3, row->typeBox);
        table.removeRow(0);
        // Removing the row only schedules the cell widget's deletion; sending the deferred deletes
        // runs it, so the row's guarded pointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(row->typeBox.isNull());
        delete row;
    }
    // The row object goes first, then the table.
    {
        QTableWidget table(1, 4);
        auto *row = new moniterdata;
        row->setVariable(d1, 0, true);
        table.setCellWidget(0, 3, row->typeBox);
        // Deleting the row object takes its selector out of the cell, so removing the row
        // afterwards finds no widget.
        delete row;
        QCOMPARE(table.cellWidget(0, 3), nullptr);
        table.removeRow(0);
    }
}

// A full application is needed here because the tests create widgets.
QTEST_MAIN(tst_monitorvalues)
#include "tst_monitorvalues.moc"

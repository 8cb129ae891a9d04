// Plausibility tests of instruction-list operands and lines.

#include "addrcheck/AddrCheckExports.h"

#include <QtTest>

class TestListTests : public QObject
{
    Q_OBJECT

private slots:
    // Each 'ok' text must give 0 and each 'no' text 1. The rows pin the device letters, octal X/Y
    // numbering, the upper limit of each device, and the V/Z index suffixes with digits 0 to 7.
    void operand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        for (const char *ok : {"x0", "X0", "X7", "X10", "X177", "Y177", "M0", "M8191", "S999",
                               "C255", "T255", "V7", "Z7", "M100V1", "M100Z7", "X17Z0", "CV5",
                               "TV5", "MABC", "M10V0007", "M10V",
                               // only the first V, else the first Z, at position 2 or later
                               // starts an index part; otherwise the number text reads as 0
                               "TV5V9", "CV1V8", "Z5Z9", "V5Z3", "CV5Z1"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << 0;
        // The refusals include a digit 8 in an octal X number, out-of-range device numbers,
        // devices the list check does not take (D, K, H, AI), a bare letter, an empty text, a
        // negative number, a number too long for any integer, and a second index Z8 after the
        // first index V5.
        for (const char *no : {"X8", "X18", "X200", "X1000", "XA", "M8192", "M10000", "S1000",
                               "C256", "V8", "Z8", "M100V8", "M100V-1", "D0", "K10", "H0F", "X",
                               "", "M-1", "AI0", "M99999999999999999999",
                               "TV5Z8"})
            QTest::newRow(no[0] ? no : "empty") << QString::fromLatin1(no) << 1;
    }

    void operand()
    {
        QFETCH(QString, text);
        QStringList list{text};
        // testAddr gives 0 when every text in the list passes and 1 otherwise, so a one-element
        // list tests a single operand.
        QTEST(int(testAddr(&list)), "result");
        QCOMPARE(list, QStringList{text}); // the caller's texts stay as they were
    }

    // A list with one refused operand among good ones yields 1. Lower-case device letters such as
    // "m1" pass. An empty list and a null list pointer both yield 0.
    void listStopsAtFirstRefusal()
    {
        QStringList empty;
        QCOMPARE(testAddr(&empty), 0);
        QStringList l{"X0", "D0", "M1"};
        QCOMPARE(testAddr(&l), 1);
        QStringList good{"X0", "m1", "Y7"};
        QCOMPARE(testAddr(&good), 0);
        QCOMPARE(testAddr(nullptr), 0);
    }

    // testStr returns true when the line is refused. The first word is checked as an instruction
    // name and the later words as operands.
    void line_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("ld X0") << QStringList{"ld", "X0"} << false;
        QTest::newRow("ldi X0") << QStringList{"ldi", "X0"} << false;
        QTest::newRow("ld X8") << QStringList{"ld", "X8"} << true;
        // Instruction names are matched case-sensitively: "ld" passes but "LD" is refused, and
        // "and" is not among the names the line check takes.
        QTest::newRow("LD upper") << QStringList{"LD", "X0"} << true;
        QTest::newRow("and") << QStringList{"and", "X0"} << true;
        // A one-word line is read as a lone operand, so it passes or fails by the operand rules
        // alone: M5 passes and D5 fails.
        QTest::newRow("single M5") << QStringList{"M5"} << false;
        QTest::newRow("single D5") << QStringList{"D5"} << true;
        QTest::newRow("empty") << QStringList{} << true;
        // Only the words before the third are held to the operand rules, so the unknown "Q9" does
        // not refuse this line.
        QTest::newRow("out Y0 Q9") << QStringList{"out", "Y0", "Q9"} << false;
        // A word holding a single blank is split into two operands, both valid here. Two blanks
        // leave an empty piece between them, and that piece is refused.
        QTest::newRow("second word split") << QStringList{"ld", "X0 M1"} << false;
        QTest::newRow("two blanks") << QStringList{"ld", "X0  M1"} << true;
    }

    void line()
    {
        QFETCH(QStringList, words);
        QTEST(testStr(&words), "rejected");
    }
};

QTEST_GUILESS_MAIN(TestListTests)
#include "tst_addrcheck_listtests.moc"

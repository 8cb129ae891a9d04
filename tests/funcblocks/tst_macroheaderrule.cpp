// The function-block header rule: which lines declare the block's function and the name each
// gives, line by line; and the shipped library sources each declare exactly their own function.

#include "funcblocks/MacroHeaderRule.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Data-driven checks of MacroHeaderRule's two static functions, plus a scan of the shipped library
// sources; no widgets are made, hence the GUI-less test main.
class TestMacroHeaderRule : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void librarySources_data();
    void librarySources();
};

// The rows keep recognising and naming apart: a line is a header by the uppercase WORD W then BIT
// B after its "(", while the expected name runs from the first blank after any indentation up to
// that "(", trailing blanks dropped, so a header may name nothing.
void TestMacroHeaderRule::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("name"); // for a header line; empty: it names nothing

    QTest::newRow("plain") << "void Fun1(WORD W, BIT B)" << true << "Fun1";
    QTest::newRow("blank before (") << "void Fun1 (WORD W, BIT B)" << true << "Fun1";
    QTest::newRow("no blank after ,") << "void Fun1(WORD W,BIT B)" << true << "Fun1";
    QTest::newRow("library form") << "void CACI( WORD W , BIT B )" << true << "CACI";
    QTest::newRow("more words in the parameters") << "void Fun1(const WORD Wx, BIT Bx)" << true << "Fun1";
    QTest::newRow("no closing )") << "void Fun1(WORD W, BIT B" << true << "Fun1";
    QTest::newRow("up to the next (") << "void Fun1(WORD W, BIT B) { f(x); }" << true << "Fun1";
    QTest::newRow("CR of a CRLF text") << "void Fun1(WORD W, BIT B)\r" << true << "Fun1";
    // The first blank follows "static", so the expected name is "void Fun2", not "Fun2".
    QTest::newRow("static") << "static void Fun2(WORD W, BIT B)" << true << "void Fun2";
    QTest::newRow("static, indented") << "    static void Fun2(WORD W, BIT B)" << true << "void Fun2";
    QTest::newRow("static, tab-indented") << "\tstatic void Fun2(WORD W, BIT B)" << true << "void Fun2";
    QTest::newRow("inner blank kept") << "void my fun(WORD W, BIT B)" << true << "my fun";
    QTest::newRow("any character but (") << "void 函数-1:x(WORD W, BIT B)" << true << "函数-1:x";
    QTest::newRow("in a comment") << "// void Old(WORD W, BIT B)" << true << "void Old";
    // From here on the headers name nothing: no blank before the "(" (a tab does not count, nor
    // does indentation alone), or only blanks between the blank and the "(".
    QTest::newRow("no blank") << "Fun1(WORD W, BIT B)" << true << "";
    QTest::newRow("tab, no blank") << "void\tFun1(WORD W, BIT B)" << true << "";
    QTest::newRow("indentation only") << "  Fun1(WORD W, BIT B)" << true << "";
    QTest::newRow("blank, no name") << "void (WORD W, BIT B)" << true << "";
    QTest::newRow("blanks only") << "   (WORD W, BIT B)" << true << "";
    // Not headers: parameters in another order, with other names or case, a doubled "(", no "(" at
    // all, or an empty line.
    QTest::newRow("parameters swapped") << "void Fun1(BIT B, WORD W)" << false << "";
    QTest::newRow("other parameter names") << "void Fun1(WORD x, BIT y)" << false << "";
    QTest::newRow("other parameters") << "void Fun1(int a)" << false << "";
    QTest::newRow("lower case") << "void Fun1(word w, bit b)" << false << "";
    QTest::newRow("second ( first") << "void Fun1((WORD W, BIT B)" << false << "";
    QTest::newRow("no (") << "WORD W, BIT B" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestMacroHeaderRule::lines()
{
    QFETCH(QString, line);
    QFETCH(bool, header);
    QFETCH(QString, name);
    QCOMPARE(MacroHeaderRule::isHeaderLine(line), header);
    // headerName is compared only for accepted lines; for the rest the name column is left empty
    // and never checked.
    if (header)
        QCOMPARE(MacroHeaderRule::headerName(line), name);
}

void TestMacroHeaderRule::librarySources_data()
{
    QTest::addColumn<QString>("path");
    // The sources are read from the checkout named by LADDER_SOURCE_DIR, so that variable must be
    // set for these rows to exist.
    const QDir dir(qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/addrcheck/C_Lib"));
    const QStringList files = dir.entryList({QStringLiteral("*.c")}, QDir::Files);
    // Pinned at 23, the same count the library dialog's list is expected to hold in
    // tst_macronames.
    QCOMPARE(files.size(), 23);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

// A library block's editor keeps its name from its header: the source has one header line,
// naming the file's function.
void TestMacroHeaderRule::librarySources()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList names;
    // Splitting on '\n' alone leaves a '\r' at the end of each line of a CRLF file, which the rule
    // must accept, as the "CR of a CRLF text" row checks.
    for (const QString &line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n')))
        if (MacroHeaderRule::isHeaderLine(line))
            names << MacroHeaderRule::headerName(line);
    // Exactly one header per file, naming its base name: CACI.c must yield {"CACI"}, and a second
    // header line, even inside a comment, fails the check.
    QCOMPARE(names, QStringList{QFileInfo(path).baseName()});
}

QTEST_GUILESS_MAIN(TestMacroHeaderRule)
#include "tst_macroheaderrule.moc"

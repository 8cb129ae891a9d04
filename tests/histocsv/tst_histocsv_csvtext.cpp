// CSV text rules: header cutting, field quoting, output file names and encodings.
#include "CsvFile.h"
#include "CsvText.h"
#include "HistoDbFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class TestCsvText : public QObject
{
    Q_OBJECT
private slots:
    // The rows expect a cut at the first "__" ("温度__1__2" gives "温度") and an empty name for
    // "__abc", while "__" and "x__" stay whole.
    void headerName_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cut");
        QTest::newRow("a__b") << "a__b" << "a";
        QTest::newRow("leading") << "__abc" << "";
        QTest::newRow("only marker") << "__" << "__";
        QTest::newRow("three chars") << "x__" << "x__";
        QTest::newRow("first marker") << "温度__1__2" << "温度";
        QTest::newRow("plain") << "logtime" << "logtime";
        QTest::newRow("single underscore") << "a_b_c" << "a_b_c";
    }
    void headerName()
    {
        QFETCH(QString, column);
        // The second argument decides the cut: true must give the "cut" column and false must give
        // every column back unchanged.
        QTEST(CsvText::headerName(column, true), "cut");
        QCOMPARE(CsvText::headerName(column, false), column);  // alarm headers stay whole
    }

    void lines()
    {
        QString text;
        CsvText::appendHeader(&text, {"logtime", "v__1"}, true);
        // The expected text shows "v__1" cut to "v" and every line ending in ",\n". A field with a
        // comma, quote, LF or CR is quoted, with inner quotes doubled. The empty field and the
        // time with a blank are not quoted.
        CsvText::appendLine(&text, {"2020-01-01 00:00:00", "", "a,b", "say \"hi\"", "l1\nl2", "cr\r"});
        QCOMPARE(text, QStringLiteral("logtime,v,\n"
                                      "2020-01-01 00:00:00,,\"a,b\",\"say \"\"hi\"\"\",\"l1\nl2\",\"cr\r\",\n"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("file");
        // Each row expects the database path, "_", the cleaned table name and ".csv". Slashes,
        // backslashes and control characters become "_". ".." becomes "__", giving "his.db___",
        // but the single dot in "a.b" stays.
        QTest::newRow("plain") << "T" << "/d/his.db_T.csv";
        QTest::newRow("chinese") << "温度" << "/d/his.db_温度.csv";
        // "../../etc/x" has six replaced characters before "etc" and one before "x", so with the
        // separator seven underscores follow "his.db".
        QTest::newRow("slash") << "../../etc/x" << "/d/his.db_______etc_x.csv";
        QTest::newRow("backslash") << "a\\b" << "/d/his.db_a_b.csv";
        QTest::newRow("dots") << ".." << "/d/his.db___.csv";
        QTest::newRow("control") << QString("a\nb") + QChar(0) + "c" << "/d/his.db_a_b_c.csv";
        QTest::newRow("single dot kept") << "a.b" << "/d/his.db_a.b.csv";
    }
    void fileNames()
    {
        QFETCH(QString, table);
        QTEST(CsvText::tableFileName(QStringLiteral("/d/his.db"), table), "file");
        QCOMPARE(CsvText::alarmFileName(QStringLiteral("/d/his.db")), QStringLiteral("/d/his.db_csv.csv"));
    }

    // Bytes of each encoding, checked against glibc iconv; no byte-order mark anywhere.
    void encodings_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("iconvName");
        QTest::addColumn<QByteArray>("prefix");
        // prefix is the expected first bytes of the encoded text, so a byte-order mark in front of
        // them fails the startsWith check.
        QTest::newRow("GBK") << "GBK" << QByteArray("GBK") << QByteArray("\xd6\xd0");
        QTest::newRow("UTF8") << "UTF8" << QByteArray("UTF-8") << QByteArray("\xe4\xb8\xad");
        QTest::newRow("UNICODE") << "UNICODE" << QByteArray("UTF-16LE") << QByteArray("\x2d\x4e");
    }
    void encodings()
    {
        QFETCH(QString, codec);
        QFETCH(QByteArray, iconvName);
        QFETCH(QByteArray, prefix);
        const QString text = QStringLiteral("中文,报警\n");
        CsvEncoder encoder(codec);
        const QByteArray first = encoder.encode(text);
        QVERIFY(first.startsWith(prefix));
        // The codec's bytes must equal what iconv makes from the same text in UTF-8.
        QCOMPARE(first, HistoDb::iconv(text.toUtf8(), "UTF-8", iconvName.constData()));
        QCOMPARE(encoder.encode(text), first);  // no header on later pages either
    }

    // Text values reach a UTF-8 file as they are when they are well-formed (a byte-order mark
    // at the start of a block included); ill-formed bytes become U+FFFD, one for each byte
    // that starts no character, as decoding them does. (Lines of values without commas.)
    void utf8Blocks_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("written");
        const QByteArray bad("\xef\xbf\xbd");
        for (const char *plain : {"a,\xe4\xb8\xad\xe6\x96\x87,\n", "\xef\xbb\xbf" "a,\n",
                                  "\xf0\x9f\x98\x80,\xef\xbf\xbf,\xf4\x8f\xbf\xbf,\n"})
            QTest::addRow("%s", plain) << QByteArray(plain) << QByteArray(plain);
        // Well-formed rows expect their own bytes back. In the ill-formed rows, each of the 3
        // surrogate bytes, the 2 overlong bytes, the 4 bytes above U+10FFFF and the 2 bytes of the
        // cut-short character becomes one U+FFFD.
        QTest::newRow("lone byte") << QByteArray("a\xff" "b,\xe4\xb8\xad,\n") << "a" + bad + "b,\xe4\xb8\xad,\n";
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80,\n") << bad + bad + bad + ",\n";
        QTest::newRow("overlong") << QByteArray("\xc0\x80,\n") << bad + bad + ",\n";
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80,\n") << bad + bad + bad + bad + ",\n";
        QTest::newRow("cut short") << QByteArray("\xe4\xb8,\n") << bad + bad + ",\n";
    }
    void utf8Blocks()
    {
        QFETCH(QByteArray, lines);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("t.csv"));
        CsvFile file(name, QStringLiteral("UTF8"));
        QVERIFY(file.open());
        // Each field of the line a text value.
        QList<QByteArray> values = lines.chopped(2).split(',');
        QVector<KelVoidSQL::Field> fields;
        for (const QByteArray &v : values)
            fields.append({SQLITE_TEXT, 0, 0, v.constData(), int(v.size())});
        // A false return leads to markIllFormed before commit. The rows then expect U+FFFD in
        // place of the bad bytes in the committed file.
        if (!CsvText::appendLine(&file.lines(), fields.constData(), int(fields.size())))
            file.markIllFormed();
        QVERIFY(file.commit());
        QTEST(HistoDb::readFile(name), "written");
    }
};

QTEST_GUILESS_MAIN(TestCsvText)
#include "tst_histocsv_csvtext.moc"

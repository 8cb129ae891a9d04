// The comment export: the file's bytes in the locale's codec, read back by Python's csv module,
// where the file goes, failures; and the names and filters of the listed rows it writes.
#include "tools/CommentExport.h"

#include "common/GraphIOElemVar.h"

#include "CsvReadBack.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

using Rows = QVector<CommentExportRow>;

// Runs the test body with another locale codec and puts the old one back.
class LocaleCodec
{
public:
    // Remembers the codec in effect before switching, so the destructor can put that one back when
    // the test body's scope ends, even after a failed QVERIFY returns early.
    explicit LocaleCodec(const char* name) : m_old(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~LocaleCodec() { QTextCodec::setCodecForLocale(m_old); }

private:
    // The codec that was in effect at construction; the codec objects belong to Qt, so the guard
    // only swaps pointers and never deletes one.
    QTextCodec* m_old;
};

} // namespace

// Each slot named with _data fills a QtTest data table, and its partner slot runs once per newRow
// with QFETCH and QTEST reading that row's columns.
class TestCommentExport : public QObject
{
    Q_OBJECT

private slots:
    void exactBytes_data();
    void exactBytes();
    void readBackByPython_data();
    void readBackByPython();
    void filePath_data();
    void filePath();
    void overwriteReplacesWhole();
    void failures_data();
    void failures();
    void names_data();
    void names();
    void filters_data();
    void filters();
    void filteredExportReadsBack();
};

// Expected layout: a header line, then "name,comment" per row ending in a bare LF; a field holding
// a comma, quote or line break is quoted, with inner quotes doubled, and an empty comment leaves
// nothing after the comma, as in "M0,".
void TestCommentExport::exactBytes_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QByteArray>("bytes");

    // The same rows serve both the GBK and the UTF-8 cases, so only the codec changes the bytes.
    const Rows rows{{"X10", "启动"}, {"D100", "a,b"}, {"M0", ""}};
    // 元件,注释 / 启动 in GBK: D4AA BCFE 2C D7A2 CACD, C6F4 B6AF.
    QTest::newRow("GBK") << QByteArray("GBK") << rows
                         << QByteArray::fromHex("d4aabcfe2cd7a2cacd0a" "5831302cc6f4b6af0a"
                                                "443130302c22612c62220a" "4d302c0a");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << rows
                           << QByteArray("元件,注释\nX10,启动\nD100,\"a,b\"\nM0,\n");
    // With no rows the export still writes the header line and succeeds.
    QTest::newRow("empty list, header alone") << QByteArray("UTF-8") << Rows()
                                              << QByteArray("元件,注释\n");
    // A CR LF inside a comment is kept byte for byte inside the quotes; it is not turned into the
    // LF that ends each row.
    QTest::newRow("quote and line breaks")
        << QByteArray("UTF-8") << Rows{{"D1", "say \"hi\""}, {"D2", "a\r\nb"}, {"D3", "x\"y,z"}}
        << QByteArray("元件,注释\nD1,\"say \"\"hi\"\"\"\nD2,\"a\r\nb\"\nD3,\"x\"\"y,z\"\n");
}

void TestCommentExport::exactBytes()
{
    QFETCH(QByteArray, codec);
    QFETCH(Rows, rows);
    QTemporaryDir dir;
    // The export encodes with the locale codec current at the time of the call, so the guard must
    // be alive before writeCommentExport runs.
    LocaleCodec locale(codec.constData());
    const CommentExportResult r = writeCommentExport(dir.path(), rows);
    QVERIFY2(r.written, qPrintable(r.errorText));
    // readFile yields "<unreadable>" when the file cannot be opened, so a missing comment.csv
    // fails this comparison instead of matching an empty expectation.
    QTEST(readFile(dir.filePath("comment.csv")), "bytes");
}

// "codec" is the Qt codec name set as the locale's; "encoding" is the name handed to the Python
// script for decoding the same file.
void TestCommentExport::readBackByPython_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("GBK") << QByteArray("GBK") << "gbk";
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << "utf-8";
}

void TestCommentExport::readBackByPython()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, encoding);
    // Each row probes one CSV hazard: a comma, embedded quotes, an LF, a lone CR, an empty
    // comment, and leading and trailing blanks, all of which must come back unchanged.
    const Rows rows{{"X10", "启动按钮"},
                    {"D100", "速度,设定"},
                    {"D101", "名为\"主轴\"的值"},
                    {"M5", "第一行\n第二行"},
                    {"M6", "回车\r换行"},
                    {"TV3", ""},
                    {"AI0", "  前后空格 "}};
    QTemporaryDir dir;
    LocaleCodec locale(codec.constData());
    QVERIFY(writeCommentExport(dir.path(), rows).written);

    // The header row comes first, and every row must read back as exactly its name and comment.
    QList<QStringList> expected{{"元件", "注释"}};
    for (const CommentExportRow& row : rows)
        expected << QStringList{row.name, row.comment};
    QCOMPARE(pythonRows(dir.filePath("comment.csv"), encoding), expected);
    const QByteArray bytes = readFile(dir.filePath("comment.csv"));
    // No UTF-8 byte order mark is written, even with the UTF-8 codec.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // The last row is also terminated by a newline.
    QVERIFY(bytes.endsWith('\n'));
}

void TestCommentExport::filePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("typed, no separator") << "/data/out" << "/data/out/comment.csv";
    QTest::newRow("browsed, trailing separator") << "/data/out/" << "/data/out/comment.csv";
    QTest::newRow("backslashes") << "\\data\\out\\" << "/data/out/comment.csv";
    QTest::newRow("mixed") << "/data\\out" << "/data/out/comment.csv";
    QTest::newRow("relative") << "out" << "out/comment.csv";
}

void TestCommentExport::filePath()
{
    QFETCH(QString, folder);
    QTEST(commentExportPath(folder), "path");
}

// The first write holds a 5000-character comment; comparing the whole file after the short second
// write proves the file is truncated rather than overwritten in place with the old tail left
// behind.
void TestCommentExport::overwriteReplacesWhole()
{
    QTemporaryDir dir;
    LocaleCodec locale("UTF-8");
    QVERIFY(writeCommentExport(dir.path(), Rows{{"D1", QString(5000, 'x')}}).written);
    // Typed without a trailing separator: the file goes inside the folder, never beside it.
    QVERIFY(writeCommentExport(dir.path(), Rows{{"D2", "short"}}).written);
    QCOMPARE(readFile(dir.filePath("comment.csv")), QByteArray("元件,注释\nD2,short\n"));
    // Only comment.csv exists in the folder; together with the next check this shows a path such
    // as ".../tmpcomment.csv" was never created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"comment.csv"});
    QVERIFY(!QFileInfo::exists(dir.path() + "comment.csv"));
}

void TestCommentExport::failures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("folder is a file") << "file";
    QTest::newRow("comment.csv is a folder") << "csvdir";
    QTest::newRow("no folder named") << "empty";
}

// Setups: "missing" never creates sub; "file" makes sub an empty regular file; "csvdir" makes
// comment.csv a directory with a child; "empty" passes an empty folder with the working directory
// moved into the temporary folder, so a relative write would show up there.
void TestCommentExport::failures()
{
    QFETCH(QString, setup);
    QTemporaryDir dir;
    // The working directory is restored straight after the export call, so the temporary folder,
    // which is deleted at the end of the test, does not stay current for later tests.
    const QString cwd = QDir::currentPath();
    QString folder = dir.filePath("sub");
    if (setup == "file") {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (setup == "csvdir") {
        QVERIFY(QDir().mkpath(folder + "/comment.csv/keep"));
    } else if (setup == "empty") {
        folder.clear();
        QVERIFY(QDir::setCurrent(dir.path()));
    }
    const CommentExportResult r = writeCommentExport(folder, Rows{{"D1", "x"}});
    QDir::setCurrent(cwd);
    QVERIFY(!r.written);
    QVERIFY(!r.errorText.isEmpty());
    // The user-facing text is a fixed prefix naming comment.csv and ending in a colon and newline,
    // followed by the export's error text and a final period.
    QVERIFY(commentExportFailedText(r.errorText).startsWith("无法读取文件comment.csv:\n"));
    QVERIFY(commentExportFailedText(r.errorText).endsWith(r.errorText + '.'));
    // The directory that stood where the file would go, with its content, is left untouched.
    if (setup == "csvdir")
        QVERIFY(QFileInfo(folder + "/comment.csv/keep").isDir());
    if (setup == "empty")
        QVERIFY(!QFileInfo::exists(dir.filePath("comment.csv")));
    // No files remain in the temporary folder except the regular file the "file" case created; the
    // csvdir directory is not counted because only files are listed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), setup == "file" ? QStringList{"sub"} : QStringList());
}

// X and Y addresses are named in octal and the rest in decimal: 8 gives X10 and 127 gives Y177
// (1*64 + 7*8 + 7); an unknown kind yields the bare decimal address and an empty prefix.
void TestCommentExport::names_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("X octal") << int(REG_X) << 8 << "X10" << "X";
    QTest::newRow("X0") << int(REG_X) << 0 << "X0" << "X";
    QTest::newRow("Y octal") << int(REG_Y) << 127 << "Y177" << "Y";
    QTest::newRow("D") << int(REG_D) << 100 << "D100" << "D";
    QTest::newRow("M") << int(REG_M) << 8150 << "M8150" << "M";
    QTest::newRow("AI") << int(REG_AI) << 3 << "AI3" << "AI";
    QTest::newRow("AO") << int(REG_AO) << 31 << "AO31" << "AO";
    QTest::newRow("V") << int(REG_V) << 7 << "V7" << "V";
    QTest::newRow("Z") << int(REG_Z) << 0 << "Z0" << "Z";
    QTest::newRow("S") << int(REG_S) << 999 << "S999" << "S";
    QTest::newRow("CV") << int(REG_CV) << 200 << "CV200" << "CV";
    QTest::newRow("TV") << int(REG_TV) << 5 << "TV5" << "TV";
    QTest::newRow("C") << int(REG_C) << 5 << "C5" << "C";
    QTest::newRow("T") << int(REG_T) << 5 << "T5" << "T";
    QTest::newRow("K") << int(REG_K) << 10 << "K10" << "K";
    QTest::newRow("H") << int(REG_H) << 10 << "H10" << "H";
    QTest::newRow("other kind") << 12345 << 7 << "7" << "";
}

void TestCommentExport::names()
{
    QFETCH(int, kind);
    QFETCH(int, address);
    // Starting from a non-empty value proves the function always writes the prefix, including
    // clearing it for an unknown kind.
    QString prefix = "stale";
    QTEST(elemCommentName(kind, quint16(address), &prefix), "name");
    QTEST(prefix, "prefix");
}

// "listed" keeps the order of the table in filters(), not sorted order; the rows show a
// case-insensitive leading match on the name, except that a filter that is itself a kind prefix
// keeps only that kind (T leaves out TV5, C leaves out CV1), and one letter that is no kind lists
// nothing.
void TestCommentExport::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("listed");
    QTest::newRow("all") << "" << "X1 X10 X17 X100 X2 T5 TV5 C1 CV1 D1 D10 D19 D100 D1000 D2 AI0";
    QTest::newRow("T not TV") << "T" << "T5";
    QTest::newRow("TV") << "TV" << "TV5";
    QTest::newRow("lower case") << "tv" << "TV5";
    QTest::newRow("C not CV") << "C" << "C1";
    QTest::newRow("CV") << "CV" << "CV1";
    QTest::newRow("X1 octal names") << "X1" << "X1 X10 X17 X100";
    QTest::newRow("D1") << "D1" << "D1 D10 D19 D100 D1000";
    QTest::newRow("one letter that is no kind") << "A" << "";
    QTest::newRow("one blank") << " " << "";
    QTest::newRow("longer than every name") << "D10000" << "";
}

// Addresses here are decimal: X 8, 15 and 64 become the names X10, X17 and X100, which is why the
// filter "X1" lists them but not X2.
void TestCommentExport::filters()
{
    QFETCH(QString, filter);
    const QVector<QPair<int, QList<int>>> table{
        {REG_X, {1, 8, 15, 64, 2}}, {REG_T, {5}},  {REG_TV, {5}},
        {REG_C, {1}},               {REG_CV, {1}}, {REG_D, {1, 10, 19, 100, 1000, 2}},
        {REG_AI, {0}}};
    QStringList listed;
    for (const auto& group : table) {
        for (int address : group.second) {
            // A fresh prefix for each name, since elemCommentListed uses it to tell T5 from TV5.
            QString prefix;
            const QString name = elemCommentName(group.first, quint16(address), &prefix);
            if (elemCommentListed(name, prefix, filter))
                listed << name;
        }
    }
    QTEST(listed.join(' '), "listed");
}

// Addresses 0, 8, 9 and 64 are named X0, X10, X11 and X100; the filter "x1" drops X0. Each comment
// carries a comma, so quoting must survive GBK encoding, and the folder here ends in '/'.
void TestCommentExport::filteredExportReadsBack()
{
    Rows rows;
    for (int address : {0, 8, 9, 64}) {
        QString prefix;
        const QString name = elemCommentName(REG_X, quint16(address), &prefix);
        if (elemCommentListed(name, prefix, "x1"))
            rows.append({name, "输入," + name});
    }
    QTemporaryDir dir;
    LocaleCodec locale("GBK");
    QVERIFY(writeCommentExport(dir.path() + '/', rows).written);
    const QList<QStringList> expected{
        {"元件", "注释"}, {"X10", "输入,X10"}, {"X11", "输入,X11"}, {"X100", "输入,X100"}};
    QCOMPARE(pythonRows(dir.filePath("comment.csv"), "gbk"), expected);
}

// Only a QCoreApplication is needed, because no widget is created.
QTEST_GUILESS_MAIN(TestCommentExport)
#include "tst_commentexport.moc"

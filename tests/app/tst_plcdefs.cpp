// Runs the plcdefs program on a data root of its own, as a user runs it.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestPlcDefs : public QObject
{
    Q_OBJECT
private slots:
    void printsEveryModelsConfiguration();
    void reportsMissingConfiguration();
    void refusesUnknownTable();

private:
    int run(const QStringList &args, QString *output);
};

// Starts plcdefs from the folder in LADDER_BIN_DIR and waits up to 60 s. A timeout or crash
// returns -1, which none of the checks expects. Otherwise it returns the exit code. Only standard
// output is captured, and output is left as it was on a timeout.
int TestPlcDefs::run(const QStringList &args, QString *output)
{
    QProcess p;
    p.start(QDir(qEnvironmentVariable("LADDER_BIN_DIR")).filePath(QStringLiteral("plcdefs")), args);
    if (!p.waitForFinished(60000))
        return -1;
    *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TestPlcDefs::printsEveryModelsConfiguration()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The data root holds just a copy of the source tree's config.ini, so the run reads that file
    // and nothing else.
    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("common/config.ini"),
                        dir.filePath(QStringLiteral("config.ini"))));
    QString out;
    QCOMPARE(run({"--data-root", dir.path(), "memory", "models"}, &out), 0);
    QVERIFY(!out.contains(QLatin1String("missing")));
    // The leading \n makes the model name start a line, and " +" lets the columns be padded to any
    // width.
    QVERIFY(out.contains(QRegularExpression(QStringLiteral("\\nJMx_32MT_A +128 +128 +8192 "))));
    QVERIFY(out.contains(QRegularExpression(QStringLiteral("\\nJMx_RVQ_20MR +12 +8 .* false\\n"))));
    QVERIFY(out.contains(QStringLiteral(" 3      3  0x003  JMx_32MT_A\n")));
}

void TestPlcDefs::reportsMissingConfiguration()
{
    QTemporaryDir dir;
    QString out;
    // An empty data root makes the program exit with 1 and report 16 missing sections.
    QCOMPARE(run({"--data-root", dir.path(), "memory"}, &out), 1);
    QCOMPARE(out.count(QLatin1String("missing or incomplete section")), 16);

    // The full listing still shows the built-in tables.
    QCOMPARE(run({"--data-root", dir.path()}, &out), 1);
    QVERIFY(out.contains(QStringLiteral("243  KEYPF")));
    QVERIFY(out.contains(QString::fromUtf8("D8068  X10滤波时间(0~32767ms)")));
    QVERIFY(out.contains(QString::fromUtf8(" 0  PLC正常运行")));
}

void TestPlcDefs::refusesUnknownTable()
{
    QString out;
    // An unknown table name exits with 2, which differs from the 1 for missing configuration.
    QCOMPARE(run({"nonsense"}, &out), 2);
}

QTEST_GUILESS_MAIN(TestPlcDefs)
#include "tst_plcdefs.moc"

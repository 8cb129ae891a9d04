// The main job as the README gives it: scripts/run-example.sh DIR writes the example project
// with the IDE's own writer and compiles it in batch mode into DIR (the built programs of the
// bin directory instead of a fresh release build).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <QStandardPaths>

class TestRunExample : public QObject
{
    Q_OBJECT
private slots:
    void compilesTheExample()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("example");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LADDER_BIN_DIR", qEnvironmentVariable("LADDER_BIN_DIR"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(qEnvironmentVariable("LADDER_SOURCE_DIR"));
        p.start("bash", {"scripts/run-example.sh", out});
        QVERIFY(p.waitForFinished(600000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() == 0, qPrintable(text + p.readAllStandardError()));
        QVERIFY2(text.contains("Host messages: ZEL4ENDZEL\n"), qPrintable(text));
        QVERIFY(text.contains("Exit code:     1 (1: compiled, 0: failed)\n"));
        QStringList wanted = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin",
                              "CONFIG.bin"};
        for (const QString &name : wanted) {
            QVERIFY2(QFileInfo(out + "/compile/" + name).size() > 0, qPrintable(name));
            QVERIFY2(text.contains(QRegularExpression("\\n  " + QRegularExpression::escape(name)
                                                      + " +[0-9]+ bytes\\n")),
                     qPrintable(name));
        }
        QVERIFY(QFileInfo(out + "/ladder/conveyor.bin").size() > 100);
    }
};

QTEST_GUILESS_MAIN(TestRunExample)
#include "tst_run_example.moc"

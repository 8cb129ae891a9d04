// The main job as the README gives it: scripts/run-example.sh DIR writes the example project
// with the IDE's own writer and compiles it in batch mode into DIR (the built programs of the
// bin directory instead of a fresh release build). The example's C function block is built by
// the real arm-none-eabi toolchain into Macro.bin.
#include <QProcess>
#include <QtEndian>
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
                              "CONFIG.bin", "Macro.bin"};
        for (const QString &name : wanted) {
            QVERIFY2(QFileInfo(out + "/compile/" + name).size() > 0, qPrintable(name));
            QVERIFY2(text.contains(QRegularExpression("\\n  " + QRegularExpression::escape(name)
                                                      + " +[0-9]+ bytes\\n")),
                     qPrintable(name));
        }
        QVERIFY(QFileInfo(out + "/ladder/conveyor.bin").size() > 100);

        // Macro.bin: its length (little-endian, the 4 bytes counted), then the image of the
        // build (the image file itself goes with the project when batch mode closes it).
        QFile macro(out + "/compile/Macro.bin");
        QVERIFY(macro.open(QIODevice::ReadOnly));
        const QByteArray bytes = macro.readAll();
        const QByteArray image = bytes.mid(4);
        QVERIFY(image.size() > 8);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData()), quint32(bytes.size()));
        QVERIFY(bytes.size() <= 0x1FF0);
        // Thumb code: the blocks return with "bx lr".
        QVERIFY(image.contains(QByteArray::fromHex("7047")));
        // Word 0 of the image: the Thumb address of entry_main in the flash.
        const quint32 entry = qFromLittleEndian<quint32>(image.constData());
        QCOMPARE(entry & 1u, 1u);
        QVERIFY2(entry > 0x08000000u && entry < 0x08100000u, qPrintable(QString::number(entry, 16)));
    }
};

QTEST_GUILESS_MAIN(TestRunExample)
#include "tst_run_example.moc"

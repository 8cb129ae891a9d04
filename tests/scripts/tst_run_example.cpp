// The main job as the README gives it: scripts/run-example.sh DIR writes the example project
// with the IDE's own writer and compiles it in batch mode into DIR (the built programs of the
// bin directory instead of a fresh release build). The example's C function block is built by
// the real arm-none-eabi toolchain into Macro.bin. The compiled program is decoded from
// compile/codefile.bin and must be what the example's comments say, its CALL reaching the
// subroutine and its CALLM the function block Scale.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "common/CodeImageStream.h"
#include "common/OpcodeMap.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/ZelPLCLadder.h"
#include "support/InstructionText.h"

using namespace ladder_test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code image of a codefile.bin: its length, the CRC and two zero bytes in place of the
// image's magic, then the rest of the image.
bool decodeCodeFile(const QByteArray &file, stCodeImage *image)
{
    if (file.size() < 8 || qFromLittleEndian<quint32>(file.constData()) != quint32(file.size()))
        return false;
    QByteArray bytes = file.mid(4);
    qToLittleEndian<quint32>(kCodeImageMagic, bytes.data());
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    readCodeImage(in, image);
    return in.status() == QDataStream::Ok && in.atEnd();
}

// The networks of a program's instruction list as texts, "LD X002, CALL K10" each.
QStringList networkTexts(const QVector<stOrderItem> &instructions)
{
    QStringList networks;
    for (QString text : instructionListText(instructions).split(QStringLiteral("] ["))) {
        text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        networks << text;
    }
    return networks;
}

// The function blocks of the build's plc.c in the order of its table: fun_buffer[n] is the
// block CALLM Kn calls (0 is the empty "nop").
QStringList functionTable(const QString &plcSource)
{
    const QString text = QString::fromUtf8(readAll(plcSource));
    static const QRegularExpression table(QStringLiteral("fun_buffer\\[\\]\\s*=\\s*\\{([^}]*)\\}"));
    const QRegularExpressionMatch m = table.match(text);
    QStringList names;
    for (const QString &name : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

} // namespace

class TestRunExample : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_out;
    QString m_text; // what the script printed
    QMap<quint32, QStringList> m_networks; // program number -> its networks' instruction lists
    QMap<quint32, quint32> m_kinds;        // program number -> PLCPRG_TYPE_E

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_out = m_dir.filePath("example");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LADDER_BIN_DIR", qEnvironmentVariable("LADDER_BIN_DIR"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(qEnvironmentVariable("LADDER_SOURCE_DIR"));
        p.start("bash", {"scripts/run-example.sh", m_out});
        QVERIFY(p.waitForFinished(600000));
        m_text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() == 0, qPrintable(m_text + p.readAllStandardError()));

        buildOpcodeMap();
        QVERIFY(decodeCodeFile(readAll(m_out + "/compile/codefile.bin"), &g_codeImage));
        stUploadedProgram main;
        decodeMainProgram(&main);
        QVector<stUploadedProgram> programs{main};
        QVector<stUploadedProgram> others;
        decodeSubPrograms(&others);
        programs += others;
        for (const stUploadedProgram &program : programs) {
            m_networks[program.number] = networkTexts(program.instructions);
            m_kinds[program.number] = program.kind;
        }
    }

    void compilesTheExample()
    {
        QVERIFY2(m_text.contains("Host messages: ZEL4ENDZEL\n"), qPrintable(m_text));
        QVERIFY(m_text.contains("Exit code:     1 (1: compiled, 0: failed)\n"));
        QStringList wanted = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin",
                              "CONFIG.bin", "Macro.bin"};
        for (const QString &name : wanted) {
            QVERIFY2(QFileInfo(m_out + "/compile/" + name).size() > 0, qPrintable(name));
            QVERIFY2(m_text.contains(QRegularExpression("\\n  " + QRegularExpression::escape(name)
                                                        + " +[0-9]+ bytes\\n")),
                     qPrintable(name));
        }
        QVERIFY(QFileInfo(m_out + "/ladder/conveyor.bin").size() > 100);

        // Macro.bin: its length (little-endian, the 4 bytes counted), then the image of the
        // build (the image file itself goes with the project when batch mode closes it).
        const QByteArray bytes = readAll(m_out + "/compile/Macro.bin");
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

    // What each network of the example compiles to, as its comments in the script say.
    void compiledNetworks_data()
    {
        QTest::addColumn<quint32>("program"); // program number: 0 main, 10 subroutine, 100 interrupt
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("instructions");
        QTest::newRow("latch") << 0u << 0 << "LD X000, OR Y000, ANDI X001, OUT Y000";
        QTest::newRow("jam timer") << 0u << 1 << "LD Y000, ANDI X002, TON TV0,K100";
        QTest::newRow("jam lamp") << 0u << 2 << "LD T0, OUT Y001";
        QTest::newRow("part counted") << 0u << 3 << "LD X002, CALL K10";
        QTest::newRow("batch lamp") << 0u << 4 << "LD M8000, AWGE D0,K50, OUT Y002";
        QTest::newRow("belt speed") << 0u << 5 << "LD M8000, CALLM K1,D20,M20";
        QTest::newRow("part counter") << 10u << 0 << "LD M8000, INC D0,D0";
        QTest::newRow("counter reset") << 10u << 1 << "LD X003, MOV K0,D0";
        QTest::newRow("tick") << 100u << 0 << "LD M8000, INC D10,D10";
    }
    void compiledNetworks()
    {
        QFETCH(quint32, program);
        QFETCH(int, network);
        QFETCH(QString, instructions);
        QVERIFY2(m_networks.contains(program), qPrintable(QString::number(program)));
        const QStringList networks = m_networks.value(program);
        QVERIFY2(network < networks.size(), qPrintable(networks.join(" | ")));
        QCOMPARE(networks.at(network), instructions);
    }

    // The programs of the image, and where the CALL and the CALLM of the main program lead:
    // the subroutine whose number the CALL names counts the parts, and the block the CALLM
    // names is Scale in the function table of the block build.
    void callsReachTheirTargets()
    {
        QCOMPARE(m_kinds.keys(), (QList<quint32>{0, 10, 100}));
        QCOMPARE(m_kinds.value(0), quint32(PLCPRG_MAIN));
        QCOMPARE(m_kinds.value(10), quint32(PLCPRG_SUBROUTINE));
        QCOMPARE(m_kinds.value(100), quint32(PLCPRG_INTERRUPT));

        static const QRegularExpression call(QStringLiteral("\\bCALL K(\\d+)$"));
        static const QRegularExpression callm(QStringLiteral("\\bCALLM K(\\d+),"));
        int calls = 0;
        int blockCalls = 0;
        const QStringList table = functionTable(m_out + "/macro/temp/plc.c");
        QCOMPARE(table.value(0), QStringLiteral("nop"));
        for (const QString &network : m_networks.value(0)) {
            const QRegularExpressionMatch c = call.match(network);
            if (c.hasMatch()) {
                ++calls;
                const quint32 target = c.captured(1).toUInt();
                QVERIFY2(m_kinds.value(target, quint32(PLCPRG_MAIN)) == quint32(PLCPRG_SUBROUTINE),
                         qPrintable(network));
                QVERIFY(m_networks.value(target).contains("LD M8000, INC D0,D0"));
            }
            const QRegularExpressionMatch m = callm.match(network);
            if (m.hasMatch()) {
                ++blockCalls;
                QCOMPARE(table.value(m.captured(1).toInt()), QStringLiteral("Scale"));
            }
        }
        QCOMPARE(calls, 1);
        QCOMPARE(blockCalls, 1);
    }
};

QTEST_GUILESS_MAIN(TestRunExample)
#include "tst_run_example.moc"

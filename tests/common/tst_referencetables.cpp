#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"

#include <QtTest>

class TestReferenceTables : public QObject
{
    Q_OBJECT
private slots:
    void emptyBeforeBuild();
    void errorMessages_data();
    void errorMessages();
    void errorTableShape();
    void motionTypeList();
};

void TestReferenceTables::emptyBeforeBuild()
{
    // Without the build (operand library missing) every lookup is empty.
    QCOMPARE(plcErrorMessage(0), QString());
    QVERIFY(g_plcErrorMessages.isEmpty());
    QVERIFY(g_motionTypeList.isEmpty());
    InitialConfigurationFile::initPlcErrorMessages();
}

void TestReferenceTables::errorMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QString::fromUtf8("PLC正常运行");
    QTest::newRow("10") << 10 << QString::fromUtf8("用户程序区越界");
    QTest::newRow("38") << 38 << QString::fromUtf8("插补速度错误(0或者过大)");
    QTest::newRow("39") << 39 << QString::fromUtf8("终点坐标错误,移动量不能为零");
    QTest::newRow("45") << 45 << QString::fromUtf8("凸轮数据错误");
    QTest::newRow("50") << 50 << QString::fromUtf8("梯形图程序超出容量限制");
    QTest::newRow("64") << 64 << QString::fromUtf8("CADflash读写错误");
    QTest::newRow("67") << 67 << QString::fromUtf8("样条插补错误");
    for (int code : {46, 47, 48, 49, 68, 65535})
        QTest::newRow(qPrintable(QString::number(code))) << code << QString();
}

void TestReferenceTables::errorMessages()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(plcErrorMessage(quint16(code)), text);
    QCOMPARE(g_plcErrorMessages.size(), 64);   // lookups add nothing
}

void TestReferenceTables::errorTableShape()
{
    const auto before = g_plcErrorMessages;
    InitialConfigurationFile::initPlcErrorMessages();
    QCOMPARE(g_plcErrorMessages, before);
    QList<quint16> expected;
    for (quint16 c = 0; c <= 45; ++c)
        expected << c;
    for (quint16 c = 50; c <= 67; ++c)
        expected << c;
    QCOMPARE(g_plcErrorMessages.keys(), expected);
    for (const QString &t : g_plcErrorMessages)
        QVERIFY(!t.isEmpty());
}

void TestReferenceTables::motionTypeList()
{
    InitialConfigurationFile::initMotionTypeList();
    QCOMPARE(g_motionTypeList, QList<qint32>{243});
    InitialConfigurationFile::initMotionTypeList();
    InitialConfigurationFile::initMotionTypeList();
    QCOMPARE(g_motionTypeList, QList<qint32>{243});
    buildOpcodeMap();
    QCOMPARE(mnemonicFromOpcode(g_motionTypeList.first()), QStringLiteral("KEYPF"));
}

QTEST_APPLESS_MAIN(TestReferenceTables)
#include "tst_referencetables.moc"

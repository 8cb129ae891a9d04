/*
 * Checks the fixed reference tables that InitialConfigurationFile fills: the PLC error messages
 * keyed by code, the motion type list and the system register notes. QtTest runs the private slots
 * in declaration order, and all of them share the same global tables. emptyBeforeBuild must
 * therefore see every table still empty, and it then fills the error messages that errorMessages
 * and errorTableShape read. systemNotes depends on systemNotesShape having filled g_systemRegNotes
 * just before it. Each _data function supplies the rows for the test of the same name.
 */
#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"
#include "common/SystemRegisterNotes.h"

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
    void systemNotesShape();
    void systemNotes_data();
    void systemNotes();
};

void TestReferenceTables::emptyBeforeBuild()
{
    // Without the build (operand library missing) every lookup is empty.
    QCOMPARE(plcErrorMessage(0), QString());
    // These checks hold only because no init function has run yet in this process; moving this
    // slot later in the class would break it.
    QVERIFY(g_plcErrorMessages.isEmpty());
    QVERIFY(g_motionTypeList.isEmpty());
    // Fills the error table here so that the rows of errorMessages find it already built.
    InitialConfigurationFile::initPlcErrorMessages();
}

void TestReferenceTables::errorMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The rows cover both ends of the two filled ranges, 0..45 and 50..67, plus a few codes in
    // between.
    QTest::newRow("0") << 0 << QString::fromUtf8("PLC正常运行");
    QTest::newRow("10") << 10 << QString::fromUtf8("用户程序区越界");
    QTest::newRow("38") << 38 << QString::fromUtf8("插补速度错误(0或者过大)");
    QTest::newRow("39") << 39 << QString::fromUtf8("终点坐标错误,移动量不能为零");
    QTest::newRow("45") << 45 << QString::fromUtf8("凸轮数据错误");
    QTest::newRow("50") << 50 << QString::fromUtf8("梯形图程序超出容量限制");
    QTest::newRow("64") << 64 << QString::fromUtf8("CADflash读写错误");
    QTest::newRow("67") << 67 << QString::fromUtf8("样条插补错误");
    // Codes with no entry: the gap 46..49, one past the end (68) and the quint16 maximum. Each
    // must give an empty QString.
    for (int code : {46, 47, 48, 49, 68, 65535})
        QTest::newRow(qPrintable(QString::number(code))) << code << QString();
}

void TestReferenceTables::errorMessages()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(plcErrorMessage(quint16(code)), text);
    // The table holds 46 codes from 0..45 plus 18 from 50..67, which is 64. Looking up a missing
    // code must not insert it into the table.
    QCOMPARE(g_plcErrorMessages.size(), 64);   // lookups add nothing
}

void TestReferenceTables::errorTableShape()
{
    // Keeps a copy so that a second init can be shown to change nothing: no duplicates and no
    // extra codes.
    const auto before = g_plcErrorMessages;
    InitialConfigurationFile::initPlcErrorMessages();
    QCOMPARE(g_plcErrorMessages, before);
    QList<quint16> expected;
    for (quint16 c = 0; c <= 45; ++c)
        expected << c;
    for (quint16 c = 50; c <= 67; ++c)
        expected << c;
    // The keys must come out in exactly this ascending order, with 46..49 left out.
    QCOMPARE(g_plcErrorMessages.keys(), expected);
    for (const QString &t : g_plcErrorMessages)
        QVERIFY(!t.isEmpty());
}

void TestReferenceTables::motionTypeList()
{
    // The init is called three times in all, and the list must still hold the one element 243.
    // Repeated calls must not append.
    InitialConfigurationFile::initMotionTypeList();
    QCOMPARE(g_motionTypeList, QList<qint32>{243});
    InitialConfigurationFile::initMotionTypeList();
    InitialConfigurationFile::initMotionTypeList();
    QCOMPARE(g_motionTypeList, QList<qint32>{243});
    // The opcode map has to be built before mnemonicFromOpcode can translate the stored opcode.
    buildOpcodeMap();
    QCOMPARE(mnemonicFromOpcode(g_motionTypeList.first()), QStringLiteral("KEYPF"));
}

void TestReferenceTables::systemNotesShape()
{
    // No earlier slot fills this table, so it must still be empty here.
    QVERIFY(g_systemRegNotes.isEmpty());
    InitialConfigurationFile::initSystemRegisterNotes();
    // Two groups, in this order: kind 40000 with 57 rows, then kind 30000 with 73 rows.
    QCOMPARE(g_systemRegNotes.size(), 2);
    QCOMPARE(g_systemRegNotes[0].kind, 40000);
    QCOMPARE(g_systemRegNotes[0].rows.size(), 57);
    QCOMPARE(g_systemRegNotes[1].kind, 30000);
    QCOMPARE(g_systemRegNotes[1].rows.size(), 73);
    // Counts the rows marked 32-bit across both groups.
    int flagged = 0;
    for (const ElemCommentGroup &g : g_systemRegNotes) {
        int last = -1;
        for (const ElemCommentEntry &row : g.rows) {
            // Because last starts at -1, an address of 0 would pass. The strict > also rejects a
            // repeated address.
            QVERIFY(int(row.address) > last);   // ascending, each address once
            last = row.address;
            QCOMPARE(row.useCount, quint16(0));
            QCOMPARE(row.systemNote, quint8(1));
            QVERIFY(!row.comment.isEmpty());
            // No row may keep an unfilled %1 placeholder.
            QVERIFY(!row.comment.contains(QLatin1String("%1")));
            flagged += row.is32Bit;
        }
    }
    QCOMPARE(flagged, 4);
}

void TestReferenceTables::systemNotes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("address");
    // An empty note means that the address must have no row at all.
    QTest::addColumn<QString>("note");       // empty: no row
    QTest::addColumn<bool>("is32Bit");
    // These kinds match the group kinds checked in systemNotesShape.
    const int D = 40000, M = 30000;
    QTest::newRow("D5952") << D << 5952 << QString::fromUtf8("系统使用寄存器(readonly)") << false;
    QTest::newRow("D5967") << D << 5967 << QString::fromUtf8("系统使用寄存器(readonly)") << false;
    QTest::newRow("D5968") << D << 5968 << QString() << false;
    QTest::newRow("M7488") << M << 7488 << QString::fromUtf8("系统使用寄存器(readonly)") << false;
    // The input number in the note counts in octal from 8060. For example, 8068 is offset 8, shown
    // as X10, and 8075 is offset 15, shown as X17.
    QTest::newRow("D8060 octal 0") << D << 8060 << QString::fromUtf8("X0滤波时间(0~32767ms)") << false;
    QTest::newRow("D8067 octal 7") << D << 8067 << QString::fromUtf8("X7滤波时间(0~32767ms)") << false;
    QTest::newRow("D8068 octal 10") << D << 8068 << QString::fromUtf8("X10滤波时间(0~32767ms)") << false;
    QTest::newRow("D8075 octal 17") << D << 8075 << QString::fromUtf8("X17滤波时间(0~32767ms)") << false;
    QTest::newRow("D8079") << D << 8079 << QString::fromUtf8("Y3原点回归加减速时间") << false;
    QTest::newRow("D8093") << D << 8093 << QString::fromUtf8("Y1绝对,相对定位指令的加减速时间") << false;
    QTest::newRow("D8108") << D << 8108 << QString::fromUtf8("Y0出错脉冲段编号(用于多段脉冲-readonly)") << false;
    QTest::newRow("D8127") << D << 8127 << QString::fromUtf8("Y3当前段脉冲(用于多段脉冲-readonly)") << false;
    // A row marked 32-bit takes two addresses. 8140 has a flagged row and 8141 has none; the same
    // holds for 8146 and 8147.
    QTest::newRow("D8140") << D << 8140 << QString::fromUtf8("Y0的32位脉冲累积计数") << true;
    QTest::newRow("D8141") << D << 8141 << QString() << false;
    QTest::newRow("D8142") << D << 8142 << QString::fromUtf8("Y1的32位脉冲累积计数") << true;
    QTest::newRow("D8146") << D << 8146 << QString::fromUtf8("Y3的32位脉冲累积计数") << true;
    QTest::newRow("D8147") << D << 8147 << QString() << false;
    QTest::newRow("D8173") << D << 8173 << QString::fromUtf8("中断定时器0设定值,设定值范围1~32767ms") << false;
    QTest::newRow("D8174") << D << 8174 << QString::fromUtf8("中断定时器1设定值,设定值范围1~32767ms") << false;
    QTest::newRow("D8175") << D << 8175 << QString::fromUtf8("扫描周期(readonly)") << false;
    QTest::newRow("D8176") << D << 8176 << QString::fromUtf8("ERROR状态错误编号(readonly)") << false;
    QTest::newRow("D8177") << D << 8177 << QString::fromUtf8("越界操作码编号(readonly)") << false;
    QTest::newRow("M8051") << M << 8051 << QString::fromUtf8("高速计数器C251倍频设置(1-四倍频,0-一倍频)") << false;
    QTest::newRow("M8053") << M << 8053 << QString() << false;
    QTest::newRow("M8054") << M << 8054 << QString::fromUtf8("高速计数器C254倍频设置(1-四倍频,0-一倍频)") << false;
    QTest::newRow("M8070") << M << 8070 << QString::fromUtf8("Y0是否忽略错误,继续发送脉冲,默认忽略为0;停止脉冲输出为1") << false;
    QTest::newRow("M8089") << M << 8089 << QString::fromUtf8("Y3检查每段用户设置脉冲个数和频率是否正确(readonly)") << false;
    QTest::newRow("M8104") << M << 8104 << QString::fromUtf8("Y2脉冲方向,正方向为1(readonly)") << false;
    QTest::newRow("M8118") << M << 8118 << QString::fromUtf8("Y0脉冲累积溢出标记,溢出为1(readonly)") << false;
    QTest::newRow("M8137") << M << 8137 << QString::fromUtf8("Y3脉冲正在输出(readonly)") << false;
    QTest::newRow("M8150") << M << 8150 << QString::fromUtf8("第一个扫描周期接通,接通一个扫描周期(readonly)") << false;
    QTest::newRow("M8160") << M << 8160 << QString::fromUtf8("1sec时钟脉冲输出(readonly)") << false;
    QTest::newRow("M8173") << M << 8173 << QString::fromUtf8("偏移地址越界(readonly)") << false;
    QTest::newRow("M8183") << M << 8183 << QString::fromUtf8("COM1接收完成") << false;
    QTest::newRow("M8184") << M << 8184 << QString() << false;
}

void TestReferenceTables::systemNotes()
{
    QFETCH(int, kind);
    QFETCH(int, address);
    QFETCH(QString, note);
    QFETCH(bool, is32Bit);
    // Scans every group of the given kind. If an address appeared twice, the last match would win,
    // but systemNotesShape already rules out duplicates.
    const ElemCommentEntry *found = nullptr;
    for (const ElemCommentGroup &g : g_systemRegNotes)
        if (g.kind == kind)
            for (const ElemCommentEntry &row : g.rows)
                if (row.address == address)
                    found = &row;
    // A row must exist exactly when the data gives a note.
    QCOMPARE(found != nullptr, !note.isEmpty());
    if (found) {
        QCOMPARE(found->comment, note);
        QCOMPARE(bool(found->is32Bit), is32Bit);
    }
}

// Uses the appless main, so no application object is created for these table checks.
QTEST_APPLESS_MAIN(TestReferenceTables)
#include "tst_referencetables.moc"

// The PLC status dialog's reading of every answer text of the link threads.

#include <QtTest>

#include "online/PlcStatusText.h"

class tst_plcstatustext : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
};

// Each row pairs one answer text with the expected answer row and label. The label "-" means
// setsLabel must be false. The empty string used for the failure rows means setsLabel must be
// true, so those texts must clear the label.
void tst_plcstatustext::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label"); // "-" when the label is left alone

    using A = PlcStatusAnswer;
    // Both refusal paths share this one text, so the two rows that use it must yield the same
    // label.
    const QString refusedLabel = QStringLiteral("拨码开关处于OFF,无法置位");
    QTest::newRow("empty") << "" << int(A::Empty) << "-";
    QTest::newRow("running") << "WORK" << int(A::Run) << "RUN";
    QTest::newRow("stopped") << "STOP" << int(A::Stop) << "STOP";
    QTest::newRow("set to RUN") << "PLC已成功被设置为WORK状态！" << int(A::Run) << "RUN";
    QTest::newRow("set to STOP") << "PLC已成功被设置为STOP状态！" << int(A::Stop) << "STOP";
    QTest::newRow("run switch at STOP") << "PLC拨码开关处于STOP状态,无法设置为WORK状态"
                                        << int(A::SwitchAtStop) << refusedLabel;
    QTest::newRow("connection test passed") << "success" << int(A::Success) << "-";
    const char *failures[] = {"重置PLC状态失败！",
                              "获取PLC运行状态失败！",
                              "通信失败！",
                              "通信失败，未连接到PLC！",
                              "通信失败！请检查参数",
                              "USB设备被占用！",
                              "未找到USB设备！",
                              "生成发送文件错误！",
                              "初始化串口失败，请检查参数!",
                              "通信失败！串口被占用或未被初始化！"};
    // Each failure text becomes its own row, named by the text itself.
    for (const char *f : failures)
        QTest::newRow(f) << QString::fromUtf8(f) << int(A::Failure) << "";
    // These rows fix the matching rules: WORK counts inside longer text, STOP before WORK gives
    // the switch-at-STOP answer, matching is case-sensitive, and "success" must be the whole text.
    QTest::newRow("WORK inside a text") << "xxWORKyy" << int(A::Run) << "RUN";
    QTest::newRow("STOP before WORK") << "STOPWORK" << int(A::SwitchAtStop) << refusedLabel;
    QTest::newRow("lower case is a failure") << "work" << int(A::Failure) << "";
    QTest::newRow("success must be whole") << "success!" << int(A::Failure) << "";
    QTest::newRow("connected is a failure here") << "已连接到PLC！" << int(A::Failure) << "";
}

// The label is compared only when the answer sets it; setsLabel itself is always checked against
// the "-" marker.
void tst_plcstatustext::classify()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, label);
    const PlcStatusAnswer a = classifyPlcStatusText(text);
    QCOMPARE(int(a.row), row);
    QCOMPARE(a.setsLabel, label != QLatin1String("-"));
    if (a.setsLabel)
        QCOMPARE(a.label, label);
}

// Runs without a GUI. The .moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_GUILESS_MAIN(tst_plcstatustext)
#include "tst_plcstatustext.moc"

// The monitor loop's plan of operands, the grouping into group read requests, the answer check
// and decode, and the value store.
#include <QtTest>

#include "link/MonitorPlan.h"
#include "link/PlcFrames.h"
#include "linktest_ops.h"

namespace {

QString describe(const stGraphIOElemVar &o)
{
    // Unknown kinds print as "?", so a plan holding an operand this map lacks still compares, just
    // visibly wrong.
    static const QMap<int, QString> names = {{REG_X, "X"}, {REG_Y, "Y"}, {REG_M, "M"}, {REG_S, "S"},
        {REG_C, "C"}, {REG_T, "T"}, {REG_D, "D"}, {REG_V, "V"}, {REG_Z, "Z"}, {REG_TV, "TV"},
        {REG_CV, "CV"}, {REG_AI, "AI"}, {REG_AO, "AO"}};
    // A Kn operand gets its bit count as a prefix, so knOp(REG_X, 0, 8) reads "K8X0"; a width-4
    // operand gets the suffix "w4", as in "D0w4".
    QString s = (o.nBitCount > 0 ? QString("K%1").arg(o.nBitCount) : QString()) + names.value(o.eRegType, "?")
              + QString::number(o.nAddr);
    if (o.nWidth == 4)
        s += "w4";
    return s;
}

QStringList describe(const OperandList &list)
{
    QStringList out;
    for (const stGraphIOElemVar &o : list)
        out << describe(o);
    return out;
}

// "D0 q3; D40 q1": the groups of a request with their quantities as the frame carries them.
QString groupsOf(const GroupReadRequest &r)
{
    // Each group takes four frame bytes from offset 3: type code, quantity, and the first address
    // low byte then high byte; byte 2 holds the group count.
    QStringList out;
    for (int g = 0; g < r.groupCount; ++g) {
        const int type = quint8(r.frame[3 + 4 * g]);
        const int qty = quint8(r.frame[4 + 4 * g]);
        const int first = quint8(r.frame[5 + 4 * g]) | quint8(r.frame[6 + 4 * g]) << 8;
        // The type code is printed as two hex digits: in "01fe02000a00000803000…", group 0 (type
        // 00, quantity 0a, address 0000) gives "00:0 q10".
        out << QString("%1:%2 q%3").arg(type, 2, 16, QChar('0')).arg(first).arg(qty);
    }
    return out.join("; ");
}

// Each call starts from an empty queue and position 0, so only the first request of a fresh plan
// is described.
QString firstRequest(const OperandList &list, int *expected = nullptr)
{
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    const OperandList plan = buildMonitorPlan(list, queue);
    const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
    if (expected)
        *expected = r.expectedLength;
    return groupsOf(r);
}

// The range includes both ends and steps by step, so range(REG_D, 0, 2, 4, 2) yields D0 and D2,
// both of width 4.
OperandList range(ePLCRegType kind, int from, int to, quint32 width = 2, int step = 1)
{
    OperandList l;
    for (int n = from; n <= to; n += step)
        l << op(kind, n, width);
    return l;
}

} // namespace

class TestMonitorPlan : public QObject
{
    Q_OBJECT
private slots:
    void planOrder();
    void grouping_data();
    void grouping();
    void sixGroupsThenRestart();
    void indexedOperandsReadAlone();
    void requestBytes();
    void answerCheck_data();
    void answerCheck();
    void valuePlacement();
    void storeIsLoose();
};

void TestMonitorPlan::planOrder()
{
    OperandList queue;
    const OperandList list = {knOp(REG_X, 0, 8), op(REG_D, 5), bitOp(REG_M, 3), bitOp(REG_X, 1),
                              op(REG_TV, 2), op(REG_D, 0, 4), bitOp(REG_Y, 0), op(REG_D, 1),
                              op(REG_K, 7), op(REG_AO, 1), op(REG_AI, 9), op(REG_CV, 3),
                              op(REG_V, 1, 1), bitOp(REG_X, 1), knOp(REG_Y, 8, 4), op(REG_NONE, 0)};
    const OperandList plan = buildMonitorPlan(list, queue);
    // Bits come first, then two-byte words, then width-4 words, then Kn operands; within a kind
    // addresses ascend (D1 before D5), the duplicate X1 is kept, and REG_K and REG_NONE are
    // dropped.
    QCOMPARE(describe(plan), QStringList({"X1", "X1", "Y0", "M3", "D1", "D5", "V1", "TV2", "CV3",
                                          "AI9", "AO1", "D0w4", "K8X0", "K4Y8"}));
    // plan[6] is V1, which the list gives width 1.
    QCOMPARE(plan[6].nWidth, 2u); // a one-byte word is read as two
    QVERIFY(queue.isEmpty());
    QVERIFY(buildMonitorPlan({}, queue).isEmpty());
}

void TestMonitorPlan::grouping_data()
{
    QTest::addColumn<OperandList>("list");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("expected");
    // The expected answer length is 5 bytes for the whole answer, plus a two-byte head for each
    // group, plus its data: here 3 words give 6 bytes and D40 gives 2.
    QTest::newRow("D0 D1 D2 D40") << (range(REG_D, 0, 2) << op(REG_D, 40)) << "08:0 q3; 08:40 q1" << 2 + 6 + 2 + 2 + 5;
    QTest::newRow("D0..D31 one group") << range(REG_D, 0, 31) << "08:0 q32" << 2 + 64 + 5;
    // A group of words holds at most 32 of them, so D32 opens a second group.
    QTest::newRow("D32 starts a new one") << range(REG_D, 0, 32) << "08:0 q32; 08:32 q1" << 2 + 64 + 2 + 2 + 5;
    // CV199 and CV200 of width 4 carry different type codes, so they never share a group.
    QTest::newRow("CV199 CV200") << OperandList{op(REG_CV, 199), op(REG_CV, 200, 4)} << "11:199 q1; 13:200 q1" << 2 + 2 + 2 + 4 + 5;
    QTest::newRow("CV200..CV215, CV216") << range(REG_CV, 200, 216, 4) << "13:200 q16; 13:216 q1" << 2 + 64 + 2 + 4 + 5;
    // Width-4 quantities count words: D0 and D2 span D0..D3, which is q4 and 8 data bytes.
    QTest::newRow("D0..D2 of width 4") << range(REG_D, 0, 2, 4, 2) << "08:0 q4" << 2 + 8 + 5;
    QTest::newRow("D0 D30 of width 4") << OperandList{op(REG_D, 0, 4), op(REG_D, 30, 4)} << "08:0 q32" << 2 + 64 + 5;
    // D31 of width 4 would need D32, past the 32-word limit from D0, so it starts its own group.
    QTest::newRow("D0 D31 of width 4") << OperandList{op(REG_D, 0, 4), op(REG_D, 31, 4)} << "08:0 q2; 08:31 q2" << 2 + 4 + 2 + 4 + 5;
    QTest::newRow("widths apart") << OperandList{op(REG_D, 0), op(REG_D, 4, 4)} << "08:0 q1; 08:4 q2" << 2 + 2 + 2 + 4 + 5;
    // Bit data is packed into whole bytes: 10 bits take 2 bytes, and X0..X31 in the next row take
    // 4.
    QTest::newRow("X0..X9") << range(REG_X, 0, 9, 1) << "00:0 q10" << 2 + 2 + 5;
    QTest::newRow("X0 X31 X32") << OperandList{bitOp(REG_X, 0), bitOp(REG_X, 31), bitOp(REG_X, 32)} << "00:0 q32; 00:32 q1" << 2 + 4 + 2 + 1 + 5;
    // Kn data is rounded to whole words: K8 takes 2 bytes and K24 takes 4.
    QTest::newRow("Kn groups stay single") << OperandList{knOp(REG_M, 0, 8), knOp(REG_M, 8, 24)} << "22:0 q8; 22:8 q24" << 2 + 2 + 2 + 4 + 5;
    QTest::newRow("bit X0 not joined by K4X1") << OperandList{bitOp(REG_X, 0), knOp(REG_X, 1, 4)} << "00:0 q1; 20:1 q4" << 2 + 1 + 2 + 2 + 5;
}

void TestMonitorPlan::grouping()
{
    QFETCH(OperandList, list);
    QFETCH(QString, groups);
    QFETCH(int, expected);
    int length = 0;
    QCOMPARE(firstRequest(list, &length), groups);
    QCOMPARE(length, expected);
}

void TestMonitorPlan::sixGroupsThenRestart()
{
    const OperandList list = {bitOp(REG_X, 0), bitOp(REG_Y, 0), bitOp(REG_M, 0), bitOp(REG_T, 0),
                              bitOp(REG_C, 0), bitOp(REG_S, 0), op(REG_D, 0)};
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    const OperandList plan = buildMonitorPlan(list, queue);
    GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
    // A request holds at most six groups, so the seventh operand, D0, waits for the next call.
    QCOMPARE(r.groupCount, 6);
    QCOMPARE(position, 6);
    // The groups follow plan order, not the list's order of T, C, S.
    QCOMPARE(groupsOf(r), QString("00:0 q1; 01:0 q1; 02:0 q1; 05:0 q1; 04:0 q1; 03:0 q1"));
    r = buildGroupReadRequest(plan, position, queue, groups);
    QCOMPARE(groupsOf(r), QString("08:0 q1"));
    QCOMPARE(position, plan.size()); // the read step then starts again at 0
    // groups holds only the last request's groups, so after the one-group request group[1] is
    // empty.
    QVERIFY(!groups.isEmpty());
    QVERIFY(groups.group[1].isEmpty());
}

void TestMonitorPlan::indexedOperandsReadAlone()
{
    const OperandList list = {op(REG_D, 0), indexedOp(REG_D, 5, REG_V, 1), indexedOp(REG_D, 6, REG_Z, 2)};
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    OperandList plan = buildMonitorPlan(list, queue);
    // Indexed operands are moved into the queue instead of the plan.
    QCOMPARE(describe(plan), QStringList({"D0"}));
    QCOMPARE(queue.size(), 2);
    GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
    QCOMPARE(groupsOf(r), QString("08:0 q1"));

    // The queue already holds both indexed operands, so rebuilding the plan adds no copies.
    plan = buildMonitorPlan(list, queue); // queue not empty: the indexed ones are left out
    QCOMPARE(queue.size(), 2);
    // With position at the plan's end, one queued operand is sent alone: the count byte reads 0
    // while groups.group[0] still holds it, and the frame carries D5 then two bytes that follow
    // the index register (V1 here, Z2 below).
    r = buildGroupReadRequest(plan, position, queue, groups);
    QCOMPARE(r.groupCount, 0);
    QCOMPARE(withCrc(r.frame).toHex(), QByteArray("01fe00080105000901727c"));
    // The answer is 3 bytes longer than a plain one-word group would be.
    QCOMPARE(r.expectedLength, 2 + 2 + 3 + 5);
    QCOMPARE(groups.group[0].size(), 1);
    QCOMPARE(queue.size(), 1);

    r = buildGroupReadRequest(plan, position, queue, groups);
    QCOMPARE(r.frame.mid(7).toHex(), QByteArray("1002"));
    QVERIFY(queue.isEmpty());
    // An indexed operand of a kind without a type code empties the request.
    queue = {indexedOp(REG_K, 1, REG_V, 0)};
    // The request is built from an empty plan, so only the queue supplies operands.
    r = buildGroupReadRequest({}, position, queue, groups);
    QVERIFY(r.frame.isEmpty());
    QVERIFY(groups.isEmpty());
}

void TestMonitorPlan::requestBytes()
{
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    const OperandList plan = buildMonitorPlan(range(REG_D, 0, 2) + range(REG_X, 0, 9, 1), queue);
    const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
    // The X group comes before the D group because bits lead the plan.
    QCOMPARE(withCrc(r.frame).toHex(), QByteArray("01fe02000a000008030000272e"));
    // The assignment resets position to 0 in the call itself; the last argument replaces the first
    // frame byte, which is 01 otherwise.
    const GroupReadRequest s = buildGroupReadRequest(plan, position = 0, queue, groups, 7);
    QCOMPARE(quint8(s.frame[0]), quint8(7));
}

void TestMonitorPlan::answerCheck_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("result");
    QTest::newRow("values") << QByteArray::fromHex("01fe00080112340000") << 9 << int(GroupAnswer::Values);
    // Any answer shorter than the expected length is rejected, even with a good status.
    QTest::newRow("shorter than expected") << QByteArray::fromHex("01fe000801123400") << 9 << int(GroupAnswer::Bad);
    // Three-byte answers with status 26 or 24 are classed by status even though 9 bytes were
    // expected.
    QTest::newRow("index out of range") << QByteArray::fromHex("01fe26") << 9 << int(GroupAnswer::IndexOutOfRange);
    QTest::newRow("kind not readable") << QByteArray::fromHex("01fe24") << 9 << int(GroupAnswer::AddrTypeError);
    QTest::newRow("status 7") << QByteArray::fromHex("01fe07080112340000") << 9 << int(GroupAnswer::Bad);
    // Status 80 (negative as a signed byte) is still read as values, while status 07 is not.
    QTest::newRow("negative status") << QByteArray::fromHex("01fe80080112340000") << 9 << int(GroupAnswer::Values);
    QTest::newRow("write acknowledgement") << QByteArray::fromHex("05ff20") << 9 << int(GroupAnswer::WriteAck);
    QTest::newRow("two bytes") << QByteArray::fromHex("01fe") << 2 << int(GroupAnswer::Bad);
    // Function byte 03 instead of fe is rejected.
    QTest::newRow("other function") << QByteArray::fromHex("01030212340000") << 7 << int(GroupAnswer::Bad);
}

void TestMonitorPlan::answerCheck()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, expected);
    QFETCH(int, result);
    QCOMPARE(int(checkGroupReadAnswer(answer, expected)), result);
}

void TestMonitorPlan::valuePlacement()
{
    MonitorGroups g;
    // A value's offset is its distance from the group's first address: D13 lies 3 words past D10,
    // so it takes the fourth word, d1d2.
    g.group[0] = {op(REG_D, 10), op(REG_D, 13)};                   // D10 quantity 4
    // Width-4 D operands are spaced by word addresses, so D2 starts 4 bytes in, at 05060708.
    g.group[1] = {op(REG_D, 0, 4), op(REG_D, 2, 4)};               // D0..D2 width 4, quantity 4
    // X9 is bit 1 of the second byte, 02; X0 is bit 0 of 01.
    g.group[2] = {bitOp(REG_X, 0), bitOp(REG_X, 9)};               // X0 quantity 10
    // Width-4 counters step one address per 4 bytes, so CV202 sits 8 bytes in, at the third value.
    g.group[3] = {op(REG_CV, 200, 4), op(REG_CV, 202, 4)};         // 32-bit counters
    // Type 21 with quantity 0x18 is 24 bits, read into 4 bytes.
    g.group[4] = {knOp(REG_Y, 0, 24)};
    QByteArray a = QByteArray::fromHex("01fe00");
    a += QByteArray::fromHex("0804 a1a2 b1b2 c1c2 d1d2");
    a += QByteArray::fromHex("0804 01020304 05060708");
    a += QByteArray::fromHex("000a 01 02");
    a += QByteArray::fromHex("1303 11111111 22222222 33333333");
    a += QByteArray::fromHex("2118 abcd ef01");
    QVERIFY(parseGroupReadAnswer(a, g));
    QCOMPARE(g.group[0][0].vecValue, QVector<quint8>({0xa1, 0xa2}));
    QCOMPARE(g.group[0][1].vecValue, QVector<quint8>({0xd1, 0xd2}));
    QCOMPARE(g.group[1][1].vecValue, QVector<quint8>({5, 6, 7, 8}));
    QCOMPARE(g.group[2][0].vecValue, QVector<quint8>({1}));
    QCOMPARE(g.group[2][1].vecValue, QVector<quint8>({1})); // bit 1 of the second byte
    QCOMPARE(g.group[3][1].vecValue, QVector<quint8>({0x33, 0x33, 0x33, 0x33}));
    QCOMPARE(g.group[4][0].vecValue, QVector<quint8>({0xab, 0xcd, 0xef, 0x01}));

    // Bytes past the end read as 0; a bit-of-word code cannot be read.
    MonitorGroups s;
    s.group[0] = {op(REG_D, 0), op(REG_D, 1)};
    // The answer holds a single word although two are asked for.
    QVERIFY(parseGroupReadAnswer(QByteArray::fromHex("01fe000802aabb"), s));
    QCOMPARE(s.group[0][1].vecValue, QVector<quint8>({0, 0}));
    QVERIFY(!parseGroupReadAnswer(QByteArray::fromHex("01fe00180100000000"), s));
}

void TestMonitorPlan::storeIsLoose()
{
    stGraphIOElemVar bitOfWord = op(REG_D, 5);
    bitOfWord.nBit = 3;
    OperandList list = {op(REG_D, 4), bitOfWord, op(REG_D, 5), op(REG_D, 6, 4)};
    MonitorGroups g;
    // Here the group operands already carry values, which storeGroupValues copies into matching
    // list entries.
    g.group[0] = {op(REG_D, 5, 2, {0x12, 0x34}), op(REG_D, 6, 2, {9, 9})};
    storeGroupValues(list, g);
    QVERIFY(list[0].vecValue.isEmpty());
    // Although its nBit is set, the bit-of-word operand D5 matches D5 and takes both bytes; the
    // plain D5 after it stays empty because only the first match is filled.
    QCOMPARE(list[1].vecValue, QVector<quint8>({0x12, 0x34})); // the first match gets the whole word
    QVERIFY(list[2].vecValue.isEmpty());
    // D4 has no group entry and stays empty; D6 of width 4 does not match the width-2 D6.
    QVERIFY(list[3].vecValue.isEmpty()); // widths differ
}

QTEST_GUILESS_MAIN(TestMonitorPlan)
#include "tst_monitorplan.moc"

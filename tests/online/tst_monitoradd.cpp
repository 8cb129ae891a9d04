// Adding monitored variables: the register areas, batch ranges and stepping, the checks of OK
// in their order with the real address library, and the rows an accepted add leaves.

#include <QComboBox>
#include <QtTest>

#include "editor/AddressRangeInArea.h"
#include "ladder/OperandText.h"
#include "online/MonitorAddChecks.h"
#include "online/moniterdata.h"
#include "tst_onlinefixture.h"

namespace {

// The monitor window's row list: one row per text, then (add mode) the new empty row.
struct Rows
{
    // Owns every row, including the empty add-mode row, and deletes them all in the destructor. So
    // a row that a test hands to code which deletes it must also leave this list.
    QList<moniterdata *> list;
    // The empty row that a new variable is written into. It is the last element of list in add
    // mode and stays null in change mode.
    moniterdata *target = nullptr;

    // Each text goes through parsed() and setVariable in the given order, so the row order matches
    // the texts. In add mode one unset row is appended after them.
    Rows(const QStringList &texts, bool addMode = true)
    {
        for (const QString &t : texts) {
            auto *row = new moniterdata;
            stGraphIOElemVar op = parsed(t);
            row->setVariable(op, 0, true);
            list.append(row);
        }
        if (addMode) {
            target = new moniterdata;
            list.append(target);
        }
    }
    ~Rows() { qDeleteAll(list); }

    // Gives the operand text of each row in list order, including the add-mode row, so a test sees
    // both the untouched rows and what was written into the target.
    QStringList texts() const
    {
        QStringList out;
        for (const moniterdata *row : list)
            out << operandText(row->var);
        return out;
    }
};

// For example, numbered("D", 3) gives D0, D1, D2. Tests use it to fill the table up to or near the
// row limit.
QStringList numbered(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i);
    return out;
}

// Turns a batch's operands into texts in their order, so the stepping can be compared as a plain
// string list.
QStringList textsOf(const QVector<stGraphIOElemVar> &ops)
{
    QStringList out;
    for (const stGraphIOElemVar &op : ops)
        out << operandText(op);
    return out;
}

} // namespace

class tst_monitoradd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rangeInArea_data();
    void rangeInArea();
    void rangeValid_data();
    void rangeValid();
    void singleChecks_data();
    void singleChecks();
    void batchChecks_data();
    void batchChecks();
    void messages();
    void parserMissing();
    void acceptedSingleSetsTheRow();
    void acceptedBatchReplacesTheNewRow();
};

// Every check below parses its text through the bound address library, so a failed bind stops the
// whole run here rather than in each case.
void tst_monitoradd::initTestCase()
{
    QVERIFY2(bindAddressLibrary(), "libaddrcheck.so of LADDER_BIN_DIR did not bind");
}

// Operands are built from decimal indexes, while X and Y rows are named in octal. For example,
// X177 is index 127, and X200 with a count of 1408 ends at 128 + 1408 - 1 = 1535, which is X2777.
// Each area's last address is accepted with a count of 1 and refused with one more. Constants and
// an empty operand count as inside for any count.
void tst_monitoradd::rangeInArea_data()
{
    QTest::addColumn<stGraphIOElemVar>("var");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inside");

    QTest::newRow("M8191 x1") << operand(REG_M, 8191) << 1 << true;
    QTest::newRow("M8191 x2") << operand(REG_M, 8191) << 2 << false;
    QTest::newRow("D0 x8192") << operand(REG_D, 0) << 8192 << true;
    QTest::newRow("D0 x8193") << operand(REG_D, 0) << 8193 << false;
    QTest::newRow("X177 x1") << operand(REG_X, 127) << 1 << true;
    QTest::newRow("X177 x2") << operand(REG_X, 127) << 2 << false;
    QTest::newRow("Y0 x128") << operand(REG_Y, 0) << 128 << true;
    QTest::newRow("X200 to X2777") << operand(REG_X, 128) << 1408 << true;
    QTest::newRow("X200 past X2777") << operand(REG_X, 128) << 1409 << false;
    QTest::newRow("AI31 x1") << operand(REG_AI, 31) << 1 << true;
    QTest::newRow("AO31 x2") << operand(REG_AO, 31) << 2 << false;
    QTest::newRow("V7 x1") << operand(REG_V, 7) << 1 << true;
    QTest::newRow("Z7 x2") << operand(REG_Z, 7) << 2 << false;
    QTest::newRow("S999 x1") << operand(REG_S, 999) << 1 << true;
    QTest::newRow("S999 x2") << operand(REG_S, 999) << 2 << false;
    QTest::newRow("T255 x1") << operand(REG_T, 255) << 1 << true;
    QTest::newRow("C250 x7") << operand(REG_C, 250) << 7 << false;
    QTest::newRow("TV0 x256") << operand(REG_TV, 0) << 256 << true;
    QTest::newRow("CV255 x2") << operand(REG_CV, 255) << 2 << false;
    QTest::newRow("constant") << operand(REG_K, 100000) << 1000000 << true;
    QTest::newRow("no operand") << stGraphIOElemVar() << 1000000 << true;
}

void tst_monitoradd::rangeInArea()
{
    QFETCH(stGraphIOElemVar, var);
    QFETCH(int, count);
    QFETCH(bool, inside);
    QCOMPARE(isAddressRangeInArea(var, count), inside);
}

// Bit operands count bit positions: D0.E x2 covers bits E and F, and x3 would pass F. For
// K-prefixed operands the row names show each step covering several addresses. K2M0 x3 covers M0
// to M5, so K2M8186 ends exactly at M8191. K4Y174 alone spans Y174 to Y177, and K4Y175 would run
// past Y177.
void tst_monitoradd::rangeValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("valid");

    QTest::newRow("D0.E x2") << "D0.E" << 2 << true;
    QTest::newRow("D0.E x3") << "D0.E" << 3 << false;
    QTest::newRow("D8191.0 x16") << "D8191.0" << 16 << true;
    QTest::newRow("K2M0 x3 checks M0-M5") << "K2M0" << 3 << true;
    QTest::newRow("K2M8186 x3 reaches M8191") << "K2M8186" << 3 << true;
    QTest::newRow("K2M8187 x3 passes M8191") << "K2M8187" << 3 << false;
    QTest::newRow("K4Y174 x1 counts 4 addresses") << "K4Y174" << 1 << true;
    QTest::newRow("K4Y175 x1") << "K4Y175" << 1 << false;
    QTest::newRow("D8190 x2") << "D8190" << 2 << true;
    QTest::newRow("D8190 x3") << "D8190" << 3 << false;
}

void tst_monitoradd::rangeValid()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, valid);
    const stGraphIOElemVar op = parsed(text);
    // Makes sure a false result comes from the range and not from a text that failed to parse.
    QVERIFY(op.eRegType != REG_NONE);
    QCOMPARE(isAddressRangeValid(op, count), valid);
}

// The rows pin the order of the checks. A constant is reported even when the table is full, and a
// full table is reported before a duplicate. 64 rows is the limit: 63 rows plus the new one is
// accepted, while 64 rows refuse a 65th. A duplicate needs the same whole operand, so another bit
// or an indexed form is a new variable.
void tst_monitoradd::singleChecks_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");

    using O = MonitorAddOutcome;
    QTest::newRow("new D10") << QStringList{"D11"} << true << "D10" << int(O::Accepted);
    QTest::newRow("lower case") << QStringList{} << true << "d10.f" << int(O::Accepted);
    QTest::newRow("no such address") << QStringList{} << true << "Q10" << int(O::BadAddress);
    QTest::newRow("empty") << QStringList{} << true << "" << int(O::BadAddress);
    QTest::newRow("D8192") << QStringList{} << true << "D8192" << int(O::BadAddress);
    QTest::newRow("K100") << QStringList{} << true << "K100" << int(O::Constant);
    QTest::newRow("H1F") << QStringList{} << true << "H1F" << int(O::Constant);
    QTest::newRow("constant before row limit")
        << numbered("D", 64) << true << "K5" << int(O::Constant);
    QTest::newRow("65th variable") << numbered("D", 64) << true << "M0" << int(O::TooManyRows);
    QTest::newRow("64th variable") << numbered("D", 63) << true << "M0" << int(O::Accepted);
    QTest::newRow("row limit before duplicate")
        << numbered("D", 64) << true << "D1" << int(O::TooManyRows);
    QTest::newRow("already added") << QStringList{"M1", "D10"} << true << "D10"
                                   << int(O::AlreadyAdded);
    QTest::newRow("same address, other bit") << QStringList{"D10.3"} << true << "D10.4"
                                             << int(O::Accepted);
    QTest::newRow("bit of a word present as word") << QStringList{"D10"} << true << "D10.4"
                                                   << int(O::Accepted);
    QTest::newRow("indexed is another address") << QStringList{"D10"} << true << "D10V1"
                                                << int(O::Accepted);
    // Change mode: the edited row (the first) is not a duplicate of itself, and a full table
    // of 64 keeps its count.
    QTest::newRow("edit keeps its address") << numbered("D", 64) << false << "D0"
                                            << int(O::Accepted);
    QTest::newRow("edit onto another row") << numbered("D", 3) << false << "D2"
                                           << int(O::AlreadyAdded);
}

void tst_monitoradd::singleChecks()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, addMode);
    QFETCH(QString, text);
    QFETCH(int, check);
    Rows rows(existing, addMode);
    // In change mode the first row is the one being edited, so it must not count as a duplicate of
    // itself or as an extra row.
    moniterdata *target = addMode ? rows.target : rows.list.first();
    const MonitorAddOutcome out = checkMonitorAdd(text, false, 0, 1, rows.list, target);
    QCOMPARE(int(out.check), check);
    // The input may be lower case, as in d10.f, so the accepted operand is compared
    // case-insensitively with the typed text.
    if (check == MonitorAddOutcome::Accepted)
        QCOMPARE(operandText(out.operand).toUpper(), text.toUpper());
}

// The type column sets the stepping. With types 3 and 4 D steps by 2, so D8186 x3 ends with D8190,
// whose pair still fits, while D8187 x3 would need D8192. CV steps by 2 below CV200 and by 1 from
// CV200 on. X steps in octal, X6, X7, X10, and the result is shown with three digits. Bits come
// back in lower case. Addresses already present are dropped, and an empty list is still Accepted.
// The row limit counts the batch, so 60 rows plus 4 fit and plus 5 do not. The area check comes
// before the row limit.
void tst_monitoradd::batchChecks_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("check");
    QTest::addColumn<QStringList>("added");

    using O = MonitorAddOutcome;
    const QStringList none;
    QTest::newRow("D8190 x2") << none << "D8190" << 0 << 2 << int(O::Accepted)
                              << QStringList{"D8190", "D8191"};
    QTest::newRow("D8190 x3") << none << "D8190" << 0 << 3 << int(O::PastAreaEnd) << none;
    QTest::newRow("D0 x3 32-bit") << none << "D0" << 4 << 3 << int(O::Accepted)
                                  << QStringList{"D0", "D2", "D4"};
    QTest::newRow("D8186 x3 32-bit") << none << "D8186" << 3 << 3 << int(O::Accepted)
                                     << QStringList{"D8186", "D8188", "D8190"};
    QTest::newRow("D8187 x3 32-bit") << none << "D8187" << 3 << 3 << int(O::PastAreaEnd)
                                     << none;
    QTest::newRow("CV200 x3 32-bit") << none << "CV200" << 3 << 3 << int(O::Accepted)
                                     << QStringList{"CV200", "CV201", "CV202"};
    QTest::newRow("CV198 x2 32-bit") << none << "CV198" << 3 << 2 << int(O::Accepted)
                                     << QStringList{"CV198", "CV200"};
    QTest::newRow("bits 14, 15") << none << "D0.E" << 0 << 2 << int(O::Accepted)
                                 << QStringList{"D0.e", "D0.f"};
    QTest::newRow("bits 14 to 16") << none << "D0.E" << 0 << 3 << int(O::PastAreaEnd) << none;
    QTest::newRow("K2M0 x3") << none << "K2M0" << 0 << 3 << int(O::Accepted)
                             << QStringList{"K2M0", "K2M2", "K2M4"};
    QTest::newRow("X0 x3 octal") << none << "X6" << 0 << 3 << int(O::Accepted)
                                 << QStringList{"X006", "X007", "X010"};
    QTest::newRow("present ones skipped") << QStringList{"D1", "D3"} << "D0" << 0 << 4
                                          << int(O::Accepted) << QStringList{"D0", "D2"};
    QTest::newRow("all present") << QStringList{"M0", "M1"} << "M0" << 0 << 2
                                 << int(O::Accepted) << none;
    QTest::newRow("60 rows take 4") << numbered("M", 60) << "D0" << 0 << 4 << int(O::Accepted)
                                    << QStringList{"D0", "D1", "D2", "D3"};
    QTest::newRow("60 rows refuse 5") << numbered("M", 60) << "D0" << 0 << 5
                                      << int(O::TooManyRows) << none;
    QTest::newRow("area before row limit") << numbered("M", 64) << "D8191" << 0 << 2
                                           << int(O::PastAreaEnd) << none;
    QTest::newRow("constant") << none << "K1" << 0 << 2 << int(O::Constant) << none;
    QTest::newRow("bad address") << none << "D-1" << 0 << 2 << int(O::BadAddress) << none;
}

void tst_monitoradd::batchChecks()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, check);
    QFETCH(QStringList, added);
    Rows rows(existing);
    // The same function serves single and batch adds. Here the flag is true, and type and count
    // drive the stepping.
    const MonitorAddOutcome out = checkMonitorAdd(text, true, type, count, rows.list, rows.target);
    QCOMPARE(int(out.check), check);
    QCOMPARE(textsOf(out.batchOperands), added);
}

// Each outcome maps to one fixed message. Accepted has an empty one, and only TooManyRows gets the
// warning title rather than the product title.
void tst_monitoradd::messages()
{
    using O = MonitorAddOutcome;
    const QList<QPair<O::Check, QString>> texts{
        {O::Accepted, QString()},
        {O::ParserMissing, QStringLiteral("文件损坏！请重新安装文件！")},
        {O::BadAddress, QStringLiteral("地址输入错误！")},
        {O::Constant, QStringLiteral("常量不可监视")},
        {O::TooManyRows, QStringLiteral("为保证刷新速度,请保证监视变量数不超过64个")},
        {O::AlreadyAdded, QStringLiteral("该软元件已添加！")},
        {O::PastAreaEnd, QStringLiteral("添加的变量超过该寄存器地址限制！")}};
    for (const auto &t : texts) {
        QCOMPARE(monitorAddMessage(t.first), t.second);
        QCOMPARE(monitorAddTitle(t.first), t.first == O::TooManyRows
                                               ? QStringLiteral("警告")
                                               : QStringLiteral("TORVANE Developer"));
    }
}

void tst_monitoradd::parserMissing()
{
    // An empty table keeps the parser as the only possible reason for a refusal.
    Rows rows({});
    const StrToAddrFn bound = g_pStrToAddr;
    g_pStrToAddr = nullptr;
    const MonitorAddOutcome out = checkMonitorAdd(QStringLiteral("D0"), false, 0, 1, rows.list,
                                                  rows.target);
    // The library pointer is put back before the comparison, because a failing QCOMPARE returns at
    // once and would leave it null for later tests.
    g_pStrToAddr = bound;
    QCOMPARE(out.check, MonitorAddOutcome::ParserMissing);
}

// A single add fills the empty row in place and appends nothing. Type 3 is stored as the display
// type, sets a width of 4, and selects the matching combo entry.
void tst_monitoradd::acceptedSingleSetsTheRow()
{
    Rows rows({"M0"});
    const MonitorAddOutcome out = checkMonitorAdd(QStringLiteral("D10"), false, 3, 1, rows.list,
                                                  rows.target);
    applyMonitorAdd(out, false, 3, rows.list, rows.target);
    QCOMPARE(rows.texts(), (QStringList{"M0", "D10"}));
    QCOMPARE(rows.target->displayType, 3);
    QCOMPARE(rows.target->var.nWidth, 4u);
    QCOMPARE(rows.target->typeBox->currentText(), QStringLiteral("32位正整数"));
}

// D0 x3 with type 4 covers D0, D2 and D4. D2 is already a row, so only D0 and D4 are added, after
// the existing rows.
void tst_monitoradd::acceptedBatchReplacesTheNewRow()
{
    Rows rows({"D2"});
    const MonitorAddOutcome out = checkMonitorAdd(QStringLiteral("D0"), true, 4, 3, rows.list,
                                                  rows.target);
    QCOMPARE(textsOf(out.batchOperands), (QStringList{"D0", "D4"}));
    applyMonitorAdd(out, true, 4, rows.list, rows.target); // deletes the new empty row
    // applyMonitorAdd has deleted the empty row and taken it out of the list, so the dangling
    // pointer is cleared here; the destructor only deletes what is still in list.
    rows.target = nullptr;
    QCOMPARE(rows.texts(), (QStringList{"D2", "D0", "D4"}));
    // Both appended rows take the batch type, so each gets display type 4, width 4 and a combo of
    // 6 entries.
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(rows.list[i]->displayType, 4);
        QCOMPARE(rows.list[i]->var.nWidth, 4u);
        QCOMPARE(rows.list[i]->typeBox->count(), 6);
    }
}

QTEST_MAIN(tst_monitoradd)
#include "tst_monitoradd.moc"

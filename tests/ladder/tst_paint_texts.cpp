// Operand labels of the box families and the display lines of every cell class, in edit and
// in monitor mode.

#include <QtTest>

#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"
#include "ladder/PaintLabels.h"

#include "tst_paint_fixture.h"

using namespace paint_test;

namespace {

using Ops = QVector<stGraphIOElemVar>;

stGraphIOElemVar none() { return stGraphIOElemVar(); }

// Converts through UTF-8 so the Chinese labels in the rows compare equal to the strings the code
// produces.
QStringList sl(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

// Checks the operand labels from paramLabels for each family of codes. It also checks the display
// lines each cell class builds with paramTexts, first in edit mode and then in monitor mode, plus
// interrupt, Modbus table and graphic names looked up from the fixture's lists.
class tst_paint_texts : public QObject
{
    Q_OBJECT

    PaintFixture m_fix;

    // Builds a bare cell for code on the fixture's canvas, with an empty name and position 0,0. It
    // returns null if no class handles the code, which lines() checks with QVERIFY.
    std::unique_ptr<GraphIOElemBase> cellFor(int code, const Ops &ops)
    {
        std::unique_ptr<GraphIOElemBase> cell(
            createCellForCode(code, QString(), 0, 0, m_fix.canvas.get()));
        if (cell)
            cell->elemVars = ops; // as monitored, without the set-up's width rules
        return cell;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelTable_data();
    void labelTable();
    void lines_data();
    void lines();
    void programAndTableNames();
};

// The fixture is set up once for all tests.
void tst_paint_texts::initTestCase() { m_fix.setUp(); }

// Runs before every row. lines() switches g_editMode to monitor, so each row relies on this to
// start again in the mode that gives the edit texts.
void tst_paint_texts::init() { PaintFixture::resetModes(); }

// Empties the fixture's lists after each test, so the windows, tables and graphics added by
// programAndTableNames do not reach other tests.
void tst_paint_texts::cleanup() { m_fix.clearLists(); }

// Each row pairs a code with the group title and operand labels that paramLabels must give it.
// Rows titled "keep" expect the title to be left alone.
void tst_paint_texts::labelTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    const QString keep = QStringLiteral("keep");
    // The row name says the extra mode in this code is ignored, so it must give the same labels as
    // the compare code below.
    QTest::newRow("compare with its mode ignored") << 65737 << "比较指令" << sl({"IN1:", "IN2:", ""});
    QTest::newRow("compare float") << 203 << "比较指令" << sl({"IN1:", "IN2:", ""});
    QTest::newRow("SET") << 9653 << "输出线圈" << sl({"BIT:", "N:", ""});
    QTest::newRow("OUT") << 9651 << "输出线圈" << QStringList();
    QTest::newRow("ALTP") << 9658 << "输出线圈" << QStringList();
    QTest::newRow("TRUNC") << 9807 << "转换指令" << sl({"IN:", "OUT:", ""});
    QTest::newRow("INVD") << 9852 << "逻辑运算" << sl({"IN:", "OUT:"});
    QTest::newRow("XORD") << 9858 << "逻辑运算" << sl({"IN1:", "IN2:", "OUT:"});
    QTest::newRow("MVDBLK") << 9905 << "传送指令" << sl({"S:", "D:", "N:"});
    QTest::newRow("MOVF") << 9903 << "传送指令" << sl({"S:", "D:"});
    QTest::newRow("DIVF") << 9954 << "浮点数计算" << sl({"IN1:", "IN2:", "OUT:"});
    QTest::newRow("ABSF") << 9961 << "浮点数计算" << sl({"IN:", "OUT:"});
    QTest::newRow("MEANF") << 9962 << "浮点数计算" << sl({"IN1:", "IN2:", "OUT:"});
    QTest::newRow("INC") << 10011 << "整数计算" << sl({"IN:", "OUT:"});
    QTest::newRow("ABSD") << 10016 << "整数计算" << sl({"IN:", "OUT:"});
    QTest::newRow("MEAND") << 10018 << "整数计算" << sl({"IN1:", "IN2:", "OUT:"});
    QTest::newRow("TOF") << 10053 << "定时器" << sl({"T:", "SV:", ""});
    QTest::newRow("CTUD") << 10103 << "计数器" << sl({"C:", "SV:", ""});
    // An empty string keeps the slot of an unlabelled operand, so "CNT:" stays third and lines up
    // with the third operand.
    QTest::newRow("FOR") << 10201 << "程序控制" << sl({"", "", "CNT:"});
    QTest::newRow("JMP") << 10203 << "程序控制" << sl({"", "", "LBL:"});
    QTest::newRow("STL") << 10208 << "程序控制" << sl({"", "", "L:"});
    QTest::newRow("TEST") << 10207 << "程序控制" << sl({"ID:", "N:", "TIME:"});
    QTest::newRow("ST") << 10210 << "程序控制" << sl({"", "", "S:"});
    // An empty expected list shows that paramLabels clears the seeded list even for codes that
    // have no labels.
    QTest::newRow("CALLM") << 10206 << "程序控制" << QStringList();
    QTest::newRow("SHRB") << 10260 << "移位指令" << sl({"S:", "D:", "N1:", "N2:"});
    QTest::newRow("RORD") << 10258 << "移位指令" << sl({"S:", "N:", "D:"});
    QTest::newRow("DI") << 10304 << "中断指令" << sl({"INT:", "", "EVNT:"});
    QTest::newRow("clock 10354") << 10354 << "实时时钟" << sl({"", "", "T:"});
    QTest::newRow("DPLSF") << 10501 << "输出线圈" << sl({"输出频率(HZ):", "输出脉冲Y:", ""});
    QTest::newRow("PWM") << 10511 << "输出线圈" << sl({"输出频率(HZ):", "占空比(%):", "输出脉冲Y:"});
    QTest::newRow("DPLSA") << 10522 << "输出线圈"
                           << sl({"脉冲参数地址:", "加减速时间(ms):", "输出脉冲Y:", "方向Y:"});
    QTest::newRow("DZRND") << 10526 << "输出线圈"
                           << sl({"爬行速度:", "回归速度:", "NPS:", "PLS:", "输出方向Y:"});
    QTest::newRow("ARCI") << 10536 << "输出线圈" << sl({"平面编号:", "起始地址:", "线段数量:"});
    QTest::newRow("BLOCK") << 10532 << "输出线圈" << sl({"图形名称:", "S:"});
    QTest::newRow("EPLSR") << 10540 << "输出线圈" << sl({"起始地址:", "输出脉冲:", "输出方向:"});
    QTest::newRow("ZRNR") << 10539 << "输出线圈"
                          << sl({"爬行速度:", "回归速度:", "输出脉冲Y:", "输出方向Y:"});
    QTest::newRow("KEYPF") << 10541 << "输出线圈" << sl({"平面编号:", "点数:"});
    QTest::newRow("PLSY") << 10512 << "输出线圈" << sl({"输出频率(HZ):", "输出脉冲数:", "输出脉冲Y:"});
    QTest::newRow("DPLSR") << 10504 << "输出线圈" << sl({"脉冲参数地址:", "加减速时间(ms):", "输出脉冲Y:"});
    QTest::newRow("PLSSTOP") << 10507 << "输出线圈" << sl({"输出脉冲Y:"});
    QTest::newRow("DZRN") << 10509 << "输出线圈"
                          << sl({"爬行速度:", "回归速度:", "近点信号X:", "输出脉冲Y:"});
    QTest::newRow("DDRVA") << 10520 << "输出线圈"
                           << sl({"脉冲输出数:", "输出频率:", "输出脉冲Y:", "输出方向Y:"});
    QTest::newRow("TBL") << 10527 << "输出线圈" << sl({"起始地址:", "输出脉冲Y:", "输出方向Y:"});
    QTest::newRow("PAUSE") << 10533 << "输出线圈" << sl({"平面编号:"});
    QTest::newRow("HMIBLOCK") << 10537 << "输出线圈" << sl({"起始地址:"});
    QTest::newRow("PSTOP") << 10525 << "输出线圈" << QStringList();
    QTest::newRow("unnamed 10516") << 10516 << "输出线圈" << QStringList();
    QTest::newRow("unnamed 10529") << 10529 << "输出线圈" << QStringList();
    QTest::newRow("unnamed 10515") << 10515 << "输出线圈" << QStringList();
    QTest::newRow("HCNT") << 10551 << "高速指令" << sl({"C:", "SV:", ""});
    QTest::newRow("EHCNT") << 10552 << "高速指令"
                           << sl({"计数器:", "模式选择:", "触发方式:", "目标值:"});
    QTest::newRow("CAM") << 10553 << "高速指令" << sl({"C:", "Nodes:"});
    QTest::newRow("POW") << 10602 << "辅助功能指令" << sl({"B:", "E:", "P"});
    QTest::newRow("ZCPF") << 10609 << "辅助功能指令" << sl({"S1:", "S2:", "S3:", "D:"});
    QTest::newRow("XCHF") << 10614 << "辅助功能指令" << sl({"OUT1:", "OUT2:"});
    QTest::newRow("SMOV") << 10617 << "辅助功能指令" << sl({"S:", "N1:", "N2:", "D:", "N3"});
    QTest::newRow("CMLD") << 10616 << "辅助功能指令" << sl({"IN:", "OUT:"});
    QTest::newRow("FACT") << 10603 << "辅助功能指令" << sl({"IN:", "OUT:"});
    QTest::newRow("CMPF") << 10606 << "辅助功能指令" << sl({"IN1:", "IN2:", "OUT:"});
    QTest::newRow("FMOVD") << 10619 << "辅助功能指令" << sl({"S:", "D:", "N:"});
    QTest::newRow("auxiliary code without labels") << 10620 << "辅助功能指令" << QStringList();
    QTest::newRow("high-speed code without labels") << 10554 << "高速指令" << QStringList();
    QTest::newRow("CALL") << 10205 << "程序控制" << QStringList();
    QTest::newRow("TRD") << 10351 << "实时时钟" << sl({"", "", "T:"});
    // These codes keep the seeded title and get no labels. The lines rows show that their cells
    // build their own labelled lines instead.
    QTest::newRow("MBUS keeps the title") << 10400 << keep << QStringList();
    QTest::newRow("PID keeps the title") << 10450 << keep << QStringList();
    QTest::newRow("SEND keeps the title") << 10651 << keep << QStringList();
    QTest::newRow("contact keeps the title") << 51 << keep << QStringList();
}

// The list is seeded with "left over" and the title with "keep". This proves paramLabels replaces
// the list rather than appending to it, and writes the title only for the codes it knows.
void tst_paint_texts::labelTable()
{
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QStringList got{QStringLiteral("left over")};
    QString gotTitle = QStringLiteral("keep");
    paramLabels(got, gotTitle, code);
    QCOMPARE(gotTitle, title);
    QCOMPARE(got, labels);
}

// Each row gives the operands a cell holds and the lines paramTexts must give in edit mode and in
// monitor mode. In monitor mode most lines drop their label and add "=value" when the operand
// carries bytes.
void tst_paint_texts::lines_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<QStringList>("monitor");

    // 123456 as the link delivers a 32-bit value: low word first, each word high byte first.
    const QVector<quint8> v123456{0xE2, 0x40, 0x00, 0x01};
    // A named operand shows its name in place of the address. For a 32-bit operand the name
    // appears in both halves, as the ADDD-style row below expects.
    stGraphIOElemVar named = reg(REG_D, 100, 4);
    named.strVarName = QStringLiteral("speed");

    // Contacts and coils.
    QTest::newRow("contact") << 51 << Ops{reg(REG_X, 8, 1, {1})} << sl({"X010"}) << sl({"X010"});
    QTest::newRow("contact without operand") << 51 << Ops{none()} << sl({"????"}) << sl({"????"});
    // A cell without operands gives no lines at all.
    QTest::newRow("INV") << 59 << Ops{} << QStringList() << QStringList();
    QTest::newRow("SET") << 9653 << Ops{reg(REG_Y, 0, 1), none()} << sl({"Y000", "????"})
                         << sl({"Y000", "????"});
    // OUT with three operands shows only the last one, Y002.
    QTest::newRow("three operands show the last") << 9651 << Ops{reg(REG_Y, 0, 1), reg(REG_Y, 1, 1),
                                                                  reg(REG_Y, 2, 1)}
                                                  << sl({"Y002"}) << sl({"Y002"});
    // Compare contacts: labelless lines with the value suffix.
    QTest::newRow("compare") << 202 << Ops{reg(REG_D, 0, 4, v123456), none()}
                             << sl({"D0(D1)", " ????"}) << sl({"D0(D1)=123456", " ????"});
    // A compare cell with only one operand gives no lines at all, not a partial line.
    QTest::newRow("compare needs two") << 201 << Ops{reg(REG_D, 0)} << QStringList() << QStringList();

    // Common lines: label and operand; monitor mode drops the label and adds the value.
    QTest::newRow("ADDD") << 10002 << Ops{reg(REG_D, 100, 4, v123456), reg(REG_D, 200, 4), reg(REG_D, 300, 4)}
                          << sl({"IN1:D100(D101)", "IN2:D200(D201)", "OUT:D300(D301)"})
                          << sl({"D100(D101)=123456", "D200(D201)", "D300(D301)"});
    // A 32-bit CV200 is shown without a high half, while CV10 shows CV11 as its pair.
    QTest::newRow("CV200 has no pair, CV10 has") << 9902 << Ops{reg(REG_CV, 200, 4), reg(REG_CV, 10, 4)}
                                                 << sl({"S:CV200", "D:CV10(CV11)"})
                                                 << sl({"CV200", "CV10(CV11)"});
    QTest::newRow("a named 32-bit operand shows its name twice")
        << 10012 << Ops{named, reg(REG_D, 0, 4)} << sl({"IN:speed(speed)", "OUT:D0(D1)"})
        << sl({"speed(speed)", "D0(D1)"});
    // The bytes 0xFF, 0xFE come high byte first, giving the word 0xFFFE. Read as signed 16 bits
    // that is -2, so the monitor line is "D0=-2".
    QTest::newRow("word with value") << 9901 << Ops{reg(REG_D, 0, 2, {0xFF, 0xFE}), reg(REG_D, 1)}
                                     << sl({"S:D0", "D:D1"}) << sl({"D0=-2", "D1"});
    // Four operands meet three labels, so the fourth operand is dropped and only three lines
    // appear.
    QTest::newRow("more operands than labels") << 10251
                                               << Ops{reg(REG_D, 0), reg(REG_K, 1), reg(REG_D, 2), reg(REG_D, 3)}
                                               << sl({"S:D0", "N:K1", "D:D2"}) << sl({"D0", "K1", "D2"});
    // Three labels but only two operands gives two lines. The line count follows whichever list is
    // shorter.
    QTest::newRow("pulse labels") << 10501 << Ops{reg(REG_D, 0, 4), reg(REG_Y, 0, 1)}
                                  << sl({"输出频率(HZ):D0(D1)", "输出脉冲Y:Y000"}) << sl({"D0(D1)", "Y000"});
    QTest::newRow("ALT") << 9657 << Ops{reg(REG_Y, 3, 1)} << sl({"Y003"}) << sl({"Y003"});

    // Own lines per class.
    QTest::newRow("HCNT") << 10551 << Ops{reg(REG_C, 236, 4), reg(REG_K, 100, 4)}
                          << sl({"C236", "SV:K100"}) << sl({"C236", "K100"});
    // EHCNT's own lines use S1/S2/SV and leave the counter unlabelled, unlike the labels
    // paramLabels gives this code.
    QTest::newRow("EHCNT") << 10552 << Ops{reg(REG_C, 236, 4), reg(REG_K, 1), reg(REG_K, 2), reg(REG_D, 0, 4)}
                           << sl({"C236", "S1:K1", "S2:K2", "SV:D0(D1)"}) << sl({"C236", "K1", "K2", "D0(D1)"});
    // Three operands, but CAM builds only two lines.
    QTest::newRow("CAM shows two") << 10553 << Ops{reg(REG_D, 0, 4), reg(REG_K, 0), reg(REG_D, 10, 4)}
                                   << sl({"D0(D1)", "Nodes:K0"}) << sl({"D0(D1)", "K0"});
    QTest::newRow("PID five") << 10450 << Ops{none(), none(), none(), none(), none()}
                              << sl({"LOOP: ????", "AUTO: ????", "TEMP: ????", "IN: ????", "OUT: ????"})
                              << sl({" ????", " ????", " ????", " ????", " ????"});
    // A sixth operand adds an SV line after the five fixed ones.
    QTest::newRow("PID six") << 10450
                             << Ops{reg(REG_K, 0), reg(REG_M, 0), reg(REG_D, 0), reg(REG_D, 1), reg(REG_D, 2), reg(REG_D, 3)}
                             << sl({"LOOP:K0", "AUTO:M0", "TEMP:D0", "IN:D1", "OUT:D2", "SV:D3"})
                             << sl({"K0", "M0", "D0", "D1", "D2", "D3"});
    // Fewer than five operands gives PID no lines at all.
    QTest::newRow("PID four") << 10450 << Ops{reg(REG_K, 0), reg(REG_M, 0), reg(REG_D, 0), reg(REG_D, 1)}
                              << QStringList() << QStringList();
    QTest::newRow("SEND") << 10651 << Ops{reg(REG_K, 1), reg(REG_D, 0), reg(REG_K, 4)}
                          << sl({"COM_ID:K1", "Addr:D0", "Len:K4"}) << sl({"K1", "D0", "K4"});
    // With no Modbus tables the table line stays "Table:" in both modes. It is not an operand
    // value, so monitor mode does not strip its label.
    QTest::newRow("MBUS without tables") << 10400 << Ops{reg(REG_K, 1), reg(REG_K, 0), reg(REG_D, 10)}
                                         << sl({"COM_ID:K1", "Table:", "WR:D10"}) << sl({"K1", "Table:", "D10"});
    QTest::newRow("TRD") << 10351 << Ops{reg(REG_D, 0)} << sl({"T:D0"}) << sl({"D0"});
    QTest::newRow("ATCH without program") << 10301 << Ops{reg(REG_K, 3), reg(REG_K, 10)}
                                          << sl({"INT:????", "EVNT:K10"}) << sl({"INT:????", "K10"});
    QTest::newRow("DTCH") << 10302 << Ops{reg(REG_K, 10)} << sl({"EVNT:K10"}) << sl({"K10"});
    // EI has no operands and gives no lines.
    QTest::newRow("EI") << 10303 << Ops{} << QStringList() << QStringList();
    QTest::newRow("new BLOCK") << 10532 << Ops{reg(REG_K, -1, 4), reg(REG_M, 0, 1)}
                               << sl({"图形名称:????", "S:M0"}) << sl({"图形名称:????", "M0"});
    // TV210 runs on the 10ms base. The bytes 0x00, 0x25 give 37 for the monitor line. The
    // set-value line "SV = K50" is the same in both modes.
    QTest::newRow("TON 10ms") << 10051 << Ops{reg(REG_TV, 210, 2, {0x00, 0x25}), reg(REG_K, 50)}
                              << sl({"TV210", "SV = K50", "10ms"}) << sl({"TV210=37", "SV = K50", "10ms"});
    QTest::newRow("TON 100ms") << 10051 << Ops{reg(REG_TV, 5), reg(REG_D, 0, 4)}
                               << sl({"TV5", "SV = D0", "100ms"}) << sl({"TV5", "SV = D0", "100ms"});
    // TV252 falls in the 1ms range, and TV5 above in the 100ms one.
    QTest::newRow("TONR 1ms") << 10052 << Ops{reg(REG_TV, 252), reg(REG_K, 1)}
                              << sl({"TV252", "SV = K1", "1ms"}) << sl({"TV252", "SV = K1", "1ms"});
    // For TV256 the time-base line is left out, so only two lines remain.
    QTest::newRow("timer 256: two lines") << 10053 << Ops{reg(REG_TV, 256), reg(REG_K, 1)}
                                          << sl({"TV256", "SV = K1"}) << sl({"TV256", "SV = K1"});
    QTest::newRow("timer on D") << 10051 << Ops{reg(REG_D, 5), none()}
                                << sl({"", "SV = ????", "????"}) << sl({"", "SV = ????", "????"});
    QTest::newRow("timer without operand") << 10051 << Ops{none(), reg(REG_K, 1)}
                                           << sl({"????", "SV = K1", "????"}) << sl({"????", "SV = K1", "????"});
    // The bytes 0, 7 give the count 7 on the CV line. The "SV:" line keeps its label in monitor
    // mode, unlike the common lines.
    QTest::newRow("CTU") << 10101 << Ops{reg(REG_CV, 5, 2, {0, 7}), reg(REG_K, 10)}
                         << sl({"CV5", "SV:K10"}) << sl({"CV5=7", "SV:K10"});
    QTest::newRow("CTU 32-bit set value") << 10101 << Ops{reg(REG_CV, 5), reg(REG_D, 0, 4)}
                                          << sl({"CV5", "SV:D0(D1)"}) << sl({"CV5", "SV:D0(D1)"});
    QTest::newRow("CTD without set value") << 10102 << Ops{reg(REG_CV, 5), none()}
                                           << sl({"CV5", "SV:????"}) << sl({"CV5", "SV:????"});
    // These auxiliary cells use their own short labels, such as "O1:" here where paramLabels gives
    // "OUT1:" for the same family.
    QTest::newRow("XCH") << 10612 << Ops{reg(REG_D, 0), reg(REG_D, 1)} << sl({"O1:D0", "O2:D1"}) << sl({"D0", "D1"});
    QTest::newRow("LOG") << 10601 << Ops{reg(REG_D, 0, 4), reg(REG_D, 2, 4)}
                         << sl({"I:D0(D1)", "O:D2(D3)"}) << sl({"D0(D1)", "D2(D3)"});
    QTest::newRow("POW") << 10602 << Ops{reg(REG_D, 0), reg(REG_D, 1), reg(REG_D, 2)}
                         << sl({"B:D0", "E:D1", "P:D2"}) << sl({"D0", "D1", "D2"});
    QTest::newRow("FMOV") << 10618 << Ops{reg(REG_D, 0), reg(REG_D, 1), reg(REG_K, 4)}
                          << sl({"S:D0", "D:D1", "N:K4"}) << sl({"D0", "D1", "K4"});
    QTest::newRow("CMP") << 10604 << Ops{reg(REG_D, 0), reg(REG_D, 1), reg(REG_M, 0)}
                         << sl({"I1:D0", "I2:D1", "O:M0"}) << sl({"D0", "D1", "M0"});
    QTest::newRow("ZCP") << 10607 << Ops{reg(REG_D, 0), reg(REG_D, 1), reg(REG_D, 2), reg(REG_M, 0)}
                         << sl({"S1:D0", "S2:D1", "S3:D2", "D:M0"}) << sl({"D0", "D1", "D2", "M0"});
    QTest::newRow("SMOV") << 10617 << Ops{reg(REG_D, 0), reg(REG_K, 4), reg(REG_K, 2), reg(REG_D, 1), reg(REG_K, 3)}
                          << sl({"S:D0", "N1:K4", "N2:K2", "D:D1", "N3:K3"}) << sl({"D0", "K4", "K2", "D1", "K3"});
    // With one operand where more are needed, the cell gives no lines.
    QTest::newRow("ASSIST one operand") << 10610 << Ops{reg(REG_D, 0)} << QStringList() << QStringList();
}

// The same cell is asked twice with the same operands. Only g_editMode changes between the calls,
// so any difference comes from the mode alone.
void tst_paint_texts::lines()
{
    QFETCH(int, code);
    QFETCH(Ops, ops);
    QFETCH(QStringList, edit);
    QFETCH(QStringList, monitor);
    auto cell = cellFor(code, ops);
    QVERIFY(cell);
    QCOMPARE(cell->paramTexts(ops), edit);
    g_editMode = EDITMODE_WRITE | EDITMODE_MONITOR;
    QCOMPARE(cell->paramTexts(ops), monitor);
}

void tst_paint_texts::programAndTableNames()
{
    // Interrupt names come from interrupt programs only; the caption is cut at its last "(".
    m_fix.addProgramWindow(QStringLiteral("SBR_3(SBR3)"), 1, 3);
    m_fix.addProgramWindow(QStringLiteral("INTR_3(INTR3)"), 2, 3);
    // A caption without "(" is used whole.
    m_fix.addProgramWindow(QStringLiteral("中断"), 2, 4);
    const Ops atch3{reg(REG_K, 3), reg(REG_K, 10)};
    auto cell = cellFor(10301, atch3);
    QCOMPARE(cell->paramTexts(atch3), sl({"INT:INTR_3", "EVNT:K10"}));
    // The same cell gets other operands through its argument, and the name follows them. So the
    // interrupt number is read from the passed operands, not from elemVars.
    const Ops atch4{reg(REG_K, 4), reg(REG_K, 10)};
    QCOMPARE(cell->paramTexts(atch4), sl({"INT:中断", "EVNT:K10"}));

    // Modbus table name from the box's own second operand.
    ModbusTable table;
    table.name = QStringLiteral("泵站");
    // The operand K0 below selects index 0 of this one-entry list.
    modbusTables = {table};
    const Ops mbus{reg(REG_K, 1), reg(REG_K, 0), reg(REG_D, 10)};
    auto box = cellFor(10400, mbus);
    QCOMPARE(box->paramTexts(mbus), sl({"COM_ID:K1", "Table:泵站", "WR:D10"}));
    // Only the cell's own elemVars changes, while the argument still says 0. The empty name shows
    // the table index comes from elemVars, and that index 1 past a one-entry list gives no name.
    box->elemVars[1].nAddr = 1; // past the list
    QCOMPARE(box->paramTexts(mbus).at(1), QStringLiteral("Table:"));

    // Graphic name of BLOCK.
    auto *graphic = new CADGraphPlaneSYS;
    // The graphic's name is set from this path, and the BLOCK line below expects it back
    // unchanged.
    graphic->reader.graphicNameFromPath(QStringLiteral("齿轮"));
    importedGraphics.append(graphic);
    // K0 selects the first imported graphic, the one just added.
    const Ops block{reg(REG_K, 0, 4), reg(REG_M, 0, 1)};
    auto blk = cellFor(10532, block);
    QCOMPARE(blk->paramTexts(block), sl({"图形名称:齿轮", "S:M0"}));
}

QTEST_MAIN(tst_paint_texts)
#include "tst_paint_texts.moc"

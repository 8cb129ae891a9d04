// Monitor mode on the canvas: which operands of which rows go to the link (the status head,
// duplicates, constants, the band's edges, comment display), which link gets the list, the
// value dialog chosen for a cell, and a monitor loop against the PLC simulator whose values
// reach the cells and their picture.

#include <QtTest>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "PlcSimulator.h"
#include "SimUsbDevice.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/QPidMonitorDlg.h"
#include "funcblocks/QPuloutMonitorDlg.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/MonitoredList.h"
#include "ladder/OperandText.h"
#include "ladder/ZelPLCLadder.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "motion/PulseTableData.h"
#include "online/QMonitorChangeValue.h"

#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Rows at y 65, 200 and 335 (normal display) or 65, 299 and 533 (comment display).
const QString kProgram = QStringLiteral(
    "LD:X000 LD:X000 LDI:M8175 - - - - - - OUT:Y000\n\n"
    "LD:M10 W>=:D0,K5 - - - - - - - MOV:H1F,D2\n\n"
    "LD:X003 - - - - - - - - TON:TV5,K100");

const QStringList kHead = {"D8175", "M8175", "D8176"};

QStringList texts(const QVector<stGraphIOElemVar> &list)
{
    QStringList out;
    for (const stGraphIOElemVar &op : list)
        out << operandText(op);
    return out;
}

// A motion table that counts how often its view was asked for.
class ViewedTable : public ZelPulseTableData
{
public:
    ViewedTable() : ZelPulseTableData(QStringLiteral("view"), nullptr) {}
    bool save(QDataStream &) override { return true; }
    bool load(QDataStream &) override { return true; }
    bool edit(QVector<stGraphIOElemVar> &) override { return false; }
    bool showView() override
    {
        ++views;
        return true;
    }
    int views = 0;
};

} // namespace

class tst_canvasmonitor : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    QLadderMain *open(const QString &text = kProgram)
    {
        return m_fix.openProgram(PLCPRG_MAIN, text);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void init()
    {
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
    }
    void cleanup()
    {
        m_fix.reset();
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
    }

    void monitoredList_data();
    void monitoredList();
    void handOver_data();
    void handOver();
    void valueDialogs_data();
    void valueDialogs();
    void linkFillsTheCells();
    void scrollingSignalsInMonitorMode();
};

void tst_canvasmonitor::monitoredList_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("top");    // scroll offset of the visible area
    QTest::addColumn<int>("height"); // of the visible area
    QTest::addColumn<QStringList>("operands"); // after the status head
    QTest::addColumn<int>("cells");
    const QStringList first = {"X000", "Y000"}; // X000 once, M8175 in the head already
    const QStringList second = {"M10", "D0", "D2"}; // no constants
    const QStringList third = {"X003", "TV5"};
    QTest::newRow("all rows") << 1 << 0 << 800 << first + second + third << 30;
    QTest::newRow("no row in the band") << 1 << 160 << 5 << QStringList() << 0;
    QTest::newRow("a row starting 30 below") << 1 << 0 << 170 << first + second << 20;
    QTest::newRow("a row starting 31 below") << 1 << 0 << 169 << first << 10;
    QTest::newRow("a row ending at the top") << 1 << 155 << 400 << second + third << 20;
    QTest::newRow("a row reaching into it") << 1 << 154 << 400 << first + second + third << 30;
    // Above the band a row counts only with its normal height, however tall it is drawn.
    QTest::newRow("comment display") << 2 << 160 << 300 << second << 10;
    QTest::newRow("comment display, higher") << 2 << 154 << 300 << first + second << 20;
}

void tst_canvasmonitor::monitoredList()
{
    QFETCH(int, display);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(QStringList, operands);
    QFETCH(int, cells);
    QLadderMain *w = open();
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    setDisplayMode(display, {c->ladder()});
    c->updateCanvasHeight();
    w->repaint();
    w->scrollArea()->verticalScrollBar()->setValue(top);
    QCOMPARE(-c->y(), top);
    QUSBThread::sharedState().busy = true;
    c->watchMode(height);

    QVERIFY(isMonitorMode());
    QVERIFY(!(g_editMode & EDITMODE_WRITE));
    QCOMPARE(c->watchHeight, height);
    QCOMPARE(c->visibleTop, top);
    QCOMPARE(c->visibleBottom, top + height);
    const QVector<stGraphIOElemVar> list = QUSBThread::monitorList();
    QCOMPARE(texts(list), kHead + operands);
    QCOMPARE(list.at(0).nWidth, 2u);
    QCOMPARE(list.at(1).nWidth, 1u);
    QCOMPARE(list.at(2).nWidth, 2u);
    QCOMPARE(c->monitoredRows().size(), cells);

    // The refresh's rebuild follows the scroll bar.
    w->scrollArea()->verticalScrollBar()->setValue(0);
    c->onMyScrollMoved(0);
    QCOMPARE(c->visibleTop, 0);
}

void tst_canvasmonitor::handOver_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<bool>("usb");
    QTest::newRow("no link busy") << false << false;
    QTest::newRow("USB busy") << false << true;
    QTest::newRow("serial busy") << true << false;
    QTest::newRow("both busy: serial first") << true << true;
}

// The list goes to the busy link, serial first; without one it is dropped, and the canvas
// still monitors its cells.
void tst_canvasmonitor::handOver()
{
    QFETCH(bool, serial);
    QFETCH(bool, usb);
    QLadderMain *w = open();
    QVERIFY(w);
    const QVector<stGraphIOElemVar> before{stGraphIOElemVar()};
    QSerialPortThread::setMonitorList(before);
    QUSBThread::setMonitorList(before);
    QSerialPortThread::sharedState().busy = serial;
    QUSBThread::sharedState().busy = usb;
    w->canvas()->watchMode(800);
    QVERIFY(isMonitorMode());
    QCOMPARE(g_monitoredCells.size(), 30);
    const int full = kHead.size() + 7;
    QCOMPARE(QSerialPortThread::monitorList().size(), serial ? full : 1);
    QCOMPARE(QUSBThread::monitorList().size(), usb && !serial ? full : 1);
}

void tst_canvasmonitor::valueDialogs_data()
{
    QTest::addColumn<QString>("output");     // the instruction in the output column
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("doubleClick");   // else Enter
    QTest::addColumn<QString>("dialog");     // class run; "" none
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("views");          // of the motion table
    QTest::newRow("PID box, Enter") << "PID" << "0,0,9" << false << "QPidMonitorDlg" << "PID指令监控" << 0;
    QTest::newRow("PID box, double click") << "PID" << "0,0,9" << true << "QPidMonitorDlg" << "PID指令监控" << 0;
    QTest::newRow("pulse output, Enter") << "PLSY" << "0,0,9" << false << "QPuloutMonitorDlg" << "脉冲输出" << 0;
    QTest::newRow("pulse output, double click") << "PLSY" << "0,0,9" << true << "QPuloutMonitorDlg" << "脉冲输出" << 0;
    QTest::newRow("TBL, Enter") << "TBL" << "0,0,9" << false << "QPuloutMonitorDlg" << "脉冲输出" << 0;
    QTest::newRow("TBL, double click") << "TBL" << "0,0,9" << true << "" << "" << 1;
    QTest::newRow("TBL without a table, double click") << "TBL:?" << "0,0,9" << true << "" << "" << 0;
    QTest::newRow("POLYLINEF, double click") << "POLYLINEF" << "0,0,9" << true << "" << "" << 1;
    QTest::newRow("contact, Enter") << "PID" << "0,0,0" << false << "QMonitorChangeValue" << "变量值修改" << 0;
    QTest::newRow("contact, double click") << "PID" << "0,0,0" << true << "QMonitorChangeValue" << "变量值修改" << 0;
    QTest::newRow("wire") << "PID" << "0,0,1" << true << "" << "" << 0;
    QTest::newRow("constants only") << "MOV" << "0,0,9" << false << "" << "" << 0;
}

void tst_canvasmonitor::valueDialogs()
{
    QFETCH(QString, output);
    QFETCH(QString, place);
    QFETCH(bool, doubleClick);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(int, views);
    const bool noTable = output.endsWith(QLatin1String(":?"));
    QLadderMain *w = open(QStringLiteral("LD:X000 - - - - - - - - %1").arg(output.section(QLatin1Char(':'), 0, 0)));
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    GraphIOElemBase *cell = m_fix.cell(place);
    QVERIFY(cell);
    ViewedTable table;
    QVector<stGraphIOElemVar> ops = cell->operands();
    if (output == QLatin1String("MOV")) {
        stGraphIOElemVar k;
        k.eRegType = REG_K;
        k.nAddr = 3;
        ops = {k};
    } else if (cell->column == 9 && !ops.isEmpty()) {
        ops.last().nAddr = 4242; // the table id the motion instructions name last
    }
    cell->setOperands(ops);
    if (!noTable)
        pulseTableIdMap.insert(4242, &table);

    QVector<stGraphIOElemVar> shown;
    int code = 0;
    QStringList choices;
    m_fix.prompt.drivers << [&](QDialog *d) {
        if (auto *pid = qobject_cast<QPidMonitorDlg *>(d)) {
            shown = pid->operands();
        } else if (auto *pulse = qobject_cast<QPuloutMonitorDlg *>(d)) {
            shown = pulse->operands();
            code = pulse->instructionCode();
        } else if (auto *value = qobject_cast<QMonitorChangeValue *>(d)) {
            shown = value->operands();
            choices = value->choices();
        }
        QTest::mouseClick(d->findChild<QPushButton *>(), Qt::LeftButton); // "关闭"
    };
    setEditMode(EDITMODE_MONITOR, false);
    QUSBThread::sharedState().busy = true; // the monitors show their instruction while a link monitors
    c->openValueDialog(cell, doubleClick);
    QUSBThread::sharedState().busy = false;
    pulseTableIdMap.remove(4242);

    QCOMPARE(m_fix.prompt.dialogs.size(), dialog.isEmpty() ? 0 : 1);
    if (!dialog.isEmpty()) {
        QCOMPARE(m_fix.prompt.dialogs.at(0).className, dialog);
        QCOMPARE(m_fix.prompt.dialogs.at(0).title, title);
        QCOMPARE(m_fix.prompt.dialogs.at(0).result, int(QDialog::Rejected));
        QCOMPARE(texts(shown), texts(cell->operands()));
    }
    if (dialog == QLatin1String("QPuloutMonitorDlg"))
        QCOMPARE(code, cell->code());
    if (dialog == QLatin1String("QMonitorChangeValue"))
        QCOMPARE(choices, QStringList{"X000"});
    QCOMPARE(table.views, views);
}

// A monitor loop against the simulated PLC: the canvas hands the visible operands over, the
// refresh puts the values read onto the cells, which paint them.
void tst_canvasmonitor::linkFillsTheCells()
{
    InstantClock clock;
    Clock::install(&clock);
    resetLinkGlobals();
    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    plc.setBit(REG_X, 0, true);
    plc.setBit(REG_M, 10, true);
    plc.setWord(REG_D, 0, 1234);
    plc.setWord(REG_D, 2, 31);
    plc.setWord(REG_TV, 5, 42);
    plc.setWord(REG_D, 8175, 25);

    QLadderMain *w = open();
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    QUSBThread link;
    link.setCommand(4);
    link.start();
    QTRY_VERIFY(QUSBThread::linkBusy());
    c->watchMode(w->height());
    QTRY_VERIFY_WITH_TIMEOUT(!QUSBThread::monitorList().value(9).vecValue.isEmpty(), 20000);
    QCOMPARE(QUSBThread::monitorList().value(0).vecValue, QVector<quint8>({0x00, 0x19})); // D8175

    m_fix.main()->OnUpdateElemAddr();
    // The refresh rebuilt the list for the rows in view; the loop reads it anew.
    QCOMPARE(QUSBThread::monitorList().size(), 10);
    const auto valueOf = [&](const QString &place, int operand) {
        return m_fix.cell(place)->elemVars.value(operand).vecValue;
    };
    QCOMPARE(valueOf(QStringLiteral("0,0,0"), 0), QVector<quint8>({1}));
    QCOMPARE(valueOf(QStringLiteral("0,0,1"), 0), QVector<quint8>({1}));
    QCOMPARE(valueOf(QStringLiteral("0,0,9"), 0), QVector<quint8>({0}));
    QCOMPARE(valueOf(QStringLiteral("1,0,1"), 0), QVector<quint8>({0x04, 0xD2}));
    QCOMPARE(valueOf(QStringLiteral("1,0,1"), 1), QVector<quint8>()); // K5 is never monitored
    QCOMPARE(valueOf(QStringLiteral("1,0,9"), 1), QVector<quint8>({0x00, 0x1F}));
    QCOMPARE(valueOf(QStringLiteral("2,0,9"), 0), QVector<quint8>({0x00, 0x2A}));

    w->repaint();
    QVERIFY(!m_fix.writePicture(w, QStringLiteral("monitor-values")).isEmpty());
    link.requestMonitorStop();
    QVERIFY(link.wait(20000));
    QVERIFY(!QUSBThread::linkBusy());
    installUsbBackend(nullptr);
    Clock::install(nullptr);
}

// The canvas moves in its scroll area as the user scrolls; in monitor mode it says so.
void tst_canvasmonitor::scrollingSignalsInMonitorMode()
{
    QLadderMain *w = open();
    QVERIFY(w);
    QSignalSpy moved(w->canvas(), &QPaintrArea::sendscoll);
    w->scrollArea()->verticalScrollBar()->setValue(100);
    QCOMPARE(moved.size(), 0);
    setEditMode(EDITMODE_MONITOR, false);
    w->scrollArea()->verticalScrollBar()->setValue(200);
    QCOMPARE(moved.size(), 1);
}

QTEST_MAIN(tst_canvasmonitor)
#include "tst_canvasmonitor.moc"

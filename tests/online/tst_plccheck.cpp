// The PLC check and the program compare view, driven with real clicks offscreen against the
// PLC simulator over the USB test backend (and a serial port in process): the two forms, the
// equal program (nothing uploaded), a mismatch answered No and Yes (upload, then the view
// lists what the simulator holds), a failed upload, a PLC that does not answer, closing while
// a command runs; the view's blocks from hand-made compare rows.

#include <QtTest>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <atomic>
#include <memory>

#include "CompareImages.h"
#include "SimSerialPort.h"
#include "SimUsbDevice.h"
#include "app/LanguageSwitcher.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "common/ModelMemoryConfig.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "link/CreateDownloadFile.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/SerialPortIo.h"
#include "link/UpDownComm.h"
#include "online/CompareList.h"
#include "online/QCheckPLCDlg.h"
#include "online/QOrderCompDlg.h"
#include "support/DialogDriver.h"
#include "support/LadderFixture.h"
#include "support/ModelConfig.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;

namespace {

// Folder under which writePicture stores this file's snapshots.
const QString kPictures = QStringLiteral("online");

// The table's lines as "label|pc|fw".
QStringList tableLines(const QTableWidget *table)
{
    QStringList lines;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
        lines << cells.join('|');
    }
    return lines;
}

// Builds one compare line: its id, one of the COMPARE_* states, and the PC-side and FW-side
// instructions.
stCompareLine line(int id, int state, const stOrderItem &pc, const stOrderItem &fw)
{
    stCompareLine l;
    l.lineId = id;
    l.state = state;
    l.pcOrder = pc;
    l.fwOrder = fw;
    return l;
}

// An instruction made of an opcode and its operands; operands default to none.
stOrderItem item(quint32 opcode, const QVector<stGraphIOElemVar> &operands = {})
{
    stOrderItem i;
    i.opcode = opcode;
    i.operands = operands;
    return i;
}

// Builds one compare row. Both sides get the same network number, so the network line of a block
// shows it twice.
stCompareRow row(quint32 group, quint16 pcNumber, const QString &pcName, quint16 fwNumber,
                 const QString &fwName, int network, const QVector<stCompareLine> &lines)
{
    stCompareRow r;
    r.group = group;
    r.pcNumber = pcNumber;
    r.pcName = pcName;
    r.fwNumber = fwNumber;
    r.fwName = fwName;
    r.pcNetwork = r.fwNetwork = network;
    r.lines = lines;
    return r;
}

} // namespace

// Fixture whose members are rebuilt in init() and torn down in cleanup() for every test function,
// so no test sees another's simulator, links or window.
class TestPlcCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Installed as the global clock in init() and removed in cleanup().
    InstantClock m_clock;
    // Shared by the USB device and the serial port factory, both of which take it by reference, so
    // it is created before them and destroyed after them.
    std::unique_ptr<PlcSimulator> m_plc;
    std::unique_ptr<SimUsbDevice> m_device;
    std::unique_ptr<SimSerialLine> m_line;
    std::unique_ptr<MainWindow> m_window;
    // Reassigned in init() to the main program window added to the new MainWindow; the fixture
    // never deletes it.
    QLadderMain *m_program = nullptr;

    // One main program of four networks: its first network reads `input` into Y0.
    void setProgram(const QString &input)
    {
        // The first network loads the input and drives Y000; the ladder is then padded to four
        // networks.
        QString error;
        QVERIFY2(setProgramText(m_program->canvas()->ladder(),
                                "LD:" + input + " - - - - - - - - OUT:Y000", &error), qPrintable(error));
        setNetworkCount(m_program->canvas()->ladder(), 4);
    }

    // The simulator holds the program part of the project with `input` in its first network
    // (as a download left it); the project then goes back to X000.
    stCodeImage plcHolds(const QString &input)
    {
        // The PLC side's program is built from the given input. g_codeImage is copied, and the
        // built code part is stored as the simulator's upload part 0x76.
        setProgram(input);
        m_window->convertAllLadders();
        stCodeImage plcImage = g_codeImage;
        m_plc->uploadParts.insert(0x76, CreateDownloadFile::buildCodePart());
        // As a reader keeps it: operand classes without the builder's flag bits.
        for (stCodeInstr &i : plcImage.vecMainCode)
            for (stCodeOperand &o : i.vecOperands)
                o.nKind = codeOperandClass(o.nKind);
        // The project goes back to X000, so any input other than X000 makes the PLC's program
        // differ from the project's.
        setProgram(QStringLiteral("X000"));
        return plcImage;
    }

    // Waits up to 20 s for the condition and for both links to be idle; it returns false on
    // timeout, which the caller's QVERIFY reports.
    static bool settle(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            return done() && !QUSBThread::linkBusy() && !QSerialPortThread::linkBusy();
        }, 20000);
    }

    // Opens the check from the main window; `drive` works the dialog, which is then closed.
    void runCheck(ScriptedPrompt &prompt, const std::function<void(QCheckPLCDlg *)> &drive)
    {
        // The driver is queued on the prompt ahead of trigger(), and it receives the dialog the
        // action opens. A QVERIFY failure inside the lambda returns only from the lambda, but the
        // failure is still recorded.
        prompt.drivers << [drive](QDialog *d) {
            auto *dlg = qobject_cast<QCheckPLCDlg *>(d);
            QVERIFY(dlg);
            drive(dlg);
        };
        QAction *action = m_window->findChild<QAction *>(QStringLiteral("checkPLC"));
        QVERIFY(action);
        action->trigger();
    }

private slots:
    // Runs once before all tests: fonts, opcode map, address library, download part names and a
    // model config in the temporary directory.
    void initTestCase()
    {
        pinFonts();
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
        UpDownComm::initDownloadPartNames();
        QVERIFY(writeModelConfig(m_tmp.path(), {3})); // the simulator's model
        // The USB socket variable points at a path inside the temporary directory.
        qputenv(kUsbSocketVariable, m_tmp.filePath("none.sock").toLocal8Bit());
        qputenv(kSerialMapVariable, "*=");
    }

    void init()
    {
        // The clock and data root are set before the ladder state is reset, and the model memory
        // is then read for g_plcModelCode from that root.
        Clock::install(&m_clock);
        setDataRoot(m_tmp.path());
        resetLadderState();
        g_codeImage = stCodeImage();
        g_plcCodeImage = stCodeImage();
        g_compareRows.clear();
        QVERIFY(readModelMemoryConfig(g_plcModelCode, &g_modelMemory));
        QUSBThread::sharedState().reset();
        QSerialPortThread::sharedState().reset();
        // Serial settings with a 30 ms timeout apply to every test that uses the simulated COM1.
        SerialSettings s;
        s.baudIndex = 1;
        s.timeoutMs = 30;
        setSerialSettings(s);
        m_plc = std::make_unique<PlcSimulator>();
        m_device = std::make_unique<SimUsbDevice>(*m_plc);
        m_line = std::make_unique<SimSerialLine>();
        // The backends are installed before the MainWindow is built, so the window's links use the
        // simulated device and port.
        installUsbBackend(m_device.get());
        installSerialPortFactory(SimSerialPort::factory(*m_plc, *m_line, "COM1"));
        m_window = std::make_unique<MainWindow>();
        QVERIFY(m_window->isComplete());
        // The window's main program is added to its list, made current and given a project name;
        // project actions are enabled so the checkPLC action can fire.
        m_program = new QLadderMain(PLCPRG_MAIN, m_window.get(), PROGRAM_NUMBER_NEXT);
        m_window->programWindows.append(m_program);
        m_window->makeProgramCurrent(m_program);
        m_window->projectName = QStringLiteral("plant");
        m_window->enableProjectActions(true);
        setProgram(QStringLiteral("X000"));
        // Every test starts on USB with automatic serial detection off, unless it changes these
        // itself.
        g_linkType = LINK_USB;
        g_serialAutoDetect = false;
    }

    void cleanup()
    {
        // The window goes first so its dialogs and link users are gone before the backends are
        // uninstalled. The device and serial line are destroyed before the simulator they refer
        // to.
        m_window.reset();
        installUsbBackend(nullptr);
        installSerialPortFactory({});
        m_device.reset();
        m_line.reset();
        m_plc.reset();
        g_codeImage = stCodeImage();
        g_plcCodeImage = stCodeImage();
        g_compareRows.clear();
        setDataRoot(QString());
        Clock::install(nullptr);
    }

    void checkForm_data();
    void checkForm();
    void linkChoice();
    void viewForm();
    void viewBlocks();
    void viewTexts_data();
    void viewTexts();
    void equalProgram_data();
    void equalProgram();
    void mismatchNo();
    void mismatchYes_data();
    void mismatchYes();
    void uploadFails_data();
    void uploadFails();
    void damagedUpload();
    void noAnswer();
    void deviceTaken();
    void closeMidCommand_data();
    void closeMidCommand();
    void compareViewReplaced();
    void englishTexts();
};

// The "other" row uses a link type that is neither USB nor serial: the USB radio is checked, but
// the serial group is shown as for COM.
void TestPlcCheck::checkForm_data()
{
    QTest::addColumn<int>("linkType");
    QTest::addColumn<QStringList>("widgets"); // name=text[:state]
    const QStringList common{"gUpdateMode=连接方式", "bAutoCheck=自动检测:off", "setComParameter=手动配置:enabled",
                             "label_2=", "CheckPLCBtn=校验PLC", "Close=关闭", "label=", "progressBar=:hidden"};
    QTest::newRow("usb") << int(LINK_USB)
                         << common + QStringList{"bUseCom=COM:off", "bUseUsb=USB:on", "groupBox_2=通信参数设置:hidden"};
    QTest::newRow("com") << int(LINK_SERIAL)
                         << common + QStringList{"bUseCom=COM:on", "bUseUsb=USB:off", "groupBox_2=通信参数设置:shown"};
    QTest::newRow("other") << 7 << common + QStringList{"bUseCom=COM:off", "bUseUsb=USB:on", "groupBox_2=通信参数设置:shown"};
}

void TestPlcCheck::checkForm()
{
    QFETCH(int, linkType);
    QFETCH(QStringList, widgets);
    g_linkType = quint16(linkType);
    QCheckPLCDlg d(m_window.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("PLC校验"));
    QCOMPARE(d.size(), QSize(426, 246));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    checkFormRows(&d, widgets);
    // Stops early after a row mismatch, since the child lookups below would then work on widgets
    // that may be missing.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(child<QProgressBar>(&d, "progressBar")->maximum(), 100);
    QVERIFY(!writePicture(&d, kPictures, QStringLiteral("form_checkplc_%1").arg(QTest::currentDataTag())).isEmpty());
}

// The link radios show and hide the serial group; automatic detection locks the manual button
// and, switched off, stops a running serial command; the choice is kept at close.
void TestPlcCheck::linkChoice()
{
    // Automatic detection starts on, so the manual button begins disabled.
    g_serialAutoDetect = true;
    {
        QCheckPLCDlg d(m_window.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *group = child<QGroupBox>(&d, "groupBox_2");
        QVERIFY(child<QCheckBox>(&d, "bAutoCheck")->isChecked());
        QVERIFY(!child<QPushButton>(&d, "setComParameter")->isEnabled());
        QVERIFY(clickChild(&d, "bUseCom"));
        QVERIFY(group->isVisible());
        QVERIFY(!writePicture(&d, kPictures, "form_checkplc_com_auto").isEmpty());
        // The busy flag is set directly to stand for a running command; unchecking automatic
        // detection must clear it.
        QSerialPortThread::sharedState().busy = true; // a serial command of another owner
        QVERIFY(clickChild(&d, "bAutoCheck"));
        QVERIFY(!g_serialAutoDetect);
        QVERIFY(!QSerialPortThread::linkBusy());
        QVERIFY(child<QPushButton>(&d, "setComParameter")->isEnabled());
        QVERIFY(clickChild(&d, "bUseUsb"));
        QVERIFY(!group->isVisible());
        QVERIFY(clickChild(&d, "bUseCom"));
    }
    // After the dialog is destroyed, the last radio clicked (COM) stays in g_linkType.
    QCOMPARE(int(g_linkType), int(LINK_SERIAL));
}

void TestPlcCheck::viewForm()
{
    // g_compareRows was cleared in init(), so the view starts with an empty table.
    QOrderCompDlg view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.objectName(), QStringLiteral("QOrderCompDlg"));
    QCOMPARE(view.size(), QSize(813, 648));
    QCOMPARE(view.windowTitle(), QStringLiteral("Form"));
    auto *edit = child<QTextEdit>(&view, "textEdit");
    QVERIFY(edit);
    QVERIFY(edit->toPlainText().isEmpty());
    QTableWidget *table = view.compareTable;
    QCOMPARE(table->parentWidget(), &view);
    // The table and the text edit share one geometry; the table is not placed by a layout.
    QCOMPARE(table->geometry(), QRect(10, 3, 813, 648));
    QCOMPARE(edit->geometry(), table->geometry());
    QVERIFY(!table->verticalHeader()->isVisible());
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString());
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("PC 侧"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("FW 侧"));
    QCOMPARE(table->columnWidth(0), 100);
    QCOMPARE(table->columnWidth(1), 200);
    QCOMPARE(table->columnWidth(2), 200);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!writePicture(&view, kPictures, "compare_view_empty").isEmpty());
}

// Each row is a block: type, name with number, network, its lines, an empty line; a state-1
// line fills only the PC column, a state-2 line only the FW column.
void TestPlcCheck::viewBlocks()
{
    using namespace compare_images;
    // Opcode 19 prints as "ORB", as the viewTexts rows show.
    const stOrderItem ldX0 = item(LD, {op(REG_X, 0)});
    const stOrderItem ldX1 = item(LD, {op(REG_X, 1)});
    const stOrderItem mov = item(MOV, {op(REG_K, 5), op(REG_D, 100)});
    const stOrderItem orb = item(19);
    // Group 0 shows as the main program, 1 as a subroutine, 2 as an interrupt subroutine, and 7
    // gives an empty type. Each block is four fixed lines plus one per compare line: 3+3+1+1+1 =
    // 20 table rows. An empty PC name prints as "(0)", and the two sides print their own numbers,
    // such as 200 and 100.
    g_compareRows = {row(0, 0, "主程序", 0, "主程序", 0,
                         {line(0, COMPARE_DIFFERENT, ldX0, ldX1), line(1, COMPARE_PC_ONLY, mov, emptyOrderItem()),
                          line(2, COMPARE_FW_ONLY, emptyOrderItem(), orb)}),
                     row(1, 0, QString(), 12, "SBR_2", 3, {line(1, COMPARE_FW_ONLY, emptyOrderItem(), mov)}),
                     row(2, 200, "PID_0", 100, "INT_0", 0, {}),
                     row(7, 1, "x", 1, "x", 65, {})};
    QOrderCompDlg view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QStringList expected{
        "程序类型|主程序|主程序", "程序名称(ID)|主程序(0)|主程序(0)", "网络 ID|0|0",
        "行 ID(0)|LD  X000|LD  X001", "行 ID(1)|MOV  K5  D100|", "行 ID(2)||ORB", "||",
        "程序类型|子程序|子程序", "程序名称(ID)|(0)|SBR_2(12)", "网络 ID|3|3", "行 ID(1)||MOV  K5  D100", "||",
        "程序类型|中断子程序|中断子程序", "程序名称(ID)|PID_0(200)|INT_0(100)", "网络 ID|0|0", "||",
        "程序类型||", "程序名称(ID)|x(1)|x(1)", "网络 ID|65|65", "||"};
    QCOMPARE(tableLines(view.compareTable), expected);
    // The rows are read once: a later build does not change the view.
    g_compareRows.clear();
    // The table keeps its 20 rows after g_compareRows is cleared, so the view reads the rows only
    // when it is built.
    QCOMPARE(view.compareTable->rowCount(), expected.size());
    QVERIFY(!writePicture(&view, kPictures, "compare_view_blocks").isEmpty());

    // The slot moves the table's vertical scroll bar.
    view.resize(813, 200); // the table keeps its place and size
    QCOMPARE(view.compareTable->geometry(), QRect(10, 3, 813, 648));
    QScrollBar *bar = view.compareTable->verticalScrollBar();
    // Making the table shorter makes the rows overflow, so the scroll bar gets a range. QTRY waits
    // for that range to appear.
    view.compareTable->resize(813, 120);
    QTRY_VERIFY(bar->maximum() > 0);
    view.scollBarMov(bar->maximum());
    QCOMPARE(bar->value(), bar->maximum());

    // Closing reports windowClose() and closes.
    QSignalSpy closed(&view, &QOrderCompDlg::windowClose);
    // Closing emits windowClose() exactly once and hides the view.
    QVERIFY(view.close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!view.isVisible());
}

void TestPlcCheck::viewTexts_data()
{
    using namespace compare_images;
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QVector<stGraphIOElemVar>>("operands");
    QTest::addColumn<QString>("text");
    // The text is the mnemonic, then two spaces before each operand. A network start gives empty
    // text. The no-IL-form opcode and the unknown code 300 print only their operands, each with
    // two leading spaces, and Y at 8 prints in octal as Y010.
    QTest::newRow("LD X0") << int(LD) << QVector<stGraphIOElemVar>{op(REG_X, 0)} << "LD  X000";
    QTest::newRow("no operand") << 19 << QVector<stGraphIOElemVar>{} << "ORB";
    QTest::newRow("network start") << int(OPCODE_NETWORK_START) << QVector<stGraphIOElemVar>{} << "";
    QTest::newRow("empty record with an operand") << int(OPCODE_NO_IL_FORM) << QVector<stGraphIOElemVar>{op(REG_Y, 8)}
                                                  << "  Y010";
    QTest::newRow("unknown code") << 300 << QVector<stGraphIOElemVar>{op(REG_K, 1), op(REG_D, 2)} << "  K1  D2";
}

void TestPlcCheck::viewTexts()
{
    QFETCH(int, opcode);
    QFETCH(QVector<stGraphIOElemVar>, operands);
    QFETCH(QString, text);
    QCOMPARE(QOrderCompDlg::orderText(item(quint32(opcode), operands)), text);
}

void TestPlcCheck::equalProgram_data()
{
    QTest::addColumn<bool>("highBytesSet");
    QTest::newRow("identity of the held program") << false;
    QTest::newRow("low word equal, bytes 2 and 3 set") << true;
}

// The PLC holds the project's program: "上下位工程一致！" and nothing is uploaded. Only the
// identity's low word is compared.
void TestPlcCheck::equalProgram()
{
    QFETCH(bool, highBytesSet);
    // The PLC holds X000, as the project does.
    plcHolds(QStringLiteral("X000"));
    if (highBytesSet)
        m_plc->identity = m_plc->uploadParts.value(0x76).mid(4, 2) + QByteArray("\xAB\xCD", 2);
    ScriptedPrompt prompt;
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        // While the command runs, the check button and the COM radio are disabled, but the USB
        // radio of the active link stays enabled.
        QVERIFY(!child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(!child<QRadioButton>(d, "bUseCom")->isEnabled());
        QVERIFY(child<QRadioButton>(d, "bUseUsb")->isEnabled());
        // One prompt, the result message, marks the end of the command.
        QVERIFY(settle([&] { return prompt.asked.size() == 1; }));
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(child<QRadioButton>(d, "bUseCom")->isEnabled());
        if (!highBytesSet)
            QVERIFY(!writePicture(d, kPictures, "checkplc_equal").isEmpty());
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), QStringList{"上下位工程一致！"});
    QCOMPARE(prompt.asked.at(0).title, PromptService::productTitle());
    QCOMPARE(prompt.asked.at(0).icon, QMessageBox::Warning);
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs.at(0).title, QStringLiteral("PLC校验"));
    // The identity was read once and no upload was started.
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::Identity), 1);
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::UploadStart), 0);
    QVERIFY(!m_window->orderCompDlg);
}

// Another program, answered No: nothing is uploaded and the dialog is idle again.
void TestPlcCheck::mismatchNo()
{
    // The PLC holds X001 while the project holds X000, so the check asks before it uploads.
    plcHolds(QStringLiteral("X001"));
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        QVERIFY(settle([&] { return prompt.asked.size() == 1; }));
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(child<QPushButton>(d, "Close")->isEnabled());
        QVERIFY(!child<QProgressBar>(d, "progressBar")->isVisible());
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), QStringList{"上下位工程有可能不一致，是否继续比较？"});
    QCOMPARE(prompt.asked.at(0).standardButtons, QMessageBox::Yes | QMessageBox::No);
    // No upload started and no compare view was opened.
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::UploadStart), 0);
    QVERIFY(!m_window->orderCompDlg);
}

void TestPlcCheck::mismatchYes_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("usb") << false;
    QTest::newRow("com") << true;
}

// Yes: the program part is uploaded with progress, read into g_plcCodeImage, and the compare
// view in the main window lists the instruction the simulator holds against the project's.
void TestPlcCheck::mismatchYes()
{
    QFETCH(bool, serial);
    // Runs once over USB and once over the simulated serial port.
    g_linkType = serial ? LINK_SERIAL : LINK_USB;
    // Snapshot of what the upload should yield, with the operand flag bits already stripped.
    const stCodeImage plcImage = plcHolds(QStringLiteral("X001"));
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    QList<int> progress;
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        auto *bar = child<QProgressBar>(d, "progressBar");
        // Collects each progress value. The bar is the connection's context, so the connection
        // ends when the dialog and its bar go.
        connect(bar, &QProgressBar::valueChanged, bar, [&progress](int v) { progress << v; });
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        // Waits until the compare view exists and both links are idle.
        QVERIFY(settle([&] { return m_window->orderCompDlg != nullptr; }));
        QCOMPARE(child<QLabel>(d, "label")->text(), QStringLiteral("上载数据完毕！"));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 100);
        QVERIFY(child<QPushButton>(d, "Close")->isEnabled());
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(!writePicture(d, kPictures, QStringLiteral("checkplc_uploaded_%1").arg(QTest::currentDataTag())).isEmpty());
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), QStringList{"上下位工程有可能不一致，是否继续比较？"});
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::UploadStart), 1);
    // At least two progress values in non-decreasing order, the last one 100.
    QVERIFY2(progress.size() >= 2, "a share after the first block, then the whole part");
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QCOMPARE(progress.last(), 100);
    QCOMPARE(g_plcCodeImage.vecMainCode, plcImage.vecMainCode);
    QCOMPARE(g_plcCodeImage.nMainCount, plcImage.nMainCount);
    QCOMPARE(g_plcCodeImage.nSubCount, plcImage.nSubCount);
    QVERIFY(m_window->orderCompDlg);
    QVERIFY(m_window->orderCompSubWindow);
    // The view opens maximized in an MDI subwindow; the compare action is checked and the order
    // action unchecked.
    QVERIFY(m_window->orderCompSubWindow->isMaximized());
    QCOMPARE(m_window->orderCompDlg->windowTitle(), QStringLiteral("PLC校验"));
    QVERIFY(m_window->orderCompAction->isChecked());
    QVERIFY(!m_window->orderAction->isChecked());
    const QStringList lines = tableLines(m_window->orderCompDlg->compareTable);
    // The name cells are taken from the table itself, so only the PC name's "(0)" ending is
    // pinned. The one differing network makes a single five-line block.
    QCOMPARE(lines.mid(0, 5), (QStringList{"程序类型|主程序|主程序", "程序名称(ID)|" + lines.at(1).section('|', 1, 1) + "|" + lines.at(1).section('|', 2, 2),
                                          "网络 ID|0|0", "行 ID(0)|LD  X000|LD  X001", "||"}));
    QVERIFY(lines.at(1).section('|', 1, 1).endsWith("(0)"));
    QCOMPARE(lines.size(), 5);
    QVERIFY(!writePicture(m_window->mdiArea, kPictures, QStringLiteral("compare_view_main_%1").arg(QTest::currentDataTag())).isEmpty());
    QCOMPARE(int(g_linkType), serial ? int(LINK_SERIAL) : int(LINK_USB));
}

void TestPlcCheck::uploadFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("broken off after a block") << "block";
    QTest::newRow("start refused") << "start"; // as a PLC that wants its upload password
}

// The upload fails: "上载比较数据失败！", the old PLC image stays and no view opens.
void TestPlcCheck::uploadFails()
{
    QFETCH(QString, fault);
    plcHolds(QStringLiteral("X001"));
    // The part must span more than one block, so a failure after the first block comes mid-upload.
    QVERIFY(m_plc->uploadParts.value(0x76).size() > 64); // more than one block
    if (fault == "block")
        m_plc->failUploadAfterBlocks = 1;
    else
        m_plc->failNext(PlcSimulator::FrameKind::UploadStart, PlcSimulator::Fault::NoAnswer, 3);
    // A recognizable image whose survival shows that a failed upload does not overwrite
    // g_plcCodeImage.
    stCodeImage before = compare_images::image(compare_images::program({{}}), "before");
    g_plcCodeImage = before;
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        // Two prompts: the question, then the failure.
        QVERIFY(settle([&] { return prompt.asked.size() == 2; }));
        // The label keeps the uploading text after the failure.
        QCOMPARE(child<QLabel>(d, "label")->text(), QStringLiteral("正在上载数据……"));
        QVERIFY(child<QPushButton>(d, "Close")->isEnabled());
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), (QStringList{"上下位工程有可能不一致，是否继续比较？", "上载比较数据失败！"}));
    QCOMPARE(g_plcCodeImage, before);
    QVERIFY(!m_window->orderCompDlg);
}

// A PLC whose program part cannot be read: "上载文件信息错误！", the PLC image stays, and the
// compare of the stale image is still shown.
void TestPlcCheck::damagedUpload()
{
    plcHolds(QStringLiteral("X001"));
    QByteArray part = m_plc->uploadParts.value(0x76);
    // Bytes 12 and 13 of the part are raised so that the main program count runs past the part's
    // end.
    part[4 + 8] = char(0xFF); // the main program count far past the part's end
    part[4 + 9] = char(0xFF);
    m_plc->uploadParts.insert(0x76, part);
    // An identity that does not match the project, so the check asks and then uploads.
    m_plc->identity = QByteArray("\x01\x02\x03\x04", 4);
    m_window->convertAllLadders();
    // Because this stale image equals the project's, the compare that is still shown has no rows.
    g_plcCodeImage = g_codeImage; // a stale image equal to the project's
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        QVERIFY(settle([&] { return m_window->orderCompDlg != nullptr; }));
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), (QStringList{"上下位工程有可能不一致，是否继续比较？", "上载文件信息错误！"}));
    QCOMPARE(g_plcCodeImage.vecMainCode, g_codeImage.vecMainCode);
    QVERIFY(g_compareRows.isEmpty());
    QCOMPARE(m_window->orderCompDlg->compareTable->rowCount(), 0);
}

// No identity after the link's tries: the hardware text, controls enabled again.
void TestPlcCheck::noAnswer()
{
    // Three identity frames without an answer, matching the three identity frames counted below.
    m_plc->failNext(PlcSimulator::FrameKind::Identity, PlcSimulator::Fault::NoAnswer, 3);
    ScriptedPrompt prompt;
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        QVERIFY(settle([&] { return prompt.asked.size() == 1; }));
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(clickChild(d, "Close"));
    });
    QCOMPARE(prompt.askedTexts(), QStringList{"通信错误，请检查硬件连接是否正确！"});
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::Identity), 3);
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::UploadStart), 0);
}

// The USB device held elsewhere: the link ends the command with a failure.
void TestPlcCheck::deviceTaken()
{
    m_plc->deviceTaken = true;
    ScriptedPrompt prompt;
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        QVERIFY(settle([&] { return prompt.asked.size() == 1; }));
        QVERIFY(child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(clickChild(d, "Close"));
    });
    // The one prompt is the upload failure text, even though the failure comes from the device
    // being taken.
    QCOMPARE(prompt.askedTexts(), QStringList{"上载比较数据失败！"});
}

void TestPlcCheck::closeMidCommand_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("usb") << false;
    QTest::newRow("com, automatic detection") << true;
}

// The PLC takes its time over the identity until the PC gives up: closing the dialog asks the
// command to end, the close does not hang, automatic detection is off afterwards, and a new
// check over the same link works.
void TestPlcCheck::closeMidCommand()
{
    QFETCH(bool, serial);
    g_linkType = serial ? LINK_SERIAL : LINK_USB;
    // The serial row also turns on automatic detection, which closing must turn off.
    g_serialAutoDetect = serial;
    plcHolds(QStringLiteral("X000"));
    // Shared between the simulator's log callback and the test's waits.
    std::atomic<bool> held{false};
    std::atomic<bool> hold{true};
    // When the PC's identity frame is logged, the answer is held until the link is no longer busy,
    // for at most 10 s, so the command is still running when Close is clicked.
    m_plc->onLog = [&](const PlcSimulator::LogEntry &e) {
        if (!e.fromPc || e.kind != PlcSimulator::FrameKind::Identity || !hold)
            return;
        held = true;
        QDeadlineTimer limit(10000);
        while ((serial ? QSerialPortThread::linkBusy() : QUSBThread::linkBusy()) && !limit.hasExpired())
            QThread::msleep(1);
    };
    ScriptedPrompt prompt;
    runCheck(prompt, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        // Waits for the hold to begin, so that the close really happens mid-command.
        QVERIFY(QTest::qWaitFor([&] { return held.load(); }, 10000));
        QVERIFY(!child<QPushButton>(d, "CheckPLCBtn")->isEnabled());
        QVERIFY(clickChild(d, "Close"));
    });
    QVERIFY(!g_serialAutoDetect);
    QCOMPARE(int(g_linkType), serial ? int(LINK_SERIAL) : int(LINK_USB));
    // Closing mid-command raises no prompt and keeps the link type.
    QVERIFY(prompt.asked.isEmpty());
    const auto portOpen = [this] {
        // The serial line's open flag is read under its mutex.
        QMutexLocker lock(&m_line->mutex);
        return m_line->open;
    };
    // The USB lock and the serial port must both be released before the link is used again.
    QTRY_VERIFY(!m_device->lockHeld() && !portOpen());
    // Holding stops before the second check so that its identity is answered at once.
    hold = false;
    m_plc->onLog = nullptr;

    ScriptedPrompt again;
    runCheck(again, [&](QCheckPLCDlg *d) {
        QVERIFY(clickChild(d, "CheckPLCBtn"));
        QVERIFY(settle([&] { return again.asked.size() == 1; }));
        QVERIFY(clickChild(d, "Close"));
    });
    // The PLC still holds X000, so the second check over the same link finds the programs equal.
    QCOMPARE(again.askedTexts(), QStringList{"上下位工程一致！"});
}

// A second compare replaces the open view with a new one; closing the view releases it.
void TestPlcCheck::compareViewReplaced()
{
    using namespace compare_images;
    // One row with one line makes a five-line block.
    g_compareRows = {row(0, 0, "a", 0, "a", 0, {line(0, COMPARE_FW_ONLY, emptyOrderItem(), item(19))})};
    // The action's slot is called directly, without a dialog.
    m_window->on_orderCompAction_triggered();
    QPointer<QOrderCompDlg> first = m_window->orderCompDlg;
    QVERIFY(first);
    QCOMPARE(first->compareTable->rowCount(), 5);
    QSignalSpy closed(first.data(), &QOrderCompDlg::windowClose);
    g_compareRows.clear();
    m_window->on_orderCompAction_triggered();
    // A second compare emits windowClose() once on the first view and opens a new, empty one.
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_window->orderCompDlg);
    QVERIFY(m_window->orderCompDlg != first.data());
    QCOMPARE(m_window->orderCompDlg->compareTable->rowCount(), 0);
    // The first view is deleted later, so QTRY waits for its QPointer to clear.
    QTRY_VERIFY(!first);

    QPointer<QMdiSubWindow> sub = m_window->orderCompSubWindow;
    QPointer<QOrderCompDlg> second = m_window->orderCompDlg;
    // Closing the subwindow clears both of the window's pointers, and both the view and the
    // subwindow are then deleted.
    QVERIFY(sub->close());
    QVERIFY(!m_window->orderCompDlg);
    QVERIFY(!m_window->orderCompSubWindow);
    QTRY_VERIFY(!second && !sub);
}

// The program's own English texts of both windows.
void TestPlcCheck::englishTexts()
{
    // The texts are switched to English here and back to Chinese at the end, so the tests after
    // this one see Chinese texts.
    LanguageSwitcher().switchToEnglish();
    {
        QCheckPLCDlg d(m_window.get());
        QCOMPARE(d.windowTitle(), QStringLiteral("PLC check"));
        QCOMPARE(child<QPushButton>(&d, "CheckPLCBtn")->text(), QStringLiteral("PLC Check"));
        QCOMPARE(child<QPushButton>(&d, "Close")->text(), QStringLiteral("Close"));
        QCOMPARE(child<QGroupBox>(&d, "gUpdateMode")->title(), QStringLiteral("Connection"));
        QCOMPARE(child<QGroupBox>(&d, "groupBox_2")->title(), QStringLiteral("Communication parameters"));
        QCOMPARE(child<QCheckBox>(&d, "bAutoCheck")->text(), QStringLiteral("Auto detect"));
        QCOMPARE(child<QPushButton>(&d, "setComParameter")->text(), QStringLiteral("Manual"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!writePicture(&d, kPictures, "form_checkplc_english").isEmpty());
    }
    // One interrupt row, group 2, with a PC-only ORB line.
    g_compareRows = {row(2, 100, "INT_0", 100, "INT_0", 1, {line(0, COMPARE_PC_ONLY, item(19), emptyOrderItem())})};
    QOrderCompDlg view;
    // The view fills its table when it is built; it is read without being shown.
    const QStringList lines = tableLines(view.compareTable);
    QCOMPARE(view.compareTable->horizontalHeaderItem(1)->text(), QStringLiteral("PC side"));
    QCOMPARE(view.compareTable->horizontalHeaderItem(2)->text(), QStringLiteral("FW side"));
    QCOMPARE(lines.mid(0, 4), (QStringList{"Program Type|Interrupt subroutine|Interrupt subroutine",
                                          "Program name(ID)|INT_0(100)|INT_0(100)", "Network ID|1|1",
                                          "Line ID(0)|ORB|"}));
    LanguageSwitcher().switchToChinese();
}

QTEST_MAIN(TestPlcCheck)
#include "tst_plccheck.moc"

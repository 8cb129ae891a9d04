// The transfer dialogs and the main window's online control, driven with real clicks offscreen
// against the PLC simulator over the USB test backend: forms, serial parameters, the download
// and upload chains with their questions, monitoring with the status texts and the alarm
// clear, the openers' refusals, and the release of the link threads at close.

#include <QtTest>
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidgetItem>
#include <memory>

#include "CappedClock.h"
#include "LinkTestHelpers.h"
#include "PtyPair.h"
#include "SerialLineRelay.h"
#include "SimServers.h"
#include "SimSerialPort.h"
#include "SimUsbDevice.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "common/InitialConfigurationFile.h"
#include "common/ModelMemoryConfig.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "ladder/LadderGlobals.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/PlcStatusFields.h"
#include "link/QCommTestDlg.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "link/QDownLoadDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QTransferSetting.h"
#include "link/QUSBThread.h"
#include "link/QUploadDlg.h"
#include "link/SerialPortIo.h"
#include "link/UpDownComm.h"
#include "online/QPassWordDlg.h"
#include "online/MonitorTables.h"
#include "online/QelementMoniter.h"
#include "support/DialogDriver.h"
#include "support/LadderFixture.h"
#include "support/ModelConfig.h"
#include "support/ScriptedPrompt.h"
#include "TransferTestProject.h"

using namespace ladder_test;

namespace {

const QString kPictures = QStringLiteral("link");

// A password dialog driver: types the text and presses OK.
ScriptedPrompt::DialogDriver typePassword(const QString &password)
{
    return [password](QDialog *d) {
        QVERIFY(qobject_cast<QPassWordDlg *>(d));
        retype(child<QLineEdit>(d, "sPassword"), password);
        QVERIFY(clickChild(d, "OK"));
    };
}

// A serial port that exists but another program holds.
class HeldPort : public SerialPortIo
{
public:
    bool open() override { return false; }
    bool isOpen() const override { return false; }
    void close() override {}
    bool configure(qint32, Parity, int, int) override { return false; }
    qint64 write(const QByteArray &) override { return -1; }
    QByteArray readAvailable() override { return {}; }
};

class FreePort : public HeldPort
{
public:
    bool open() override { return m_open = true; }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }

private:
    bool m_open = false;
};

} // namespace

class TestTransferDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    InstantClock m_clock;
    CappedClock m_cappedClock{10}; // real line, short pauses
    RecordingHostLinkWriter m_host;
    std::unique_ptr<PlcSimulator> m_plc;
    std::unique_ptr<SimUsbDevice> m_device;
    std::unique_ptr<MainWindow> m_window;

    // A project of one main program LD X0 / OUT Y0.
    void makeProject()
    {
        auto *w = new QLadderMain(PLCPRG_MAIN, m_window.get(), PROGRAM_NUMBER_NEXT);
        QString error;
        QVERIFY2(setProgramText(w->canvas()->ladder(), "LD:X000 - - - - - - - - OUT:Y000", &error),
                 qPrintable(error));
        setNetworkCount(w->canvas()->ladder(), 4);
        m_window->programWindows.append(w);
        m_window->makeProgramCurrent(w);
        m_window->projectName = QStringLiteral("plant");
        m_window->enableProjectActions(true);
    }

    // Triggers the form's action of that name, as its menu entry or tool button does.
    void trigger(const char *name)
    {
        QAction *action = m_window->findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    }

    // Waits until the dialog's chain has come to rest: no link thread of either class busy and
    // no event left that starts another step.
    static bool settle(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            return done() && !QUSBThread::linkBusy() && !QSerialPortThread::linkBusy();
        }, 20000);
    }

private slots:
    void initTestCase()
    {
        pinFonts();
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
        UpDownComm::initDownloadPartNames();
        // The model of the simulator (3), model 0 and the graphics model 516.
        QVERIFY(writeModelConfig(m_tmp.path(), {3, 0, 0x204}));
        qputenv(kUsbSocketVariable, m_tmp.filePath("none.sock").toLocal8Bit());
        qputenv(kSerialMapVariable, "*="); // no serial port of this machine is ever opened
        HostLinkWriter::install(&m_host);
    }
    void cleanupTestCase() { HostLinkWriter::install(nullptr); }

    void init()
    {
        Clock::install(&m_clock);
        setDataRoot(m_tmp.path());
        resetLadderState();
        resetTransferRecords();
        QVERIFY(readModelMemoryConfig(g_plcModelCode, &g_modelMemory));
        QUSBThread::sharedState().reset();
        QSerialPortThread::sharedState().reset();
        m_plc = std::make_unique<PlcSimulator>();
        m_device = std::make_unique<SimUsbDevice>(*m_plc);
        installUsbBackend(m_device.get());
        m_window = std::make_unique<MainWindow>();
        QVERIFY(m_window->isComplete());
        g_linkType = LINK_USB;
        g_serialAutoDetect = false;
    }

    void cleanup()
    {
        m_window.reset();
        installUsbBackend(nullptr);
        installSerialPortFactory({});
        m_device.reset();
        m_plc.reset();
        resetTransferRecords();
        setDataRoot(QString());
        Clock::install(nullptr);
    }

    void forms_data();
    void forms();
    void serialParameters();
    void portListSkipsHeldPorts();
    void transferSettingTest();
    void transferSettingLinkChoice();
    void downloadChain_data();
    void downloadChain();
    void downloadOverPty();
    void downloadFirmwareGate_data();
    void downloadFirmwareGate();
    void downloadEdges();
    void downloadNothingChosen();
    void downloadFunctionBlockRefused();
    void downloadClosedMidway();
    void uploadList_data();
    void uploadList();
    void uploadChain_data();
    void uploadChain();
    void statusTexts_data();
    void statusTexts();
    void openersRefuseWhileMonitoring();
    void monitorStartAndStop();
    void monitorBreakAsksToReconnect();
    void closeReleasesLinkThreads();
    void elementMonitorDock();
    void projectWindowsAndClose();
    void passwordGuardsTransfers_data();
    void passwordGuardsTransfers();
    void monitorStartNeedsLongAnswer_data();
    void monitorStartNeedsLongAnswer();
    void closeProjectWaitsForLinks();
    void closedQueryLeavesNewerMonitor();
};

// Each dialog as it opens: title, size and the texts and states of its widgets.
void TestTransferDialogs::forms_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("widgets"); // name=text[:state]
    QTest::newRow("download") << "download" << "PLC下载" << QSize(434, 401)
        << QStringList{"gUpdateMode=连接方式", "bUseCom=COM:off", "bUseUsb=USB:on", "DownLoadBtn=开始下载",
                       "cancel=关闭", "groupBox_2=通信参数设置:hidden", "bAutoCheck=自动检测:off",
                       "setComParameter=手动配置:enabled", "communicationsTest=通信测试",
                       "groupBox_3=下载进度", "groupBox_4=请选择要下载的数据", "cProgect=程序:on",
                       "cNote=注释:off", "cRegister=软元件表:off", "cConfiguration=配置信息:on",
                       "configChange=修改", "btn_version=获取PLC版本"};
    QTest::newRow("upload") << "upload" << "PLC上载" << QSize(437, 352)
        << QStringList{"Cancel=关闭", "gUpdateMode=连接方式", "bUseCom=COM:off", "bUseUsb=USB:on",
                       "UpLoadBtn=上载", "groupBox=通信参数设置:hidden", "bAutoCheck=自动检测参数:off",
                       "setComParameter=手动配置:enabled", "groupBox_2=上载进度", "communicationsTest=通信测试",
                       "groupBox_3=请选择要上载的数据", "cProgect=程序:on", "cNote=注释:off",
                       "cRegister=软元件表:off", "cConfiguration=配置信息:on"};
    QTest::newRow("settings") << "settings" << "通信设置" << QSize(428, 230)
        << QStringList{"gUpdateMode=连接方式", "bUseCom=COM:off", "bUseUsb=USB:on", "groupBox=通信参数设置:hidden",
                       "bAutoCheck=自动检测:off", "setComParameter=手动配置:enabled", "communicationsTest=通信测试",
                       "OK=确定", "Cancel=取消"};
    QTest::newRow("serial") << "serial" << "通信参数设置" << QSize(420, 223)
        << QStringList{"groupBox=通信参数", "label=PC串口：", "label_3=波特率：", "label_4=数据位：",
                       "label_5=停止位：", "lable=校验码：", "label_7=超时时间：", "label_8=ms", "OK=确定",
                       "Cancel=取消"};
}

void TestTransferDialogs::forms()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QStringList, widgets);
    std::unique_ptr<QDialog> d;
    if (dialog == "download")
        d = std::make_unique<QDownLoadDlg>(m_window.get());
    else if (dialog == "upload")
        d = std::make_unique<QUploadDlg>(m_window.get());
    else if (dialog == "settings")
        d = std::make_unique<QTransferSetting>(m_window.get(), 0);
    else
        d = std::make_unique<QCommTestDlg>(m_window.get());
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->windowTitle(), title);
    QCOMPARE(d->size(), size);
    if (dialog == "serial" || dialog == "settings") { // fixed at their form's size
        QCOMPARE(d->minimumSize(), size);
        QCOMPARE(d->maximumSize(), size);
    }
    checkFormRows(d.get(), widgets);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!writePicture(d.get(), kPictures, "form_" + dialog).isEmpty());
}

// COM3, 38400, 2 stop bits, EVEN: the text the owners show and the indices stored.
void TestTransferDialogs::serialParameters()
{
    installSerialPortFactory([](const QString &) { return std::make_unique<FreePort>(); });
    ScriptedPrompt prompt;
    QTransferSetting settings(m_window.get(), 0);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QVERIFY(clickChild(&settings, "bUseCom"));
    QVERIFY(child<QGroupBox>(&settings, "groupBox")->isVisible());
    prompt.drivers << [](QDialog *d) {
        auto *dlg = qobject_cast<QCommTestDlg *>(d);
        QVERIFY(dlg);
        // Every port from COM0 opens here; the form shows the loaded 9600/8/1/NONE.
        QCOMPARE(dlg->nCOMPort->count(), 30);
        QCOMPARE(dlg->nCOMPort->currentText(), QString("COM1"));
        QCOMPARE(dlg->nBaud->currentText(), QString("9600"));
        QCOMPARE(dlg->nTimeOut->value(), 30);
        QVERIFY(pickItem(dlg->nCOMPort, 3));
        QVERIFY(pickItem(dlg->nBaud, 3));
        QVERIFY(pickItem(dlg->nStop, 1));
        QVERIFY(pickItem(dlg->nCheck, 1));
        QVERIFY(!writePicture(d, kPictures, "serial_parameters").isEmpty());
        QVERIFY(clickChild(d, "OK"));
    };
    QVERIFY(clickChild(&settings, "setComParameter"));
    QCOMPARE(child<QLabel>(&settings, "label")->text(), QString("COM3,38400,8,2,EVEN"));
    const SerialSettings s = serialSettings();
    QCOMPARE(int(s.portIndex), 2);
    QCOMPARE(int(s.baudIndex), 3);
    QCOMPARE(int(s.stopBitsIndex), 1);
    QCOMPARE(int(s.parityIndex), 1);
    QCOMPARE(int(s.timeoutMs), 30);
    QVERIFY(!writePicture(&settings, kPictures, "settings_com").isEmpty());
}

// A port held elsewhere is not listed; with no port at all OK stores port 255.
void TestTransferDialogs::portListSkipsHeldPorts()
{
    installSerialPortFactory([](const QString &name) -> std::unique_ptr<SerialPortIo> {
        if (name == "COM1" || name == "COM3")
            return std::make_unique<FreePort>();
        return std::make_unique<HeldPort>();
    });
    {
        QCommTestDlg dlg(m_window.get());
        QCOMPARE(dlg.nCOMPort->count(), 2);
        QCOMPARE(dlg.nCOMPort->itemText(0), QString("COM1"));
        QCOMPARE(dlg.nCOMPort->itemText(1), QString("COM3"));
    }
    installSerialPortFactory([](const QString &) { return std::make_unique<HeldPort>(); });
    QCommTestDlg empty(m_window.get());
    QCOMPARE(empty.nCOMPort->count(), 0);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    QVERIFY(clickChild(&empty, "OK"));
    QCOMPARE(int(serialSettings().portIndex), 255);
}

// The test over USB against the simulator shows "通信成功！"; a failing one shows the thread's
// text; while it runs the controls are off and Cancel stays usable.
void TestTransferDialogs::transferSettingTest()
{
    ScriptedPrompt prompt;
    QTransferSetting settings(m_window.get(), 0);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QVERIFY(clickChild(&settings, "communicationsTest"));
    QVERIFY(!child<QPushButton>(&settings, "OK")->isEnabled());
    QVERIFY(!child<QRadioButton>(&settings, "bUseCom")->isEnabled());
    QVERIFY(child<QRadioButton>(&settings, "bUseUsb")->isEnabled());
    QVERIFY(child<QPushButton>(&settings, "Cancel")->isEnabled());
    QVERIFY(settle([&] { return prompt.asked.size() == 1; }));
    QCOMPARE(prompt.asked.at(0).text, QString("通信成功！"));
    QCOMPARE(prompt.asked.at(0).title, PromptService::productTitle());
    QVERIFY(child<QPushButton>(&settings, "OK")->isEnabled());

    m_plc->deviceTaken = true;
    QVERIFY(clickChild(&settings, "communicationsTest"));
    QVERIFY(settle([&] { return prompt.asked.size() == 2; }));
    QCOMPARE(prompt.asked.at(1).text, QString("USB设备被占用！"));

    // Busy elsewhere: refused with its own warning.
    QUSBThread::sharedState().busy = true;
    QVERIFY(clickChild(&settings, "communicationsTest"));
    QCOMPARE(prompt.asked.last().text, QString("通信线程已经被启动！"));
    QVERIFY(child<QPushButton>(&settings, "communicationsTest")->isEnabled());
    QUSBThread::sharedState().busy = false;
}

// The choice reaches g_linkType when the dialog goes, accepted or not; auto-detection locks
// the manual button.
void TestTransferDialogs::transferSettingLinkChoice()
{
    g_serialAutoDetect = true;
    {
        QTransferSetting settings(m_window.get(), 1);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QVERIFY(child<QCheckBox>(&settings, "bAutoCheck")->isChecked());
        QVERIFY(!child<QPushButton>(&settings, "setComParameter")->isEnabled());
        QVERIFY(clickChild(&settings, "bUseCom"));
        QVERIFY(clickChild(&settings, "bAutoCheck"));
        QVERIFY(!g_serialAutoDetect);
        QVERIFY(child<QPushButton>(&settings, "setComParameter")->isEnabled());
        QVERIFY(clickChild(&settings, "Cancel"));
        QCOMPARE(g_linkType, quint16(LINK_USB));
    }
    QCOMPARE(g_linkType, quint16(LINK_SERIAL));
    QTransferSetting again(m_window.get(), 0);
    QVERIFY(child<QRadioButton>(&again, "bUseCom")->isChecked());
}

// The whole download over USB: password, model question, RUN question, RUN after "DS".
void TestTransferDialogs::downloadChain_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<int>("plcModel");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("runAfter");
    QTest::newRow("plain") << "" << 3 << QStringList{"是否将PLC置为运行状态？"} << true;
    QTest::newRow("password") << "downloadPassword=pw" << 3 << QStringList{"是否将PLC置为运行状态？"} << true;
    QTest::newRow("running PLC") << "running" << 3
        << QStringList{"PLC正在运行状态，若继续下载\nPLC将会被自动置为停止状态，是否继续？", "是否将PLC置为运行状态？"}
        << true;
    QTest::newRow("other model") << "" << 0
        << QStringList{"当前PLC型号(JMx_32MR_D)与工程型号不一致\n\r\r是否切换型号后继续下载?", "是否将PLC置为运行状态？"}
        << true;
}

void TestTransferDialogs::downloadChain()
{
    QFETCH(QString, knobs);
    QFETCH(int, plcModel);
    QFETCH(QStringList, boxes);
    QFETCH(bool, runAfter);
    QCOMPARE(modelNameFromCode(0), QString("JMx_32MR_D"));
    makeProject();
    applyKnobs(*m_plc, knobs);
    m_plc->model = quint16(plcModel);
    ScriptedPrompt prompt;
    if (!m_plc->downloadPassword.isEmpty())
        prompt.drivers << typePassword("pw");
    QDownLoadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(!child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled());
    QVERIFY(settle([&] { return !dlg.isDownloading() && prompt.asked.size() >= boxes.size(); }));
    QCOMPARE(prompt.askedTexts(), boxes);
    QCOMPARE(prompt.dialogs.size(), m_plc->downloadPassword.isEmpty() ? 0 : 1);
    QVERIFY(m_plc->downloadedParts().contains(0x7B));
    QVERIFY(m_plc->downloadedParts().contains(0x7D));
    QCOMPARE(g_plcModelCode, plcModel);
    // RUN reaches the simulator after the download.
    QTRY_COMPARE(m_plc->running, runAfter);
    QCOMPARE(child<QProgressBar>(&dlg, "DownprogressBar")->value(), 100);
    QVERIFY(child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled());
    QVERIFY(!writePicture(&dlg, kPictures, "download_done").isEmpty());
}

// The same chain over a real serial line (socat pty) with the PLC in RUN: the PLC is asked
// whether to stop, the download goes out in blocks, and RUN follows the end of the download.
void TestTransferDialogs::downloadOverPty()
{
    Clock::install(&m_cappedClock);
    PtyPair line;
    QVERIFY2(line.start(), "socat could not make a pty pair");
    SimPtyServer server(*m_plc);
    QVERIFY(server.start(line.plcEnd()));
    setSerialDeviceMapping("COM1", line.pcEnd());
    SerialSettings s;
    s.baudIndex = 5;
    s.timeoutMs = 30;
    setSerialSettings(s);
    g_linkType = LINK_SERIAL;
    m_plc->running = true;
    m_plc->downloadPassword = "pw";
    makeProject();
    ScriptedPrompt prompt;
    prompt.drivers << typePassword("pw");
    {
        QDownLoadDlg dlg(m_window.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(child<QGroupBox>(&dlg, "groupBox_2")->isVisible());
        QVERIFY(clickChild(&dlg, "DownLoadBtn"));
        QVERIFY(settle([&] { return !dlg.isDownloading() && prompt.asked.size() >= 2; }));
        QCOMPARE(prompt.askedTexts(),
                 (QStringList{"PLC正在运行状态，若继续下载\nPLC将会被自动置为停止状态，是否继续？", "是否将PLC置为运行状态？"}));
        QVERIFY(m_plc->downloadedParts().contains(0x7B));
        QVERIFY(!writePicture(&dlg, kPictures, "download_serial").isEmpty());
    }
    // The frame log: the last word command, after the end of the download, is WORK.
    QTRY_VERIFY(m_plc->running);
    const auto words = m_plc->requests(PlcSimulator::FrameKind::WordCommand);
    QVERIFY(!words.isEmpty());
    QVERIFY(words.last().bytes.contains("WORK"));
    server.stop();
    clearSerialDeviceMappings();
    QCOMPARE(g_linkType, quint16(LINK_SERIAL));
}

// 0x480 is the first firmware taken; below, the message shows the version in hex.
void TestTransferDialogs::downloadFirmwareGate_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("sent");
    QTest::newRow("0x480") << 0x480 << true;
    QTest::newRow("0x47f") << 0x47F << false;
}

void TestTransferDialogs::downloadFirmwareGate()
{
    QFETCH(int, firmware);
    QFETCH(bool, sent);
    makeProject();
    m_plc->firmware = quint16(firmware);
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::No); // leave the PLC stopped
    QDownLoadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return !prompt.asked.isEmpty(); }));
    QCOMPARE(m_plc->downloadedParts().contains(0x7B), sent);
    if (sent) {
        QCOMPARE(prompt.asked.at(0).text, QString("是否将PLC置为运行状态？"));
        QVERIFY(!m_plc->running);
    } else {
        QCOMPARE(prompt.asked.at(0).text, QString("PLC底层版本(47f)过低,下载失败"));
        QCOMPARE(prompt.asked.at(0).title, QString("警告"));
        // The dialog stays busy: only closing is left.
        QVERIFY(!child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled());
        QVERIFY(child<QPushButton>(&dlg, "cancel")->isEnabled());
    }
}

// A short probe answer, a probe answer after the plain test, model No, a wrong password.
void TestTransferDialogs::downloadEdges()
{
    makeProject();
    ScriptedPrompt prompt;
    QDownLoadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The plain connection test: "通信成功！" and no chain.
    QVERIFY(clickChild(&dlg, "communicationsTest"));
    QVERIFY(settle([&] { return child<QLabel>(&dlg, "label_3")->text() == "通信成功！"; }));
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(m_plc->downloadStarts(), 0);
    // 8 bytes or less: ignored.
    QMetaObject::invokeMethod(&dlg, "onExistPassWord", Q_ARG(QByteArray, QByteArray(8, '\0')));
    QCOMPARE(dlg.connectedModelCode(), 0);

    // Model No: the project's model stays, nothing is sent.
    m_plc->model = 0;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return prompt.asked.size() == 1 && child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled(); }));
    QCOMPARE(g_plcModelCode, PLC_MODEL_DEFAULT);
    QCOMPARE(m_plc->downloadStarts(), 0);

    // A model without configuration: refused before anything changes.
    m_plc->model = 9;
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return prompt.asked.size() == 3; }));
    QCOMPARE(prompt.asked.at(2).text, QString("未找到该型号对应配置文件，请重新安装最新程序！"));
    QCOMPARE(g_plcModelCode, PLC_MODEL_DEFAULT);

    // A wrong password.
    m_plc->model = 3;
    m_plc->downloadPassword = "right";
    prompt.drivers << typePassword("wrong");
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return prompt.asked.size() == 4; }));
    QCOMPARE(prompt.asked.at(3).text, QString("密码输入错误！"));
    QCOMPARE(m_plc->downloadStarts(), 0);
    // Password prompt cancelled: nothing sent, controls back.
    prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, "CANCEL")); };
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return prompt.dialogs.size() == 2 && child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled(); }));
    QCOMPARE(m_plc->downloadStarts(), 0);
    // Comments lock the program choice.
    QVERIFY(clickChild(&dlg, "cNote"));
    QVERIFY(!child<QCheckBox>(&dlg, "cProgect")->isEnabled());
    QVERIFY(clickChild(&dlg, "cNote"));
    QVERIFY(child<QCheckBox>(&dlg, "cProgect")->isEnabled());
    QVERIFY(child<QCheckBox>(&dlg, "cProgect")->isChecked());
}

void TestTransferDialogs::downloadNothingChosen()
{
    makeProject();
    ScriptedPrompt prompt;
    QDownLoadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(clickChild(&dlg, "cProgect"));
    QVERIFY(clickChild(&dlg, "cConfiguration"));
    QVERIFY(clickChild(&dlg, "DownLoadBtn"));
    QVERIFY(settle([&] { return !prompt.asked.isEmpty(); }));
    QCOMPARE(prompt.askedTexts(), QStringList{"请选择要下载的数据！"});
    QCOMPARE(m_plc->downloadStarts(), 0);
    QVERIFY(child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled());
}

// A function block whose built image is missing: the refusal's text in the progress line,
// nothing sent, and the dialog usable again (a second click gives the same answer).
void TestTransferDialogs::downloadFunctionBlockRefused()
{
    makeProject();
    g_functionBlocks.append(FunctionBlockRecord());
    ScriptedPrompt prompt;
    QDownLoadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int run = 0; run < 2; ++run) {
        child<QLabel>(&dlg, "label_3")->clear();
        QVERIFY(clickChild(&dlg, "DownLoadBtn"));
        QVERIFY(!child<QPushButton>(&dlg, "DownLoadBtn")->isEnabled());
        QVERIFY(settle([&] {
            return child<QLabel>(&dlg, "label_3")->text() == "宏指令文件未找到，请重新编译宏指令";
        }));
        for (const char *name : {"DownLoadBtn", "communicationsTest", "btn_version", "cancel"})
            QVERIFY2(child<QPushButton>(&dlg, name)->isEnabled(), name);
    }
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(m_plc->downloadStarts(), 0);
    QVERIFY(!writePicture(&dlg, kPictures, "download_block_refused").isEmpty());
    g_functionBlocks.clear();
}

// Closing in the middle of a download leaves no busy flag and no lock; a new dialog downloads.
void TestTransferDialogs::downloadClosedMidway()
{
    makeProject();
    ScriptedPrompt prompt;
    {
        QDownLoadDlg dlg(m_window.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(clickChild(&dlg, "DownLoadBtn"));
        QVERIFY(QTest::qWaitFor([&] { return m_plc->count(PlcSimulator::FrameKind::DataBlock) > 0; }, 20000));
        QVERIFY(clickChild(&dlg, "cancel"));
    }
    QVERIFY(QTest::qWaitFor([] { return !QUSBThread::linkBusy(); }));
    QDownLoadDlg again(m_window.get());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    prompt.answers.clear();
    const int asked = prompt.asked.size();
    QVERIFY(clickChild(&again, "DownLoadBtn"));
    QVERIFY(settle([&] { return !again.isDownloading() && prompt.asked.size() > asked; }));
    QCOMPARE(prompt.asked.last().text, QString("是否将PLC置为运行状态？"));
    QVERIFY(m_plc->downloadedParts().contains(0x7B));
}

// The upload list by choice, firmware (strictly above the part's minimum) and model.
void TestTransferDialogs::uploadList_data()
{
    QTest::addColumn<QStringList>("toggle");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("codes");
    QTest::newRow("defaults, no firmware") << QStringList() << 0 << 3 << "76 80 78";
    QTest::newRow("0x965 no pulse tables") << QStringList() << 0x965 << 516 << "76 80 78";
    QTest::newRow("0x966 pulse tables") << QStringList() << 0x966 << 516 << "76 80 73 78";
    QTest::newRow("0x1017 on 516 graphics") << QStringList() << 0x1017 << 516 << "76 80 73 74 78";
    QTest::newRow("0x1017 other model") << QStringList() << 0x1017 << 3 << "76 80 73 78";
    QTest::newRow("all") << QStringList{"cNote", "cRegister"} << 0x1017 << 516 << "76 80 73 74 79 77 78";
    QTest::newRow("configuration only") << QStringList{"cProgect"} << 0x1017 << 516 << "78";
}

void TestTransferDialogs::uploadList()
{
    QFETCH(QStringList, toggle);
    QFETCH(int, firmware);
    QFETCH(int, model);
    QFETCH(QString, codes);
    m_plc->firmware = quint16(firmware);
    m_plc->model = quint16(model);
    ScriptedPrompt prompt;
    QUploadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (const QString &box : toggle)
        QVERIFY(clickChild(&dlg, box));
    // The firmware and the model come with the probe answer of the upload's connection test.
    QVERIFY(clickChild(&dlg, "UpLoadBtn"));
    QVERIFY(settle([&] { return !prompt.asked.isEmpty() && child<QPushButton>(&dlg, "UpLoadBtn")->isEnabled(); }));
    QStringList got;
    for (quint8 c : dlg.uploadList().codes)
        got << QString::number(c, 16);
    QCOMPARE(got.join(' '), codes);
}

// An upload through the simulator: the list reaches the project after Yes; No, Cancel in the
// save question and an unknown model leave it; a password guards it.
void TestTransferDialogs::uploadChain_data()
{
    QTest::addColumn<QString>("case_");
    QTest::newRow("decode") << "decode";
    QTest::newRow("password") << "password";
    QTest::newRow("no") << "no";
    QTest::newRow("cancel save") << "cancel";
    QTest::newRow("unknown model") << "unknown";
}

void TestTransferDialogs::uploadChain()
{
    QFETCH(QString, case_);
    // What the PLC holds: the project downloaded before.
    makeProject();
    {
        ScriptedPrompt prompt;
        prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
        QDownLoadDlg dlg(m_window.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(clickChild(&dlg, "DownLoadBtn"));
        QVERIFY(settle([&] { return !prompt.asked.isEmpty(); }));
    }
    m_plc->offerDownloadsForUpload();
    m_plc->clearLog();
    // The open project differs from what the PLC holds.
    ZelPLCLadder *before = m_window->programWindows.at(0)->canvas()->ladder();
    QString error;
    QVERIFY(setProgramText(before, "LD:X001 - - - - - - - - OUT:Y005", &error));
    m_window->setProjectSaved(true);

    ScriptedPrompt prompt;
    if (case_ == "password") {
        m_plc->uploadPassword = "secret";
        prompt.drivers << typePassword("secret");
    }
    if (case_ == "no")
        prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
    if (case_ == "unknown")
        m_plc->model = 9;
    QUploadDlg dlg(m_window.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    std::unique_ptr<QTreeWidgetItem> projectItem;
    if (case_ == "cancel") {
        projectItem = std::make_unique<QTreeWidgetItem>(QStringList{"plant"});
        m_window->projectItem = projectItem.get();
        m_window->setProjectSaved(false);
        prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes)
                       << PromptAnswer::standardButton(QMessageBox::Cancel);
    }
    QVERIFY(clickChild(&dlg, "UpLoadBtn"));
    QVERIFY(settle([&] { return !prompt.asked.isEmpty() && child<QPushButton>(&dlg, "UpLoadBtn")->isEnabled(); }));
    QCOMPARE(prompt.asked.at(0).text, QString("上载数据结束，是否打开上载数据？"));
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::Password), case_ == "password" ? 1 : 0);
    const bool replaced = case_ == "decode" || case_ == "password";
    const QString program = programText(m_window->programWindows.value(0)->canvas()->ladder());
    QCOMPARE(program.contains("X000"), replaced);
    if (case_ == "unknown")
        QCOMPARE(prompt.asked.last().text, QString("未找到该型号对应配置文件，请重新安装最新程序！"));
    if (case_ == "cancel") {
        QCOMPARE(prompt.asked.value(1).text, QString("工程plant未保存，是否保存"));
        m_window->setProjectSaved(true);
        m_window->projectItem = nullptr;
    }
    if (replaced)
        QVERIFY(!writePicture(&dlg, kPictures, "upload_done").isEmpty());
}

void TestTransferDialogs::statusTexts_data()
{
    QTest::addColumn<int>("scan");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << 0 << 0 << "<0.1ms|STOP|PLC正常运行";
    QTest::newRow("one") << 1 << 1 << 0 << "0.1ms|RUN|PLC正常运行";
    QTest::newRow("12345") << 12345 << 1 << 0 << "1234.5ms|RUN|PLC正常运行";
    QTest::newRow("state 2 keeps") << 12 << 2 << 0 << "1.2ms|last|PLC正常运行";
    QTest::newRow("unknown error") << 12 << 0 << 9999 << "1.2ms|STOP|未知错误";
}

void TestTransferDialogs::statusTexts()
{
    QFETCH(int, scan);
    QFETCH(int, state);
    QFETCH(int, error);
    QFETCH(QString, expected);
    QMap<quint16, QString> messages{{0, QString::fromUtf8("PLC正常运行")}};
    auto op = [](ePLCRegType kind, int number, QVector<quint8> bytes) {
        stGraphIOElemVar v;
        v.eRegType = kind;
        v.nAddr = number;
        v.vecValue = bytes;
        return v;
    };
    const QVector<stGraphIOElemVar> values = {
        op(REG_D, 8175, {quint8(scan >> 8), quint8(scan)}), op(REG_M, 8175, {quint8(state)}),
        op(REG_D, 8176, {quint8(error >> 8), quint8(error)})};
    const PlcStatusTexts t = plcStatusTexts(values, {"", "last", ""}, messages);
    QCOMPARE(QStringList({t.scanTime, t.runState, t.error}).join('|'), expected);
    // Fewer than three values, or values not yet read: the last texts stay.
    const PlcStatusTexts kept = plcStatusTexts(values.mid(0, 2), {"a", "b", "c"}, messages);
    QCOMPARE(QStringList({kept.scanTime, kept.runState, kept.error}).join('|'), QString("a|b|c"));
    QVector<stGraphIOElemVar> unread = values;
    unread[0].vecValue.clear();
    QCOMPARE(plcStatusTexts(unread, {"a", "b", "c"}, messages).scanTime, QString("a"));
}

// While monitoring, every opener refuses with its text and opens nothing.
void TestTransferDialogs::openersRefuseWhileMonitoring()
{
    makeProject();
    ScriptedPrompt prompt;
    setEditMode(EDITMODE_MONITOR, false);
    QUSBThread::sharedState().busy = true;
    const QList<QPair<const char *, QString>> openers = {
        {"on_PLCRead_triggered", "梯形图监控模式下无法上载，请先切换到编辑模式！"},
        {"on_PLCWrite_triggered", "梯形图监控模式下无法下载，请先切换到编辑模式！"},
        {"on_action_PLC_Status_triggered", "梯形图监控模式下无法修改PLC状态，请先切换到编辑模式！"},
        {"on_transferSetting_triggered", "请先关闭监视模式！"},
        {"on_checkPLC_triggered", "请先关闭监视模式！"},
        {"on_action_extension_triggered", "请先关闭监视模式！"}};
    for (const auto &o : openers) {
        // The form's action of the slot, e.g. on_PLCRead_triggered -> PLCRead.
        const QByteArray action = QByteArray(o.first).mid(3).chopped(10);
        trigger(action.constData());
    }
    QStringList expected;
    for (const auto &o : openers)
        expected << o.second;
    QCOMPARE(prompt.askedTexts(), expected);
    QVERIFY(prompt.dialogs.isEmpty());
    QUSBThread::sharedState().busy = false;
    setEditMode(EDITMODE_MONITOR, true);

    // Not monitoring: the download opener converts and runs the dialog with g_transferMode on.
    bool modeSeen = false;
    prompt.drivers << [&](QDialog *d) {
        modeSeen = g_transferMode;
        QCOMPARE(d->windowTitle(), QString("PLC下载"));
    };
    trigger("PLCWrite");
    QVERIFY(modeSeen);
    QVERIFY(!g_transferMode);
}

// Monitor action: the settings dialog (OK), connect, monitor loop, status texts, the alarm
// clear reaching the simulator; the second trigger stops without a warning. A cancelled
// settings dialog starts nothing.
void TestTransferDialogs::monitorStartAndStop()
{
    makeProject();
    InitialConfigurationFile::initPlcErrorMessages();
    QLineEdit *scan = &m_window->scanTimeField;
    QLineEdit *state = &m_window->runStateField;
    QLineEdit *error = &m_window->plcErrorField;
    m_plc->setWord(REG_D, 8175, 12);
    m_plc->running = true; // M8175
    m_plc->setWord(REG_D, 8176, 0);
    // The element monitor in its dock, with one row of the project's table.
    stGraphIOElemVar d100;
    QString d100Text = QStringLiteral("D100");
    QVERIFY(g_pStrToAddr);
    g_pStrToAddr(&d100, &d100Text, false);
    g_monitorTables = {MonitorTable{{MonitorVariable{d100, 0}}, QStringLiteral("T1")}};
    m_plc->setWord(REG_D, 100, 4321);
    ScriptedPrompt prompt;
    trigger("action1");
    auto *monitor = qobject_cast<QelementMoniter *>(m_window->elementMonitor);
    QVERIFY(monitor);
    auto *table = monitor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table && table->rowCount() == 1);
    // Cancelled: nothing starts.
    trigger("watchMode");
    QCOMPARE(prompt.dialogs.size(), 1);
    QVERIFY(!isMonitorMode());
    QVERIFY(!QUSBThread::linkBusy());

    prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, "OK")); };
    trigger("watchMode");
    QVERIFY(isMonitorMode());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->monitorTimer->isActive(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(scan->text(), QString("1.2ms"), 20000);
    QCOMPARE(state->text(), QString("RUN"));
    QVERIFY(!error->text().isEmpty());
    // The monitor window follows the same loop: D100's value arrives in its row.
    QVERIFY(monitor->isMonitoring());
    QTRY_VERIFY_WITH_TIMEOUT(table->item(0, 1) && table->item(0, 1)->text() == QLatin1String("4321"),
                             20000);

    m_plc->setWord(REG_D, 8176, 7);
    QTRY_VERIFY_WITH_TIMEOUT(m_plc->word(REG_D, 8176) == 7, 5000);
    QVERIFY(!m_window->clearWarningButton.isHidden());
    QTest::mouseClick(&m_window->clearWarningButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_plc->word(REG_D, 8176), quint16(0), 20000);

    // Second trigger: off, no warning.
    trigger("watchMode");
    QVERIFY(!isMonitorMode());
    QVERIFY(!monitor->isMonitoring());
    QVERIFY(!m_window->monitorTimer->isActive());
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(scan->text(), QString());
    QVERIFY(m_window->clearWarningButton.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->usbThread->isRunning(), 20000);
    // "清除报警" while not monitoring changes nothing.
    m_plc->clearLog();
    QTest::mouseClick(&m_window->clearWarningButton, Qt::LeftButton);
    QCOMPARE(QUSBThread::sharedState().pendingWrites(), 0);
}

// "通信中断！" stops monitoring and asks to reconnect; No leaves it off. Other texts stop and
// show the text.
void TestTransferDialogs::monitorBreakAsksToReconnect()
{
    makeProject();
    ScriptedPrompt prompt;
    setEditMode(EDITMODE_MONITOR, false);
    prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onGetMessage", Q_ARG(QString, "通信中断！")));
    QCOMPARE(prompt.askedTexts(), QStringList{"通信中断,是否重新连接？"});
    QVERIFY(!isMonitorMode());
    QVERIFY(prompt.dialogs.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onGetMessage", Q_ARG(QString, "IndexOutOfRange")));
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onGetMessage", Q_ARG(QString, "AddrTypeReadError")));
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onGetMessage", Q_ARG(QString, "未找到USB设备！")));
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onGetMessage", Q_ARG(QString, "success")));
    QCOMPARE(prompt.askedTexts(), (QStringList{"通信中断,是否重新连接？", "偏移地址越界,通信中断",
                                               "读取地址,类型错误", "未找到USB设备！"}));
}

// Closing the window while monitoring ends the loop and releases both link threads.
void TestTransferDialogs::closeReleasesLinkThreads()
{
    makeProject();
    ScriptedPrompt prompt;
    prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, "OK")); };
    trigger("watchMode");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->monitorTimer->isActive(), 20000);
    QVERIFY(m_window->usbThread->isRunning());
    m_window->close();
    QVERIFY(!m_window->usbThread);
    QVERIFY(!m_window->serialThread);
    QVERIFY(!QUSBThread::linkBusy());
    // The device is free again: a new connection test gets it.
    SignalLog log;
    QUSBThread t;
    log.watch(t);
    t.setCommand(1);
    t.start();
    QVERIFY(t.wait(20000));
    QVERIFY(log.entries().contains("message:success"));
}

// "监视变量" twice: a new element monitor each time, in the one dock; monitoring switches it.
void TestTransferDialogs::elementMonitorDock()
{
    makeProject();
    trigger("action1");
    QDockWidget *dock = m_window->monitorDock;
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QString("软元件监视"));
    QCOMPARE(m_window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QPointer<QWidget> first = m_window->elementMonitor;
    QVERIFY(qobject_cast<QelementMoniter *>(first));
    trigger("action1");
    QVERIFY(!first);
    QCOMPARE(m_window->monitorDock, dock);
    QCOMPARE(dock->widget(), m_window->elementMonitor);
    QUSBThread::sharedState().busy = true;
    g_linkType = 99; // no thread: only the monitor is switched
    QVERIFY(m_window->startLinkCommand(4));
    QVERIFY(qobject_cast<QelementMoniter *>(m_window->elementMonitor)->isMonitoring());
    m_window->stopMonitor();
    QVERIFY(!qobject_cast<QelementMoniter *>(m_window->elementMonitor)->isMonitoring());
}

// A new project's windows: the main window's sendLadder reaches the first canvas; closing the project in comment mode also ends monitoring.
void TestTransferDialogs::projectWindowsAndClose()
{
    m_window->createProject(QStringLiteral("P1"));
    QVERIFY(!m_window->programWindows.isEmpty());
    QPaintrArea *first = m_window->programWindows.first()->canvas();
    ZelPLCLadder *own = first->ladder();
    ZelPLCLadder other(nullptr, PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    emit m_window->sendLadder(&other);
    QCOMPARE(first->ladder(), &other);
    emit m_window->sendLadder(own);
    QCOMPARE(first->ladder(), own);

    setEditMode(EDITMODE_COMMENT, false);
    setEditMode(EDITMODE_MONITOR, false);
    QUSBThread::sharedState().busy = true;
    m_window->monitorTimer->start(100);
    m_window->setProjectSaved(true);
    m_window->closeProjectData();
    QVERIFY(!isMonitorMode());
    QVERIFY(!m_window->monitorTimer->isActive());
    QVERIFY(!QUSBThread::linkBusy());

    // Program windows come up in write mode: neither mode action is offered by them.
    QVERIFY(m_window->openProgramWindows(1, {PLCPRG_MAIN}, {QStringLiteral("Main(OB0)")}));
    for (const char *name : {"readoutMode", "writeMode"})
        QVERIFY(!m_window->findChild<QAction *>(QLatin1String(name))->isEnabled());
    m_window->closeProjectData();
}

// The password typed key by key into the prompt of the real download and upload dialogs: the
// simulator refuses a wrong one and nothing is transferred; the right one lets the transfer run.
void TestTransferDialogs::passwordGuardsTransfers_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box"); // the first box after the password
    QTest::newRow("download wrong") << false << "wrong" << "密码输入错误！";
    QTest::newRow("download right") << false << "pw" << "是否将PLC置为运行状态？";
    QTest::newRow("upload wrong") << true << "wrong" << "密码错误！";
    QTest::newRow("upload right") << true << "pw" << "上载数据结束，是否打开上载数据？";
}

void TestTransferDialogs::passwordGuardsTransfers()
{
    QFETCH(bool, upload);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    makeProject();
    const bool right = typed == "pw";
    if (upload) {
        // What the PLC holds: the project downloaded before, without a password.
        ScriptedPrompt first;
        first.answers << PromptAnswer::standardButton(QMessageBox::No);
        QDownLoadDlg dlg(m_window.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(clickChild(&dlg, "DownLoadBtn"));
        QVERIFY(settle([&] { return !first.asked.isEmpty(); }));
        m_plc->offerDownloadsForUpload();
        m_plc->uploadPassword = "pw";
    } else {
        m_plc->downloadPassword = "pw";
    }
    m_plc->clearLog();
    const int downloadsBefore = m_plc->downloadStarts();
    ScriptedPrompt prompt;
    prompt.answers << PromptAnswer::standardButton(QMessageBox::No); // keep the project, PLC stopped
    prompt.drivers << typePassword(typed);
    std::unique_ptr<QDialog> dlg;
    if (upload)
        dlg = std::make_unique<QUploadDlg>(m_window.get());
    else
        dlg = std::make_unique<QDownLoadDlg>(m_window.get());
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QVERIFY(clickChild(dlg.get(), upload ? "UpLoadBtn" : "DownLoadBtn"));
    QVERIFY(settle([&] { return !prompt.asked.isEmpty(); }));
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs.at(0).className, QString("QPassWordDlg"));
    QCOMPARE(prompt.asked.at(0).text, box);
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::Password), 1);
    // The typed password never shows in the frame log.
    QVERIFY(!m_plc->logText().contains(typed));
    if (upload)
        QCOMPARE(m_plc->count(PlcSimulator::FrameKind::UploadStart) > 0, right);
    else
        QCOMPARE(m_plc->downloadStarts() > downloadsBefore, right);
    if (!right)
        QVERIFY(child<QPushButton>(dlg.get(), upload ? "UpLoadBtn" : "DownLoadBtn")->isEnabled());
}

// The monitor loop starts only after an answer of more than 8 bytes while the monitor bit is
// still set.
void TestTransferDialogs::monitorStartNeedsLongAnswer_data()
{
    QTest::addColumn<int>("answerSize");
    QTest::addColumn<bool>("monitorBit");
    QTest::addColumn<bool>("starts");
    QTest::newRow("9 bytes") << 9 << true << true;
    QTest::newRow("8 bytes") << 8 << true << false;
    QTest::newRow("empty") << 0 << true << false;
    QTest::newRow("monitor left") << 9 << false << false;
}

void TestTransferDialogs::monitorStartNeedsLongAnswer()
{
    QFETCH(int, answerSize);
    QFETCH(bool, monitorBit);
    QFETCH(bool, starts);
    makeProject();
    ScriptedPrompt prompt;
    if (monitorBit)
        setEditMode(EDITMODE_MONITOR, false);
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "existPassword", Q_ARG(QByteArray, QByteArray(answerSize, '\1'))));
    QCOMPARE(m_window->monitorTimer->isActive(), starts);
    QCOMPARE(QUSBThread::linkBusy() || (m_window->usbThread && m_window->usbThread->isRunning()), starts);
    if (starts) {
        // The loop talks to the PLC before it is stopped (a stop before the thread ran is
        // overwritten by the thread's own start).
        QTRY_VERIFY_WITH_TIMEOUT(!m_plc->log().isEmpty(), 20000);
        m_window->stopMonitor();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->usbThread->isRunning(), 20000);
    }
    setEditMode(EDITMODE_MONITOR, true);
    QVERIFY(prompt.asked.isEmpty());
}

// Closing the project asks each link to end, serial first, in 20 ms steps through the clock,
// and never kills a thread: a running monitor loop ends by itself and the device is free.
void TestTransferDialogs::closeProjectWaitsForLinks()
{
    makeProject();
    QSerialPortThread::sharedState().busy = true;
    QUSBThread::sharedState().busy = true;
    const qint64 before = m_clock.sleptMs();
    m_window->on_closeProject_triggered();
    QCOMPARE(m_clock.sleptMs() - before, qint64(2 * 20));
    QVERIFY(!QSerialPortThread::linkBusy());
    QVERIFY(!QUSBThread::linkBusy());

    makeProject();
    ScriptedPrompt prompt;
    prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, "OK")); };
    trigger("watchMode");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->monitorTimer->isActive(), 20000);
    QPointer<QUSBThread> loop = m_window->usbThread;
    QVERIFY(loop && loop->isRunning());
    m_window->on_closeProject_triggered();
    QVERIFY(!QUSBThread::linkBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!loop->isRunning(), 20000);
    QVERIFY(!m_device->lockHeld());
}

// The download dialog's version query on COM1, where no PLC answers, and the dialog closed
// 0.3 s later: the close does not hold the window, and monitoring a PLC on COM2 started next
// keeps running after the query's thread has ended, with no message.
void TestTransferDialogs::closedQueryLeavesNewerMonitor()
{
    Clock::install(&m_cappedClock);
    PtyPair silent;
    QVERIFY2(silent.start(), "socat could not make a pty pair");
    RelayedSimLine line;
    QVERIFY2(line.start(*m_plc, 9600), "no pseudo terminals for the relayed line");
    setSerialDeviceMapping("COM1", silent.pcEnd());
    setSerialDeviceMapping("COM2", line.pcEnd());
    SerialSettings s;
    s.baudIndex = 1;
    s.timeoutMs = 200;
    setSerialSettings(s);
    g_linkType = LINK_SERIAL;
    makeProject();
    ScriptedPrompt prompt;

    auto *dlg = new QDownLoadDlg(m_window.get());
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QVERIFY(clickChild(dlg, "btn_version"));
    QTest::qWait(300);
    QPointer<QSerialPortThread> query = dlg->findChild<QSerialPortThread *>();
    QVERIFY(query && query->isRunning());
    QElapsedTimer closing;
    closing.start();
    QVERIFY(clickChild(dlg, "cancel"));
    delete dlg;
    QVERIFY2(closing.elapsed() < 500, qPrintable(QString::number(closing.elapsed())));

    s.portIndex = 1;
    setSerialSettings(s);
    prompt.drivers << [](QDialog *d) { QVERIFY(clickChild(d, "OK")); };
    trigger("watchMode");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->monitorTimer->isActive(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!query || query->isFinished(), 20000);
    const int reads = m_plc->count(PlcSimulator::FrameKind::GroupRead);
    QTest::qWait(3500);
    QVERIFY(m_window->serialThread && m_window->serialThread->isRunning());
    QVERIFY(QSerialPortThread::linkBusy());
    QVERIFY(isMonitorMode());
    QVERIFY(m_plc->count(PlcSimulator::FrameKind::GroupRead) > reads + 2);
    QVERIFY(prompt.asked.isEmpty());
    // The status fields go on showing what the monitor loop reads.
    QVERIFY(!writePicture(m_window->statusBar(), kPictures, "monitor_after_closed_query").isEmpty());
    m_window->stopMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->serialThread->isRunning(), 20000);
    line.stop();
}

QTEST_MAIN(TestTransferDialogs)
#include "tst_transferdialogs.moc"

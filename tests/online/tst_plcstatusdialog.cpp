// The PLC status dialog and the password prompt, driven with real clicks and keys offscreen.
// The status dialog runs against the PLC simulator over the USB test backend, over a socat pty
// and behind an in-process serial port placed on one serial parameter set: the run state read,
// RUN and STOP reaching the simulator, the run switch at STOP refusing, missing devices, the
// automatic detection in the parameter label, the link choice kept, and a thread that does not
// end in time.

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTranslator>

#include <atomic>
#include <memory>

#include "CappedClock.h"
#include "PlcSimulator.h"
#include "PtyPair.h"
#include "SerialLineRelay.h"
#include "SimSerialPort.h"
#include "SimServers.h"
#include "SimUsbDevice.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/PromptService.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QTransferSetting.h"
#include "link/QUSBThread.h"
#include "link/SerialPortIo.h"
#include "online/QPLCStatusChangeDlg.h"
#include "online/QPassWordDlg.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

const QString kPictures = QStringLiteral("online");
const QString kRefusedLabel = QStringLiteral("拨码开关处于OFF,无法置位");

// The simulator's USB device whose next read can be held until the test lets it go, so a
// command stays in its read as long as the test wants.
class GatedUsbDevice : public SimUsbDevice
{
public:
    using SimUsbDevice::SimUsbDevice;
    std::atomic<bool> holdNextRead{false};
    QSemaphore entered;
    QSemaphore released;

    int readRaw(unsigned char *buffer, int length) override
    {
        if (holdNextRead.exchange(false)) {
            entered.release();
            released.acquire();
        }
        return SimUsbDevice::readRaw(buffer, length);
    }
};

} // namespace

class tst_plcstatusdialog : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    CappedClock m_capped{10};
    InstantClock m_instant;
    std::unique_ptr<PlcSimulator> m_plc;
    std::unique_ptr<GatedUsbDevice> m_device;
    SimSerialLine m_line;

    ScriptedPrompt &prompt() { return m_fix.prompt; }

    // No link command of either class left running.
    static bool linksIdle() { return !QUSBThread::linkBusy() && !QSerialPortThread::linkBusy(); }

    QLabel *stateLabel(QWidget *d) { return child<QLabel>(d, "label"); }

    // Clicks a button and waits until the state label shows `text` and every command has ended.
    bool clickAndWait(QWidget *d, const char *button, const QString &text)
    {
        if (!clickChild(d, QLatin1String(button)))
            return false;
        return QTest::qWaitFor([&] { return stateLabel(d)->text() == text && linksIdle(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        qputenv(kUsbSocketVariable, QByteArray("/nonexistent/plcstatus-none.sock"));
        qputenv(kSerialMapVariable, "*="); // no serial port of this machine is ever opened
    }

    void init()
    {
        Clock::install(&m_capped);
        QUSBThread::sharedState().reset();
        QSerialPortThread::sharedState().reset();
        m_plc = std::make_unique<PlcSimulator>();
        m_device = std::make_unique<GatedUsbDevice>(*m_plc);
        installUsbBackend(m_device.get());
        SerialSettings s;
        s.baudIndex = 1;
        s.timeoutMs = 30;
        setSerialSettings(s);
        g_linkType = LINK_USB;
        g_serialAutoDetect = false;
        m_line.plcBaudRate = 0; // answers at any setting
        m_line.plcParity = 0;
        m_line.plcStopBits = 1;
    }

    void cleanup()
    {
        QVERIFY(QTest::qWaitFor([] { return linksIdle(); }, 20000));
        installUsbBackend(nullptr);
        installSerialPortFactory({});
        clearSerialDeviceMappings();
        m_device.reset();
        m_plc.reset();
        m_fix.reset();
        g_serialAutoDetect = false;
        g_linkType = LINK_USB;
        Clock::install(nullptr);
    }

    void statusForm_data();
    void statusForm();
    void passwordForm();
    void passwordKeys_data();
    void passwordKeys();
    void runAndStop_data();
    void runAndStop();
    void runWhileAnAnswerIsLate_data();
    void runWhileAnAnswerIsLate();
    void linkFailures_data();
    void linkFailures();
    void autoDetectionInLabel();
    void linkChoiceKept();
    void busyThreadWarns();
    void hiddenTestButton();
    void openedFromMainWindow();
};

// The form as it opens in both languages: texts, states, size and title.
void tst_plcstatusdialog::statusForm_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("widgets"); // name=text[:state]
    QTest::newRow("chinese") << false
        << QStringList{"gUpdateMode=连接方式", "bUseCom=COM:off", "bUseUsb=USB:on",
                       "groupBox_2=通信参数设置:disabled", "bAutoCheck=自动检测:off", "setComParameter=手动配置",
                       "label_2=", "communicationsTest=通信测试:hidden", "getPLCstatus=获取 PLC 运行状态",
                       "groupBox=PLC状态信息", "label=", "setPLCwork=PLC置为 RUN", "setPLCStop=PLC置为 STOP",
                       "OKbtn=确定"};
    QTest::newRow("english") << true
        << QStringList{"gUpdateMode=Connection", "groupBox_2=Communication parameters",
                       "bAutoCheck=Auto detect", "setComParameter=Manual",
                       "communicationsTest=Test link:hidden", "getPLCstatus=PLC running state",
                       "groupBox=PLC status information", "setPLCwork=Set to RUN", "setPLCStop=Set to STOP",
                       "OKbtn=OK"};
}

void tst_plcstatusdialog::statusForm()
{
    QFETCH(bool, english);
    QFETCH(QStringList, widgets);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/language/language/En.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    {
        QPLCStatusChangeDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.objectName(), QString("QPLCStatusChangeDlg"));
        QCOMPARE(d.windowTitle(), QString("更改PLC状态"));
        QCOMPARE(d.size(), QSize(413, 292));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
        checkFormRows(&d, widgets);
        if (QTest::currentTestFailed())
            return;
        // Off only with its group (USB chosen), not by itself: no automatic detection.
        auto *manual = child<QPushButton>(&d, "setComParameter");
        QVERIFY(manual->isEnabledTo(manual->parentWidget()));
        QCOMPARE(stateLabel(&d)->alignment(), Qt::AlignCenter);
        QVERIFY(!writePicture(&d, kPictures, english ? "plcstatus_form_en" : "plcstatus_form").isEmpty());
    }
    if (english)
        QCoreApplication::removeTranslator(&translator);
}

// The prompt's form in both languages: title, size, the masked 8-character line.
void tst_plcstatusdialog::passwordForm()
{
    {
        QPassWordDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.objectName(), QString("QPassWordDlg"));
        QCOMPARE(d.windowTitle(), QString("密码输入"));
        QCOMPARE(d.size(), QSize(327, 84));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.palette().color(QPalette::Active, QPalette::Window), QColor(224, 237, 254));
        auto *edit = child<QLineEdit>(&d, "sPassword");
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), 8);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(shownText(child<QLabel>(&d, "label")), QString("请输入工程密码："));
        QCOMPARE(shownText(child<QPushButton>(&d, "OK")), QString("确定"));
        QCOMPARE(shownText(child<QPushButton>(&d, "CANCEL")), QString("取消"));
        typeText(edit, "pw12");
        QVERIFY(!writePicture(&d, kPictures, "password_form").isEmpty());
    }
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
    QCoreApplication::installTranslator(&english);
    {
        QPassWordDlg d(m_fix.main());
        QCOMPARE(d.windowTitle(), QString("Password input"));
        QCOMPARE(shownText(child<QLabel>(&d, "label")), QString("Please enter your password"));
        QCOMPARE(shownText(child<QPushButton>(&d, "OK")), QString("OK"));
        QCOMPARE(shownText(child<QPushButton>(&d, "CANCEL")), QString("Cancel"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(clickChild(&d, "OK"));
        QCOMPARE(prompt().askedTexts(), QStringList{"Password can not be empty!"});
        QVERIFY(!writePicture(&d, kPictures, "password_form_en").isEmpty());
    }
    QCoreApplication::removeTranslator(&english);
}

// Keys typed into the prompt and how it ends: the text the caller reads, or a refusal.
void tst_plcstatusdialog::passwordKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ending"); // OK, Return, CANCEL, close
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("boxes");
    const QStringList none;
    QTest::newRow("empty refused") << "" << "OK" << -1 << "" << QStringList{"密码不能为空！"};
    QTest::newRow("blanks kept") << "   " << "OK" << 1 << "   " << none;
    QTest::newRow("eight taken") << "abcd1234" << "OK" << 1 << "abcd1234" << none;
    QTest::newRow("ninth dropped") << "abcd12345" << "Return" << 1 << "abcd1234" << none;
    QTest::newRow("not latin-1") << "密码" << "OK" << 1 << "密码" << none;
    QTest::newRow("cancel") << "secret" << "CANCEL" << 0 << "" << none;
    QTest::newRow("closed") << "secret" << "close" << 0 << "" << none;
}

void tst_plcstatusdialog::passwordKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, ending);
    QFETCH(int, result);
    QFETCH(QString, password);
    QFETCH(QStringList, boxes);
    QPassWordDlg d(m_fix.main());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *edit = child<QLineEdit>(&d, "sPassword");
    QTest::mouseClick(edit, Qt::LeftButton);
    typeText(edit, typed);
    QVERIFY(edit->displayText() != typed || typed.isEmpty()); // masked
    if (ending == "Return")
        QTest::keyClick(edit, Qt::Key_Return);
    else if (ending == "close")
        QVERIFY(d.close());
    else
        QVERIFY(clickChild(&d, ending));
    QCOMPARE(prompt().askedTexts(), boxes);
    if (!boxes.isEmpty())
        QCOMPARE(prompt().asked.at(0).title, PromptService::productTitle());
    if (result < 0) {
        QVERIFY(d.isVisible()); // still open with its empty field
        QVERIFY(edit->text().isEmpty());
        return;
    }
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), result);
    if (result == QDialog::Accepted)
        QCOMPARE(d.password(), password);
}

// Read the run state, set RUN and STOP, and the run switch refusing RUN, over USB and over a
// real serial line; the simulator's run state follows every change.
void tst_plcstatusdialog::runAndStop_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("usb") << false;
    QTest::newRow("pty") << true;
}

void tst_plcstatusdialog::runAndStop()
{
    QFETCH(bool, serial);
    PtyPair line;
    SimPtyServer server(*m_plc);
    if (serial) {
        QVERIFY2(line.start(), "socat could not make a pty pair");
        QVERIFY(server.start(line.plcEnd()));
        setSerialDeviceMapping("COM1", line.pcEnd());
        SerialSettings s = serialSettings();
        s.baudIndex = 5;
        setSerialSettings(s);
        g_linkType = LINK_SERIAL;
    }
    {
        QPLCStatusChangeDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(child<QRadioButton>(&d, "bUseCom")->isChecked(), serial);
        QCOMPARE(child<QGroupBox>(&d, "groupBox_2")->isEnabled(), serial);

        // A stopped PLC: test, then the run state read; "success" in between changes nothing.
        QVERIFY(clickAndWait(&d, "getPLCstatus", "STOP"));
        QCOMPARE(m_plc->requests(PlcSimulator::FrameKind::WordCommand).size(), 0);
        // RUN: shown at once from the answer, no separate read.
        QVERIFY(clickAndWait(&d, "setPLCwork", "RUN"));
        QVERIFY(m_plc->running);
        QVERIFY(m_plc->requests(PlcSimulator::FrameKind::WordCommand).last().bytes.contains("WORK"));
        // The state of a running PLC, read again into an empty label.
        stateLabel(&d)->clear();
        QVERIFY(clickAndWait(&d, "getPLCstatus", "RUN"));
        QVERIFY(!writePicture(&d, kPictures, serial ? "plcstatus_run_serial" : "plcstatus_run").isEmpty());
        QVERIFY(clickAndWait(&d, "setPLCStop", "STOP"));
        QVERIFY(!m_plc->running);
        // The run switch at STOP: RUN refused, shown in the label, no box.
        m_plc->modeSwitchAtStop = true;
        QVERIFY(clickAndWait(&d, "setPLCwork", kRefusedLabel));
        QVERIFY(!m_plc->running);
        QVERIFY(!writePicture(&d, kPictures, "plcstatus_switch_at_stop").isEmpty());
        QVERIFY(prompt().asked.isEmpty());
        QVERIFY(clickChild(&d, "OKbtn"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(g_linkType, quint16(serial ? LINK_SERIAL : LINK_USB));
    server.stop();
}

// "PLC置为 RUN" pressed while the PLC is slow to answer the state read (its connection test, or
// the run state read after it), on a 9600 baud line: the read ends without sending anything
// more and without a failure box, and RUN gets the PLC's own answer to it: a refusal, since
// its run switch stands at STOP. The PLC's late answer does not pass for it.
void tst_plcstatusdialog::runWhileAnAnswerIsLate_data()
{
    QTest::addColumn<int>("lateAnswer"); // 0 the station probe's, 1 the run state read's
    QTest::addColumn<QList<int>>("frames");
    using K = PlcSimulator::FrameKind;
    QTest::newRow("connection test") << 0 << QList<int>{int(K::Probe), int(K::WordCommand)};
    QTest::newRow("run state read") << 1 << QList<int>{int(K::Probe), int(K::RegisterRead), int(K::WordCommand)};
}

void tst_plcstatusdialog::runWhileAnAnswerIsLate()
{
    QFETCH(int, lateAnswer);
    QFETCH(QList<int>, frames);
    RelayedSimLine line;
    QVERIFY2(line.start(*m_plc, 9600), "no pseudo terminals for the relayed line");
    setSerialDeviceMapping("COM1", line.pcEnd());
    SerialSettings s = serialSettings();
    s.baudIndex = 1;
    s.timeoutMs = 1000; // a slow PLC: answers within a second still count
    setSerialSettings(s);
    g_linkType = LINK_SERIAL;
    m_plc->modeSwitchAtStop = true;
    line.relay().setShaper([lateAnswer](int n) {
        SerialLineRelay::Shape shape;
        if (n == lateAnswer)
            shape.holdMs = 600;
        return shape;
    });
    {
        QPLCStatusChangeDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(clickChild(&d, "getPLCstatus"));
        QVERIFY(QTest::qWaitFor([&] { return line.relay().holding(); }, 20000));
        QVERIFY(clickChild(&d, "setPLCwork"));
        QVERIFY(QTest::qWaitFor([&] { return stateLabel(&d)->text() == kRefusedLabel && linksIdle(); }, 20000));
        QVERIFY(prompt().asked.isEmpty());
        QVERIFY(!m_plc->running);
        QVERIFY(!writePicture(&d, kPictures, "plcstatus_run_while_late").isEmpty());
    }
    QList<int> sent;
    for (const PlcSimulator::LogEntry &e : m_plc->log()) {
        if (e.fromPc)
            sent << int(e.kind);
    }
    QCOMPARE(sent, frames);
    line.stop();
}

// No device, a device held elsewhere, no serial port, a silent PLC: the thread's text in a box,
// the state label emptied, and no run state read.
void tst_plcstatusdialog::linkFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("box");
    QTest::newRow("no USB device") << "noDevice" << "未找到USB设备！";
    QTest::newRow("USB device taken") << "taken" << "USB设备被占用！";
    QTest::newRow("no serial port") << "noPort" << "初始化串口失败，请检查参数!";
    QTest::newRow("silent PLC") << "silent" << "通信失败！请检查参数";
}

void tst_plcstatusdialog::linkFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, box);
    const bool serial = failure == "noPort" || failure == "silent";
    if (serial) {
        g_linkType = LINK_SERIAL;
        installSerialPortFactory(SimSerialPort::factory(*m_plc, m_line, "COM1"));
    }
    QPLCStatusChangeDlg d(m_fix.main());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // First a state shown, so the failure has something to clear.
    QVERIFY(clickAndWait(&d, "getPLCstatus", "STOP"));
    if (failure == "noDevice")
        installUsbBackend(nullptr);
    else if (failure == "taken")
        m_plc->deviceTaken = true;
    else if (failure == "noPort")
        installSerialPortFactory({});
    else
        m_line.plcBaudRate = 4800; // the PLC listens at another baud rate
    m_plc->clearLog();
    QVERIFY(clickChild(&d, "getPLCstatus"));
    QVERIFY(QTest::qWaitFor([&] { return !prompt().asked.isEmpty() && linksIdle(); }, 20000));
    QCOMPARE(prompt().askedTexts(), QStringList{box});
    QCOMPARE(prompt().asked.at(0).title, PromptService::productTitle());
    QCOMPARE(prompt().asked.at(0).icon, QMessageBox::Warning);
    QCOMPARE(stateLabel(&d)->text(), QString());
    QCOMPARE(m_plc->count(PlcSimulator::FrameKind::RegisterRead)
                 + m_plc->count(PlcSimulator::FrameKind::GroupRead), 0);
    if (failure == "noDevice")
        installUsbBackend(m_device.get());
}

// Automatic detection: the parameter sets tried show in the parameter label, the run state
// follows on the set the PLC answers; switching it off empties the label and frees the button.
void tst_plcstatusdialog::autoDetectionInLabel()
{
    g_linkType = LINK_SERIAL;
    m_line.plcBaudRate = 19200;
    m_line.plcParity = 1;
    m_line.plcStopBits = 2;
    installSerialPortFactory(SimSerialPort::factory(*m_plc, m_line, "COM1"));
    QPLCStatusChangeDlg d(m_fix.main());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *params = child<QLabel>(&d, "label_2");
    QVERIFY(clickChild(&d, "bAutoCheck"));
    QVERIFY(g_serialAutoDetect);
    QVERIFY(!child<QPushButton>(&d, "setComParameter")->isEnabled());
    QVERIFY(clickAndWait(&d, "getPLCstatus", "STOP"));
    QCOMPARE(params->text(), QString("COM1,19200,8,2,EVEN"));
    QVERIFY(prompt().asked.isEmpty());
    QVERIFY(!writePicture(&d, kPictures, "plcstatus_autodetect").isEmpty());
    QVERIFY(clickChild(&d, "bAutoCheck"));
    QVERIFY(!g_serialAutoDetect);
    QCOMPARE(params->text(), QString());
    QVERIFY(child<QPushButton>(&d, "setComParameter")->isEnabled());
}

// The link radios switch the parameter group; the choice is stored when the dialog goes and
// the next status and settings dialogs open with it; hand-set parameters show in the label.
void tst_plcstatusdialog::linkChoiceKept()
{
    installSerialPortFactory(SimSerialPort::factory(*m_plc, m_line, "COM1"));
    g_serialAutoDetect = true;
    {
        QPLCStatusChangeDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(child<QRadioButton>(&d, "bUseUsb")->isChecked()); // the first dialog of a run
        QVERIFY(child<QCheckBox>(&d, "bAutoCheck")->isChecked());
        QVERIFY(!child<QPushButton>(&d, "setComParameter")->isEnabled());
        auto *group = child<QGroupBox>(&d, "groupBox_2");
        QVERIFY(clickChild(&d, "bUseCom"));
        QVERIFY(group->isEnabled());
        QVERIFY(clickChild(&d, "bUseUsb"));
        QVERIFY(!group->isEnabled());
        QVERIFY(clickChild(&d, "bUseCom"));
        QVERIFY(clickChild(&d, "bAutoCheck"));
        prompt().drivers << [](QDialog *dlg) {
            auto *serial = qobject_cast<QCommTestDlg *>(dlg);
            QVERIFY(serial);
            QVERIFY(pickItem(serial->nBaud, 3));
            QVERIFY(pickItem(serial->nStop, 1));
            QVERIFY(pickItem(serial->nCheck, 2));
            QVERIFY(clickChild(dlg, "OK"));
        };
        QVERIFY(clickChild(&d, "setComParameter"));
        QCOMPARE(child<QLabel>(&d, "label_2")->text(), QString("COM1,38400,8,2,ODD"));
        // Cancelled: the label stays.
        prompt().drivers << [](QDialog *dlg) { QVERIFY(clickChild(dlg, "Cancel")); };
        QVERIFY(clickChild(&d, "setComParameter"));
        QCOMPARE(child<QLabel>(&d, "label_2")->text(), QString("COM1,38400,8,2,ODD"));
        QVERIFY(!writePicture(&d, kPictures, "plcstatus_com").isEmpty());
        QCOMPARE(g_linkType, quint16(LINK_USB));
    }
    QCOMPARE(g_linkType, quint16(LINK_SERIAL));
    {
        QPLCStatusChangeDlg again(m_fix.main());
        QVERIFY(child<QRadioButton>(&again, "bUseCom")->isChecked());
        QVERIFY(child<QGroupBox>(&again, "groupBox_2")->isEnabled());
        QVERIFY(!child<QCheckBox>(&again, "bAutoCheck")->isChecked());
        // The next command runs on the serial line with the stored parameters.
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(clickAndWait(&again, "getPLCstatus", "STOP"));
        QCOMPARE(m_line.baudRate, 38400);
    }
    QTransferSetting settings(m_fix.main(), 0);
    QVERIFY(child<QRadioButton>(&settings, "bUseCom")->isChecked());
}

// A command while the dialog's own thread stays in a read: 102 waits of 5 ms, then
// "通信线程正在运行！" and nothing sent. Closing the dialog then does not wait for that read:
// the thread ends on its own, releases the device, and a new dialog works.
void tst_plcstatusdialog::busyThreadWarns()
{
    {
        QPLCStatusChangeDlg d(m_fix.main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        m_device->holdNextRead = true;
        QVERIFY(clickChild(&d, "getPLCstatus"));
        QVERIFY(m_device->entered.tryAcquire(1, 20000));
        Clock::install(&m_instant);
        const qint64 before = m_instant.sleptMs();
        const int words = m_plc->count(PlcSimulator::FrameKind::WordCommand);
        QVERIFY(clickChild(&d, "setPLCwork"));
        QCOMPARE(m_instant.sleptMs() - before, qint64(102 * 5));
        QCOMPARE(prompt().askedTexts(), QStringList{"通信线程正在运行！"});
        QCOMPARE(prompt().asked.at(0).title, PromptService::productTitle());
        QCOMPARE(m_plc->count(PlcSimulator::FrameKind::WordCommand), words);
        QVERIFY(!m_plc->running);
        Clock::install(&m_capped);
        // Still in its read as the dialog closes.
    }
    QCOMPARE(g_linkType, quint16(LINK_USB));
    m_device->released.release();
    QVERIFY(QTest::qWaitFor([] { return linksIdle(); }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return !m_device->lockHeld(); }, 20000));
    QPLCStatusChangeDlg again(m_fix.main());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(clickAndWait(&again, "setPLCwork", "RUN"));
    QVERIFY(m_plc->running);
}

// The hidden test button, once shown: refused while its link is busy, else a test that goes on
// to the run state.
void tst_plcstatusdialog::hiddenTestButton()
{
    QPLCStatusChangeDlg d(m_fix.main());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *test = child<QPushButton>(&d, "communicationsTest");
    test->show();
    QUSBThread::sharedState().busy = true;
    QVERIFY(clickChild(&d, "communicationsTest"));
    QCOMPARE(prompt().askedTexts(), QStringList{"通信检测错误！"});
    QUSBThread::sharedState().busy = false;
    m_plc->running = true;
    QVERIFY(clickAndWait(&d, "communicationsTest", "RUN"));
    QCOMPARE(prompt().asked.size(), 1);
}

// The main window's opener runs the dialog modally; a user reads the state and closes it.
void tst_plcstatusdialog::openedFromMainWindow()
{
    m_plc->running = true;
    bool seen = false;
    prompt().drivers << [&](QDialog *d) {
        QVERIFY(qobject_cast<QPLCStatusChangeDlg *>(d));
        QCOMPARE(d->windowTitle(), QString("更改PLC状态"));
        QVERIFY(clickAndWait(d, "getPLCstatus", "RUN"));
        seen = true;
        QVERIFY(clickChild(d, "OKbtn"));
    };
    QVERIFY(QMetaObject::invokeMethod(m_fix.main(), "on_action_PLC_Status_triggered"));
    QVERIFY(seen);
    QCOMPARE(prompt().dialogs.size(), 1);
    QCOMPARE(prompt().dialogs.at(0).result, int(QDialog::Accepted));
}

QTEST_MAIN(tst_plcstatusdialog)
#include "tst_plcstatusdialog.moc"

// An edited parameter reaching the PLC: the download dialog's "修改" runs the parameter dialog,
// where the user changes COM0's baud rate; a download of the configuration over a real serial
// line (a socat pty pair) leaves in the PLC simulator the part the record makes, and the link
// then speaks to the PLC at the new baud rate. The line's speed is read from the PC end of the
// pty itself, as the serial port left it.

#include "ParameterFixture.h"
#include "PtyPair.h"
#include "SimServers.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadList.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/UpDownComm.h"
#include "settings/QParameterSetting.h"

#include <QMutex>
#include <QPushButton>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace settings_test;

namespace {

// A descriptor of the PC end held by the test from the start, so it shares the line with the
// link's port and reads the speed the port set (another open would meet the port's exclusive
// lock).
class LineObserver
{
public:
    explicit LineObserver(const QString &device)
        : m_fd(::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~LineObserver()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    // The line's output speed in baud; 0 when it cannot be read.
    int baudRate() const
    {
        static const QMap<speed_t, int> rates{{B4800, 4800},   {B9600, 9600},   {B19200, 19200},
                                              {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
        termios t{};
        return ::tcgetattr(m_fd, &t) == 0 ? rates.value(::cfgetospeed(&t), 0) : 0;
    }

private:
    int m_fd;
};

// Runs one command of the link thread to its end; the result of uploadfinished, or -1 when
// the command emits none.
int runCommand(QSerialPortThread &thread, int command)
{
    QSignalSpy finished(&thread, &QSerialPortThread::uploadfinished);
    thread.setCommand(command);
    thread.start();
    if (!thread.wait(30000))
        return -2;
    return finished.isEmpty() ? -1 : int(finished.first().first().toBool());
}

} // namespace

class TestParameterDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editedBaudRateReachesThePlc();

private:
    CappedClock m_clock{10};
    PtyPair m_pty;
};

void TestParameterDownload::initTestCase()
{
    quietOffscreenPopups();
    qputenv(kSerialMapVariable, "*="); // no real serial port of this machine is ever opened
    UpDownComm::initDownloadPartNames();
    Clock::install(&m_clock);
    QVERIFY2(m_pty.start(), "socat could not make a pty pair");
}

void TestParameterDownload::cleanupTestCase()
{
    clearSerialDeviceMappings();
    Clock::install(nullptr);
}

void TestParameterDownload::editedBaudRateReachesThePlc()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    LineObserver line(m_pty.pcEnd());
    QVERIFY(line.isOpen());
    QMutex speedsLock; // outlive the simulator's thread, which fills them
    QList<int> speeds;
    PlcSimulator plc;
    SimPtyServer server(plc);
    QVERIFY(server.start(m_pty.plcEnd()));
    clearSerialDeviceMappings();
    setSerialDeviceMapping(QStringLiteral("COM1"), m_pty.pcEnd());
    resetLinkGlobals();
    SerialSettings pc;
    pc.baudIndex = 1; // 9600, as the PLC's COM0 of a new project
    pc.timeoutMs = 30;
    setSerialSettings(pc);
    QSerialPortThread::sharedState().reset();

    // The line's speed whenever the PC's first frame of a command reaches the PLC (in the
    // simulator's thread).
    plc.onLog = [&](const PlcSimulator::LogEntry &e) {
        if (e.fromPc && (e.kind == PlcSimulator::FrameKind::Probe
                         || e.kind == PlcSimulator::FrameKind::DownloadStart)) {
            const QMutexLocker lock(&speedsLock);
            speeds << line.baudRate();
        }
    };

    // "修改" in the download dialog: COM0 to 38400 baud, then OK.
    QWidget downloadDialog;
    downloadDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&downloadDialog));
    fixture.prompt.drivers << [](QDialog *dialog) {
        QVERIFY(qobject_cast<QParameterSetting *>(dialog));
        QVERIFY(chooseItem(child<QComboBox>(dialog, "cBaud"), 3));
        click(child<QPushButton>(dialog, "ptn_over"));
    };
    QCOMPARE(runPlcParameterDialog(&downloadDialog), int(QDialog::Accepted));
    QCOMPARE(fixture.prompt.dialogs.size(), 1);
    QCOMPARE(int(g_plcSettings.com0.baudIndex), 3);

    // The download with its configuration box checked: connect, then send the part.
    QSerialPortThread link;
    QCOMPARE(runCommand(link, 1), -1);
    DownloadChoices choices;
    choices.configuration = true;
    DownloadList list;
    QVERIFY(buildDownloadList(choices, list, &link).ok());
    QCOMPARE(list.codes, QList<quint8>{0x7D});
    link.setDownloadList(list);
    QCOMPARE(runCommand(link, 123), 1);

    // The PLC holds the configuration part of the edited record: its lengths, then the record.
    const QByteArray part = plc.downloadedParts().value(0x7D);
    QCOMPARE(part, CreateDownloadFile::buildConfigPart());
    QCOMPARE(part.size(), 906);
    QCOMPARE(part.left(6), QByteArray::fromHex("8a0300008603"));
    QCOMPARE(part.mid(6), serialized(g_plcSettings));
    QCOMPARE(int(part.at(6)), 3); // COM0's baud index heads the record

    // The next command opens the line at the PLC's new speed.
    QCOMPARE(int(serialSettings().baudIndex), 3);
    QCOMPARE(runCommand(link, 1), -1);
    server.stop();
    const QMutexLocker lock(&speedsLock);
    QCOMPARE(speeds, (QList<int>{9600, 9600, 38400}));
}

QTEST_MAIN(TestParameterDownload)
#include "tst_parameterdownload.moc"

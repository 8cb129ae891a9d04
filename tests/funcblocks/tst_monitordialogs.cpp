// The PID and pulse-output monitors as a user meets them in monitor mode: a PID box monitored
// on the PLC simulator through the real USB link thread (values shown, writes landing in the
// registers, the trend program fed over "PIDDataChannel"), the refresh rhythm and its warning,
// the write checks, the pulse monitor's instruction table, and pictures in artefacts/funcblocks/.

#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "PlcSimulator.h"
#include "SimUsbDevice.h"
#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/QPidMonitorDlg.h"
#include "funcblocks/QPuloutMonitorDlg.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// The prompt service must be asked with exactly these titles and texts, so any change in the
// dialogs' wording has to be made here as well.
const QString kWarnTitle = QStringLiteral("TORVANE Developer");
const QString kInputError = QStringLiteral("数值输入错误！");
const QString kNoMonitor = QStringLiteral("监视线程未启动，请先启动监视功能");

// "K1000", "H10", "D10", "D10:4" (32-bit), "Y5", "M3".
stGraphIOElemVar operand(const QString &text)
{
    // Letters missing from this map, such as X, give REG_NONE; "X0" in the pulse tables is read
    // that way.
    static const QMap<QChar, ePLCRegType> kinds = {
        {'K', REG_K}, {'H', REG_H}, {'D', REG_D}, {'Y', REG_Y}, {'M', REG_M}};
    stGraphIOElemVar op;
    op.eRegType = kinds.value(text.at(0), REG_NONE);
    const QString number = text.mid(1).section(QLatin1Char(':'), 0, 0);
    // Only H numbers are hexadecimal: "H10" gives address 16, "D10" gives 10, and a ":4" suffix is
    // cut off before parsing.
    op.nAddr = op.eRegType == REG_H ? number.toInt(nullptr, 16) : number.toInt();
    // Every operand is two bytes wide unless its text ends in ":4", e.g. "D100:4" is a 32-bit
    // D100.
    op.nWidth = text.endsWith(QLatin1String(":4")) ? 4 : 2;
    return op;
}

QVector<stGraphIOElemVar> operands(const QString &list)
{
    QVector<stGraphIOElemVar> out;
    // Empty items are skipped, so a trailing comma adds nothing.
    for (const QString &text : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(operand(text));
    return out;
}

QString hexOf(const QVector<quint8> &bytes)
{
    QByteArray raw;
    for (quint8 b : bytes)
        raw.append(char(b));
    return QString::fromLatin1(raw.toHex());
}

// Everything queued on a link: "D22=04b0" per write, in order.
QStringList takeWrites(LinkSharedState &link)
{
    QStringList out;
    stGraphIOElemVar op;
    // takeWrite empties the queue as it goes, so each call sees only writes made since the last;
    // kinds other than D and Y print as "?", which no expected string contains.
    while (link.takeWrite(&op))
        out << QStringLiteral("%1%2=%3")
                   .arg(op.eRegType == REG_D ? "D" : op.eRegType == REG_Y ? "Y" : "?")
                   .arg(op.nAddr)
                   .arg(hexOf(op.vecValue));
    return out;
}

template <typename W> W *child(QWidget *dialog, const char *name)
{
    // Returns null when no child has that object name; the helpers below dereference it, so a
    // renamed widget crashes the test rather than failing it.
    return dialog->findChild<W *>(QString::fromLatin1(name));
}

void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, name);
    // Selecting all and deleting first makes the typed text replace the field; typing "" leaves it
    // empty, which the empty-sampling-time row relies on.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child<QPushButton>(dialog, name), Qt::LeftButton);
}

QString fieldText(QWidget *dialog, const char *name)
{
    return child<QLineEdit>(dialog, name)->text();
}

void writePicture(QWidget *dialog, const QString &name)
{
    // The QVERIFY here returns only from this helper, but the failure is still recorded for the
    // running test.
    QVERIFY(writePngArtefact(dialog->grab().toImage(),
                             artefactDir(QStringLiteral("funcblocks")) + QLatin1Char('/') + name + ".png"));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, so size checks on it keep waiting instead of
    // failing at once.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool processGone(qint64 pid)
{
    // Looks for the process under /proc; a pid of 0 or less, as from an empty or unparsable line,
    // never counts as gone.
    return pid > 0 && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A box that stays open, as a modal box does, while `whileOpen` runs (the monitor timer ticking
// on), and counts the boxes asked while another is open.
class ModalPrompt : public ScriptedPrompt
{
public:
    explicit ModalPrompt(std::function<void()> whileOpen) : m_whileOpen(std::move(whileOpen)) {}
    PromptAnswer message(QWidget *parent, const PromptMessage &box) override
    {
        // A box asked while m_whileOpen still runs counts as nested; the warning test expects
        // none.
        if (m_open)
            ++nested;
        m_open = true;
        // The callback runs before the scripted answer is given, standing in for the event loop a
        // modal box would spin.
        m_whileOpen();
        m_open = false;
        return ScriptedPrompt::message(parent, box);
    }
    int nested = 0;

private:
    std::function<void()> m_whileOpen;
    bool m_open = false;
};

} // namespace

class tst_monitordialogs : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    // The data root for the dialogs; it holds the copied trend program and the files that program
    // writes.
    QTemporaryDir m_root;
    // Installed as the clock in initTestCase and removed in cleanupTestCase.
    InstantClock m_clock;

    QString rootFile(const QString &name) const { return m_root.filePath(name); }

    // The fourteen monitored values as the link's monitor loop would have left them.
    static QVector<stGraphIOElemVar> monitoredValues(const QString &out = QStringLiteral("D21"))
    {
        // Fifteen entries: D8175 first, then the fourteen PID values in block order, each word
        // given high byte first.
        QVector<stGraphIOElemVar> list;
        const auto add = [&](const QString &text, QVector<quint8> bytes) {
            stGraphIOElemVar op = operand(text);
            op.vecValue = bytes;
            list.append(op);
        };
        add(QStringLiteral("D8175"), {0, 1});
        add(QStringLiteral("D100:4"), {0xCC, 0xCD, 0x3D, 0xCC}); // 0.1
        for (int n = 102; n <= 112; n += 2)
            add(QStringLiteral("D%1:4").arg(n), {0, 0, 0x3F, 0x80}); // 1.0
        add(QStringLiteral("D114"), {0, 1});
        add(QStringLiteral("D115"), {0, 3});
        add(QStringLiteral("D116"), {0, 7});
        // D117 holds 500 ({0x01, 0xF4}), the value refreshedPidMonitor waits to see in nD10.
        add(QStringLiteral("D117"), {0x01, 0xF4});
        add(QStringLiteral("D20"), {0x04, 0xD2});
        // A Y output gets one byte instead of a word.
        add(out, out.startsWith('Y') ? QVector<quint8>{1} : QVector<quint8>{0, 77});
        add(QStringLiteral("D22"), {0x03, 0xE8});
        return list;
    }

    // A PID monitor over a busy USB link (no thread) whose list holds the values; refreshed.
    std::unique_ptr<QPidMonitorDlg> refreshedPidMonitor(const QString &out = QStringLiteral("D21"))
    {
        // A busy USB link is what the dialog takes as the monitoring link; with busy false the
        // refresh warns instead, as noMonitoringLinkWarnsOnce shows.
        QUSBThread::sharedState().busy = true;
        auto dialog = std::make_unique<QPidMonitorDlg>(operands("K0,K1,D100,D20," + out + ",D22"),
                                                       m_fix.canvas());
        // Set after the dialog exists and before any tick, so the merge finds the values already
        // listed and copies them back.
        QUSBThread::setMonitorList(monitoredValues(out));
        dialog->show();
        QTimer *timer = m_fix.main()->monitorTimer;
        // The dialog refreshes on the main window's monitor timer; a 1 ms interval reaches the
        // refreshing ticks quickly.
        timer->start(1);
        // Each poll presses "readplc" again, because fields take values only on that press; nD10
        // at "500" means D117 came through.
        const bool shown = QTest::qWaitFor([&] {
            click(dialog.get(), "readplc");
            return fieldText(dialog.get(), "nD10") == QLatin1String("500");
        }, 10000);
        timer->stop();
        // nullptr after ten seconds without the value, so each caller checks it with QVERIFY.
        return shown ? std::move(dialog) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_root.isValid());
        // The trend program is copied into the data root and made executable there, where the
        // dialog looks for it, as trendProgramAbsent shows by renaming it.
        const QString peer = rootFile(QStringLiteral("pidwatch.exe"));
        QVERIFY(QFile::copy(QStringLiteral(PIDWATCH_PEER), peer));
        QVERIFY(QFile::setPermissions(peer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        setDataRoot(m_root.path());
        Clock::install(&m_clock);
    }
    void cleanupTestCase()
    {
        Clock::install(nullptr);
        setDataRoot(QString());
    }
    void init()
    {
        // Both links' shared states are reset before and after every test so busy flags, queued
        // writes and monitor lists never pass from one test to the next.
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
        // One PID box on K0,K1,D100,D20,D21,D22, the box pidBoxOnTheSimulator opens at cell (0,
        // 9).
        m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - PID:K0,K1,D100,D20,D21,D22"));
    }
    void cleanup()
    {
        // The timer stops before the fixture resets, so no tick reaches a dialog or list being
        // torn down.
        m_fix.main()->monitorTimer->stop();
        m_fix.reset();
        QSerialPortThread::sharedState().reset();
        QUSBThread::sharedState().reset();
    }

    void pidBoxOnTheSimulator();
    void openedWithoutMonitoring();
    void refreshOnEverySixthTick();
    void noMonitoringLinkWarnsOnce();
    void writeChecks_data();
    void writeChecks();
    void foreignClientGetsNothing();
    void trendProgramAbsent();
    void pulseRows_data();
    void pulseRows();
    void pulseWrites_data();
    void pulseWrites();
};

// Monitor mode on the simulated PLC: Enter on the PID box opens the monitor, whose values come
// through the running USB link thread; writes land in the PLC's registers; the trend program
// receives the values every 100 ms, is started again after it ends, and ends with the dialog.
void tst_monitordialogs::pidBoxOnTheSimulator()
{
    // The simulator answers the real QUSBThread through SimUsbDevice, installed as the USB backend
    // until this test ends.
    resetLinkGlobals();
    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    // A float spans two registers, low word first: D100 holds cccd and D101 3dcc.
    plc.setWord(REG_D, 100, 0xCCCD); // 0.1, low word first
    plc.setWord(REG_D, 101, 0x3DCC);
    plc.setWord(REG_D, 114, 1);
    plc.setWord(REG_D, 115, 3);
    plc.setWord(REG_D, 116, 7);
    plc.setWord(REG_D, 117, 500);
    plc.setWord(REG_D, 20, 1234);
    plc.setWord(REG_D, 21, 77);
    plc.setWord(REG_D, 22, 1000);
    // The trend program appends to these files, so removing them first makes the counts below
    // start at zero.
    QFile::remove(rootFile("pidwatch.blocks"));
    QFile::remove(rootFile("pidwatch.pids"));

    QPaintrArea *canvas = m_fix.canvas();
    GraphIOElemBase *box = m_fix.cell(0, 0, 9);
    QVERIFY(box);
    QUSBThread link;
    link.setCommand(4);
    link.start();
    // Waits until the link runs before entering monitor mode and starting the monitor timer.
    QTRY_VERIFY(QUSBThread::linkBusy());
    canvas->watchMode(m_fix.window()->height());
    m_fix.main()->monitorTimer->start(20);

    QStringList peers;
    // The driver runs once the dialog opens as a modal box, so every check on the dialog happens
    // inside it, before openValueDialog returns.
    m_fix.prompt.drivers << [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("PID指令监控"));
        QCOMPARE(fieldText(d, "nLoop"), QStringLiteral("0"));
        QCOMPARE(child<QComboBox>(d, "nModel")->currentText(), QStringLiteral("自动模式"));
        QCOMPARE(child<QLabel>(d, "lIn")->text(), QStringLiteral("D20:"));
        QCOMPARE(child<QLabel>(d, "lOut")->text(), QStringLiteral("D21:"));
        QCOMPARE(child<QLabel>(d, "lSVPV")->text(), QStringLiteral("D22:"));
        QVERIFY(fieldText(d, "nD0").isEmpty()); // values show on "读取PLC数据" only
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            // Pressed on every poll for up to 20 s until the link's monitor loop has fetched D117.
            click(d, "readplc");
            return fieldText(d, "nD10") == QLatin1String("500");
        }()), 20000);
        QCOMPARE(child<QPushButton>(d, "readplc")->text(), QStringLiteral("读取PLC数据"));
        // nD0 is the float at D100; nD1 to nD6 read the zeroed D102 to D112; nD7 to nD10 are the
        // words D114 to D117.
        const QStringList shown = {"0.1", "0", "0", "0", "0", "0", "0", "1", "3", "7", "500"};
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(fieldText(d, qPrintable(QStringLiteral("nD%1").arg(i))), shown.at(i));
        QCOMPARE(fieldText(d, "nIn"), QStringLiteral("1234"));
        QCOMPARE(fieldText(d, "nOut"), QStringLiteral("77"));
        QCOMPARE(fieldText(d, "nSVPV"), QStringLiteral("1000"));
        writePicture(d, QStringLiteral("pid-monitor"));

        // The PLC moves its output on; the field still shows 500 and is not written back.
        plc.setWord(REG_D, 117, 600);
        // Only nD1, nD7 and nSVPV change, every other field keeping what it showed, so the
        // register checks below tell which entries were written and with what.
        typeInto(d, "nD1", QStringLiteral("2.5"));
        typeInto(d, "nD7", QStringLiteral("0"));
        typeInto(d, "nSVPV", QStringLiteral("1200"));
        click(d, "writeplc");
        QTRY_COMPARE_WITH_TIMEOUT(plc.word(REG_D, 22), quint16(1200), 20000);
        // 2.5f is 0x40200000, so the high word 4020 lands in D103 and the low word 0 in D102.
        QTRY_COMPARE_WITH_TIMEOUT(plc.word(REG_D, 103), quint16(0x4020), 20000); // 2.5f high word
        QCOMPARE(plc.word(REG_D, 102), quint16(0));
        // D114 took the typed 0, while D115 to D117 keep the PLC's own values: D117 stays 600
        // although its field still showed 500.
        QCOMPARE(plc.word(REG_D, 114), quint16(0));
        QCOMPARE(plc.word(REG_D, 100), quint16(0xCCCD));
        QCOMPARE(plc.word(REG_D, 20), quint16(1234));
        QCOMPARE(plc.word(REG_D, 115), quint16(3));
        QCOMPARE(plc.word(REG_D, 116), quint16(7));
        QCOMPARE(plc.word(REG_D, 117), quint16(600));
        QVERIFY(m_fix.prompt.asked.isEmpty());

        // The trend program gets output 600, input 1234 and set value 1200 once refreshed.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            click(d, "readplc");
            return fieldText(d, "nD10") == QLatin1String("600") && fieldText(d, "nSVPV") == QLatin1String("1200");
        }()), 20000);
        // Every 16-byte block the program received must equal this one, since nothing changes
        // while it runs.
        const QByteArray block = QByteArray::fromHex("00001644" "00409a44" "00009644" "00000000");
        auto *trendTimer = child<QTimer>(d, "trendTimer");
        click(d, "check");
        // Waiting for three blocks shows the program was started, connected and fed repeatedly.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(rootFile("pidwatch.blocks")).size() >= 3 * 16, 20000);
        QVERIFY(trendTimer->isActive());
        QCOMPARE(trendTimer->interval(), 100);
        QByteArray got = fileBytes(rootFile("pidwatch.blocks"));
        QCOMPARE(got.size() % 16, 0);
        // The file holds whole blocks only, all identical.
        QCOMPARE(got, block.repeated(got.size() / 16));
        // The program writes one line holding its process id per start, so one line means one
        // start.
        peers = QString::fromLatin1(fileBytes(rootFile("pidwatch.pids"))).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(peers.size(), 1);

        // A press while the program runs starts nothing.
        click(d, "check");
        // 200 ms covers two trend periods, enough for a second start to show as a second line.
        QTest::qWait(200);
        QCOMPARE(QString::fromLatin1(fileBytes(rootFile("pidwatch.pids"))).count('\n'), 1);

        // The program ends: the blocks stop and the channel closes.
        QVERIFY(QFile(rootFile("pidwatch.stop")).open(QIODevice::WriteOnly));
        // pidwatch.stop, created just above, is the test's cue for the program to exit; after that
        // the dialog must stop its timer, drop its QLocalServer and leave the channel name
        // unserved.
        QTRY_VERIFY_WITH_TIMEOUT(!trendTimer->isActive(), 20000);
        QTRY_VERIFY(processGone(peers.at(0).toLongLong()));
        QTRY_VERIFY(!d->findChild<QLocalServer *>());
        QLocalSocket probe;
        probe.connectToServer(QPidMonitorDlg::trendChannelName());
        // The probe must fail to connect within a second, so no server holds the name.
        QVERIFY(!probe.waitForConnected(1000));

        // A second press starts it again under a new server.
        const qsizetype before = fileBytes(rootFile("pidwatch.blocks")).size();
        // Blocks are appended to the same file, so new ones are counted from the size before this
        // press; two more show the restarted program is fed.
        click(d, "check");
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(rootFile("pidwatch.blocks")).size() >= before + 2 * 16, 20000);
        got = fileBytes(rootFile("pidwatch.blocks"));
        QCOMPARE(got, block.repeated(got.size() / 16));
        peers = QString::fromLatin1(fileBytes(rootFile("pidwatch.pids"))).split('\n', Qt::SkipEmptyParts);
        // A second pid line is a second process, checked again after the dialog closes.
        QCOMPARE(peers.size(), 2);
        click(d, "close");
    };
    setEditMode(EDITMODE_MONITOR, false);
    // Opens the dialog as Enter on the box does in monitor mode; the call returns only after the
    // driver closed it with "close", hence Rejected.
    canvas->openValueDialog(box, false);
    QCOMPARE(m_fix.prompt.dialogs.size(), 1);
    QCOMPARE(m_fix.prompt.dialogs.at(0).className, QStringLiteral("QPidMonitorDlg"));
    QCOMPARE(m_fix.prompt.dialogs.at(0).result, int(QDialog::Rejected));
    // Closing the dialog ended the trend program it started.
    QCOMPARE(peers.size(), 2);
    QTRY_VERIFY(processGone(peers.at(1).toLongLong()));

    // The monitor timer stops before the link is asked to stop, and the thread gets up to 20 s to
    // finish before the backend is removed.
    m_fix.main()->monitorTimer->stop();
    link.requestMonitorStop();
    QVERIFY(link.wait(20000));
    installUsbBackend(nullptr);
}

void tst_monitordialogs::openedWithoutMonitoring()
{
    // No link is busy, so the dialog keeps the title and label texts it was built with, and
    // reading or writing fills nothing and asks nothing.
    QPidMonitorDlg pid(operands("K0,K1,D100,D20,D21,D22"), m_fix.canvas());
    pid.show();
    QCOMPARE(pid.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(child<QLabel>(&pid, "lIn")->text(), QStringLiteral("TextLabel"));
    click(&pid, "readplc");
    click(&pid, "writeplc");
    QVERIFY(fieldText(&pid, "nD0").isEmpty());
    QVERIFY(m_fix.prompt.asked.isEmpty());
    // Never shown, so isHidden tells only which widgets were hidden explicitly: the prompt line
    // is, the two edit fields are not.
    QPuloutMonitorDlg pulse(10512, operands("K1000,D10"), m_fix.canvas());
    QCOMPARE(pulse.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(!child<QLineEdit>(&pulse, "nOutRate")->isHidden());
    QVERIFY(!child<QLineEdit>(&pulse, "nScale")->isHidden());
    QVERIFY(child<QLineEdit>(&pulse, "prompt")->isHidden());
}

// Every sixth tick of the monitor timer merges the fourteen variables into the monitoring
// link's list (once each) and copies their values back after the link had time to fetch them.
void tst_monitordialogs::refreshOnEverySixthTick()
{
    QUSBThread::sharedState().busy = true;
    QPidMonitorDlg dialog(operands("K2,K0,D100,D20,D21,D22"), m_fix.canvas());
    QCOMPARE(child<QComboBox>(&dialog, "nModel")->currentText(), QStringLiteral("手动模式"));
    // The link's list starts with D8175 and the 32-bit D100 carrying its value, so the merge must
    // add the other thirteen and reuse D100.
    QVector<stGraphIOElemVar> head = monitoredValues().mid(0, 2); // D8175 and D100 with its value
    QUSBThread::setMonitorList(head);
    QTimer *timer = m_fix.main()->monitorTimer;
    QSignalSpy ticks(timer, &QTimer::timeout);
    timer->start(1);
    // Nothing is merged before the sixth tick; the size is checked only when exactly five ticks
    // were counted, since one more may come before stop.
    QTRY_COMPARE(ticks.size() >= 5, true);
    timer->stop();
    if (ticks.size() == 5)
        QCOMPARE(QUSBThread::monitorList().size(), 2);
    timer->start(1);
    // The thirteen added entries run in block order from index 2, D102, to index 14, D22.
    QTRY_COMPARE(QUSBThread::monitorList().size(), 2 + 13); // D100 was listed already
    const QVector<stGraphIOElemVar> list = QUSBThread::monitorList();
    QCOMPARE(list.at(2).nAddr, 102);
    QCOMPARE(list.at(14).nAddr, 22);
    // The values come back three ticks later.
    QTRY_VERIFY(([&] {
        // Pressed on every poll until the copy-back brings D100's 0.1 into nD0.
        click(&dialog, "readplc");
        return fieldText(&dialog, "nD0") == QLatin1String("0.1");
    }()));
    timer->stop();
    // D102 is listed but has no bytes yet, so nD1 shows nothing rather than 0.
    QVERIFY(fieldText(&dialog, "nD1").isEmpty()); // not fetched yet: no bytes
    // Only the busy USB link gets the variables; the serial link's list stays empty.
    QCOMPARE(QSerialPortThread::monitorList().size(), 0);
    // Another refresh adds nothing.
    timer->start(1);
    QTest::qWait(100);
    timer->stop();
    // A second merge finds all fourteen listed and adds no duplicates.
    QCOMPARE(QUSBThread::monitorList().size(), 15);
}

// The monitoring ends while the dialog is open: the refresh warns, and no refresh starts while
// that warning is open, however often the monitor timer ticks under it.
void tst_monitordialogs::noMonitoringLinkWarnsOnce()
{
    QUSBThread::sharedState().busy = true;
    QPidMonitorDlg dialog(operands("K0,K1,D100,D20,D21,D22"), m_fix.canvas());
    // busy is cleared after construction, so the dialog is set up but its refresh finds no
    // monitoring link.
    QUSBThread::sharedState().busy = false;
    QTimer *timer = m_fix.main()->monitorTimer;
    // The guard reinstalls the fixture's prompt on every way out of the test, including an early
    // return from a failed check inside the block.
    const auto reinstall = qScopeGuard([this] { PromptService::install(&m_fix.prompt); });
    {
        // Ticks under the open box: a timer does not fire again inside its own slot, so they
        // come as a second timer would bring them.
        ModalPrompt prompt([&] {
            // Twelve direct calls of the refresh slot give two refresh periods' worth of ticks
            // while the box is open; a second warning would show as nested.
            for (int tick = 0; tick < 12; ++tick)
                QMetaObject::invokeMethod(&dialog, "OnupdateElemAddr");
            QTest::qWait(20);
        });
        timer->start(1);
        // Exactly one warning is expected, asked with the dialog as parent.
        QTRY_COMPARE(prompt.asked.size(), 1);
        timer->stop();
        QCOMPARE(prompt.nested, 0);
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked.at(0).title, kWarnTitle);
        QCOMPARE(prompt.asked.at(0).text, kNoMonitor);
        QCOMPARE(prompt.parents.at(0), &dialog);
    }
    PromptService::install(&m_fix.prompt);
    // No refresh merged anything, so neither link's list was filled.
    QVERIFY(QUSBThread::monitorList().isEmpty());
    QVERIFY(QSerialPortThread::monitorList().isEmpty());
}

void tst_monitordialogs::writeChecks_data()
{
    QTest::addColumn<QString>("out");       // the "OUT:" operand
    QTest::addColumn<QString>("field");     // typed into
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");   // the field focused after "数值输入错误！"; "" none
    QTest::addColumn<QString>("written");   // the write of that field's entry
    // written is one entry's write in takeWrites' form; the other ten writes of an accepted row
    // are checked by address only.
    QTest::newRow("float 0.1") << "D21" << "nD0" << "0.1" << "" << "D100=cccd3dcc";
    QTest::newRow("direction -1") << "D21" << "nD7" << "-1" << "" << "D114=ffff";
    QTest::newRow("set value 3.9") << "D21" << "nSVPV" << "3.9" << "" << "D22=0003";
    QTest::newRow("set value 65535") << "D21" << "nSVPV" << "65535" << "" << "D22=ffff";
    QTest::newRow("set value 70000") << "D21" << "nSVPV" << "70000" << "nSVPV" << "";
    // -32769 is below the signed word range and refused like 70000 above the unsigned one.
    QTest::newRow("input -32769") << "D21" << "nIn" << "-32769" << "nIn" << "";
    QTest::newRow("gain not a number") << "D21" << "nD0" << "x" << "nD0" << "";
    QTest::newRow("empty sampling time") << "D21" << "nD4" << "" << "nD4" << "";
    // A Y output is written as a single byte.
    QTest::newRow("output bit 1") << "Y5" << "nOut" << "1" << "" << "Y5=01";
    QTest::newRow("output bit letter") << "Y5" << "nOut" << "a" << "nOut" << "";
}

// A write queues the entries the user can edit, in order, on the monitoring link; the PLC's
// own (auto-tuning state, tuning samples, PID output) are not written back. A field that is no
// number, or a word out of range, stops the write with "数值输入错误！" and its focus.
void tst_monitordialogs::writeChecks()
{
    QFETCH(QString, out);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, written);
    // Refreshed first so every field holds a value and only the typed field differs from what was
    // read.
    std::unique_ptr<QPidMonitorDlg> dialog = refreshedPidMonitor(out);
    QVERIFY(dialog);
    typeInto(dialog.get(), qPrintable(field), text);
    click(dialog.get(), "writeplc");
    const QStringList writes = takeWrites(QUSBThread::sharedState());
    if (!refused.isEmpty()) {
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.at(0).title, kWarnTitle);
        QCOMPARE(m_fix.prompt.asked.at(0).text, kInputError);
        QCOMPARE(dialog->focusWidget(), child<QLineEdit>(dialog.get(), qPrintable(refused)));
        // The refused field holds the typed text selected so it can be retyped; for the empty
        // field both are empty.
        QCOMPARE(child<QLineEdit>(dialog.get(), qPrintable(refused))->selectedText(), text);
        QVERIFY(writes.isEmpty());
        return;
    }
    QVERIFY(m_fix.prompt.asked.isEmpty());
    // Eleven writes: the seven 32-bit entries D100 to D112, the word D114, then IN, OUT and SV;
    // index 9, the OUT operand, varies by row and is not checked by name.
    QCOMPARE(writes.size(), 11);
    QVERIFY(writes.contains(written));
    QCOMPARE(writes.at(0).section('=', 0, 0), QStringLiteral("D100"));
    QCOMPARE(writes.at(7).section('=', 0, 0), QStringLiteral("D114"));
    QCOMPARE(writes.at(8).section('=', 0, 0), QStringLiteral("D20"));
    QCOMPARE(writes.at(10).section('=', 0, 0), QStringLiteral("D22"));
    for (const QString &w : writes)
        QVERIFY2(!w.startsWith("D115") && !w.startsWith("D116") && !w.startsWith("D117"), qPrintable(w));
}

// Only the started trend program is served: a client of its own gets nothing and is closed,
// before the program runs and while it does.
void tst_monitordialogs::foreignClientGetsNothing()
{
    std::unique_ptr<QPidMonitorDlg> dialog = refreshedPidMonitor();
    QVERIFY(dialog);
    QFile::remove(rootFile("pidwatch.blocks"));
    // The foreign client connects right after the press, while the program is still starting.
    click(dialog.get(), "check");
    QLocalSocket foreign;
    foreign.connectToServer(QPidMonitorDlg::trendChannelName());
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(rootFile("pidwatch.blocks")).size() >= 2 * 16, 20000);
    // The server closes the foreign client without sending it anything, while blocks keep reaching
    // the started program.
    QTRY_COMPARE(foreign.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(foreign.bytesAvailable(), qint64(0));
    QLocalSocket late;
    // A client arriving while the program runs is dropped the same way, and blocks keep coming
    // after it.
    late.connectToServer(QPidMonitorDlg::trendChannelName());
    const qsizetype before = fileBytes(rootFile("pidwatch.blocks")).size();
    QTRY_COMPARE(late.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(late.bytesAvailable(), qint64(0));
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(rootFile("pidwatch.blocks")).size() >= before + 16, 20000);
    // pidwatch.pids is not removed in this test, so its last line is the program this press
    // started.
    const qint64 peer = QString::fromLatin1(fileBytes(rootFile("pidwatch.pids"))).split('\n', Qt::SkipEmptyParts).last().toLongLong();
    // Destroying the dialog must end that program.
    dialog.reset();
    QTRY_VERIFY(processGone(peer));
}

void tst_monitordialogs::trendProgramAbsent()
{
    std::unique_ptr<QPidMonitorDlg> dialog = refreshedPidMonitor();
    QVERIFY(dialog);
    const QString peer = rootFile(QStringLiteral("pidwatch.exe"));
    // With the program renamed away, "check" starts nothing, asks nothing and leaves the trend
    // timer off, while reading still works.
    QVERIFY(QFile::rename(peer, peer + ".away"));
    click(dialog.get(), "check");
    QTest::qWait(100);
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QVERIFY(!child<QTimer>(dialog.get(), "trendTimer")->isActive());
    click(dialog.get(), "readplc");
    QCOMPARE(fieldText(dialog.get(), "nD10"), QStringLiteral("500"));
    // Renamed back so later tests find the program.
    QVERIFY(QFile::rename(peer + ".away", peer));
}

void tst_monitordialogs::pulseRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("groups");  // shown of groupBox, groupBox_2, groupBox_3
    QTest::addColumn<QString>("label");   // texts of `label` and `label_3`
    QTest::addColumn<QString>("label3");
    QTest::addColumn<QStringList>("fields"); // nOutRate, nScale, nOutRate_2: text, "!" disabled
    const QString rate = QStringLiteral("输出频率：");
    const QString ramp = QStringLiteral("加减速时间(ms)：");
    QTest::newRow("PLSF") << 10510 << "D0" << "100" << rate << ramp << QStringList{"", "", ""};
    // A K operand fills its field and disables it; the 32-bit "K5000:4" shows as K5000.
    QTest::newRow("DPLSF constant") << 10501 << "K5000:4" << "100" << rate << ramp << QStringList{"K5000!", "", ""};
    QTest::newRow("PWM") << 10511 << "D0,K50" << "110" << rate << ramp << QStringList{"", "K50!", ""};
    QTest::newRow("PLSY") << 10512 << "K1000,D10" << "101" << rate << "输出脉冲数:" << QStringList{"K1000!", "", ""};
    QTest::newRow("PLSR") << 10513 << "D0,K100,D4" << "001" << rate << ramp << QStringList{"", "", "K100!"};
    QTest::newRow("DPLSA") << 10522 << "D0:4,D2" << "001" << rate << ramp << QStringList{"", "", ""};
    QTest::newRow("ZRN") << 10508 << "D0,D1,X0" << "101" << "爬行速度:" << "回归速度:" << QStringList{"", "", ""};
    QTest::newRow("ZRNR") << 10539 << "K10,K20" << "101" << "爬行速度:" << "回归速度:" << QStringList{"K10!", "", "K20!"};
    // An H operand shows as four hex digits, so H10 appears as H0010.
    QTest::newRow("DRVI") << 10517 << "D0,H10" << "101" << "脉冲输出数:" << "输出频率:" << QStringList{"", "", "H0010!"};
    QTest::newRow("HMIBLOCK constant") << 10537 << "K7" << "001" << rate << "起始地址:" << QStringList{"", "", ""};
    QTest::newRow("FOLLOW") << 10538 << "D30" << "001" << rate << "起始地址:" << QStringList{"", "", ""};
    QTest::newRow("EPLSR") << 10540 << "D30" << "001" << rate << "起始地址:" << QStringList{"", "", ""};
    // These codes take no parameters: all three groups hide and only the prompt line shows.
    for (int code : {10506, 10507, 10527, 10528, 10541, 10549, 10500})
        QTest::newRow(qPrintable(QStringLiteral("no parameters %1").arg(code)))
            << code << "K1" << "000" << rate << ramp << QStringList{"", "", ""};
}

// The instruction decides the groups, labels and constant fields; instructions without
// parameters show only the prompt line and no "写入".
void tst_monitordialogs::pulseRows()
{
    QFETCH(int, code);
    QFETCH(QString, ops);
    QFETCH(QString, groups);
    QFETCH(QString, label);
    QFETCH(QString, label3);
    QFETCH(QStringList, fields);
    // A busy link makes the dialog set itself up as in monitor mode.
    QUSBThread::sharedState().busy = true;
    QPuloutMonitorDlg dialog(code, operands(ops), m_fix.canvas());
    // Shown so isVisible reflects which groups the instruction chose.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("脉冲输出"));
    const char *boxes[] = {"groupBox", "groupBox_2", "groupBox_3"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QGroupBox>(&dialog, boxes[i])->isVisible(), groups.at(i) == '1');
    QCOMPARE(child<QLabel>(&dialog, "label")->text(), label);
    QCOMPARE(child<QLabel>(&dialog, "label_3")->text(), label3);
    const char *edits[] = {"nOutRate", "nScale", "nOutRate_2"};
    for (int i = 0; i < 3; ++i) {
        auto *edit = child<QLineEdit>(&dialog, edits[i]);
        const bool disabled = fields.at(i).endsWith('!');
        // A disabled field shows its constant with the "!" mark removed from the expected text.
        QCOMPARE(edit->text(), disabled ? fields.at(i).chopped(1) : fields.at(i));
        QCOMPARE(edit->isEnabled(), !disabled);
    }
    const bool none = groups == QLatin1String("000");
    auto *prompt = child<QLineEdit>(&dialog, "prompt");
    QCOMPARE(prompt->isVisible(), none);
    // The prompt text is set for every instruction; only its visibility depends on having no
    // parameters.
    QCOMPARE(prompt->text(), QStringLiteral("          该指令无参数可修改"));
    QCOMPARE(child<QPushButton>(&dialog, "Write")->isVisible(), !none);
    // With something to write, focus starts on "Write".
    if (!none)
        QCOMPARE(dialog.focusWidget(), child<QPushButton>(&dialog, "Write"));
    if (code == 10512)
        writePicture(&dialog, QStringLiteral("pulse-monitor-plsy"));
    if (code == 10506)
        writePicture(&dialog, QStringLiteral("pulse-monitor-no-parameters"));
}

void tst_monitordialogs::pulseWrites_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QStringList>("typed");  // into nOutRate, nScale, nOutRate_2 (when enabled)
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("warnings");
    QTest::newRow("PLSY 500") << 10512 << "K1000,D10" << QStringList{"", "", "500"} << QStringList{"D10=01f4"} << 0;
    QTest::newRow("PLSF 70000") << 10510 << "D0" << QStringList{"70000", "", ""} << QStringList{} << 1;
    // 70000 fits the 32-bit register and is written low word first.
    QTest::newRow("DPLSF 70000") << 10501 << "D0:4" << QStringList{"70000", "", ""} << QStringList{"D0=11700001"} << 0;
    QTest::newRow("DRVI -5") << 10517 << "K100,D2" << QStringList{"", "", "-5"} << QStringList{"D2=fffb"} << 0;
    QTest::newRow("PLSR -5") << 10513 << "D0,D2,D4" << QStringList{"", "", "-5"} << QStringList{} << 1;
    QTest::newRow("PWM two letters") << 10511 << "D0,D1" << QStringList{"a", "b", ""} << QStringList{} << 2;
    QTest::newRow("PWM both") << 10511 << "D0,D1" << QStringList{"1000", "50", ""} << QStringList{"D0=03e8", "D1=0032"} << 0;
    QTest::newRow("constants only") << 10512 << "K1000,K20" << QStringList{"", "", ""} << QStringList{} << 0;
    // The field for the constant K7 is disabled, so the typed 12 does not reach it and nothing is
    // written.
    QTest::newRow("HMIBLOCK constant") << 10537 << "K7" << QStringList{"", "", "12"} << QStringList{} << 0;
    QTest::newRow("HMIBLOCK register") << 10537 << "D7" << QStringList{"", "", "-12"} << QStringList{"D7=fff4"} << 0;
}

void tst_monitordialogs::pulseWrites()
{
    QFETCH(int, code);
    QFETCH(QString, ops);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, writes);
    QFETCH(int, warnings);
    QUSBThread::sharedState().busy = true;
    QPuloutMonitorDlg dialog(code, operands(ops), m_fix.canvas());
    dialog.show();
    // Waits until exposed so typed keys and clicks reach the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const char *edits[] = {"nOutRate", "nScale", "nOutRate_2"};
    for (int i = 0; i < 3; ++i) {
        // Fields left "" are not touched and keep whatever the dialog put in them.
        if (!typed.at(i).isEmpty())
            typeInto(&dialog, edits[i], typed.at(i));
    }
    click(&dialog, "Write");
    // Writes are compared in order: PWM writes D0 before D1.
    QCOMPARE(takeWrites(QUSBThread::sharedState()), writes);
    // Each refused field warns once, so PWM with two letters warns twice and writes nothing.
    QCOMPARE(m_fix.prompt.asked.size(), warnings);
    for (const PromptMessage &box : std::as_const(m_fix.prompt.asked)) {
        QCOMPARE(box.title, kWarnTitle);
        QCOMPARE(box.text, kInputError);
    }
    // Writing leaves the dialog open; only "Close" ends it, with Accepted.
    QVERIFY(dialog.isVisible());
    // Nothing goes to the serial link while the USB link is the busy one.
    QVERIFY(takeWrites(QSerialPortThread::sharedState()).isEmpty());
    click(&dialog, "Close");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_monitordialogs)
#include "tst_monitordialogs.moc"

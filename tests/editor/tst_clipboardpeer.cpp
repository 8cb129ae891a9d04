// The editor's clipboard item seen by another process: the suite starts its own X server
// (Xvfb) and runs on the xcb platform; xclip reads a copy byte for byte, and a payload xclip
// offers is pasted, or refused when damaged. Without Xvfb or xclip the cases are skipped.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QUndoStack>
#include <QtTest>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "app/MainWindow.h"
#include "editor/EditorClipboard.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// An X server of the suite's own, on the first free display.
class XServer
{
public:
    XServer()
    {
        // A server that could not take its display (another one starting at the same time)
        // is replaced by a new one.
        for (int attempt = 0; attempt < 3 && display.isEmpty(); ++attempt)
            start();
    }
    ~XServer() { stop(); }

    QByteArray display;

private:
    void start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int fds[2];
        if (xvfb.isEmpty() || pipe(fds) != 0)
            return;
        const QByteArray program = xvfb.toLocal8Bit();
        const QByteArray fd = QByteArray::number(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0",
                  "1280x1024x24", "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        char buf[16] = {};
        if (m_pid > 0 && poll(&p, 1, 20000) == 1) {
            const ssize_t n = read(fds[0], buf, sizeof buf - 1);
            if (n > 0)
                display = ":" + QByteArray(buf, int(n)).trimmed();
        }
        close(fds[0]);
        const QByteArray socket = "/tmp/.X11-unix/X" + display.mid(1);
        if (display.isEmpty() || waitpid(m_pid, nullptr, WNOHANG) != 0 || access(socket.constData(), F_OK) != 0
            || !acceptsClients()) {
            display.clear();
            stop();
        }
    }
    // A client connects: the server that reported its display is still serving it (the xcb
    // platform aborts the whole suite when it cannot connect).
    bool acceptsClients() const
    {
        xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
        const bool ok = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        return ok;
    }
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
};

const QString kProgram = QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
                                        ".       LD:X002   . . . . . . . .\n\n"
                                        ". . . . . . . . . .");

} // namespace

class TestClipboardPeer : public QObject
{
    Q_OBJECT

public:
    bool onX = false;

private:
    EditorFixture m_fix;
    QProcess *m_owner = nullptr; // xclip offering a payload

    // Runs xclip to its end while the event loop keeps serving the clipboard.
    static void readWithXclip(QByteArray *out, bool *ok)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t",
                                              EditorClipboard::formatName(), "-o"});
        *ok = xclip.waitForStarted(10000);
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 20000);
        *ok = *ok && xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0;
        *out = xclip.readAllStandardOutput();
    }
    void offerWithXclip(const QByteArray &bytes)
    {
        stopOwner();
        m_owner = new QProcess;
        m_owner->start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t",
                                                 EditorClipboard::formatName(), "-i", "-quiet"});
        QVERIFY(m_owner->waitForStarted(10000));
        m_owner->write(bytes);
        m_owner->closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(EditorClipboard::payload() == bytes, 20000);
    }
    void stopOwner()
    {
        if (!m_owner)
            return;
        m_owner->kill();
        m_owner->waitForFinished(10000);
        delete m_owner;
        m_owner = nullptr;
    }
    QString programText() const { return ::programText(m_fix.program()); }

private slots:
    void initTestCase()
    {
        if (!onX || QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            QSKIP("needs Xvfb and xclip");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup()
    {
        stopOwner();
        m_fix.reset();
    }

    // A cell copy read by xclip in its own process is the payload, byte for byte.
    void copyReadByXclip()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, kProgram));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 0));
        QTest::keyClick(m_fix.canvas(), Qt::Key_Right, Qt::ShiftModifier);
        m_fix.canvas()->elemCopy_ascend();
        const QByteArray expected = EditorClipboard::writeCells({m_fix.cell(0, 0, 0), m_fix.cell(0, 0, 1)}, {});
        bool ok = false;
        QByteArray read;
        readWithXclip(&read, &ok);
        QVERIFY(ok);
        QCOMPARE(read.toHex(' '), expected.toHex(' '));
    }

    // A payload xclip offers is pasted; a damaged one changes nothing.
    void pasteFromXclip()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, kProgram));
        const QByteArray payload = EditorClipboard::writeCells({m_fix.cell(0, 0, 0), m_fix.cell(0, 0, 1)}, {});
        QGuiApplication::clipboard()->clear();
        const QString before = programText();
        offerWithXclip(payload.left(payload.size() - 3));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(1, 0, 4));
        m_fix.canvas()->paste_ascend();
        QCOMPARE(programText(), before);
        QCOMPARE(m_fix.main()->undoStack->count(), 0);

        offerWithXclip(payload);
        m_fix.canvas()->paste_ascend();
        QCOMPARE(networkText(m_fix.program()->networkAt(1000)),
                 QStringLiteral(". . . . LD:X000 LDI:X001 . . . ."));
        QCOMPARE(m_fix.main()->undoStack->count(), 1);
    }
};

int main(int argc, char **argv)
{
    XServer server;
    if (!server.display.isEmpty()) {
        qputenv("DISPLAY", server.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestClipboardPeer test;
        test.onX = !server.display.isEmpty();
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_clipboardpeer.moc"

// Undo and redo after a hand-over, through the host link: the host's commands arrive over a
// pipe through the reader thread, the messages leave over another through the writer thread,
// as on standard input and output. An undo that changes a program after the host took the
// project ("ZEL2") marks it modified and tells the host ("ZEL9"); closing then hands the
// project over ("ZELC" with the stream the undo left) before "ENDZEL".

#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "app/ProcessCommunicationReadThread.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/MainWindowDriver.h"

using namespace ladder_test;

namespace {

struct Pipe
{
    int r = -1;
    int w = -1;
    Pipe()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            r = fds[0];
            w = fds[1];
        }
    }
    ~Pipe()
    {
        for (int fd : {r, w})
            if (fd >= 0)
                ::close(fd);
    }
};

} // namespace

class TestHostLinkUndo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    Pipe m_commands; // host to IDE
    Pipe m_messages; // IDE to host
    std::unique_ptr<PipeHostLinkWriter> m_writer;
    EditorFixture m_fix;

    MainWindow *main() const { return m_fix.main(); }

    // What the host reads once every message sent so far has left.
    QByteArray received()
    {
        HostLinkWriter::current().drain(5000);
        QByteArray bytes;
        char buffer[65536];
        pollfd fd{m_messages.r, POLLIN, 0};
        while (::poll(&fd, 1, 50) > 0) {
            const ssize_t n = ::read(m_messages.r, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, int(n));
        }
        return bytes;
    }
    // A command written by the host, waited for until its reply is complete.
    QByteArray command(const QByteArray &code, const QByteArray &replyEnd)
    {
        if (::write(m_commands.w, code.constData(), size_t(code.size())) != code.size())
            return QByteArray();
        QByteArray reply;
        // A reply cut short comes back as it is, and the caller's comparison names it.
        static_cast<void>(QTest::qWaitFor([&] {
            reply += received();
            return reply.endsWith(replyEnd);
        }, 10000));
        return reply;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid() && m_commands.r >= 0 && m_messages.r >= 0);
        setDataRoot(m_root.path());
        m_writer = std::make_unique<PipeHostLinkWriter>(m_messages.w);
        HostLinkWriter::install(m_writer.get());
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_fix.reset();
        HostLinkWriter::install(nullptr);
        m_writer.reset();
        setDataRoot(QString());
    }

    // A network inserted (F11), the host saves, Ctrl+Z: "ZEL9"; the window closes: the project
    // without the network ("ZELC" and the stream of the first hand-over), then "ENDZEL".
    void undoAfterHandOver()
    {
        QString error;
        QVERIFY2(m_fix.openProject({QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")}, &error),
                 qPrintable(error));
        ProcessCommunicationReadThread reader(nullptr, m_commands.r);
        connect(&reader, &ProcessCommunicationReadThread::ProcessReadData, main(),
                &MainWindow::readdataOfServer);
        reader.running = true;
        reader.start();
        received();

        const QByteArray first = command("ZEL2", "ZEL2");
        QVERIFY(first.startsWith("ZELC"));
        const QByteArray before = first.mid(4, first.size() - 8); // the stream of the project
        QVERIFY(main()->isSaved);

        QPaintrArea *canvas = main()->currentProgram->canvas();
        const int networks = canvas->ladder()->networkCount;
        activate(main());
        const GraphIOElemBase *cell = canvas->ladder()->networkAt(0)->firstRow->firstCell;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(cell->posX + 5, cell->posY + 5));
        QTest::keyClick(canvas, Qt::Key_F11);
        QCOMPARE(canvas->ladder()->networkCount, networks + 1);
        QCOMPARE(received(), QByteArray("ZEL9"));

        const QByteArray second = command("ZEL2", "ZEL2");
        QVERIFY(second.startsWith("ZELC"));
        QVERIFY(second.mid(4, second.size() - 8) != before);
        QVERIFY(main()->isSaved);

        pressShortcut(main(), main()->undoAction);
        QCOMPARE(canvas->ladder()->networkCount, networks);
        QVERIFY(!main()->isSaved);
        QCOMPARE(received(), QByteArray("ZEL9"));
        // The redo changes the program back: modified still, nothing more to tell.
        pressShortcut(main(), main()->redoAction);
        QCOMPARE(canvas->ladder()->networkCount, networks + 1);
        pressShortcut(main(), main()->undoAction);
        QCOMPARE(received(), QByteArray());

        QVERIFY(main()->close());
        const QByteArray last = received();
        QVERIFY(last.startsWith("ZELC"));
        QVERIFY(last.endsWith("ENDZEL"));
        QVERIFY(last.mid(4, last.size() - 10) == before);
        QVERIFY(reader.stop());
    }
};

QTEST_MAIN(TestHostLinkUndo)
#include "tst_hostlinkundo.moc"

// The host link's two threads over real pipes: what one read hands over, the reader's end and
// stop, the writer's order, pauses and byte-exact blocks, a message queued as the writer ends,
// a host that has closed its end, and the writer seam with its debug lines.

#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/ProcessCommunicationReadThread.h"
#include "app/ProcessCommunicationWriteThread.h"
#include "common/Clock.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Both ends of a pipe, closed when done.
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
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (r >= 0)
            ::close(r);
        r = -1;
    }
    void closeWrite()
    {
        if (w >= 0)
            ::close(w);
        w = -1;
    }
    void write(const QByteArray &bytes) const
    {
        QCOMPARE(::write(w, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // The bytes the pipe holds now.
    QByteArray takeAll() const
    {
        int n = 0;
        ::ioctl(r, FIONREAD, &n);
        QByteArray bytes(n, Qt::Uninitialized);
        return bytes.left(qMax<ssize_t>(0, ::read(r, bytes.data(), size_t(n))));
    }
};

int bytesHeld(int fd)
{
    int n = 0;
    ::ioctl(fd, FIONREAD, &n);
    return n;
}

// Installs a clock while it lives.
struct ClockScope
{
    explicit ClockScope(Clock *clock) { Clock::install(clock); }
    ~ClockScope() { Clock::install(nullptr); }
};

// An instant clock that notes every pause: its length and how many bytes the host's end of the
// pipe held when it began.
class PacingClock : public InstantClock
{
public:
    explicit PacingClock(int hostFd) : m_hostFd(hostFd) {}

    void sleepMs(int ms) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_pauses.append({ms, bytesHeld(m_hostFd)});
        }
        InstantClock::sleepMs(ms);
    }
    QList<QPair<int, int>> pauses() const
    {
        QMutexLocker lock(&m_mutex);
        return m_pauses;
    }

private:
    const int m_hostFd;
    mutable QMutex m_mutex;
    QList<QPair<int, int>> m_pauses;
};

// Collects the reader's blocks in the GUI thread.
struct BlockSink
{
    QObject context;
    QByteArrayList blocks;
    bool allInGuiThread = true;

    void listenTo(ProcessCommunicationReadThread &reader)
    {
        QObject::connect(&reader, &ProcessCommunicationReadThread::ProcessReadData, &context,
                         [this](const QByteArray &block) {
                             blocks.append(block);
                             allInGuiThread &= QThread::currentThread() == context.thread();
                         });
    }
};

void startReading(ProcessCommunicationReadThread &reader)
{
    reader.running = true;
    reader.start();
}

// Points fd 1 or fd 2 at a pipe while it lives.
class Redirect
{
public:
    Redirect(int fd, int to) : m_fd(fd), m_saved(::dup(fd)) { ::dup2(to, fd); }
    ~Redirect()
    {
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
    }

private:
    int m_fd;
    int m_saved;
};

} // namespace

class TestHostLinkThreads : public QObject
{
    Q_OBJECT

private slots:
    // One read is one block: at most 1024 bytes, cut before its first NUL; a read that returns
    // nothing hands nothing over, and the end of the input ends the reader instead of spinning.
    void readerHandsOverWhatOneReadReturns_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArrayList>("blocks");

        QTest::newRow("one command") << QByteArray("ZEL2") << QByteArrayList{"ZEL2"};
        QTest::newRow("1500 bytes") << QByteArray(1500, 'a')
                                    << QByteArrayList{QByteArray(kHostBlockSize, 'a'),
                                                      QByteArray(476, 'a')};
        QTest::newRow("bytes after a NUL lost") << QByteArray("ZEL2\0ZEL3", 9)
                                                << QByteArrayList{"ZEL2"};
        QTest::newRow("NUL first") << QByteArray("\0ZEL2", 5) << QByteArrayList{QByteArray()};
        QTest::newRow("raw bytes") << QByteArray("\r\n\xff\x0a") << QByteArrayList{"\r\n\xff\x0a"};
        QTest::newRow("no input") << QByteArray() << QByteArrayList{};
    }

    void readerHandsOverWhatOneReadReturns()
    {
        QFETCH(QByteArray, input);
        Pipe pipe;
        pipe.write(input);
        pipe.closeWrite();

        ProcessCommunicationReadThread reader(nullptr, pipe.r);
        BlockSink sink;
        sink.listenTo(reader);
        startReading(reader);
        QVERIFY(reader.wait(5000));
        QCoreApplication::processEvents();
        QTEST(sink.blocks, "blocks");
        QVERIFY(sink.allInGuiThread);
    }

    // Commands written apart arrive one by one, in order; a reader waiting for input stops at
    // once, reads nothing after that, and a new start reads what came meanwhile.
    void idleReaderStopsAndStartsAgain()
    {
        Pipe pipe;
        ProcessCommunicationReadThread reader(nullptr, pipe.r);
        BlockSink sink;
        sink.listenTo(reader);
        startReading(reader);

        const QByteArrayList commands{"ZEL60006HMK102", "ZEL2", "ZEL8"};
        for (int i = 0; i < commands.size(); ++i) {
            pipe.write(commands.at(i));
            QTRY_COMPARE(sink.blocks.size(), i + 1);
        }
        QCOMPARE(sink.blocks, commands);

        QVERIFY(reader.stop(2000));
        QVERIFY(reader.isFinished());
        pipe.write("ZEL3");
        QTest::qWait(20);
        QCOMPARE(sink.blocks.size(), commands.size());

        startReading(reader);
        QTRY_COMPARE(sink.blocks.size(), commands.size() + 1);
        QCOMPARE(sink.blocks.last(), QByteArray("ZEL3"));
        QVERIFY(reader.stop(2000));
    }

    // Messages go out in queue order, each as exactly its bytes (a line feed stays a lone 0x0A),
    // each followed by a 100 ms pause that begins once the whole message is on the pipe; an empty
    // message writes nothing but still costs its pause.
    void writerKeepsOrderAndPauses_data()
    {
        QTest::addColumn<QByteArrayList>("messages");

        QTest::newRow("stream, reply, closing")
            << QByteArrayList{QByteArray(HostCode::ProjectStream) + QByteArray(3000, '\x5a'),
                              HostCode::HandOver, HostCode::Closed};
        QTest::newRow("empty message") << QByteArrayList{HostCode::CompileDone, QByteArray(),
                                                         HostCode::CompileFailed};
        QTest::newRow("line feeds") << QByteArrayList{"\n", "a\nb\r\n", "\x0a\x0a"};
    }

    void writerKeepsOrderAndPauses()
    {
        QFETCH(QByteArrayList, messages);
        Pipe pipe;
        PacingClock clock(pipe.r);
        ClockScope scope(&clock);
        ProcessCommunicationWriteThread writer(pipe.w);
        for (const QByteArray &m : messages)
            writer.enqueue(m);
        QVERIFY(writer.drain(5000));

        QCOMPARE(pipe.takeAll(), messages.join());
        QList<QPair<int, int>> expected;
        int written = 0;
        for (const QByteArray &m : messages)
            expected.append({ProcessCommunicationWriteThread::kMessagePauseMs, written += m.size()});
        QCOMPARE(clock.pauses(), expected);
        QCOMPARE(writer.pendingCount(), 0);
    }

    // Each message is queued the moment the one before has left (the writer pausing or looking
    // at its queue) or the moment the writer has found its queue empty (its thread ending):
    // none is left behind.
    void messageQueuedAsTheWriterEnds()
    {
        Pipe pipe;
        InstantClock clock;
        ClockScope scope(&clock);
        ProcessCommunicationWriteThread writer(pipe.w);
        QByteArray expected;
        for (int i = 0; i < 300; ++i) {
            const QByteArray message = QByteArray::number(i) + ';';
            writer.enqueue(message);
            expected += message;
            const auto left = [&] {
                return i % 2 ? !writer.isWriterActive() : writer.pendingCount() == 0;
            };
            QDeadlineTimer deadline(5000);
            while (!left() && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            QVERIFY2(left(), QByteArray::number(i));
        }
        QVERIFY(writer.drain(5000));
        QCOMPARE(pipe.takeAll(), expected);
    }

    // A message larger than the pipe, on an output that takes part of it at a time, arrives
    // whole and in place.
    void largeMessageInPartialWrites()
    {
        Pipe pipe;
        QVERIFY(::fcntl(pipe.w, F_SETFL, O_NONBLOCK) == 0);
        InstantClock clock;
        ClockScope scope(&clock);
        ProcessCommunicationWriteThread writer(pipe.w);
        QByteArray big(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 + (i >> 12));
        writer.enqueue(big);
        writer.enqueue(HostCode::HandOver);

        QByteArray got;
        char chunk[3000];
        while (got.size() < big.size() + 4) {
            const ssize_t n = ::read(pipe.r, chunk, sizeof chunk);
            QVERIFY(n > 0);
            got.append(chunk, n);
        }
        QVERIFY(writer.drain(5000));
        QCOMPARE(got.size(), big.size() + 4);
        QVERIFY(got == big + HostCode::HandOver);
    }

    // A host that has closed its end: every message is dropped, the writer goes on and ends,
    // and the process is not killed by SIGPIPE (whose default action is restored here).
    void hostEndClosed()
    {
        const auto oldAction = std::signal(SIGPIPE, SIG_DFL);
        Pipe pipe;
        pipe.closeRead();
        InstantClock clock;
        ClockScope scope(&clock);
        ProcessCommunicationWriteThread writer(pipe.w);
        QVERIFY(!writer.writeStdoutBlock(HostCode::CompileDone));
        writer.enqueue(HostCode::CompileDone);
        writer.enqueue(HostCode::Closed);
        QVERIFY(writer.drain(5000));
        QCOMPARE(writer.pendingCount(), 0);
        QCOMPARE(clock.sleptMs(), 2 * ProcessCommunicationWriteThread::kMessagePauseMs);
        sigset_t pending;
        sigpending(&pending);
        QVERIFY(!sigismember(&pending, SIGPIPE));
        std::signal(SIGPIPE, oldAction);
    }

    // Every message leaves through sendToHost(): a recording writer keeps them, and the debug
    // line names the code and the length.
    void sendToHostReachesTheInstalledWriter()
    {
        RecordingHostLinkWriter recording;
        HostLinkWriter::install(&recording);
        const QByteArray stream = QByteArray(HostCode::ProjectStream) + "\x78\x56\x34\x12pw";
        QTest::ignoreMessage(QtDebugMsg, "SendDataToMainProcess = \"ZELC\" (10 bytes)");
        QTest::ignoreMessage(QtDebugMsg, "SendDataToMainProcess = \"ZEL2\" (4 bytes)");
        sendToHost(stream);
        sendToHost(HostCode::HandOver);
        HostLinkWriter::install(nullptr);
        QCOMPARE(recording.messages(), (QByteArrayList{stream, HostCode::HandOver}));
    }

    // On standard output the host gets exactly the messages; the debug lines go to standard
    // error and never show a message's payload (the project stream holds passwords).
    void debugOutputNeverReachesStandardOutput()
    {
        Pipe out, err;
        InstantClock clock;
        ClockScope scope(&clock);
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        const QByteArray stream = QByteArray(HostCode::ProjectStream) + "secret-password";
        {
            Redirect toOut(STDOUT_FILENO, out.w);
            Redirect toErr(STDERR_FILENO, err.w);
            PipeHostLinkWriter writer(STDOUT_FILENO);
            HostLinkWriter::install(&writer);
            sendToHost(stream);
            sendToHost(HostCode::Closed);
            HostLinkWriter::install(nullptr);
            QVERIFY(writer.drain(5000));
        }
        qInstallMessageHandler(testHandler);
        QLoggingCategory::setFilterRules(QString());

        QCOMPARE(out.takeAll(), stream + HostCode::Closed);
        const QByteArray debug = err.takeAll();
        QVERIFY2(debug.contains("SendDataToMainProcess = \"ZELC\" (19 bytes)"), debug);
        QVERIFY2(debug.contains("SendDataToMainProcess = \"ENDZEL\" (6 bytes)"), debug);
        QVERIFY(!debug.contains("secret"));
    }
};

QTEST_GUILESS_MAIN(TestHostLinkThreads)
#include "tst_hostlinkthreads.moc"

// The host link's writer with a large project stream: from queueing a 60 MB message until the
// host's end of a pipe has received its last byte, against writing the same bytes to a file.
// Target: the pipe within 1.5 times the plain file write.
#include "app/ProcessCommunicationWriteThread.h"
#include "common/Clock.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kStreamBytes = 60 * 1024 * 1024;

const QByteArray &projectStream()
{
    static const QByteArray bytes = [] {
        QByteArray b(kStreamBytes, Qt::Uninitialized);
        for (qsizetype i = 0; i < b.size(); ++i)
            b[i] = char(i * 131 + (i >> 10));
        return b;
    }();
    return bytes;
}

// Reads until `size` bytes have arrived (the host's side).
void receive(int fd, qsizetype size)
{
    std::vector<char> buffer(1 << 20);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0)
            return;
        got += n;
    }
}

void BM_WriterToPipe60MB(benchmark::State &state)
{
    InstantClock clock; // the pause after the message is not part of its way to the host
    Clock::install(&clock);
    const QByteArray &stream = projectStream();
    for (auto _ : state) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        ProcessCommunicationWriteThread writer(fds[1]);
        std::thread host(receive, fds[0], stream.size());
        writer.enqueue(stream);
        host.join();
        state.PauseTiming();
        writer.drain(10000);
        ::close(fds[0]);
        ::close(fds[1]);
        state.ResumeTiming();
    }
    Clock::install(nullptr);
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_WriterToPipe60MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFileWrite60MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("stream.bin")).toLocal8Bit();
    const QByteArray &stream = projectStream();
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const char *data = stream.constData();
        qsizetype left = stream.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, size_t(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_PlainFileWrite60MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

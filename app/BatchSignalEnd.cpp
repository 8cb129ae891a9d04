#include "app/BatchSignalEnd.h"

#include "app/ProgramStart.h"
#include "funcblocks/CompileThread.h"
#include "link/DownloadFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// How long the build has to stop (its tools end within a fraction of it) before the program
// ends anyway.
constexpr int kBuildStopMs = 2000;

void takeDefaultAction(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

[[noreturn]] void endBySignal(int signal)
{
    withdrawDownloadFiles();
    CompileThread::stopAllWithin(kBuildStopMs);
    std::fprintf(stderr, "batch mode ended by signal %d (%s)\n", signal, strsignal(signal));
    std::fflush(stderr);
    takeDefaultAction(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal); // not reached: the default action of both signals ends the program
}

} // namespace

BatchSignalEnd::BatchSignalEnd()
{
    m_signals = catchTerminationSignals();
    if (m_signals < 0 || ::pipe2(m_quit, O_CLOEXEC) != 0) {
        takeDefaultAction(SIGINT);
        takeDefaultAction(SIGTERM);
        return;
    }
    m_thread = std::thread([this] { watch(); });
}

BatchSignalEnd::~BatchSignalEnd()
{
    takeDefaultAction(SIGINT);
    takeDefaultAction(SIGTERM);
    if (m_thread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(m_quit[1], &byte, 1);
        m_thread.join();
    }
    for (int fd : m_quit) {
        if (fd >= 0)
            ::close(fd);
    }
}

void BatchSignalEnd::watch()
{
    for (;;) {
        pollfd fds[2] = {{m_signals, POLLIN, 0}, {m_quit[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            takeDefaultAction(SIGINT); // nothing waits for them any more
            takeDefaultAction(SIGTERM);
            return;
        }
        // A caught signal comes first, even when the run has just ended too.
        char caught = 0;
        if ((fds[0].revents & POLLIN) && ::read(m_signals, &caught, 1) == 1 && caught != 0)
            endBySignal(caught);
        if (fds[1].revents & (POLLIN | POLLHUP))
            return;
    }
}

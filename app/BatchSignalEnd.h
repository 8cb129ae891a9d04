#pragma once
// Batch mode's end on SIGINT and SIGTERM. No event loop runs and the run may be anywhere (the
// start-up, the conversion, the function-block build, the download files), so a thread of its
// own waits for the signals. On one it ends the run at once: no download file is written any
// more and those this compile wrote are removed (a set cut short is never left as the run's),
// the function-block build stops with the tools it started, and the program ends by the same
// signal with its default action, so the host and a shell see the interruption (a shell's
// status 130 or 143). The run is the compile's until keepDownloadFiles() (DownloadFiles.h).

#include <thread>

class BatchSignalEnd
{
public:
    // Catches the two signals from now on and starts the waiting thread.
    BatchSignalEnd();
    // The run has ended by itself: the thread stops, and from now on the two signals take their
    // default action. A signal already caught still ends the program as above.
    ~BatchSignalEnd();

    BatchSignalEnd(const BatchSignalEnd &) = delete;
    BatchSignalEnd &operator=(const BatchSignalEnd &) = delete;

private:
    void watch();

    int m_signals = -1;       // read end of the signal pipe
    int m_quit[2] = {-1, -1}; // the destructor's wake-up
    std::thread m_thread;
};

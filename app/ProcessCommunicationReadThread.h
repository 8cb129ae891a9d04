#pragma once
// Reads the host's commands from standard input and hands every block read to the GUI thread
// through ProcessReadData (a queued signal there). It waits in poll() on the input and on a wake
// pipe of its own, so stop() ends it at once even while the host sends nothing; at the end of
// the input it ends by itself.

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <unistd.h>

class ProcessCommunicationReadThread : public QThread
{
    Q_OBJECT
public:
    // Reads `inputFd` (standard input in the program; a pipe in the tests). The descriptor is
    // not owned.
    explicit ProcessCommunicationReadThread(QObject *parent = nullptr, int inputFd = STDIN_FILENO);
    // Stops and joins the thread.
    ~ProcessCommunicationReadThread() override;

    // The loop goes on while this is set: the owner sets it just before start().
    std::atomic<bool> running{false};

    // Waits for input, reads up to kHostBlockSize bytes in one read and emits them cut before
    // their first NUL. A read that returns nothing emits nothing. False when reading is over:
    // the input has ended or failed, or stop() was called.
    bool readStdinChunk();

    // Clears `running`, wakes the thread and waits up to `timeoutMs` for it to end. True when it
    // has ended (or never ran).
    bool stop(int timeoutMs = 5000);

signals:
    void ProcessReadData(QByteArray block);

protected:
    void run() override;

private:
    void drainWakePipe();

    const int m_fd;
    int m_wake[2] = {-1, -1};
};

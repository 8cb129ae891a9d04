#pragma once
// Writes the IDE's messages to the host, one after the other, on standard output. Messages are
// queued from the GUI thread; the thread runs while the queue holds any, writes each message as
// one block of exactly its bytes, pauses 100 ms (through the Clock) after each one and ends by
// itself when the queue is empty. The next message starts it again.

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <QVector>

#include <unistd.h>

class ProcessCommunicationWriteThread : public QThread
{
public:
    // Writes to `outputFd` (standard output in the program; a pipe in the tests). The
    // descriptor is not owned.
    explicit ProcessCommunicationWriteThread(int outputFd = STDOUT_FILENO);
    // Waits until every queued message has been written.
    ~ProcessCommunicationWriteThread() override;

    // Pause after every message, so the host sees each one on its own.
    static constexpr int kMessagePauseMs = 100;

    // Queues one message and starts the thread when it is not active. GUI thread only (the one
    // thread that queues).
    void enqueue(const QByteArray &message);

    // Writes every byte of one message to the output, going on after interruptions and partial
    // writes. False when the output is closed or fails: the message is then dropped. A reader
    // that has gone away never raises SIGPIPE for the process.
    bool writeStdoutBlock(const QByteArray &block);

    // Waits up to `timeoutMs` until every queued message is written and the thread has ended.
    // Call from the queueing thread. False when time ran out first.
    bool drain(int timeoutMs);

    // Messages queued and not yet fully written.
    int pendingCount() const;
    // False once a run has found its queue empty (its thread may still be ending).
    bool isWriterActive() const;

protected:
    void run() override;

private:
    const int m_fd;
    QVector<QByteArray> messageQueue; // oldest first; the head is the one being written
    bool writerActive = false;        // a run is under way or about to start
    mutable QMutex queueMutex;        // guards messageQueue and writerActive
};

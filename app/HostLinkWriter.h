#pragma once
// The one way messages leave for the host program. Every sender hands its message to
// sendToHost(), which logs the message's code and length (never its bytes) and gives it to the
// installed writer. The program's writer queues it for the writer thread on standard output;
// tests install a RecordingHostLinkWriter and read back what was sent.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <memory>

class ProcessCommunicationWriteThread;

class HostLinkWriter
{
public:
    virtual ~HostLinkWriter();

    // Takes one message; returns at once. Called on the GUI thread.
    virtual void write(const QByteArray &message) = 0;
    // Waits up to `timeoutMs` until every message taken has left. False when time ran out.
    virtual bool drain(int timeoutMs) = 0;

    // The installed writer, else the program's writer on standard output.
    static HostLinkWriter &current();
    // Installs `writer` (not owned) for the whole process; null restores the program's writer.
    static void install(HostLinkWriter *writer);
};

// Writes each message as one block of exactly its bytes, at least 100 ms after the one before,
// through a ProcessCommunicationWriteThread.
class PipeHostLinkWriter : public HostLinkWriter
{
public:
    explicit PipeHostLinkWriter(int outputFd);
    ~PipeHostLinkWriter() override;

    void write(const QByteArray &message) override;
    bool drain(int timeoutMs) override;

    ProcessCommunicationWriteThread *thread() const;

    // The program's writer on standard output: made on first use and never destroyed, so a
    // host that stops reading cannot hold up the end of the process.
    static PipeHostLinkWriter &standardOutput();

private:
    std::unique_ptr<ProcessCommunicationWriteThread> m_thread;
};

// Keeps every message instead of sending it.
class RecordingHostLinkWriter : public HostLinkWriter
{
public:
    void write(const QByteArray &message) override;
    bool drain(int timeoutMs) override;

    QList<QByteArray> messages() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<QByteArray> m_messages;
};

// Logs "SendDataToMainProcess = <code> (<n> bytes)" to the debug output and hands the message to
// HostLinkWriter::current().
void sendToHost(const QByteArray &message);

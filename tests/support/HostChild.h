#pragma once
// A program as the host program starts it: a child process whose standard input and output are
// pipes of the host (the test) and whose standard error goes to a file; one command per write,
// the replies read back as bytes, SIGTERM or another signal, the exit code.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ladder_test {

// A command block: code, then each field with its four-digit length.
inline QByteArray hostBlock(const char *code, const QList<QByteArray> &fields = {})
{
    QByteArray b(code);
    for (const QByteArray &f : fields)
        b += QByteArray::number(f.size()).rightJustified(4, '0') + f;
    return b;
}

class HostChild
{
public:
    ~HostChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_in, m_out})
            if (fd >= 0)
                ::close(fd);
    }

    bool start(const QString &program, const QStringList &args, const QStringList &env,
               const QString &errorFile)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return false;
        m_errorFile = errorFile;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const QByteArray err = errorFile.toLocal8Bit();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QList<QByteArray> argBytes{program.toLocal8Bit()};
        for (const QString &a : args)
            argBytes.append(a.toLocal8Bit());
        QList<QByteArray> envBytes;
        for (const QString &e : env)
            envBytes.append(e.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (QByteArray &a : argBytes)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &e : envBytes)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        if (rc != 0)
            m_pid = -1;
        return rc == 0;
    }

    bool send(const QByteArray &bytes) const
    {
        return ::write(m_in, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Bytes written and not yet read by the child.
    int pending() const
    {
        int n = 0;
        return ::ioctl(m_in, FIONREAD, &n) == 0 ? n : -1;
    }

    // Reads until `done` says so, the output ends or two minutes have passed.
    template <typename Done>
    QByteArray readWhile(Done done)
    {
        QByteArray got;
        QDeadlineTimer deadline(120000);
        char buffer[65536];
        while (!done(got) && !deadline.hasExpired() && m_out >= 0) {
            pollfd fd{m_out, POLLIN, 0};
            if (::poll(&fd, 1, 200) <= 0)
                continue;
            const ssize_t n = ::read(m_out, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        return got;
    }
    QByteArray readBytes(qsizetype n)
    {
        QByteArray got = m_left;
        m_left.clear();
        got += readWhile([&](const QByteArray &b) { return got.size() + b.size() >= n; });
        m_left = got.mid(n);
        return got.left(n);
    }
    QByteArray readUntil(const QByteArray &tail)
    {
        QByteArray got = m_left;
        m_left.clear();
        got += readWhile([&](const QByteArray &b) { return (got + b).endsWith(tail); });
        return got;
    }
    // Everything up to the end of the output.
    QByteArray readToEnd()
    {
        QByteArray got = m_left;
        m_left.clear();
        return got + readWhile([](const QByteArray &) { return false; });
    }
    void closeOutput()
    {
        ::close(m_out);
        m_out = -1;
    }
    void terminate() const { ::kill(m_pid, SIGTERM); }
    void signal(int number) const { ::kill(m_pid, number); }
    pid_t pid() const { return m_pid; }

    // The exit code, within two minutes; negative for a signal or no end.
    int finish()
    {
        QDeadlineTimer deadline(120000);
        int status = 0;
        while (!deadline.hasExpired()) {
            const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            QTest::qWait(20);
        }
        return -1000;
    }
    QByteArray standardError() const
    {
        QFile f(m_errorFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_left;
    QString m_errorFile;
};

} // namespace ladder_test

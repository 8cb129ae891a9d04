#pragma once
// What the suites that run the real programs share: the build's bin directory, whole-file reads
// and writes, and the processes stand-in tools start, which must end with the program under
// test (those still there are killed after a case).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <csignal>
#include <sys/types.h>

namespace ladder_test {

inline QString binDir()
{
    return qEnvironmentVariable("LADDER_BIN_DIR");
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Ended: no such process, or a zombie nobody has reaped yet.
inline bool processEnded(qint64 pid)
{
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    return stat.isEmpty() || (close > 0 && stat.mid(close + 2, 1) == "Z");
}

// Processes a case expects to end; killLeft() (in the suite's cleanup()) ends those that did not.
class StrayProcesses
{
public:
    void add(qint64 pid) { m_pids << pid; }
    void killLeft()
    {
        for (qint64 pid : qAsConst(m_pids)) {
            if (!processEnded(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
        m_pids.clear();
    }

private:
    QList<qint64> m_pids;
};

} // namespace ladder_test

/*
 * Chooses which launcher starts outside programs. current() returns the launcher passed to
 * install() and otherwise falls back to the process-wide ProcessLauncher. The pointer is atomic
 * and uses release/acquire ordering, so a launcher installed on one thread is fully visible to
 * another thread that reads it.
 */
#include "app/ProgramLauncher.h"

#include <QProcess>

#include <atomic>

namespace {
ProcessLauncher g_processLauncher;
std::atomic<ProgramLauncher *> g_installedLauncher{nullptr};
} // namespace

ProgramLauncher::~ProgramLauncher() = default;

ProgramLauncher &ProgramLauncher::current()
{
    ProgramLauncher *l = g_installedLauncher.load(std::memory_order_acquire);
    return l ? *l : g_processLauncher;
}

void ProgramLauncher::install(ProgramLauncher *launcher)
{
    g_installedLauncher.store(launcher, std::memory_order_release);
}

bool ProgramLauncher::start(QProcess &process, const QString &program,
                            const QStringList &arguments)
{
    process.start(program, arguments, QIODevice::ReadWrite);
    // QProcess::start does not wait for the program. Only a start refused at once leaves the state
    // NotRunning; otherwise this returns true.
    return process.state() != QProcess::NotRunning;
}

bool ProcessLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    starts.append({program, arguments});
    return result;
}

bool RecordingLauncher::start(QProcess &, const QString &program, const QStringList &arguments)
{
    starts.append({program, arguments});
    return result;
}

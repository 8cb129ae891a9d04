#pragma once
// Starts outside programs (the help viewer, the PID trend program) as processes of their own
// that outlive the IDE: a program and its argument list, never a shell command line. The
// program's launcher starts real processes; tests install a RecordingLauncher.

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

class ProgramLauncher
{
public:
    virtual ~ProgramLauncher();

    // Starts `program` with `arguments`, detached. False when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Starts `program` with `arguments` in `process`, which the caller keeps and watches (its
    // signals, its end, killing it). False when the start was refused at once; a start that
    // fails later reports through the process's errorOccurred().
    virtual bool start(QProcess &process, const QString &program, const QStringList &arguments);

    // The installed launcher, else one that starts real processes.
    static ProgramLauncher &current();
    // Installs `launcher` (not owned) for the whole process; null restores the real one.
    static void install(ProgramLauncher *launcher);
};

class ProcessLauncher : public ProgramLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

// Records each start instead of starting anything; answers with `result`.
class RecordingLauncher : public ProgramLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };

    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool start(QProcess &process, const QString &program, const QStringList &arguments) override;

    QList<Start> starts;
    bool result = true;
};

// Running the scripts of scripts/ as a user runs them, and the stand-in programs a suite puts
// in front of the real ones on PATH.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace script_test {

struct ScriptRun {
    int exitCode = -1; // -1: did not finish, or crashed
    QStringList out;   // lines of standard output
    QStringList err;   // lines of standard error
};

inline QStringList textLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// bash SCRIPT ARGUMENTS... in the folder given, with the environment given; LAUNCHER (a
// program and its arguments, e.g. one that changes the user) runs bash when given.
inline ScriptRun runScript(const QString &script, const QStringList &arguments,
                           const QString &folder, const QProcessEnvironment &env,
                           int timeoutMs = 60000, const QStringList &launcher = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    const QStringList command = launcher + QStringList{QStringLiteral("bash"), script} + arguments;
    p.start(command.first(), command.mid(1));
    ScriptRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    } else if (p.exitStatus() == QProcess::NormalExit) {
        r.exitCode = p.exitCode();
    }
    r.out = textLines(p.readAllStandardOutput());
    r.err = textLines(p.readAllStandardError());
    return r;
}

// A stand-in program: a shell script BODY at PATH.
inline bool writeStandIn(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return false;
    f.close();
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The environment with FOLDER first on PATH.
inline QProcessEnvironment withPathFirst(QProcessEnvironment env, const QString &folder)
{
    env.insert(QStringLiteral("PATH"), folder + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    return env;
}

// A phase heading of the scripts ("== Build (…) (1:05)") with its elapsed time as "(m:ss)".
inline QString withoutElapsed(const QString &line)
{
    static const QRegularExpression heading(QStringLiteral("^(== .*) \\(\\d+:[0-5]\\d\\)$"));
    QString shape = line;
    return shape.replace(heading, QStringLiteral("\\1 (m:ss)"));
}

} // namespace script_test

#include "funcblocks/MacroToolRunner.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcMacroBuild, "ladder.macrobuild", QtWarningMsg)

namespace {

// How long a wait for a tool lasts before the stop request is looked at again.
constexpr int kStopPollMs = 50;
// How long a stopped tool has to end on SIGTERM (the compiler driver removes its temporary
// files) before its process group is killed.
constexpr int kStopGraceMs = 300;

// A stopped tool and every process it started (the compiler driver's cc1, as and collect2):
// they form the tool's process group, which is asked to end, then killed. The group's number
// stays taken while the tool is not reaped or any member lives.
void endToolGroup(QProcess &process)
{
    const pid_t group = pid_t(process.processId());
    if (group > 0)
        ::kill(-group, SIGTERM);
    process.waitForFinished(kStopGraceMs);
    if (group > 0)
        ::kill(-group, SIGKILL);
    process.waitForFinished(-1);
}

void appendToFile(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes);
}

} // namespace

MacroToolRunner::MacroToolRunner(const QString &toolFolder, const std::atomic_bool &stop)
    : m_toolFolder(toolFolder), m_stop(stop)
{
}

bool MacroToolRunner::run(const MacroBuildPlan &plan)
{
    for (const MacroBuildStep &step : plan.steps) {
        if (m_stop)
            return false;
        if (step.kind == MacroBuildStep::TakeInputAsOutput)
            takeInputAsOutput(step);
        else
            runTool(step, plan.errorFile);
    }
    return !m_stop;
}

QString MacroToolRunner::toolPath(const QString &tool) const
{
    if (m_toolFolder.isEmpty())
        return QStandardPaths::findExecutable(tool);
    const QFileInfo file(QDir(m_toolFolder).filePath(tool));
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

void MacroToolRunner::runTool(const MacroBuildStep &step, const QString &errorFile)
{
    const QString program = toolPath(step.tool);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A process group of its own, so that a stop reaches whatever the tool starts.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    if (!program.isEmpty()) {
        process.start(program, step.arguments);
        process.waitForStarted(-1);
    }
    if (program.isEmpty()
        || (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)) {
        const QString where = m_toolFolder.isEmpty() ? QStringLiteral("PATH") : m_toolFolder;
        appendToFile(errorFile, QCoreApplication::translate("CompileThread", "无法启动编译工具 %1 (%2)\n").arg(step.tool, where).toUtf8());
        qCDebug(lcMacroBuild) << "cannot start" << step.tool << process.errorString();
        return;
    }

    while (!process.waitForFinished(kStopPollMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (m_stop) {
            endToolGroup(process);
            return;
        }
    }

    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    if (!out.isEmpty())
        qCDebug(lcMacroBuild).noquote() << step.tool << "output:" << QString::fromUtf8(out);
    if (step.errorsToFile)
        appendToFile(errorFile, err);
    else if (!err.isEmpty())
        qCDebug(lcMacroBuild).noquote() << step.tool << "errors:" << QString::fromUtf8(err);
}

void MacroToolRunner::takeInputAsOutput(const MacroBuildStep &step)
{
    if (!QFileInfo::exists(step.input))
        return;
    QFile::remove(step.output);
    QFile::copy(step.input, step.output);
}

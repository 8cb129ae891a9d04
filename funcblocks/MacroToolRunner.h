#pragma once
// Runs the steps of a function-block build in the calling thread: each tool is started with
// QProcess and its argument list (no shell), in the C locale, with its output captured. The
// program's standard output is the host link, so nothing of a tool ever reaches it: the error
// output of the steps that the script sends to error.txt is appended there, the rest is only
// logged (category "ladder.macrobuild", debug level).

#include "funcblocks/MacroBuildSteps.h"

#include <QString>
#include <atomic>

class MacroToolRunner
{
public:
    // toolFolder: where the arm-none-eabi tools lie; empty: looked up on PATH.
    // stop: when it becomes true the running tool and the processes it started end (SIGTERM,
    // then SIGKILL) and no further step is run.
    MacroToolRunner(const QString &toolFolder, const std::atomic_bool &stop);

    // Runs the steps in order; the exit codes are not looked at. A tool that cannot be started
    // adds a line naming it to error.txt. False when stopped.
    bool run(const MacroBuildPlan &plan);

    // Absolute path of a tool, or empty when it cannot be found.
    QString toolPath(const QString &tool) const;

private:
    void runTool(const MacroBuildStep &step, const QString &errorFile);
    static void takeInputAsOutput(const MacroBuildStep &step);

    QString m_toolFolder;
    const std::atomic_bool &m_stop;
};

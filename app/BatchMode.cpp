// Batch mode: the host has a project created, or compiled into its download files, without a
// window on the screen. No event loop runs, so the host's commands are never read; SIGINT and
// SIGTERM end the run at once (BatchSignalEnd.h).

#include "app/ProgramStart.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/BatchSignalEnd.h"
#include "app/ConsolePromptService.h"
#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "funcblocks/CompileThread.h" // the window's build is waited for
#include "link/DownloadFiles.h"

namespace {

constexpr int kBatchDrainMs = 60000;

int createForHost(MainWindow &window, const QString &name)
{
    if (!MainWindow::isProjectName(name))
        return 0;
    window.createProject(name);
    window.setProjectSaved(false);
    window.close(); // hands the project over ("ZELC"), then "ENDZEL"
    return 1;
}

int compileForHost(MainWindow &window, const QString &name, const QString &model)
{
    const QString path = projectPathOf(name);
    window.selectHmiModel(model);
    window.compileFromHost = true;
    bool opened = false;
    if (MainWindow::isProjectName(name)) {
        if (!QFileInfo::exists(path)) {
            window.createProject(name);
            opened = true;
        } else {
            opened = window.openProjectFile(path, true, false);
        }
    }
    if (!opened) {
        window.SendDataToMainProcess(QByteArray(HostCode::OpenFailed));
        return 0;
    }
    recordDownloadFiles(); // a signal from here on leaves none of this compile's files
    int result = window.compileProject();
    if (result == 2) {
        window.compileThread->wait();
        result = window.writeDownloadFiles() ? 0 : 1;
    }
    keepDownloadFiles(); // the outcome: what the host is told next
    if (result != 0) // no box in batch mode: the reason goes to standard error
        std::fprintf(stderr, "%s\n", qPrintable(window.compileMessage));
    window.SendDataToMainProcess(
        QByteArray(result == 0 ? HostCode::CompileDone : HostCode::CompileFailed));
    window.setProjectSaved(true);
    window.compileFromHost = false;
    window.close(); // "ENDZEL"
    return result == 0 ? 1 : 0;
}

} // namespace

int runBatchMode(int argc, char **argv)
{
    if (argc != 5)
        return 1;
    // First: SIGINT and SIGTERM end the run at once from here on, wherever it is.
    const BatchSignalEnd signalEnd;
    // Never a display, whatever platform the host's environment names: the window is not
    // shown. The platform is named on Qt's command line, which wins over QT_QPA_PLATFORM, and
    // not in the environment, which the programs the build starts inherit as the host gave it.
    std::vector<char *> qtArgs(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    qtArgs.insert(qtArgs.end(), {platformOption, offscreen});
    int qtArgc = int(qtArgs.size());
    qtArgs.push_back(nullptr);
    QApplication app(qtArgc, qtArgs.data());
    std::srand(unsigned(std::time(nullptr)));
    enterProgramDirectory(QString::fromLocal8Bit(argv[0]));
    // Boxes go to standard error and take their default answer: nobody is there to click.
    ConsolePromptService prompts(ConsolePromptService::answersFromEnvironment(nullptr));
    PromptService::install(&prompts);

    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QString model = QString::fromLocal8Bit(argv[4]);
    int exitCode = 1;
    {
        auto window = std::make_unique<MainWindow>();
        if (!window->isComplete()) {
            exitCode = kExitNoAddressLibrary;
        } else if (mode.startsWith(QLatin1Char('0'))) {
            exitCode = createForHost(*window, name);
        } else if (mode.startsWith(QLatin1Char('1'))) {
            exitCode = compileForHost(*window, name, model);
        }
        HostLinkWriter::current().drain(kBatchDrainMs);
    }
    PromptService::install(nullptr);
    return exitCode;
}

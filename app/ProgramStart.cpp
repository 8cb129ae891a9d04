/*
 * Prepares the process. It finds the program directory from LADDER_DATA_ROOT, from argv[0] or from
 * the running executable, makes it the working directory and the data root, and builds project
 * paths below it. SIGTERM and SIGINT become bytes on a non-blocking pipe. A QSocketNotifier on the
 * read end brings them into the event loop, where prompts are rejected and the window close waits
 * behind any open ModalOperation.
 */
#include "app/ProgramStart.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTranslator>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "common/DataRoot.h"
#include "common/ModalOperation.h"
#include "common/PromptService.h"

QTranslator *g_translator = nullptr;

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int signal)
{
    // The handler touches only write() and errno, both allowed in a signal handler. errno is
    // restored so the interrupted code sees its own value.
    const char byte = char(signal);
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

QString executableDirectory()
{
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // On Linux, /proc/self/exe is a symbolic link to the running binary; the folder of its target
    // is the answer.
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

} // namespace

QString programDirectory(const QString &argv0)
{
    const QString root = qEnvironmentVariable("LADDER_DATA_ROOT");
    if (!root.isEmpty())
        return root;
    const int cut = qMax(argv0.lastIndexOf(QLatin1Char('/')), argv0.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return executableDirectory();
    // "/usr/bin/ladder" gives "/usr/bin". "/ladder" cuts at 0 and gives "/" rather than an empty
    // string.
    return cut == 0 ? QStringLiteral("/") : argv0.left(cut);
}

void enterProgramDirectory(const QString &argv0)
{
    const QString dir = QDir(programDirectory(argv0)).absolutePath();
    QDir::setCurrent(dir); // a failure leaves names relative to the start directory
    setDataRoot(dir);
}

QString projectPathOf(const QString &name)
{
    return dataFilePath(QStringLiteral("ladder/") + name + QStringLiteral(".bin"));
}

void createTranslator()
{
    if (g_translator)
        return;
    g_translator = new QTranslator;
    // Qt's own dialog texts; without them they stay untranslated.
    [[maybe_unused]] const bool loaded = g_translator->load(QStringLiteral(":/qt_zh_CN"));
}

int catchTerminationSignals()
{
    // The pipe is made only once; a later call only installs the handlers again on the same pipe.
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return g_signalPipe[0];
}

void closeOnTerminationSignals(QWidget *window)
{
    if (catchTerminationSignals() < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        char sink[16];
        // The pipe is non-blocking, so this loop empties every queued signal byte and then stops.
        // Several signals arriving together lead to one close.
        while (::read(g_signalPipe[0], sink, sizeof sink) > 0) {
        }
        PromptService::rejectAllForEnd();
        ModalOperation::runOrQueue([target] {
            if (target)
                target->close();
        });
    });
}

void removeFilesRecursively(const QFileInfo &info)
{
    if (info.isFile() || info.isSymLink()) {
        QFile::remove(info.absoluteFilePath());
        return;
    }
    if (!info.isDir())
        return;
    const QDir dir(info.absoluteFilePath());
    // Symbolic links are removed as files, never followed into.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        removeFilesRecursively(entry);
}

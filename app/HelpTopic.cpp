/*
 * Finds the help file, picks a viewer, builds the viewer's command line and starts it detached
 * through ProgramLauncher. helpViewerCommand() uses only the names passed to it, while
 * installedHelpViewer() is the only step that searches PATH.
 */
#include "app/HelpTopic.h"

#include "app/ProgramLauncher.h"
#include "common/DataRoot.h"
#include "common/PromptService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const char *const kKchmViewer = "kchmviewer";
const char *const kXchm = "xchm";
const char *const kOpener = "xdg-open";
} // namespace

QString helpFileName()
{
    // The name goes through translation, so a translation can name a different file.
    return QCoreApplication::translate("QObject", "Kelvoid5.0.chm");
}

QString helpFilePath()
{
    return dataFilePath(helpFileName());
}

HelpViewerCommand helpViewerCommand(const QString &viewer, const QString &helpFile,
                                    const QString &topic)
{
    HelpViewerCommand command{viewer, {}};
    // Matching the file name rather than the whole path lets both "kchmviewer" and
    // "/usr/bin/kchmviewer" take a page. For example, the topic "::/PID.htm" becomes -showPage
    // /PID.htm, placed before the file.
    if (QFileInfo(viewer).fileName() == QLatin1String(kKchmViewer)) {
        // A topic names a page inside the file as "::/page.htm".
        QString page = topic;
        if (page.startsWith(QLatin1String("::")))
            page.remove(0, 2);
        if (!page.isEmpty())
            command.arguments << QStringLiteral("-showPage") << page;
    }
    command.arguments << helpFile;
    return command;
}

QString installedHelpViewer()
{
    // kchmviewer is tried before xchm, and the first full path found is returned.
    for (const char *name : {kKchmViewer, kXchm}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    // xdg-open is returned as a bare name, without checking that it is on PATH.
    return QLatin1String(kOpener);
}

void openHelpTopic(const QString &topic, QWidget *parent)
{
    const QString file = helpFilePath();
    // Only a regular file counts, so a directory of that name also gets the warning.
    if (!QFileInfo(file).isFile()) {
        showMessage(parent, QMessageBox::Warning, QCoreApplication::translate("QObject", "警告"),
                    QCoreApplication::translate("QObject", "未找到帮助文档！"), QMessageBox::Ok);
        return;
    }
    const HelpViewerCommand command = helpViewerCommand(installedHelpViewer(), file, topic);
    ProgramLauncher::current().startDetached(command.program, command.arguments);
}

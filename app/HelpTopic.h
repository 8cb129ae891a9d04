#pragma once
// Shows a page of the program's help file "Kelvoid5.0.chm" (in the program's directory) in a
// viewer of its own, started through the ProgramLauncher: a CHM viewer when one is installed,
// else the desktop's opener. Help buttons, F1 on the canvas and the help command use it.

#include <QString>
#include <QStringList>

class QWidget;

// The help file's name ("Kelvoid5.0.chm", looked up in the translation context QObject).
QString helpFileName();
// The help file in the program's directory (the data root).
QString helpFilePath();

struct HelpViewerCommand
{
    QString program;
    QStringList arguments;
};

// The command that shows `topic` (such as "::/PID.htm"; empty for the file's start page) of
// `helpFile` with `viewer`: kchmviewer opens the topic's page; xchm and the desktop's opener
// (xdg-open) take the file alone. Only the viewer's file name decides.
HelpViewerCommand helpViewerCommand(const QString &viewer, const QString &helpFile,
                                    const QString &topic);

// The viewer to use: kchmviewer or xchm found on PATH, else "xdg-open".
QString installedHelpViewer();

// Starts the viewer on the topic when the help file is there; otherwise warns "未找到帮助文档！"
// (title "警告", one OK button, over `parent`) and starts nothing. The start's result is not
// looked at.
void openHelpTopic(const QString &topic, QWidget *parent);

#pragma once
// What the program's entry and its batch mode share: the one translator, the program
// directory, the project path of the command line and the end on SIGTERM and SIGINT (an orderly
// close of the window; batch mode's prompt end is in BatchSignalEnd.h).

#include <QString>

class QFileInfo;
class QTranslator;
class QWidget;

// The program's one translator (no parent; it lives until the process ends).
extern QTranslator *g_translator;

// Exit code of a start that could not bind the operand address library.
inline constexpr int kExitNoAddressLibrary = 2;

// The program directory argv[0] names: its text up to the last "/" or "\"; a bare program name
// means the directory of the running executable. LADDER_DATA_ROOT, when set, is taken instead.
QString programDirectory(const QString &argv0);

// Makes the program directory of argv[0] the working directory and the data root.
void enterProgramDirectory(const QString &argv0);

// <program directory>/ladder/<name>.bin
QString projectPathOf(const QString &name);

// Creates g_translator once and loads Qt's own Chinese texts into it.
void createTranslator();

// From now on SIGTERM and SIGINT are caught: each writes its number, as one byte, into a pipe
// whose read end (non-blocking, closed on exec) is returned; -1 when no pipe can be made, and
// the signals keep their default action. The same pipe for every call.
int catchTerminationSignals();

// From now on SIGTERM and SIGINT close `window` as the user's close does (once events are
// processed): open dialogs, boxes and menus are rejected first, and the window closes once the
// code that opened them has finished and the host commands waiting for them have run.
void closeOnTerminationSignals(QWidget *window);

// Deletes a file; for a folder, every file below it (folders are kept).
void removeFilesRecursively(const QFileInfo &info);

// Creates or compiles the project of the command line without showing a window (argc 5
// only). 1 on success, 0 on failure, kExitNoAddressLibrary when the library is missing.
int runBatchMode(int argc, char **argv);

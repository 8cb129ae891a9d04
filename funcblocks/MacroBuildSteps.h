#pragma once
// The steps of a function-block build as one list: the toolchain calls in order, each with its
// program and argument list and whether its error output goes to error.txt. The list writes
// make.bat, the record of the steps in the form of a Windows batch file, and drives the runner
// (MacroToolRunner), which starts the tools itself with the same words, no shell in between.

#include <QString>
#include <QStringList>
#include <QVector>

struct MacroBuildStep
{
    enum Kind {
        RunTool,           // start `tool` with `arguments`
        TakeInputAsOutput  // the relink of plc.o into plc.out: plc.o is taken as plc.out
    };

    Kind kind = RunTool;
    QString tool;             // the Debian tool started: "arm-none-eabi-gcc", "-ld", "-objcopy"
    QStringList scriptWords;  // the line's words as make.bat shows them, program first
    QStringList arguments;    // the words after the program, quotes removed
    bool errorsToFile = false;
    QString input;            // TakeInputAsOutput: plc.o
    QString output;           // TakeInputAsOutput: plc.out
};

struct MacroBuildPlan
{
    QString dataRoot;
    QString errorFile;  // <data root>/macro/temp/error.txt
    QVector<MacroBuildStep> steps;

    // make.bat: one line per step, the error output of lines 2 and 3 appended to error.txt
    // ("2>> " and the quoted path); lines end in CR LF, the last one in LF.
    QString makeBatText() const;
};

// The steps for the blocks' names in order and the image base name (the project name without
// blanks): per block "gcc -c" of NAME.c, then plc.c compiled and linked into plc.o, the relink
// into plc.out and objcopy of plc.out into the image.
MacroBuildPlan macroBuildPlan(const QString &dataRoot, const QStringList &blockNames,
                              const QString &imageBaseName);

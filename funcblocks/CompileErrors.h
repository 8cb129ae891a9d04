#pragma once
// The result of a function-block build as the editor window lists it, worked out without a
// window: the error file of the build folder and whether the image exists.

#include <QString>
#include <QStringList>

struct CompileErrorFile
{
    bool opened = false;
    QString text;              // the whole file as UTF-8 text
    QStringList warningLines;  // when it cannot be opened: the three lines to list
};

// Opens <folder>error.txt for reading and writing (so a missing file is created empty when its
// folder exists) and reads it whole. folder ends in "/".
CompileErrorFile readCompileErrors(const QString &folder);

// A tool's own message loses its prefix: the text up to and including "exe: " when the line
// holds it exactly once, else a leading Debian tool name ("…/ld: ", "collect2: ", "cc1: ",
// "arm-none-eabi-gcc: " and the like).
QString stripToolPrefix(const QString &line);

// The lines listed after the build: the error file's lines with their prefixes stripped ("0
// errors" and an empty line when it is empty), then "编译成功!" when the image exists, else
// "编译失败!"; or only the reader's three warning lines when error.txt cannot be opened.
QStringList compileResultLines(const QString &buildFolder, bool imageExists);

// Writes the operand hint file the program ships (see hintfile.cmake) to the path given.

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "editor/InstructionHints.h"

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_instruction_hints <file>\n");
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(instructionHintsDocument()) < 0
        || !out.commit()) {
        std::fprintf(stderr, "make_instruction_hints: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

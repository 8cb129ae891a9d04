// make_large_project: writes the largest project a compile is measured on, with the IDE's own
// project writer: the main program, 32 subroutines, 16 interrupt and 10 PID programs, each of
// the same 1000 generated networks (those of bench_ladder_compile).
// Usage: make_large_project DATA_ROOT NAME [compiled]
// Writes DATA_ROOT/ladder/NAME.bin, where batch mode ("ladderide 1 0 NAME MODEL") finds it.
// "compiled" saves the project as a user does after a compile: every network drawn as its
// instruction list lays it out. Without it the networks stand as the generator drew them.

#include <QApplication>
#include <QDir>

#include <cstdio>

#include "examples/HeadlessProject.h"
#include "ladder/LadderCompile.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"
#include "support/NetworkGenerator.h"
#include "ladder/NetworkText.h"

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "make_large_project: %s\n", qPrintable(text));
    return 1;
}

// The program kinds and their captions in the project tree.
void projectPrograms(QVector<int> *kinds, QStringList *captions)
{
    kinds->append(PLCPRG_MAIN);
    captions->append(QStringLiteral("Main(OB0)"));
    for (int i = 0; i < 32; ++i) {
        kinds->append(PLCPRG_SUBROUTINE);
        captions->append(QStringLiteral("SBR_%1(SBR%1)").arg(i));
    }
    for (int i = 0; i < 16; ++i) {
        kinds->append(PLCPRG_INTERRUPT);
        captions->append(QStringLiteral("INTR_%1(INTR%1)").arg(i));
    }
    for (int i = 0; i < 10; ++i) {
        kinds->append(PLCPRG_PID);
        captions->append(QStringLiteral("PID_%1(PID%1)").arg(i));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return fail(QStringLiteral("usage: make_large_project DATA_ROOT NAME [compiled]"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString name = QString::fromLocal8Bit(argv[2]);
    const bool compiled = argc == 4 && QByteArray(argv[3]) == "compiled";
    if (!MainWindow::isProjectName(name))
        return fail(QStringLiteral("the project name must be a plain file name"));

    HeadlessProject project(root, name);
    if (!project.error().isEmpty())
        return fail(project.error());
    MainWindow &window = project.window();
    int status = 0;
    QVector<int> kinds;
    QStringList captions;
    projectPrograms(&kinds, &captions);
    if (!window.rebuildProgramItems(captions)
        || !window.openProgramWindows(int(kinds.size()), kinds, captions))
        return fail(QStringLiteral("cannot make the programs"));
    ladder_test::GeneratorOptions options;
    options.maxRows = 3;
    options.maxDepth = 2;
    const QString text = ladder_test::NetworkGenerator(2024, options).program(1000);
    QString error;
    for (ZelPLCLadder *program : std::as_const(window.programLadders)) {
        if (status == 0 && !setProgramText(program, text, &error))
            status = fail(error);
    }
    if (status == 0 && compiled && compileLadders(window.programLadders).code != 0)
        status = fail(QStringLiteral("a generated program failed its check"));
    if (status == 0 && !project.save())
        status = fail(project.error());
    return status;
}

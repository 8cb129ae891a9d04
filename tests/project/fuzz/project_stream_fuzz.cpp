// Arbitrary bytes staged as a project stream, as the main window's open stages a project file
// (MainWindow::openProjectFile: the file's bytes whole into readProjectStream). The open runs
// both from the Open dialog and from a recent file, the command line or the host; the dialog
// flag picks the older forms of the PLC parameter record. Each input takes one of the two
// routes, picked by its bytes (so a finding reproduces from its input alone). Staging must end
// without touching the program registry, the version of the data being read, the variables or
// the motion tables of the open project, whatever the bytes; a stream staged whole hands over
// a program for each window record, with the networks the record states, as the open takes
// them.

#include <QByteArray>
#include <QFileInfo>
#include <QHash>

#include <cstdlib>

#include "common/AddrCheckBinder.h"
#include "common/PlcModels.h"
#include "common/ReadSource.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"
#include "project/ProjectStream.h"
#include "support/FuzzGuiApplication.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void stage(const QByteArray &bytes, bool fromDialog)
{
    g_fileDialogRunning = fromDialog;
    ProjectStreamData staged;
    const ProjectReadResult result = readProjectStream(bytes, staged);
    g_fileDialogRunning = false;
    if (result == ProjectReadResult::Ok) {
        check(staged.ladders.size() == staged.programs.size());
        for (int i = 0; i < staged.ladders.size(); ++i)
            check(staged.ladders.at(i)->networkCount == staged.programs.at(i).networks());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startGuiApplication(argc, argv); // program comments measure their rows
    if (*argc > 0) {
        const QString dir = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
        bindAddrcheckLibrary(dir + QStringLiteral("/libaddrcheck.so"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const qint32 version = g_readProjectVersion;
    const int registered = g_programRegistry.size();
    const qsizetype variables = g_varTable.size();
    const qsizetype tables = pulseTableIdMap.size();
    stage(bytes, qHash(bytes) % 2 == 1);
    check(g_readProjectVersion == version && g_programRegistry.size() == registered
          && g_varTable.size() == variables && pulseTableIdMap.size() == tables);
    return 0;
}

// Creating and closing a project, rebuilding the programs after an upload, and the main window's
// own end.

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QUndoStack>

#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/DataRoot.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "common/SystemRegisterNotes.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QMacroEdit.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "link/LinkThreadStop.h"
#include "link/QUSBThread.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableData.h"
#include "online/MonitorTables.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectStream.h"

namespace {

// Bound of the wait for the host writer at the end, so a host that stops reading cannot hold
// the window's end for long.
constexpr int kHostDrainMs = 3000;

const char *const kDefaultCaptions[] = {"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"};

QString uploadCaption(const stUploadedProgram &p, quint16 provisionalNumber)
{
    switch (p.kind) {
    case PLCPRG_MAIN:
        return p.name + QStringLiteral("(OB0)");
    case PLCPRG_SUBROUTINE:
        return p.name + QStringLiteral("(SBR%1)").arg(p.number - 10);
    case PLCPRG_INTERRUPT:
        return p.name + QStringLiteral("(INTR%1)").arg(p.number - 100);
    default: {
        // Numbers below 200 here come only from a damaged image: the caption shows the number
        // the program gets.
        const int number = p.number >= 200 ? p.number : provisionalNumber;
        return p.name + QStringLiteral("(PID%1)").arg(number - 200);
    }
    }
}

} // namespace

QString MainWindow::startupFilePath() const
{
    if (!isFileNameComponent(projectName))
        return QString();
    return dataFilePath(QStringLiteral("ladder/") + projectName + QStringLiteral(".bin"));
}

void MainWindow::removeMacroImage()
{
    // The folder is listed and names compared exactly, so the name never becomes a path.
    const QString wanted = macroImageBaseName(projectName) + QStringLiteral(".bin");
    QDir dir(dataFilePath(QStringLiteral("macro/bin")));
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (file.fileName() == wanted)
            QFile::remove(file.absoluteFilePath());
    }
}

void MainWindow::createProject(const QString &name)
{
    resetPlcSettings();
    closeProjectData();
    projectName = name;
    buildProjectTree();
    createDefaultPrograms();
    resetViewActions();
    clearElemInitValues();
    g_varTable.clear(); // a new project starts without variables
}

void MainWindow::newProjectEvent(QString name, QString folder)
{
    // An abandoned creation gives the open project its model back.
    const qint32 oldModel = g_plcModelCode;
    const ModelMemoryConfig oldMemory = g_modelMemory;
    const auto restore = [&] {
        g_plcModelCode = oldModel;
        g_modelMemory = oldMemory;
    };
    if (!readModelMemoryConfig(g_plcModelCode, &g_modelMemory)) {
        restore();
        return;
    }
    if (projectItem && askSaveProject() == -1) {
        restore();
        return;
    }
    closeProjectData();
    projectName = name;
    projectPath = folder; // before the tree: the title shows the folder
    resetPlcSettings();
    buildProjectTree();
    createDefaultPrograms();
    resetViewActions();
    clearElemInitValues();
    g_varTable.clear();
    if (newProjectDialog)
        newProjectDialog->close(); // the project is made: the dialog's model stays in force
}

void MainWindow::resetViewActions()
{
    if (orderAction)
        orderAction->setChecked(false);
    if (ladderAction)
        ladderAction->setChecked(true);
    if (orderCompAction)
        orderCompAction->setChecked(false);
    for (QAction *action : {action_edit, action_complie}) {
        if (action) {
            action->setEnabled(!macroItems.isEmpty());
            action->setChecked(false);
        }
    }
}

void MainWindow::createDefaultPrograms()
{
    clearMonitorTables();
    QStringList captions;
    for (const char *caption : kDefaultCaptions)
        captions.append(QString::fromLatin1(caption));
    if (!openProgramWindows(3, {PLCPRG_MAIN, PLCPRG_SUBROUTINE, PLCPRG_INTERRUPT}, captions))
        return;
    showLadderWindow(true);
    enableProjectActions(true);
    if (undoAction)
        undoAction->setEnabled(false);
    if (redoAction)
        redoAction->setEnabled(false);
}

void MainWindow::closeProjectData()
{
    removeMacroImage();
    if (g_editMode & EDITMODE_COMMENT) {
        stopMonitor();
        setEditMode(EDITMODE_WRITE, false);
        setDisplayMode(DISPLAY_NORMAL, programLadders);
    }
    if (QSerialPortThread::linkBusy() || QUSBThread::linkBusy()) {
        QSerialPortThread::sharedState().busy = false;
        QUSBThread::sharedState().busy = false;
    }
    assignCommentTable(g_systemRegNotes);
    programItems.clear();
    currentProgram = nullptr;
    if (projectItem) {
        for (QLadderMain *window : std::as_const(programWindows)) {
            if (window && window->canvas())
                delete window->canvas()->ladder();
        }
        programWindows.clear();
        findState = FindState(); // its start cell belonged to a program just deleted
        if (orderWindow)
            OrderClose();
        delete programTab;
        programTab = nullptr;
        delete projectItem;
        projectItem = nullptr;
        // Every fixed item and palette category went with it: the next tree builds them anew
        // and a language switch finds none.
        for (QTreeWidgetItem **member :
             {&programsItem, &mainGroupItem, &subGroupItem, &intGroupItem, &pidGroupItem,
              &macroRootItem, &elemBrowseItem, &elemInitItem, &commentTableItem, &useTableItem,
              &varTableItem, &modbusRootItem, &orderRootItem})
            *member = nullptr;
        for (QTreeWidgetItem **member : paletteCategoryMembers())
            *member = nullptr;
        modbusItems.clear();
        setWindowTitle(PromptService::productTitle());
        enableProjectActions(false);
        projectPath.clear();
        setProjectSaved(true);
    }
    programLadders.clear();
    delete ladderSubWindow;
    ladderSubWindow = nullptr;
    closeMacroBlocks();
    macroItems.clear();
    g_functionBlocks.clear();
    macroEditors.clear();
    delete macroEditWindow;
    macroEditWindow = nullptr;
    macroTab = nullptr;
    macroCounter = 0;
    if (undoStack)
        undoStack->clear();
    endPlaneSystems(); // the kept plane-system dialog goes before the tables it shows
    clearPulseTables();
    releaseImportedGraphics();
    closeElementMonitor();
    if (!g_fileDialogRunning)
        projectName = tr("工程项目");
    releaseProjectMemory();
}

void MainWindow::on_closeProject_triggered()
{
    // Each link is asked to end its command (serial first) and given 20 ms steps until it
    // reports idle; a command is never killed. The steps are bounded, as the transfer dialogs'.
    waitLinkIdle(QSerialPortThread::sharedState());
    waitLinkIdle(QUSBThread::sharedState());
    closeProjectData();
}

void MainWindow::rebuildFromUpload()
{
    stUploadedProgram mainRecord;
    mainRecord.kind = PLCPRG_MAIN;
    QVector<stUploadedProgram> subRecords;
    decodeMainProgram(&mainRecord);
    decodeSubPrograms(&subRecords);
    QVector<stUploadedProgram> records{mainRecord};
    records += subRecords;
    records = records.mid(0, kMaxProjectPrograms);

    QVector<int> kinds;
    for (const stUploadedProgram &r : std::as_const(records))
        kinds.append(int(r.kind <= PLCPRG_PID ? r.kind : PLCPRG_PID));
    // Provisional numbers the windows get, for the caption of a damaged PID number.
    quint16 nextPid = 200;
    QStringList captions;
    for (int i = 0; i < records.size(); ++i)
        captions.append(uploadCaption(records.at(i), kinds.at(i) == PLCPRG_PID ? nextPid++ : 0));

    const stCodeImage uploaded = g_codeImage; // the PLC's image outlives the project it replaces
    closeProjectData();
    g_codeImage = uploaded;
    if (!rebuildProgramItems(captions) || !openProgramWindows(kinds.size(), kinds, captions))
        return;
    // The provisional default names go first, so programs carrying each other's default names
    // both get theirs.
    for (PRG_INFO &entry : g_programRegistry)
        entry.name.clear();
    for (ZelPLCLadder *program : std::as_const(programLadders))
        program->info.name.clear();
    for (int i = 0; i < programLadders.size() && i < records.size(); ++i) {
        const stUploadedProgram &r = records.at(i);
        ZelPLCLadder *program = programLadders.at(i);
        program->instructionList = r.instructions;
        program->rebuildFromInstructionList();
        if (i > 0) {
            const quint16 base = programNumberBase(program->info.kind);
            if (r.number >= base)
                program->setProgramNumber(quint16(r.number - base), true);
        }
        program->setProgramName(r.name, false);
        program->info.passwordSet = r.passwordSet ? 1 : 0;
        program->info.password = r.password;
        for (PRG_INFO &entry : g_programRegistry) {
            if (entry.number == program->info.number) {
                entry.passwordSet = program->info.passwordSet;
                entry.password = program->info.password;
            }
        }
        programWindows.at(i)->canvas()->updateCanvasHeight();
    }
    if (currentProgram && currentProgram->canvas())
        currentProgram->canvas()->update();
    recountElementUses();
    if (ladderAction)
        ladderAction->setChecked(true);
    if (orderAction)
        orderAction->setChecked(false);
    if (orderCompAction)
        orderCompAction->setChecked(false);
    showLadderWindow(true);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    removeMacroImage();
    if (projectItem && !isSaved)
        sendProjectToHost();
    SendDataToMainProcess(QByteArray(HostCode::Closed));
    if (undoStack)
        undoStack->clear();
    writeViewSettings();
    closeElementMonitor();
    // A running command is asked to end; the window's own link threads go within a bound.
    releaseLinkThreads();
    // The messages must leave before the process ends.
    HostLinkWriter::current().drain(kHostDrainMs);
    event->accept();
}

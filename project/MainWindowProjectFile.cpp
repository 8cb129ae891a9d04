// The project stream of the main window: writing it for the host and into files, and opening a
// project from a file.

#include <QAction>
#include <QBuffer>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include "app/HostCommand.h"
#include "app/MainWindow.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "motion/ImportedGraphics.h"
#include "online/QelementMoniter.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectPulseTables.h"
#include "project/ProjectStream.h"
#include "settings/ModbusTableList.h"
#include "settings/PlcSettings.h"
#include "tools/ElemCommentTable.h"

namespace {

// The project file suffix; it is four characters long, which withoutSuffix relies on.
constexpr char kTvpSuffix[] = ".tvp";

// Drops the last four characters whatever they are, and keeps names shorter than four. For
// example, "plant.tvp" gives "plant".
QString withoutSuffix(const QString &fileName)
{
    return fileName.size() < 4 ? fileName : fileName.left(fileName.size() - 4);
}

} // namespace

// Gathers a write view of the whole project. Tree item i gives the caption of window i when it
// exists, otherwise the window's own caption, along with the canvas value and program. It also
// gathers the macro names, counter, element init data and comment flag. The section table is reset
// to its default first.
void MainWindow::writeProjectStream(QDataStream &stream)
{
    // The monitor window's rows are written as shown, edited since the last switch or not.
    if (auto *monitor = qobject_cast<QelementMoniter *>(elementMonitor))
        monitor->saveCurrentTable();
    sectionTable = defaultSectionTable();
    ProjectWriteView view;
    view.caption = projectItem ? projectItem->text(0) : projectName;
    for (int i = 0; i < programWindows.size(); ++i) {
        QLadderMain *window = programWindows.at(i);
        ProjectWriteProgram p;
        p.caption = i < programItems.size() && programItems.at(i) ? programItems.at(i)->text(0)
                                                                   : window->caption();
        p.windowCaption = window->caption();
        p.canvasValue = window->canvas() ? window->canvas()->reservedValue : 0;
        p.program = window->canvas() ? window->canvas()->ladder() : nullptr;
        view.programs.append(p);
    }
    for (const QTreeWidgetItem *item : std::as_const(macroItems))
        view.macroNames.append(item ? item->text(0) : QString());
    view.macroCounter = macroCounter;
    view.elemInit = elemInitData;
    view.commentEditing = g_bCommentEditing;
    ::writeProjectStream(stream, view);
}

void MainWindow::sendProjectToHost()
{
    if (!projectItem)
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    // Version 12 and little-endian, the same settings saveProjectFile uses, so the host gets the
    // file's format.
    stream.setVersion(12);
    stream.setByteOrder(QDataStream::LittleEndian);
    writeProjectStream(stream);
    if (stream.status() != QDataStream::Ok)
        return; // a record the form cannot carry: the host keeps what it has
    SendDataToMainProcess(QByteArray(HostCode::ProjectStream) + bytes);
    setProjectSaved(true);
}

void MainWindow::on_save_triggered()
{
    // HandOver is sent even when sendProjectToHost returned early without sending a stream.
    sendProjectToHost();
    SendDataToMainProcess(QByteArray(HostCode::HandOver));
}

// QSaveFile writes to a temporary file and replaces the target only on commit(). A failed stream
// cancels the write, so an existing file is left as it was. Each failure shows the warning and
// returns false.
bool MainWindow::saveProjectFile(const QString &path)
{
    if (!projectItem)
        return false;
    const auto refuse = [&path](const QString &why) {
        showMessage(nullptr, QMessageBox::Warning, tr("保存文件"),
                    tr("无法保存文件 %1:\n %2").arg(path, why));
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return refuse(file.errorString());
    QDataStream stream(&file);
    stream.setVersion(12);
    stream.setByteOrder(QDataStream::LittleEndian);
    writeProjectStream(stream);
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return refuse(tr("写入失败"));
    }
    if (!file.commit())
        return refuse(file.errorString());
    setProjectSaved(true);
    return true;
}

// Appends ".tvp" to the caller's path when it is missing, then sets projectPath, the window title,
// projectName and the tree caption. For example, "/d/plant" becomes "/d/plant.tvp", named "plant".
// An empty path, or one ending in '/', changes nothing.
void MainWindow::setProjectFilePath(QString &path)
{
    if (path.isEmpty())
        return;
    QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(kTvpSuffix))) {
        path += QLatin1String(kTvpSuffix);
        fileName += QLatin1String(kTvpSuffix);
    }
    projectPath = path;
    setWindowTitle(PromptService::productTitle() + QLatin1Char(' ') + projectPath);
    projectName = withoutSuffix(fileName);
    if (projectItem)
        projectItem->setText(0, projectName);
}

void MainWindow::showSaveAsDialog()
{
    const QString proposed = projectItem ? projectItem->text(0) : QString();
    const QString chosen = PromptService::current()->saveFileName(
        this, tr("另存为", "window title"), proposed, QStringLiteral("*.tvp"));
    // A cancelled dialog or a choice ending in '/' leaves the project unsaved and its path
    // unchanged.
    if (chosen.isEmpty() || chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1).isEmpty())
        return;
    QString path = chosen;
    setProjectFilePath(path);
    saveProjectFile(projectPath);
}

void MainWindow::on_saveAs_triggered()
{
    if (!projectItem)
        return;
    // While this flag is set, askSaveProject answers 1 without asking.
    g_fileDialogRunning = true;
    showSaveAsDialog();
    g_fileDialogRunning = false;
}

void MainWindow::saveProject()
{
    // With no path yet the save becomes a Save As, which writes even if nothing changed.
    if (projectPath.isEmpty()) {
        showSaveAsDialog();
        return;
    }
    // A path not ending in ".tvp" is used as a folder prefix. For example, "/d/" with caption
    // "plant" gives "/d/plant.tvp".
    const QString target = projectPath.endsWith(QLatin1String(kTvpSuffix))
        ? projectPath
        : projectPath + (projectItem ? projectItem->text(0) : QString()) + QLatin1String(kTvpSuffix);
    if (!isSaved) {
        saveProjectFile(target);
        addRecentFile(target);
    }
}

// Returns 1 to go on (nothing to save, or saved), 0 when the user discards, and -1 for cancel or a
// save that failed.
int MainWindow::askSaveProject()
{
    if (g_fileDialogRunning || !projectItem || isSaved)
        return 1;
    const QMessageBox::StandardButton answer = showMessage(
        this, QMessageBox::Warning, tr("警告"), tr("工程%1未保存，是否保存").arg(projectItem->text(0)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return 0;
    if (answer != QMessageBox::Yes)
        return -1;
    if (projectPath.isEmpty())
        showSaveAsDialog();
    else
        saveProject();
    // A write that failed keeps the project unsaved: the caller must not drop it.
    return isSaved ? 1 : -1;
}

void MainWindow::showOpenDialog()
{
    const QString path = PromptService::current()->openFileName(
        this, tr("打开工程", "window title"), lastFolder, QStringLiteral("*.tvp"));
    if (!path.isEmpty())
        openProjectFile(path, false, false);
}

void MainWindow::on_openProject_triggered()
{
    if (QSerialPortThread::linkBusy() || QUSBThread::linkBusy()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("请先关闭监视模式！"));
        return;
    }
    g_fileDialogRunning = true;
    showOpenDialog();
    g_fileDialogRunning = false;
    // The project is marked unsaved after the dialog, whether a file was opened or not.
    setProjectSaved(false);
}

void MainWindow::openRecentFile()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        openProjectFile(action->data().toString(), false, false);
}

// noAsk skips the save question, every warning and the recent-file update. markModified leaves the
// loaded project marked unsaved. The file is read and staged whole before closeProjectData, and
// only then are the staged parts applied.
bool MainWindow::openProjectFile(const QString &path, bool noAsk, bool markModified)
{
    if (!noAsk && askSaveProject() == -1)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!noAsk)
            showMessage(nullptr, QMessageBox::Warning, tr("读取文件"),
                        tr("无法读取文件%1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    // The whole stream is staged before anything of the open project changes: a stream that
    // cannot be read whole is refused with the project as it was.
    ProjectStreamData data;
    if (readProjectStream(file.readAll(), data) != ProjectReadResult::Ok) {
        if (!noAsk)
            showMessage(this, QMessageBox::Warning, tr("工程"), tr("这个文件不是工程文件."));
        return false;
    }
    file.close();
    // Set from the stream before closeProjectData, and so not taken from the project being closed.
    sectionTable = data.sectionTable;
    g_readProjectVersion = data.version;
    closeProjectData();
    // Loading the new project's parts reports changes (a block's text arriving in its editor);
    // they are the load, not an edit to tell the host about. The state is settled at the end.
    isSaved = false;
    if (!g_fileDialogRunning) {
        projectName = withoutSuffix(fileNameOfPath(path));
        projectPath = QFileInfo(path).canonicalFilePath();
    }
    g_varTable = data.varTable;
    if (!takeStagedPrograms(data))
        return false;

    g_elemCommentTable.clear();
    // The comment table is rebuilt row by row through writeVec, not copied.
    for (const ProjectCommentRow &row : std::as_const(data.commentRows))
        writeVec(row.kind, row.address, row.comment, row.useCount);
    elemInitData = data.elemInit;
    g_bCommentEditing = data.commentEditing;
    g_plcSettings = data.plcSettings;
    g_plcModelCode = data.modelCode;
    readModelMemoryConfig(g_plcModelCode, &g_modelMemory);
    modbusTables = data.modbusTables;
    addModbusTableItems();
    // The main program's page is the shown one; protected, it is refused with the warning and
    // nothing is current until it is unlocked.
    makeProgramCurrent(programWindows.first(), ProgramShowTab);
    g_functionBlocks = data.functionBlocks;
    macroCounter = data.macroCounter;
    addMacroItems();
    g_monitorTables = data.monitorTables;
    // Only a stream carrying auto-save settings changes them. The timer restarts with minutes
    // capped at 24*60, so 30 gives 1,800,000 ms and 2000 is cut to 86,400,000 ms.
    if (data.hasAutoSave) {
        g_autoSaveEnabled = data.autoSaveEnabled;
        g_autoSaveMinutes = data.autoSaveMinutes;
        if (autoSaveTimer) {
            autoSaveTimer->stop();
            if (g_autoSaveEnabled && g_autoSaveMinutes > 0)
                autoSaveTimer->start(qMin(g_autoSaveMinutes, 24 * 60) * 60000);
        }
    }
    // The motion tables and graphics are taken out of the staged data, and the graphics are added
    // to those already imported.
    registerProjectPulseTables(data.takeMotionTables(), this);
    importedGraphics.append(data.takeGraphics());

    if (!noAsk && !markModified) {
        addRecentFile(path);
        lastFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // Settled last so the load's own change reports do not decide the saved state.
    setProjectSaved(!markModified);
    resetViewActions();
    if (compileDock)
        compileDock->hide();
    if (macroSubWindow)
        macroSubWindow->hide();
    showLadderWindow(true);
    rebuildCommentTables();
    return true;
}

// Rebuilds the tree items and windows from the staged captions and kinds, and requires one ladder
// per staged program. Each staged program then replaces its window's empty one, enters the
// registry, takes its place in programLadders and gets its canvas value back. The first tab is
// shown at the end.
bool MainWindow::takeStagedPrograms(ProjectStreamData &data)
{
    QStringList captions, windowCaptions;
    QVector<int> kinds;
    for (const ProjectProgramEntry &p : std::as_const(data.programs)) {
        captions.append(p.caption);
        windowCaptions.append(p.windowCaption);
        kinds.append(p.kind);
    }
    // The staging accepted only captions and kinds these take.
    if (!rebuildProgramItems(captions) || !openProgramWindows(kinds.size(), kinds, windowCaptions)
        || programLadders.size() != data.programs.size())
        return false;
    for (int i = 0; i < data.programs.size(); ++i) {
        ZelPLCLadder *program = data.takeProgram(i);
        QPaintrArea *canvas = programWindows.at(i)->canvas();
        canvas->adoptLadder(program); // the window's new empty program goes
        program->enterRegistry();
        programLadders[i] = program;
        canvas->reservedValue = data.programs.at(i).canvasValue;
        canvas->updateCanvasHeight();
    }
    if (programTab)
        programTab->setCurrentIndex(0);
    return true;
}

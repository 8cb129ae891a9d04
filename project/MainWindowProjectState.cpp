// The project's saved flag, the start state of the per-project members and the project-wide
// utilities of the main window.

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QListWidget>

#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "settings/PlcSettings.h"

void MainWindow::setProjectSaved(bool saved)
{
    // The host hears Modified only when the project goes from saved to unsaved, so a run of edits
    // sends one message rather than one per edit.
    if (!saved && isSaved)
        SendDataToMainProcess(tr(HostCode::Modified).toLocal8Bit());
    isSaved = saved;
    // Save is enabled exactly while there are unsaved changes.
    if (saveAction)
        saveAction->setEnabled(!saved);
}

void MainWindow::SendDataToMainProcess(const QByteArray &message)
{
    sendToHost(message);
}

// Only the lists are emptied here: the windows, tree items and ladders their pointers name are not
// deleted by this method.
void MainWindow::resetProjectState()
{
    isSaved = false;
    ladderVisible = true;
    editProgramProperties = false;
    findState = FindState();
    macroCounter = 0;
    treeClicked = false;
    exportAllMacros = false;
    compileFromHost = false;
    programWindows.clear();
    programSubWindows.clear();
    programItems.clear();
    programLadders.clear();
    selectedProgramCaption.clear();
    macroItems.clear();
    macroEditors.clear();
    g_functionBlocks.clear();
}

void MainWindow::resetPlcSettings()
{
    g_plcSettings.resetToDefaults();
}

// A zero start address and word count with no values stand for an empty element-init block.
void MainWindow::clearElemInitValues()
{
    elemInitData.startAddress = 0;
    elemInitData.wordCount = 0;
    elemInitData.values.clear();
}

// Collects, from every open program window, the last cell of each row whose code equals the given
// code. Windows without a canvas or ladder and null networks are skipped. Example: two programs,
// each with one row ending in a code-5 cell, give two pointers for code 5.
QVector<GraphIOElemBase *> MainWindow::collectElemsByCode(int code) const
{
    QVector<GraphIOElemBase *> found;
    for (const QLadderMain *window : programWindows) {
        const ZelPLCLadder *program =
            window && window->canvas() ? window->canvas()->ladder() : nullptr;
        if (!program)
            continue;
        const QList<LadNetworkNode *> networks = program->networks();
        for (const LadNetworkNode *network : networks) {
            // Rows are a linked list from firstRow through nextRow; only each row's lastCell is
            // compared, not the other cells of the row.
            for (const LineHeadNode *row = network ? network->firstRow : nullptr; row;
                 row = row->nextRow) {
                if (row->lastCell && row->lastCell->code() == code)
                    found.append(row->lastCell);
            }
        }
    }
    return found;
}

// The monitor and its dock are deleted and nulled, so a later open creates them anew; the compile
// message list is only emptied.
void MainWindow::closeToolWindows()
{
    if (elementMonitor) {
        delete elementMonitor;
        elementMonitor = nullptr;
    }
    if (monitorDock) {
        monitorDock->hide();
        delete monitorDock;
        monitorDock = nullptr;
    }
    if (compileMessageList)
        compileMessageList->clear();
}

void MainWindow::saveFile_ascend()
{
    // Saving happens through the host's save command and the save commands only.
}

// Walks the tree breadth-first, appending each real directory to dirs and removing each file or
// link on the way, then removes the collected subdirectories. The starting directory at index 0 is
// kept. The first failure returns false, and whatever was removed before it stays removed.
bool MainWindow::removeDirTree(const QString &dir)
{
    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::Readable | QDir::Writable
        | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList dirs{dir};
    for (int i = 0; i < dirs.size(); ++i) {
        const QFileInfoList entries = QDir(dirs.at(i)).entryInfoList(filters, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir() && !entry.isSymLink()) {
                dirs.append(entry.absoluteFilePath());
            } else if (!QFile::remove(entry.absoluteFilePath())) {
                return false; // a link is removed itself, never followed
            }
        }
    }
    // A directory is always appended after its parent, so going backwards removes children before
    // parents and each one is already empty when rmdir runs.
    for (int i = dirs.size() - 1; i >= 1; --i) {
        if (!QDir().rmdir(dirs.at(i)))
            return false;
    }
    return true;
}

// Cuts after the last slash of either kind; with none, lastIndexOf gives -1 and the whole string
// comes back. Example: "a/b\\c.tvp" gives "c.tvp".
QString MainWindow::fileNameOfPath(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

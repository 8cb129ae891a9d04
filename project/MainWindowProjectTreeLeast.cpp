// Least form of the project tree and the program windows that the project documents need: a top
// item named after the project with one item per program, the function-block and Modbus roots,
// and the program tab in the MDI area. The full tree replaces these functions.

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"
#include "link/TransferProject.h"
#include "settings/ModbusTableList.h"

namespace {

// The open project as the transfer parts see it.
class MainWindowTransferProject : public TransferProject
{
public:
    // Holds a raw pointer to the window and forwards every call to its members, so it must not
    // outlive the window.
    explicit MainWindowTransferProject(MainWindow *window) : m_window(window) {}
    QString projectName() const override { return m_window->projectName; }
    // One record per ladder in programLadders order, so record i belongs to window i, the same
    // index setProgramComments takes.
    QVector<ProgramComments> programComments() const override
    {
        QVector<ProgramComments> all;
        for (ZelPLCLadder *program : std::as_const(m_window->programLadders))
            all.append(programCommentsOf(*program));
        return all;
    }
    ElemInitData elemInitData() const override { return m_window->elemInitData; }
    void rebuildFromUpload() override { m_window->rebuildFromUpload(); }
    void setProgramComments(int window, const ProgramComments &comments) override
    {
        // Indices outside the program list are ignored; programLadders and programWindows are
        // indexed alike, so both must be kept parallel.
        if (window < 0 || window >= m_window->programLadders.size())
            return;
        applyProgramComments(*m_window->programLadders.at(window), comments);
        // The canvas height is recomputed after the comments change.
        m_window->programWindows.at(window)->canvas()->updateCanvasHeight();
    }
    void setElemInitData(const ElemInitData &data) override { m_window->elemInitData = data; }
    void rebuildCommentTables() override { m_window->rebuildCommentTables(); }
    void addModbusTableItems() override { m_window->addModbusTableItems(); }
    QWidget *tableParentWidget() const override { return m_window; }

private:
    MainWindow *m_window;
};

} // namespace

void MainWindow::initProjectDocuments()
{
    projectName = tr("工程项目");
    projectMenu = menuBar()->addMenu(tr("工程(&F)"));
    openProjectAction = projectMenu->addAction(tr("打开工程(&O)..."));
    openProjectAction->setObjectName(QStringLiteral("openProject"));
    openProjectAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(openProjectAction, &QAction::triggered, this, &MainWindow::on_openProject_triggered);
    // saveAction is used without a null check here, so it must exist before this runs.
    saveAction->setText(tr("保存工程(&S)"));
    saveAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    projectMenu->addAction(saveAction);
    connect(saveAction, &QAction::triggered, this, &MainWindow::on_save_triggered);
    saveAsAction = projectMenu->addAction(tr("另存为"));
    saveAsAction->setObjectName(QStringLiteral("saveAs"));
    connect(saveAsAction, &QAction::triggered, this, &MainWindow::on_saveAs_triggered);
    closeProjectAction = projectMenu->addAction(tr("关闭工程(&Q)"));
    closeProjectAction->setObjectName(QStringLiteral("closeProject"));
    // The close action starts hidden, and enableProjectActions keeps it hidden.
    closeProjectAction->setVisible(false);
    connect(closeProjectAction, &QAction::triggered, this, &MainWindow::on_closeProject_triggered);
    projectMenu->addSeparator();
    // Five empty hidden slots, filled and shown by updateRecentFiles.
    for (int i = 0; i < 5; ++i) {
        auto *action = projectMenu->addAction(QString());
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        recentFileActions.append(action);
    }
    updateRecentFiles();
    // The window owns the adapter through transferProject, and it is installed as the project the
    // transfer parts use.
    transferProject.reset(new MainWindowTransferProject(this));
    TransferProject::install(transferProject.get());
    setWindowTitle(PromptService::productTitle());
    loadViewSettings();
}

void MainWindow::buildProjectTree()
{
    // The tree widget and its dock are made once and reused by later calls.
    if (!projectTree) {
        projectTree = new QTreeWidget(this);
        projectTree->setHeaderHidden(true);
    }
    if (!projectDock) {
        projectDock = new QDockWidget(tr("工程管理"), this);
        projectDock->setObjectName(QStringLiteral("projectDock"));
        projectDock->setWidget(projectTree);
        addDockWidget(Qt::LeftDockWidgetArea, projectDock);
    }
    modbusTables.clear();
    modbusItems.clear();
    projectItem = new QTreeWidgetItem(projectTree, QStringList(projectName));
    auto *programsItem = new QTreeWidgetItem(projectItem, QStringList(tr("程序块")));
    macroRootItem = new QTreeWidgetItem(projectItem, QStringList(tr("函数功能块")));
    modbusRootItem = new QTreeWidgetItem(projectItem, QStringList(tr("ModBus主站表格")));
    programsItem->setExpanded(true);
    projectItem->setExpanded(true);
    // As in the window title of the full tree: a .tvp path is shown alone, otherwise the project
    // name follows the folder.
    const QString path = projectPath.endsWith(QLatin1String(".tvp")) ? projectPath
                                                                      : projectPath + projectName;
    setWindowTitle(PromptService::productTitle() + QLatin1Char(' ') + path);
    for (const char *caption : {"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"})
        programItems.append(new QTreeWidgetItem(programsItem, QStringList(QString::fromLatin1(caption))));
}

bool MainWindow::rebuildProgramItems(const QStringList &captions)
{
    // An empty caption list fails before the tree is touched.
    if (captions.isEmpty())
        return false;
    buildProjectTree();
    // Child 0 is the programs item, because buildProjectTree adds it first under the new project
    // item.
    QTreeWidgetItem *programsItem = projectItem->child(0);
    // Deleting the items removes them from the tree, the three defaults buildProjectTree just
    // appended among them, before the captions' items take their place.
    qDeleteAll(programItems);
    programItems.clear();
    for (const QString &caption : captions)
        programItems.append(new QTreeWidgetItem(programsItem, QStringList(caption)));
    return true;
}

void MainWindow::initProgramTab()
{
    // Each call makes a new tab widget in a new MDI subwindow; the MDI area itself is created once
    // as the central widget.
    programWindows.clear();
    if (!mdiArea) {
        mdiArea = new QMdiArea(this);
        setCentralWidget(mdiArea);
    }
    programTab = new QTabWidget;
    programTab->setObjectName(QStringLiteral("tabWidget"));
    programTab->setTabPosition(QTabWidget::South);
    ladderSubWindow = mdiArea->addSubWindow(programTab);
    connect(programTab, &QTabWidget::currentChanged, this, [this](int index) {
        // The bounds test skips the -1 index a tab widget reports when it becomes empty, and any
        // tab without a matching program window.
        if (index >= 0 && index < programWindows.size() && ladderSubWindow) {
            ladderSubWindow->setWindowTitle(programTab->tabText(index));
            currentProgram = programWindows.at(index);
        }
    });
}

// Opens one ladder window per kind and caption pair, as far as the shorter list goes, and adds its
// ladder to programLadders at the same index. A kind below 0 or above PLCPRG_PID shows a warning
// and returns false; the windows opened before it stay. Example: kinds {MAIN, SUBROUTINE,
// INTERRUPT} with three captions give three tabs, with the first one current.
bool MainWindow::openProgramWindows(const QVector<int> &kinds, const QStringList &captions)
{
    resetLadderGlobals();
    initProgramTab();
    programLadders.clear();
    for (int i = 0; i < kinds.size() && i < captions.size(); ++i) {
        if (kinds.at(i) < 0 || kinds.at(i) > int(PLCPRG_PID)) {
            showMessage(nullptr, QMessageBox::Warning, tr("警告"), tr("创建工程失败！"));
            return false;
        }
        auto *window = new QLadderMain(PLCPRG_TYPE_E(kinds.at(i)), this);
        window->setCaption(captions.at(i));
        window->setWindowTitle(captions.at(i));
        programWindows.append(window);
        programLadders.append(window->canvas()->ladder());
        programTab->addTab(window, captions.at(i));
    }
    if (programWindows.isEmpty())
        return false;
    // The first program is made current and titled here directly, whatever signals the tab widget
    // sent while the tabs were added.
    programTab->setCurrentIndex(0);
    currentProgram = programWindows.first();
    ladderSubWindow->setWindowTitle(captions.first());
    return true;
}

void MainWindow::showLadderWindow(bool show)
{
    // Hiding only records the flag; the subwindow is shown maximised only when show is true.
    ladderVisible = show;
    if (ladderSubWindow && show)
        ladderSubWindow->showMaximized();
}

void MainWindow::enableProjectActions(bool enable)
{
    // Only save-as follows the flag; the close action is hidden either way.
    for (QAction *action : {saveAsAction})
        if (action)
            action->setEnabled(enable);
    if (closeProjectAction)
        closeProjectAction->setVisible(false);
}

void MainWindow::addProjectMacroItems()
{
    // Function blocks go under their root when it exists, otherwise under the project item.
    QTreeWidgetItem *root = macroRootItem ? macroRootItem : projectItem;
    for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks))
        macroItems.append(new QTreeWidgetItem(root, QStringList(block.name)));
}

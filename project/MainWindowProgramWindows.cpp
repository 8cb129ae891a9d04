// The program windows: pages of one tab widget in the ladder window of the MDI area. Which
// program is current, the refusal of protected programs, showing and hiding the ladder window
// beside the instruction-list view and the function-block editor, and closing all windows.

#include <QAction>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUndoStack>

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "app/QTab.h"
#include "app/QTree.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

namespace {

// Walks the windows in order and returns the first whose caption matches exactly, skipping null
// entries. If two windows share a caption, the earlier one wins. If none matches, the result is
// nullptr.
QLadderMain *windowOfCaption(const QVector<QLadderMain *> &windows, const QString &caption)
{
    for (QLadderMain *window : windows) {
        if (window && window->caption() == caption)
            return window;
    }
    return nullptr;
}

} // namespace

// A window counts as protected only when it has a canvas, that canvas has a ladder, and the
// ladder's info.passwordSet is true. A null window, canvas or ladder is treated as unprotected.
bool MainWindow::isProgramProtected(const QLadderMain *window)
{
    const ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder() : nullptr;
    return program && program->info.passwordSet;
}

// Builds the project tree and puts it, through a sunken frame and a zero-spacing grid layout, into
// a dock that only the left area accepts. The tree's double click, press and expand signals drive
// the item slots.
void MainWindow::initProjectViews()
{
    auto *tree = new QTree(this);
    projectTree = tree;
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    // A caption wider than the dock scrolls rather than being cut short.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &MainWindow::treeItemLDclick);
    connect(tree, &QTreeWidget::itemPressed, this, &MainWindow::SlotItemClicked);
    connect(tree, &QTreeWidget::itemExpanded, this, &MainWindow::onlyExpendOne);

    projectDock = new QDockWidget(this);
    projectDock->setObjectName(QStringLiteral("projectDock"));
    projectDock->setAllowedAreas(Qt::LeftDockWidgetArea);
    followLanguage(projectDock, [window = projectDock] {
        window->setWindowTitle(MainWindow::tr("工程管理"));
    });
    // The dock starts 100 pixels wide and as tall as the MDI area when that exists. Otherwise it
    // keeps its own height.
    projectDock->resize(100, mdiArea ? mdiArea->height() : projectDock->height());
    auto *frame = new QFrame;
    projectDockFrame = frame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto *layout = new QGridLayout(frame);
    layout->setSpacing(0);
    layout->addWidget(tree);
    projectDock->setWidget(frame);
    addDockWidget(Qt::LeftDockWidgetArea, projectDock, Qt::Vertical);
    projectDock->setStyleSheet(dockStyleSheet());
    // The docks hide while the window is destroyed: only a live window follows them.
    connect(projectDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (g_mainWindow == this)
            leftDock_change(visible);
    });
}

// Only programWindows is emptied on each call, even when the tab already exists and the call
// returns early. The tab, the MDI area if needed, and the ladder sub-window are created once.
void MainWindow::createProgramTab()
{
    programWindows.clear();
    if (programTab)
        return;
    programTab = new QTab(this);
    if (!mdiArea) {
        mdiArea = new QMdiArea(this);
        setCentralWidget(mdiArea);
    }
    ladderSubWindow = mdiArea->addSubWindow(programTab);
    // Every later tab switch reaches activeWind, which decides which program becomes current.
    connect(programTab, &QTabWidget::currentChanged, this, &MainWindow::activeWind);
}

// Creates one window per entry, in order, each with the next program number. All three parallel
// lists grow together, and every programSubWindows entry is the same ladderSubWindow. The first
// kind outside PLCPRG_MAIN..PLCPRG_PID stops the loop with false, and windows made before it stay
// in the tab. For example, count 3 with kinds {0,1} fails on the third entry after two windows.
bool MainWindow::openProgramWindows(int count, const QVector<int> &kinds,
                                    const QVector<QString> &captions)
{
    createProgramTab();
    resetLadderGlobals();
    for (int i = 0; i < count; ++i) {
        // A kind missing from the vector reads as -1, which the range check refuses.
        const int kind = kinds.value(i, -1);
        if (kind < int(PLCPRG_MAIN) || kind > int(PLCPRG_PID)) {
            showMessage(nullptr, QMessageBox::Warning, tr("警告"), tr("创建工程失败！"));
            return false;
        }
        auto *window = new QLadderMain(PLCPRG_TYPE_E(kind), this, PROGRAM_NUMBER_NEXT);
        window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint
                               | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        window->resize(mdiArea->size());
        const QString caption = captions.value(i);
        window->setCaption(caption);
        programWindows.append(window);
        programLadders.append(window->canvas()->ladder());
        programSubWindows.append(ladderSubWindow);
        // Each new window is made current in turn, so a protected one is hidden and refused here.
        makeProgramCurrent(window);
        ladderSubWindow->setWindowTitle(caption);
        window->setWindowTitle(caption);
        // Selecting the new tab emits currentChanged and so runs activeWind.
        programTab->setCurrentIndex(programTab->addTab(window, caption));
    }
    // The sub-window title ends up as the first tree item's text, not the last caption set in the
    // loop.
    if (!programItems.isEmpty())
        ladderSubWindow->setWindowTitle(programItems.first()->text(0));
    // The first window, the main program, is the page left shown. Only that window's close signal
    // and the sendLadder feed are connected.
    if (!programWindows.isEmpty()) {
        programTab->setCurrentWidget(programWindows.first());
        makeProgramCurrent(programWindows.first());
        connect(programWindows.first(), &QLadderMain::windowClose, this, &MainWindow::ladderClose);
        connect(this, &MainWindow::sendLadder, programWindows.first()->canvas(), &QPaintrArea::revLadder);
    }
    ladderSubWindow->move(0, 0);
    ladderSubWindow->resize(mdiArea->size());
    showLadderWindow(true);
    enableProjectActions(true);
    if (undoAction)
        undoAction->setEnabled(false);
    if (redoAction)
        redoAction->setEnabled(false);
    // The editor starts in write mode: neither mode action is offered.
    for (const char *name : {"readoutMode", "writeMode"}) {
        if (QAction *action = findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(false);
    }
    return true;
}

// Returns false for a null or protected window. A protected window is hidden and stops being
// current, and the warning is skipped when entry has ProgramQuiet. With ProgramShowTab the tab is
// switched and the window shown. findState.programIndex follows the window's list position.
bool MainWindow::makeProgramCurrent(QLadderMain *window, int entry)
{
    if (!window)
        return false;
    if (isProgramProtected(window)) {
        window->hide();
        if (currentProgram == window)
            currentProgram = nullptr;
        if (!(entry & ProgramQuiet))
            showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                        tr("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
        return false;
    }
    // The tab change comes back here through activeWind, which shows the page.
    if ((entry & ProgramShowTab) && programTab && programTab->indexOf(window) >= 0
        && programTab->currentWidget() != window)
        programTab->setCurrentWidget(window);
    currentProgram = window;
    // indexOf gives -1 when the window is not in programWindows.
    findState.programIndex = int(programWindows.indexOf(window));
    if (entry & ProgramShowTab)
        window->show();
    return true;
}

// Looks up the window by the shown tab's text and makes it current. It carries the previous
// canvas's workElements over to the new canvas. While a serial or USB link is busy, the new canvas
// enters watch mode.
void MainWindow::activeWind()
{
    if (!programTab)
        return;
    const QString caption = programTab->tabText(programTab->currentIndex());
    if (ladderSubWindow)
        ladderSubWindow->setWindowTitle(caption);
    QPaintrArea *previous = currentProgram ? currentProgram->canvas() : nullptr;
    // Captured before makeProgramCurrent replaces currentProgram, which would leave the previous
    // canvas out of reach.
    const QVector<GraphIOElemBase *> work = previous ? previous->workElements
                                                     : QVector<GraphIOElemBase *>();
    QLadderMain *window = windowOfCaption(programWindows, caption);
    // An unknown caption, the same window, or a refused program leaves everything as it was,
    // including the work elements.
    if (!window || window == currentProgram || !makeProgramCurrent(window))
        return;
    window->show();
    window->canvas()->workElements = work;
    if (QSerialPortThread::linkBusy() || QUSBThread::linkBusy())
        window->canvas()->watchMode(window->height());
}

// The caption must name both a tree item in programItems and a window. Only then is the program
// shown, the ladder view brought forward, the compile dock hidden, and the ladder action checked
// alone among the view actions.
void MainWindow::openProgramByCaption(const QString &caption)
{
    bool listed = false;
    for (const QTreeWidgetItem *item : std::as_const(programItems))
        listed = listed || item->text(0) == caption;
    QLadderMain *window = listed ? windowOfCaption(programWindows, caption) : nullptr;
    // A protected program is refused with the warning; its tab stays. After "关闭所有窗口"
    // the tab may not change, so the gate makes the window current itself.
    if (!window || !programTab || !makeProgramCurrent(window, ProgramShowTab))
        return;
    if (mdiArea && ladderSubWindow)
        mdiArea->setActiveSubWindow(ladderSubWindow);
    showLadderWindow(true);
    if (compileDock)
        compileDock->hide();
    ladderAction->setChecked(true);
    // The view actions act as one exclusive group: only the ladder action stays checked.
    for (QAction *a : {orderAction, orderCompAction, action_edit, action_complie})
        a->setChecked(false);
    enableProjectActions(true);
}

// With false the ladder sub-window is only hidden. With true any open instruction-list sub-window
// is closed first, then the ladder one is maximized.
void MainWindow::showLadderWindow(bool show)
{
    if (!show) {
        if (ladderSubWindow)
            ladderSubWindow->hide();
        ladderVisible = false;
        return;
    }
    if (orderWindow && orderSubWindow) {
        orderSubWindow->close();
        // orderWindow is tested again after close(), so OrderClose runs only if it is still set.
        if (orderWindow)
            OrderClose();
    }
    if (ladderSubWindow)
        ladderSubWindow->showMaximized();
    ladderVisible = true;
}

// Connected to the first program window's close. It hides the ladder view but leaves
// currentProgram and the tabs untouched.
void MainWindow::ladderClose()
{
    if (ladderSubWindow)
        ladderSubWindow->hide();
    ladderAction->setChecked(false);
}

void MainWindow::on_ladderAction_triggered()
{
    showLadderWindow(true);
    // Unlike showLadderWindow, this closes the instruction-list sub-window only while its action
    // is checked.
    if (orderSubWindow && orderAction->isChecked()) {
        orderSubWindow->close();
        if (orderWindow)
            OrderClose();
    }
    if (compileDock)
        compileDock->hide();
    ladderAction->setChecked(true);
    for (QAction *a : {orderAction, orderCompAction, action_edit, action_complie})
        a->setChecked(false);
}

// Does nothing while no program is current. Clearing the undo stack means edits made before
// closing can no longer be undone.
void MainWindow::on_closeAllWindow_triggered()
{
    if (!currentProgram)
        return;
    // The ladder window stays alive (hidden) with its tabs, windows and programs: saving still
    // writes every program, and a double click on a program item shows it again.
    if (ladderSubWindow)
        ladderSubWindow->hide();
    ladderVisible = false;
    currentProgram = nullptr;
    if (undoStack)
        undoStack->clear();
}

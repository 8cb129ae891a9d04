// Programs of the open project: captions and their parser, the properties command, deletion,
// adding subroutines, interrupt and PID programs with the lowest free number, and the
// new-project command.

#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/MainWindow.h"
#include "app/QNewProject.h"
#include "app/QNewProjectForm.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/MonitoredList.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "tools/QNewSubProDlg.h"

namespace {

// Reads the text as a decimal number once every `word` is removed from it.
bool readWithout(QString &text, const char *word, quint16 *number)
{
    // The removal changes the caller's text in place, so each later try in getProINFO sees the
    // text with earlier words already taken out.
    text.remove(QLatin1String(word));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        *number = quint16(value);
    return ok;
}

// The tag placed inside a caption's parentheses. Main and any other kind get an empty tag, so a
// main program's caption has only the number.
const char *captionTag(PLCPRG_TYPE_E kind)
{
    switch (kind) {
    case PLCPRG_SUBROUTINE: return "SBR";
    case PLCPRG_INTERRUPT: return "INTR";
    case PLCPRG_PID: return "PID";
    default: return "";
    }
}

} // namespace

// Takes the text between the first '(' and the last character, then tries OB, SBR, INTR and PID in
// that order. The matching position becomes the kind. For example, "Main(OB1)" has p=4, so
// mid(5,3) is "OB1", "OB" is removed, "1" parses, and the result is kind 0, number 1. "Main(0)"
// holds no word and still parses as kind 0.
bool MainWindow::getProINFO(const QString &caption, PRG_INFO &info) const
{
    const int p = int(caption.indexOf(QLatin1Char('(')));
    QString text = caption.mid(p + 1, caption.size() - 2 - p);
    static const char *const words[] = {"OB", "SBR", "INTR", "PID"};
    for (quint32 kind = 0; kind < 4; ++kind) {
        quint16 number = 0;
        if (readWithout(text, words[kind], &number)) {
            info.kind = kind;
            info.number = number;
            return true;
        }
    }
    return false;
}

// An unmatched caption also gives 0, the same as the first window.
int MainWindow::programWindowIndex(const QString &caption) const
{
    for (int i = 0; i < programWindows.size(); ++i) {
        if (programWindows.at(i)->caption() == caption)
            return i;
    }
    return 0;
}

// An unmatched selected caption falls back to the first program. PID programs are refused, and any
// other program's info is edited in place by the dialog.
void MainWindow::setProperty()
{
    editProgramProperties = true;
    QLadderMain *window = programWindows.value(programWindowIndex(selectedProgramCaption));
    ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder() : nullptr;
    if (!program)
        return;
    if (program->info.kind == PLCPRG_PID) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("PID子程序不可设置属性"));
        return;
    }
    QNewSubProDlg dialog(&program->info, this);
    runDialog(&dialog);
}

// Removes the selected program after confirmation. It finds the program by the name before '(' (so
// "Sub(SBR1)" gives "Sub"), clears the undo history, removes the tab, drops monitor and find
// references to its canvas, deletes the ladder and window, and removes the tree item.
void MainWindow::delSubLadder()
{
    const QTreeWidgetItem *current = projectTree ? projectTree->currentItem() : nullptr;
    if (!current)
        return;
    const QString caption = current->text(0);
    selectedProgramCaption = caption;
    if (showMessage(this, QMessageBox::Warning, tr("警告"),
                    tr("您确定删除程序 %1 ？").arg(caption), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    const QString name = caption.section(QLatin1Char('('), 0, 0);
    int index = -1;
    for (int i = 0; i < programWindows.size() && index < 0; ++i) {
        const ZelPLCLadder *p = programWindows.at(i)->canvas()->ladder();
        if (p && p->info.name == name)
            index = i;
    }
    // When no program has that name, index stays -1 and value() gives nullptr, so only the tab and
    // the tree item are removed.
    QLadderMain *doomed = programWindows.value(index);
    // The undo steps point into the program's cells; the monitor and the find walk may too.
    if (doomed && undoStack)
        undoStack->clear();

    if (programTab) {
        for (int t = 0; t < programTab->count(); ++t) {
            if (programTab->tabText(t) == caption) {
                programTab->removeTab(t); // activeWind makes the shown tab's program current
                break;
            }
        }
    }
    if (doomed) {
        if (currentProgram == doomed)
            currentProgram = nullptr;
        QPaintrArea *canvas = doomed->canvas();
        g_monitoredCells.erase(std::remove_if(g_monitoredCells.begin(), g_monitoredCells.end(),
                                              [canvas](const GraphIOElemBase *cell) {
                                                  return cell && cell->canvas == canvas;
                                              }),
                               g_monitoredCells.end());
        if (findState.searchStartElement && findState.searchStartElement->canvas == canvas)
            findState.searchStartElement = nullptr;
        // The find position follows the shifted list. Deleting index 2 while it points at 4 makes
        // it 3, and pointing at the deleted one resets it to 0.
        if (findState.programIndex == index)
            findState.programIndex = 0;
        else if (findState.programIndex > index)
            --findState.programIndex;
        delete canvas->ladder(); // frees the program's number
        programLadders.remove(index);
        programWindows.remove(index);
        // Guarded because programSubWindows may be shorter than the other two lists.
        if (index < programSubWindows.size())
            programSubWindows.remove(index);
        delete doomed;
        setProjectSaved(false);
    }
    // Only the first tree item with this caption is removed.
    for (int i = 0; i < programItems.size(); ++i) {
        QTreeWidgetItem *item = programItems.at(i);
        if (item->text(0) != caption)
            continue;
        programItems.remove(i);
        delete item; // takes it out of its group
        break;
    }
}

// Refused while a serial or USB link is busy. A new application-modal dialog, centred on the
// primary screen, is made on each command and shown without blocking. Its OK button leads to
// newProjectEvent.
void MainWindow::on_newProject_triggered()
{
    if (QSerialPortThread::linkBusy() || QUSBThread::linkBusy()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("请先关闭监视模式！"));
        return;
    }
    // Kept (hidden once closed) until the window goes; the next command makes a new one.
    auto *dialog = new QNewProject(this);
    newProjectDialog = dialog;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    dialog->setWindowTitle(tr("新建工程", "window title"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog->show();
    connect(dialog, &QNewProject::okBtnClicked, this, &MainWindow::newProjectEvent);
    dialog->ui->sProjectName->setFocus();
}

// Sizes the window to the MDI area when there is one and sets its caption as name(TAGn), where n
// is programIndex(). For example, subroutine "Sub" with index 2 gives "Sub(SBR2)", the form
// getProINFO reads back.
void MainWindow::getProWindowName(PLCPRG_TYPE_E kind, QLadderMain *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint
                           | Qt::WindowCloseButtonHint);
    if (mdiArea)
        window->resize(mdiArea->size());
    const ZelPLCLadder *program = window->canvas()->ladder();
    window->setCaption(program->info.name + QLatin1Char('(') + QString::fromLatin1(captionTag(kind))
                       + QString::number(program->programIndex()) + QLatin1Char(')'));
}

// Gets a free number for the kind or fails with the limit warning. It then builds the window and
// caption, files the tree item in its kind's group, appends to the three parallel lists and the
// tab, and shows the new page.
bool MainWindow::appendLadder(PLCPRG_TYPE_E kind)
{
    quint16 number = 0;
    if (!findFreeProgramNumber(kind, &number)) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("程序个数已达上限！"));
        return false;
    }
    if (!programTab)
        createProgramTab(); // a project always has it; kept for a project built without windows
    auto *window = new QLadderMain(kind, this, number);
    getProWindowName(kind, window);
    const QString caption = window->caption();

    auto *item = new QTreeWidgetItem(QStringList(caption));
    programItems.append(item);
    QTreeWidgetItem *groups[] = {mainGroupItem, subGroupItem, intGroupItem, pidGroupItem};
    // groups is indexed by kind, so kind must be 0..3. A missing group item leaves the tree item
    // out of the tree but still in programItems.
    if (QTreeWidgetItem *group = groups[kind]) {
        // The position in the group is the number's offset from its kind's base, clamped to the
        // child count. An offset of 2 in a group with one child is appended at 1.
        const int index = number - programNumberBase(kind);
        group->insertChild(qMin(index, group->childCount()), item);
    }
    programWindows.append(window);
    programLadders.append(window->canvas()->ladder());
    programSubWindows.append(ladderSubWindow);
    const int tab = programTab->addTab(window, caption);

    // Made current before the tab switch, so activeWind then returns early and copies no work
    // elements to the new page.
    makeProgramCurrent(window);
    ladderSubWindow->setWindowTitle(caption);
    window->setWindowTitle(caption);
    programTab->setCurrentIndex(tab);
    ladderSubWindow->move(0, 0);
    ladderSubWindow->resize(mdiArea->size());
    showLadderWindow(true);
    enableProjectActions(true);
    return true;
}

void MainWindow::newSubproSlot()
{
    if (appendLadder(PLCPRG_SUBROUTINE))
        setProjectSaved(false);
}

void MainWindow::newINTproSlot()
{
    if (appendLadder(PLCPRG_INTERRUPT))
        setProjectSaved(false);
}

// Refused in monitor mode. After the program is added, the cursor goes to the first cell of row 0
// in network 0 and the PID instruction is inserted there. The box's first two operands become
// constants: the program's own index and 0.
void MainWindow::newPIDproSlot()
{
    if (isMonitorMode()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("监视模式,不可进行此操作"));
        return;
    }
    if (!appendLadder(PLCPRG_PID))
        return;
    // Relies on appendLadder having made the new window current.
    QPaintrArea *canvas = currentProgram->canvas();
    ZelPLCLadder *program = canvas->ladder();
    const LadNetworkNode *network = program->networkAt(0);
    LineHeadNode *row = network ? network->rowAt(0) : nullptr;
    canvas->setCurrentElement(row ? row->cellAt(0) : nullptr);
    canvas->receivOrder(orderMap.value(QStringLiteral("PID")), QStringLiteral("PID"));
    // The inserted box is taken as the row's last cell, and it is changed only when it has at
    // least two operands.
    if (GraphIOElemBase *box = row ? row->lastCell : nullptr) {
        QVector<stGraphIOElemVar> operands = box->operands();
        if (operands.size() >= 2) {
            operands[0].eRegType = REG_K;
            operands[0].nAddr = program->programIndex();
            operands[1].eRegType = REG_K;
            operands[1].nAddr = 0;
            box->setOperands(operands);
        }
    }
    setProjectSaved(false);
}

void MainWindow::on_action_appendSUB_triggered()
{
    newSubproSlot();
}

void MainWindow::on_action_insertINT_triggered()
{
    newINTproSlot();
}

// The main window's part of a compile: the texts of the rule-check results and the conversion
// of every program window's program into the code image.

#include "app/MainWindow.h"

#include <QUndoStack>

#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderCompile.h"
#include "ladder/SyntaxCheck.h"
#include "motion/PulseTableData.h"

QString MainWindow::getErrorMsg(int code) const
{
    switch (code) {
    case SYNTAX_OK: return QString();
    case SYNTAX_PARAMETER: return tr("参数错误");
    case SYNTAX_OPEN_OR_MIXED:
    case SYNTAX_OPEN: return tr("开路错误或混连错误");
    case SYNTAX_SHORT: return tr("短路错误");
    case SYNTAX_FOR_NEXT: return tr("FOR_NEXT配对错误");
    case SYNTAX_LOOP_DEPTH: return tr("循环层数超限");
    case SYNTAX_LABEL_COUNT: return tr("程序内标签个数超限");
    case SYNTAX_MODEL:
    case SYNTAX_UNSUPPORTED: return tr("该机型不支持的指令");
    case SYNTAX_TIMER_REUSED: return tr("同一编号定时器多次使用");
    case SYNTAX_COUNTER_REUSED: return tr("同一编号计数器多次使用");
    case SYNTAX_CONTROL_MIXED: return tr("程序控制指令与其他输出指令不能在同一网络中使用");
    case SYNTAX_TABLE_MISSING: return tr("指令对应表格内容为空");
    case SYNTAX_STEP_PAIRING: return tr("顺控指令使用配对错误");
    default: return tr("未知错误");
    }
}

void MainWindow::convertAllLadders()
{
    conversionOk = true;
    // The rebuild after the conversion deletes the cells the undo steps refer to.
    if (undoStack)
        undoStack->clear();
    QVector<ZelPLCLadder *> programs;
    for (QLadderMain *window : std::as_const(programWindows))
        programs.append(window && window->canvas() ? window->canvas()->ladder() : nullptr);
    // The canvas checks and puts its cursor on the fault it finds; the faulty cell of either
    // failure (the check's or the conversion's) is g_errorElem.
    const LadderCompileResult result = compileLadders(programs, [&](ZelPLCLadder *, int i) {
        return programWindows.at(i)->canvas()->checkLadder();
    });
    if (result.code == SYNTAX_OK) {
        // Motion tables no instruction and no plane system names are not the project's any more.
        prunePulseTables(result.tableIds);
        forgetFindWalk();
        if (currentProgram && currentProgram->canvas()) {
            currentProgram->canvas()->setCurrentElement(nullptr);
            currentProgram->canvas()->clearSelection();
        }
        for (QLadderMain *window : std::as_const(programWindows)) {
            if (window && window->canvas()) {
                QPaintrArea *canvas = window->canvas();
                canvas->networkRects.fill(QRect());
                canvas->updateCanvasHeight();
                canvas->update();
            }
        }
        return;
    }
    conversionOk = false;
    // The programs converted before the failing one were redrawn: every canvas takes the
    // height of its program again.
    for (QLadderMain *w : std::as_const(programWindows)) {
        if (w && w->canvas()) {
            w->canvas()->updateCanvasHeight();
            w->canvas()->update();
        }
    }
    // The failing program is shown where the fault is, through the program gate: a protected
    // program stays hidden and the box is followed by the protection warning.
    QLadderMain *window = programWindows.at(result.failedIndex);
    const bool shown = makeProgramCurrent(window, ProgramShowTab | ProgramQuiet);
    if (shown)
        showFaultyCell(window, g_errorElem);
    compileMessage = getErrorMsg(result.code) + tr(",不能转换光标处内容！");
    if (compileFromHost)
        return;
    // Titled as the host compile's box of the same message.
    showMessage(this, QMessageBox::Warning, tr("警告"), compileMessage, QMessageBox::Ok);
    if (!shown)
        makeProgramCurrent(window);
}

void MainWindow::showFaultyCell(QLadderMain *window, GraphIOElemBase *cell)
{
    QPaintrArea *canvas = window->canvas();
    if (!canvas || !cell || !canvas->inProgram(cell))
        return;
    canvas->setCurrentElement(cell);
    // The canvas takes the height of its program before it is scrolled (its window sizes it
    // only when it paints).
    canvas->updateCanvasHeight();
    canvas->resize(QPaintrArea::canvasWidth(), qMax(canvas->height(), canvas->canvasHeight));
    emit scrollmove(QPoint(cell->posX, cell->posY));
    canvas->update();
}

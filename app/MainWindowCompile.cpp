// The main window's part of a compile: the texts of the rule-check results and the conversion
// of every program window's program into the code image.

#include "app/MainWindow.h"

#include <QUndoStack>

#include "app/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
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
    // The canvas checks and shows the fault it finds; a program that passes but cannot be
    // converted gets its cursor here.
    int lastCheck = SYNTAX_OK;
    const LadderCompileResult result = compileLadders(programs, [&](ZelPLCLadder *, int i) {
        lastCheck = programWindows.at(i)->canvas()->checkLadder();
        return lastCheck;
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
    QLadderMain *window = programWindows.at(result.failedIndex);
    currentProgram = window;
    window->raise();
    if (lastCheck == SYNTAX_OK && g_errorElem) {
        window->canvas()->setCurrentElement(g_errorElem);
        window->canvas()->update();
    }
    compileMessage = getErrorMsg(result.code) + tr(",不能转换光标处内容！");
    if (!compileFromHost)
        showMessage(this, QMessageBox::NoIcon, QString(), compileMessage, QMessageBox::Ok);
}

// The canvas's side of the rule check: where the fault is shown. Least form, on the least
// canvas: the current cell stands for the cursor and its frame.

#include "editor/QPaintrArea.h"

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

int QPaintrArea::checkLadder()
{
    ZelPLCLadder *program = ladder();
    if (!program)
        return SYNTAX_OK;
    const int code = program->checkRules();
    if (code == SYNTAX_OK)
        return code;
    if (g_errorElem) {
        setCurrentElement(g_errorElem);
        update();
    } else if (!g_mainWindow || !g_mainWindow->compileFromHost) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("无法完成检测,错误图元为空！"));
    }
    return code;
}

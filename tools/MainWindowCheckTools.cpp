// The main window's element usage list and parameter check commands.

#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "tools/QElemUsedDlg.h"
#include "tools/QProgramCheck.h"

void MainWindow::on_actionELemUse_triggered()
{
    if (!elemUsedDlg)
        elemUsedDlg = new QElemUsedDlg(this);
    runDialog(elemUsedDlg);
}

void MainWindow::on_parameterCheck_triggered()
{
    QParameterCheck dialog(this);
    runDialog(&dialog);
}

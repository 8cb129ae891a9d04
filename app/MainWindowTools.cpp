// The main window's tool dialog commands that are not find tools: element initial values and
// the options dialog.

#include "app/MainWindow.h"

#include "app/PromptService.h"
#include "app/QColorSettingDlg.h"
#include "tools/QElemInit.h"

void MainWindow::on_action_ElemInit_triggered()
{
    QElemInit dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_option_triggered()
{
    // Kept for the window's life; it refills itself and takes its snapshot at every showing.
    if (!optionsDlg)
        optionsDlg = new QColorSettingDlg(this);
    optionsDlg->show();
}

// The main window's tool dialog commands that are not find tools: element initial values, the
// options dialog, the network search, data merge and About dialogs, and the tool bar dialog.

#include "app/MainWindow.h"

#include "app/QAbaot.h"
#include "app/QColorSettingDlg.h"
#include "app/QDateMerge.h"
#include "app/QNetSerchDlg.h"
#include "app/QToolDialog.h"
#include "common/PromptService.h"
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

void MainWindow::on_action_NetSerch_triggered()
{
    QNetSerchDlg dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_mergData_triggered()
{
    QDateMerge dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_about_triggered()
{
    QAbaot dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_toolsDisplay_triggered()
{
    // Made for each run and gone afterwards, whatever way it was left.
    auto *dialog = new QToolDialog(this);
    runDialog(dialog);
    delete dialog;
}

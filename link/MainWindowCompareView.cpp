// The main window's program compare view "PLC校验": made from the rows of the last PLC check,
// shown maximised in the document area, and released after the user or the next compare
// closes it.

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "online/QOrderCompDlg.h"

void MainWindow::on_orderCompAction_triggered()
{
    // The result is not looked at: the view shows the rows of the last check either way.
    convertAllLadders();
    if (orderCompSubWindow)
        orderCompSubWindow->close(); // the view reports windowClose() and is released
    else if (orderCompDlg)
        orderCompDlg->close();
    showCompareView();
    showLadderWindow(false);
    if (compileDock)
        compileDock->hide();
    for (QAction *action : {orderAction, ladderAction, action_complie, action_edit})
        if (action)
            action->setChecked(false);
    if (orderCompAction)
        orderCompAction->setChecked(true);
}

void MainWindow::showCompareView()
{
    if (!orderCompDlg) {
        orderCompDlg = new QOrderCompDlg(this);
        followLanguage(orderCompDlg, [window = orderCompDlg] {
            window->setWindowTitle(MainWindow::tr("PLC校验", "window title"));
        });
        orderCompDlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint
                                     | Qt::WindowCloseButtonHint);
        orderCompSubWindow = mdiArea->addSubWindow(orderCompDlg);
        orderCompSubWindow->move(0, 0);
        orderCompSubWindow->resize(mdiArea->width(), mdiArea->height());
        connect(orderCompDlg, &QOrderCompDlg::windowClose, this, &MainWindow::OrderCompClose);
    }
    if (orderCompSubWindow)
        orderCompSubWindow->showMaximized();
}

void MainWindow::OrderCompClose()
{
    // Called from the view's close event: both go once that has been handled.
    QOrderCompDlg *view = orderCompDlg;
    QMdiSubWindow *sub = orderCompSubWindow;
    orderCompDlg = nullptr;
    orderCompSubWindow = nullptr;
    if (sub) {
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    if (view)
        view->deleteLater();
}

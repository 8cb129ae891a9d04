// The main window's instruction-list view and its write-mode switch.

#include "app/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ladder/LadderGlobals.h"
#include "ladder/QOrder.h"

void MainWindow::openInstructionListWindow()
{
    orderWindow = new QOrder(this);
    orderWindow->setWindowTitle(tr("指令表"));
    connect(orderWindow, &QOrder::windowClose, this, &MainWindow::OrderClose);
    if (mdiArea) {
        orderSubWindow = mdiArea->addSubWindow(
            orderWindow, Qt::SubWindow | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        orderSubWindow->showMaximized();
    } else {
        orderWindow->setWindowFlags(Qt::Window);
        orderWindow->showMaximized();
    }
}

void MainWindow::OrderClose()
{
    QOrder *window = orderWindow;
    QMdiSubWindow *sub = orderSubWindow;
    orderWindow = nullptr;
    orderSubWindow = nullptr;
    if (sub) {
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    if (window)
        window->deleteLater();
}

void MainWindow::on_writeMode_triggered()
{
    setEditMode(EDITMODE_WRITE, false);
    if (orderWindow) {
        connect(this, &MainWindow::isWriteMode, orderWindow->area(), &QOrderArea::writeMode,
                Qt::UniqueConnection);
        emit isWriteMode();
    }
}

#include "app/QTab.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "app/MainWindow.h"

QTab::QTab(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("tabWidget"));
    setTabPosition(QTabWidget::South);
}

void QTab::closeEvent(QCloseEvent *event)
{
    if (g_mainWindow && g_mainWindow->ladderSubWindow)
        g_mainWindow->ladderSubWindow->hide();
    // Ignoring the event keeps the tab widget open; only the main window's ladder sub-window is
    // hidden, and nothing happens when there is none.
    event->ignore();
}

// The project menu with its recent files.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/MainWindow.h"

void MainWindow::initProjectDocuments()
{
    projectName = tr("工程项目");
    projectMenu = menuBar()->addMenu(tr("工程(&F)"));
    openProjectAction = projectMenu->addAction(tr("打开工程(&O)..."));
    openProjectAction->setObjectName(QStringLiteral("openProject"));
    openProjectAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(openProjectAction, &QAction::triggered, this, &MainWindow::on_openProject_triggered);
    saveAction->setText(tr("保存工程(&S)"));
    saveAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    projectMenu->addAction(saveAction);
    connect(saveAction, &QAction::triggered, this, &MainWindow::on_save_triggered);
    saveAsAction = projectMenu->addAction(tr("另存为"));
    saveAsAction->setObjectName(QStringLiteral("saveAs"));
    connect(saveAsAction, &QAction::triggered, this, &MainWindow::on_saveAs_triggered);
    closeProjectAction = projectMenu->addAction(tr("关闭工程(&Q)"));
    closeProjectAction->setObjectName(QStringLiteral("closeProject"));
    closeProjectAction->setVisible(false);
    connect(closeProjectAction, &QAction::triggered, this, &MainWindow::on_closeProject_triggered);
    projectMenu->addSeparator();
    for (int i = 0; i < 5; ++i) {
        auto *action = projectMenu->addAction(QString());
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        recentFileActions.append(action);
    }
    updateRecentFiles();
    loadViewSettings();
}

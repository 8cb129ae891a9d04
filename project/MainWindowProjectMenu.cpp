// The project menu with its recent files.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/MainWindow.h"

// Adds five hidden recent-file actions to the project menu, all routed to openRecentFile, then
// lets updateRecentFiles fill them and loads the view settings; projectMenu must already exist.
void MainWindow::initProjectDocuments()
{
    projectName = tr("工程项目");
    for (int i = 0; i < 5; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        projectMenu->addAction(action);
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        recentFileActions.append(action);
    }
    updateRecentFiles();
    loadViewSettings();
}

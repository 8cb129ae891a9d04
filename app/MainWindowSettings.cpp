// The main window's PLC settings command.

#include "app/MainWindow.h"

#include <QAction>

#include "settings/QParameterSetting.h"

void MainWindow::initSettingsActions()
{
    // Made here until the window's form carries its actions and connects them by name.
    systemSetting = new QAction(tr("PLC设置"), this);
    systemSetting->setObjectName(QStringLiteral("systemSetting"));
    systemSetting->setStatusTip(tr("系统设置"));
    addAction(systemSetting);
    connect(systemSetting, &QAction::triggered, this, &MainWindow::on_systemSetting_triggered);
}

void MainWindow::on_systemSetting_triggered()
{
    // Marks the project through the modified handler, which is setProjectSaved(false).
    editPlcParameters(this);
}

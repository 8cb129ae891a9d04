// The main window's PLC settings command.

#include "app/MainWindow.h"

#include <QAction>

#include "settings/QParameterSetting.h"

void MainWindow::on_systemSetting_triggered()
{
    // Marks the project through the modified handler, which is setProjectSaved(false).
    editPlcParameters(this);
}

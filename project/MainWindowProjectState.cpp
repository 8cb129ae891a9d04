// The project's saved flag. Least form until the project-state work replaces this file.

#include "app/MainWindow.h"

void MainWindow::setProjectSaved(bool saved)
{
    isSaved = saved;
}

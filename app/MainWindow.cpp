#include "app/MainWindow.h"

MainWindow *g_mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    g_mainWindow = this;
    initOrderMap();
}

MainWindow::~MainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void MainWindow::initOrderMap()
{
    ::initOrderMap(orderMap);
}

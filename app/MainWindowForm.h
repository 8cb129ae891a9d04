#pragma once
// The main window's designer form (MainWindow.ui): Ui_MainWindow with its actions, menus, tool
// bars and texts. Including it from the library's sources is what has uic build the form there.

#include "ui_MainWindow.h"

#pragma once
// Marks the open project modified from code that does not reach the main window (dialogs,
// tables, editors). The main window installs its setProjectSaved(false) here, which tells the
// host "ZEL9" when the project goes from saved to modified; without a handler nothing happens.

#include <functional>

void setProjectModifiedHandler(std::function<void()> handler);
void markProjectModified();

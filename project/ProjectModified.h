#pragma once
// The one way a dialog marks the open project modified. The main window installs its
// setProjectSaved(false) here (which tells the host when the project goes from saved to
// modified); without a handler marking does nothing.

#include <functional>

void setProjectModifiedHandler(std::function<void()> handler);
void markProjectModified();

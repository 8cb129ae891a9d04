#pragma once
// The program model's view of the IDE (ladder/LadderWorkspace.h), answered from the main window
// g_mainWindow points at: its instruction names, its program windows and the one being edited.

class LadderWorkspace;

// The one workspace of the process; it answers empty while there is no main window.
LadderWorkspace *mainWindowWorkspace();

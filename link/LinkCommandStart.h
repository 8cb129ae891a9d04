#pragma once
// Starting a command on a link thread that may still be ending its last one: its class's busy
// flag is cleared (which asks a running command to end) and the caller waits on the thread 5 ms
// at a time; after the 102nd wait the start is given up with the warning
// "通信线程正在运行" (title "警告").

class LinkThreadBase;
class QWidget;

// True when `command` was set and the thread started. `markBusy` sets the class's busy flag
// before the start (the main window's monitoring does, the dialogs leave it to the thread).
bool startLinkThreadCommand(LinkThreadBase *thread, int command, QWidget *warningParent,
                            bool markBusy = false);

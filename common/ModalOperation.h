#pragma once
// While a dialog, box, chooser, menu or modal window is open, the host's commands must not act
// on the project under it: a compile rebuilds the cells a dialog edits, a new, opened or closed
// project frees them. Whatever is open holds a ModalOperation; host commands go through
// ModalOperation::runOrQueue and run at once only when nothing is held and nothing waits.
// Otherwise they wait, in arrival order, until the last hold has ended and control is back in
// the event loop, so the code that opened the dialog finishes with its result first.
//
// The holds are taken in the places every dialog passes through: the prompt service (its
// dialog runner, message boxes, choosers and menus) and, for windows shown with show(), a
// watch of the application's windows that holds while a modal window is visible.
// GUI thread only.

#include <functional>

class ModalOperation
{
public:
    ModalOperation();
    ~ModalOperation();
    ModalOperation(const ModalOperation &) = delete;
    ModalOperation &operator=(const ModalOperation &) = delete;

    static bool isOpen();
    // Runs `task` at once, or queues it behind the tasks already waiting.
    static void runOrQueue(std::function<void()> task);
    // Tasks waiting for the holds to end (or for the event loop once they have).
    static int waitingCount();

    // From now on every modal top-level window holds while it is visible. Installed once for
    // the application; later calls do nothing.
    static void holdWhileModalWindowsShown();
};

#pragma once
// A modal project operation (a dialog working on project data in place) holds a
// ModalOperation while it runs. Host commands that close or replace the project go through
// ModalOperation::runOrQueue: they run at once when no operation is open, else they wait and
// run in arrival order right after the last operation has ended. GUI thread only.

#include <functional>

class ModalOperation
{
public:
    ModalOperation();
    ~ModalOperation();
    ModalOperation(const ModalOperation &) = delete;
    ModalOperation &operator=(const ModalOperation &) = delete;

    static bool isOpen();
    static void runOrQueue(std::function<void()> task);
};

#include "app/ModalOperation.h"

#include <QList>

namespace {

int g_openOperations = 0;

QList<std::function<void()>> &waitingTasks()
{
    static QList<std::function<void()>> tasks;
    return tasks;
}

} // namespace

ModalOperation::ModalOperation()
{
    ++g_openOperations;
}

ModalOperation::~ModalOperation()
{
    if (--g_openOperations > 0)
        return;
    // A task may itself open an operation; what it queues then waits for that one.
    while (g_openOperations == 0 && !waitingTasks().isEmpty())
        waitingTasks().takeFirst()();
}

bool ModalOperation::isOpen()
{
    return g_openOperations > 0;
}

void ModalOperation::runOrQueue(std::function<void()> task)
{
    if (!task)
        return;
    if (isOpen())
        waitingTasks().append(std::move(task));
    else
        task();
}

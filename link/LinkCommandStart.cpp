#include "link/LinkCommandStart.h"

#include <QCoreApplication>

#include "common/PromptService.h"
#include <QDeadlineTimer>
#include "link/LinkThreadBase.h"

bool startLinkThreadCommand(LinkThreadBase *thread, int command, QWidget *warningParent, bool markBusy)
{
    int waits = 0;
    while (thread->isRunning()) {
        thread->setRunning(false);
        // A wait on the thread itself, 5 ms at most: it returns as soon as the command ended.
        thread->wait(QDeadlineTimer(5));
        if (++waits >= 102 && thread->isRunning()) {
            showMessage(warningParent, QMessageBox::Warning,
                        QCoreApplication::translate("QDownLoadDlg", "警告"),
                        QCoreApplication::translate("QDownLoadDlg", "通信线程正在运行"));
            return false;
        }
    }
    if (markBusy)
        thread->setRunning(true);
    thread->setCommand(command);
    thread->start(QThread::InheritPriority);
    return true;
}

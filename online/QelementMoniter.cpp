#include "online/QelementMoniter.h"

#include "app/PromptService.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

QelementMoniter::QelementMoniter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QelementMoniter"));
}

void QelementMoniter::setMonitoring(bool on)
{
    if (on && !QSerialPortThread::linkBusy() && !QUSBThread::linkBusy()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("监视线程未启动，请先启动监视功能"));
        return;
    }
    monitoring = on;
}

void QelementMoniter::updateIfMonitoring()
{
}

void QelementMoniter::refreshLinkVariables()
{
}

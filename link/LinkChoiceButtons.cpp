/*
 * Reads and locks the COM/USB radio pair and applies the automatic-detection box. Whenever both
 * buttons are checked, COM wins in every function here.
 */
#include "link/LinkChoiceButtons.h"

#include <QAbstractButton>
#include <QLabel>

#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"

void storeLinkChoice(const QAbstractButton *com, const QAbstractButton *usb)
{
    if (com->isChecked())
        g_linkType = LINK_SERIAL;
    else if (usb->isChecked())
        g_linkType = LINK_USB;
}

void enableLinkChoice(QAbstractButton *com, QAbstractButton *usb, bool on)
{
    if (on) {
        com->setEnabled(true);
        usb->setEnabled(true);
    } else if (com->isChecked()) {
        // Locking keeps only the checked link usable; with neither checked, COM is disabled and
        // USB keeps its state.
        usb->setEnabled(false);
    } else {
        com->setEnabled(false);
    }
}

LinkThreadBase *threadOfLinkChoice(const QAbstractButton *com, const QAbstractButton *usb,
                                   LinkThreadBase *serial, LinkThreadBase *usbThread)
{
    if (com->isChecked())
        return serial;
    if (usb->isChecked())
        return usbThread;
    return nullptr;
}

void applySerialAutoDetect(bool on, QLabel *parameterText, QWidget *manualButton,
                           LinkThreadBase *serialThread)
{
    parameterText->clear();
    g_serialAutoDetect = on;
    manualButton->setEnabled(!on);
    // linkBusy is the serial class's busy flag; setRunning(false) clears it, which asks the
    // running command to end. Switching detection on stops nothing.
    if (!on && serialThread && QSerialPortThread::linkBusy())
        serialThread->setRunning(false);
}

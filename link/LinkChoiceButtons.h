#pragma once
// The "COM" / "USB" radio pair the transfer dialogs share: which link it chooses, how it locks
// while a command runs, and the dialog's thread of the checked link.

class LinkThreadBase;
class QAbstractButton;

// g_linkType from the checked button; unchanged when neither is checked.
void storeLinkChoice(const QAbstractButton *com, const QAbstractButton *usb);
// Both enabled when `on`; otherwise the unchecked one of the pair is disabled.
void enableLinkChoice(QAbstractButton *com, QAbstractButton *usb, bool on);
// The thread of the checked link; null when neither is checked.
LinkThreadBase *threadOfLinkChoice(const QAbstractButton *com, const QAbstractButton *usb,
                                   LinkThreadBase *serial, LinkThreadBase *usbThread);

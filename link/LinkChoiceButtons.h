#pragma once
// The "COM" / "USB" radio pair the transfer dialogs share: which link it chooses, how it locks
// while a command runs, and the dialog's thread of the checked link; and their serial
// automatic-detection box.

class LinkThreadBase;
class QAbstractButton;
class QLabel;
class QWidget;

// g_linkType from the checked button; unchanged when neither is checked.
void storeLinkChoice(const QAbstractButton *com, const QAbstractButton *usb);
// Both enabled when `on`; otherwise the unchecked one of the pair is disabled.
void enableLinkChoice(QAbstractButton *com, QAbstractButton *usb, bool on);
// The thread of the checked link; null when neither is checked.
LinkThreadBase *threadOfLinkChoice(const QAbstractButton *com, const QAbstractButton *usb,
                                   LinkThreadBase *serial, LinkThreadBase *usbThread);

// The automatic-detection box clicked: the shown serial parameters are cleared, and
// g_serialAutoDetect and the manual-settings button follow the box. Switched off, a running
// serial command of `serialThread` is stopped (none given: nothing is stopped).
void applySerialAutoDetect(bool on, QLabel *parameterText, QWidget *manualButton,
                           LinkThreadBase *serialThread);

#pragma once
// Process-wide state of the PC-PLC link: which link the next transfer uses, the PC's serial
// port parameters, what the last station probe learned of the PLC's firmware, and whether a
// transfer dialog is open. Nothing of it is stored on disk; every run starts with the values
// given below.

#include <QMutex>
#include <QtGlobal>

#include "common/ReadSource.h"

// Which link the next transfer uses: 0 serial (COM), 1 USB. Written by the GUI thread only.
enum : quint16 { LINK_SERIAL = 0, LINK_USB = 1 };
extern quint16 g_linkType;

// The PC's serial port parameters. The first four fields have the layout of the head of the
// PLC's own COM0 port record, so a configuration download can hand them over byte for byte.
struct SerialSettings
{
    quint8 baudIndex = 0;      // 0 4800, 1 9600, 2 19200, 3 38400, 4 57600, 5 115200 baud
    quint8 dataBitsIndex = 0;  // 0 = 8 data bits, the only choice
    quint8 stopBitsIndex = 0;  // 0 one, 1 two stop bits
    quint8 parityIndex = 0;    // 0 none, 1 even, 2 odd
    quint8 portIndex = 0;      // the port is "COM<portIndex + 1>"
    quint16 timeoutMs = 0;     // read time-out of the port

    bool operator==(const SerialSettings &o) const
    {
        return baudIndex == o.baudIndex && dataBitsIndex == o.dataBitsIndex
            && stopBitsIndex == o.stopBitsIndex && parityIndex == o.parityIndex
            && portIndex == o.portIndex && timeoutMs == o.timeoutMs;
    }
};

// The one serial settings record. A running serial link thread writes it (automatic
// detection, configuration download) while a dialog may show it: both sides go through
// serialSettings()/setSerialSettings(), which take g_linkSettingsLock.
extern SerialSettings g_serialSettings;

// True: the serial connect test sweeps baud rates, parities and stop bits.
extern bool g_serialAutoDetect;

// g_plcFirmwareVersion and g_transferMode, which the record readers consult, are in
// common/ReadSource.h.

// Guards g_serialSettings and g_plcFirmwareVersion.
extern QMutex g_linkSettingsLock;

SerialSettings serialSettings();
void setSerialSettings(const SerialSettings &settings);
quint32 plcFirmwareVersion();
void setPlcFirmwareVersion(quint32 version);

// Puts every value back to its program-start state (serial settings all zero; the main window
// sets its own start values afterwards).
void resetLinkGlobals();

// "COM" followed by portIndex + 1.
QString serialPortName(int portIndex);

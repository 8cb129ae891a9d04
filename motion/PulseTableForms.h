#pragma once
// Which form a motion-table record takes on a stream. The project file and the clipboard carry
// the current form; a record read from an older project follows that project's version; the
// pulse-table part of a download or an upload follows the PLC's firmware version while the
// transfer dialog runs. The gates read g_transferMode, g_plcFirmwareVersion (compared
// unsigned) and g_readProjectVersion.

#include <QtGlobal>

// Firmware versions up to which a PLC takes the older forms.
constexpr quint32 kFirmwareNoRecordLength = 0x971;   // records carry no length
constexpr quint32 kFirmwareShortCoordinates = 0x1025; // segment coordinates without their kinds
constexpr quint32 kFirmwareShortPlaneAxes = 0x1027;   // plane axes with numbers only, no display block

// The record length before the type code. Every writer follows the one rule (written unless a
// transfer goes to a PLC whose firmware takes none), so writer and reader always agree.
bool pulseTableLengthOnWrite();
bool pulseTableLengthOnRead();

// Coordinates of polyline segments with their kinds (full form) or as bare numbers.
bool segmentFullFormOnWrite();
bool segmentFullFormOnRead();

// Plane-system axes with kinds and the display block (full layout) or the short layout.
bool planeFullLayoutOnWrite();
bool planeFullLayoutOnRead();

// While it lives, records are read as this program writes them outside a transfer: the
// project version is the one written now and the transfer flag is clear. The clipboard reads
// its tables inside one, whatever project was opened before; the previous values come back
// when it ends.
class CurrentFormReadScope
{
public:
    CurrentFormReadScope();
    ~CurrentFormReadScope();
    CurrentFormReadScope(const CurrentFormReadScope&) = delete;
    CurrentFormReadScope& operator=(const CurrentFormReadScope&) = delete;

private:
    qint32 m_version;
    bool m_transfer;
};

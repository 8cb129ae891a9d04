#pragma once
// Stream form of the PLC parameter record, shared by the project file, the configuration
// download part and the configuration part of an upload. The writer always writes the current
// form; the reader also takes the forms of older project versions and PLC firmware, gated on
// g_readProjectVersion, g_fileDialogRunning, g_transferMode and g_plcFirmwareVersion,
// and fills what an older form lacks with fixed defaults.
//
// Byte order and stream version are the caller's. Both functions switch the stream to
// single-precision floats (before the slot parameters) and leave it so.
//
// Passwords longer than 255 characters cannot be given their count byte: the writer writes at
// most 255 characters, so the count always matches the bytes written. (Entry through the
// record's password setters keeps passwords far shorter.) The reader never writes
// past the record's arrays: entries beyond a block's capacity are read and dropped, the stream
// stays aligned and is then marked corrupt; a negative count, or one the bytes left cannot
// hold, marks it corrupt and stops the read.

#include "settings/PlcSettings.h"

#include <QDataStream>

QDataStream& writePlcSettings(QDataStream& s, const PlcSettings* settings);
QDataStream& readPlcSettings(QDataStream& s, PlcSettings* settings);

// Baud, data-bits, stop-bits and parity index of one port, one byte each.
QDataStream& writePortIndexes(QDataStream& s, const SerialPortSettings* port);
QDataStream& readPortIndexes(QDataStream& s, SerialPortSettings* port);

// Password form: u8 count n, then n Latin-1 bytes ('?' for a character outside Latin-1).
constexpr int kPlcPasswordFormMax = 255;
QDataStream& writePlcPassword(QDataStream& s, const QString& password);
QDataStream& readPlcPassword(QDataStream& s, QString& password);

#pragma once
// Identity of the compiled program towards the PLC.

#include <QByteArray>

// When `image` is empty, writes the compiled code image of the project into it (little-endian
// stream); returns the CRC-16/MODBUS of `image`. The PLC's identity code starts with the same
// value (little-endian) when it holds this program.
quint16 projectCrc(QByteArray &image);

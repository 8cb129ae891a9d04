// Lookup of a connection's maker in the host's device list file "device.bin".
#pragma once

#include "AddrRecords.h"

#include <QString>

namespace addrtext {

// Looks for a line of "device.bin" (in the working directory) whose third comma-separated field
// is exactly connection->vendorName. On a match stores that name in *vendor; returns *vendor.
// Returns a null string when the file cannot be opened.
QString readDeviceField(const CONNECTION_RECORD* connection, QString* vendor);

} // namespace addrtext

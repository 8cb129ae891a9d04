// Finds Multicpy of libaddrstep.so, which lies beside this library.
#pragma once

#include "AddrRecords.h"

#include <QStringList>

namespace addrtext {

using MulticpyFunction = ADDR_RECORD (*)(QStringList*, ADDR_RECORD, int, int*);

// Loads libaddrstep.so from this library's own directory (never through the search path, so a
// library of that name in the working directory is not picked up) and resolves "Multicpy".
// Returns nullptr when either fails. The library stays loaded.
MulticpyFunction loadMulticpy();

} // namespace addrtext

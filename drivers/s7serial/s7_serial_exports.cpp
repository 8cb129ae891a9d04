// libs7serial.so: the one driver object and the thirteen C entry points the
// operator-panel runtime resolves by name.
#include "s7_serial.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(S7Serial)

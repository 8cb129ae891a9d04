// libfx5ubin.so: the one driver object and the thirteen C entry points the
// operator-panel runtime resolves by name.
#include "fx5u_bin.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(Fx5uBin)

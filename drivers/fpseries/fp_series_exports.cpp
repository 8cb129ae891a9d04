// libfpseries.so: the one driver object and the thirteen C entry points the
// operator-panel runtime resolves by name.
#include "fp_series.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(fpseries)

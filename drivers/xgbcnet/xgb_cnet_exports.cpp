// libxgbcnet.so: the one driver object and the thirteen C entry points the
// operator-panel runtime resolves by name.
#include "xgb_cnet.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(XgbCnet)

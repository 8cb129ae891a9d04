// libfinsmaster.so: the one driver object and the thirteen C entry points the
// operator-panel runtime resolves by name.
#include "fins_master.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(Omron_Fins_TcpIP_Series)

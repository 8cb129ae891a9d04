// libs7tcp.so: the one driver object and the fourteen C entry points the operator-panel
// runtime resolves by name.
#include "s7_tcp.h"

#include "PlcDriverExports.h"

PLC_DRIVER_EXPORTS(S7Tcp)

extern "C" void EnableEthernet(int station, int mode)
{
    PLC_driver.EnableEthernet(station, mode);
}

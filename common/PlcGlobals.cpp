// Program-wide globals of the PLC definitions, defined in one unit so their construction
// order is fixed (C++ orders static initialisation only within a translation unit);
// they are destroyed in reverse order at exit.
#include "common/GraphIOElemVar.h"

QMap<QString, qint32> g_mapElemType;

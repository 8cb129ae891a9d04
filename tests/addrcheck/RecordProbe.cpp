// Test-only export: a record made by the library's own default constructor.

#include "common/GraphIOElemVar.h"

extern "C" __attribute__((visibility("default"))) void
addrcheckProbeDefaultRecord(stGraphIOElemVar *out)
{
    *out = stGraphIOElemVar();
}

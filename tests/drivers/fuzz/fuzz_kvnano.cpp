// Random replies to kvnano's requests of every kind, in both station modes and through
// pass-through frames, and random host address texts and counts.
#include "FuzzDriver.h"
#include "kv_nano.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::oneInput<KvNano>(data, size, KvNano::TypeCount);
}

// Sessions of kvnano with a PLC (its link start, reads and writes, each reply framed for its
// request or raw), random replies to its requests of every kind, in both station modes and
// through pass-through frames, and random host address texts and counts.
#include "FuzzDriver.h"
#include "kv_nano.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::driverInput<KvNano>(data, size, KvNano::TypeCount);
}

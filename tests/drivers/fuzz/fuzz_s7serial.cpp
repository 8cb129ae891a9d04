// Sessions of s7serial with a PLC (its adapter dialogue, reads and writes, each reply framed
// for its request or raw), random replies to its requests of every kind, in both station
// modes and through pass-through frames, and random host address texts and counts.
#include "FuzzDriver.h"
#include "s7_serial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::driverInput<S7Serial>(data, size, S7Serial::TypeCount);
}

// Sessions of rtumodbus with a PLC (its reads and writes, each reply framed for its request
// or raw), random replies to its requests of every kind, in both station modes and through
// pass-through frames, and random host address texts and counts.
#include "FuzzDriver.h"
#include "rtu_modbus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::driverInput<RtuModbus>(data, size, RtuModbus::TypeCount);
}

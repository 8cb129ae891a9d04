// Sessions of finsmaster with a PLC (its node address requests, reads and writes, each reply
// framed for its request or raw), random replies to its requests of every kind (node address
// requests included), in both station modes and through pass-through frames, and random host
// address texts and counts.
#include "FuzzDriver.h"
#include "fins_master.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::driverInput<Omron_Fins_TcpIP_Series>(data, size, Omron_Fins_TcpIP_Series::TypeCount);
}

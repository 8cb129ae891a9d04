// Public interface of libaddrstep.so: steps an operand address in the notation of its PLC maker.
#pragma once

#include "AddrRecords.h"

#include <QStringList>

// Increments *counter, then returns rec moved by step * (*counter) units in the notation that
// the maker (vendorAndModel[0]) uses for this model (vendorAndModel[1]) and register.
// A record that no rule can step comes back unchanged.
// The host and the libraries share the C++ records: C linkage only fixes the symbol name.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" ADDRTEXT_EXPORT ADDR_RECORD Multicpy(QStringList* vendorAndModel, ADDR_RECORD rec, int step,
                                                int* counter);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

using MulticpyFunction = ADDR_RECORD (*)(QStringList*, ADDR_RECORD, int, int*);

class ADDRTEXT_EXPORT addrstep
{
public:
    addrstep();
};

// Public interface of libalarmaddr.so: the address texts of a run of alarms.
#pragma once

#include "AddrRecords.h"

#include <QStringList>
#include <QVector>

// Returns count address texts: first's own, then each further address moved from the previous
// one by steps[i] through Multicpy of libaddrstep.so. Any failure gives an empty list.
// The host and the libraries share the C++ records: C linkage only fixes the symbol name.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" ADDRTEXT_EXPORT QStringList getAlarmAdd(ADDR_RECORD* first, int count, QStringList* vendorAndModel,
                                                   QVector<int>* steps);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

using GetAlarmAddFunction = QStringList (*)(ADDR_RECORD*, int, QStringList*, QVector<int>*);

class ADDRTEXT_EXPORT alarmaddr
{
public:
    alarmaddr();
};

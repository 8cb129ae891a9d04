#include "addrstep.h"

#include "StepRules.h"

using namespace addrtext;

addrstep::addrstep() = default;

ADDR_RECORD Multicpy(QStringList* vendorAndModel, ADDR_RECORD rec, int step, int* counter)
{
    int ownCounter = 0;
    int& count = counter ? *counter : ownCounter;
    count = static_cast<int>(static_cast<quint32>(count) + 1u);

    Notation notation;
    if (rec.kind == 0) {
        notation = localNotation(rec.registerName);
    } else {
        // A missing maker or model entry is an empty name, which no row names.
        const QStringList names = vendorAndModel ? *vendorAndModel : QStringList();
        notation = findPlcNotation(names.value(0), names.value(1), rec.registerName);
    }
    applyNotation(notation, rec, step, count);
    return rec;
}

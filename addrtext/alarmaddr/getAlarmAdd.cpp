/*
 * Builds a run of alarm address texts by calling the loaded stepper once per further alarm and
 * feeding each result back in as the next starting record.
 */
#include "alarmaddr.h"

#include "StepLibrary.h"

using namespace addrtext;

alarmaddr::alarmaddr() = default;

QStringList getAlarmAdd(ADDR_RECORD* first, int count, QStringList* vendorAndModel, QVector<int>* steps)
{
    QStringList result;
    const MulticpyFunction multicpy = loadMulticpy();
    if (!multicpy || !first)
        return result;

    result.append(first->addressText);
    ADDR_RECORD current = *first;
    int counter = 0;
    const qsizetype stepCount = steps ? steps->size() : 0;
    for (qsizetype i = 0; i < qsizetype(count) - 1; ++i) {
        if (i >= stepCount)
            return QStringList();
        // The counter is 0 before each call, so each address is one step from the previous one.
        const ADDR_RECORD next = multicpy(vendorAndModel, current, steps->at(i), &counter);
        // An unchanged number text means no rule could step the record, so the whole run is
        // dropped.
        if (next.numberText == current.numberText)
            return QStringList();
        result.append(next.addressText);
        current = next;
        counter = 0;
    }
    return result;
}

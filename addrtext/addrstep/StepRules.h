// The rule table that picks the address notation for a PLC maker, model and register.
#pragma once

#include "AddrRecords.h"

#include <QString>

namespace addrtext {

// One address notation together with the step factor it is applied with.
struct Notation
{
    enum Kind {
        Unchanged,
        Radix,
        WordBit16,
        WordBit32,
        ByteBit,
        HexWordBit,
        OctalDigit,
        HexDigit,
        ChannelBit,
        HexHundreds,
        HexHundredsBit,
        AfterColon,
        DataBlockBit,
        FileElement,
    };
    Kind kind = Unchanged;
    int radix = 10;      // for Radix
    int stepFactor = 1;  // 2 where a register moves by twice the step
};

// The notation for a PLC address (kind 1..3) of the given maker, model and register.
// Comparisons are exact and case-sensitive; unknown makers give Unchanged.
Notation findPlcNotation(const QString& maker, const QString& model, const QString& registerName);

// The notation for an address of the panel itself (kind 0).
Notation localNotation(const QString& registerName);

// Applies a notation to the record with the given step and counter value.
void applyNotation(const Notation& notation, ADDR_RECORD& rec, int step, int counter);

} // namespace addrtext

// Stepping routines for the address notations of the PLC makers.
//
// Each routine moves rec.numberText by d = step * counter units and rebuilds rec.addressText.
// A routine that cannot read its input leaves the record as it was. The return value carries
// no meaning; callers compare number texts to see whether anything moved.
#pragma once

#include "AddrRecords.h"

namespace addrtext {

int stepRadix(ADDR_RECORD& rec, int step, int counter, int radix);
int stepWordBit16(ADDR_RECORD& rec, int step, int counter);
int stepWordBit(ADDR_RECORD& rec, int step, int counter, int bits);
int stepByteBit(ADDR_RECORD& rec, int step, int counter);
int stepHexWordBit(ADDR_RECORD& rec, int step, int counter);
int stepOctalDigit(ADDR_RECORD& rec, int step, int counter);
int stepHexDigit(ADDR_RECORD& rec, int step, int counter);
int stepChannelBit(ADDR_RECORD& rec, int step, int counter);
int stepHexHundreds(ADDR_RECORD& rec, int step, int counter);
int stepHexHundredsBit(ADDR_RECORD& rec, int step, int counter);
int stepAfterColon(ADDR_RECORD& rec, int step, int counter);
int stepDataBlockBit(ADDR_RECORD& rec, int step, int counter);
int stepFileElement(ADDR_RECORD& rec, int step, int counter);

// Rebuilds addressText from the prefix of the old address text, registerName and numberText.
void composeAddress(ADDR_RECORD& rec);
// The prefix rule of the data-block forms ("P:n", "P:Y.b").
void dataBlockPrefix(ADDR_RECORD& rec);

} // namespace addrtext

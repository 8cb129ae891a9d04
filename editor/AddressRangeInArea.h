#pragma once
// Whether a run of consecutive addresses stays inside its register area.

#include "common/GraphIOElemVar.h"

// True when `count` consecutive addresses starting at the operand's number stay inside its
// register area, that is number + count - 1 is at most the area's last address: X and Y 127
// (octal 177), or 1535 (octal 2777) for numbers above 127; AI and AO 31; M and D 8191; V and
// Z 7; S 999; T, C, TV and CV 255. Kinds without an area (constants, no operand) always fit.
bool isAddressRangeInArea(const stGraphIOElemVar &operand, int count);

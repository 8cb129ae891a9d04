#include "editor/AddressRangeInArea.h"

namespace {

// One past the last address of the operand's area; 0 for kinds without an area.
qint64 areaEnd(const stGraphIOElemVar &operand)
{
    switch (operand.eRegType) {
    case REG_X:
    case REG_Y:
        return operand.nAddr <= 127 ? 128 : 1536;
    case REG_AI:
    case REG_AO:
        return 32;
    case REG_M:
    case REG_D:
        return 8192;
    case REG_V:
    case REG_Z:
        return 8;
    case REG_S:
        return 1000;
    case REG_T:
    case REG_C:
    case REG_TV:
    case REG_CV:
        return 256;
    default:
        return 0;
    }
}

} // namespace

bool isAddressRangeInArea(const stGraphIOElemVar &operand, int count)
{
    const qint64 end = areaEnd(operand);
    return end == 0 || qint64(operand.nAddr) + count <= end;
}

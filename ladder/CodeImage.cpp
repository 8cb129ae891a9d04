#include "ladder/CodeImage.h"

#include <cstring>

bool stSubprogramEntry::operator==(const stSubprogramEntry& o) const
{
    return nNumber == o.nNumber && nAddress == o.nAddress
        && std::memcmp(szName, o.szName, sizeof szName) == 0
        && std::memcmp(szPassword, o.szPassword, sizeof szPassword) == 0;
}

bool stCodeImage::operator==(const stCodeImage& o) const
{
    return nMagic == o.nMagic && nVersion == o.nVersion && nMainCount == o.nMainCount
        && nSubTableAddress == o.nSubTableAddress
        && std::memcmp(szMainName, o.szMainName, sizeof szMainName) == 0
        && std::memcmp(szMainPassword, o.szMainPassword, sizeof szMainPassword) == 0
        && vecMainCode == o.vecMainCode && nSubCount == o.nSubCount
        && vecSubTable == o.vecSubTable && vecSubCode == o.vecSubCode;
}

#pragma once
// A float and its IEEE-754 bits as one 32-bit word, both ways: operands, code images and PLC
// values carry floating-point constants in their word as it stands.

#include <QtGlobal>

#include <cstring>

inline quint32 floatToBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatFromBits(quint32 bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

#pragma once

#include <QtGlobal>

#include <initializer_list>

// True when an instruction code is one of a short list of codes.
inline bool oneOf(quint32 code, std::initializer_list<quint32> codes)
{
    for (quint32 c : codes)
        if (c == code)
            return true;
    return false;
}

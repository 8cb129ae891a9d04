// Lists of maker, model and register names as the rule tables of the address text libraries
// hold them. Compiled into each library that uses it; the libraries stay independent.
#pragma once

#include <QLatin1String>
#include <QString>

#include <vector>

namespace addrtext {

using Names = std::vector<const char*>;

// True when text equals one of the names exactly (case-sensitive, whole string).
inline bool names(const Names& list, const QString& text)
{
    for (const char* name : list) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace addrtext

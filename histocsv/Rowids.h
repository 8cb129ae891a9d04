#ifndef ROWIDS_H
#define ROWIDS_H

#include <QtGlobal>

#include <limits>

// Arithmetic on rowids that holds over their whole range: a table's rowids may lie anywhere
// from -2^63 to 2^63 - 1, so the distance between two of them need not fit in a signed
// 64-bit number, and adding to one may leave the range.
namespace Rowids {

// How far last lies beyond first (first <= last): exact, 0 .. 2^64 - 1.
inline quint64 span(qint64 first, qint64 last)
{
    return quint64(last) - quint64(first);
}

// The rowid offset places beyond first, for an offset that lands on a rowid (at most
// span(first, 2^63 - 1)).
inline qint64 advance(qint64 first, quint64 offset)
{
    const quint64 sum = quint64(first) + offset;  // the rowid's two's-complement bits
    return sum <= quint64(std::numeric_limits<qint64>::max()) ? qint64(sum) : -qint64(~sum) - 1;
}

// More records than any SQLite table can hold (a database is at most 2^48 bytes): an
// estimate capped here leaves room to add up the estimates of many tables.
constexpr qint64 MaxRecords = qint64(1) << 48;

// About how many records a table holds whose rowids run from first to last, taking them to be
// consecutive as the runtime keeps them.
inline qint64 recordsBetween(qint64 first, qint64 last)
{
    const quint64 distance = span(first, last);
    return distance < quint64(MaxRecords) ? qint64(distance) + 1 : MaxRecords;
}

// a + b for counts of records, held at the largest number instead of overflowing.
inline qint64 addCounts(qint64 a, qint64 b)
{
    return b > std::numeric_limits<qint64>::max() - a ? std::numeric_limits<qint64>::max() : a + b;
}

} // namespace Rowids

#endif

/*
 * Turns the monitor list into group read requests and back into values. buildMonitorPlan sorts the
 * readable operands into a plan and moves indexed ones to a separate queue. buildGroupReadRequest
 * then takes operands from the plan at a caller-held position and merges runs of near numbers into
 * each group, recording in MonitorGroups which operands each group covers. An answer is checked by
 * checkGroupReadAnswer and decoded by parseGroupReadAnswer into that same MonitorGroups.
 * storeGroupValues then copies the values back into the list, so the groups must not be rebuilt
 * between the request and the store.
 */
#include "link/MonitorPlan.h"

#include "ladder/OperandText.h"
#include "link/PlcFrames.h"

#include <algorithm>
#include <vector>

namespace {

// Buckets 0-5 hold the bit kinds, 6-15 the words and 16-21 the Kn groups; only the first 16 are
// sorted by number.
enum { kBucketCount = 22, kSortedBuckets = 16 };

bool indexed(const stGraphIOElemVar &op)
{
    return op.eIndexType == REG_V || op.eIndexType == REG_Z;
}

// Bucket of an operand in plan order; -1 for none.
int bucketOf(const stGraphIOElemVar &op)
{
    // Bit kind i goes to bucket i, or to 16 + i for a Kn group; Kn M goes to 18.
    static const qint32 bitKinds[6] = {REG_X, REG_Y, REG_M, REG_T, REG_C, REG_S};
    for (int i = 0; i < 6; ++i) {
        if (op.eRegType == bitKinds[i])
            return op.nBitCount > 0 ? kSortedBuckets + i : i;
    }
    // Four-byte words go after every other word kind: D of width 2 lands in bucket 6, D of width 4
    // in bucket 13.
    const bool wide = op.nWidth == 4;
    switch (op.eRegType) {
    case REG_D: return wide ? 13 : 6;
    case REG_V: return wide ? 14 : 7;
    case REG_Z: return wide ? 15 : 8;
    case REG_TV: return 9;
    case REG_CV: return 10;
    case REG_AI: return 11;
    case REG_AO: return 12;
    default: return -1;
    }
}

// The plain bit codes of groupTypeCode; the Kn codes from 0x20 up are not bit codes here.
bool isBitCode(int code) { return code >= 0x00 && code <= 0x05; }

quint8 byteAt(const QByteArray &a, int i) { return i >= 0 && i < a.size() ? quint8(a[i]) : 0; }

} // namespace

void MonitorGroups::clear()
{
    for (OperandList &g : group)
        g.clear();
}

OperandList buildMonitorPlan(const OperandList &list, OperandList &indexedQueue)
{
    // Read before the loop, so either every indexed operand of this list is queued or none is,
    // even after the first one has been appended.
    const bool queueWasEmpty = indexedQueue.isEmpty();
    // Buckets hold positions in the list; each record is copied once, into the plan.
    std::vector<int> buckets[kBucketCount];
    int total = 0;
    for (int i = 0; i < list.size(); ++i) {
        const stGraphIOElemVar &entry = list[i];
        if (indexed(entry)) {
            if (queueWasEmpty)
                indexedQueue.append(entry);
            continue;
        }
        const int b = bucketOf(entry);
        if (b < 0)
            continue;
        // Positions are stored instead of records, so each record is copied only when it enters
        // the plan.
        buckets[b].push_back(i);
        ++total;
    }
    OperandList plan;
    plan.reserve(total);
    for (int b = 0; b < kBucketCount; ++b) {
        std::vector<int> &bucket = buckets[b];
        if (b < kSortedBuckets) {
            // A stable sort keeps list order among equal numbers; the Kn buckets keep list order.
            std::stable_sort(bucket.begin(), bucket.end(),
                             [&list](int x, int y) { return list[x].nAddr < list[y].nAddr; });
        }
        for (int i : bucket) {
            plan.append(list[i]);
            // Only word buckets 6-15 are widened from width 1 to 2; bit entries keep their width.
            if (b >= 6 && b < kSortedBuckets && plan.last().nWidth == 1)
                plan.last().nWidth = 2;
        }
    }
    return plan;
}

GroupReadRequest buildGroupReadRequest(const OperandList &plan, int &position,
                                       OperandList &indexedQueue, MonitorGroups &groups,
                                       quint8 station)
{
    GroupReadRequest r;
    groups.clear();
    // Station, function and group count are placeholders, filled in once the count is known.
    QByteArray f(3, '\0');
    int expected = 0;
    int groupCount = 0;
    for (int g = 0; g < kMonitorGroups; ++g) {
        stGraphIOElemVar op;
        if (position < plan.size()) {
            op = plan[position++];
        } else if (g == 0 && !indexedQueue.isEmpty()) {
            op = indexedQueue.takeFirst();
        } else {
            break;
        }
        groups.group[g].append(op);
        const int code = groupTypeCode(op, false);
        // One operand without a type code drops the whole request, although position has already
        // moved past it.
        if (code < 0) {
            groups.clear();
            return GroupReadRequest();
        }
        f.append(char(code));

        const bool cv = op.eRegType == REG_CV;
        // CV numbers from 200 up are 32-bit counters, sent with code 0x13 and 4 bytes per value.
        const bool counter32 = cv && op.nAddr >= 200;
        const bool wideWord = op.nWidth == 4 && !cv;
        // A four-byte word counts as 2 units, while a 32-bit counter counts as one per value.
        int quantity = op.nWidth == 4 && !counter32 ? 2 : 1;
        if (op.nBitCount <= 0) {
            // Following plan entries of the same kind and width join the group while the span
            // fits. That means at most 31 numbers apart, 30 for four-byte words and 15 for 32-bit
            // counters, and no 16-bit CV run reaching 200.
            while (position < plan.size()) {
                const stGraphIOElemVar &next = plan[position];
                if (next.eRegType != op.eRegType || next.nWidth != op.nWidth || next.nBitCount > 0)
                    break;
                const int distance = next.nAddr - op.nAddr;
                if (cv && !counter32 && next.nAddr >= 200)
                    break;
                if (counter32 && distance > 15)
                    break;
                if (distance > 31 || (wideWord && distance > 30))
                    break;
                groups.group[g].append(next);
                ++position;
                // Quantity follows the last joined operand. D100 and D105 of width 2 give 6 words;
                // D100 and D106 of width 4 give 8.
                quantity = (distance + (wideWord ? 2 : 1)) & 0xFF;
            }
        }
        // A Kn group sends its bit count in place of the quantity.
        f.append(char(op.nBitCount > 0 ? op.nBitCount : quantity));
        f.append(char(op.nAddr & 0xFF)).append(char((op.nAddr >> 8) & 0xFF));

        // Each group adds 2 bytes plus its data. Bit groups add one byte per 8 values, so 10 bits
        // add 2 bytes; 32-bit counters add 4 per value. Kn groups never merge, so they add 2
        // bytes, or 4 for width 4.
        expected += 2;
        if (op.nBitCount > 0)
            expected += quantity * 2;
        else if (isBitCode(code))
            expected += (quantity + 7) / 8;
        else if (counter32)
            expected += quantity * 4;
        else
            expected += quantity * 2;

        // An indexed operand adds its index code and number and 3 answer bytes, ends the request
        // and leaves the group count byte at 0.
        if (indexed(op)) {
            f.append(char(op.eIndexType == REG_V ? PlcLink::IndexCodeV : PlcLink::IndexCodeZ));
            f.append(char(op.nIndexNo));
            expected += 3;
            groupCount = 0;
            break;
        }
        groupCount = g + 1;
    }
    // Five fixed bytes of the answer, CRC included.
    expected += 5;
    f[0] = char(station);
    f[1] = char(PlcLink::GroupRead);
    f[2] = char(groupCount);
    r.frame = f;
    r.expectedLength = expected;
    r.groupCount = groupCount;
    return r;
}

GroupAnswer checkGroupReadAnswer(const QByteArray &answer, int expectedLength)
{
    if (answer.size() <= 2)
        return GroupAnswer::Bad;
    const quint8 function = byteAt(answer, 1);
    const quint8 status = byteAt(answer, 2);
    if (function == PlcLink::GroupRead) {
        // The status is compared as signed, so bytes 0x80-0xFF also count as values.
        if (qint8(status) < 7)
            return answer.size() >= expectedLength ? GroupAnswer::Values : GroupAnswer::Bad;
        if (status == PlcLink::StatusIndexRange)
            return GroupAnswer::IndexOutOfRange;
        if (status == PlcLink::StatusAddrType)
            return GroupAnswer::AddrTypeError;
        return GroupAnswer::Bad;
    }
    if (function == PlcLink::GroupWrite && status == PlcLink::StatusWriteAck)
        return GroupAnswer::WriteAck;
    return GroupAnswer::Bad;
}

bool parseGroupReadAnswer(const QByteArray &answer, MonitorGroups &groups)
{
    // Decoding starts after station, function and status. Each group then has a code byte and one
    // more byte before its data.
    int p = 3;
    for (int g = 0; g < kMonitorGroups; ++g) {
        OperandList &ops = groups.group[g];
        // The first empty group ends decoding.
        if (ops.isEmpty())
            return true;
        const int code = byteAt(answer, p);
        const stGraphIOElemVar &first = ops.first();
        const int data = p + 2;
        int end = data;
        if (code >= 0x16 && code <= 0x1D)
            return false;
        for (stGraphIOElemVar &op : ops) {
            // Positions count from the group's first operand; a lower number is clamped to 0.
            const int d = qMax(0, op.nAddr - first.nAddr);
            op.vecValue.clear();
            if (isBitCode(code)) {
                // Bits are packed from the lowest bit up: d = 10 reads bit 2 of data byte 1.
                op.vecValue.append(quint8((byteAt(answer, data + d / 8) >> (d % 8)) & 1));
                end = data + d / 8 + 1;
                continue;
            }
            int offset = 0;
            int size = 0;
            if (code == 0x13) {
                offset = data + d * 4;
                size = 4;
            } else if (code < 0x1E) {
                offset = data + d * 2;
                size = int(first.nWidth);
            } else {
                offset = data + d * 2;
                size = first.nBitCount > 16 ? 4 : 2;
            }
            for (int i = 0; i < size; ++i)
                op.vecValue.append(byteAt(answer, offset + i));
            end = offset + size;
        }
        // The next group starts right after the bytes of this group's last operand.
        p = end;
    }
    return true;
}

void storeGroupValues(OperandList &list, const MonitorGroups &groups)
{
    for (const OperandList &ops : groups.group) {
        // As in parsing, the first empty group ends the walk.
        if (ops.isEmpty())
            return;
        for (const stGraphIOElemVar &op : ops) {
            for (stGraphIOElemVar &entry : list) {
                // Only the first entry matching loosely gets the value; later duplicates keep
                // their old bytes.
                if (sameOperand(entry, op, false)) {
                    entry.vecValue = op.vecValue;
                    break;
                }
            }
        }
    }
}

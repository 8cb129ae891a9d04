// The read lists: cyclic blocks built from the host's variables, and one-shot reads
// cut into chunks.
#include "PlcDriver.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>

void WhetherGroup(int total, int unit, RW_VAR* tmpl, QList<RW_VAR>* target, int step, int maxCopies)
{
    if (total <= 0)
        return;
    // A unit below 1 would never advance the loop, so it counts as 1.
    unit = qMax(1, unit);
    const qint64 start = tmpl->address;
    int copies = 0;
    // The template is changed in place. For example, start 100, total 10, unit 4, step 2 gives
    // (100,4), (108,4), (116,2), and the template ends as (116,2).
    for (qint64 done = 0; done < total && copies < maxCopies; done += unit, ++copies) {
        const qint64 address = start + done * step;
        // The loop stops at the first copy whose address leaves the int range.
        if (address > INT_MAX || address < INT_MIN)
            break;
        tmpl->address = int(address);
        tmpl->length = int(qMin<qint64>(unit, total - done));
        target->append(*tmpl);
    }
}

void Bubble_Sort(QList<RW_VAR>* list)
{
    // A stable sort is used so entries with equal addresses keep their order.
    std::stable_sort(list->begin(), list->end(),
                     [](const RW_VAR& a, const RW_VAR& b) { return a.address < b.address; });
}

namespace {

// A multi-station block is read once however many host variables name it.
struct BlockKey {
    int station, regType, address, length;
    bool operator==(const BlockKey& o) const
    {
        return station == o.station && regType == o.regType && address == o.address && length == o.length;
    }
};

size_t qHash(const BlockKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.station, k.regType, k.address, k.length);
}

// Units of unitBits bits that hold n bits from firstBit, counted from the unit that
// holds firstBit.
int unitsForBits(qint64 firstBit, qint64 bits, int unitBits)
{
    // For example, firstBit 13, 5 bits and unitBits 8 gives (5 + 5 + 7) / 8 = 2 units, since bits
    // 13..17 span bytes 1 and 2.
    return int((firstBit % unitBits + bits + unitBits - 1) / unitBits);
}

} // namespace

void MergeBitBlocks(const QList<RW_VAR>& sorted, int limit, QList<RW_VAR>* readList, int unitBits)
{
    unitBits = qMax(1, unitBits);
    bool open = false;
    // s is the bit address where the open block starts. The block ends at s + unitBits * length.
    qint64 s = 0;
    for (const RW_VAR& e : sorted) {
        const qint64 a = e.address;
        const qint64 n = e.length;
        const qint64 end = s + unitBits * qint64(open ? readList->last().length : 0);
        if (open && a < end && a + n <= end)
            continue;   // already covered
        // A new block starts when none is open or when covering the entry from s would exceed
        // limit units.
        if (!open || a + n - s > unitBits * qint64(limit)) {
            RW_VAR block = e;
            // The block start is aligned down to a unit: bit 13 starts at 8.
            block.address = int(a - a % unitBits);
            block.length = unitsForBits(a, n, unitBits);
            readList->append(block);
            s = block.address;
            open = true;
            continue;
        }
        // For example, s 8 and an entry at 20 of 6 bits give (18 + 7) / 8 = 3 units, covering bits
        // 8..31.
        readList->last().length = unitsForBits(0, a + n - s, unitBits);
    }
}

void MergeByteBlocks(const QList<RW_VAR>& sorted, int limit, QList<RW_VAR>* readList,
                     int (*blockKey)(int address))
{
    // Unlike the bit merge, a block keeps its first entry's unaligned address.
    bool open = false;
    int s = 0;
    for (const RW_VAR& e : sorted) {
        const qint64 a = e.address;
        const qint64 n = e.length;
        // The key is compared with the open block's start. With no blockKey, every entry shares
        // one key.
        const bool sameKey = !blockKey || blockKey(e.address) == blockKey(s);
        if (open && sameKey) {
            const qint64 end = s + qint64(readList->last().length);
            if (a < end && a + n <= end)
                continue;   // already covered
            // For example, with s 0 and limit 64, an entry at 60 of length 8 ends at 68, so it
            // opens a new block at 60.
            if (a + n - s <= limit) {
                readList->last().length = int(a + n - s);
                continue;
            }
        }
        // An entry longer than limit becomes a block of its own, at its full length.
        readList->append(e);
        s = e.address;
        open = true;
    }
}

int PlcDriver::ReCreatReadVarList(QList<HOST_VAR*>* list)
{
    QMutexLocker lock(&listMutex);
    const COM_INFO& ci = *comInfo;
    // The list is emptied and counters reset even when the host list is empty.
    readList.clear();
    readHead = 0;
    cycleCount = 0;
    comInfo->scanComplete = 0;
    if (!list || list->isEmpty())
        return 0;

    RW_VAR tmpl;
    tmpl.id1 = -1;
    tmpl.passThrough = ci.passThrough;
    tmpl.link = ci.localLink;

    // Single-station mode: the placeCyclic hook picks the working list for each variable.
    QVector<QList<RW_VAR>> lists(hooks.cyclicListCount);
    QSet<BlockKey> known;
    using StationType = QPair<int, int>;
    QHash<StationType, QList<RW_VAR>> groups;
    QList<StationType> groupOrder;
    for (const HOST_VAR* host : *list) {
        if (!host)
            continue;
        const int parsed = parse(host->regType, host->addressText);
        if (parsed < 0)
            continue;
        RW_VAR var = tmpl;
        var.text = host->text;
        var.addressText = host->addressText;
        var.regType = host->regType;
        var.address = parsed;
        // The count is bounded to the register's area before any hook shapes it.
        const int count = boundedCount(host->regType, parsed, host->count, CountBound::Reach);
        int total = 0, unit = 1, step = 1;
        if (ci.multiStation == 0 || hooks.cyclicOneStation) {
            var.station = ci.defaultStation;
            const int index = hooks.placeCyclic(*this, var, count, total, unit, step);
            // An index of -1 or out of range drops the variable.
            if (index >= 0 && index < lists.size())
                WhetherGroup(total, unit, &var, &lists[index], step);
            continue;
        }
        // Each variable names its station: blocks are merged per station and type, or go in
        // as they are.
        var.station = host->station;
        if (!hooks.shapeMultiCyclic(*this, var, count, total, unit, step))
            continue;
        if (hooks.mergeStationGroup) {
            const StationType key{var.station, var.regType};
            // groupOrder keeps the order in which the host first names each pair, since QHash
            // iteration order is unspecified.
            if (!groups.contains(key))
                groupOrder.append(key);
            WhetherGroup(total, unit, &var, &groups[key], step);
            continue;
        }
        QList<RW_VAR> blocks;
        WhetherGroup(total, unit, &var, &blocks, step);
        for (const RW_VAR& b : blocks) {
            const BlockKey key{b.station, b.regType, b.address, b.length};
            // A block named by several variables goes into readList once.
            if (!known.contains(key)) {
                known.insert(key);
                readList.append(b);
            }
        }
    }
    // Working lists are sorted first, so the merge hooks see ascending addresses.
    if (ci.multiStation == 0 || hooks.cyclicOneStation) {
        for (QList<RW_VAR>& l : lists)
            Bubble_Sort(&l);
        hooks.mergeCyclic(*this, lists);
    }
    for (const StationType& key : groupOrder) {
        QList<RW_VAR>& group = groups[key];
        Bubble_Sort(&group);
        hooks.mergeStationGroup(*this, group);
    }
    return readList.size();
}

int PlcDriver::AddListOnceReadVar(RW_VAR* var, int raw)
{
    if (!var)
        return 0;
    // Raw entries are appended as they are, with no parsing, de-duplication or capacity check.
    if (raw == 1) {
        QMutexLocker lock(&listMutex);
        onceList.append(*var);
        return onceList.size();
    }
    const int parsed = parse(var->regType, var->addressText);
    if (parsed < 0)
        return 0;
    var->aux0 = 0;
    var->aux1 = 0;
    if (comInfo->multiStation == 0)
        var->station = comInfo->defaultStation;
    // The length is bounded to the area before shapeOnce sees it.
    var->length = boundedCount(var->regType, parsed, var->length, CountBound::Reach);
    int unit = 1, step = 1;
    if (!hooks.shapeOnce(*this, *var, parsed, unit, step))
        return 0;

    // Chunks of one read differ in address, so the list can never take more of them
    // than it holds.
    QList<RW_VAR> chunks;
    RW_VAR chunk = *var;
    // At most ListCapacity chunks are cut, since appendOnce would refuse any more.
    WhetherGroup(var->length, unit, &chunk, &chunks, step, ListCapacity);
    if (hooks.finishOnceChunks)
        hooks.finishOnceChunks(*this, chunks);

    // Only the append holds listMutex; parsing and shaping run without it.
    QMutexLocker lock(&listMutex);
    for (const RW_VAR& c : chunks)
        appendOnce(c);
    // The result is the list size, not the number of chunks added.
    return onceList.size();
}

// A chunk already queued (the head included unless the driver leaves it out) is not
// queued twice; the list holds 1024.
void PlcDriver::appendOnce(const RW_VAR& c)
{
    // When onceDedupSkipsHead is set and the list is not empty, the search starts at index 1.
    const auto from = onceList.cbegin() + (hooks.onceDedupSkipsHead && !onceList.isEmpty() ? 1 : 0);
    const bool queued = std::any_of(from, onceList.cend(), [&c](const RW_VAR& o) {
        return o.id0 == c.id0 && o.id1 == c.id1 && o.station == c.station && o.regType == c.regType
            && o.address == c.address && o.length == c.length;
    });
    // A chunk that arrives when the list is full is dropped without notice.
    if (!queued && onceList.size() < ListCapacity)
        onceList.append(c);
}

// Monitor loop costs with 500 monitored operands (target: plan, request and parse of one read
// step under 100 us), a whole sweep through them, the value store, and the CRC of a program
// part.
#include <benchmark/benchmark.h>

#include "link/MonitorPlan.h"
#include "link/PlcFrames.h"

namespace {

// Only the kind, address, width and bit count are set here; the width defaults to 2 and the bit
// count to 0, so most operands carry no bit count.
stGraphIOElemVar make(ePLCRegType kind, int number, quint32 width = 2, qint16 kn = 0)
{
    stGraphIOElemVar o;
    o.eRegType = kind;
    o.nAddr = number;
    o.nWidth = width;
    o.nBitCount = kn;
    return o;
}

// A mixed list as the editor and the element monitor build it, in no particular order.
OperandList monitoredOperands(int n)
{
    // Each pass of the loop adds exactly one operand, so the list ends with exactly n, and i % 8
    // cycles through eight shapes; n = 64 gives eight of each.
    OperandList l;
    for (int i = 0; l.size() < n; ++i) {
        switch (i % 8) {
        // The multipliers scatter addresses so the list is not sorted: i = 8 gives D296 and i = 16
        // gives D592.
        case 0: l << make(REG_D, (i * 37) % 4000); break;
        case 1: l << make(REG_M, (i * 13) % 2000, 1); break;
        case 2: l << make(REG_X, (i * 7) % 128, 1); break;
        case 3: l << make(REG_Y, (i * 5) % 128, 1); break;
        case 4: l << make(REG_D, 1000 + (i * 11) % 3000, 4); break;
        case 5: l << make(REG_TV, i % 256); break;
        // Counter operands switch width by i: i = 6 gives CV156 of width 2, while i = 54 gives
        // CV204 of width 4.
        case 6: l << make(REG_CV, 150 + i % 100, i % 100 >= 50 ? 4 : 2); break;
        // The only shape with a non-zero bit count, which answerTo reads for the types at 0x20 and
        // above.
        case 7: l << make(REG_M, i % 512, 2, 8); break;
        }
    }
    return l;
}

// The answer a PLC gives to `r`: head, then every group's type, quantity and values.
QByteArray answerTo(const GroupReadRequest &r, const MonitorGroups &g)
{
    // A fixed three-byte head; the group entries follow it.
    QByteArray a = QByteArray::fromHex("01fe00");
    for (int i = 0; i < r.groupCount; ++i) {
        // Copies each group's two leading request bytes, type then quantity, from the frame, where
        // the entries sit 4 bytes apart from offset 3.
        a.append(r.frame.mid(3 + 4 * i, 2));
        const int type = quint8(r.frame[3 + 4 * i]);
        const int qty = quint8(r.frame[4 + 4 * i]);
        // Value bytes per group: types up to 5 pack bits, so qty 10 gives (10 + 7) / 8 = 2 bytes;
        // type 0x13 gives 4 bytes per item; 0x20 and above give one value of 4 bytes when the
        // group's first operand has more than 16 bits, else 2; any other type gives 2 bytes per
        // item.
        const int bytes = type <= 5 ? (qty + 7) / 8 : type == 0x13 ? qty * 4
                        : type >= 0x20 ? (g.group[i].first().nBitCount > 16 ? 4 : 2) : qty * 2;
        a.append(QByteArray(bytes, '\x5a'));
    }
    return withCrc(a);
}

void BM_ReadStep(benchmark::State &state)
{
    const OperandList list = monitoredOperands(int(state.range(0)));
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    QByteArray answer;
    {
        const OperandList plan = buildMonitorPlan(list, queue);
        answer = answerTo(buildGroupReadRequest(plan, position, queue, groups), groups);
    }
    for (auto _ : state) {
        // position is reset because buildGroupReadRequest takes it by reference, and
        // BM_WholeSweep's loop relies on the call to move it forward; without the reset, every
        // iteration after the first would build a later request than the one the answer was made
        // for.
        position = 0;
        const OperandList plan = buildMonitorPlan(list, queue);
        const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
        benchmark::DoNotOptimize(checkGroupReadAnswer(answer, r.expectedLength));
        benchmark::DoNotOptimize(parseGroupReadAnswer(answer, groups));
    }
}
BENCHMARK(BM_ReadStep)->Arg(64)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_WholeSweep(benchmark::State &state)
{
    const OperandList list = monitoredOperands(int(state.range(0)));
    OperandList queue;
    MonitorGroups groups;
    int requests = 0;
    for (auto _ : state) {
        const OperandList plan = buildMonitorPlan(list, queue);
        requests = 0;
        // requests is counted in the loop's increment, so after the run the counter holds the
        // number of requests in the last sweep.
        for (int position = 0; position < plan.size(); ++requests) {
            const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
            const QByteArray answer = answerTo(r, groups);
            benchmark::DoNotOptimize(parseGroupReadAnswer(answer, groups));
        }
    }
    state.counters["requests"] = requests;
}
BENCHMARK(BM_WholeSweep)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_StoreValues(benchmark::State &state)
{
    OperandList list = monitoredOperands(int(state.range(0)));
    OperandList queue;
    MonitorGroups groups;
    int position = 0;
    // Planning, the request and the parse happen once before the loop, so only storeGroupValues is
    // timed.
    const OperandList plan = buildMonitorPlan(list, queue);
    const GroupReadRequest r = buildGroupReadRequest(plan, position, queue, groups);
    parseGroupReadAnswer(answerTo(r, groups), groups);
    for (auto _ : state)
        storeGroupValues(list, groups);
}
BENCHMARK(BM_StoreValues)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_Crc16(benchmark::State &state)
{
    const QByteArray part(int(state.range(0)), '\x33');
    for (auto _ : state)
        benchmark::DoNotOptimize(crc16Modbus(part));
    // Reporting the bytes lets the benchmark show CRC throughput for the 219136-byte part.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc16)->Arg(219136)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// One refresh tick of the element monitor with a full table: 64 rows against a link list of
// 200 canvas entries: copy the list, merge the rows' operands into it, take each row's value
// bytes from its entry and make the 64 value texts. Target: well under 1 ms.
#include <benchmark/benchmark.h>

#include "online/MonitorLinkList.h"
#include "online/MonitorTables.h"
#include "online/MonitorValues.h"

namespace {

stGraphIOElemVar word(int number, quint32 width, quint32 value)
{
    stGraphIOElemVar op;
    op.eRegType = REG_D;
    op.nAddr = number;
    op.nWidth = width;
    op.vecValue = width == 4 ? longValueBytes(value) : wordValueBytes(quint16(value));
    return op;
}

stGraphIOElemVar bit(int number, bool on)
{
    stGraphIOElemVar op;
    op.eRegType = REG_M;
    op.nAddr = number;
    op.nWidth = 1;
    op.vecValue = {quint8(on)};
    return op;
}

// The canvas's entries: words and bits of the rows in view, all read by the link.
QVector<stGraphIOElemVar> canvasEntries()
{
    QVector<stGraphIOElemVar> list;
    for (int i = 0; i < 200; ++i)
        list.append(i % 2 ? word(i, 2, quint32(i * 37)) : bit(i, i % 4 == 0));
    return list;
}

// 64 rows over every display type: half monitored by the canvas already, half new.
QList<MonitorVariable> fullTable()
{
    QList<MonitorVariable> rows;
    for (int i = 0; i < 64; ++i) {
        MonitorVariable v;
        v.displayType = i % 6;
        const int number = i < 32 ? 2 * i + 1 : 1000 + i;
        v.var = word(number, 2, 0);
        v.var.nWidth = monitorValueWidth(v.var, v.displayType);
        v.var.vecValue.clear();
        rows.append(v);
    }
    return rows;
}

void BM_MonitorTick(benchmark::State &state)
{
    const QVector<stGraphIOElemVar> canvas = canvasEntries();
    QList<MonitorVariable> rows = fullTable();
    QVector<stGraphIOElemVar> operands;
    for (const MonitorVariable &r : rows)
        operands.append(r.var);
    QStringList texts;
    for (auto _ : state) {
        QVector<stGraphIOElemVar> list = canvas; // the link's list, copied under its lock
        list.detach();
        mergeMonitorOperands(list, operands);
        texts.clear();
        for (MonitorVariable &row : rows) {
            const stGraphIOElemVar *entry = monitoredEntry(list, row.var);
            if (entry && !entry->vecValue.isEmpty())
                row.var.vecValue = entry->vecValue;
            texts.append(valueText(row.var, row.displayType));
        }
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_MonitorTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// xgbcnet and xgtcpu hot paths: the request/reply cycle over many cyclic blocks (a step
// costs the same at any list size), and multi-station mirror reads.
#include "FakeXgtPlc.h"
#include "xgb_cnet.h"
#include "xgt_cpu.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

template <class Driver>
void requestReplyCycle(benchmark::State& state, int regType)
{
    auto d = std::make_unique<Driver>();
    COM_INFO ci{};
    ci.frameLimit = 16;
    ci.retryLimit = 3;
    ci.localLink = 1;
    d->SetComInfo(&ci);
    for (int i = 0; i < state.range(0); ++i) {
        RW_VAR b;
        b.regType = regType;
        b.address = 4 * i;
        b.length = 4;
        b.link = 1;
        b.id1 = -1;
        d->AddListReadVar(&b);
    }
    FakeXgtPlc plc;
    // Neither protocol numbers its frames: a reply made once serves every turn.
    QHash<QByteArray, QByteArray> replies;
    for (auto _ : state) {
        Protocol* p = d->ComCommunication();
        auto it = replies.find(p->frame);
        if (it == replies.end())
            it = replies.insert(p->frame, *plc.respond(p->frame));
        QByteArray reply = it.value();
        if (d->DataCom(&reply, int(reply.size()))->status != 1)
            state.SkipWithError("reply rejected");
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

static void BM_XgbCnetCycle(benchmark::State& state)
{
    requestReplyCycle<XgbCnet>(state, XgbCnet::RWord);
}
BENCHMARK(BM_XgbCnetCycle)->Arg(20)->Arg(2000);

static void BM_XgtCpuCycle(benchmark::State& state)
{
    requestReplyCycle<XgtCpu>(state, XgtCpu::AWord);
}
BENCHMARK(BM_XgtCpuCycle)->Arg(20)->Arg(2000);

// 1000 words spread over 32 stations in multi-station mode.
static void BM_XgbCnetMultiStationGetRegisterData(benchmark::State& state)
{
    auto d = std::make_unique<XgbCnet>();
    COM_INFO ci{};
    ci.frameLimit = 32;
    ci.multiStation = 1;
    d->SetComInfo(&ci);
    QByteArray out;
    for (auto _ : state) {
        for (int station = 0; station < 32; ++station)
            d->GetRegisterData(0, XgbCnet::DWord, QStringLiteral("100"), station, &out, 1000 / 32);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_XgbCnetMultiStationGetRegisterData);

BENCHMARK_MAIN();

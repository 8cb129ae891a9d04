// s7tcp hot paths: the request/reply cycle of the communication loop, rebuilding the
// cyclic read list, and multi-station mirror reads.
#include "FakeS7Plc.h"
#include "s7_tcp.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Connected {
    std::unique_ptr<S7Tcp> d = std::make_unique<S7Tcp>();
    COM_INFO ci{};
    explicit Connected(int frameLimit)
    {
        ci.frameLimit = frameLimit;
        ci.retryLimit = 3;
        ci.localLink = 1;
        d->SetComInfo(&ci);
        ci.handshakeNeeded = 0;
    }
};

void hostVars(int n, std::vector<std::unique_ptr<HOST_VAR>>& store, QList<HOST_VAR*>& list)
{
    for (int i = 0; i < n; ++i) {
        auto v = std::make_unique<HOST_VAR>();
        const int kind = i % 4;
        v->count = 1 + i % 3;
        if (kind == 0) {
            v->regType = 6;
            v->addressText = QString::number((i * 7) % 4000);
        } else if (kind == 1) {
            v->regType = 2;
            v->addressText = QStringLiteral("%1.%2").arg((i * 13) % 4000).arg(i % 8);
        } else {
            v->regType = 7;
            v->addressText = QStringLiteral("%1:%2").arg(i % 64).arg((i * 11) % 8000);
        }
        list.append(v.get());
        store.push_back(std::move(v));
    }
}

} // namespace

// The request/reply cycle over n cyclic blocks of 16 data-block bytes: build, check,
// store, turn the list. A step must cost the same at any list size: the frame rate at
// 2,000 blocks stays within 2x of the rate at 20.
static void BM_RequestReplyCycle(benchmark::State& state)
{
    Connected c(111);
    const int blocks = int(state.range(0));
    for (int i = 0; i < blocks; ++i) {
        RW_VAR b;
        b.regType = S7Tcp::DbWord;
        b.address = (i / 256) * S7Tcp::DbSize + (i % 256) * 16;
        b.length = 16;
        b.link = 1;
        b.id1 = -1;
        c.d->AddListReadVar(&b);
    }
    FakeS7Plc plc;
    // Replies are made once per block and only get their PDU reference patched.
    QHash<QByteArray, QByteArray> replies;
    for (auto _ : state) {
        Protocol* p = c.d->ComCommunication();
        const QByteArray key = p->frame.mid(19);
        auto it = replies.find(key);
        if (it == replies.end())
            it = replies.insert(key, *plc.respond(p->frame));
        QByteArray reply = it.value();
        reply[11] = p->frame[11];
        reply[12] = p->frame[12];
        RW_VAR* r = c.d->DataCom(&reply, int(reply.size()));
        if (r->status != 1)
            state.SkipWithError("reply rejected");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RequestReplyCycle)->Arg(20)->Arg(200)->Arg(2000);

static void BM_ReCreatReadVarList(benchmark::State& state)
{
    Connected c(32);
    std::vector<std::unique_ptr<HOST_VAR>> store;
    QList<HOST_VAR*> list;
    hostVars(int(state.range(0)), store, list);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.d->ReCreatReadVarList(&list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReCreatReadVarList)->Arg(1000)->Arg(5000);

// 1000 words spread over 32 stations in multi-station mode.
static void BM_MultiStationGetRegisterData(benchmark::State& state)
{
    Connected c(32);
    c.ci.multiStation = 1;
    QByteArray out;
    for (auto _ : state) {
        for (int station = 0; station < 32; ++station)
            c.d->GetRegisterData(0, 6, QStringLiteral("100"), station, &out, 1000 / 32);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MultiStationGetRegisterData);

BENCHMARK_MAIN();

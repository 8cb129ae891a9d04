// rtumodbus against libmodbus, frames a second of one request and its reply: the
// driver's ComCommunication + DataCom, and libmodbus's modbus_read_registers /
// modbus_write_registers on an RTU context. Both cross a socket pair the same way: the
// slave's reply waits in the pair before the request goes out, the request is written
// into the pair, the reply read back from it. Reads of 2 and 125 registers, a write of
// 16 registers.
#include "rtu_modbus.h"

#include "Func_Check.h"

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

// Station number written into every canned reply and given to both masters, so each reply matches
// the request it answers.
constexpr int Station = 1;

// Takes the frame by value, computes CalCRC over all of its bytes and appends the result low byte
// first, then high byte.
QByteArray withCrc(QByteArray f)
{
    const unsigned short crc = CalCRC(reinterpret_cast<const unsigned char*>(f.constData()),
                                      static_cast<unsigned short>(f.size()));
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

// Reply to a read of holding registers: station, function 3, byte count 2 * registers, then each
// register as 0x12 followed by its index, then the CRC. Two registers give 9 bytes; 125 registers
// give 3 + 250 + 2 = 255 bytes.
QByteArray readReply(int registers)
{
    QByteArray r;
    r.append(char(Station));
    r.append('\x03');
    r.append(char(2 * registers));
    for (int i = 0; i < registers; ++i) {
        r.append(char(0x12));
        r.append(char(i));
    }
    return withCrc(r);
}

// Reply to a multiple-register write: station, function 0x10, start address 0 as two bytes,
// register count as two bytes (high byte 0), then the CRC, 8 bytes in all.
QByteArray writeReply(int registers)
{
    QByteArray r;
    r.append(char(Station));
    r.append('\x10');
    r.append("\x00\x00", 2);
    r.append('\0');
    r.append(char(registers));
    return withCrc(r);
}

// The line: the master's end and the slave's end of a socket pair.
struct Line {
    // Both ends stay -1 if socketpair fails.
    int master = -1, slave = -1;
    Line()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
            master = fds[0];
            slave = fds[1];
        }
    }
    ~Line()
    {
        close(master);
        close(slave);
    }
    // Places the slave's reply on the line before the master asks; true only when the whole reply
    // went out in one write.
    bool put(const QByteArray& bytes) const
    {
        return write(slave, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // The request the master sent, taken off the line.
    void drain(int bytes) const
    {
        char buffer[512];
        // Reads and discards in chunks of at most 512 bytes, stopping early on end of stream or
        // error; without it each request would stay unread in the pair and the pair would fill up
        // over the iterations.
        while (bytes > 0) {
            const ssize_t n = read(slave, buffer, size_t(qMin<int>(bytes, sizeof buffer)));
            if (n <= 0)
                return;
            bytes -= int(n);
        }
    }
};

struct Driver {
    std::unique_ptr<RtuModbus> d = std::make_unique<RtuModbus>();
    // The driver keeps the address of ci, so ci lives in the same object as the driver.
    COM_INFO ci{};
    Driver()
    {
        ci.frameLimit = 125;
        ci.retryLimit = 3;
        ci.defaultStation = Station;
        ci.localLink = 1;
        d->SetComInfo(&ci);
    }
    // One request out, its reply in; the status.
    int cycle(const Line& line, QByteArray& reply)
    {
        Protocol* p = d->ComCommunication();
        if (!p)
            p = d->ComCommunication();  // after five writes in a row the scheduler takes a turn
        // A short write of the request counts as failure, as does a second null.
        if (!p || write(line.master, p->frame.constData(), size_t(p->frameLength)) != p->frameLength)
            return -1;
        // The request length is kept for the drain that follows DataCom.
        const int frameLength = p->frameLength;
        // Loops because one stream read may return only part of the replyLength bytes; the caller
        // sizes reply to the canned answer, which must be at least replyLength.
        for (int got = 0; got < p->replyLength;) {
            const ssize_t n = read(line.master, reply.data() + got, size_t(p->replyLength - got));
            if (n <= 0)
                return -1;
            got += int(n);
        }
        // The callers take status 1 as an accepted reply.
        const int status = d->DataCom(&reply, int(reply.size()))->status;
        line.drain(frameLength);
        return status;
    }
};

struct Libmodbus {
    // The device name is never opened; modbus_set_socket makes the context use the master end of
    // the line, and Line closes both ends itself.
    modbus_t* ctx = modbus_new_rtu("/dev/null", 115200, 'N', 8, 1);
    explicit Libmodbus(const Line& line)
    {
        modbus_set_slave(ctx, Station);
        modbus_set_socket(ctx, line.master);
    }
    ~Libmodbus() { modbus_free(ctx); }
};

void finish(benchmark::State& state)
{
    // Counted as a rate: iterations divided by elapsed seconds, one request and its reply per
    // iteration.
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

static void BM_RtuModbusReadRegisters(benchmark::State& state)
{
    const int n = int(state.range(0));
    Line line;
    Driver driver;
    RW_VAR block;
    block.regType = RtuModbus::HoldingRegister;
    block.length = n;
    block.id1 = -1;
    block.link = 1;
    block.station = Station;
    // A single read block of n holding registers for Station; the loop reads it on every cycle.
    driver.d->AddListReadVar(&block);
    const QByteArray answer = readReply(n);
    QByteArray reply(answer.size(), '\0');
    for (auto _ : state) {
        // The reply goes in first, so the master's read finds it waiting and nothing has to answer
        // concurrently.
        line.put(answer);
        if (driver.cycle(line, reply) != 1)
            state.SkipWithError("reply rejected");
    }
    finish(state);
}
BENCHMARK(BM_RtuModbusReadRegisters)->Arg(2)->Arg(125);

static void BM_LibmodbusReadRegisters(benchmark::State& state)
{
    const int n = int(state.range(0));
    Line line;
    Libmodbus mb(line);
    const QByteArray answer = readReply(n);
    // Sized for 125, the largest n given.
    uint16_t registers[125];
    for (auto _ : state) {
        line.put(answer);
        if (modbus_read_registers(mb.ctx, 0, n, registers) != n)
            state.SkipWithError(modbus_strerror(errno));
        // The read request is 8 bytes: station, function, two address bytes, two count bytes, two
        // CRC bytes.
        line.drain(8);
    }
    finish(state);
}
BENCHMARK(BM_LibmodbusReadRegisters)->Arg(2)->Arg(125);

static void BM_RtuModbusWriteRegisters(benchmark::State& state)
{
    const int n = int(state.range(0));
    Line line;
    Driver driver;
    RW_VAR w;
    w.operation = 1;
    w.regType = RtuModbus::HoldingRegister;
    w.length = n;
    w.link = 1;
    w.station = Station;
    // 2 * n bytes of 0x5A, the same data as the 0x5A5A registers libmodbus sends.
    w.value = QByteArray(2 * n, '\x5A');
    const QByteArray answer = writeReply(n);
    QByteArray reply(answer.size(), '\0');
    for (auto _ : state) {
        // Queued on every pass, before the reply is placed.
        driver.d->AddListWriteVar(&w, 0);
        line.put(answer);
        if (driver.cycle(line, reply) != 1)
            state.SkipWithError("reply rejected");
    }
    finish(state);
}
BENCHMARK(BM_RtuModbusWriteRegisters)->Arg(16);

static void BM_LibmodbusWriteRegisters(benchmark::State& state)
{
    const int n = int(state.range(0));
    Line line;
    Libmodbus mb(line);
    const QByteArray answer = writeReply(n);
    uint16_t registers[16];
    for (int i = 0; i < 16; ++i)
        registers[i] = 0x5A5A;
    for (auto _ : state) {
        line.put(answer);
        if (modbus_write_registers(mb.ctx, 0, n, registers) != n)
            state.SkipWithError(modbus_strerror(errno));
        // A function-16 request is 7 header bytes, 2 * n data bytes and 2 CRC bytes: for n = 16
        // that is 41 bytes.
        line.drain(9 + 2 * n);
    }
    finish(state);
}
BENCHMARK(BM_LibmodbusWriteRegisters)->Arg(16);

BENCHMARK_MAIN();

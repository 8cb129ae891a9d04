// The Modbus slave the driver tests talk to: libmodbus's own RTU server code over a
// known register table. LibmodbusPeer runs it in process behind a socket pair (the unit
// suites' peer); the modbus_rtu_slave program runs it on a serial line (a socat pty).
#pragma once

#include <modbus/modbus.h>

#include <QByteArray>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace modbustest {

// The table: coils 0-3999 (so the coils from 3000 on exist too), discrete inputs
// 0-999, holding registers 0-3999, input registers 0-99; anything beyond is unmapped
// and answered with an exception.
constexpr int Coils = 4000;
constexpr int DiscreteInputs = 1000;
constexpr int HoldingRegisters = 4000;
constexpr int InputRegisters = 100;

// What the table holds at start.
inline bool coil(int a) { return a % 3 == 0; }
inline bool discreteInput(int a) { return a % 5 == 1; }
inline quint16 holdingRegister(int r) { return quint16(0x1000 + r); }
inline quint16 inputRegister(int r) { return quint16(0xA000 + r); }

inline modbus_mapping_t* newTable()
{
    modbus_mapping_t* m = modbus_mapping_new(Coils, DiscreteInputs, HoldingRegisters, InputRegisters);
    if (!m)
        return nullptr;
    for (int a = 0; a < Coils; ++a)
        m->tab_bits[a] = coil(a) ? 1 : 0;
    for (int a = 0; a < DiscreteInputs; ++a)
        m->tab_input_bits[a] = discreteInput(a) ? 1 : 0;
    for (int r = 0; r < HoldingRegisters; ++r)
        m->tab_registers[r] = holdingRegister(r);
    for (int r = 0; r < InputRegisters; ++r)
        m->tab_input_registers[r] = inputRegister(r);
    return m;
}

} // namespace modbustest

// libmodbus answering one request frame at a time: the frame is written into one end of
// a socket pair, libmodbus receives it from the other end as from its serial line
// (checking the CRC and the station as a slave does) and replies there. Knobs make it
// silent or spoil each reply before it goes back.
class LibmodbusPeer {
public:
    explicit LibmodbusPeer(int station = 2)
    {
        ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
        table = modbustest::newTable();
        if (!ctx || !table || socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return;
        modbus_set_slave(ctx, station);
        modbus_set_socket(ctx, fds[0]);
        modbus_set_byte_timeout(ctx, 0, 50000);
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
        ready = true;
    }
    ~LibmodbusPeer()
    {
        if (table)
            modbus_mapping_free(table);
        if (ctx)
            modbus_free(ctx);
        for (int fd : fds) {
            if (fd >= 0)
                close(fd);
        }
    }
    LibmodbusPeer(const LibmodbusPeer&) = delete;
    LibmodbusPeer& operator=(const LibmodbusPeer&) = delete;

    std::optional<QByteArray> respond(const QByteArray& request)
    {
        ++requests;
        if (!ready || silent || request.isEmpty()
            || write(fds[1], request.constData(), size_t(request.size())) != request.size())
            return std::nullopt;
        unsigned char query[MODBUS_RTU_MAX_ADU_LENGTH];
        const int n = modbus_receive(ctx, query);
        if (n > 0)
            modbus_reply(ctx, query, n, table);
        QByteArray reply;
        char buffer[512];
        for (ssize_t got; (got = read(fds[1], buffer, sizeof buffer)) > 0;)
            reply.append(buffer, int(got));
        if (reply.isEmpty())
            return std::nullopt;
        if (tamper)
            tamper(reply);
        return reply;
    }

    modbus_mapping_t* table = nullptr;
    bool silent = false;
    std::function<void(QByteArray&)> tamper;
    int requests = 0;

private:
    modbus_t* ctx = nullptr;
    int fds[2] = {-1, -1};
    bool ready = false;
};

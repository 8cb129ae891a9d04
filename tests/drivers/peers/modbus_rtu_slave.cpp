// A Modbus RTU slave for the driver tests: libmodbus serving the test table on a serial
// device until it is terminated or the line goes away.
//     modbus_rtu_slave <device> <station>
// It prints "ready" once the device is open.
#include "ModbusTestSlave.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: modbus_rtu_slave <device> <station>\n");
        return 2;
    }
    modbus_t* ctx = modbus_new_rtu(argv[1], 19200, 'N', 8, 1);
    modbus_mapping_t* table = modbustest::newTable();
    if (!ctx || !table || modbus_set_slave(ctx, std::atoi(argv[2])) != 0 || modbus_connect(ctx) != 0) {
        std::fprintf(stderr, "modbus_rtu_slave: %s\n", modbus_strerror(errno));
        return 1;
    }
    // After a request to another station an RTU slave waits this long for that station's
    // answer and ignores it. With no other station on the line the wait runs out; the
    // tests wait longer for a silent station, so their next request finds it listening.
    modbus_set_response_timeout(ctx, 0, 100000);
    std::printf("ready\n");
    std::fflush(stdout);
    unsigned char query[MODBUS_RTU_MAX_ADU_LENGTH];
    for (;;) {
        const int n = modbus_receive(ctx, query);
        if (n > 0)
            modbus_reply(ctx, query, n, table);
        else if (n < 0 && (errno == ECONNRESET || errno == EIO || errno == EBADF))
            return 0;   // the line is gone
    }
}

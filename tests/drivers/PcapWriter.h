// Writes the frames a driver exchanged with its peer into a pcap file (raw IPv4 link
// type) as one conversation between a client and the PLC's port, over TCP or UDP, so
// an outside dissector (tshark) can decode them: each request goes to the port, each
// reply comes back from it. Serial protocols travel as UDP datagrams, one frame each.
#pragma once

#include "DriverHarness.h"

enum class PcapTransport { Tcp, Udp };

bool writeExchangePcap(const QString& path, const QList<DriverHarness::Exchange>& exchanges,
                       PcapTransport transport, quint16 port);

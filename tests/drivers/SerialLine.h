// One end of a serial line (in the tests, a pty of a socat pair), driven the way an
// operator-panel runtime drives its port for a driver: it writes a request frame, then
// collects the reply until the length the driver expects has arrived, the line has gone
// quiet after some bytes (a shorter answer, such as an exception), or nothing came at
// all (silence, given back as nullopt). A frame that expects no reply is only written.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the device raw, 8 data bits, no parity.
    bool open(const QString& path, QString* error);
    std::optional<QByteArray> exchange(const QByteArray& frame, int replyLength);

    int firstByteMs = 1000;     // how long a silent peer is waited for
    int quietMs = 50;           // a pause that ends a reply shorter than expected

private:
    int fd = -1;
};

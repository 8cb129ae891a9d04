#pragma once
// A linked pair of pseudo terminals made by socat, for tests over a real serial line: the IDE
// opens one end (map its COM name with setSerialDeviceMapping or LADDER_SERIAL_MAP), the
// simulator (SimPtyServer, the plcsim executable) or another peer serves the other. It needs
// QtCore only (the ptypair library), so suites outside the IDE use it too.

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PtyPair
{
public:
    PtyPair() = default;
    ~PtyPair();
    // Starts socat; false when socat is missing or the links did not appear within 5 s.
    bool start();
    // The two ends; their names differ between pairs, since a serial port's lock file is
    // named after the device's file name.
    QString pcEnd() const { return m_dir.filePath(QFileInfo(m_dir.path()).fileName() + QStringLiteral("-pc")); }
    QString plcEnd() const { return m_dir.filePath(QFileInfo(m_dir.path()).fileName() + QStringLiteral("-plc")); }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};

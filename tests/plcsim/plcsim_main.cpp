// plcsim: the PLC simulator as a process, for tests that drive the IDE as a whole.
//
//   plcsim --serial /tmp/link/plc            serve one end of a pty pair (socat)
//   plcsim --usb-socket /tmp/link/usb.sock   serve the USB layer's socket form
//                                            (start the IDE with LADDER_USB_SOCKET=that path)
// Options: --station N, --firmware 0x1048, --model N, --identity 12345678 (hex),
//   --version 3.1.20, --upload-password TEXT, --download-password TEXT, --running,
//   --mode-switch-stop, --modules HEX, --upload CODE=FILE (what an upload of a part code
//   returns; CODE in hex), --store DIR (parts received whole are written there as
//   part_<code>.bin when the simulator stops), --log FILE (one line per frame),
//   --silent-probes N, --failed-connects N, --device-taken.
// Prints "ready" on standard output once it serves; stops on SIGINT or SIGTERM.

#include "PlcSimulator.h"
#include "SimServers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>

namespace {

quint32 number(const QString &text)
{
    bool ok = false;
    const quint32 v = text.toUInt(&ok, 0);
    return ok ? v : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QStringList valued = {"serial", "usb-socket", "station", "firmware", "model", "identity",
                                "version", "upload-password", "download-password", "modules",
                                "store", "log", "silent-probes", "failed-connects"};
    for (const QString &name : valued)
        p.addOption(QCommandLineOption(name, name, QStringLiteral("value")));
    p.addOption(QCommandLineOption(QStringLiteral("upload"), QStringLiteral("CODE=FILE"), QStringLiteral("value")));
    for (const char *flag : {"running", "mode-switch-stop", "device-taken"})
        p.addOption(QCommandLineOption(QString::fromLatin1(flag)));
    p.process(app);

    PlcSimulator plc;
    if (p.isSet("station"))
        plc.station = quint8(number(p.value("station")));
    if (p.isSet("firmware"))
        plc.firmware = quint16(number(p.value("firmware")));
    if (p.isSet("model"))
        plc.model = quint16(number(p.value("model")));
    if (p.isSet("identity"))
        plc.identity = QByteArray::fromHex(p.value("identity").toLatin1());
    if (p.isSet("version")) {
        const QStringList v = p.value("version").split(QLatin1Char('.'));
        if (v.size() == 3)
            plc.setVersion(quint16(number(v[0])), quint16(number(v[1])), quint16(number(v[2])));
    }
    plc.uploadPassword = p.value("upload-password").toLatin1();
    plc.downloadPassword = p.value("download-password").toLatin1();
    plc.moduleRecords = QByteArray::fromHex(p.value("modules").toLatin1());
    plc.running = p.isSet("running");
    plc.modeSwitchAtStop = p.isSet("mode-switch-stop");
    plc.deviceTaken = p.isSet("device-taken");
    plc.failedConnects = int(number(p.value("failed-connects")));
    if (const int silent = int(number(p.value("silent-probes"))))
        plc.failNext(PlcSimulator::FrameKind::Probe, PlcSimulator::Fault::NoAnswer, silent);
    for (const QString &entry : p.values("upload")) {
        const int eq = entry.indexOf(QLatin1Char('='));
        QFile f(entry.mid(eq + 1));
        if (eq > 0 && f.open(QIODevice::ReadOnly))
            plc.uploadParts.insert(quint8(entry.left(eq).toUInt(nullptr, 16)), f.readAll());
    }

    QFile logFile(p.value("log"));
    if (p.isSet("log") && logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        plc.onLog = [&logFile](const PlcSimulator::LogEntry &e) {
            logFile.write((e.fromPc ? "PC> " : "PLC< ") + PlcSimulator::kindName(e.kind).toLatin1() + ' '
                          + e.bytes.toHex(' ') + '\n');
        };
    }

    // SIGINT and SIGTERM are waited for below, not delivered.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimPtyServer pty(plc);
    SimUsbSocketServer usb(plc);
    if (p.isSet("serial") && !pty.start(p.value("serial"))) {
        std::fprintf(stderr, "plcsim: cannot open %s\n", qPrintable(p.value("serial")));
        return 2;
    }
    if (p.isSet("usb-socket") && !usb.start(p.value("usb-socket"))) {
        std::fprintf(stderr, "plcsim: cannot listen on %s\n", qPrintable(p.value("usb-socket")));
        return 2;
    }
    if (!p.isSet("serial") && !p.isSet("usb-socket")) {
        std::fprintf(stderr, "plcsim: give --serial DEVICE or --usb-socket PATH\n");
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    pty.stop();
    usb.stop();
    if (p.isSet("store")) {
        const QDir dir(p.value("store"));
        const QMap<quint8, QByteArray> parts = plc.downloadedParts();
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            QSaveFile f(dir.filePath(QStringLiteral("part_%1.bin").arg(it.key(), 2, 16, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) {
                f.write(it.value());
                f.commit();
            }
        }
    }
    return 0;
}

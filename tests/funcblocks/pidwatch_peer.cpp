// Stand-in for the PID trend program, built as "pidwatch.exe": connects to "PIDDataChannel" as
// the trend program does, appends every byte it receives to pidwatch.blocks beside itself,
// appends its process id to pidwatch.pids, and exits when pidwatch.stop appears there (which
// it removes).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir dir(QCoreApplication::applicationDirPath());
    QFile pids(dir.filePath(QStringLiteral("pidwatch.pids")));
    if (pids.open(QIODevice::Append)) {
        pids.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        pids.close();
    }
    QFile blocks(dir.filePath(QStringLiteral("pidwatch.blocks")));
    if (!blocks.open(QIODevice::Append))
        return 2;

    QLocalSocket socket;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] {
        blocks.write(socket.readAll());
        blocks.flush();
    });
    QTimer retry;
    retry.setSingleShot(true);
    QObject::connect(&retry, &QTimer::timeout, [&] { socket.connectToServer(QStringLiteral("PIDDataChannel")); });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, [&] {
        if (socket.state() == QLocalSocket::UnconnectedState)
            retry.start(50);
    });
    socket.connectToServer(QStringLiteral("PIDDataChannel"));

    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (QFile::remove(dir.filePath(QStringLiteral("pidwatch.stop"))))
            app.quit();
    });
    stop.start(20);
    return app.exec();
}

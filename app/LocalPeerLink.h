#pragma once
// A link to a peer over a local socket: as a client of the local server "TORVANE_PLC", or over
// a connection that a local server of the owner accepted. Text that arrives is shown in a box
// (as plain text) and answered with "OK". Nothing in the IDE opens this link; the main window
// carries it for a peer that may come.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

class LocalPeerLink : public QObject
{
    Q_OBJECT
public:
    // `window` is the parent of the link and of its boxes.
    explicit LocalPeerLink(QWidget *window, const QString &serverName = defaultServerName());

    static QString defaultServerName(); // "TORVANE_PLC"

    // Most bytes taken from the socket for one box; anything past that is read and dropped.
    static constexpr int kMaxReadBytes = 4096;

    // Connects a new socket to the server, waiting up to 1000 ms, and listens to it. True when
    // the socket's readyRead() was connected.
    bool connectLocalServer();
    // Writes the text's Latin-1 bytes (no terminator) when the socket is, or at once becomes,
    // connected; otherwise nothing.
    void sendLocalText(const QString &text);
    // The same with bytes written unchanged.
    void sendLocalBytes(const QByteArray &data);

    // A local server of the owner; nothing creates it. Not owned.
    QPointer<QLocalServer> localServer;
    // The link's socket, a child of the link.
    QPointer<QLocalSocket> localSocket;

public slots:
    // Takes the server's pending connection, if any, as the link's socket.
    void getlocalsocket();
    // Shows what arrived, up to its first zero byte, in a box titled "提示", then answers "OK".
    void readdate_localsocket();

private:
    void listenTo(QLocalSocket *socket);
    bool ensureConnected();

    QWidget *m_window;
    QString m_serverName;
};

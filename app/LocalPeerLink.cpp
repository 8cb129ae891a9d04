/*
 * Handles the link's one socket. listenTo() makes a socket the link's own: it closes any other
 * socket held before and limits the read buffer. connectLocalServer() and ensureConnected() get a
 * socket by connecting as a client. getlocalsocket() takes one that the owner's server accepted.
 * readdate_localsocket() shows what arrived, then answers through sendLocalBytes(), which first
 * connects again if needed.
 */
#include "app/LocalPeerLink.h"

#include "common/PromptService.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTextDocument>
#include <QWidget>

namespace {
constexpr int kConnectWaitMs = 1000;
}

LocalPeerLink::LocalPeerLink(QWidget *window, const QString &serverName)
    : QObject(window), m_window(window), m_serverName(serverName)
{
}

QString LocalPeerLink::defaultServerName()
{
    return QStringLiteral("TORVANE_PLC");
}

void LocalPeerLink::listenTo(QLocalSocket *socket)
{
    if (localSocket && localSocket != socket) {
        // A socket replaced by another one is closed, so it cannot feed the new one's box.
        localSocket->disconnect(this);
        localSocket->abort();
        localSocket->deleteLater();
    }
    localSocket = socket;
    socket->setParent(this);
    socket->setReadBufferSize(kMaxReadBytes);
}

bool LocalPeerLink::connectLocalServer()
{
    listenTo(new QLocalSocket(this));
    // The socket was made on the line above and is not connected yet, so the connect attempt
    // always runs here.
    if (!localSocket->isValid()) {
        localSocket->connectToServer(m_serverName, QIODevice::ReadWrite);
        localSocket->waitForConnected(kConnectWaitMs);
    }
    // The result says only whether readyRead() was hooked up, not whether the socket reached the
    // server.
    return static_cast<bool>(connect(localSocket.data(), &QLocalSocket::readyRead, this,
                                     &LocalPeerLink::readdate_localsocket));
}

bool LocalPeerLink::ensureConnected()
{
    if (!localSocket)
        listenTo(new QLocalSocket(this));
    if (!localSocket->isValid())
        localSocket->connectToServer(m_serverName, QIODevice::ReadWrite);
    // No wait here: this is true only when the socket is already connected, or connects within the
    // call itself.
    return localSocket->isValid();
}

void LocalPeerLink::sendLocalText(const QString &text)
{
    sendLocalBytes(text.toLatin1());
}

void LocalPeerLink::sendLocalBytes(const QByteArray &data)
{
    if (ensureConnected())
        localSocket->write(data);
}

void LocalPeerLink::getlocalsocket()
{
    if (!localServer || !localServer->hasPendingConnections())
        return;
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    listenTo(socket);
    connect(socket, &QLocalSocket::readyRead, this, &LocalPeerLink::readdate_localsocket);
}

void LocalPeerLink::readdate_localsocket()
{
    if (!localSocket)
        return;
    QByteArray data = localSocket->read(kMaxReadBytes);
    // The rest is dropped so the next read starts on new data. For example, with 5000 bytes
    // waiting, 4096 are shown and 904 are skipped.
    localSocket->skip(localSocket->bytesAvailable());
    const qsizetype nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    // The peer's text is shown as it stands, never as markup.
    showMessage(m_window, QMessageBox::Information,
                QCoreApplication::translate("MainWindow", "提示"),
                Qt::convertFromPlainText(QString::fromLatin1(data)), QMessageBox::Ok);
    sendLocalText(QCoreApplication::translate("MainWindow", "OK"));
}

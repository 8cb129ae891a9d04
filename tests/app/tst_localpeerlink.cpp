// The local-socket peer link against a real QLocalServer: connecting as a client, sending text
// and bytes, taking a connection a server of the owner accepted, and text from the peer shown
// as plain text (cut at its first zero byte, bounded) and answered with "OK".

#include "app/LocalPeerLink.h"
#include "support/ScriptedPrompt.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <QtTest>

using ladder_test::ScriptedPrompt;

namespace {

// Reads from `socket` until it holds `size` bytes or time runs out.
QByteArray readBytes(QLocalSocket *socket, qint64 size)
{
    QByteArray got;
    QDeadlineTimer deadline(5000);
    while (got.size() < size && !deadline.hasExpired()) {
        if (socket->bytesAvailable() == 0)
            QTest::qWait(5);
        got += socket->readAll();
    }
    return got;
}

} // namespace

class TestLocalPeerLink : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_window;

    // A server in the test's own folder, listening only for this user.
    QString serverPath() const { return m_dir.filePath(QStringLiteral("TORVANE_PLC")); }

    bool listen(QLocalServer &server)
    {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        return server.listen(serverPath());
    }

private slots:
    void theServersName() { QCOMPARE(LocalPeerLink::defaultServerName(), QStringLiteral("TORVANE_PLC")); }

    void clientSendsTextAndBytes()
    {
        QLocalServer server;
        QVERIFY(listen(server));
        LocalPeerLink link(&m_window, serverPath());
        QVERIFY(link.connectLocalServer());
        QVERIFY(link.localSocket && link.localSocket->isValid());
        QVERIFY(server.waitForNewConnection(2000));
        QLocalSocket *peer = server.nextPendingConnection();

        link.sendLocalText(QStringLiteral("ZEL4 é"));
        link.sendLocalBytes(QByteArray("\x00\xff\n", 3));
        QCOMPARE(readBytes(peer, 9), QByteArray("ZEL4 \xe9\x00\xff\n", 9));
    }

    // No server: the signal is still connected, the socket is not, and sending does nothing.
    void noServer()
    {
        LocalPeerLink link(&m_window, m_dir.filePath(QStringLiteral("nobody")));
        QVERIFY(link.connectLocalServer());
        QVERIFY(!link.localSocket->isValid());
        link.sendLocalText(QStringLiteral("OK"));
        QVERIFY(!link.localSocket->isValid());

        LocalPeerLink fresh(&m_window, m_dir.filePath(QStringLiteral("nobody")));
        fresh.sendLocalBytes("ZEL2"); // makes its socket first
        QVERIFY(fresh.localSocket && !fresh.localSocket->isValid());
    }

    void showsWhatArrivesAndAnswers_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("shown");

        QTest::newRow("text") << QByteArray("hello") << QStringLiteral("hello");
        QTest::newRow("markup stays text") << QByteArray("<b>bold</b> &amp; <img src=x>")
                                           << QStringLiteral("<b>bold</b> &amp; <img src=x>");
        QTest::newRow("cut at zero byte") << QByteArray("abc\0def", 7) << QStringLiteral("abc");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9") << QStringLiteral("café");
        QTest::newRow("bounded") << QByteArray(3 * LocalPeerLink::kMaxReadBytes, 'x')
                                 << QString(LocalPeerLink::kMaxReadBytes, QLatin1Char('x'));
    }

    // As a client of the server: the peer's text in a box titled "提示" over the window, shown
    // as the text itself, then "OK" back to the peer.
    void showsWhatArrivesAndAnswers()
    {
        QFETCH(QByteArray, sent);
        QLocalServer server;
        QVERIFY(listen(server));
        LocalPeerLink link(&m_window, serverPath());
        QVERIFY(link.connectLocalServer());
        QVERIFY(server.waitForNewConnection(2000));
        QLocalSocket *peer = server.nextPendingConnection();
        ScriptedPrompt prompt;

        peer->write(sent);
        QTRY_VERIFY(!prompt.asked.isEmpty());
        QVERIFY(readBytes(peer, 2).startsWith("OK"));
        const PromptMessage &box = prompt.asked.first();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("提示"));
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(prompt.parents.first(), &m_window);
        QTextDocument shownAs;
        shownAs.setHtml(box.text);
        QTEST(shownAs.toPlainText(), "shown");
    }

    // A connection a server of the owner accepted becomes the link's socket; without a server
    // or a pending connection nothing happens.
    void takesTheServersConnection()
    {
        LocalPeerLink link(&m_window, serverPath());
        link.getlocalsocket();
        QVERIFY(!link.localSocket);

        QLocalServer server;
        QVERIFY(listen(server));
        link.localServer = &server;
        link.getlocalsocket();
        QVERIFY(!link.localSocket);

        QLocalSocket client;
        client.connectToServer(serverPath());
        QVERIFY(client.waitForConnected(2000));
        QTRY_VERIFY(server.hasPendingConnections());
        link.getlocalsocket();
        QVERIFY(link.localSocket);
        QCOMPARE(link.localSocket->parent(), &link);

        ScriptedPrompt prompt;
        client.write("ZEL9");
        QTRY_COMPARE(prompt.asked.size(), 1);
        QCOMPARE(readBytes(&client, 2), QByteArray("OK"));
    }
};

QTEST_MAIN(TestLocalPeerLink)
#include "tst_localpeerlink.moc"

/*
 * Starts socat to join two raw pseudo terminals whose links live in the pair's temporary
 * directory, and on destruction stops socat again.
 */
#include "PtyPair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

PtyPair::~PtyPair()
{
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        // terminate() only asks socat to exit; if it is still running after 3 s it is killed, so
        // socat does not outlive the pair.
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
}

bool PtyPair::start()
{
    if (!m_dir.isValid())
        return false;
    m_socat.setProgram(QStringLiteral("socat"));
    m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + pcEnd(),
                          QStringLiteral("pty,raw,echo=0,link=") + plcEnd()});
    m_socat.start();
    if (!m_socat.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    // The link files appear only once socat has opened both terminals, so this polls for both
    // every 10 ms, for up to 5 s.
    while (t.elapsed() < 5000) {
        if (QFileInfo::exists(pcEnd()) && QFileInfo::exists(plcEnd()))
            return true;
        QThread::msleep(10);
    }
    return false;
}

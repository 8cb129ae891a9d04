// Every suite runs with tests/lsan.supp, and a suppression hides a leak when any frame of its
// allocation stack matches. Test slots are called from QtCore and QtTest, and callbacks from the
// event loop come through QtCore and QtWidgets, so a line naming one of those libraries (or a
// function such as QMetaMethod::invoke or QObject::event) would hide every leak the suites
// make. This test leaks on purpose from both places, asks LeakSanitizer for a report and fails
// unless both leaks are in it.

#include <QtTest>
#include <QTemporaryFile>
#include <QTimer>

#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define LADDER_LEAK_CHECK 1
#endif

#ifdef LADDER_LEAK_CHECK
namespace {

// Blocks handed out here are kept only in masked form, so LeakSanitizer sees no pointer to
// them; the test gives them back once the report is taken.
constexpr quintptr kMask = quintptr(0xA5A5A5A5A5A5A5A5ull);
QList<quintptr> g_hidden;

void leakBlocks(int count, int size)
{
    for (int i = 0; i < count; ++i) {
        char *block = new char[size_t(size)];
        std::memset(block, 0x5A, size_t(size));
        g_hidden.append(quintptr(block) ^ kMask);
    }
}

void releaseBlocks()
{
    for (quintptr masked : std::as_const(g_hidden))
        delete[] reinterpret_cast<char *>(masked ^ kMask);
    g_hidden.clear();
}

bool g_timerFired = false;

void leakFromEventLoop()
{
    leakBlocks(8, 48);
    g_timerFired = true;
}

// Runs a leak check now and returns its report.
QString leakReport()
{
    QTemporaryFile file;
    if (!file.open())
        return QString();
    __sanitizer_set_report_fd(reinterpret_cast<void *>(quintptr(file.handle())));
    __lsan_do_recoverable_leak_check();
    __sanitizer_set_report_fd(reinterpret_cast<void *>(quintptr(STDERR_FILENO)));
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace
#endif

class tst_leakcheck : public QObject
{
    Q_OBJECT
private slots:
    void leaksOfTestCodeAreReported();
};

void tst_leakcheck::leaksOfTestCodeAreReported()
{
#ifndef LADDER_LEAK_CHECK
    QSKIP("leak checking is only built into the sanitizer build");
#else
    leakBlocks(8, 64);
    QTimer::singleShot(0, &leakFromEventLoop);
    QTRY_VERIFY(g_timerFired);
    const QString report = leakReport();
    releaseBlocks();
    QVERIFY2(report.contains(QLatin1String("LeakSanitizer: detected memory leaks")),
             "no leak reported: leak checking is off");
    QVERIFY2(report.contains(QLatin1String(" in tst_leakcheck::leaksOfTestCodeAreReported()")),
             qPrintable(QStringLiteral("a leak made in a test slot was hidden:\n") + report));
    QVERIFY2(report.contains(QLatin1String(" in leakFromEventLoop")),
             qPrintable(QStringLiteral("a leak made from the event loop was hidden:\n") + report));
#endif
}

QTEST_MAIN(tst_leakcheck)
#include "tst_leakcheck.moc"

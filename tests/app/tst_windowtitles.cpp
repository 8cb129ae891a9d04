// Windows widened to keep their titles whole stay on their screen: the main window with a long
// project path, restored from maximized and retitled while restored, and fixed dialogs titled
// with the user's long table names. CTest runs the suite on an 800 x 600 and a 1366 x 768
// screen of the offscreen platform (tst_windowtitles.cmake); pictures go to
// artefacts/app/window-titles/<screen>/.

#include <QtTest>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

#include "TestArtefacts.h"
#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/DataRoot.h"
#include "motion/CamTable.h"
#include "motion/LineCircleTables.h"
#include "motion/TblTable.h"
#include "motion/ZelDlgOfCam.h"
#include "motion/ZelDlgOfPulseLine.h"
#include "motion/ZelDlgOfPulseTBL.h"
#include "settings/ModbusTable.h"
#include "settings/QModbusTableEditDlg.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

QScreen *screen() { return QGuiApplication::primaryScreen(); }

// The room of a shown window on its screen: the available area less the window's frame.
QRect roomFor(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return screen()->availableGeometry().adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                                  inner.right() - frame.right(),
                                                  inner.bottom() - frame.bottom());
}

// A name of the given length, as a user might give a table.
QString longName(int length)
{
    QString name;
    while (name.size() < length)
        name += QStringLiteral("Conveyor line %1 station ").arg(name.size());
    return name.left(length);
}

// A project path of the given length.
QString projectPath(int length)
{
    QString path = QStringLiteral("/home/operator/projects");
    while (path.size() < length - 10)
        path += QStringLiteral("/plant area %1").arg(path.size());
    return path.left(length - 4) + QStringLiteral(".tvp");
}

QString screenName()
{
    return QStringLiteral("%1x%2").arg(screen()->geometry().width()).arg(screen()->geometry().height());
}

} // namespace

class tst_windowtitles : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    QTemporaryDir m_dir;

    void writePicture(QWidget *window, const QString &name)
    {
        const QString file = QDir(artefactDir(QStringLiteral("app/window-titles/") + screenName()))
                                 .filePath(name + QStringLiteral(".png"));
        QVERIFY(writePngArtefact(window->grab().toImage(), file));
    }

    // The window, frame and all, inside the screen's available area; at least as wide as its
    // title needs where the screen has room for that.
    static void verifyOnScreen(QWidget *window)
    {
        const QRect room = roomFor(window);
        const QString where = QStringLiteral("%1 in %2: %3 px wide at x %4, room %5 px from x %6")
                                  .arg(window->windowTitle().left(40), screenName())
                                  .arg(window->width()).arg(window->x())
                                  .arg(room.width()).arg(room.left());
        QVERIFY2(window->width() <= room.width(), qPrintable(where));
        QVERIFY2(screen()->availableGeometry().contains(window->frameGeometry()), qPrintable(where));
        QVERIFY2(window->width() >= qMin(titleBarWidthFor(window), room.width()), qPrintable(where));
    }

private slots:
    void initTestCase()
    {
        // The screen the run asks for, or the suite would not test what it says.
        const QString asked = qEnvironmentVariable("LADDER_TEST_SCREEN");
        if (!asked.isEmpty())
            QCOMPARE(screenName(), asked);
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(m_fix.setUpWithTranslator(m_dir.path(), &error), qPrintable(error));
        keepWindowTitlesWhole();
    }

    void cleanupTestCase() { setDataRoot(QString()); }

    // The main window's title carries the project's path. Restored from maximized, and
    // retitled while restored, it is never wider than the screen and stays on it.
    void mainWindowRestored_data()
    {
        QTest::addColumn<int>("pathLength");
        QTest::newRow("short path") << 40;
        QTest::newRow("path as wide as 1366 px") << 100;
        QTest::newRow("145-character path") << 145;
        QTest::newRow("300-character path") << 300;
    }

    void mainWindowRestored()
    {
        QFETCH(int, pathLength);
        MainWindow *main = m_fix.main();
        // Its normal place and size: 640 x 480 near the top left. (The first resize after
        // the last row's restore is taken as the restore's own and may be widened.)
        main->showNormal();
        QTest::qWait(20);
        const QRect normal(screen()->availableGeometry().topLeft() + QPoint(60, 40), QSize(640, 480));
        main->setGeometry(normal);
        main->setGeometry(normal);
        QCOMPARE(main->geometry(), normal);
        main->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QString path = projectPath(pathLength);
        main->setProjectFilePath(path);
        QVERIFY(main->windowTitle().endsWith(path));

        main->showNormal();
        QTRY_VERIFY(!main->isMaximized());
        QTest::qWait(20); // the window system's geometry of the restored window
        verifyOnScreen(main);
        writePicture(main, QStringLiteral("main-restored-%1").arg(pathLength));

        // Retitled while restored: another project at a path as long.
        path = projectPath(pathLength).replace(QStringLiteral("plant"), QStringLiteral("mill"));
        main->setProjectFilePath(path);
        verifyOnScreen(main);

        // And maximized again, then restored once more.
        main->showMaximized();
        QTRY_VERIFY(main->isMaximized());
        main->showNormal();
        QTRY_VERIFY(!main->isMaximized());
        QTest::qWait(20);
        verifyOnScreen(main);
    }

    // Fixed dialogs titled with a table's name: widened as far as the screen allows, fixed at
    // that width, and kept on the screen.
    void fixedDialogs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("nameLength");
        for (const char *kind : {"Modbus table", "TBL table", "cam table", "line table"}) {
            for (int length : {8, 60, 90, 200})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 characters").arg(QLatin1String(kind)).arg(length)))
                    << QString::fromLatin1(kind) << length;
        }
    }

    void fixedDialogs()
    {
        QFETCH(QString, kind);
        QFETCH(int, nameLength);
        const QString name = longName(nameLength);
        ModbusTable modbus;
        modbus.name = name;
        ZelPulseTableOfTBL tbl(nullptr);
        ZelPulseTableDataOfCam cam(nullptr);
        ZelPulseTableDataOfLine line(nullptr);
        for (ZelPulseTableData *table : std::initializer_list<ZelPulseTableData *>{&tbl, &cam, &line})
            table->caption = name;
        std::unique_ptr<QDialog> dialog;
        if (kind == QLatin1String("Modbus table"))
            dialog = std::make_unique<QModbusTableEditDlg>(&modbus, m_fix.main());
        else if (kind == QLatin1String("TBL table"))
            dialog = std::make_unique<ZelDlgOfPulseTBL>(&tbl, m_fix.main());
        else if (kind == QLatin1String("cam table"))
            dialog = std::make_unique<ZelDlgOfCam>(&cam, m_fix.main());
        else
            dialog = std::make_unique<ZelDlgOfPulseLine>(&line, m_fix.main());
        QVERIFY(dialog->windowTitle().contains(name));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QSize designed = dialog->size();

        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        verifyOnScreen(dialog.get());
        // Fixed stays fixed, and at its own size where its title fits that.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->size(), dialog->minimumSize());
        QCOMPARE(dialog->height(), designed.height());
        if (titleBarWidthFor(dialog.get()) <= designed.width())
            QCOMPARE(dialog->width(), designed.width());
        writePicture(dialog.get(), QStringLiteral("%1-%2").arg(kind).arg(nameLength));
        dialog->close();
    }
};

QTEST_MAIN(tst_windowtitles)
#include "tst_windowtitles.moc"

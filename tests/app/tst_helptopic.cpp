// Help pages: the viewer's program and arguments for each viewer, a start per call through the
// launcher when the help file is in the program's directory, and the warning, with nothing
// started, when it is not.

#include "app/HelpTopic.h"
#include "app/ProgramLauncher.h"
#include "common/DataRoot.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using ladder_test::ScriptedPrompt;

namespace {

// Installs a recording launcher while it lives.
struct LauncherScope : RecordingLauncher
{
    LauncherScope() { ProgramLauncher::install(this); }
    ~LauncherScope() override { ProgramLauncher::install(nullptr); }
};

// The data root at a folder while it lives.
struct DataRootScope
{
    explicit DataRootScope(const QString &dir) { setDataRoot(dir); }
    ~DataRootScope() { setDataRoot(QString()); }
};

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("ITSF") == 4;
}

} // namespace

class TestHelpTopic : public QObject
{
    Q_OBJECT

private slots:
    void viewerCommand_data()
    {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("arguments");

        const QString file = QStringLiteral("/opt/My IDE/Kelvoid5.0.chm");
        QTest::newRow("kchmviewer with a topic")
            << "/usr/bin/kchmviewer" << "::/CAM.htm"
            << QStringList{"-showPage", "/CAM.htm", file};
        QTest::newRow("kchmviewer without a topic") << "kchmviewer" << "" << QStringList{file};
        QTest::newRow("kchmviewer with a Chinese topic")
            << "kchmviewer" << "::/平面系统设置.htm"
            << QStringList{"-showPage", "/平面系统设置.htm", file};
        QTest::newRow("xchm takes the file") << "/usr/bin/xchm" << "::/PID.htm"
                                             << QStringList{file};
        QTest::newRow("desktop opener takes the file") << "xdg-open" << "::/Macro.htm"
                                                       << QStringList{file};
    }

    void viewerCommand()
    {
        QFETCH(QString, viewer);
        QFETCH(QString, topic);
        const HelpViewerCommand command =
            helpViewerCommand(viewer, QStringLiteral("/opt/My IDE/Kelvoid5.0.chm"), topic);
        QCOMPARE(command.program, viewer);
        QTEST(command.arguments, "arguments");
    }

    // Two calls start two viewers on the file in the program's directory (a folder with a
    // blank in its name stays one argument); no box is shown.
    void startsTheViewerWhenTheFileIsThere()
    {
        QTemporaryDir root(QDir::tempPath() + QStringLiteral("/help root XXXXXX"));
        QVERIFY(root.isValid());
        const QString file = root.filePath(QStringLiteral("Kelvoid5.0.chm"));
        QVERIFY(touch(file));
        DataRootScope rootScope(root.path());
        LauncherScope launcher;
        ScriptedPrompt prompt;
        QWidget parent;

        QCOMPARE(helpFilePath(), file);
        openHelpTopic(QStringLiteral("::/CAM.htm"), &parent);
        launcher.result = false; // a viewer that does not start is not reported
        openHelpTopic(QString(), &parent);

        QCOMPARE(launcher.starts.size(), 2);
        const HelpViewerCommand expected[2] = {
            helpViewerCommand(installedHelpViewer(), file, QStringLiteral("::/CAM.htm")),
            helpViewerCommand(installedHelpViewer(), file, QString())};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(launcher.starts.at(i).program, expected[i].program);
            QCOMPARE(launcher.starts.at(i).arguments, expected[i].arguments);
            QCOMPARE(launcher.starts.at(i).arguments.last(), file);
        }
        QVERIFY(prompt.asked.isEmpty());
    }

    // Without the file in the program's directory: the warning over the caller's widget, and
    // nothing started, whatever the current directory holds.
    void warnsWhenTheFileIsMissing()
    {
        QTemporaryDir root;
        QTemporaryDir cwd;
        QVERIFY(root.isValid() && cwd.isValid());
        QVERIFY(touch(cwd.filePath(QStringLiteral("Kelvoid5.0.chm"))));
        const QString oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.path()));
        DataRootScope rootScope(root.path());
        LauncherScope launcher;
        ScriptedPrompt prompt;
        QWidget parent;

        openHelpTopic(QStringLiteral("::/PID.htm"), &parent);
        QDir::setCurrent(oldCwd);

        QVERIFY(launcher.starts.isEmpty());
        QCOMPARE(prompt.asked.size(), 1);
        const PromptMessage &box = prompt.asked.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("警告"));
        QCOMPARE(box.text, QStringLiteral("未找到帮助文档！"));
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.buttons.isEmpty());
        QCOMPARE(box.defaultButton, QMessageBox::NoButton);
        QCOMPARE(prompt.parents.first(), &parent);
    }
};

QTEST_MAIN(TestHelpTopic)
#include "tst_helptopic.moc"

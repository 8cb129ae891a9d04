// What the program's start shares with batch mode: the program directory of argv[0], the
// removal of files below a folder, and the prompt service of runs without a user.
#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ConsolePromptService.h"
#include "app/ProgramStart.h"

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    // The separator that comes last wins, whichever kind it is, so "a\b/c\ladderide" gives
    // "a\b/c". A bare name or an empty argv0 falls back to the executable's own folder, and a set
    // LADDER_DATA_ROOT takes the place of argv0 altogether.
    void programDirectory_data()
    {
        QTest::addColumn<QString>("argv0");
        QTest::addColumn<QString>("dataRoot");
        QTest::addColumn<QString>("expected");
        const QString own = QCoreApplication::applicationDirPath();
        QTest::newRow("slashes") << "/opt/ide/ladderide" << QString() << "/opt/ide";
        QTest::newRow("backslashes") << "C:\\IDE\\ladderide.exe" << QString() << "C:\\IDE";
        QTest::newRow("mixed, last one counts") << "a\\b/c\\ladderide" << QString() << "a\\b/c";
        QTest::newRow("relative") << "./ladderide" << QString() << ".";
        // A program at the root gives "/" rather than an empty directory.
        QTest::newRow("root") << "/ladderide" << QString() << "/";
        QTest::newRow("bare name: the executable's") << "ladderide" << QString() << own;
        QTest::newRow("empty: the executable's") << "" << QString() << own;
        QTest::newRow("data root set") << "/opt/ide/ladderide" << "/srv/plc" << "/srv/plc";
    }
    void programDirectory()
    {
        QFETCH(QString, argv0);
        QFETCH(QString, dataRoot);
        QFETCH(QString, expected);
        // The variable is set or cleared for every row and unset afterwards, so one row's data
        // root does not reach the next row.
        if (dataRoot.isEmpty())
            qunsetenv("LADDER_DATA_ROOT");
        else
            qputenv("LADDER_DATA_ROOT", dataRoot.toLocal8Bit());
        QCOMPARE(::programDirectory(argv0), expected);
        qunsetenv("LADDER_DATA_ROOT");
    }

    // Builds a tree with plain and hidden files, an empty folder, nested folders and a link to a
    // folder outside the tree. Afterwards every folder is still there, every file is gone, and the
    // link is gone too while its target is untouched.
    void removesFilesKeepsFolders()
    {
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString keep = outside.filePath("keep.txt");
        QFile(keep).open(QIODevice::WriteOnly);
        const QString top = dir.filePath("top");
        QVERIFY(QDir().mkpath(top + "/a/b"));
        QVERIFY(QDir().mkpath(top + "/empty"));
        for (const QString &f : {top + "/x.bin", top + "/.hidden", top + "/a/y", top + "/a/b/z"})
            QVERIFY(QFile(f).open(QIODevice::WriteOnly));
        // The link target sits in a separate temporary folder, so a removal that descended through
        // the link would delete keep.txt.
        QVERIFY(QFile::link(outside.path(), top + "/linkdir"));
        removeFilesRecursively(QFileInfo(top));
        // QDir::Hidden is needed here, or a ".hidden" file that was left behind would go unseen.
        QCOMPARE(QDir(top).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"a", "empty"}));
        QCOMPARE(QDir(top + "/a").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"b"});
        QVERIFY(QDir(top + "/a/b").isEmpty());
        QVERIFY(QFile::exists(keep)); // never followed through the link
        // A single file is deleted.
        QFile(top + "/f").open(QIODevice::WriteOnly);
        // Given a file rather than a folder, the function deletes that file itself.
        removeFilesRecursively(QFileInfo(top + "/f"));
        QVERIFY(!QFile::exists(top + "/f"));
    }

    // An explicit default button wins. With no default (0), Yes|No answers Yes and
    // Save|Discard|Cancel answers Save. A box with no buttons at all still answers Ok.
    void defaultAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << int(QMessageBox::Ok) << 0 << int(QMessageBox::Ok);
        QTest::newRow("yes no") << int(QMessageBox::Yes | QMessageBox::No) << 0
                                << int(QMessageBox::Yes);
        QTest::newRow("default no") << int(QMessageBox::Yes | QMessageBox::No)
                                    << int(QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("save discard cancel")
            << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel) << 0
            << int(QMessageBox::Save);
        QTest::newRow("none") << 0 << 0 << int(QMessageBox::Ok);
    }
    void defaultAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, expected);
        PromptMessage box;
        box.standardButtons = QMessageBox::StandardButtons(buttons);
        box.defaultButton = QMessageBox::StandardButton(defaultButton);
        QCOMPARE(int(ConsolePromptService::defaultAnswer(box).standard), expected);
    }

    void scriptedAnswersInOrder()
    {
        // The script is a list of button names used up across calls, in order.
        ConsolePromptService service({"No", "bogus", "Cancel"});
        PromptMessage box;
        box.title = "提示";
        box.standardButtons = QMessageBox::Yes | QMessageBox::No;
        QCOMPARE(service.message(nullptr, box).standard, QMessageBox::No);
        // An unknown name is dropped; "Cancel" waits for a box that offers it.
        QCOMPARE(service.message(nullptr, box).standard, QMessageBox::Yes);
        box.standardButtons = QMessageBox::Ok | QMessageBox::Cancel;
        QCOMPARE(service.message(nullptr, box).standard, QMessageBox::Cancel);
        QCOMPARE(service.message(nullptr, box).standard, QMessageBox::Ok); // script used up
        // Without a user, a file dialog returns an empty name and any dialog ends as Rejected.
        QVERIFY(service.openFileName(nullptr, "c", "d", "f").isEmpty());
        QDialog dialog;
        QCOMPARE(service.runDialog(&dialog), int(QDialog::Rejected));
    }

    // The flag tells whether the variable exists at all. An empty value sets it but gives no
    // answers, and the empty item in "Yes,,No" is skipped.
    void answersFromTheEnvironment()
    {
        // The flag starts true, so the unset case proves that the call writes false.
        bool set = true;
        qunsetenv("LADDER_PROMPT_ANSWERS");
        QVERIFY(ConsolePromptService::answersFromEnvironment(&set).isEmpty());
        QVERIFY(!set);
        qputenv("LADDER_PROMPT_ANSWERS", "Yes,,No");
        QCOMPARE(ConsolePromptService::answersFromEnvironment(&set), (QStringList{"Yes", "No"}));
        QVERIFY(set);
        qputenv("LADDER_PROMPT_ANSWERS", "");
        QVERIFY(ConsolePromptService::answersFromEnvironment(&set).isEmpty());
        QVERIFY(set);
        qunsetenv("LADDER_PROMPT_ANSWERS");
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"

// The export folder dialog by clicks: the folder it starts with, browse through the scripted
// folder chooser, OK handing the text on unchanged and remembering it, Cancel and Escape.
#include "tools/QExportDlg.h"

#include "app/MainWindow.h"

#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ladder_test;

class TestExportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void window();
    void browse_data();
    void browse();
    void ok_data();
    void ok();
    void cancelAndEscape_data();
    void cancelAndEscape();
    void startingFolder();

private:
    // Created once for the whole run. The export dialogs start from its lastExportFolder and write
    // the folder back into it on OK.
    MainWindow *main = nullptr;
};

void TestExportDlg::initTestCase()
{
    main = new MainWindow;
}

void TestExportDlg::cleanupTestCase()
{
    delete main;
}

void TestExportDlg::init()
{
    // Reset before every test function, so each one starts from the same last folder whatever an
    // earlier OK stored.
    main->lastExportFolder = QStringLiteral("/srv/last/");
}

void TestExportDlg::window()
{
    QExportDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("导出路径"));
    QCOMPARE(dialog.size(), QSize(454, 82));
    // Equal minimum and maximum sizes keep the 454 by 82 dialog from being resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QCOMPARE(dialog.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), QStringLiteral("/srv/last/"));
    // No validator on the field, so any text reaches OK, including blanks, an empty text or a
    // folder that does not exist.
    QVERIFY(!child<QLineEdit>(&dialog, "lineEdit")->validator());
}

void TestExportDlg::browse_data()
{
    QTest::addColumn<QStringList>("chosen"); // the chooser's answer; empty: cancelled
    QTest::addColumn<QString>("field");
    // A chosen folder gets a trailing '/' added. A folder that already ends in '/', root included,
    // is left as it is.
    QTest::newRow("folder") << QStringList{"/data/out"} << "/data/out/";
    QTest::newRow("already ends with a separator") << QStringList{"/data/out/"} << "/data/out/";
    QTest::newRow("root") << QStringList{"/"} << "/";
    // A cancelled chooser leaves the field at the last folder.
    QTest::newRow("cancelled keeps the field") << QStringList{} << "/srv/last/";
}

void TestExportDlg::browse()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, field);
    ScriptedPrompt prompt;
    // With no answer scripted, the folder chooser is treated as cancelled.
    if (!chosen.isEmpty())
        prompt.chosen << chosen;
    QExportDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy ok(&dialog, &QExportDlg::ok);
    QVERIFY(clickChild(&dialog, "pushButton"));
    // Browsing asks exactly one folder chooser, with no caption and starting in /home rather than
    // in the last folder.
    QCOMPARE(prompt.choosersAsked.size(), 1);
    QCOMPARE(prompt.choosersAsked[0].kind, QStringLiteral("folder"));
    QCOMPARE(prompt.choosersAsked[0].caption, QString());
    QCOMPARE(prompt.choosersAsked[0].dir, QStringLiteral("/home"));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), field);
    // Browsing only fills the field: the dialog stays open, ok is not emitted and the stored last
    // folder is unchanged.
    QVERIFY(dialog.isVisible());
    QCOMPARE(ok.count(), 0);
    QCOMPARE(main->lastExportFolder, QStringLiteral("/srv/last/"));

    // OK after browsing sends the field text with the separator browse added.
    QVERIFY(clickChild(&dialog, "pushButton_2"));
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok[0][0].toString(), field);
}

void TestExportDlg::ok_data()
{
    QTest::addColumn<QString>("typed"); // null: the field as it starts
    QTest::newRow("as it starts") << QString();
    // OK hands on the text exactly as typed: the leading and trailing blanks stay and no separator
    // is added, unlike a browsed folder.
    QTest::newRow("typed, no separator, blanks kept") << " /tmp/a b ";
    QTest::newRow("empty") << "";
    QTest::newRow("missing folder") << "/no/such/folder";
}

void TestExportDlg::ok()
{
    QFETCH(QString, typed);
    QExportDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (!typed.isNull())
        retype(child<QLineEdit>(&dialog, "lineEdit"), typed);
    const QString expected = typed.isNull() ? QStringLiteral("/srv/last/") : typed;
    QSignalSpy ok(&dialog, &QExportDlg::ok);
    bool visibleAtSignal = false;
    // Records whether the dialog was still visible at the moment ok fired, since the dialog is
    // hidden by the time clickChild returns.
    connect(&dialog, &QExportDlg::ok, this, [&] { visibleAtSignal = dialog.isVisible(); });
    QVERIFY(clickChild(&dialog, "pushButton_2"));
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok[0][0].toString(), expected);
    QVERIFY(visibleAtSignal); // emitted before the dialog closes
    // OK stores the same text in the dialog's path and in the main window's last folder.
    QCOMPARE(dialog.path, expected);
    QCOMPARE(main->lastExportFolder, expected);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void TestExportDlg::cancelAndEscape_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel") << false;
    QTest::newRow("escape") << true;
}

void TestExportDlg::cancelAndEscape()
{
    QFETCH(bool, escape);
    ScriptedPrompt prompt;
    // A browse answer is scripted so that, before Cancel or Escape, the field holds a folder
    // different from the last one.
    prompt.chosen << QStringList{"/data/browsed"};
    QExportDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy ok(&dialog, &QExportDlg::ok);
    QVERIFY(clickChild(&dialog, "pushButton"));
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QVERIFY(clickChild(&dialog, "pushButton_3"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ok.count(), 0);
    // path stays null after a rejected dialog, and lastExportFolder keeps its earlier value.
    QCOMPARE(dialog.path, QString());
    QCOMPARE(main->lastExportFolder, QStringLiteral("/srv/last/"));

    // Shown again, a kept dialog shows what its field held; a new one the last folder.
    dialog.show();
    // The browsed "/data/browsed" with the '/' that browsing added.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), QStringLiteral("/data/browsed/"));
    QExportDlg fresh;
    // The field is filled when the dialog is built, so a dialog never shown already reads the last
    // folder.
    QCOMPARE(child<QLineEdit>(&fresh, "lineEdit")->text(), QStringLiteral("/srv/last/"));
}

void TestExportDlg::startingFolder()
{
    // OK in one export dialog is what the next new one offers (the comment export's folder
    // in the graphic export's dialog, say).
    QWidget commentDialog;
    // Parented to commentDialog, so it is deleted with that widget when the test function returns.
    auto *first = new QExportDlg(&commentDialog);
    first->show();
    QVERIFY(QTest::qWaitForWindowActive(first));
    retype(child<QLineEdit>(first, "lineEdit"), QStringLiteral("/srv/comments/"));
    QVERIFY(clickChild(first, "pushButton_2"));
    QExportDlg second;
    // OK in the first dialog wrote lastExportFolder, and the second, newly built dialog reads it.
    QCOMPARE(child<QLineEdit>(&second, "lineEdit")->text(), QStringLiteral("/srv/comments/"));
}

QTEST_MAIN(TestExportDlg)
#include "tst_exportdlg.moc"

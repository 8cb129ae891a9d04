// The export form: start-up state, validation messages, overwrite prompts, progress codes,
// and stopping a running export. Message boxes are answered by a scripted prompt.
#include "HistoDbFixture.h"
#include "KelvoidThread.h"
#include "ScriptedPrompt.h"
#include "Widget.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

// Looks a child up by object name and stops the whole test run through qFatal when it is missing,
// so callers never get null back; renaming a widget in the form stops every test, not just one.
template <typename T>
T *child(Widget &form, const char *name)
{
    T *w = form.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Sends a real left click through QTest, so the button's clicked signal fires as it would for a
// user.
void click(Widget &form, const char *button)
{
    QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
}

// Script for HistoDb::run: two rows hold a NULL in one column each, and the last row is dated far
// after the end time, which defaults to the moment the form was built, so it checks the upper
// bound of the range.
const QByteArray kAlarmDb =
    "create table hisalarm(logtime datetime, msg__x varchar, level integer);"
    "insert into hisalarm values('2010-01-01 08:00:00','电机过热',2);"
    "insert into hisalarm values('2010-01-02 09:30:00',NULL,1);"
    "insert into hisalarm values('2010-01-03 10:45:00','门已打开',NULL);"
    "insert into hisalarm values('2999-01-01 00:00:00','logged after the window opened',0);";

} // namespace

class TestWidget : public QObject
{
    Q_OBJECT
private:
    // Fresh folder for each test function and data row, made in init and deleted in cleanup, which
    // removes every file the test wrote.
    QTemporaryDir *dir = nullptr;
    // Path of his.db inside dir; init does not create it, so each test builds it with HistoDb::run
    // or writeFile.
    QString db;

    // Waits up to 120 seconds for the worker thread, then polls until the form re-enables the
    // generate button; QTRY_VERIFY spins the event loop, so signals queued by the worker reach the
    // form before the caller checks files, prompts or the bar.
    void waitForExport(Widget &form)
    {
        QVERIFY(form.exportWorker());
        QVERIFY(form.exportWorker()->wait(120000));
        QTRY_VERIFY(child<QPushButton>(form, "pushButton")->isEnabled());
    }

private slots:
    // g_resultText is global and shown by slotSetBar for code 3, so a value set by one test would
    // otherwise appear in another test's messages.
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        db = dir->filePath(QStringLiteral("his.db"));
        g_resultText.clear();
    }
    void cleanup()
    {
        delete dir;
        dir = nullptr;
    }

    void startState()
    {
        // Gives one second of slack below construction time, so the end editor's value passes even
        // if it drops sub-second parts of that moment.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        Widget form;
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(form.windowTitle(), QStringLiteral("CSV文件生成器"));
        QCOMPARE(form.size(), QSize(347, 260));
        QComboBox *codec = child<QComboBox>(form, "comboBox");
        QCOMPARE(codec->count(), 3);
        QCOMPARE(codec->itemText(0), QStringLiteral("ANSI"));
        QCOMPARE(codec->itemText(1), QStringLiteral("UTF8"));
        QCOMPARE(codec->itemText(2), QStringLiteral("UNICODE"));
        QCOMPARE(codec->currentIndex(), 0);
        QVERIFY(child<QRadioButton>(form, "radioButton")->isChecked());
        QVERIFY(!child<QRadioButton>(form, "radioButton_2")->isChecked());
        QCOMPARE(child<QPushButton>(form, "pushButton")->text(), QStringLiteral("生成CSV"));
        QCOMPARE(child<QPushButton>(form, "pushButton_3")->text(), QStringLiteral("取消"));
        QCOMPARE(child<QProgressBar>(form, "progressBar")->value(), 0);
        QCOMPARE(child<QProgressBar>(form, "progressBar")->maximum(), 100);
        QDateTimeEdit *start = child<QDateTimeEdit>(form, "m_StartdateTimeEdit");
        QDateTimeEdit *end = child<QDateTimeEdit>(form, "m_EnddateTimeEdit");
        QVERIFY(start->isHidden());
        QVERIFY(end->isHidden());
        // The start defaults to a fixed midnight on 2000-01-01 while the end is the time of
        // construction, checked between before and after.
        QCOMPARE(start->dateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        QVERIFY(end->dateTime() >= before && end->dateTime() <= after);

        // The two radio buttons are exclusive: checking the second unchecks the first.
        QTest::mouseClick(child<QRadioButton>(form, "radioButton_2"), Qt::LeftButton);
        QVERIFY(!child<QRadioButton>(form, "radioButton")->isChecked());
    }

    // Each row is one bad input and the exact critical message the generate button must show
    // before any export begins.
    void validation_data()
    {
        QTest::addColumn<QString>("file");     // relative to the temporary folder, "" for none
        QTest::addColumn<QByteArray>("content");  // "<dir>" makes a folder
        QTest::addColumn<QString>("message");
        QTest::newRow("empty path") << "" << QByteArray() << "file is NULL";
        QTest::newRow("no such file") << "none.db" << QByteArray() << "file is not exist!";
        // Both this row and the next expect the same message, so a file too short to hold a header
        // and a longer one with the wrong leading bytes are rejected alike.
        QTest::newRow("short file") << "s.db" << QByteArray("SQLite") << "file is not database file";
        QTest::newRow("not sqlite") << "t.db" << QByteArray("SQLite FORMAT 3 and more")
                                    << "file is not database file";
        // A folder with a database name passes the existence check but cannot be read as a file.
        QTest::newRow("unreadable") << "folder.db" << QByteArray("<dir>") << "read file fail";
    }
    void validation()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // An empty file column leaves a null path, so the line edit is empty and the first check
        // fires.
        const QString path = file.isEmpty() ? QString() : dir->filePath(file);
        // Only the folder row uses mkdir with the relative name; "no such file" writes nothing, so
        // its path stays missing.
        if (content == "<dir>") {
            QVERIFY(QDir(dir->path()).mkdir(file));
        } else if (!content.isEmpty()) {
            QVERIFY(HistoDb::writeFile(path, content));
        }
        // Records every message box the form raises, with text, icon, title and buttons, and
        // answers from its answers list instead of showing a window.
        ScriptedPrompt prompt;
        Widget form;
        child<QLineEdit>(form, "lineEdit")->setText(path);
        click(form, "pushButton");
        // Exactly one Ok-only critical box with an empty title, and no worker, so a failed check
        // starts no thread.
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked.at(0).text, message);
        QCOMPARE(prompt.asked.at(0).icon, QMessageBox::Critical);
        QCOMPARE(prompt.asked.at(0).title, QString());
        QCOMPARE(prompt.asked.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!form.exportWorker());
    }

    // The alarm file's prompt runs for both kinds: No starts nothing, Yes deletes it.
    void alarmFileOverwrite_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("yes");
        QTest::newRow("data, No") << false << false;
        QTest::newRow("data, Yes") << false << true;
        QTest::newRow("alarm, No") << true << false;
        QTest::newRow("alarm, Yes") << true << true;
    }
    void alarmFileOverwrite()
    {
        QFETCH(bool, alarm);
        QFETCH(bool, yes);
        // An old "<db>_csv.csv" exists for both kinds, and the prompt about it is asked even for
        // the data kind.
        HistoDb::run(db, kAlarmDb);
        const QString csv = db + QStringLiteral("_csv.csv");
        QVERIFY(HistoDb::writeFile(csv, "old"));
        ScriptedPrompt prompt;
        prompt.answers << (yes ? QMessageBox::Yes : QMessageBox::No);
        Widget form;
        if (alarm)
            QTest::mouseClick(child<QRadioButton>(form, "radioButton_2"), Qt::LeftButton);
        // The int casts make both sides of QCOMPARE the same type; No returns AlarmFileKept
        // instead of Started.
        QCOMPARE(form.startExport(db), yes ? int(Widget::Started) : int(Widget::AlarmFileKept));
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked.at(0).text, QStringLiteral("file exist,overwrite?"));
        QCOMPARE(prompt.asked.at(0).icon, QMessageBox::Information);
        QCOMPARE(prompt.asked.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        // After No nothing is started and the old bytes are untouched.
        if (!yes) {
            QVERIFY(!form.exportWorker());
            QCOMPARE(HistoDb::readFile(csv), QByteArray("old"));
            return;
        }
        waitForExport(form);
        // After Yes the alarm kind rewrites the _csv file, while the data kind removes it and
        // writes one file per table; no second prompt is asked, because _hisalarm.csv did not
        // exist.
        QCOMPARE(QFile::exists(csv), alarm);
        QCOMPARE(QFile::exists(db + QStringLiteral("_hisalarm.csv")), !alarm);
        QCOMPARE(prompt.asked.size(), 1);
    }

    // A per-table file answered No stays and its table is skipped; the others are exported.
    void tableFileOverwrite_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void tableFileOverwrite()
    {
        QFETCH(bool, yes);
        // QByteArray plus a literal appends table b to the alarm script, so b's file is the only
        // one that already exists.
        HistoDb::run(db, kAlarmDb + "create table b(logtime datetime, v varchar);"
                                    "insert into b values('2020-01-01 00:00:00','new');");
        const QString kept = db + QStringLiteral("_b.csv");
        QVERIFY(HistoDb::writeFile(kept, "old"));
        ScriptedPrompt prompt;
        prompt.answers << (yes ? QMessageBox::Yes : QMessageBox::No);
        Widget form;
        child<QComboBox>(form, "comboBox")->setCurrentIndex(1);
        child<QLineEdit>(form, "lineEdit")->setText(db);
        click(form, "pushButton");
        waitForExport(form);
        // A per-table prompt names the full file path followed by " exist,overwrite?".
        QCOMPARE(prompt.texts(), QStringList{kept + QStringLiteral(" exist,overwrite?")});
        // The CSV form puts a comma after every field, the header line included.
        QCOMPARE(HistoDb::readFile(kept),
                 yes ? QByteArray("logtime,v,\n2020-01-01 00:00:00,new,\n") : QByteArray("old"));
        QVERIFY(QFile::exists(db + QStringLiteral("_hisalarm.csv")));
        // Skipping a table after No still lets the bar reach 100, unlike a table that fails to
        // read.
        QCOMPARE(child<QProgressBar>(form, "progressBar")->value(), 100);
    }

    // Yes keeps the old file until the export has written its new one: an export that fails
    // (the table renamed under it) shows its message and leaves the old file as it was; the
    // next one replaces it whole. Both kinds.
    void oldFileStaysUntilReplaced_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::newRow("history data") << false;
        QTest::newRow("history alarm") << true;
    }
    void oldFileStaysUntilReplaced()
    {
        QFETCH(bool, alarm);
        const QByteArray table = alarm ? "hisalarm" : "t";
        HistoDb::run(db, "create table " + table + "(logtime datetime, v varchar);" + HistoDb::plainRows(table, 1000));
        // The alarm kind writes one _csv file and the data kind one file per table, so the old
        // file and the question differ by kind.
        const QString old = alarm ? db + QStringLiteral("_csv.csv") : db + QStringLiteral("_t.csv");
        const QString question = alarm ? QStringLiteral("file exist,overwrite?") : old + QStringLiteral(" exist,overwrite?");
        QVERIFY(HistoDb::writeFile(old, "old"));
        ScriptedPrompt prompt;
        Widget form;
        if (alarm)
            QTest::mouseClick(child<QRadioButton>(form, "radioButton_2"), Qt::LeftButton);
        child<QComboBox>(form, "comboBox")->setCurrentIndex(1);
        child<QLineEdit>(form, "lineEdit")->setText(db);
        bool renaming = true;
        bool oldAtStart = false;
        const QString path = db;
        // exportStarting hands over the worker before it runs; the lambdas capture locals by
        // reference, which stay valid because waitForExport returns only after the thread ends.
        connect(&form, &Widget::exportStarting, this, [&](KelvoidThread *worker) {
            // Taken after the Yes answer, so it proves Yes does not delete the old file up front.
            oldAtStart = HistoDb::readFile(old) == "old";
            worker->setParallelReading(1, 1, 100);
            // While renaming is on, window 3 renames the table from outside the worker, so a later
            // read finds no such table after some data has already been read.
            worker->setWindowHook([&, path, table](const QString &, qint64 window) {
                if (renaming && window == 3)
                    HistoDb::change(path, "alter table " + table + " rename to moved");
            });
        });
        prompt.answers << QMessageBox::Yes;
        click(form, "pushButton");
        waitForExport(form);
        QVERIFY(oldAtStart);
        // QTRY_COMPARE, because the failure message can arrive queued after the thread has ended.
        QTRY_COMPARE(prompt.texts(), (QStringList{question, "table " + table + " export fail: no such table: " + table}));
        QCOMPARE(HistoDb::readFile(old), QByteArray("old"));
        // Only the database and the untouched old file remain, so the failed export left no
        // partial or extra file.
        QCOMPARE(HistoDb::filesIn(dir->path()), (QStringList{"his.db", QFileInfo(old).fileName()}));

        // The table gets its name back and the hook goes quiet, so the second export must replace
        // the old file whole.
        HistoDb::run(db, "alter table moved rename to " + table + ";");
        renaming = false;
        prompt.answers << QMessageBox::Yes;
        click(form, "pushButton");
        waitForExport(form);
        QCOMPARE(prompt.texts().size(), 3);
        // toolCsv builds the expected CSV for the same query from the database.
        QCOMPARE(HistoDb::readFile(old), HistoDb::toolCsv(db, "select * from " + table + ";"));
        QCOMPARE(child<QProgressBar>(form, "progressBar")->value(), 100);
    }

    // "ANSI" writes GBK; the end of the range is the moment the window was built; the
    // button is disabled while the export runs; the bar ends at 100.
    void alarmExport()
    {
        HistoDb::run(db, kAlarmDb);
        ScriptedPrompt prompt;
        Widget form;
        QTest::mouseClick(child<QRadioButton>(form, "radioButton_2"), Qt::LeftButton);
        child<QLineEdit>(form, "lineEdit")->setText(db);
        click(form, "pushButton");
        // The button is disabled right after the click, before the worker ends.
        QVERIFY(!child<QPushButton>(form, "pushButton")->isEnabled());
        waitForExport(form);
        QVERIFY(prompt.asked.isEmpty());
        const QByteArray bytes = HistoDb::readFile(db + QStringLiteral("_csv.csv"));
        // The GBK output, converted to UTF-8, must equal the reference file in the folder named by
        // HISTOCSV_TEST_DATA; with the variable unset the path starts at the root.
        QCOMPARE(HistoDb::iconv(bytes, "GBK", "UTF-8"),
                 HistoDb::readFile(qEnvironmentVariable("HISTOCSV_TEST_DATA")
                                   + QStringLiteral("/hisalarm.csv")));
        QCOMPARE(child<QProgressBar>(form, "progressBar")->value(), 100);
    }

    void codecChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("bytes");
        // Each row holds the expected tail of the file for the one-row table in the chosen
        // encoding; the UNICODE row passes its length 6 because it holds zero bytes that would end
        // a plain literal.
        QTest::newRow("ANSI") << 0 << QByteArray("\xb6\xfe,\n");
        QTest::newRow("UTF8") << 1 << QByteArray("\xe4\xba\x8c,\n");
        QTest::newRow("UNICODE") << 2 << QByteArray("\x8c\x4e,\0\n\0", 6);
    }
    void codecChoice()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        HistoDb::run(db, "create table t(v varchar); insert into t values('二');");
        ScriptedPrompt prompt;
        Widget form;
        child<QComboBox>(form, "comboBox")->setCurrentIndex(index);
        QCOMPARE(form.startExport(db), int(Widget::Started));
        waitForExport(form);
        // endsWith leaves room for a header or any prefix written before the row.
        QVERIFY(HistoDb::readFile(db + QStringLiteral("_t.csv")).endsWith(bytes));
    }

    void progressCodes()
    {
        ScriptedPrompt prompt;
        Widget form;
        QProgressBar *bar = child<QProgressBar>(form, "progressBar");
        // Code 0 sets the value and code 1 sets the maximum.
        form.slotSetBar(0, 42);
        QCOMPARE(bar->value(), 42);
        form.slotSetBar(1, 50);
        QCOMPARE(bar->maximum(), 50);
        // Four calls yield three critical messages, and code 3 shows g_resultText once it is set.
        form.slotSetBar(7, 1);
        form.slotSetBar(2, 0);
        form.slotSetBar(3, 0);
        g_resultText = QStringLiteral("custom");
        form.slotSetBar(3, 0);
        QCOMPARE(prompt.texts(), (QStringList{"database connect fail", "database connect fail", "custom"}));
        for (const ScriptedPrompt::Asked &a : prompt.asked)
            QCOMPARE(a.icon, QMessageBox::Critical);
    }

    // A database the worker cannot read and an output file it cannot write are reported.
    void exportFailures()
    {
        ScriptedPrompt prompt;
        // fakeDatabase passes the form's own checks, so the export starts and the worker reports
        // the connect failure.
        QVERIFY(HistoDb::writeFile(db, HistoDb::fakeDatabase('x')));
        Widget form;
        QTest::mouseClick(child<QRadioButton>(form, "radioButton_2"), Qt::LeftButton);
        QCOMPARE(form.startExport(db), int(Widget::Started));
        waitForExport(form);
        QTRY_COMPARE(prompt.texts(), QStringList{"database connect fail"});

        QFile::remove(db);
        HistoDb::run(db, kAlarmDb);
        const QString csv = db + QStringLiteral("_csv.csv");
        // A folder with the output file's name makes the write fail after the overwrite prompt.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("his.db_csv.csv")));
        prompt.answers << QMessageBox::Yes;  // the folder cannot be deleted
        QCOMPARE(form.startExport(db), int(Widget::Started));
        waitForExport(form);
        // Three prompts: the earlier connect failure, the overwrite question, then the write
        // failure.
        QTRY_COMPARE(prompt.texts().size(), 3);
        QCOMPARE(prompt.texts().at(2), csv + QStringLiteral(" write fail"));
        QVERIFY(child<QProgressBar>(form, "progressBar")->value() < 100);
    }

    // Tables that cannot be read are listed in one message when the export ends; the others
    // are written and the bar stays below 100.
    void readFailuresShownTogether()
    {
        // In SQLite, columns named rowid, _rowid_ and oid together hide the built-in rowid, so a
        // and b cannot be read while c can.
        HistoDb::run(db, "create table a(logtime datetime, rowid, _rowid_, oid);"
                         "insert into a values('2020-01-01 00:00:00',1,2,3);"
                         "create table b(logtime datetime, rowid, _rowid_, oid);"
                         "insert into b values('2020-01-01 00:00:00',1,2,3);"
                         "create table c(logtime datetime, v varchar);"
                         "insert into c values('2020-01-01 00:00:00','ok');");
        ScriptedPrompt prompt;
        Widget form;
        child<QLineEdit>(form, "lineEdit")->setText(db);
        click(form, "pushButton");
        waitForExport(form);
        const QString reason = QStringLiteral("columns named rowid, _rowid_ and oid hide the rowid");
        // Both failures arrive in one message, one line per table in the order a then b.
        QTRY_COMPARE(prompt.texts(), QStringList{QStringLiteral("table a export fail: %1\ntable b export fail: %1")
                                                     .arg(reason)});
        QCOMPARE(prompt.asked.at(0).icon, QMessageBox::Critical);
        QCOMPARE(HistoDb::readFile(db + QStringLiteral("_c.csv")),
                 QByteArray("logtime,v,\n2020-01-01 00:00:00,ok,\n"));
        QVERIFY(child<QProgressBar>(form, "progressBar")->value() < 100);
    }

    void browse()
    {
        ScriptedPrompt prompt;
        Widget form;
        QLineEdit *path = child<QLineEdit>(form, "lineEdit");
        // chosenFile is what the scripted file chooser returns; chooserCalls records its caption,
        // folder and filter.
        prompt.chosenFile = QStringLiteral("/data/his.db");
        click(form, "pushButton_2");
        QCOMPARE(path->text(), QStringLiteral("/data/his.db"));
        QCOMPARE(prompt.chooserCalls.at(0),
                 (QStringList{"select database file", QString(), "db (*.* )"}));
        // An empty choice clears the line edit instead of keeping the earlier path.
        prompt.chosenFile.clear();  // cancelled
        click(form, "pushButton_2");
        QCOMPARE(path->text(), QString());
    }

    void cancelWithoutExport()
    {
        Widget form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With no export running, Cancel only hides the form.
        click(form, "pushButton_3");
        QVERIFY(!form.isVisible());
    }

    // Cancel, window close or destruction while pages are being written: the worker stops
    // between pages and is awaited; no half file stays and 100 is never shown.
    void stopWhileExporting_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close") << "close";
        QTest::newRow("destroy") << "destroy";
    }
    void stopWhileExporting()
    {
        QFETCH(QString, how);
        HistoDb::run(db, "create table hisalarm(logtime datetime, msg varchar);"
                         "with recursive c(i) as (select 1 union all select i+1 from c where i<1000)"
                         " insert into hisalarm select '2020-01-01 00:00:00', 'm'||i from c;");
        ScriptedPrompt prompt;
        // The form is on the heap so the destroy row can delete it while the worker runs.
        auto *form = new Widget;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Atomic because the worker thread writes it and the test thread reads it.
        std::atomic<bool> midway{false};
        // Hold the worker at its first page until a stop is requested.
        connect(form, &Widget::exportStarting, this, [&midway](KelvoidThread *worker) {
            // The direct connection runs this lambda in the worker thread as it reports progress,
            // blocking it until a stop is requested or 20 seconds pass.
            connect(worker, &KelvoidThread::s_Bar, worker, [worker, &midway] {
                midway = true;
                QDeadlineTimer limit(20000);
                while (!worker->isInterruptionRequested() && !limit.hasExpired())
                    QThread::msleep(1);
            }, Qt::DirectConnection);
        });
        QTest::mouseClick(child<QRadioButton>(*form, "radioButton_2"), Qt::LeftButton);
        child<QLineEdit>(*form, "lineEdit")->setText(db);
        click(*form, "pushButton");
        QTRY_VERIFY(midway);
        // QPointer, so the later checks see a null pointer if the worker object has already been
        // deleted.
        QPointer<KelvoidThread> worker = form->exportWorker();
        if (how == QLatin1String("cancel")) {
            click(*form, "pushButton_3");
            // Checked straight after the click, so Cancel waits for the thread before returning.
            QVERIFY(worker->isFinished());
            QVERIFY(!form->isVisible());
        } else if (how == QLatin1String("close")) {
            QVERIFY(form->close());
            QVERIFY(worker->isFinished());
        }
        // Delivers events already posted, so a late progress update would reach the bar before the
        // check.
        QTest::qWait(0);
        QVERIFY(child<QProgressBar>(*form, "progressBar")->value() < 100);
        // For the destroy row this is the only stop: destroying the form must stop and wait for
        // the worker.
        delete form;
        QVERIFY(!QFile::exists(db + QStringLiteral("_csv.csv")));
        QVERIFY(prompt.asked.isEmpty());
        // Only the database remains, so no partial output file was left.
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
    }
};

// QTEST_MAIN supplies main with an application object for the widgets, and the moc include
// supports Q_OBJECT in this source file.
QTEST_MAIN(TestWidget)
#include "tst_histocsv_form.moc"

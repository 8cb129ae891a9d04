// The comment and initial-value dialogs inside a real project: opened from the project tree of
// the main window, worked with clicks and keys; the host hears "ZEL9" once per change from
// saved to modified; initial values and applied comments come back through a saved and
// reopened project file.
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "common/GraphIOElemVar.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/QElemInit.h"

#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Returns an empty array when the file cannot be opened, so the contains() check that uses it
// fails rather than passing by accident.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The model row of the comment dialog's list that shows `name`; -1 when none does.
int listRow(QTableView *view, const QString &name)
{
    // Scans the rows the model shows now, after any filtering, and compares column 0, which holds
    // the operand name.
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (view->model()->index(r, 0).data().toString() == name)
            return r;
    }
    return -1;
}

// Filters the comment dialog's list by `filter` (typed into the name field) and types
// `comment` into the row of `name`.
bool commentRow(QDialog *dialog, const QString &filter, const QString &name, const QString &comment)
{
    // The name field is a QLineEdit whose object name is "comboBox". The result is false when the
    // dialog has no table, the name is not listed after filtering, or the typing into column 1,
    // the comment column, fails.
    retype(child<QLineEdit>(dialog, "comboBox"), filter);
    auto *view = dialog->findChild<QTableView *>();
    const int row = view ? listRow(view, name) : -1;
    return row >= 0 && typeIntoCell(view, view->model()->index(row, 1), comment);
}

} // namespace

// Each test function starts from a freshly created and saved project built in init(); the
// recording host writer and the scripted prompt of the fixture capture messages and the dialogs
// that ran.
class TestCommentInitProject : public QObject
{
    Q_OBJECT

private:
    MainWindow *w() const { return m_fix.main(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTreeWidget *tree() const { return w()->projectTree; }

    // Parents are expanded and the item scrolled into view, with pending events processed, so the
    // visual rect is laid out; the press and release before the double click reproduce the events
    // of a real double click.
    void doubleClick(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *p = it->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(it);
        QCoreApplication::processEvents();
        const QPoint p = tree()->visualItemRect(it).center();
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
    }

    // Runs the dialog of a tree item with `driver` working it; false when no dialog ran.
    bool runFromTree(QTreeWidgetItem *item, ScriptedPrompt::DialogDriver driver)
    {
        // A driver is queued for the next dialog and removed afterwards, so an unused driver
        // cannot run in a later step; success means exactly one new dialog was recorded.
        const int before = m_fix.prompt.dialogs.size();
        m_fix.prompt.drivers << std::move(driver);
        doubleClick(item);
        m_fix.prompt.drivers.clear();
        return m_fix.prompt.dialogs.size() == before + 1;
    }

    // Counts the "ZEL9" messages the host writer recorded since init() cleared it.
    int hostModifiedCount() const { return int(m_host.messages().count("ZEL9")); }

    // One user step: "init:escape", "init:edit", "note:close", "note:ok" or "save".
    bool step(const QString &what)
    {
        // Every save overwrites the same steps.tvp, and a successful save marks the project saved
        // again.
        if (what == QLatin1String("save"))
            return w()->saveProjectFile(path("steps.tvp"));
        if (what.startsWith(QLatin1String("init:"))) {
            // "edit" sets start D0 and count 8, clicks "pushButton", types 7 into row 0, column 1,
            // and closes with "pushButton_2"; "escape" closes the dialog untouched.
            const bool edit = what.endsWith(QLatin1String("edit"));
            return runFromTree(w()->elemInitItem, [edit](QDialog *d) {
                if (!edit) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                retype(child<QLineEdit>(d, "lineEdit_2"), QStringLiteral("D0"));
                retype(child<QLineEdit>(d, "lineEdit"), QStringLiteral("8"));
                clickChild(d, "pushButton");
                QTableWidget *t = static_cast<QElemInit *>(d)->valueTable();
                typeIntoCell(t, t->model()->index(0, 1), QStringLiteral("7"));
                clickChild(d, "pushButton_2");
            });
        }
        // "ok" types a comment for D0, applies it with "ok" and then closes with "ok_2"; "close"
        // only clicks "ok_2". Per the test data, both count as one change.
        const bool ok = what.endsWith(QLatin1String("ok"));
        return runFromTree(w()->commentTableItem, [ok](QDialog *d) {
            if (ok) {
                commentRow(d, QStringLiteral("D"), QStringLiteral("D0"), QStringLiteral("x"));
                clickChild(d, "ok");
            }
            clickChild(d, "ok_2");
        });
    }

private slots:
    // The host writer is installed before the fixture is set up so that every message is recorded;
    // the window must be shown and exposed because tree clicks need real item rectangles.
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        setDataRoot(m_dir.path());
        w()->resize(1400, 900);
        w()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w()));
    }

    // Undoes initTestCase in reverse order, leaving no data root or host writer installed for
    // anything that runs later.
    void cleanupTestCase()
    {
        w()->closeProjectData();
        setDataRoot(QString());
        HostLinkWriter::install(nullptr);
    }

    // A saved project whose main program uses X0 to X3, Y0, M10, D0, D2 and TV5.
    void init()
    {
        // Runs before each test function and each data row; saving first makes isSaved true, so
        // every case starts from the saved state, and the records are then cleared so only the
        // case's own steps are counted.
        w()->createProject(QStringLiteral("P"));
        QVERIFY(setProgramText(w()->programLadders.at(0), EditorFixture::sampleProgram()));
        w()->rebuildCommentTables();
        QVERIFY(w()->saveProjectFile(path("start.tvp")));
        QVERIFY(w()->isSaved);
        m_host.clear();
        m_fix.prompt.asked.clear();
        m_fix.prompt.answers.clear();
        m_fix.prompt.dialogs.clear();
    }

    // "modified" counts changes from saved to modified: any number of dialogs without a save count
    // once, each save lets the next change count again (escape, save, close, save, edit gives 3),
    // and saving alone gives 0.
    void hostHearsModifiedOncePerChange_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("modified");
        QTest::newRow("initial values opened, Escape") << QStringList{"init:escape"} << 1;
        QTest::newRow("initial values edited and closed") << QStringList{"init:edit"} << 1;
        QTest::newRow("comment dialog closed at once") << QStringList{"note:close"} << 1;
        QTest::newRow("comment applied") << QStringList{"note:ok"} << 1;
        QTest::newRow("three dialogs, no save between")
            << QStringList{"init:edit", "note:ok", "init:escape"} << 1;
        QTest::newRow("saved between the dialogs")
            << QStringList{"init:escape", "save", "note:close", "save", "init:edit"} << 3;
        QTest::newRow("saved only") << QStringList{"save"} << 0;
    }

    void hostHearsModifiedOncePerChange()
    {
        QFETCH(QStringList, steps);
        for (const QString &s : steps)
            QVERIFY2(step(s), qPrintable(s));
        QTEST(hostModifiedCount(), "modified");
        // The project is left saved exactly when the last step was a save.
        QCOMPARE(w()->isSaved, steps.last() == QLatin1String("save"));
    }

    void initialValuesThroughProjectFile()
    {
        // D3 to D7: -1 into D3, "AB" into the row's string cell (D1 to D8), closed with "关闭".
        QVERIFY(runFromTree(w()->elemInitItem, [](QDialog *d) {
            // The start is typed in lower case ("d3"); together with a count of 5 it stores start
            // address 3 and five words.
            retype(child<QLineEdit>(d, "lineEdit_2"), QStringLiteral("d3"));
            retype(child<QLineEdit>(d, "lineEdit"), QStringLiteral("5"));
            clickChild(d, "pushButton");
            QTableWidget *t = static_cast<QElemInit *>(d)->valueTable();
            QVERIFY(typeIntoCell(t, t->model()->index(0, 9), QStringLiteral("AB")));
            QVERIFY(typeIntoCell(t, t->model()->index(0, 3), QStringLiteral("-1")));
            QVERIFY(!writePicture(d, "tools", "element_init_from_tree").isEmpty());
            clickChild(d, "pushButton_2");
        }));
        const QByteArray image = QByteArray::fromHex("0000" "4142" "0000" "ffff")
                                 + QByteArray(10, '\0'); // D0 to D8: the row's 16 bytes from D1
        QCOMPARE(w()->elemInitData.startAddress, quint16(3));
        QCOMPARE(w()->elemInitData.wordCount, quint16(5));
        QCOMPARE(w()->elemInitData.values.toHex(), image.toHex());
        // Closing the dialog after an edit leaves the project unsaved.
        QVERIFY(!w()->isSaved);

        QVERIFY(w()->saveProjectFile(path("init.tvp")));
        // The project stream's record: i16 start, i16 count, i32 byte count, the bytes.
        QByteArray record = QByteArray::fromHex("03000500");
        // The byte count is one low byte followed by three zero bytes, little-endian like the two
        // i16 fields: 18 bytes give 12 00 00 00 in hex.
        record += char(image.size());
        record += QByteArray(3, '\0');
        record += image;
        QVERIFY(readAll(path("init.tvp")).contains(record));

        // A new project must clear the initial values, so the reopened file alone can account for
        // what is checked next.
        w()->createProject(QStringLiteral("other"));
        QCOMPARE(w()->elemInitData.wordCount, quint16(0));
        QVERIFY(w()->elemInitData.values.isEmpty());
        QVERIFY(w()->openProjectFile(path("init.tvp"), true, false));
        QCOMPARE(w()->elemInitData.startAddress, quint16(3));
        QCOMPARE(w()->elemInitData.wordCount, quint16(5));
        QCOMPARE(w()->elemInitData.values.toHex(), image.toHex());

        // Opened again, the dialog shows the stored window and values.
        QString start, d1, d3;
        // Captured by reference: the driver runs while runFromTree is still active, so the locals
        // are filled before the comparisons below.
        QVERIFY(runFromTree(w()->elemInitItem, [&](QDialog *d) {
            start = child<QLineEdit>(d, "lineEdit_2")->text();
            QTableWidget *t = static_cast<QElemInit *>(d)->valueTable();
            d1 = t->item(0, 1)->text();
            d3 = t->item(0, 3)->text();
            QTest::keyClick(d, Qt::Key_Escape);
        }));
        // The start field shows the text exactly as typed, not a normalized form.
        QCOMPARE(start, QStringLiteral("d3"));
        QCOMPARE(d1, QStringLiteral("16961")); // "AB" read as D1
        QCOMPARE(d3, QStringLiteral("-1"));
    }

    void appliedCommentsThroughProjectFile()
    {
        const QString gbk = QStringLiteral("启动,停止");
        // The filters "D", "x" (lower case) and "TV" each narrow the list before a comment is
        // typed into the matching row; "ok" applies the three comments.
        QVERIFY(runFromTree(w()->commentTableItem, [&](QDialog *d) {
            QVERIFY(commentRow(d, QStringLiteral("D"), QStringLiteral("D0"), gbk));
            QVERIFY(commentRow(d, QStringLiteral("x"), QStringLiteral("X3"), QStringLiteral("x3")));
            QVERIFY(commentRow(d, QStringLiteral("TV"), QStringLiteral("TV5"), QStringLiteral("t")));
            clickChild(d, "ok");
            // An edit after the last OK is dropped by the close.
            QVERIFY(commentRow(d, QStringLiteral("M1"), QStringLiteral("M10"), QStringLiteral("lost")));
            clickChild(d, "ok_2");
        }));
        // The prompt records the class of each dialog that ran; the last one must be the comment
        // dialog.
        QCOMPARE(m_fix.prompt.dialogs.last().className, QStringLiteral("QNoteView"));

        QVERIFY(w()->saveProjectFile(path("notes.tvp")));
        w()->createProject(QStringLiteral("other"));
        QVERIFY(w()->openProjectFile(path("notes.tvp"), true, false));
        const auto commentOf = [this](const QString &text) {
            stGraphIOElemVar op;
            QString t = text;
            g_pStrToAddr(&op, &t, false);
            QString comment = QStringLiteral("<none>");
            w()->findElemComment(&op, &comment);
            return comment;
        };
        QCOMPARE(commentOf("D0"), gbk);
        QCOMPARE(commentOf("X3"), QStringLiteral("x3"));
        QCOMPARE(commentOf("TV5"), QStringLiteral("t"));
        QCOMPARE(commentOf("M10"), QString());
        QCOMPARE(commentOf("D1"), QStringLiteral("<none>")); // no program uses D1
    }

private:
    // Mutable so that the const accessor w() can call into the fixture.
    mutable EditorFixture m_fix;
    RecordingHostLinkWriter m_host;
    QTemporaryDir m_dir;
};

// A full QApplication, because the main window and its dialogs are widgets.
QTEST_MAIN(TestCommentInitProject)
#include "tst_commentinitproject.moc"

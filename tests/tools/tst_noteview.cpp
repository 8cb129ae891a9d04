// The element comment dialog as a user meets it: filters by the kind buttons and by typing,
// comments edited in the list, applied to the comment table and handed to the variable table,
// dropped by Close, and the listed rows exported to comment.csv through the export folder
// dialog (read back by Python's csv module). Names go through the real address library.
#include "tools/QNoteView.h"

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "tools/CommentExport.h"
#include "tools/ElemCommentTable.h"
#include "tools/QExportDlg.h"

#include "support/DialogDriver.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

#include "CsvReadBack.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace ladder_test;

namespace {

// Rows of the table, in the order their kinds first appear: "name=comment" or "name".
const QString kTable = QStringLiteral(
    "D1=one D2=two D10 D19 D20 D100=speed D199 D1000 M0=run M8150 X0 X1 X7 X10=start X17 X20 X100 "
    "Y0 Y1 S0 T0 T1 TV0 TV1 C0 C1 CV0 CV200 AI0 AO0 V0 Z0");

stGraphIOElemVar operand(const QString &text)
{
    stGraphIOElemVar op;
    QString t = text;
    if (!g_pStrToAddr(&op, &t, false))
        qFatal("%s does not parse", qPrintable(text));
    return op;
}

// Builds a comment table from blank-separated tokens. For "D1=one" eq is 2, so the name is "D1"
// and the comment "one". For "D10" eq is -1, left(-1) returns the whole token, and the comment is
// a null QString, giving a row with no comment.
QVector<ElemCommentGroup> tableOf(const QString &text)
{
    QVector<ElemCommentGroup> table;
    for (const QString &token : text.split(' ', Qt::SkipEmptyParts)) {
        const int eq = token.indexOf('=');
        storeVariableComment(table, operand(token.left(eq)), eq < 0 ? QString() : token.mid(eq + 1));
    }
    return table;
}

// Every name of kTable in table order, with the comments cut off. This is what the list shows once
// comments are stripped.
QString allNames()
{
    QStringList names;
    for (const QString &token : kTable.split(' '))
        names << token.section('=', 0, 0);
    return names.join(' ');
}

// The table's comments as "name=comment" for the rows that have one.
QString comments(const QVector<ElemCommentGroup> &table)
{
    QStringList out;
    for (const ElemCommentGroup &g : table) {
        for (const ElemCommentEntry &e : g.rows) {
            // Rows without a comment are left out, so a comment emptied in the dialog makes its
            // name vanish from this text.
            if (!e.comment.isEmpty())
                out << elemCommentName(g.kind, e.address) + '=' + e.comment;
        }
    }
    return out.join(' ');
}

// The dialog's list as "name" or "name=comment", rows separated by blanks.
QString listed(QTableView *view)
{
    QStringList rows;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QString name = view->model()->index(r, 0).data().toString();
        const QString comment = view->model()->index(r, 1).data().toString();
        // A row with an empty comment shows the bare name, matching the form of kTable. This lets
        // tests strip "=comment" parts with a regular expression and compare names only.
        rows << (comment.isEmpty() ? name : name + '=' + comment);
    }
    return rows.join(' ');
}

// Finds the first listed row with this name and returns its comment cell. If the name is not
// listed under the current filter the index is invalid, and act then reports failure.
QModelIndex commentCell(QTableView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (view->model()->index(r, 0).data().toString() == name)
            return view->model()->index(r, 1);
    }
    return QModelIndex();
}

// "click:<button>" clicks a button of the dialog, "type:<text>" types the filter text over
// the name field, "edit:<name>=<comment>" types a comment into the listed row.
bool act(QDialog *dialog, QTableView *view, const QString &action)
{
    // section(':', 1) keeps everything after the first colon, so a typed text or comment may
    // itself contain colons.
    const QString arg = action.section(':', 1);
    if (action.startsWith(QLatin1String("click:")))
        return clickChild(dialog, arg);
    if (action.startsWith(QLatin1String("type:"))) {
        retype(child<QLineEdit>(dialog, QStringLiteral("comboBox")), arg);
        return true;
    }
    // "edit:D1=" splits into the name D1 and an empty comment, which clears the row's comment.
    const QModelIndex cell = commentCell(view, arg.section('=', 0, 0));
    return cell.isValid() && typeIntoCell(view, cell, arg.section('=', 1));
}

// The dialog shown, with its list view.
struct Shown
{
    QNoteView dialog;
    QTableView *view = nullptr;

    // Looks up the table view only after show and fails if there is none or the window never
    // becomes active. The QNoteView member is constructed and destroyed with this struct.
    bool show()
    {
        dialog.show();
        view = dialog.findChild<QTableView *>();
        return view && QTest::qWaitForWindowActive(&dialog);
    }
};

} // namespace

class TestNoteView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opening();
    void filters_data();
    void filters();
    void sameKindButtonKeepsList();
    void editsApplied_data();
    void editsApplied();
    void closeDropsEdits();
    void withoutAddressLibrary();

    void filteredExportReadsBack();
    void overwriteCancelBringsDialogBack();
    void exportFailures_data();
    void exportFailures();

private:
    MainWindow *main = nullptr;
    // Temporary folder for the run. Exports write comment.csv into it, and later tests find the
    // file earlier ones left.
    QTemporaryDir dir;
};

void TestNoteView::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    main = new MainWindow;
    // The locale codec is set to UTF-8, the encoding in which the exported file's bytes are
    // compared and read back.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestNoteView::cleanupTestCase()
{
    delete main;
}

void TestNoteView::init()
{
    // Rebuilt before every test function, so edits applied by OK in one test do not reach the
    // next. The fault check confirms the rebuilt table is consistent before any dialog uses it.
    g_elemCommentTable = tableOf(kTable);
    QVERIFY(commentTableFault(g_elemCommentTable).isEmpty());
    g_varTable.clear();
    main->lastExportFolder.clear();
}

void TestNoteView::opening()
{
    Shown s;
    QVERIFY(s.show());
    QNoteView &d = s.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("软元件注释"));
    QCOMPARE(d.size(), QSize(512, 532));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    // Application-modal with only a close button: the minimize and maximize hints are checked to
    // be absent.
    QCOMPARE(d.windowModality(), Qt::ApplicationModal);
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(d.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));

    QTableView *view = s.view;
    // The list view sits exactly where the textEdit widget is.
    QCOMPARE(view->geometry(), child<QWidget>(&d, "textEdit")->geometry());
    QCOMPARE(view->model()->columnCount(), 3);
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"软元件名称", "注释", "别名"}));
    QCOMPARE(view->columnWidth(0), 100);
    QCOMPARE(view->columnWidth(1), 238);
    // The third column exists in the model but is hidden, so two columns show.
    QVERIFY(view->isColumnHidden(2));
    QVERIFY(view->verticalHeader()->isHidden());
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    QVERIFY(view->showGrid());

    // Every row, in table order, names in octal for X; only comments are editable.
    QCOMPARE(listed(view).replace(QRegularExpression("=\\S+"), ""), allNames());
    QVERIFY(listed(view).contains("X10=start"));
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        QVERIFY(!(view->model()->index(r, 0).flags() & Qt::ItemIsEditable));
        QVERIFY(view->model()->index(r, 1).flags() & Qt::ItemIsEditable);
    }
    QVERIFY(!writePicture(&d, "tools", "comment_dialog_all").isEmpty());
}

void TestNoteView::filters_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("names");

    QTest::newRow("X") << QStringList{"click:pushButton_4"} << "X0 X1 X7 X10 X17 X20 X100";
    // The T button lists T rows only, not TV rows, although their names also start with T.
    QTest::newRow("T is not TV") << QStringList{"click:pushButton_9"} << "T0 T1";
    QTest::newRow("TV") << QStringList{"click:pushButton_8"} << "TV0 TV1";
    QTest::newRow("C is not CV") << QStringList{"click:pushButton_7"} << "C0 C1";
    QTest::newRow("CV") << QStringList{"click:pushButton_12"} << "CV0 CV200";
    // Several kind buttons in a row leave the list of the last one clicked: the D button's rows
    // here, and V0 below.
    QTest::newRow("Y M S D") << QStringList{"click:pushButton_5", "click:pushButton_6",
                                            "click:pushButton_10", "click:pushButton_11"}
                             << "D1 D2 D10 D19 D20 D100 D199 D1000";
    QTest::newRow("AI AO V Z") << QStringList{"click:pushButton_13", "click:pushButton_14",
                                              "click:pushButton_15"}
                               << "V0";
    QTest::newRow("Z") << QStringList{"click:pushButton_16"} << "Z0";
    QTest::newRow("AI typed") << QStringList{"type:AI"} << "AI0";
    // The typed prefix is matched against the displayed octal names: X1 lists X1, X10, X17 and
    // X100 but not X0, X7 or X20.
    QTest::newRow("octal prefix X1") << QStringList{"type:X1"} << "X1 X10 X17 X100";
    QTest::newRow("prefix D1") << QStringList{"type:D1"} << "D1 D10 D19 D100 D199 D1000";
    QTest::newRow("prefix D10") << QStringList{"type:D10"} << "D10 D100 D1000";
    QTest::newRow("lower case") << QStringList{"type:tv"} << "TV0 TV1";
    // Typing A alone lists nothing, though AI0 and AO0 both begin with it.
    QTest::newRow("letter of no kind") << QStringList{"type:A"} << "";
    QTest::newRow("longer than every name") << QStringList{"type:D10000"} << "";
    QTest::newRow("clear all lists nothing") << QStringList{"click:pushButton_3"} << "";
    // Display all after a kind button brings back every row in table order.
    QTest::newRow("display all") << QStringList{"click:pushButton_4", "click:pushButton"}
                                 << allNames();
}

void TestNoteView::filters()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, names);
    Shown s;
    QVERIFY(s.show());
    for (const QString &a : actions)
        QVERIFY2(act(&s.dialog, s.view, a), qPrintable(a));
    QCOMPARE(listed(s.view).replace(QRegularExpression("=\\S+"), ""), names);
}

void TestNoteView::sameKindButtonKeepsList()
{
    Shown s;
    QVERIFY(s.show());
    // The D button, clicked twice with an unapplied edit in between, is the case this test checks.
    QVERIFY(clickChild(&s.dialog, "pushButton_11"));
    QVERIFY(act(&s.dialog, s.view, "edit:D19=filling"));
    auto *model = qobject_cast<QStandardItemModel *>(s.view->model());
    QStandardItem *first = model->item(0, 0);
    QVERIFY(clickChild(&s.dialog, "pushButton_11"));
    // The same item object at row 0 shows the list was not rebuilt, so the edit that was not
    // applied survives the second click.
    QCOMPARE(model->item(0, 0), first); // the list was not made again
    // The kind button also writes its letter into the name field.
    QCOMPARE(child<QLineEdit>(&s.dialog, "comboBox")->text(), QStringLiteral("D"));
    QVERIFY(listed(s.view).contains("D19=filling"));
    QVERIFY(!writePicture(&s.dialog, "tools", "comment_dialog_filtered").isEmpty());
}

void TestNoteView::editsApplied_data()
{
    QTest::addColumn<QStringList>("actions"); // before OK
    QTest::addColumn<QString>("table");       // comments of the table after OK
    QTest::addColumn<QString>("variables");   // comments of the variables after OK

    // Variables: "spd" at D100, "go" at X10, "one" at D1, "free" at D5 (no row).
    const QString untouched = "D1=one D2=two D100=speed M0=run X10=start";
    // OK with no edits still writes table comments into the variables whose address has a row: spd
    // gets speed in place of x. The variable at D5, which has no row, keeps its own comment.
    QTest::newRow("nothing edited") << QStringList{} << untouched << "spd=speed go=start one=one free=kept";
    // Edits made under three different filters are all applied by one OK, even though D100 and X10
    // are no longer listed when it is clicked.
    QTest::newRow("edits under filters, hidden at OK")
        << QStringList{"click:pushButton_11", "edit:D100=rpm", "click:pushButton_4",
                       "edit:X10=go!", "type:x1", "edit:X17=stop"}
        << "D1=one D2=two D100=rpm M0=run X10=go! X17=stop"
        << "spd=rpm go=go! one=one free=kept";
    // D1 drops out of the table's comment text, and the variable at D1 ends with an empty comment.
    QTest::newRow("emptied comment clears the variable's")
        << QStringList{"edit:D1="} << "D2=two D100=speed M0=run X10=start"
        << "spd=speed go=start one= free=kept";
    // Clear all empties the list but keeps the edit made before it, and OK still applies it.
    QTest::newRow("clear all keeps earlier edits")
        << QStringList{"edit:M8150=alarm", "click:pushButton_3"}
        << "D1=one D2=two D100=speed M0=run M8150=alarm X10=start"
        << "spd=speed go=start one=one free=kept";
    // The first OK applies T1 and the dialog stays open. The second OK, clicked by the test below,
    // applies CV200 as well.
    QTest::newRow("OK twice") << QStringList{"edit:T1=wait", "click:ok", "type:CV", "edit:CV200=count"}
                              << "D1=one D2=two D100=speed M0=run X10=start T1=wait CV200=count"
                              << "spd=speed go=start one=one free=kept";
}

void TestNoteView::editsApplied()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, table);
    QFETCH(QString, variables);

    for (const auto &[name, address, comment] :
         {std::tuple{"spd", "D100", "x"}, {"go", "X10", "y"}, {"one", "D1", "z"}, {"free", "D5", "kept"}}) {
        VarTableEntry v;
        v.name = name;
        v.address = address;
        v.operand = operand(address);
        v.comment = comment;
        g_varTable.append(v);
    }
    // A main program window is shown and made current so that OK's effect on its canvas can be
    // observed.
    QLadderMain program(PLCPRG_MAIN);
    program.setCaption(QStringLiteral("Main(OB0)"));
    program.resize(400, 300);
    program.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program));
    main->makeProgramCurrent(&program);
    int paints = 0;
    // Counts paint events on the canvas and returns false so each event is still delivered.
    struct PaintCounter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    program.canvas()->installEventFilter(&counter);

    Shown s;
    QVERIFY(s.show());
    for (const QString &a : actions)
        QVERIFY2(act(&s.dialog, s.view, a), qPrintable(a));
    // Reset just before OK, so only paints that follow OK are counted.
    paints = 0;
    QVERIFY(clickChild(&s.dialog, "ok"));
    // main outlives this local program window, so its pointer to it is dropped before the test
    // function ends.
    main->currentProgram = nullptr;

    QVERIFY(s.dialog.isVisible()); // OK applies and stays
    QCOMPARE(comments(g_elemCommentTable), table);
    QVERIFY(commentTableFault(g_elemCommentTable).isEmpty());
    QStringList vars;
    for (const VarTableEntry &v : g_varTable)
        vars << v.name + '=' + v.comment;
    QCOMPARE(vars.join(' '), variables);
    // The repaint is delivered through the event loop, so QTRY_VERIFY keeps processing events
    // until a paint arrives or the wait times out.
    QTRY_VERIFY(paints > 0);
}

void TestNoteView::closeDropsEdits()
{
    const QVector<ElemCommentGroup> before = g_elemCommentTable;
    Shown s;
    QVERIFY(s.show());
    QVERIFY(act(&s.dialog, s.view, "edit:D100=changed"));
    QVERIFY(act(&s.dialog, s.view, "click:pushButton_4"));
    // ok_2 closes the dialog, rejected and hidden, without applying the D100 edit.
    QVERIFY(clickChild(&s.dialog, "ok_2"));
    QCOMPARE(s.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!s.dialog.isVisible());
    QCOMPARE(comments(g_elemCommentTable), comments(before));
}

void TestNoteView::withoutAddressLibrary()
{
    VarTableEntry v;
    v.name = QStringLiteral("spd");
    v.operand = operand(QStringLiteral("D100")); // parsed before the library goes away
    v.comment = QStringLiteral("other");
    g_varTable.append(v);
    const StrToAddrFn bound = g_pStrToAddr;
    // With the library unbound the dialog must still open. The list stays empty for the start, a
    // kind button and a typed filter, and OK changes neither table.
    g_pStrToAddr = nullptr;
    {
        Shown s;
        const bool shownOk = s.show();
        QStringList after;
        if (shownOk) {
            after << listed(s.view);
            act(&s.dialog, s.view, "click:pushButton_11");
            after << listed(s.view);
            act(&s.dialog, s.view, "type:X1");
            after << listed(s.view);
            clickChild(&s.dialog, "ok");
        }
        // Restored before the checks below, because a failing QVERIFY returns at once and would
        // otherwise leave the library unbound for the later tests.
        g_pStrToAddr = bound;
        QVERIFY(shownOk);
        QCOMPARE(after, (QStringList{"", "", ""}));
    }
    g_pStrToAddr = bound;
    QCOMPARE(comments(g_elemCommentTable), comments(tableOf(kTable)));
    QCOMPARE(g_varTable.first().comment, QStringLiteral("other"));
}

void TestNoteView::filteredExportReadsBack()
{
    ScriptedPrompt prompt;
    Shown s;
    QVERIFY(s.show());
    QVERIFY(act(&s.dialog, s.view, "type:d1"));
    // A comment with a comma and one with double quotes check the CSV quoting when read back.
    QVERIFY(act(&s.dialog, s.view, "edit:D19=速度,设定"));
    QVERIFY(act(&s.dialog, s.view, "edit:D100=名为\"主轴\""));
    QVERIFY(clickChild(&s.dialog, "pushButton_2"));
    auto *exportDlg = s.dialog.findChild<QExportDlg *>();
    QVERIFY(exportDlg);
    QVERIFY(QTest::qWaitForWindowExposed(exportDlg));
    QVERIFY(!writePicture(exportDlg, "tools", "export_folder_dialog").isEmpty());
    retype(child<QLineEdit>(exportDlg, "lineEdit"), dir.path()); // typed, no trailing separator
    QVERIFY(clickChild(exportDlg, "pushButton_2"));
    QVERIFY(!exportDlg->isVisible());
    QVERIFY(prompt.asked.isEmpty());
    // The folder is stored as typed, without a trailing separator, and the file is still written
    // inside it.
    QCOMPARE(main->lastExportFolder, dir.path());

    const QString file = dir.filePath("comment.csv");
    // Only the rows listed under the d1 filter are written, in list order after a header row, with
    // the unapplied edits. Python's csv module recovers the comma and the quotes unchanged.
    QCOMPARE(pythonRows(file, "utf-8"),
             (QList<QStringList>{{"元件", "注释"}, {"D1", "one"}, {"D10", ""}, {"D19", "速度,设定"},
                                 {"D100", "名为\"主轴\""}, {"D199", ""}, {"D1000", ""}}));
    // Lines end with a bare "\n", and the first comment is written without quotes.
    QVERIFY(readFile(file).startsWith("元件,注释\nD1,one\n"));
    // Nothing was applied: the export writes the list as it stands.
    QCOMPARE(comments(g_elemCommentTable), comments(tableOf(kTable)));

    // An empty list writes the header alone; the kept export dialog shows its last folder.
    QVERIFY(act(&s.dialog, s.view, "type:A"));
    QVERIFY(clickChild(&s.dialog, "pushButton_2"));
    // The export dialog from the first export is reused; no second one is created.
    QCOMPARE(s.dialog.findChildren<QExportDlg *>().size(), 1);
    QCOMPARE(child<QLineEdit>(exportDlg, "lineEdit")->text(), dir.path());
    QVERIFY(clickChild(exportDlg, "pushButton_2"));
    QCOMPARE(prompt.asked.size(), 1); // the overwrite question, answered OK
    QCOMPARE(readFile(file), QByteArray("元件,注释\n"));
}

void TestNoteView::overwriteCancelBringsDialogBack()
{
    ScriptedPrompt prompt;
    const QString file = dir.filePath("comment.csv");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old bytes\n");
    }
    Shown s;
    QVERIFY(s.show());
    QVERIFY(clickChild(&s.dialog, "pushButton_2"));
    auto *exportDlg = s.dialog.findChild<QExportDlg *>();
    retype(child<QLineEdit>(exportDlg, "lineEdit"), dir.path() + '/');
    // The answer is queued before OK is clicked, because the question is asked during that click.
    prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
    QVERIFY(clickChild(exportDlg, "pushButton_2"));
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("导出文件"));
    QCOMPARE(prompt.asked[0].text, QStringLiteral("文件已经存在，是否要覆盖"));
    QCOMPARE(prompt.asked[0].standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
    // The overwrite question is parented to the comment dialog.
    QCOMPARE(prompt.parents[0], &s.dialog);
    QCOMPARE(readFile(file), QByteArray("old bytes\n"));
    // After Cancel the file is untouched and the export dialog appears again. QTRY waits because
    // it may be shown from the event loop.
    QTRY_VERIFY(exportDlg->isVisible());

    prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok);
    QVERIFY(clickChild(exportDlg, "pushButton_2"));
    // The second OK overwrites with every row, since no filter was set.
    QVERIFY(readFile(file).startsWith("元件,注释\nD1,one\nD2,two\n"));
    // The export dialog is not yet hidden when clickChild returns, so the test waits briefly
    // before checking.
    QTest::qWait(20);
    QVERIFY(!exportDlg->isVisible());
}

void TestNoteView::exportFailures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("folder is a file") << "file";
}

void TestNoteView::exportFailures()
{
    QFETCH(QString, setup);
    ScriptedPrompt prompt;
    const QString folder = dir.filePath("sub-" + setup);
    if (setup == "file") {
        // An empty file created at the folder's path, so that the "folder" is a file and
        // comment.csv cannot be created under it.
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Shown s;
    QVERIFY(s.show());
    QVERIFY(clickChild(&s.dialog, "pushButton_2"));
    auto *exportDlg = s.dialog.findChild<QExportDlg *>();
    retype(child<QLineEdit>(exportDlg, "lineEdit"), folder);
    QVERIFY(clickChild(exportDlg, "pushButton_2"));
    // A failed write gives exactly one warning with no parent, whose text starts with the file
    // name and ends with a full stop. No file is left behind and the comment dialog stays open.
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("读取文件"));
    QVERIFY2(prompt.asked[0].text.startsWith(QStringLiteral("无法读取文件comment.csv:\n")),
             qPrintable(prompt.asked[0].text));
    QVERIFY(prompt.asked[0].text.endsWith('.'));
    QCOMPARE(prompt.parents[0], nullptr);
    QVERIFY(!QFileInfo::exists(folder + "/comment.csv"));
    QVERIFY(s.dialog.isVisible());
}

QTEST_MAIN(TestNoteView)
#include "tst_noteview.moc"

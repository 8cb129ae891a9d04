// The program check, the program properties with the protection password and the element
// usage list, on a project made by the main window (tree, tabs, program windows) whose
// programs are written as text grids; the dialogs are worked with real clicks and keys, boxes
// come through the scripted prompt. Pictures in artefacts/tools/.

#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/MonitoredList.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "ladder/QOrder.h"
#include "tools/ElemCommentTable.h"
#include "tools/QElemBatchReplaceDlg.h"
#include "tools/QElemUsedDlg.h"
#include "tools/QNewSubProDlg.h"
#include "tools/QProgramCheck.h"
#include "tools/UsageGrid.h"

#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

const QVector<QString> kCaptions = {QStringLiteral("Main(OB0)"), QStringLiteral("SBR_0(SBR0)"),
                                    QStringLiteral("INTR_0(INTR0)")};

QStringList tableRows(const QTableWidget *table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Collects every cell whose text is "*" as the row's vertical header text, a colon and the column
// number, in row-major order. A star in the row labelled D10 at column 9 gives "D10:9". Each row
// with a star needs a vertical header item.
QStringList marked(const QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text() == QLatin1String("*"))
                out << grid->verticalHeaderItem(r)->text() + QLatin1Char(':') + QString::number(c);
    return out;
}

// A click on the indicator of the check box of that name.
void clickBox(QWidget *dialog, const char *name)
{
    // The name must be an object name in the dialog. It may match any QAbstractButton, not only a
    // QCheckBox.
    auto *box = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    // QVERIFY returns only from this helper, so the calling test goes on but is already marked
    // failed.
    QVERIFY(box);
    // The click lands 8 pixels from the left edge at half height, the point these tests use for
    // the box's indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The handler that was in place before captureLog. It is given back to qInstallMessageHandler when
// the capture ends.
QtMessageHandler g_previousHandler = nullptr;
// Every logged text since the last clear, so protectionEndToEnd can search it for the password.
QStringList g_log;
// Records the text, then passes the message on to the earlier handler, so normal test output still
// appears.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_log << text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

// Each test builds its project with newProject and drives the dialogs through the scripted prompt
// of m_fix. The cleanup slot tears the project down after every test, so no program, window or
// global state carries over.
class tst_programcheck : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    // Installed as the host link writer for the whole run. It records the messages sent to the
    // host, such as "ZEL9" after a rename and "ZELC" with the saved stream.
    RecordingHostLinkWriter m_host;

    MainWindow *main() const { return m_fix.main(); }
    // QList::value gives nullptr for an index with no window. programOf dereferences that result,
    // so it needs an existing index 0 to 2.
    QLadderMain *win(int i) const { return main()->programWindows.value(i); }
    ZelPLCLadder *programOf(int i) const { return win(i)->canvas()->ladder(); }
    // Text of the most recent box the scripted prompt was asked to show. It is an empty string
    // when no box was asked.
    QString lastText() const
    {
        return m_fix.prompt.asked.isEmpty() ? QString() : m_fix.prompt.asked.constLast().text;
    }
    // Uses a real mouse click on the tab's centre, so the tab bar's own switching path runs. That
    // path includes the refusal of protected programs.
    void clickTab(int index)
    {
        QTabBar *bar = main()->programTab->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // A new project of main program, subroutine and interrupt program with these texts.
    void newProject(const QStringList &texts = {})
    {
        // An empty path means the project has not been saved to a file.
        main()->projectName = QStringLiteral("P1");
        main()->projectPath.clear();
        // The tree is built before the windows are opened, which is the order this helper keeps.
        main()->buildProjectTree();
        // Opens three windows in the order of kCaptions, so window i is program i. QVERIFY returns
        // from this helper on failure.
        QVERIFY(main()->openProgramWindows(3, {0, 1, 2}, kCaptions));
        // Text i goes to program i. An empty string leaves that program blank, so {QString(),
        // text} fills only the subroutine.
        for (int i = 0; i < texts.size(); ++i) {
            QString error;
            if (!texts.at(i).isEmpty())
                QVERIFY2(setProgramText(programOf(i), texts.at(i), &error), qPrintable(error));
            // Called for each given text, after the program has been replaced.
            win(i)->canvas()->updateCanvasHeight();
        }
        // Refreshes the comment tables that the usage list reads, so its marks match the texts
        // just set.
        main()->rebuildCommentTables();
        // Lets queued events from the new windows run before the test starts.
        QCoreApplication::processEvents();
        // The project starts out saved, so tests can read !isSaved as "this action modified the
        // project".
        main()->setProjectSaved(true);
        // Boxes and host messages from setup are dropped, so tests count only what their own
        // actions produce.
        m_fix.prompt.asked.clear();
        m_host.clear();
    }

    void closeProject()
    {
        MainWindow *m = main();
        // The undo steps are dropped before the ladders they may refer to are deleted below.
        m->undoStack->clear();
        // Each canvas's ladder is deleted here by hand. The lists that point at them are cleared
        // next.
        for (QLadderMain *w : std::as_const(m->programWindows))
            delete w->canvas()->ladder();
        m->programWindows.clear();
        m->programLadders.clear();
        m->programSubWindows.clear();
        // The pointers that referred to the deleted sub window and tree items are nulled, so the
        // next newProject or openProjectFile starts from an empty state.
        delete m->ladderSubWindow;
        m->ladderSubWindow = nullptr;
        m->programTab = nullptr;
        m->currentProgram = nullptr;
        delete m->projectItem;
        m->projectItem = nullptr;
        m->orderRootItem = nullptr;
        m->programItems.clear();
        m->modbusItems.clear();
        m->macroItems.clear();
        // Marked saved, so no leftover modification leaks into the next project.
        m->isSaved = true;
        // The monitored cells and the ladder globals are shared by all programs. They are reset so
        // one test's coils and operands cannot reach the next.
        g_monitoredCells.clear();
        resetLadderGlobals();
    }

    // Runs the program check from the main window, the driver working the dialog.
    void runCheck(const std::function<void(QDialog *)> &driver)
    {
        // The driver is queued before the trigger, so the scripted prompt has it ready when the
        // check dialog opens.
        m_fix.prompt.drivers << driver;
        const int before = int(m_fix.prompt.dialogs.size());
        main()->on_programCheck_triggered();
        // Exactly one new dialog must be recorded. On failure the last box's text is printed, such
        // as a conversion error that kept the dialog closed.
        QVERIFY2(m_fix.prompt.dialogs.size() == before + 1, qPrintable(lastText()));
    }

    // Runs the properties of the program of that caption, the driver working the dialog.
    void runProperties(const QString &caption, const std::function<void(QDialog *)> &driver)
    {
        // setProperty opens the properties of the program whose caption is selected here. The
        // caption must match one in kCaptions or a renamed caption.
        main()->selectedProgramCaption = caption;
        m_fix.prompt.drivers << driver;
        // The dialog count is not checked here, unlike runCheck.
        main()->setProperty();
    }

private slots:
    void initTestCase()
    {
        // The recording writer is installed before the fixture is set up, so it is already in
        // place for anything setUp sends to the host.
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        // The window gets a fixed size and is shown before any test. Mouse clicks on tabs then hit
        // real geometry, and the saved pictures share one size.
        main()->resize(1400, 900);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    // Removes the recording writer so nothing refers to m_host after the run.
    void cleanupTestCase() { HostLinkWriter::install(nullptr); }
    void cleanup()
    {
        // The usage dialog is kept by the main window between uses, so it is deleted here before
        // the project it points into goes away.
        delete main()->elemUsedDlg;
        main()->elemUsedDlg = nullptr;
        closeProject();
        // Resets the scripted prompt and fixture state after the project is closed.
        m_fix.reset();
    }

    // ---- forms ----

    void formNames_data()
    {
        // Each row gives a dialog class name and the space-separated object names its form must
        // contain.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("names");
        QTest::newRow("check") << "QProgramCheck"
                               << "groupBox bLadderChartCheck bElementCheck bDoubleLoop bOrderCheck "
                                  "bconsistencyCheck groupBox_2 bAllProgram bCurrentProgram "
                                  "m_executeBtn m_closeBtn tableWidget";
        QTest::newRow("properties") << "QNewSubProDlg"
                                    << "okButton cancelButton tabWidget tab spinBox lineEdit label "
                                       "label_2 tab_2 label_5 gSetPassword sPassword2 label_3 "
                                       "bPassword label_4 sPassWord1 gCheckpassword sPassword3 "
                                       "DeblockingBtn";
        QTest::newRow("usage") << "QElemUsedDlg"
                               << "groupBox radioButton radioButton_2 comboBox groupBox_2 "
                                  "comboBox_2 lineEdit textEdit pushButton pushButton_2";
        QTest::newRow("parameters") << "QParameterCheck"
                                    << "groupBox checkBox checkBox_2 checkBox_6 checkBox_13 "
                                       "checkBox_20 checkBox_35 m_okBtn m_cancelBtn";
    }
    // Builds each dialog directly, without the main window's trigger. This checks only that the
    // named children exist.
    void formNames()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, names);
        newProject();
        // The properties dialog gets a copy of the subroutine's info, so anything it writes does
        // not reach the program.
        PRG_INFO info = programOf(1)->info;
        std::unique_ptr<QDialog> d;
        if (dialog == "QProgramCheck")
            d.reset(new QProgramCheck(main()));
        else if (dialog == "QNewSubProDlg")
            d.reset(new QNewSubProDlg(&info, main()));
        else if (dialog == "QElemUsedDlg")
            d.reset(new QElemUsedDlg(main()));
        else
            d.reset(new QParameterCheck(main()));
        // Each name must resolve to some QWidget child. The failure message prints the missing
        // name.
        for (const QString &name : names.split(' ', Qt::SkipEmptyParts))
            QVERIFY2(d->findChild<QWidget *>(name), qPrintable(name));
    }

    // Checks the default state of the program check dialog and of the parameter check dialog.
    void checkForm()
    {
        newProject();
        QProgramCheck d(main());
        QCOMPARE(d.windowTitle(), QString("程序检查"));
        QCOMPARE(d.size(), QSize(558, 400));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QStringList enabled;
        QStringList checked;
        for (QCheckBox *box : d.findChildren<QCheckBox *>()) {
            if (box->isEnabled())
                enabled << box->text();
            if (box->isChecked())
                checked << box->text();
        }
        // Of all the check boxes, only the multi-coil check is enabled, and it is the only one
        // ticked.
        QCOMPARE(enabled, QStringList{"多线圈检查"});
        QCOMPARE(checked, QStringList{"多线圈检查"});
        auto *table = d.findChild<QTableWidget *>("tableWidget");
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->columnWidth(2), 200);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("行"));
        QVERIFY(d.findChild<QRadioButton *>("bAllProgram")->isChecked());
        QParameterCheck p(main());
        QCOMPARE(p.windowTitle(), QString("参数检查"));
        // A ticked box adds 100 and an unticked one adds 1. A total of 15 therefore means fifteen
        // boxes, none of them ticked, since one tick alone would pass 100.
        int boxes = 0;
        for (QCheckBox *box : p.findChildren<QCheckBox *>())
            boxes += box->isChecked() ? 100 : 1;
        QCOMPARE(boxes, 15);
    }

    // ---- program check ----

    void coils_data()
    {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QStringList>("rows");
        const QString twoY0 = "LD:X000 - - - - - - - - OUT:Y000\n\n"
                              "LD:X001 - - - - - - - - OUT:M0\n\n"
                              "LD:X002 - - - - - - - - OUT:Y000";
        const QString reason = "(Y000)    多输出线圈错误！";
        QTest::newRow("two OUT and an OUTIM, all programs")
            << QStringList{twoY0, "LD:X003 - - - - - - - - OUTIM:Y000"} << false
            << QStringList{"Main(OB0)|0|" + reason, "Main(OB0)|2|" + reason,
                           "SBR_0(SBR0)|0|" + reason};
        // With the shown program (main) only, the subroutine row drops out.
        QTest::newRow("the shown program only")
            << QStringList{twoY0, "LD:X003 - - - - - - - - OUTIM:Y000"} << true
            << QStringList{"Main(OB0)|0|" + reason, "Main(OB0)|2|" + reason};
        // An OUT and a SET on the same M5 give no row.
        QTest::newRow("set coils do not count")
            << QStringList{"LD:X000 - - - - - - - - OUT:M5\n\nLD:X001 - - - - - - - - SET:M5,K1"}
            << false << QStringList{};
        // Replacing only the first "OUT:Y000\n\n" turns row 0 into Y001. That leaves a single Y000
        // coil, so there is no row.
        QTest::newRow("one coil per operand") << QStringList{QString(twoY0).replace("OUT:Y000\n\n", "OUT:Y001\n\n")}
                                              << false << QStringList{};
        // M10 and M10Z1 are both reported as (M10), so the index register suffix is left out of
        // the comparison.
        QTest::newRow("index register not compared")
            << QStringList{"LD:X000 - - - - - - - - OUT:M10\n\nLD:X001 - - - - - - - - OUT:M10Z1"}
            << false
            << QStringList{"Main(OB0)|0|(M10)    多输出线圈错误！", "Main(OB0)|1|(M10)    多输出线圈错误！"};
        QTest::newRow("lines count every row")
            << QStringList{"LD:X000 - - - - - - - - OUT:M1\n\n"
                           "LD:X001 - - - - - - - - OUT:M2\n\n"
                           "LD:X004 - - - - - - - - OUT:M1"}
            << false
            << QStringList{"Main(OB0)|0|(M1)    多输出线圈错误！", "Main(OB0)|2|(M1)    多输出线圈错误！"};
    }
    void coils()
    {
        QFETCH(QStringList, programs);
        QFETCH(bool, current);
        QFETCH(QStringList, rows);
        newProject(programs);
        QStringList got;
        // The driver reads the table before closing, because the dialog is gone once runCheck
        // returns.
        runCheck([&](QDialog *d) {
            // bCurrentProgram limits the check to the program shown, which is the main program
            // right after newProject.
            if (current)
                clickChild(d, "bCurrentProgram");
            clickChild(d, "m_executeBtn");
            got = tableRows(d->findChild<QTableWidget *>("tableWidget"));
            // Only the first row of the data, the one with three results, saves a picture.
            if (QTest::currentTestFunction() == QLatin1String("coils") && rows.size() == 3)
                writePicture(d, "tools", "programcheck");
            clickChild(d, "m_closeBtn");
        });
        QCOMPARE(got, rows);
        // The close button ends the dialog with Accepted, not Rejected.
        QCOMPARE(m_fix.prompt.dialogs.constLast().result, int(QDialog::Accepted));
    }

    void nothingChosen()
    {
        // Two OUT:Y000 coils give two rows with the default box ticked.
        newProject({"LD:X000 - - - - - - - - OUT:Y000\n\nLD:X001 - - - - - - - - OUT:Y000"});
        QStringList before;
        QStringList after;
        runCheck([&](QDialog *d) {
            clickChild(d, "m_executeBtn");
            before = tableRows(d->findChild<QTableWidget *>("tableWidget"));
            // Unticking the only enabled box leaves no check chosen. The second execute then shows
            // a box and keeps the earlier rows instead of clearing them.
            clickBox(d, "bDoubleLoop");
            clickChild(d, "m_executeBtn");
            after = tableRows(d->findChild<QTableWidget *>("tableWidget"));
        });
        QCOMPARE(before.size(), 2);
        QCOMPARE(after, before);
        QCOMPARE(lastText(), QString("未选中检查项目！"));
        QCOMPARE(m_fix.prompt.asked.constLast().title, QString("TORVANE Developer"));
    }

    void conversionFailureKeepsTheDialogClosed()
    {
        // A row ending in "." does not convert. The check then stops before the dialog opens, with
        // a box and no dialog.
        newProject({"LD:X000 - - - - - - - - ."});
        // This is called directly rather than through runCheck, because runCheck requires a dialog
        // to open.
        main()->on_programCheck_triggered();
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        QVERIFY(!m_fix.prompt.asked.isEmpty());
    }

    void doubleClickJumps_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("open program") << false;
        QTest::newRow("protected program") << true;
    }
    void doubleClickJumps()
    {
        QFETCH(bool, locked);
        // Y000 is an OUT coil in main row 0 and in subroutine row 1, so the table holds two rows.
        // Row 1 is the subroutine's.
        newProject({"LD:X000 - - - - - - - - OUT:Y000",
                    "LD:X001 - - - - - - - - OUT:M0\n\nLD:X002 - - - - - - - - OUT:Y000"});
        GraphIOElemBase *target = nullptr;
        runCheck([&](QDialog *d) {
            clickChild(d, "m_executeBtn");
            // The lock is set after execute, so the check ran on an open program and only the jump
            // meets the protection.
            if (locked) {
                programOf(1)->info.password = "abcd";
                programOf(1)->info.passwordSet = 1;
            }
            auto *table = d->findChild<QTableWidget *>("tableWidget");
            QCOMPARE(table->rowCount(), 2);
            // Element 1 of the first coil entry is the subroutine's Y000. value() gives nullptr
            // when it is missing, which the unlocked branch checks.
            target = g_coilUseList.value(0).elements.value(1);
            // Column 2 holds the reason text. A double click there asks for a jump to that row's
            // element.
            doubleClickCell(table, table->model()->index(1, 2));
            // The check dialog stays open after a jump, whether or not the jump was refused.
            QVERIFY(d->isVisible());
        });
        if (locked) {
            // The protected program stays hidden, the main program stays current and the
            // subroutine's current element is not the target.
            QCOMPARE(lastText(), QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
            QCOMPARE(main()->currentProgram, win(0));
            QVERIFY(win(1)->canvas()->currentElement() != target);
            QVERIFY(win(1)->isHidden());
        } else {
            QVERIFY(target);
            QCOMPARE(main()->programTab->currentIndex(), 1);
            QCOMPARE(main()->currentProgram, win(1));
            QCOMPARE(win(1)->canvas()->currentElement(), target);
        }
    }

    // ---- program properties ----

    void propertiesForm_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("shown");
        // Every program made by newProject has number 0, so the spin box shows 0 in each row.
        QTest::newRow("main") << 0 << false << 0;
        QTest::newRow("subroutine, protected") << 1 << true << 0;
        QTest::newRow("interrupt") << 2 << false << 0;
    }
    void propertiesForm()
    {
        QFETCH(int, program);
        QFETCH(bool, locked);
        QFETCH(int, shown);
        newProject();
        // passwordSet chooses the form. When it is set, the check group is shown and the set group
        // is hidden. The stored password is never copied into a field.
        programOf(program)->info.passwordSet = locked ? 1 : 0;
        programOf(program)->info.password = "abcd";
        QNewSubProDlg d(&programOf(program)->info, main());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QString("程序属性"));
        QCOMPARE(d.size(), QSize(385, 270));
        // The dialog opens on tab 1, the password tab.
        QCOMPARE(d.findChild<QTabWidget *>("tabWidget")->currentIndex(), 1);
        QCOMPARE(d.findChild<QSpinBox *>("spinBox")->value(), shown);
        QVERIFY(!d.findChild<QSpinBox *>("spinBox")->isEnabled());
        QCOMPARE(d.findChild<QGroupBox *>("gSetPassword")->isVisible(), !locked);
        QCOMPARE(d.findChild<QGroupBox *>("gCheckpassword")->isVisible(), locked);
        // All three password fields take at most 4 characters, echo as password and start empty.
        for (const char *name : {"sPassWord1", "sPassword2", "sPassword3"}) {
            auto *field = d.findChild<QLineEdit *>(name);
            QCOMPARE(field->maxLength(), 4);
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            QVERIFY(field->text().isEmpty());
        }
        // The first password field is disabled while bPassword is unticked. The protected case is
        // exempt because it shows the check group instead.
        QVERIFY(!d.findChild<QLineEdit *>("sPassWord1")->isEnabled() || locked);
        QVERIFY(!d.findChild<QCheckBox *>("bPassword")->isChecked());
        writePicture(&d, "tools", locked ? "properties-unlock" : QString("properties-%1").arg(program));
    }

    void programNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("shown");
        QTest::newRow("subroutine 13") << 1 << 13 << 3;
        QTest::newRow("interrupt 105") << 2 << 105 << 5;
        QTest::newRow("main") << 0 << 0 << 0;
    }
    // The dialog is built with no parent and a bare PRG_INFO, so the spin box value depends only
    // on kind and number.
    void programNumbers()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(int, shown);
        PRG_INFO info;
        info.kind = quint32(kind);
        info.number = quint16(number);
        QNewSubProDlg d(&info, nullptr);
        QCOMPARE(d.findChild<QSpinBox *>("spinBox")->value(), shown);
        // The static name list has 65 entries. Its key for interrupt 31 is the text "INTR31)",
        // with the closing parenthesis.
        QCOMPARE(QNewSubProDlg::buildProgramNameList().size(), 65);
        QCOMPARE(QNewSubProDlg::buildProgramNameList().value("INTR31)"), 31);
    }

    void rename_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modified");
        // The tree item, tab, window caption and title all become name plus the unchanged "(SBR0)"
        // suffix.
        QTest::newRow("subroutine") << 1 << "Pump" << "" << "Pump(SBR0)" << true;
        QTest::newRow("main") << 0 << "Start" << "" << "Start(OB0)" << true;
        QTest::newRow("interrupt") << 2 << "Tick" << "" << "Tick(INTR0)" << true;
        // The same name is accepted but changes nothing: no modification, no "ZEL9" and no title
        // change.
        QTest::newRow("unchanged") << 1 << "SBR_0" << "" << "SBR_0(SBR0)" << false;
        QTest::newRow("name of another") << 1 << "Main" << "子程序名称重复,请重新命名!"
                                         << "SBR_0(SBR0)" << false;
        // A full caption of another program is refused as a duplicate, like its bare name.
        QTest::newRow("whole caption") << 1 << "Main(OB0)" << "子程序名称重复,请重新命名!"
                                       << "SBR_0(SBR0)" << false;
        QTest::newRow("empty interrupt") << 2 << "" << "中断子程序名称不能为空!"
                                         << "INTR_0(INTR0)" << false;
        QTest::newRow("empty main") << 0 << "" << "主程序名称不能为空!" << "Main(OB0)" << false;
        // A parenthesis anywhere in the name is refused, which keeps the "name(number)" caption
        // readable by section('(').
        QTest::newRow("parenthesis") << 1 << "P)1" << "程序名称不能包含括号！" << "SBR_0(SBR0)"
                                     << false;
    }
    void rename()
    {
        QFETCH(int, program);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, modified);
        newProject();
        bool open = false;
        runProperties(kCaptions.at(program), [&](QDialog *d) {
            // Switches to tab 0, where the name field is, before typing into it.
            QTest::mouseClick(d->findChild<QTabWidget *>("tabWidget")->tabBar(), Qt::LeftButton, {},
                              d->findChild<QTabWidget *>("tabWidget")->tabBar()->tabRect(0).center());
            retype(d->findChild<QLineEdit *>("lineEdit"), name);
            clickChild(d, "okButton");
            // A refused name shows a box and keeps the dialog open, so "open" is true exactly when
            // a message is expected.
            open = d->isVisible();
        });
        QCOMPARE(open, !message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(lastText(), message);
            QCOMPARE(m_fix.prompt.asked.constLast().title, QString("警告"));
        }
        // On refusal, every caption keeps its old text. On acceptance, all four show the new one.
        QCOMPARE(main()->programItems.at(program)->text(0), caption);
        QCOMPARE(main()->programTab->tabText(program), caption);
        QCOMPARE(win(program)->caption(), caption);
        QCOMPARE(win(program)->windowTitle(), caption);
        // The stored name is the caption's part before '(', so "Pump(SBR0)" stores "Pump".
        if (message.isEmpty())
            QCOMPARE(programOf(program)->info.name, caption.section('(', 0, 0));
        if (modified)
            QCOMPARE(main()->ladderSubWindow->windowTitle(), caption);
        QCOMPARE(!main()->isSaved, modified);
        // Only a real change marks the project modified and sends "ZEL9" to the host.
        QCOMPARE(m_host.messages().contains("ZEL9"), modified);
    }

    void setPassword_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("four characters") << true << "a1b2" << "a1b2" << "";
        // Fewer than four bytes is refused.
        QTest::newRow("three characters") << true << "abc" << "abc" << "密码只能为4字节数据！";
        // Four characters that are not ASCII are refused with the same message as three ASCII
        // ones.
        QTest::newRow("not ASCII") << true << "密码密码" << "密码密码" << "密码只能为4字节数据！";
        QTest::newRow("confirmation differs") << true << "abcd" << "abce"
                                              << "两次输入密码不一致！请重新输入！";
        // With the box unticked, nothing is stored and no box is shown, whatever the fields hold.
        QTest::newRow("box unticked") << false << "abcd" << "abcd" << "";
    }
    void setPassword()
    {
        QFETCH(bool, tick);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // Only the subroutine gets a text. It is shown through a real tab click, so the test can
        // see whether storing a lock hides it.
        newProject({QString(), "LD:X000 - - - - - - - - OUT:Y000"});
        clickTab(1);
        QCOMPARE(main()->currentProgram, win(1));
        // One undo step, so the test can see whether the lock clears the stack (count 0) or leaves
        // it (count 1).
        main()->undoStack->push(new QUndoCommand("step"));
        // Cleared after the tab click and the push, so constFirst below is the dialog's own box.
        m_fix.prompt.asked.clear();
        QStringList fieldTexts;
        bool open = false;
        runProperties(kCaptions.at(1), [&](QDialog *d) {
            if (tick)
                clickBox(d, "bPassword");
            auto *first = d->findChild<QLineEdit *>("sPassWord1");
            auto *second = d->findChild<QLineEdit *>("sPassword2");
            // The fields can only be typed into when the tick has enabled them.
            if (first->isEnabled()) {
                retype(first, password);
                retype(second, confirmation);
            }
            if (tick && password == "a1b2")
                writePicture(d, "tools", "properties-password");
            clickChild(d, "okButton");
            open = d->isVisible();
            // Reads all three fields after OK and, if the dialog stayed open, again after Cancel.
            // So 3 or 6 texts are collected, and every one must be empty.
            const auto keep = [&] {
                for (const char *name : {"sPassWord1", "sPassword2", "sPassword3"})
                    fieldTexts << d->findChild<QLineEdit *>(name)->text();
            };
            keep();
            if (open)
                clickChild(d, "cancelButton");
            keep();
        });
        // A password is stored only when the box is ticked and no box refused the input.
        const bool stored = tick && message.isEmpty();
        QCOMPARE(open, !message.isEmpty());
        // When nothing is stored, passwordSet stays 0 and the password stays empty.
        QCOMPARE(programOf(1)->info.passwordSet != 0, stored);
        QCOMPARE(programOf(1)->info.password, stored ? password : QString());
        for (const QString &t : fieldTexts)
            QVERIFY(t.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(m_fix.prompt.asked.constFirst().text, message);
            QCOMPARE(m_fix.prompt.asked.constFirst().title, QString("TORVANE Developer"));
        }
        // A new lock marks the project modified, drops the undo steps and hides the program.
        QCOMPARE(!main()->isSaved, stored);
        QCOMPARE(main()->undoStack->count(), stored ? 0 : 1);
        QCOMPARE(win(1)->isHidden(), stored);
        // After a stored lock, the last box is the protection notice. It is raised while the now
        // protected program, which was current, is hidden.
        if (stored)
            QCOMPARE(lastText(), QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
    }

    void unlock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("wrong") << "abce" << false;
        QTest::newRow("shorter") << "abc" << false;
        // The right password unlocks even though the dialog is then closed with Cancel.
        QTest::newRow("right, then cancel") << "abcd" << true;
    }
    void unlock()
    {
        QFETCH(QString, typed);
        QFETCH(bool, unlocked);
        newProject();
        programOf(1)->info.password = "abcd";
        // Locks the subroutine with a known password before its properties dialog opens.
        programOf(1)->info.passwordSet = 1;
        QString left;
        bool buttonEnabled = true;
        runProperties(kCaptions.at(1), [&](QDialog *d) {
            auto *field = d->findChild<QLineEdit *>("sPassword3");
            retype(field, typed);
            clickChild(d, "DeblockingBtn");
            // Read after the unlock click: the check field is cleared whether the password was
            // right or wrong.
            left = field->text();
            buttonEnabled = d->findChild<QPushButton *>("DeblockingBtn")->isEnabled();
            clickChild(d, "cancelButton");
        });
        QCOMPARE(lastText(), unlocked ? QString("密码锁已经解开！") : QString("密码错误！"));
        // Unlocking clears passwordSet but keeps the stored password text.
        QCOMPARE(programOf(1)->info.passwordSet == 0, unlocked);
        QCOMPARE(programOf(1)->info.password, QString("abcd"));
        QVERIFY(left.isEmpty());
        // The unlock button is disabled after a successful unlock and stays enabled after a wrong
        // one.
        QCOMPARE(buttonEnabled, !unlocked);
        // Unlocking marks the project modified even though the dialog ends Rejected.
        QCOMPARE(!main()->isSaved, unlocked);
        QCOMPARE(m_fix.prompt.dialogs.constLast().result, int(QDialog::Rejected));
    }

    // ---- usage list ----

    void gridShape_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Start is the first address. Row counts and labels are the grid's result for that start.
        QTest::newRow("X from 0") << int(REG_X) << 0 << 18 << 8 << "X0" << "X170";
        QTest::newRow("X from 10 octal") << int(REG_X) << 8 << 17 << 8 << "X10" << "X170";
        // 820 rows of 10 cover D0 to D8199. Starting at 120 drops 12 rows, giving 808.
        QTest::newRow("D from 0") << int(REG_D) << 0 << 820 << 10 << "D0" << "D8190";
        QTest::newRow("D from 120") << int(REG_D) << 120 << 808 << 10 << "D120" << "D8190";
        QTest::newRow("S") << int(REG_S) << 0 << 100 << 10 << "S0" << "S990";
        QTest::newRow("TV") << int(REG_TV) << 0 << 26 << 10 << "TV0" << "TV250";
        QTest::newRow("AI") << int(REG_AI) << 0 << 4 << 10 << "AI0" << "AI30";
        // V has one row of 10 columns, labelled V0.
        QTest::newRow("V") << int(REG_V) << 0 << 1 << 10 << "V0" << "V0";
    }
    void gridShape()
    {
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const UsageGridShape shape = usageGridShape(kind, start);
        QCOMPARE(shape.rows, rows);
        QCOMPARE(shape.columns, columns);
        const QStringList labels = usageRowLabels(shape);
        QCOMPARE(labels.constFirst(), first);
        QCOMPARE(labels.constLast(), last);
        // REG_K has no type name, so it yields an empty string.
        QVERIFY(usageTypeName(REG_K).isEmpty());
    }

    void gridMarks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("start");
        // Entries are flat triples of address, use count and 32-bit flag. A trailing incomplete
        // triple is ignored by the loop below.
        QTest::addColumn<QList<int>>("entries"); // address, use count, 32-bit flag, ...
        QTest::addColumn<QStringList>("cells");  // "row,column"
        QTest::newRow("X17 from X10") << int(REG_X) << 8 << QList<int>{15, 1, 0, 127, 1, 0}
                                      << QStringList{"0,7", "16,7"};
        // A 32-bit D19 marks D19 (row 1, column 9) and its high word D20 (row 2, column 0).
        QTest::newRow("32-bit D19") << int(REG_D) << 0 << QList<int>{19, 1, 1}
                                    << QStringList{"1,9", "2,0"};
        // An entry with use count 0, one that only has a comment, gives no mark.
        QTest::newRow("comment only") << int(REG_D) << 0 << QList<int>{5, 0, 0} << QStringList{};
        // With the grid starting at D120, only one mark at row 0, column 0 is expected from D119's
        // high word and from D120.
        QTest::newRow("before the start") << int(REG_D) << 120 << QList<int>{119, 1, 1, 120, 1, 0}
                                          << QStringList{"0,0"};
        // D8191's high word is marked at column 2 of the last row, row 819.
        QTest::newRow("past the range") << int(REG_D) << 0 << QList<int>{8191, 1, 1}
                                        << QStringList{"819,1", "819,2"};
        // In V's single row, a 32-bit V7 marks columns 7 and 8.
        QTest::newRow("V9 none") << int(REG_V) << 0 << QList<int>{7, 1, 1} << QStringList{"0,7", "0,8"};
    }
    void gridMarks()
    {
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(QList<int>, entries);
        QFETCH(QStringList, cells);
        ElemCommentGroup group;
        group.kind = kind;
        for (int i = 0; i + 2 < entries.size(); i += 3) {
            ElemCommentEntry e;
            e.address = quint16(entries.at(i));
            e.useCount = quint16(entries.at(i + 1));
            e.is32Bit = quint8(entries.at(i + 2));
            group.rows.append(e);
        }
        // A group of another kind (REG_M) is passed first and must add no marks.
        ElemCommentGroup other{REG_M, {ElemCommentEntry()}};
        QStringList got;
        // usageMarks returns QPoints with the column in x and the row in y. They are printed as
        // "row,column" to match the data.
        for (const QPoint &p : usageMarks({other, group}, kind, start, usageGridShape(kind, start)))
            got << QStringLiteral("%1,%2").arg(p.y()).arg(p.x());
        QCOMPARE(got, cells);
    }

    void usageDialog_data()
    {
        QTest::addColumn<int>("type");      // item of comboBox_2
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("program");   // -1: all programs
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("message");
        // D is item 1, X item 8, T item 11, TV item 3, Z item 13, AI item 4.
        const QStringList allD{"D0:3", "D0:7", "D0:8", "D10:0", "D10:9", "D20:0", "D100:0", "D100:1"};
        QTest::newRow("D, all programs") << 1 << "" << -1 << allD << "";
        QTest::newRow("D from 10.3") << 1 << "10.3" << -1 << allD << "";
        // From 15, the rows before D10 drop out. The row labelled D10 and its D10 mark stay.
        QTest::newRow("D from 15") << 1 << "15" << -1
                                   << QStringList{"D10:0", "D10:9", "D20:0", "D100:0", "D100:1"} << "";
        // X017 from the main program is marked at column 7 of the row labelled X10.
        QTest::newRow("X17 from 17") << 8 << "17" << -1 << QStringList{"X10:7"} << "";
        // These starts are refused with an address error and leave the grid with no rows.
        QTest::newRow("X8 refused") << 8 << "8" << -1 << QStringList{} << "地址输入错误！";
        QTest::newRow("AI40 refused") << 4 << "40" << -1 << QStringList{} << "地址输入错误！";
        QTest::newRow("T contacts") << 11 << "" << -1 << QStringList{"T0:0"} << "";
        // The Z0 in D10Z0 gives no mark on the Z grid.
        QTest::newRow("Z index not counted") << 13 << "" << -1 << QStringList{} << "";
        QTest::newRow("D in the subroutine") << 1 << "" << 1 << QStringList{"D100:0"} << "";
        // The unset operand in the interrupt shows a box, but D7 is still marked. The D8 that
        // follows the unset operand is not marked.
        QTest::newRow("D in the interrupt, unset operand") << 1 << "" << 2 << QStringList{"D0:7"}
                                                           << "元件未设置变量，请先设置变量！";
    }
    void usageDialog()
    {
        QFETCH(int, type);
        QFETCH(QString, start);
        QFETCH(int, program);
        QFETCH(QStringList, marks);
        QFETCH(QString, message);
        newProject({"LD:X017 - - - - - - - - MOV:D10Z0,D3\n\n"
                    "LD:T0 - - - - - - - - MOVD:D19,D100",
                    "LD:X000 - - - - - - - - MOV:K1,D100",
                    "LD:X000 - - - - - - - - MOV:K1,D7\n\n"
                    "LD:X001 - - - - - - - - MOV:?,D8"});
        QStringList got;
        int rows = -1;
        // Queued directly, because on_actionELemUse_triggered is not wrapped in the dialog count
        // check of runCheck.
        m_fix.prompt.drivers << [&](QDialog *d) {
            auto *dlg = qobject_cast<QElemUsedDlg *>(d);
            // A program number of 0 or more picks "one program" and then that program in comboBox.
            // Picking it also makes that program current.
            if (program >= 0) {
                clickChild(d, "radioButton_2");
                QVERIFY(pickItem(d->findChild<QComboBox *>("comboBox"), program));
            }
            retype(d->findChild<QLineEdit *>("lineEdit"), start);
            QVERIFY(pickItem(d->findChild<QComboBox *>("comboBox_2"), type));
            clickChild(d, "pushButton");
            got = marked(dlg->grid);
            rows = dlg->grid->rowCount();
            if (type == 1 && start.isEmpty() && program < 0)
                writePicture(d, "tools", "usagegrid");
            clickChild(d, "pushButton_2");
        };
        main()->on_actionELemUse_triggered();
        QCOMPARE(got, marks);
        if (message.isEmpty())
            QVERIFY2(m_fix.prompt.asked.isEmpty(), qPrintable(lastText()));
        else
            QCOMPARE(lastText(), message);
        if (!message.isEmpty() && program < 0)
            QCOMPARE(rows, 0);
        if (program >= 0)
            QCOMPARE(main()->currentProgram, win(program));
    }

    void usageKeepsProgramAndRefusesProtected()
    {
        // Only the subroutine uses D100, and it is locked before the usage dialog opens.
        newProject({QString(), "LD:X000 - - - - - - - - MOV:K1,D100"});
        programOf(1)->info.password = "abcd";
        programOf(1)->info.passwordSet = 1;
        QStringList got;
        m_fix.prompt.drivers << [&](QDialog *d) {
            clickChild(d, "radioButton_2");
            QVERIFY(pickItem(d->findChild<QComboBox *>("comboBox_2"), 1));
            QVERIFY(pickItem(d->findChild<QComboBox *>("comboBox"), 1));
            // Picking the protected program gives no marks, shows the protection notice and does
            // not make it current.
            got = marked(qobject_cast<QElemUsedDlg *>(d)->grid);
            clickChild(d, "pushButton_2");
        };
        main()->on_actionELemUse_triggered();
        QCOMPARE(got, QStringList{});
        QCOMPARE(lastText(), QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
        QVERIFY(main()->currentProgram != win(1));
        // Reopened, the same dialog keeps its program choice.
        int index = -1;
        // The second driver only reads the choice. The scripted prompt runs it when the kept
        // dialog is shown again.
        m_fix.prompt.drivers << [&](QDialog *d) {
            index = d->findChild<QComboBox *>("comboBox")->currentIndex();
        };
        QElemUsedDlg *first = main()->elemUsedDlg;
        main()->on_actionELemUse_triggered();
        // The main window reuses the one usage dialog, and its comboBox still holds index 1.
        QCOMPARE(main()->elemUsedDlg, first);
        QCOMPARE(index, 1);
    }

    // ---- protection from end to end ----

    void protectionEndToEnd()
    {
        g_log.clear();
        // The handler goes in before anything else, so every log line of the whole run is captured
        // until it is restored.
        g_previousHandler = qInstallMessageHandler(captureLog);
        // Both programs use M0 and Y000. This lets the check, replace-all and batch replace find
        // work in the locked subroutine as well as in main.
        newProject({"LD:M0 - - - - - - - - OUT:Y000",
                    "LD:M0 - - - - - - - - OUT:Y000"});
        QStringList widgetTexts;
        runProperties(kCaptions.at(1), [&](QDialog *d) {
            clickBox(d, "bPassword");
            retype(d->findChild<QLineEdit *>("sPassWord1"), "Zq7!");
            retype(d->findChild<QLineEdit *>("sPassword2"), "Zq7!");
            clickChild(d, "okButton");
        });
        QVERIFY(programOf(1)->info.passwordSet);
        // The file is saved in the working directory, closed and opened again. The lock and the
        // password must survive the round trip.
        const QString path = QDir::current().absoluteFilePath("locked.tvp");
        QVERIFY(main()->saveProjectFile(path));
        closeProject();
        QVERIFY(main()->openProjectFile(path, true, false));
        QCOMPARE(main()->programWindows.size(), 3);
        QVERIFY(programOf(1)->info.passwordSet);
        QCOMPARE(programOf(1)->info.password, QString("Zq7!"));
        // The same through the stream the save hands the host.
        m_host.clear();
        main()->on_save_triggered();
        QByteArray hostStream;
        // The last message starting with "ZELC" holds the saved stream after its four-byte prefix.
        for (const QByteArray &m : m_host.messages()) {
            if (m.startsWith("ZELC"))
                hostStream = m.mid(4);
        }
        QVERIFY(!hostStream.isEmpty());
        const QString hostPath = QDir::current().absoluteFilePath("locked-host.tvp");
        {
            QFile f(hostPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // QFile::write returns the number of bytes written, so a short write fails here.
            QCOMPARE(f.write(hostStream), hostStream.size());
        }
        closeProject();
        QVERIFY(main()->openProjectFile(hostPath, true, false));
        QCOMPARE(main()->programWindows.size(), 3);
        QVERIFY(programOf(1)->info.passwordSet);
        QCOMPARE(programOf(1)->info.password, QString("Zq7!"));
        // And through the compiled image, the way an upload rebuilds the programs.
        const QString beforeCompile = programText(programOf(1));
        // Compiles every program and then rebuilds them the way an upload does. The lock must
        // survive this too.
        main()->convertAllLadders();
        QVERIFY(main()->conversionOk);
        main()->rebuildFromUpload();
        QCOMPARE(main()->programWindows.size(), 3);
        QVERIFY(programOf(1)->info.passwordSet);
        QCOMPARE(programOf(1)->info.password, QString("Zq7!"));
        // The rebuilt text starts with the old text plus a newline. Only more text after it is
        // allowed.
        QVERIFY(programText(programOf(1)).startsWith(beforeCompile + "\n"));

        // Tab and tree refuse it.
        m_fix.prompt.asked.clear();
        // Clicks tab 0 first, so the click on tab 1 is a real change that the protection gate must
        // refuse.
        clickTab(0);
        clickTab(1);
        QCOMPARE(lastText(), QString("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
        QVERIFY(main()->currentProgram != win(1));
        // The check counts its coil but does not jump into it.
        QStringList rows;
        runCheck([&](QDialog *d) {
            clickChild(d, "m_executeBtn");
            auto *table = d->findChild<QTableWidget *>("tableWidget");
            rows = tableRows(table);
            // A double click on the subroutine's row, column 0, must not make the subroutine
            // current.
            doubleClickCell(table, table->model()->index(1, 0));
        });
        QCOMPARE(rows.size(), 2);
        QVERIFY(main()->currentProgram != win(1));
        // Replace all over all programs leaves it alone.
        const QString lockedText = programText(programOf(1));
        main()->makeProgramCurrent(win(0));
        // The first cell of main's first network is made the current element before replace-all
        // starts.
        main()->currentProgram->canvas()->setCurrentElement(
            programOf(0)->networks().constFirst()->firstRow->firstCell);
        // Replaces M0 with M7 over all programs. The locked subroutine's text must stay exactly as
        // before.
        main()->currentProgram->canvas()->replaceAll(0, false, false, "M0", "M7", "1", QString());
        QCOMPARE(programText(programOf(1)), lockedText);
        QVERIFY(programText(programOf(0)).contains("M7"));
        // A find over all programs passes it, though its refused tab is still the current one.
        main()->makeProgramCurrent(win(0));
        // Four presses of find over all programs, none of which may make the locked program
        // current.
        for (int press = 0; press < 4; ++press) {
            win(0)->canvas()->findElement(2, "M7", "1");
            QVERIFY(main()->currentProgram != win(1));
        }
        // So does a batch replace.
        main()->on_action_BatchReplacement_triggered();
        QElemBatchReplaceDlg *batch = main()->batchReplaceDlg;
        QVERIFY(batch);
        QVERIFY(QTest::qWaitForWindowExposed(batch));
        // Row 0 asks for Y0 to become Y7. The third cell is filled with "0".
        QVERIFY(typeIntoCell(batch->table, batch->table->model()->index(0, 0), "Y0"));
        QVERIFY(typeIntoCell(batch->table, batch->table->model()->index(0, 1), "Y7"));
        QVERIFY(typeIntoCell(batch->table, batch->table->model()->index(0, 2), "0"));
        main()->makeProgramCurrent(win(0));
        clickChild(batch, "pushButton");
        // The dialog is closed after its run so it does not stay over the later steps.
        batch->close();
        QCOMPARE(programText(programOf(1)), lockedText);
        // Only main's coil is renamed, shown as Y007, while the locked text is unchanged.
        QVERIFY(programText(programOf(0)).contains("Y007"));
        QVERIFY(main()->currentProgram != win(1));
        // The instruction-list view shows the main program; the locked one is never current.
        main()->makeProgramCurrent(win(0));
        main()->on_orderAction_triggered();
        QVERIFY(main()->orderWindow);
        QVERIFY(!main()->orderWindow->area()->items().isEmpty());
        main()->OrderClose();
        // The gate never makes it current, so no view can be asked for it.
        QVERIFY(!main()->makeProgramCurrent(win(1), MainWindow::ProgramQuiet));
        QVERIFY(main()->currentProgram != win(1));
        main()->makeProgramCurrent(win(0));

        // Unlocked, it can be shown again.
        runProperties(kCaptions.at(1), [&](QDialog *d) {
            retype(d->findChild<QLineEdit *>("sPassword3"), "Zq7!");
            clickChild(d, "DeblockingBtn");
            // Collects the text of every line edit and the title right after unlocking. Neither
            // may contain the password.
            for (QWidget *w : d->findChildren<QWidget *>()) {
                if (auto *e = qobject_cast<QLineEdit *>(w))
                    widgetTexts << e->text();
            }
            widgetTexts << d->windowTitle();
            clickChild(d, "okButton");
        });
        QVERIFY(!programOf(1)->info.passwordSet);
        clickTab(1);
        QCOMPARE(main()->currentProgram, win(1));
        // The old handler is restored before the checks, so later output is no longer captured.
        qInstallMessageHandler(g_previousHandler);
        // The password must not appear in any box text or title, widget text or log line of the
        // whole run.
        for (const PromptMessage &box : std::as_const(m_fix.prompt.asked))
            QVERIFY(!box.text.contains("Zq7!") && !box.title.contains("Zq7!"));
        for (const QString &t : std::as_const(widgetTexts))
            QVERIFY(!t.contains("Zq7!"));
        for (const QString &line : std::as_const(g_log))
            QVERIFY(!line.contains("Zq7!"));
    }
};

// QTEST_MAIN creates the application and runs initTestCase, then each test with cleanup after it,
// then cleanupTestCase.
QTEST_MAIN(tst_programcheck)
#include "tst_programcheck.moc"

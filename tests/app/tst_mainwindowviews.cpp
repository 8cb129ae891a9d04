// The main window's view and tool commands on a shown main window with a project open: the
// window menu's check marks through every view command, the ladder / instruction-list switch
// with the undo stack emptied and a failed conversion, centring and arrangement vectors, the
// tool dialog commands (created once or per call, modality, centring, wiring, modified flag),
// the graphic renumbering vector, and pictures of the instruction-list view and the comment
// display in artefacts/app/.

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QUndoStack>
#include <QtTest>

#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "common/GraphIOElemVar.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/QOrder.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/MainWindowDriver.h"

using namespace ladder_test;

namespace {

// Two rungs separated by an empty line, in the text form setProgramText reads. The comment picture
// looks up elements by position on this program.
const QString kProgram = QStringLiteral("LD:X000 LDI:X001 - - - - - - - OUT:Y000\n\n"
                                        "LD:X002 - - - - - - - - OUT:Y001");
// A contact with nothing on its right: the rule check refuses the program.
const QString kFaulty = QStringLiteral("LD:X000 . . . . . . . . .");

// An undo command with empty undo and redo. It is pushed only to give the stack a count of one, so
// a later count of zero shows that the command under test cleared it.
class PushMark : public QUndoCommand
{
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

class TestMainWindowViews : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    MainWindow *main() const { return m_fix.main(); }
    // Looks up the action by object name among the window's descendants and returns null when
    // there is none.
    QAction *action(const char *name) const
    {
        return main()->findChild<QAction *>(QLatin1String(name));
    }
    // A missing action reads as unchecked, so negative checks also pass for names the window
    // lacks.
    bool checked(const char *name) const
    {
        QAction *a = action(name);
        return a && a->isChecked();
    }
    // Each project starts from an empty undo stack. This lets tests push one mark and then expect
    // zero after a command that clears the stack.
    void openProject(const QString &text)
    {
        main()->createProject(QStringLiteral("P"));
        QVERIFY(main()->currentProgram);
        QString error;
        QVERIFY2(setProgramText(main()->currentProgram->canvas()->ladder(), text, &error),
                 qPrintable(error));
        main()->currentProgram->canvas()->updateCanvasHeight();
        main()->undoStack->clear();
        QCoreApplication::processEvents();
    }
    // The command behind a slot as a user reaches it: the form's action of that name through
    // its shortcut, menu entry or tool button while it is enabled, else the slot itself.
    void run(const char *slot)
    {
        // Turns a slot name into its action's object name by dropping the "on_" prefix (3
        // characters) and the "_triggered" suffix (10 characters). For example,
        // "on_switchDisplay_triggered" has 26 characters, so mid(3, 13) gives "switchDisplay".
        QString name = QString::fromLatin1(slot);
        if (name.startsWith(QLatin1String("on_")) && name.endsWith(QLatin1String("_triggered"))) {
            name = name.mid(3, name.size() - 3 - 10);
            // A missing or disabled action falls through to a direct call of the slot by name.
            if (QAction *a = main()->findChild<QAction *>(name); a && a->isEnabled()) {
                useAction(main(), a);
                return;
            }
        }
        // invokeMethod returns false when the window has no invokable member of that name. The
        // slot name is then the failure message.
        QVERIFY2(QMetaObject::invokeMethod(main(), slot), slot);
    }
    // Processes events first so pending repaints are in the grabbed image. Returns an empty string
    // when the PNG could not be written, and callers check for that with isEmpty.
    QString writePicture(const QString &name)
    {
        QCoreApplication::processEvents();
        const QString file = artefactDir(QStringLiteral("app")) + QLatin1Char('/') + name
            + QStringLiteral(".png");
        return writePngArtefact(main()->grab().toImage(), file) ? file : QString();
    }

private slots:
    // A fixed 1300x860 window gives the pictures and the arrangement geometry the same size on
    // each run. The window must be exposed before grabbing or checking visibility.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->resize(1300, 860);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    void cleanupTestCase() { main()->closeProjectData(); }
    // Every test starts from a new project holding kProgram. Tests that need another program open
    // it over this one.
    void init() { openProject(kProgram); }
    // Returns shared state to defaults for the next test: hides leftover top-level windows, resets
    // the global edit and display modes and the zoom, and clears the prompt fixture's records. The
    // clearing matters because toolDialogs counts recorded dialogs from zero.
    void cleanup()
    {
        // findChildren searches recursively. isWindow keeps only the dialogs and other top-level
        // widgets.
        for (QWidget *d : main()->findChildren<QWidget *>()) {
            if (d->isWindow() && d->isVisible())
                d->hide();
        }
        g_editMode = EDITMODE_WRITE;
        setDisplayMode(DISPLAY_NORMAL, main()->programLadders);
        main()->applyZoom(1.0f);
        m_fix.prompt.asked.clear();
        m_fix.prompt.dialogs.clear();
        m_fix.prompt.drivers.clear();
    }

    // The dock marks follow the docks, however they were hidden or shown.
    void dockMarks()
    {
        main()->compileDock->show();
        // QTRY_VERIFY polls, because the mark may follow the dock's visibility only after events
        // are processed.
        QTRY_VERIFY(checked("action_complie"));
        main()->compileDock->hide();
        QTRY_VERIFY(!checked("action_complie"));
        QAction *pro = action("action_pro");
        // QSKIP ends this test as skipped rather than failed.
        if (!pro)
            QSKIP("the window has no project-window action");
        main()->projectDock->hide();
        QTRY_VERIFY(!pro->isChecked());
        run("on_action_pro_triggered"); // the entry checks itself and shows the dock
        QTRY_VERIFY(main()->projectDock->isVisible());
        QVERIFY(pro->isChecked());
    }

    // Ladder -> instruction list -> ladder: the ladder mark alone, the list window deleted,
    // the compile dock hidden; the conversion emptied the undo stack each time.
    void switchRoundTrip()
    {
        // Without this mark the stack would already be empty from openProject, and the zero count
        // below would prove nothing.
        main()->undoStack->push(new PushMark);
        // The dock is shown first so that its hidden state afterwards is known to come from the
        // switch.
        main()->compileDock->show();
        run("on_switchDisplay_triggered");
        QCOMPARE(main()->undoStack->count(), 0);
        QVERIFY(main()->orderWindow);
        QVERIFY(!main()->ladderVisible);
        QVERIFY(!main()->compileDock->isVisible());
        QVERIFY(checked("orderAction"));
        // In the list view each of these four marks must be off. The failing name is the message.
        for (const char *name : {"ladderAction", "orderCompAction", "action_edit", "action_complie"})
            QVERIFY2(!checked(name), name);
        QVERIFY(!writePicture(QStringLiteral("instruction_list_view")).isEmpty());

        // A second mark checks separately that the switch back also clears the stack.
        main()->undoStack->push(new PushMark);
        run("on_switchDisplay_triggered");
        QCOMPARE(main()->undoStack->count(), 0);
        QVERIFY(main()->ladderVisible);
        QVERIFY(!main()->orderWindow);
        QVERIFY(checked("ladderAction"));
        QVERIFY(!checked("orderAction"));
        QVERIFY(!main()->compileDock->isVisible());
    }

    // The instruction-window command reuses an open list window.
    void orderWindowOnce()
    {
        run("on_orderAction_triggered");
        QOrder *first = main()->orderWindow;
        QVERIFY(first);
        run("on_orderAction_triggered");
        QCOMPARE(main()->orderWindow, first);
        // One QOrder among the descendants shows that the second call made no new window.
        QCOMPARE(main()->findChildren<QOrder *>().size(), 1);
        QVERIFY(checked("orderAction"));
        QVERIFY(!checked("ladderAction"));
        // Returns to the ladder view so the next test does not start in the list view.
        main()->showLadderWindow(true);
    }

    // A program that fails to convert: the switch changes nothing, the instruction-window
    // command goes on; both emptied the undo stack.
    void failedConversion()
    {
        openProject(kFaulty);
        main()->undoStack->push(new PushMark);
        run("on_switchDisplay_triggered");
        // conversionOk records the refusal of kFaulty. The window stays in the ladder view.
        QVERIFY(!main()->conversionOk);
        QCOMPARE(main()->undoStack->count(), 0);
        QVERIFY(main()->ladderVisible);
        QVERIFY(!main()->orderWindow);
        QVERIFY(checked("ladderAction"));
        // The instruction-window command opens the list window even though the conversion failed.
        run("on_orderAction_triggered");
        QVERIFY(main()->orderWindow);
        QVERIFY(!main()->ladderVisible);
        QVERIFY(checked("orderAction"));
        main()->showLadderWindow(true);
    }

    // Worked rows: (1920-400)/2 = 760 and (1080-300)/2 = 390. With odd sizes, 401/2 and 301/2
    // truncate to 200 and 150. For a wider window, (800-1001)/2 = -100 because integer division
    // truncates toward zero.
    void centring_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("400x300 on 1920x1080") << QSize(1920, 1080) << QSize(400, 300) << QPoint(760, 390);
        QTest::newRow("odd halves truncate") << QSize(801, 601) << QSize(400, 300) << QPoint(200, 150);
        QTest::newRow("wider than the desktop") << QSize(800, 600) << QSize(1001, 300) << QPoint(-100, 150);
    }
    void centring()
    {
        QFETCH(QSize, desktop);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        // centeredPosition is static, so these rows need no window.
        QCOMPARE(MainWindow::centeredPosition(desktop, window), expected);
    }

    // For a 1001x600 area, arrangement 0 keeps the full width and half the height (300).
    // Arrangement 1 keeps half the width (1001/2 truncates to 500) and the full height.
    // Arrangement 2 halves both.
    void arrangement_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("one above the other") << QByteArray("on_upToLowDisplay_triggered") << 0 << QRect(0, 0, 1001, 300);
        QTest::newRow("side by side") << QByteArray("on_leftToRightDisplay_triggered") << 1 << QRect(0, 0, 500, 600);
        QTest::newRow("overlapped") << QByteArray("on_geminationDisplay_triggered") << 2 << QRect(0, 0, 500, 300);
    }
    void arrangement()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, arrangement);
        QFETCH(QRect, expected);
        QCOMPARE(MainWindow::arrangedGeometry(QSize(1001, 600), arrangement), expected);
        run(slot.constData());
        // The target is recomputed from the real MDI area, whose size differs from the fixed
        // 1001x600 used above.
        const QRect target =
            MainWindow::arrangedGeometry(main()->mdiArea->geometry().size(), arrangement);
        QMdiSubWindow *sub = main()->ladderSubWindow;
        QVERIFY(!sub->isMaximized());
        QCOMPARE(sub->geometry(), target);
        QVERIFY(!writePicture(QStringLiteral("arrangement_%1").arg(arrangement)).isEmpty());
        // Maximizing again gives the next row the same starting state.
        sub->showMaximized();
    }

    // With no current program, the arrangement command leaves the maximized ladder sub-window as
    // it is.
    void arrangementWithoutProgram()
    {
        QLadderMain *kept = main()->currentProgram;
        main()->currentProgram = nullptr;
        main()->ladderSubWindow->showMaximized();
        run("on_leftToRightDisplay_triggered");
        QVERIFY(main()->ladderSubWindow->isMaximized());
        // makeProgramCurrent restores the program taken away above.
        main()->makeProgramCurrent(kept);
    }

    void windowActions()
    {
        main()->enableWindowActions(false);
        QVERIFY(!main()->closeAllWindow->isEnabled());
        main()->enableWindowActions(true);
        QVERIFY(main()->closeAllWindow->isEnabled());
    }

    // The tool commands: kept or made per call, modal or not, centred, and the project's
    // modified mark afterwards.
    void toolDialogs_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("lifetime"); // 0 kept (shown), 1 per call (shown), 2 run modally
        QTest::addColumn<int>("modality");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<int>("modified"); // 1 marked, 0 not, -1 the dialog's own business
        QTest::newRow("element find") << QByteArray("on_elementFind_triggered") << "QElementReplace" << 0 << int(Qt::NonModal) << true << 0;
        QTest::newRow("instruction find") << QByteArray("on_orderFind_triggered") << "QOrderFind" << 1 << int(Qt::WindowModal) << true << 0;
        QTest::newRow("point find") << QByteArray("on_pointFind_triggered") << "QPointFind" << 1 << int(Qt::ApplicationModal) << true << 0;
        QTest::newRow("use list") << QByteArray("on_elementUseList_triggered") << "QElementUseList" << 1 << int(Qt::ApplicationModal) << true << 0;
        QTest::newRow("instruction replace") << QByteArray("on_orderReplace_triggered") << "QOrderReplace" << 1 << int(Qt::ApplicationModal) << true << 0;
        QTest::newRow("comment find") << QByteArray("on_noteFind_triggered") << "QnoteFind" << 0 << int(Qt::ApplicationModal) << true << 0;
        QTest::newRow("batch replace") << QByteArray("on_action_BatchReplacement_triggered") << "QElemBatchReplaceDlg" << 0 << int(Qt::ApplicationModal) << false << 0;
        QTest::newRow("options") << QByteArray("on_option_triggered") << "QColorSettingDlg" << 0 << int(Qt::ApplicationModal) << false << 0;
        QTest::newRow("usage list") << QByteArray("on_actionELemUse_triggered") << "QElemUsedDlg" << 0 << -1 << false << 0;
        QTest::newRow("comment table") << QByteArray("on_action_ElemNote_triggered") << "QNoteView" << 2 << -1 << false << 1;
        QTest::newRow("PLC settings") << QByteArray("on_systemSetting_triggered") << "QParameterSetting" << 2 << -1 << false << 1;
        QTest::newRow("initial values") << QByteArray("on_action_ElemInit_triggered") << "QElemInit" << 2 << -1 << false << -1;
        QTest::newRow("parameter check") << QByteArray("on_parameterCheck_triggered") << "QParameterCheck" << 2 << -1 << false << 0;
        QTest::newRow("network search") << QByteArray("on_action_NetSerch_triggered") << "QNetSerchDlg" << 2 << -1 << false << 0;
        QTest::newRow("data merge") << QByteArray("on_mergData_triggered") << "QDateMerge" << 2 << -1 << false << 0;
        QTest::newRow("about") << QByteArray("on_about_triggered") << "QAbaot" << 2 << -1 << false << 0;
        QTest::newRow("tool bars") << QByteArray("on_toolsDisplay_triggered") << "QToolDialog" << 2 << -1 << false << 0;
    }
    void toolDialogs()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, className);
        QFETCH(int, lifetime);
        QFETCH(int, modality);
        QFETCH(bool, centred);
        QFETCH(int, modified);
        // Matches the exact meta-object class name, so subclasses of the row's class are not
        // counted.
        const auto dialogs = [&] {
            QList<QWidget *> found;
            for (QWidget *d : main()->findChildren<QWidget *>()) {
                if (QLatin1String(d->metaObject()->className()) == className)
                    found.append(d);
            }
            return found;
        };
        // Kept dialogs from earlier rows are only hidden by cleanup, not deleted, so they may
        // already be counted here.
        const qsizetype before = dialogs().size();
        // Setting the saved flag here means the check at the end reflects only these two calls.
        main()->isSaved = true;
        // Two calls tell a kept dialog, whose count stays the same, from one made per call, whose
        // count grows by one each time.
        for (int call = 0; call < 2; ++call) {
            run(slot.constData());
            const QList<QWidget *> now = dialogs();
            if (lifetime == 2) {
                // A modally run dialog adds no child. The prompt fixture records one entry per
                // call, so there is one after the first call and two after the second.
                QCOMPARE(now.size(), before);
                QCOMPARE(m_fix.prompt.dialogs.size(), call + 1);
                QCOMPARE(m_fix.prompt.dialogs.last().className, className);
                continue;
            }
            QVERIFY(!now.isEmpty());
            QWidget *last = now.last();
            if (lifetime == 0) {
                // If there was no such dialog before, the first call makes exactly one. Otherwise
                // the existing dialog is reused and the count stays at its earlier value.
                QCOMPARE(now.size(), qMax<qsizetype>(before, 1));
            } else {
                // Per-call dialogs give before + 1 and then before + 2. They must delete
                // themselves on close, or they would build up.
                QCOMPARE(now.size(), before + call + 1);
                QVERIFY(last->testAttribute(Qt::WA_DeleteOnClose));
            }
            if (modality >= 0) {
                QVERIFY(last->isVisible());
                QCOMPARE(int(last->windowModality()), modality);
            }
            if (centred) {
                QCOMPARE(last->pos(),
                         MainWindow::centeredPosition(QGuiApplication::primaryScreen()->geometry().size(),
                                                      last->geometry().size()));
            }
            // On the second call every per-call dialog is closed. QTRY waits for the deferred
            // deletion that WA_DeleteOnClose causes, until the count is back to its starting
            // value.
            if (lifetime == 1 && call == 1) {
                for (QWidget *d : now)
                    d->close();
                QTRY_COMPARE(dialogs().size(), before);
            } else {
                // The dialog is hidden so that the next call has to show it again.
                last->hide();
            }
        }
        // A value of -1 skips the check. Otherwise the project must still be saved exactly when
        // the row expects no modified mark.
        if (modified >= 0)
            QCOMPARE(main()->isSaved, modified == 0);
    }

    // The comment table also gives the window commands back, whatever way it was closed.
    void commentTableAfterEffects()
    {
        QAction *close = main()->closeProjectAction;
        const bool shown = close->isVisible(); // the host may hide it; hidden means disabled
        close->setVisible(true);
        // Both commands are disabled first, so enabled states afterwards can only come from
        // showCommentTable.
        main()->enableWindowActions(false);
        close->setEnabled(false);
        main()->showCommentTable();
        QVERIFY(main()->closeAllWindow->isEnabled());
        QVERIFY(close->isEnabled());
        // Restores the visibility the host had set.
        close->setVisible(shown);
        QVERIFY(!main()->isSaved);
    }

    // Deleting graphic 1 of 0..3: 2 and 3 become 1 and 2, 1 becomes -1, 0 stays.
    void graphicRenumbering()
    {
        // Rung k carries BLOCK:Kk,Mk, so rung 2, for example, has "BLOCK:K2,M2". Each rung refers
        // to a different graphic.
        QStringList rungs;
        for (int k = 0; k < 4; ++k)
            rungs << QStringLiteral("LD:X000 - - - - - - - - BLOCK:K%1,M%1").arg(k);
        openProject(rungs.join(QStringLiteral("\n\n")));
        main()->isSaved = true;
        main()->on_GraphImport_GraphDelete(1);
        QList<int> refs;
        // Reads the first operand's address of each element with this code, in the order the
        // window collects them.
        for (GraphIOElemBase *b : main()->collectElemsByCode(10532))
            refs << b->operands().first().nAddr;
        QCOMPARE(refs, (QList<int>{0, -1, 1, 2}));
        QVERIFY(!main()->isSaved);
        // No graphic instruction at all: still modified.
        openProject(kProgram);
        main()->isSaved = true;
        // Deleting graphic 0 from a program without graphic instructions still clears the saved
        // flag.
        main()->on_GraphImport_GraphDelete(0);
        QVERIFY(!main()->isSaved);
    }

    // The comment display of the program, for the picture.
    void commentDisplayPicture()
    {
        main()->recountElementUses();
        ZelPLCLadder *p = main()->currentProgram->canvas()->ladder();
        const QStringList comments = {QStringLiteral("启动按钮"), QStringLiteral("停止按钮"),
                                      QStringLiteral("运行灯")};
        int i = 0;
        // Stores one comment at each of three canvas points, in the order of the list above. i
        // picks the comment that matches each point.
        for (const QPoint at : {QPoint(30, 70), QPoint(130, 70), QPoint(1000, 70)})
            main()->storeElementComments({comments.at(i++)}, p->elementAt(at));
        // The command toggles the comment display. The second call below turns it off again, so
        // the test leaves the normal display behind.
        main()->on_action_Note_Edit_triggered();
        QVERIFY(isCommentDisplay());
        QVERIFY(!writePicture(QStringLiteral("comment_display")).isEmpty());
        main()->on_action_Note_Edit_triggered();
        QVERIFY(!isCommentDisplay());
    }
};

// The .moc include is needed because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestMainWindowViews)
#include "tst_mainwindowviews.moc"

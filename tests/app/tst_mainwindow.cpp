// The main window as built: its state after construction and with a project, the three action
// sets, the undo and redo pair, the status bar, the instruction-list window, the language switch
// with the tree and palette captions, F4 and the program check, and the small dialogs of the
// window, driven offscreen with real keys and clicks. Pictures go to artefacts/app/.

#include <QtTest>

#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QUndoStack>

#include "TestArtefacts.h"
#include "app/HostLinkWriter.h"
#include "ladder/QOrderList.h"
#include "link/QUSBThread.h"
#include "app/LanguageSwitcher.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "app/ProgramStart.h"
#include "app/QAbaot.h"
#include "app/QDateMerge.h"
#include "app/QMyWidget.h"
#include "app/QNetSerchDlg.h"
#include "app/QTab.h"
#include "app/QToolDialog.h"
#include "app/TreeCaptions.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/PaintFit.h"
#include "ladder/QOrder.h"
#include "ladder/ZelPLCLadder.h"
#include "support/MainWindowDriver.h"
#include "support/EditorFixture.h"
#include "support/NullHost.h"

using namespace ladder_test;

namespace {

// An undo step that only counts.
class CountCommand : public QUndoCommand
{
public:
    // The text becomes the command's text, which the stack's undo and redo actions append to their
    // own prefix, as undoActions checks with "画线". After a push the stack owns the command, but
    // the int it points to stays with the caller.
    CountCommand(const QString &text, int *value) : QUndoCommand(text), m_value(value) {}
    // QUndoStack::push calls redo at once, so pushing onto a value of 0 leaves 1 before any action
    // is triggered; an undo then brings it back to 0.
    void redo() override { ++*m_value; }
    void undo() override { --*m_value; }

private:
    // This points at a local int of the calling test function, so the stack has to be cleared
    // before that function returns; undoActions does this on its last line.
    int *m_value;
};

// Gives each action's object name, with "|" for a separator, so an order that includes separators
// compares as one QStringList: a tool bar holding paste, a separator and action_undo gives
// {"paste", "|", "action_undo"}.
QStringList names(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return out;
}

} // namespace

// One fixture and so one main window serve every test function. Each function that opens a project
// closes it again, and cleanup resets the language and the recorded prompts, so every function
// starts from the same window state.
class tst_mainwindow : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    // Installed as the host link's writer in initTestCase and removed in cleanupTestCase, so it
    // has to live as long as this object does.
    NullHost m_host;
    // Becomes the data root for the whole run; initTestCase checks that it was created before
    // using its path.
    QTemporaryDir m_dir;

    // The fixture owns the window; this returns null until the fixture's setUp has succeeded.
    MainWindow *m() const { return m_fix.main(); }
    // Dereferences the window's form without a check, so it is only valid after initTestCase has
    // built the window.
    Ui_MainWindow &f() const { return *m()->ui; }

    void openProject()
    {
        // Creating the project builds the tree and enables the project actions; the events posted
        // while doing so are processed before the caller checks anything.
        m()->createProject(QStringLiteral("P1"));
        QCoreApplication::processEvents();
    }
    void closeProject()
    {
        // The history is emptied before the close, so no command pushed during a test stays on the
        // stack into the next one.
        m()->undoStack->clear();
        m()->on_closeProject_triggered();
        QCoreApplication::processEvents();
    }
    // 0 selects Chinese and 1 selects English; languageArgument shows that any value other than 0
    // selects English.
    void chinese() { m()->setLanguageFromArg(0); }
    void english() { m()->setLanguageFromArg(1); }
    // Opens the menu of the menu bar and triggers its entry with the keyboard, as a user does.
    void pickFromMenu(QMenu *menu, QAction *entry)
    {
        // The menu path from the bar must start at the given top-level menu. value(0) yields null
        // on an empty path, so an entry that cannot be reached fails the check instead of
        // crashing.
        QVERIFY(ladder_test::menuPathTo(m()->menuBar(), entry).value(0) == menu);
        ladder_test::pickFromMenu(m(), entry);
    }
    // The window's own title: with a program window maximised under the menu bar, the MDI area
    // appends " - [<program>]" itself.
    QString ownTitle() const
    {
        QString title = m()->windowTitle();
        // Worked example: "Name - [P1]" finds " - [" at 4 and ends with ']', so it is cut to
        // "Name". A title without the closing bracket is left whole.
        const int at = title.lastIndexOf(QLatin1String(" - ["));
        if (at >= 0 && title.endsWith(QLatin1Char(']')))
            title.truncate(at);
        return title;
    }
    QString writeShot(QWidget *widget, const QString &name)
    {
        // The picture lands in the "app" artefact folder as name plus ".png", for example
        // mainwindow_chinese_closed.png.
        const QString file = QDir(artefactDir(QStringLiteral("app"))).filePath(name + QStringLiteral(".png"));
        // An empty string means the write failed; each caller checks that the result is not empty.
        return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The data root is set before the window is built, so whatever the window reads or writes
        // at construction stays inside the temporary folder.
        setDataRoot(m_dir.path());
        HostLinkWriter::install(&m_host);
        // createTranslator has to run first, because the next line installs g_translator, and the
        // window built by setUp then finds it already in place.
        createTranslator();
        QApplication::installTranslator(g_translator);
        QString error;
        // The fixture's own error text is reported if building the window fails.
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        // The project is closed first and the host writer and data root are removed afterwards,
        // the reverse of the order initTestCase set them up in.
        closeProject();
        HostLinkWriter::install(nullptr);
        setDataRoot(QString());
    }

    void cleanup()
    {
        // Runs after every test function and every data row. Whatever language a test switched to,
        // the next one starts in Chinese with no recorded prompts, dialogs or drivers.
        chinese();
        m_fix.prompt.asked.clear();
        m_fix.prompt.dialogs.clear();
        m_fix.prompt.drivers.clear();
    }

    // Before the window is shown and before any project: what the constructor leaves.
    void afterConstruction()
    {
        // The global window pointer has to be the fixture's window, because other code reaches the
        // window through it.
        QCOMPARE(g_mainWindow, m());
        QVERIFY(m()->undoStack->isClean());
        QCOMPARE(m()->undoStack->count(), 0);
        QCOMPARE(m()->windowTitle(), QStringLiteral("TORVANE Developer"));
        QCOMPARE(m()->centralWidget(), static_cast<QWidget *>(m()->mdiArea));
        QCOMPARE(m()->palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
        // The project menu: its form entries, then the five recent entries.
        const QList<QAction *> entries = f().menu->actions();
        // Seven entries come from the form, with closeProject last at index 6, and the five
        // recent-file actions follow at indices 7 to 11.
        QCOMPARE(entries.size(), 7 + 5);
        QCOMPARE(entries.at(6), f().closeProject);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(entries.at(7 + i), m()->recentFileActions.at(i));
        // Docks.
        QVERIFY(!m()->action_edit->isEnabled() && !m()->action_complie->isEnabled());
        QVERIFY(m()->compileDock->isHidden());
        QVERIFY(!m()->projectDock->isHidden());
        // Each dock may only sit in its own area, and the bottom-right corner belongs to the
        // bottom area, so the compile dock runs under the project dock.
        QCOMPARE(m()->projectDock->allowedAreas(), Qt::DockWidgetAreas(Qt::LeftDockWidgetArea));
        QCOMPARE(m()->compileDock->allowedAreas(), Qt::DockWidgetAreas(Qt::BottomDockWidgetArea));
        QCOMPARE(m()->dockWidgetArea(m()->projectDock), Qt::LeftDockWidgetArea);
        QCOMPARE(m()->dockWidgetArea(m()->compileDock), Qt::BottomDockWidgetArea);
        QCOMPARE(m()->corner(Qt::BottomRightCorner), Qt::BottomDockWidgetArea);
        QVERIFY(m()->projectDock->styleSheet().contains(QLatin1String("rgb(239, 247, 254)")));
        QCOMPARE(m()->projectDock->windowTitle(), QStringLiteral("工程管理"));
        QCOMPARE(m()->compileDock->windowTitle(), QStringLiteral("函数功能块编译信息"));
        auto *content = qobject_cast<QMyWidget *>(m()->compileDock->widget());
        QVERIFY(content);
        // The compile dock's content asks for no width and 100 pixels of height.
        QCOMPARE(content->sizeHint(), QSize(0, 100));
        QVERIFY(content->isAncestorOf(m()->compileMessageList));
        QVERIFY(m()->projectDockFrame->isAncestorOf(m()->projectTree));
        QVERIFY(m()->projectTree->isHeaderHidden());
        QCOMPARE(m()->projectTree->focusPolicy(), Qt::NoFocus);
        QCOMPARE(m()->projectTree->topLevelItemCount(), 0);
        // Language and tool state.
        QVERIFY(f().Chinese->isCheckable() && f().English->isCheckable());
        QVERIFY(f().Chinese->isChecked() && !f().English->isChecked());
        // Both actions are disabled because the stack is empty at this point.
        QVERIFY(!m()->undoAction->isEnabled() && !m()->redoAction->isEnabled());
        QVERIFY(!m()->monitorTimer->isActive() && !m()->autoSaveTimer->isActive()
                && !m()->hostSaveTimer->isActive());
        QVERIFY(!m()->projectItem && !m()->orderWindow);
        QCOMPARE(f().openContact->shortcut(), QKeySequence(Qt::Key_F2));
        // With no window open, neither close call may fail, and neither may leave a pointer
        // behind.
        m()->OrderClose(); // nothing open: nothing happens
        QVERIFY(!m()->orderWindow);
        m()->PLCSettingClose();
        QVERIFY(!m()->plcSettingWindow);
    }

    // The status bar: "就绪", and at its right end the permanent widgets in order and size.
    void statusBar()
    {
        QStatusBar *bar = f().statusBar;
        QCOMPARE(m()->statusBar(), bar);
        QCOMPARE(bar->currentMessage(), QStringLiteral("就绪"));
        QVERIFY(bar->isSizeGripEnabled());
        // Only the start of the style sheet is compared, so rules added later in the same sheet do
        // not break the check.
        QVERIFY(bar->styleSheet().startsWith(QLatin1String("QStatusBar{background: QColor(32,3,244)")));
        QCOMPARE(m()->scanTimeField.size(), QSize(70, 18));
        QCOMPARE(m()->runStateField.size(), QSize(70, 18));
        QCOMPARE(m()->plcErrorField.size(), QSize(150, 18));
        QCOMPARE(m()->clearWarningButton.size(), QSize(70, 20));
        // The spacer is only 122 pixels wide, a sunken frame with no text.
        QCOMPARE(m()->statusSpacerLabel.width(), 122);
        QCOMPARE(m()->statusSpacerLabel.frameShadow(), QFrame::Sunken);
        QVERIFY(m()->statusSpacerLabel.text().isEmpty());
        QCOMPARE(m()->clearWarningButton.text(), QStringLiteral("清除报警"));
        // All three fields are read-only children of the bar and start out empty.
        for (QLineEdit *field : {&m()->scanTimeField, &m()->runStateField, &m()->plcErrorField}) {
            QVERIFY(field->isReadOnly());
            QCOMPARE(field->parentWidget(), static_cast<QWidget *>(bar));
            QVERIFY(field->text().isEmpty());
        }
        QVERIFY(m()->plcErrorField.isHidden() && m()->clearWarningButton.isHidden());
        QVERIFY(!m()->scanTimeField.isHidden() && !m()->runStateField.isHidden());

        // The window has to be shown and active before the widgets get real positions in the bar's
        // layout.
        m()->resize(1400, 900);
        m()->show();
        QVERIFY(QTest::qWaitForWindowActive(m()));
        // Left to right: error field, button, scan time, run state, spacer at the end.
        m()->showPlcStatusFields(true);
        QCoreApplication::processEvents();
        const QList<QWidget *> order = {&m()->plcErrorField, &m()->clearWarningButton,
                                        &m()->scanTimeField, &m()->runStateField,
                                        &m()->statusSpacerLabel};
        // Neighbours are compared pair by pair and the index is printed on failure to name the
        // pair. QTRY waits for the layout to settle after the show.
        for (int i = 1; i < order.size(); ++i)
            QTRY_VERIFY2(order.at(i - 1)->x() < order.at(i)->x(), qPrintable(QString::number(i)));
        // The spacer's right edge lies within 40 pixels of the bar's right end, so it is the last
        // widget in the bar.
        QVERIFY(m()->statusSpacerLabel.geometry().right() > bar->width() - 40);
        // The button writes 0 to D8176 through the busy link; with no link busy it does nothing.
        LinkSharedState &usb = QUSBThread::sharedState();
        usb.reset();
        QTest::mouseClick(&m()->clearWarningButton, Qt::LeftButton);
        // When no link is busy, the click queues nothing at all.
        QCOMPARE(usb.pendingWrites(), 0);
        usb.busy = true;
        QTest::mouseClick(&m()->clearWarningButton, Qt::LeftButton);
        stGraphIOElemVar write;
        // takeWrite removes the queued write and copies it out; its value is two bytes, both zero.
        QVERIFY(usb.takeWrite(&write));
        QCOMPARE(int(write.eRegType), int(REG_D));
        QCOMPARE(write.nAddr, 8176);
        QCOMPARE(write.vecValue, (QVector<quint8>{0, 0}));
        usb.reset();
    }

    void actionSets_data()
    {
        QTest::addColumn<bool>("enabled");
        // Each row runs the whole function once with that flag.
        QTest::newRow("true") << true;
        QTest::newRow("false") << false;
    }

    // Hidden whatever the flag; disabled whatever the flag; following the flag; left alone.
    void actionSets()
    {
        QFETCH(bool, enabled);
        Ui_MainWindow &u = f();
        // These actions are enabled beforehand, so the last loop proves that enableProjectActions
        // leaves them alone even when the flag is false.
        for (QAction *a : {u.openProject, u.save, u.saveAs, u.help, u.about, u.Chinese, u.English})
            a->setEnabled(true);
        m()->enableProjectActions(enabled);
        // These stay hidden for both flags.
        for (QAction *a : {u.newProject, u.closeProject, u.PLCWrite, u.PLCRead, u.checkPLC,
                           u.action_PLC_Status, u.orderCompAction, u.transferSetting,
                           u.action_extension})
            QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
        // These stay disabled for both flags, the menu actions of the three menus included.
        for (QAction *a : {u.mergData, u.removeNotes, u.PLCDataDelete, u.track, u.debug,
                           u.action_MonitorWrite, u.menu_9->menuAction(), u.ROMSend->menuAction(),
                           u.userData->menuAction()})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        QVERIFY(!u.menu_9->isEnabled() && !u.ROMSend->isEnabled() && !u.userData->isEnabled());
        // These follow the flag; both the object name and the text are printed to identify a
        // failing entry.
        for (QAction *a : {u.cut, u.copy, u.paste, u.openContact, u.action_pro, u.coil,
                           u.programCheck, u.action_ChangeToOrder, u.systemSetting, u.closeAllWindow,
                           u.action_PulsePlane, u.action_GraphImport, u.menu_8->menuAction(),
                           u.writeMode, u.action_NetSerch})
            QVERIFY2(a->isEnabled() == enabled, qPrintable(a->objectName() + a->text()));
        QCOMPARE(u.menu_8->isEnabled(), enabled);
        for (QAction *a : {u.openProject, u.save, u.saveAs, u.help, u.about, u.Chinese, u.English})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // The flag is set back to false, matching the state without a project that the next test
        // expects.
        m()->enableProjectActions(false);
    }

    // A new project enables what follows the flag; its close disables it again.
    void stateWithProject()
    {
        openProject();
        QVERIFY(m()->projectItem);
        // A new project turns on the actions that follow the flag, while hidden and
        // always-disabled ones stay as they were.
        QVERIFY(f().cut->isEnabled() && f().action_pro->isEnabled() && f().menu_8->isEnabled());
        QVERIFY(!f().newProject->isVisible() && !f().PLCWrite->isVisible());
        QVERIFY(!f().menu_9->isEnabled());
        closeProject();
        QVERIFY(!m()->projectItem);
        QVERIFY(!f().cut->isEnabled() && !f().action_pro->isEnabled());
    }

    // The texts the canvas fitted while it painted the project go with the project's close.
    void closeDropsFittedTexts()
    {
        QString error;
        // The fixture opens a project holding the sample program, so the canvas has real networks
        // to paint.
        QVERIFY2(m_fix.openProject({EditorFixture::sampleProgram()}, &error), qPrintable(error));
        QVERIFY(m()->currentProgram && m()->currentProgram->canvas());
        // Painting fits texts and stores the fittings that dropFittings reports.
        m()->currentProgram->canvas()->grab();
        QVERIFY(LadderPaint::dropFittings() > 0);
        // The check above went through dropFittings, so the canvas is painted once more; the 0
        // after the close then comes from the close and not from that first call.
        m()->currentProgram->canvas()->grab();
        closeProject();
        QCOMPARE(LadderPaint::dropFittings(), 0);
    }

    // Ctrl+N, Ctrl+U and Ctrl+D belong to hidden actions: pressing them does nothing.
    void hiddenShortcuts()
    {
        openProject();
        m()->show();
        m()->activateWindow();
        // Shortcuts act only when the window is active, so the keys are sent once it is.
        QVERIFY(QTest::qWaitForWindowActive(m()));
        QSignalSpy created(f().newProject, &QAction::triggered);
        QSignalSpy uploaded(f().PLCRead, &QAction::triggered);
        QSignalSpy downloaded(f().PLCWrite, &QAction::triggered);
        QSignalSpy copied(f().copy, &QAction::triggered);
        // The same key path that the Ctrl+C check below shows to work reaches these three
        // shortcuts.
        for (int key : {Qt::Key_N, Qt::Key_U, Qt::Key_D})
            QTest::keyClick(m(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(created.count() + uploaded.count() + downloaded.count(), 0);
        // No dialog may open from the hidden actions either.
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        // A hidden action is disabled as well, whatever the flag gave it.
        QVERIFY(!f().closeProject->isEnabled() && !f().PLCWrite->isEnabled());
        // A visible action's shortcut does act (the key path itself works).
        QTest::keyClick(m(), Qt::Key_C, Qt::ControlModifier);
        // One Ctrl+C triggers copy exactly once.
        QCOMPARE(copied.count(), 1);
        closeProject();
    }

    // The pair in its two places, disabled at start, named after the command it acts on.
    void undoActions()
    {
        // The edit menu starts with redo, then undo, then the clipboard entries.
        QCOMPARE(names(f().menu_2->actions()).mid(0, 5),
                 QStringList({"action_redo", "action_undo", "cut", "copy", "paste"}));
        const QStringList bar = names(f().toolBar_4->actions());
        // The position of paste is looked up first, so entries placed before it do not affect the
        // check.
        const int paste = bar.indexOf(QStringLiteral("paste"));
        QCOMPARE(bar.mid(paste, 5),
                 QStringList({"paste", "|", "action_undo", "action_redo", "elementFind"}));
        QVERIFY(!m()->undoAction->isEnabled());
        QCOMPARE(m()->undoAction->statusTip(), QStringLiteral("撤销所做操作"));
        QCOMPARE(m()->redoAction->statusTip(), QStringLiteral("恢复撤销操作"));
        // The undo action uses the platform's standard undo key bindings.
        QCOMPARE(m()->undoAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
        QVERIFY(!m()->undoAction->icon().isNull() && !m()->redoAction->icon().isNull());

        int value = 0;
        // The push runs redo, so value becomes 1 and the undo action reads "撤销 画线".
        m()->undoStack->push(new CountCommand(QStringLiteral("画线"), &value));
        QVERIFY(m()->undoAction->isEnabled() && !m()->redoAction->isEnabled());
        QCOMPARE(m()->undoAction->text(), QStringLiteral("撤销 画线"));
        // Undo takes value back to 0 and enables redo, whose text names the same command.
        m()->undoAction->trigger();
        QCOMPARE(value, 0);
        QCOMPARE(m()->redoAction->text(), QStringLiteral("恢复 画线"));
        m()->redoAction->trigger();
        QCOMPARE(value, 1);

        // After switches: one pair in each place, acting on the same history.
        LanguageSwitcher().switchToEnglish();
        LanguageSwitcher().switchToChinese();
        LanguageSwitcher().switchToEnglish();
        for (QWidget *place : {static_cast<QWidget *>(f().menu_2), static_cast<QWidget *>(f().toolBar_4)}) {
            const QStringList n = names(place->actions());
            QCOMPARE(n.count(QStringLiteral("action_undo")), 1);
            QCOMPARE(n.count(QStringLiteral("action_redo")), 1);
        }
        QCOMPARE(names(f().menu_2->actions()).mid(0, 3), QStringList({"action_redo", "action_undo", "cut"}));
        // Only the prefix is translated; the command's own text stays as it was pushed.
        QCOMPARE(m()->undoAction->text(), QStringLiteral("Undo 画线"));
        QCOMPARE(m()->undoAction->statusTip(), QStringLiteral("Undo the operation"));
        QVERIFY(m()->undoAction->isEnabled());
        m()->undoAction->trigger();
        QCOMPARE(value, 0);
        QCOMPARE(m()->redoAction->text(), QStringLiteral("Redo 画线"));
        chinese();
        // The stack is cleared before value goes out of scope, because the command still points at
        // it.
        m()->undoStack->clear();
    }

    // The instruction-list window: maximised in the MDI area, gone after its close, rebuilt.
    void instructionListWindow()
    {
        openProject();
        m()->openInstructionListWindow();
        // QPointer turns null once the old window is deleted, which lets the test see its end.
        QPointer<QOrder> first = m()->orderWindow;
        QVERIFY(first && m()->orderSubWindow);
        QCOMPARE(first->windowTitle(), QStringLiteral("指令表"));
        QCOMPARE(m()->orderSubWindow->mdiArea(), m()->mdiArea);
        QVERIFY(m()->orderSubWindow->isMaximized());
        // The signal alone clears the window's pointer to the instruction list at once.
        emit first->windowClose();
        QVERIFY(!m()->orderWindow);
        m()->openInstructionListWindow();
        QVERIFY(m()->orderWindow && m()->orderWindow != first.data());
        // The deletion may only happen after events are processed, hence QTRY.
        QTRY_VERIFY(!first);
        // The second window is closed before the project, so no instruction list outlives the
        // project.
        m()->OrderClose();
        closeProject();
    }

    void languageArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("english");
        QTest::newRow("0") << "0" << false;
        // toInt gives 0 for "abc" and for the empty string, so both rows select Chinese, while 2
        // and -1 select English like 1 does.
        QTest::newRow("abc") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("-1") << "-1" << true;
    }

    // The start-up language from the command line's text, as the entry point converts it.
    void languageArgument()
    {
        QFETCH(QString, argument);
        QFETCH(bool, english);
        openProject();
        // The text is converted as the entry point does, so an invalid number becomes 0.
        m()->setLanguageFromArg(argument.toInt());
        QCOMPARE(f().English->isChecked(), english);
        QCOMPARE(f().Chinese->isChecked(), !english);
        QCOMPARE(f().menu->title(), english ? QStringLiteral("Project(&F)") : QStringLiteral("工程(&F)"));
        QCOMPARE(m()->programsItem->text(0), english ? QStringLiteral("Program") : QStringLiteral("程序"));
        QCOMPARE(m()->undoAction->text(), english ? QStringLiteral("Undo") : QStringLiteral("撤销"));
        // Switching the language leaves the window's own title as it is.
        QCOMPARE(ownTitle(), QStringLiteral("TORVANE Developer"));
        closeProject();
    }

    // A click toggles the clicked action; the slot then leaves exactly one checked.
    void toggleRules()
    {
        openProject();
        // With a project open the window's own title differs from the bare name.
        QVERIFY(ownTitle() != QStringLiteral("TORVANE Developer"));
        pickFromMenu(f().menu_10, f().English);
        QVERIFY(f().English->isChecked() && !f().Chinese->isChecked());
        QCOMPARE(f().save->text(), QStringLiteral("Save Project(&S)"));
        QCOMPARE(ownTitle(), QStringLiteral("TORVANE Developer"));
        // Clicking the checked action unchecks it; the slot then checks the other one, so this
        // switches back to Chinese.
        pickFromMenu(f().menu_10, f().English); // the checked one: back to Chinese
        QVERIFY(!f().English->isChecked() && f().Chinese->isChecked());
        QCOMPARE(f().save->text(), QStringLiteral("保存工程(&S)"));
        pickFromMenu(f().menu_10, f().Chinese); // the checked one: to English
        QVERIFY(f().English->isChecked() && !f().Chinese->isChecked());
        // The tree captions come from TreeCaptions for the language that is now active.
        QCOMPARE(m()->orderRootItem->text(0), TreeCaptions::caption(TreeCaptions::OrderRootItem, TreeCaptions::Language::English));
        pickFromMenu(f().menu_10, f().Chinese);
        QVERIFY(!f().English->isChecked() && f().Chinese->isChecked());
        QCOMPARE(m()->orderRootItem->text(0), TreeCaptions::caption(TreeCaptions::OrderRootItem, TreeCaptions::Language::Chinese));
        // Texts the constructor set follow too.
        pickFromMenu(f().menu_10, f().English);
        // The dock title and the button text, set once in the constructor, follow the switch as
        // well.
        QCOMPARE(m()->projectDock->windowTitle(), QStringLiteral("Project"));
        QCOMPARE(m()->clearWarningButton.text(), QStringLiteral("Clear error"));
        closeProject();
    }

    // With no project the form and the pair turn; the next tree is built as a new tree is.
    void switchWithoutProject()
    {
        QVERIFY(!m()->projectItem);
        english();
        QCOMPARE(f().menu_2->title(), QStringLiteral("Edit(&E)"));
        QCOMPARE(m()->undoAction->text(), QStringLiteral("Undo"));
        // A switch without a project builds no tree.
        QCOMPARE(m()->projectTree->topLevelItemCount(), 0);
        openProject();
        // The tree made after the switch takes the caption a freshly built tree has.
        QCOMPARE(m()->programsItem->text(0), TreeCaptions::builtCaption(TreeCaptions::ProgramsItem));
        closeProject();
    }

    // A dialog made before a switch follows it; one made after takes the new language.
    void openDialogFollowsLanguage()
    {
        // This dialog exists before the switch and has to retranslate itself; the one after is
        // built in English, which stays active until cleanup.
        QAbaot before(m());
        LanguageSwitcher().switchToEnglish();
        QCOMPARE(before.windowTitle(), QStringLiteral("About TORVANE Developer"));
        QDateMerge after(m());
        QCOMPARE(after.windowTitle(), QStringLiteral("Data merge"));
    }

    void paletteRows_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("chinese") << false;
        QTest::newRow("english") << true;
    }

    // Every palette row of the tree starts with a token of orderMap, the same code in both
    // languages; every category holds its rows.
    void paletteRows()
    {
        QFETCH(bool, english);
        openProject();
        if (english)
            LanguageSwitcher().switchToEnglish();
        // The vector holds the addresses of the window's category members, so dereferencing them
        // gives the items the tree holds now.
        const QVector<QTreeWidgetItem **> categories = m()->paletteCategoryMembers();
        QCOMPARE(m()->orderRootItem->childCount(), TreeCaptions::PaletteCategoryCount);
        int rows = 0;
        for (int c = 0; c < TreeCaptions::PaletteCategoryCount; ++c) {
            QTreeWidgetItem *category = *categories.at(c);
            const TreeCaptions::PaletteCategory &info = TreeCaptions::paletteCategory(c);
            QCOMPARE(category->childCount(), info.rowCount);
            for (int i = 0; i < category->childCount(); ++i) {
                // The rows of a category form one consecutive run starting at firstRow, so child i
                // is row firstRow + i.
                const int row = info.firstRow + i;
                const QString text = category->child(i)->text(0);
                const QString token = TreeCaptions::paletteToken(text);
                QVERIFY2(m()->orderMap.contains(token), qPrintable(text));
                QCOMPARE(token, QString::fromUtf8(TreeCaptions::paletteRow(row).token));
                // The caption of the same row in the other language has to map to the same code in
                // orderMap.
                const TreeCaptions::Language other = english ? TreeCaptions::Language::Chinese
                                                              : TreeCaptions::Language::English;
                QCOMPARE(m()->orderMap.value(TreeCaptions::paletteToken(TreeCaptions::rowCaption(row, other))),
                         m()->orderMap.value(token));
                ++rows;
            }
        }
        // The count shows that the categories together hold exactly the number of rows the table
        // defines.
        QCOMPARE(rows, TreeCaptions::PaletteRowCount);
        closeProject();
    }

    // F4 builds the instruction list; the tools menu's "程序检查" runs the check.
    void programCheckKeys()
    {
        openProject();
        m()->show();
        m()->activateWindow();
        // F4 only reaches the window once it is the active window, which QTRY waits for.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m()));
        QCOMPARE(f().action_ChangeToOrder->shortcut(), QKeySequence(Qt::Key_F4));
        QSignalSpy converted(f().action_ChangeToOrder, &QAction::triggered);
        QTest::keyClick(m(), Qt::Key_F4);
        QCOMPARE(converted.count(), 1);
        QVERIFY(!m_fix.prompt.asked.isEmpty());
        // The instruction list built by F4 ends in a prompt that reports success.
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("编译成功"));
        pickFromMenu(f().menu_7, f().programCheck);
        // The check opens a dialog recorded under its class name; QTRY waits for it to appear.
        QTRY_COMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QProgramCheck"));
        closeProject();
    }

    void pictures_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("project");
        // Each row combines a language with an open or closed project, four pictures in all.
        QTest::newRow("chinese_project") << false << true;
        QTest::newRow("english_project") << true << true;
        QTest::newRow("chinese_closed") << false << false;
        QTest::newRow("english_closed") << true << false;
    }

    // The whole window, for people to look at.
    void pictures()
    {
        QFETCH(bool, english);
        QFETCH(bool, project);
        if (project)
            openProject();
        if (english)
            LanguageSwitcher().switchToEnglish();
        m()->resize(1400, 900);
        m()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m()));
        QCoreApplication::processEvents();
        // The data tag names the picture, for example mainwindow_english_project.png.
        QVERIFY(!writeShot(m(), QStringLiteral("mainwindow_%1").arg(QLatin1String(QTest::currentDataTag()))).isEmpty());
        if (project)
            closeProject();
    }

    // The tool-bar dialog ticks what is shown; "初始化" then "取消" changes nothing; "确定" applies.
    void toolDialog()
    {
        m()->show();
        // The status bar is hidden first, so the dialog has to show its box unticked.
        f().statusBar->hide();
        {
            QToolDialog dialog(m());
            auto *status = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_5"));
            auto *dock = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"));
            QVERIFY(status && dock);
            QCOMPARE(dialog.size(), QSize(281, 187));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("工具条"));
            // The status box reflects the hidden bar and the dock box the visible dock.
            QVERIFY(!status->isChecked() && dock->isChecked());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(!writeShot(&dialog, QStringLiteral("dialog_tool")).isEmpty());
            // Initialising only ticks the boxes; the cancel click then leaves the bar hidden.
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("init_btn")), Qt::LeftButton);
            QVERIFY(status->isChecked());
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancel_btn")), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(f().statusBar->isHidden());
        }
        QToolDialog dialog(m());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // On the box's indicator.
        for (const char *name : {"checkBox_5", "checkBox_3"}) {
            auto *box = dialog.findChild<QCheckBox *>(QLatin1String(name));
            // The click goes 8 pixels from the left, halfway down, which is on the indicator and
            // not on the label.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!f().statusBar->isHidden());
        // OK shows the status bar again and hides the tool bar, so the click on checkBox_3 changed
        // the tool bar's box.
        QVERIFY(f().toolBar->isHidden());
        // The tool bar is shown again so later tests see the window as it was built.
        f().toolBar->show();
    }

    // The network search: letters, an empty field and an unknown number do nothing; a number
    // scrolls to its network and makes its first cell current. The dialog stays open.
    void networkSearch()
    {
        QLadderMain *window = m_fix.openProgram(PLCPRG_MAIN, EditorFixture::sampleProgram());
        QVERIFY(window);
        QPaintrArea *canvas = m_fix.canvas();
        QNetSerchDlg dialog(m());
        QCOMPARE(dialog.size(), QSize(370, 37));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!writeShot(&dialog, QStringLiteral("dialog_netsearch")).isEmpty());
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        auto *search = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
        // The current element is cleared, so any element that is current after a search comes from
        // that search.
        canvas->setCurrentElement(nullptr);
        // An empty field, letters, a negative number and a number with no such network all leave
        // nothing current.
        for (const char *text : {"", "ab", "-1", "99"}) {
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::mouseClick(search, Qt::LeftButton);
            QVERIFY2(!canvas->currentElement(), text);
            QVERIFY(dialog.isVisible());
        }
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("2"));
        // Return presses the default button, the same as a click on search.
        QTest::keyClick(edit, Qt::Key_Return); // the default button
        // The typed number is used as the index into networks(): "2" finds networks().at(2).
        LadNetworkNode *target = m_fix.program()->networks().at(2);
        QCOMPARE(canvas->currentElement(), target->firstRow->firstCell);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // The fixture reset removes the program window opened for this test.
        m_fix.reset();
    }

    // The About box names the version of the written project format; its button closes it.
    void aboutBox()
    {
        QAbaot dialog(m());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("关于 TORVANE Developer"));
        QCOMPARE(dialog.size(), QSize(339, 124));
        // The box blocks the whole application while it is open.
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(QAbaot::aboutText(), QStringLiteral("  TORVANE Developer 1.0.14.1036"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QAbaot::aboutText());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!writeShot(&dialog, QStringLiteral("dialog_about")).isEmpty());
        // The OK button accepts the box and hides it.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // The data-merge form: its buttons do nothing, Escape ends it.
    void dataMerge()
    {
        QDateMerge dialog(m());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("数据合并"));
        QCOMPARE(dialog.size(), QSize(606, 423));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!writeShot(&dialog, QStringLiteral("dialog_datamerge")).isEmpty());
        // Every push button, the one captioned "关闭" included, is clicked, and the dialog must
        // still be visible after each click.
        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(dialog.isVisible(), qPrintable(b->text()));
        }
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_12"))->text(), QStringLiteral("关闭"));
        // Escape rejects the dialog and hides it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Closing the program tabs only hides the ladder window; the instruction list ignores
    // the wheel.
    void tabAndOrderList()
    {
        openProject();
        QVERIFY(m()->programTab && m()->ladderSubWindow);
        const int pages = m()->programTab->count();
        m()->ladderSubWindow->show();
        // The tab widget refuses to close; only the ladder window is hidden, and no page or
        // program window is lost.
        QVERIFY(!m()->programTab->close());
        QVERIFY(m()->ladderSubWindow->isHidden());
        QCOMPARE(m()->programTab->count(), pages);
        QCOMPARE(m()->programWindows.size(), pages);
        closeProject();

        QWidget parent;
        parent.resize(200, 100);
        // The instruction list gets 100 rows in a 100-pixel-high view, so it has room to scroll.
        auto *list = new QOrderList(&parent);
        list->resize(200, 100);
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto *plain = new QListWidget(&parent);
        plain->setGeometry(0, 0, 200, 100);
        for (int i = 0; i < 100; ++i)
            plain->addItem(QString::number(i));
        plain->show();
        // The plain list lies under the same spot; the instruction list is raised above it.
        list->raise();
        // -360 is three standard wheel steps of 120 downward, yet the list stays at the top.
        EditorFixture::wheel(list->viewport(), QPoint(50, 50), -360, Qt::NoModifier);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        // The same turn scrolls a plain list.
        list->hide();
        EditorFixture::wheel(plain->viewport(), QPoint(50, 50), -360, Qt::NoModifier);
        QVERIFY(plain->verticalScrollBar()->value() > 0);
    }
};

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"

// The IDE in English, as a user meets it: the main window started with language 1, every
// window and dialog that its menus, tool bars and project tree open (opened from there with
// keys and clicks), their boxes, menus and choosers, each looked at in English, switched to
// Chinese and back while open, with no label too narrow in either language; windows open
// while the language menu switches; and a project tree built while English is on. The texts
// the English interface keeps Chinese are listed in tests/data/translations/kept_chinese.tsv.
// Pictures go to artefacts/english/.

#include <QtTest>

#include <algorithm>

#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "app/ProgramStart.h"
#include "app/QTree.h"
#include "common/DataRoot.h"
#include "app/QPLCSetting.h"
#include "funcblocks/QMacroEdit.h"
#include "funcblocks/QVerSettingDlg.h"
#include "online/QPassWordDlg.h"
#include "tools/FindParameterDialogs.h"
#include "ladder/QOrder.h"
#include "online/QOrderCompDlg.h"
#include "tools/QExportDlg.h"
#include "link/QUSBThread.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/EnglishInspector.h"
#include "support/MainWindowDriver.h"
#include "support/ModelConfig.h"
#include "support/NullHost.h"

using namespace ladder_test;

class tst_english : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    NullHost m_host;
    QTemporaryDir m_dir;
    EnglishInspector m_look;

    MainWindow *m() const { return m_fix.main(); }
    Ui_MainWindow &f() const { return *m()->ui; }

    // The next dialog the prompt service runs is looked at under name; then `more` works it.
    void expectDialog(const QString &name, std::function<void(QDialog *)> more = {})
    {
        m_fix.prompt.drivers << [this, name, more](QDialog *d) {
            m_look.window(d, name);
            if (more)
                more(d);
        };
    }
    // The action as a user reaches it: its shortcut, menu entry or tool button. An action the
    // form hides (the host program does those commands) or whose menu is always disabled is
    // triggered; the slot of one always disabled is called: no user reaches those.
    void use(QAction *action)
    {
        const QList<QMenu *> path = menuPathTo(m()->menuBar(), action);
        const bool menusEnabled = std::all_of(path.begin(), path.end(),
                                              [](QMenu *menu) { return menu->isEnabled(); });
        if (!action->isEnabled()) {
            const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered";
            QVERIFY(QMetaObject::invokeMethod(m(), slot.constData()));
        } else if (action->isVisible() && menusEnabled) {
            useAction(m(), action);
        } else {
            action->trigger();
        }
        QCoreApplication::processEvents();
    }
    // The visible window of that class beside the main window.
    static QWidget *shownWindow(const QString &className)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && QLatin1String(w->metaObject()->className()) == className)
                return w;
        }
        return nullptr;
    }
    // A right click on a project tree item.
    void rightClick(QTreeWidgetItem *item)
    {
        QTreeWidget *tree = m()->projectTree;
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    }
    void doubleClick(QTreeWidgetItem *item)
    {
        QTreeWidget *tree = m()->projectTree;
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    // What the inspector found since the last call fails the test.
    void verifyEnglish()
    {
        m_look.asked(m_fix.prompt, QTest::currentTestFunction());
        const QStringList failures = std::exchange(m_look.failures, {});
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
    // A menu entry of the main window's menus as the run's language shows it.
    static QString entry(const char *source)
    {
        return QCoreApplication::translate("MainWindow", source);
    }
    // A window beside the main window: modal ones block the language menu.
    static EnglishInspector::Kind kindOf(QWidget *window)
    {
        return window->windowModality() == Qt::NonModal ? EnglishInspector::Modeless
                                                         : EnglishInspector::Modal;
    }
    QAction *action(const char *name) const
    {
        return m()->findChild<QAction *>(QString::fromLatin1(name));
    }

private slots:
    // Every test runs under each font set-up users have.
    void initTestCase_data() { EnglishInspector::addFontSetUps(); }
    void init() { EnglishInspector::applyFontSetUp(); }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setDataRoot(m_dir.path());
        QVERIFY(writeModelConfig(m_dir.path(), {3}));
        HostLinkWriter::install(&m_host);
        createTranslator();
        QApplication::installTranslator(g_translator);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY2(m_look.setUp(&error), qPrintable(error));
        // As the program starts: the project opens in Chinese, then language 1 applies.
        m()->createProject(QStringLiteral("P1"));
        m()->resize(1400, 900);
        m()->show();
        QVERIFY(QTest::qWaitForWindowActive(m()));
        m()->setLanguageFromArg(EnglishInspector::chineseRun() ? 0 : 1);
        QCoreApplication::processEvents();
        QCOMPARE(f().English->isChecked(), !EnglishInspector::chineseRun());
    }

    void cleanupTestCase()
    {
        m()->undoStack->clear();
        m()->on_closeProject_triggered();
        HostLinkWriter::install(nullptr);
        setDataRoot(QString());
    }

    void cleanup()
    {
        EnglishInspector::run();
        m_fix.prompt.drivers.clear();
        m_fix.prompt.answers.clear();
        m_fix.prompt.menuChoices.clear();
        m_fix.prompt.chosen.clear();
        m_fix.prompt.dialogs.clear();
        m_look.failures.clear();
        QUSBThread::sharedState().reset();
    }

    // The main window with its project tree, program window, tool bars, menus and status bar.
    void mainWindow()
    {
        m_look.window(m(), QStringLiteral("MainWindow"), EnglishInspector::Modeless);
        m_look.text(m()->clearWarningButton.text(), QStringLiteral("status bar button"));
        m_look.text(m()->undoAction->text(), QStringLiteral("undo"));
        verifyEnglish();
    }

    // The dialogs the menus and tool bars open, each from its action.
    void menuDialogs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("tool bars") << "toolsDisplay" << "QToolDialog";
        QTest::newRow("about") << "about" << "QAbaot";
        QTest::newRow("network search") << "action_NetSerch" << "QNetSerchDlg";
        QTest::newRow("data merge") << "mergData" << "QDateMerge";
        QTest::newRow("program check") << "programCheck" << "QProgramCheck";
        QTest::newRow("parameter check") << "parameterCheck" << "QParameterCheck";
        QTest::newRow("comments") << "action_ElemNote" << "QNoteView";
        QTest::newRow("initial values") << "action_ElemInit" << "QElemInit";
        QTest::newRow("element list") << "actionELemUse" << "QElemUsedDlg";
        QTest::newRow("PLC parameters") << "systemSetting" << "QParameterSetting";
        QTest::newRow("transfer settings") << "transferSetting" << "QTransferSetting";
        QTest::newRow("upload") << "PLCRead" << "QUploadDlg";
        QTest::newRow("download") << "PLCWrite" << "QDownLoadDlg";
        QTest::newRow("PLC check") << "checkPLC" << "QCheckPLCDlg";
        QTest::newRow("PLC state") << "action_PLC_Status" << "QPLCStatusChangeDlg";
        QTest::newRow("expansion modules") << "action_extension" << "CurrentExtensionCheck";
        QTest::newRow("graphic import") << "action_GraphImport" << "GraphImport";
    }

    void menuDialogs()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        expectDialog(name);
        use(this->action(action.toLatin1().constData()));
        QTRY_COMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, name);
        verifyEnglish();
    }

    // The windows the menus show beside the main window: looked at, then closed.
    void menuWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("options") << "option" << "QColorSettingDlg";
        QTest::newRow("element find/replace") << "elementFind" << "QElementReplace";
        QTest::newRow("batch replace") << "action_BatchReplacement" << "QElemBatchReplaceDlg";
        QTest::newRow("instruction find") << "orderFind" << "QOrderFind";
        QTest::newRow("contact/coil find") << "pointFind" << "QPointFind";
        QTest::newRow("contact/coil use list") << "elementUseList" << "QElementUseList";
        QTest::newRow("instruction replace") << "orderReplace" << "QOrderReplace";
        QTest::newRow("comment find") << "noteFind" << "QnoteFind";
        QTest::newRow("plane systems") << "action_PulsePlane" << "ZelDlgOfPulsePlaneSYS";
        QTest::newRow("new project") << "newProject" << "QNewProject";
    }

    void menuWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        expectDialog(name); // the ones that run as modal dialogs
        use(this->action(action.toLatin1().constData()));
        if (m_fix.prompt.dialogs.isEmpty()) {
            QWidget *window = nullptr;
            QTRY_VERIFY((window = shownWindow(name)));
            m_look.window(window, name, kindOf(window));
            window->close();
        }
        verifyEnglish();
    }

    // The windows of the main window's own area: the element monitor, the function-block
    // editor with its compile messages, the instruction list and the compare view.
    void areaWindows()
    {
        use(action("action1"));
        QVERIFY(m()->monitorDock && m()->monitorDock->isVisible());
        m_look.window(m()->monitorDock, QStringLiteral("QelementMoniter"), EnglishInspector::Modeless);
        // Its add-element dialog, and the keypad of that.
        expectDialog(QStringLiteral("QEleMoniterAddEle"), [this](QDialog *d) {
            expectDialog(QStringLiteral("QkeyDialog"));
            clickChild(d, QStringLiteral("pushButton"));
        });
        QVERIFY(clickChild(m()->monitorDock, QStringLiteral("AddElement")));
        m()->monitorDock->close();

        use(action("orderAction"));
        QTRY_VERIFY(m()->orderWindow);
        m_look.window(m()->orderWindow, QStringLiteral("QOrder"), EnglishInspector::Modeless);

        use(action("orderCompAction"));
        QTRY_VERIFY(m()->orderCompSubWindow);
        m_look.window(m()->orderCompSubWindow, QStringLiteral("QOrderCompDlg"), EnglishInspector::Modeless);
        use(action("ladderAction"));
        verifyEnglish();
    }

    // With the link monitoring, a double click on a row of the element monitor opens its write
    // dialog.
    void monitorWrite()
    {
        QUSBThread::sharedState().busy = true;
        use(action("action1"));
        QVERIFY(m()->monitorDock && m()->monitorDock->isVisible());
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(d->findChild<QLineEdit *>(QStringLiteral("nRegaddr")), QStringLiteral("D0"));
            clickChild(d, QStringLiteral("OK"));
        };
        QVERIFY(clickChild(m()->monitorDock, QStringLiteral("AddElement")));
        QVERIFY(clickChild(m()->monitorDock, QStringLiteral("StartMoniter")));
        auto *table = m()->monitorDock->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QVERIFY(table && table->rowCount() > 0);
        m_look.window(m()->monitorDock, QStringLiteral("QelementMoniter (monitoring)"),
                      EnglishInspector::Modeless);
        expectDialog(QStringLiteral("QWritePLCDlg"));
        const QPoint at = table->visualRect(table->model()->index(0, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_fix.prompt.dialogs.last().className, QStringLiteral("QWritePLCDlg"));
        QVERIFY(clickChild(m()->monitorDock, QStringLiteral("StopMoniter")));
        m()->monitorDock->close();
        verifyEnglish();
    }

    // Dialogs no command opens (the PLC setting window, the element find window, the
    // variable dialog), and the password prompt, which only a PLC holding a password shows:
    // looked at as they are built.
    void dialogsWithoutCommand()
    {
        QPLCSetting setting;
        setting.show();
        m_look.window(&setting, QStringLiteral("QPLCSetting"));
        QElementFind find;
        find.show();
        m_look.window(&find, QStringLiteral("QElementFind"));
        QVerSettingDlg variable(0, 0);
        variable.show();
        m_look.window(&variable, QStringLiteral("QVerSettingDlg"));
        QPassWordDlg password;
        password.show();
        m_look.window(&password, QStringLiteral("QPassWordDlg"));
        verifyEnglish();
    }

    // Dialogs opened from dialogs.
    void dialogsOfDialogs()
    {
        expectDialog(QStringLiteral("QNoteView"), [this](QDialog *d) {
            QVERIFY(clickChild(d, QStringLiteral("pushButton_2"))); // export
            QWidget *exportDialog = nullptr;
            QTRY_VERIFY((exportDialog = shownWindow(QStringLiteral("QExportDlg"))));
            m_look.window(exportDialog, QStringLiteral("QExportDlg"), kindOf(exportDialog));
            exportDialog->close();
        });
        use(action("action_ElemNote"));

        expectDialog(QStringLiteral("QTransferSetting"), [this](QDialog *d) {
            expectDialog(QStringLiteral("QCommTestDlg"));
            QVERIFY(clickChild(d, QStringLiteral("setComParameter")));
        });
        use(action("transferSetting"));

        expectDialog(QStringLiteral("QDownLoadDlg"), [this](QDialog *d) {
            expectDialog(QStringLiteral("QParameterSetting (download)"));
            QVERIFY(clickChild(d, QStringLiteral("configChange")));
        });
        use(action("PLCWrite"));
        QVERIFY(m_fix.prompt.dialogs.size() >= 2);
        verifyEnglish();
    }

    // The project tree's menus and the dialogs they open.
    void projectTree()
    {
        QTreeWidget *tree = m()->projectTree;
        QVERIFY(tree);
        m_fix.prompt.menuChoices << QString(); // the menu is looked at only
        rightClick(m()->programsItem);
        QCOMPARE(m_fix.prompt.menus.size(), 1);

        m_fix.prompt.menuChoices << entry("添加子程序");
        const int programs = int(m()->programWindows.size());
        rightClick(m()->programsItem);
        QTRY_COMPARE(m()->programWindows.size(), programs + 1);

        m_fix.prompt.menuChoices << entry("属性");
        expectDialog(QStringLiteral("QNewSubProDlg (properties)"));
        rightClick(m()->programItems.first());

        m_fix.prompt.menuChoices << entry("添加库函数");
        expectDialog(QStringLiteral("QLibFunDlg"));
        rightClick(m()->macroRootItem);

        m_fix.prompt.menuChoices << entry("添加表格");
        const int tables = m()->modbusRootItem->childCount();
        expectDialog(QStringLiteral("QModbusTableAddDlg"), [tables](QDialog *d) {
            retype(d->findChild<QLineEdit *>(QStringLiteral("sTableName")),
                   QStringLiteral("T%1").arg(tables + 1));
            clickChild(d, QStringLiteral("OK"));
        });
        rightClick(m()->modbusRootItem);
        QTRY_COMPARE(m()->modbusRootItem->childCount(), tables + 1);

        expectDialog(QStringLiteral("QModbusTableEditDlg"), [this](QDialog *d) {
            expectDialog(QStringLiteral("QModbusElemDlg"));
            QVERIFY(clickChild(d, QStringLiteral("Append")));
        });
        doubleClick(m()->modbusRootItem->child(0));

        m_fix.prompt.menuChoices << QString();
        rightClick(m()->modbusRootItem->child(0));

        expectDialog(QStringLiteral("QCODETABLE"));
        doubleClick(m()->varTableItem);
        expectDialog(QStringLiteral("QElemInit (tree)"));
        doubleClick(m()->elemInitItem);
        verifyEnglish();
    }

    // A function block: the editor's tab, the rename dialog, the export dialog.
    void functionBlocks()
    {
        m_fix.prompt.menuChoices << entry("添加函数功能块");
        rightClick(m()->macroRootItem);
        QTRY_VERIFY(m()->macroRootItem->childCount() > 0);
        QTRY_VERIFY(m()->macroEditWindow && m()->macroEditWindow->isVisible());
        m_look.window(m()->macroEditWindow, QStringLiteral("QMacroEdit"), EnglishInspector::Modeless);
        if (!m()->compileDock->isVisible())
            use(action("action_complie"));
        QTRY_VERIFY(m()->compileDock->isVisible());
        m_look.window(m()->compileDock, QStringLiteral("CompileMessages"), EnglishInspector::Modeless);

        m_fix.prompt.menuChoices << entry("修改函数名称");
        expectDialog(QStringLiteral("QMacroRename"));
        rightClick(m()->macroRootItem->child(0));

        m_fix.prompt.menuChoices << entry("导出当前函数");
        rightClick(m()->macroRootItem);
        QTRY_VERIFY(m()->exportDlg && m()->exportDlg->isVisible());
        m_look.window(m()->exportDlg, QStringLiteral("QExportDlg (function block)"), kindOf(m()->exportDlg));
        m()->exportDlg->close();
        use(action("ladderAction"));
        verifyEnglish();
    }

    // Boxes: the compile of F4 and its success box, the missing help file.
    void boxes()
    {
        use(action("action_ChangeToOrder"));
        use(action("help"));
        use(action("action_GraphTransform")); // its file chooser, cancelled
        use(action("openProject"));
        use(action("saveAs"));
        QVERIFY(!m_fix.prompt.asked.isEmpty());
        QVERIFY(!m_fix.prompt.choosersAsked.isEmpty());
        verifyEnglish();
    }

    // Windows open while the language menu switches: Chinese first, then English from the menu.
    void switchWithWindowsOpen()
    {
        if (EnglishInspector::chineseRun())
            QSKIP("a switch to English");
        // The windows that do not block the language menu: the element monitor, the function
        // block editor (there is one since functionBlocks()), the instruction list and the
        // element find/replace window.
        EnglishInspector::chinese();
        use(action("action1"));
        use(action("action_edit"));
        QTRY_VERIFY(m()->macroEditWindow && m()->macroEditWindow->isVisible());
        use(action("orderAction"));
        QTRY_VERIFY(m()->orderWindow);
        use(action("elementFind"));
        QWidget *find = nullptr;
        QTRY_VERIFY((find = shownWindow(QStringLiteral("QElementReplace"))));
        QCOMPARE(m()->projectDock->windowTitle(), QStringLiteral("工程管理"));

        pickFromMenu(m(), f().English);
        QVERIFY(f().English->isChecked());
        for (QWidget *w : {static_cast<QWidget *>(m()), find,
                           static_cast<QWidget *>(m()->monitorDock),
                           static_cast<QWidget *>(m()->macroEditWindow),
                           static_cast<QWidget *>(m()->orderWindow)}) {
            m_look.window(w, QString::fromLatin1(w->metaObject()->className())
                                 + QStringLiteral(" (switched open)"), EnglishInspector::Modeless);
        }
        QCOMPARE(m()->projectDock->windowTitle(), QStringLiteral("Project"));
        QCOMPARE(m()->clearWarningButton.text(), QStringLiteral("Clear error"));
        QCOMPARE(f().menu_9->title(), QStringLiteral("脉冲配置(&P)"));
        find->close();
        m()->monitorDock->close();
        use(action("ladderAction"));
        verifyEnglish();
    }

    // A project opened while English is on builds its tree in English, except the texts the
    // list keeps.
    void treeBuiltInEnglish()
    {
        if (EnglishInspector::chineseRun())
            QSKIP("a tree built in English");
        QVERIFY(m()->saveProjectFile(m_dir.filePath(QStringLiteral("P2.tvp"))));
        m_fix.prompt.chosen << QStringList{m_dir.filePath(QStringLiteral("P2.tvp"))};
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
        use(action("openProject"));
        QTRY_VERIFY(m()->projectItem);
        m_look.window(m(), QStringLiteral("MainWindow (project opened in English)"),
                      EnglishInspector::Modeless);
        verifyEnglish();
    }

    // The count of windows looked at, for the record.
    void windowsLookedAt()
    {
        qInfo("%d windows looked at in English: %s", int(m_look.inspected.size()),
              qPrintable(m_look.inspected.join(QStringLiteral(", "))));
        QVERIFY(m_look.inspected.size() >= 40);
    }
};

QTEST_MAIN(tst_english)
#include "tst_english.moc"

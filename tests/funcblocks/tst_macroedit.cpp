// The function-block editor window in the main window, worked by clicks offscreen: its compile
// with the real arm-none-eabi toolchain in a data root whose path holds a blank (the lines it
// lists for a good build, a compile error, a warning, a blank in the project name, duplicate
// names, a missing build folder), the compile-message button, the close button, the library
// and help buttons, closing the window from its title bar (also during a build), library
// blocks' read-only editors and the variable settings dialog. Pictures go to
// artefacts/funcblocks.

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileThread.h"
#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QMacroEdit.h"
#include "funcblocks/QVerSettingDlg.h"
#include "support/ScriptedPrompt.h"
#include "tests/TestArtefacts.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using ladder_test::ScriptedPrompt;

namespace {

struct Block
{
    QString name;
    QString source;
};

QString blockSource(const QString &name, const QString &body = QStringLiteral("  W[0] = W[1] + 1;"))
{
    return QStringLiteral("void %1(WORD W, BIT B)\n{\n%2\n}").arg(name, body);
}

QStringList listLines(const MainWindow *main)
{
    QStringList lines;
    for (int i = 0; i < main->compileMessageList->count(); ++i)
        lines << main->compileMessageList->item(i)->text();
    return lines;
}

bool writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return false;
    f.close();
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestMacroEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<MainWindow> m_main;
    QTreeWidget *m_tree = nullptr;

    QString temp() const { return m_root + QStringLiteral("/macro/temp"); }

    // The main window with its ladder window in the MDI area and a project tree; the editor
    // window opened on the blocks, one tab each.
    void openProject(const QVector<Block> &blocks, const QString &project = QStringLiteral("plant"))
    {
        m_main->projectName = project;
        for (const Block &b : blocks) {
            m_main->macroItems << new QTreeWidgetItem(m_main->macroRootItem, {b.name});
            m_main->macroRootItem->setExpanded(true);
            m_main->openMacroEditWindow();
            m_main->addMacroCodeTab(b.source);
        }
    }

    QMacroEdit *window() const { return m_main->macroEditWindow; }

    void click(int button)
    {
        QPushButton *b = window()->button(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // "编译" clicked; returns once the build has ended and its queued calls have run.
    void compile()
    {
        click(1);
        QVERIFY(QTest::qWaitFor([&] { return window()->compileThread->isFinished(); }, 120000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QString picture(QWidget *widget, const QString &name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const QString file = artefactDir(QStringLiteral("funcblocks")) + QLatin1Char('/') + name;
        return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc")).isEmpty(),
                 "the ARM toolchain is needed: scripts/install-deps.sh installs it");
        bindAddrcheckLibrary();
    }

    void init()
    {
        m_root = m_tmp.path() + QStringLiteral("/plc ide ") + QTest::currentTestFunction()
            + QLatin1Char('_') + QString::number(qHash(QString(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(temp()));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/macro/bin")));
        setDataRoot(m_root);
        g_functionBlocks.clear();
        g_libraryBlockPending = false;
        m_prompt = std::make_unique<ScriptedPrompt>();
        m_main = std::make_unique<MainWindow>();
        m_main->mdiArea = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_main->mdiArea);
        m_main->ladderSubWindow = m_main->mdiArea->addSubWindow(new QWidget);
        m_main->ladderSubWindow->setWindowTitle(QStringLiteral("梯形图"));
        m_main->projectDock = new QDockWidget(QStringLiteral("工程管理"), m_main.get());
        m_tree = new QTreeWidget(m_main->projectDock);
        m_tree->setHeaderHidden(true);
        m_main->projectDock->setWidget(m_tree);
        m_main->addDockWidget(Qt::LeftDockWidgetArea, m_main->projectDock);
        m_main->macroRootItem = new QTreeWidgetItem(m_tree, {QStringLiteral("函数功能块")});
        m_main->resize(1000, 700);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_prompt.reset();
        g_functionBlocks.clear();
        setDataRoot(QString());
    }

    // The window as the main window opens it: maximised sub-window, its tab widget is the main
    // window's, one tab and editor per block, the dock shown, the view actions switched.
    void opening()
    {
        openProject({{"Fun1", blockSource("Fun1")}, {"Fun2", blockSource("Fun2")}});
        QVERIFY(window());
        QCOMPARE(window()->windowTitle(), QStringLiteral("函数功能块编辑"));
        QVERIFY(m_main->macroSubWindow->isMaximized());
        QCOMPARE(m_main->macroTab->parentWidget(), window());
        QCOMPARE(m_main->macroTab->objectName(), QStringLiteral("tabWidget"));
        QCOMPARE(m_main->macroTab->count(), 2);
        QCOMPARE(m_main->macroTab->tabText(1), QStringLiteral("Fun2"));
        QCOMPARE(m_main->macroTab->currentIndex(), 1);
        QCOMPARE(m_main->macroEditors.size(), 2);
        QCOMPARE(m_main->macroTab->widget(0), m_main->macroEditors.at(0));
        QCOMPARE(m_main->macroEditors.at(0)->font().family(), QStringLiteral("Courier"));
        QCOMPARE(m_main->macroEditors.at(0)->tabStopDistance(), 32.0);
        QCOMPARE(m_main->macroEditors.at(0)->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(g_functionBlocks.size(), 2);
        QCOMPARE(g_functionBlocks.at(1).name, QStringLiteral("Fun2"));
        QCOMPARE(g_functionBlocks.at(1).isLibrary, 0);
        QVERIFY(m_main->compileDock->isVisible());
        QVERIFY(m_main->action_edit->isChecked());
        QVERIFY(m_main->action_complie->isChecked());
        QVERIFY(!m_main->ladderAction->isChecked());
        QStringList texts;
        for (int i = 0; i < 5; ++i)
            texts << window()->button(i)->text();
        QCOMPARE(texts, QStringList({"库函数", "编译", "编译信息", "帮助", "关闭"}));
        // A second opening makes nothing new.
        QMacroEdit *first = window();
        m_main->openMacroEditWindow();
        QCOMPARE(window(), first);
        QCOMPARE(m_main->mdiArea->subWindowList().size(), 2);
    }

    // What "编译" lists, built by the real toolchain.
    void compileLines_data()
    {
        QTest::addColumn<QVector<Block>>("blocks");
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("tempFolder");
        QTest::addColumn<QStringList>("head");      // the first lines
        QTest::addColumn<QString>("containing");    // the end of a line that must be there
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("image");

        const QVector<Block> good = {{"Fun1", blockSource("Fun1")}, {"Fun2", blockSource("Fun2")}};
        QTest::newRow("correct blocks")
            << good << "plant" << true << QStringList({"开始编译...", "0 errors", ""}) << ""
            << "编译成功!" << true;
        QTest::newRow("project name with a blank")
            << good << "my plant" << true
            << QStringList({"开始编译...", "警告：工程名包含空格,可能会导致函数功能块编译出错",
                            "0 errors", ""})
            << "" << "编译成功!" << true;
        QTest::newRow("syntax error")
            << QVector<Block>{{"Fun1", blockSource("Fun1", "  W[0] = 1")}} << "plant" << true
            << QStringList({"开始编译..."}) << "error: expected ';' before '}' token"
            << "编译失败!" << false;
        QTest::newRow("warning only")
            << QVector<Block>{{"Fun1", blockSource("Fun1", "  int unused;\n  W[0] = 1;")}}
            << "plant" << true << QStringList({"开始编译..."})
            << "warning: unused variable 'unused' [-Wunused-variable]" << "编译成功!" << true;
        QTest::newRow("duplicate names")
            << QVector<Block>{{"Fun1", blockSource("Fun1")}, {"Fun1", blockSource("Fun1")}}
            << "plant" << true
            << QStringList({"开始编译...", "有函数重名,请修改函数名称!"}) << "" << "编译失败!"
            << false;
        QTest::newRow("bad block name")
            << QVector<Block>{{"Fun 1", blockSource("Fun1")}} << "plant" << true
            << QStringList({"开始编译...", "函数名称无效: Fun 1"}) << "" << "编译失败!" << false;
        QTest::newRow("build folder missing")
            << good << "plant" << false
            << QStringList({"开始编译...", "警告-:打开错误文件失败！"})
            << "提示-:" + QDir::currentPath() + "/Marco/temp目录不存在！"
            << "提示-:<data root>/Marco/temp目录不存在！" << false;
    }

    void compileLines()
    {
        QFETCH(QVector<Block>, blocks);
        QFETCH(QString, project);
        QFETCH(bool, tempFolder);
        QFETCH(QStringList, head);
        QFETCH(QString, containing);
        QFETCH(QString, last);
        QFETCH(bool, image);

        if (!tempFolder)
            QVERIFY(QDir(temp()).removeRecursively());
        last.replace(QStringLiteral("<data root>"), m_root);
        openProject(blocks, project);
        m_main->compileMessageList->addItem(QStringLiteral("an older line"));
        compile();
        const QStringList lines = listLines(m_main.get());
        QCOMPARE(lines.mid(0, head.size()), head);
        if (!containing.isEmpty()) {
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
                return line.endsWith(containing);
            });
            QVERIFY2(found, qPrintable(lines.join('\n')));
        }
        QCOMPARE(lines.last(), last);
        // Tool prefixes are gone from every listed line.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("arm-none-eabi-gcc:")), qPrintable(line));
        QCOMPARE(QFileInfo::exists(macroImagePath(m_root, project)), image);
        if (tempFolder && QTest::currentDataTag() != QByteArray("duplicate names")) {
            QCOMPARE(QDir(temp()).entryList(QDir::Files), QStringList());
        }
    }

    // A build that lists the compiler's lines: the picture of the window and its dock.
    void pictureOfAFailedBuild()
    {
        openProject({{"Fun1", blockSource("Fun1", "  static int calls = 0; // 调用次数\n"
                                                   "  calls++;\n  W[0] = calls\n")},
                     {"Scale", blockSource("Scale", "  FW[0] = FW[1] * _PI;")}});
        m_main->macroTab->setCurrentIndex(0);
        compile();
        QCOMPARE(listLines(m_main.get()).last(), QStringLiteral("编译失败!"));
        QVERIFY(!picture(m_main.get(), QStringLiteral("macroedit_failed_build.png")).isEmpty());
        QVERIFY(!picture(m_main->compileDock, QStringLiteral("macroedit_dock.png")).isEmpty());
    }

    // The flags after "编译": 1 in every editor; a typed key clears that editor's flag.
    void compileSetsTheFlags()
    {
        openProject({{"Fun1", blockSource("Fun1")}, {"Fun2", blockSource("Fun2")}});
        compile();
        QCOMPARE(m_main->macroEditors.at(0)->compiled, 1);
        QCOMPARE(m_main->macroEditors.at(1)->compiled, 1);
        CodeEditor *editor = m_main->macroEditors.at(1);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->compiled, 0);
        QCOMPARE(m_main->macroEditors.at(0)->compiled, 1);
        QVERIFY(!picture(m_main.get(), QStringLiteral("macroedit_built.png")).isEmpty());
    }

    // "编译信息" twice: the dock goes and comes back, the action's check follows.
    void compileMessagesButton()
    {
        openProject({{"Fun1", blockSource("Fun1")}});
        QVERIFY(m_main->compileDock->isVisible());
        click(2);
        QVERIFY(m_main->compileDock->isHidden());
        QVERIFY(!m_main->action_complie->isChecked());
        click(2);
        QVERIFY(m_main->compileDock->isVisible());
        QVERIFY(m_main->action_complie->isChecked());
    }

    // "关闭": the ladder window in front, maximised; the editor window stays with its tabs.
    void closeButton()
    {
        openProject({{"Fun1", blockSource("Fun1")}, {"Fun2", blockSource("Fun2")}});
        click(4);
        QVERIFY(m_main->ladderSubWindow->isMaximized());
        QCOMPARE(m_main->mdiArea->activeSubWindow(), m_main->ladderSubWindow);
        QVERIFY(m_main->compileDock->isHidden());
        QVERIFY(m_main->ladderAction->isChecked());
        for (QAction *a : {m_main->action_edit, m_main->action_complie, m_main->orderAction,
                           m_main->orderCompAction})
            QVERIFY(!a->isChecked());
        QVERIFY(window());
        QCOMPARE(m_main->macroTab->count(), 2);
        QCOMPARE(m_main->macroEditors.size(), 2);
        QVERIFY(!picture(m_main.get(), QStringLiteral("macroedit_closed_to_ladder.png")).isEmpty());
    }

    // Closing the sub-window from its title bar: no tab widget, no editors, the dock hidden,
    // the ladder window back; the records stay.
    void closingTheSubWindow()
    {
        openProject({{"Fun1", blockSource("Fun1")}});
        QPointer<QMacroEdit> edit = window();
        QVERIFY(m_main->macroSubWindow->close());
        QTRY_VERIFY(edit.isNull());
        QVERIFY(!m_main->macroTab);
        QVERIFY(!m_main->macroEditWindow);
        QVERIFY(m_main->macroEditors.isEmpty());
        QVERIFY(m_main->compileDock->isHidden());
        QVERIFY(m_main->ladderAction->isChecked());
        QVERIFY(!m_main->action_edit->isChecked());
        QCOMPARE(g_functionBlocks.size(), 1);
        // Opened again, one tab per record.
        m_main->openMacroEditWindow();
        m_main->openMacroCodeTab(g_functionBlocks.at(0).source, 0);
        QCOMPARE(m_main->macroTab->count(), 1);
        QCOMPARE(m_main->macroTab->tabText(0), QStringLiteral("Fun1"));
    }

    // The window closes while its build runs (a stand-in compiler that sleeps): the build
    // ends on its own, its thread object then goes; the window's list receives nothing more.
    void closingDuringABuild()
    {
        const QString tools = m_root + QStringLiteral("/stand in");
        QVERIFY(QDir().mkpath(tools));
        QVERIFY(writeScript(tools + "/arm-none-eabi-gcc", "sleep 1\n"));
        QVERIFY(writeScript(tools + "/arm-none-eabi-objcopy", "exit 0\n"));
        QSettings(m_root + QStringLiteral("/default.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Macro/toolchainDir"), tools);
        openProject({{"Fun1", blockSource("Fun1")}});
        QPointer<CompileThread> thread = window()->compileThread;
        click(1);
        QVERIFY(thread->isRunning());
        QVERIFY(m_main->macroSubWindow->close());
        QTRY_VERIFY(!m_main->macroEditWindow);
        QVERIFY(thread);
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
        QCOMPARE(listLines(m_main.get()), QStringList({"开始编译..."}));
    }

    // "编译" again while the window's build runs: the list is cleared and the line added again,
    // but no second build starts (one result only). Stand-in tools that leave no image.
    void compileWhileBuilding()
    {
        const QString tools = m_root + QStringLiteral("/stand in");
        QVERIFY(QDir().mkpath(tools));
        QVERIFY(writeScript(tools + "/arm-none-eabi-gcc", "sleep 1\n"));
        QVERIFY(writeScript(tools + "/arm-none-eabi-objcopy", "exit 0\n"));
        QSettings(m_root + QStringLiteral("/default.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Macro/toolchainDir"), tools);
        openProject({{"Fun1", blockSource("Fun1")}});
        click(1);
        QVERIFY(window()->compileThread->isRunning());
        compile();
        QCOMPARE(listLines(m_main.get()),
                 QStringList({"开始编译...", "0 errors", "", "编译失败!"}));
    }

    // Closing the program while a build runs stops it: no image, no end signal, thread gone.
    void closingTheProgramStopsTheBuild()
    {
        const QString tools = m_root + QStringLiteral("/stand in");
        QVERIFY(QDir().mkpath(tools));
        QVERIFY(writeScript(tools + "/arm-none-eabi-gcc", "exec sleep 60\n"));
        QSettings(m_root + QStringLiteral("/default.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Macro/toolchainDir"), tools);
        openProject({{"Fun1", blockSource("Fun1")}});
        QPointer<CompileThread> thread = window()->compileThread;
        click(1);
        QElapsedTimer timer;
        timer.start();
        m_main.reset();
        QVERIFY(timer.elapsed() < 30000);
        QVERIFY(thread.isNull());
        QVERIFY(!QFileInfo::exists(macroImagePath(m_root, QStringLiteral("plant"))));
    }

    // "库函数" cancelled changes nothing; "帮助" without the help file warns.
    void libraryAndHelpButtons()
    {
        openProject({{"Fun1", blockSource("Fun1")}});
        click(0);
        QCOMPARE(m_prompt->dialogs.size(), 1);
        QCOMPARE(m_prompt->dialogs.at(0).className, QStringLiteral("QLibFunDlg"));
        QCOMPARE(m_prompt->dialogs.at(0).title, QStringLiteral("库函数"));
        QCOMPARE(m_prompt->dialogs.at(0).result, int(QDialog::Rejected));
        QCOMPARE(m_main->macroTab->count(), 1);
        QCOMPARE(g_functionBlocks.size(), 1);
        click(3);
        QCOMPARE(m_prompt->asked.size(), 1);
        QCOMPARE(m_prompt->asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_prompt->asked.at(0).text, QStringLiteral("未找到帮助文档！"));
    }

    // A library block: its editor is read-only without a cursor line, its record is marked,
    // and the flag is spent on that one editor.
    void libraryBlock()
    {
        m_main->projectName = QStringLiteral("plant");
        m_main->macroItems << new QTreeWidgetItem(m_main->macroRootItem, {QStringLiteral("CACI(圆面积的计算[整数])")});
        m_main->openMacroEditWindow();
        g_libraryBlockPending = true;
        m_main->addMacroCodeTab(QStringLiteral("void CACI( WORD W , BIT B )\n{\n  FW[2] = _PI * FW[0] * FW[0];\n}"));
        QVERIFY(!g_libraryBlockPending);
        QCOMPARE(g_functionBlocks.at(0).isLibrary, 1);
        QVERIFY(m_main->macroEditors.at(0)->isReadOnly());
        QVERIFY(m_main->macroEditors.at(0)->extraSelections().isEmpty());
        m_main->macroItems << new QTreeWidgetItem(m_main->macroRootItem, {QStringLiteral("Fun1")});
        m_main->addMacroCodeTab(blockSource("Fun1"));
        QVERIFY(!m_main->macroEditors.at(1)->isReadOnly());
        QCOMPARE(g_functionBlocks.at(1).isLibrary, 0);
        compile();
        QCOMPARE(listLines(m_main.get()).last(), QStringLiteral("编译成功!"));
    }

    // The variable settings dialog: K and H addresses and unknown ones are refused.
    void variableSettings_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("K constant") << "K10" << false;
        QTest::newRow("h constant") << "h5" << false;
        QTest::newRow("no operand") << "Q7" << false;
        QTest::newRow("D register") << "D100" << true;
    }

    void variableSettings()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QVERIFY2(g_pStrToAddr, "the address library is needed");
        g_functionBlocks = {FunctionBlockRecord{}};
        QVerSettingDlg dialog(0, -1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("变量设定"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.nameEdit, QStringLiteral("speed"));
        QTest::keyClicks(dialog.addressEdit, address);
        dialog.typeBox->setCurrentIndex(5);
        QPushButton *ok = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("确定"))
                ok = b;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (accepted) {
            QCOMPARE(g_functionBlocks.at(0).variables,
                     QVector<MacroVariable>({{5, QStringLiteral("speed"), address}}));
            QVERIFY(m_prompt->asked.isEmpty());
        } else {
            QCOMPARE(m_prompt->asked.size(), 1);
            QCOMPARE(m_prompt->asked.at(0).title, QStringLiteral("提示"));
            QCOMPARE(m_prompt->asked.at(0).text, QStringLiteral("地址输入错误！"));
            QVERIFY(g_functionBlocks.at(0).variables.isEmpty());
        }
    }
};

QTEST_MAIN(TestMacroEdit)
#include "tst_macroedit.moc"

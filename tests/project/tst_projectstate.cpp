// The project's saved flag and what it tells the host, the start state of a new main window,
// the PLC parameter defaults of a new project and the project-wide utilities of the window.

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include <unistd.h>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/SystemRegisterNotes.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "online/MonitorTables.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectModified.h"
#include "settings/PlcSettings.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Builds one rung in the fixture's text form: an LD:X000 contact in column 0, eight "-" cells for
// columns 1 to 8, then the given output in column 9. That is why every place expected in
// collectElemsByCode ends in ",9". Networks are joined by "\n\n" and the rows of one network by
// "\n".
QString rung(const QString &output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

// Creates or truncates the file and writes the single byte "x". It returns true only when both the
// open and the one-byte write succeed, so removeDirTree always meets non-empty files.
bool writeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

// Every test uses the fixture's one main window. cleanup resets the fixture and then empties the
// recorded host messages, so each test counts only the messages it causes.
class TestProjectState : public QObject
{
    Q_OBJECT

private slots:
    // The recording writer is installed before the fixture is set up, so any host message the main
    // window sends ends up in m_host. setUp explains a failure through error.
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        // Uninstalled at the end so that no writer is left pointing at m_host.
        HostLinkWriter::install(nullptr);
    }

    // reset runs before clear, so messages sent while resetting are also dropped and do not reach
    // the next test's counts.
    void cleanup()
    {
        m_fix.reset();
        m_host.clear();
    }

    // The function-block list is made non-empty first, so the later isEmpty check shows that
    // constructing a MainWindow empties it.
    void startStateOfNewWindow()
    {
        g_functionBlocks.resize(2);
        {
            // While it lives, the second window is g_mainWindow; when the block ends, its
            // destruction sets the global to nullptr.
            MainWindow fresh;
            QCOMPARE(g_mainWindow, &fresh);
            // A new window sets the auto-save interval to one minute.
            QCOMPARE(g_autoSaveMinutes, 1);
            // The built-in system-register notes: the D list, then the M list.
            QCOMPARE(g_systemRegNotes.size(), 2);
            // The D list has 57 rows and the M list has 73.
            QCOMPARE(g_systemRegNotes.at(0).rows.size(), 57);
            QCOMPARE(g_systemRegNotes.at(1).rows.size(), 73);
            QVERIFY(!fresh.isSaved);
            QVERIFY(fresh.ladderVisible);
            QVERIFY(!fresh.editProgramProperties);
            QVERIFY(!fresh.findState.searchStarted && !fresh.findState.searchFound
                    && !fresh.findState.replaceAllRunning);
            QVERIFY(fresh.findState.startProgramTitle.isEmpty());
            QCOMPARE(fresh.macroCounter, 0);
            QVERIFY(!fresh.treeClicked && !fresh.exportAllMacros && !fresh.compileFromHost);
            QVERIFY(fresh.programWindows.isEmpty() && fresh.programSubWindows.isEmpty());
            QVERIFY(fresh.programItems.isEmpty() && fresh.macroItems.isEmpty());
            QVERIFY(fresh.macroEditors.isEmpty() && fresh.modbusItems.isEmpty());
            QVERIFY(g_functionBlocks.isEmpty());
            // The save action is found by its object name and is enabled in a window whose project
            // has never been saved.
            QAction *save = fresh.findChild<QAction *>(QStringLiteral("save"));
            QVERIFY(save && save->isEnabled());
            QVERIFY(m_host.messages().isEmpty());

            // Not saved yet: marking modified tells the host nothing.
            fresh.setProjectSaved(false);
            QVERIFY(m_host.messages().isEmpty());
            QVERIFY(save->isEnabled());
        }
        // The destroyed window left the global empty. The fixture's window takes it back and its
        // modified handlers are installed again, so the later tests that rely on
        // markProjectModified reach it.
        QCOMPARE(g_mainWindow, nullptr);
        g_mainWindow = m_fix.main();
        m_fix.main()->installModifiedHandlers(true);
    }

    // A window destroyed while its undo stack holds steps (the user's close empties it first,
    // the destructor must not depend on that).
    void destroyedWithUndoSteps()
    {
        {
            MainWindow second;
            second.createProject(QStringLiteral("U1"));
            second.undoStack->push(new QUndoCommand(QStringLiteral("step")));
            second.undoStack->push(new QUndoCommand(QStringLiteral("another")));
            second.undoStack->undo();
            QCOMPARE(second.undoStack->count(), 2);
            second.setProjectSaved(true); // no start-up file
        }
        // As after startStateOfNewWindow, the global returns to the fixture's window, and its
        // handlers and transfer project are set up again.
        QCOMPARE(g_mainWindow, nullptr);
        g_mainWindow = m_fix.main();
        m_fix.main()->installModifiedHandlers(true);
        m_fix.main()->initTransferProject();
    }

    // Each letter is one setProjectSaved call. zel9 is the number of "ZEL9" messages expected: one
    // for each M that follows an S, never for a repeated M or for an M before any save. For
    // example, "SMMMMSM" sends after the first M that follows each S, so 2. Save stays enabled
    // unless the last call is S.
    void savedFlag_data()
    {
        QTest::addColumn<QString>("calls"); // S: setProjectSaved(true), M: (false)
        QTest::addColumn<int>("zel9");
        QTest::addColumn<bool>("saveEnabled");

        QTest::newRow("modified before any save") << "M" << 0 << true;
        QTest::newRow("two edits after a save") << "SMM" << 1 << true;
        QTest::newRow("save, edit, save, edit") << "SMSM" << 2 << true;
        QTest::newRow("saving sends nothing") << "SS" << 0 << false;
        QTest::newRow("saved again disables save") << "SMS" << 1 << false;
        QTest::newRow("edits without save in between") << "SMMMMSM" << 2 << true;
    }

    // resetProjectState runs first so that each row starts from the same state, whatever earlier
    // rows or tests left behind.
    void savedFlag()
    {
        QFETCH(QString, calls);
        QFETCH(int, zel9);
        QFETCH(bool, saveEnabled);
        MainWindow *main = m_fix.main();
        main->resetProjectState();
        for (QChar c : calls)
            main->setProjectSaved(c == QLatin1Char('S'));
        const QList<QByteArray> sent = m_host.messages();
        QCOMPARE(sent.size(), zel9);
        // Every message sent is exactly the four bytes "ZEL9"; nothing else reaches the host.
        for (const QByteArray &m : sent)
            QCOMPARE(m, QByteArray("ZEL9", 4));
        // The flag follows the last call: saved only when the sequence ends in S.
        QCOMPARE(main->isSaved, calls.endsWith(QLatin1Char('S')));
        QCOMPARE(main->saveAction->isEnabled(), saveEnabled);
    }

    // Three sources of change: the program model's mark, the monitor tables' mark, and text edits
    // in a code editor.
    void modifiedHandlersMarkTheProject_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("program model") << 0;
        QTest::newRow("monitor tables") << 1;
        QTest::newRow("code editor") << 2;
    }

    // Each source changes the project twice after a save. The single "ZEL9" expected shows that
    // the second change, made while the project is already modified, sends nothing more.
    void modifiedHandlersMarkTheProject()
    {
        QFETCH(int, source);
        MainWindow *main = m_fix.main();
        main->setProjectSaved(true);
        for (int i = 0; i < 2; ++i) {
            if (source == 0)
                markProjectModified();
            else if (source == 1)
                markMonitorProjectModified();
        }
        if (source == 2) {
            // The editor belongs to no window, yet its two text changes still mark the project
            // through the installed handlers.
            CodeEditor editor;
            editor.setPlainText(QStringLiteral("int a;"));
            editor.appendPlainText(QStringLiteral("int b;"));
        }
        QVERIFY(!main->isSaved);
        QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL9")});
    }

    // The button column holds the object names of the dialog's buttons. An empty name means the
    // dialog is left through close(), which is expected to give Rejected.
    void plcSettingsCommandMarksTheProject_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("确定") << QStringLiteral("ptn_over") << int(QDialog::Accepted);
        QTest::newRow("取消") << QStringLiteral("ptn_cancel") << int(QDialog::Rejected);
        QTest::newRow("close box") << QString() << int(QDialog::Rejected);
    }

    // "PLC设置": whichever way the dialog is left, a saved project becomes modified and the
    // host hears "ZEL9" once.
    void plcSettingsCommandMarksTheProject()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        MainWindow *main = m_fix.main();
        QVERIFY(main->systemSetting);
        QCOMPARE(main->systemSetting->text(), QStringLiteral("PLC设置"));
        main->setProjectSaved(true);
        // Cleared after the save, so that only messages caused by the command are counted.
        m_host.clear();
        // The driver acts on the dialog the action opens: it either closes it or clicks the named
        // button, and the QVERIFY fails the test if no such child exists.
        m_fix.prompt.drivers.append([button](QDialog *dialog) {
            if (button.isEmpty())
                dialog->close();
            else
                QVERIFY(clickChild(dialog, button));
        });
        main->enableProjectActions(true); // as while a project is open
        main->systemSetting->trigger();
        // Turned off again so that later tests meet the actions in their usual closed-project
        // state.
        main->enableProjectActions(false);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        // One dialog of class QParameterSetting, whose result matches the way it was left.
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QParameterSetting"));
        QCOMPARE(m_fix.prompt.dialogs.first().result, result);
        QVERIFY(!main->isSaved);
        QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL9")});
    }

    // Fields are first set away from their defaults, so each check below proves that
    // resetPlcSettings wrote that field rather than leaving a value from PlcSettings().
    void plcDefaults()
    {
        g_plcSettings = PlcSettings();
        g_plcSettings.keepMStart = 7;
        g_plcSettings.keepDStart = 9;
        g_plcSettings.uploadPassword = QStringLiteral("1234");
        g_plcSettings.expansionEnabled = 1;
        g_plcSettings.expansionModules[3].compensation = 2.5f;
        g_plcSettings.expansionModules[3].inputs[2].dRegister = 7;
        m_fix.main()->resetPlcSettings();
        const PlcSettings &s = g_plcSettings;
        // Both serial ports get the same defaults: baud index 1, station 1, timeout 20, and every
        // other index and the protocol 0.
        for (const SerialPortSettings *port : {&s.com0, &s.com1}) {
            QCOMPARE(port->baudIndex, quint8(1));
            QCOMPARE(port->dataBitsIndex, quint8(0));
            QCOMPARE(port->stopBitsIndex, quint8(0));
            QCOMPARE(port->parityIndex, quint8(0));
            QCOMPARE(port->protocol, quint8(0));
            QCOMPARE(port->bufferIndex, quint8(0));
            QCOMPARE(port->timeout, quint16(20));
            QCOMPARE(port->station, quint8(1));
        }
        QCOMPARE(s.uploadPasswordEnabled, quint8(0));
        QCOMPARE(s.filterEnabled, quint8(1));
        QCOMPARE(s.monitorPasswordEnabled, quint8(0));
        QCOMPARE(s.downloadPasswordEnabled, quint8(0));
        QCOMPARE(s.usbTimeout, quint16(50));
        QCOMPARE(s.filterTime, quint16(64));
        QVERIFY(s.uploadPassword.isEmpty() && s.downloadPassword.isEmpty()
                && s.monitorPassword.isEmpty());
        QCOMPARE(s.keepMLength, quint16(496));
        QCOMPARE(s.keepSLength, quint16(400));
        QCOMPARE(s.keepCLength, quint16(100));
        QCOMPARE(s.keepDLength, quint16(2032));
        // The record's owner resets the starts too: a start kept from another project could
        // put a range outside the new model's area.
        QCOMPARE(s.keepMStart, quint16(0));
        QCOMPARE(s.keepDStart, quint16(0));
        QCOMPARE(s.keepOnDownload, quint16(0));
        // Analog inputs default to D register 1000 and analog outputs to 2000, each disabled with
        // a digital range of 0 to 65535.
        for (const AnalogChannelSetting &c : s.analogInputs) {
            QCOMPARE(c.enabled, quint8(0));
            QCOMPARE(c.mode, quint8(0));
            QCOMPARE(c.digitalMax, quint16(65535));
            QCOMPARE(c.digitalMin, quint16(0));
            QCOMPARE(c.sampling, quint8(0));
            QCOMPARE(c.dRegister, quint16(1000));
        }
        for (const AnalogChannelSetting &c : s.analogOutputs) {
            QCOMPARE(c.enabled, quint8(0));
            QCOMPARE(c.digitalMax, quint16(65535));
            QCOMPARE(c.dRegister, quint16(2000));
        }
        QCOMPARE(s.expansionEnabled, quint8(0));
        // Every expansion module, including module 3 that was changed above, goes back to zeros
        // with four inputs and four outputs. Each of those channels defaults like an analog input,
        // with D register 1000.
        for (const ExpansionModuleSetting &m : s.expansionModules) {
            QCOMPARE(m.enabled, quint8(0));
            QCOMPARE(m.moduleKind, quint8(0));
            QCOMPARE(m.filterCoefficient, quint8(0));
            QCOMPARE(m.inputType, quint8(0));
            QCOMPARE(m.inputRange, quint8(0));
            QCOMPARE(m.compensation, 0.0f);
            QCOMPARE(m.filterTime, quint16(0));
            QCOMPARE(m.inputs.size(), 4);
            QCOMPARE(m.outputs.size(), 4);
            for (const auto *list : {&m.inputs, &m.outputs}) {
                for (const AnalogChannelSetting &c : *list) {
                    QCOMPARE(c.enabled, quint8(0));
                    QCOMPARE(c.mode, quint8(0));
                    QCOMPARE(c.digitalMax, quint16(65535));
                    QCOMPARE(c.digitalMin, quint16(0));
                    QCOMPARE(c.sampling, quint8(0));
                    QCOMPARE(c.dRegister, quint16(1000));
                }
            }
        }
        // Resetting the PLC parameters tells the host nothing.
        QVERIFY(m_host.messages().isEmpty());
    }

    // Clearing zeroes both the start address and the word count and empties the value bytes.
    void clearElemInitValues()
    {
        MainWindow *main = m_fix.main();
        main->elemInitData.startAddress = 100;
        main->elemInitData.wordCount = 4;
        main->elemInitData.values = QByteArray(8, 'a');
        main->clearElemInitValues();
        QCOMPARE(main->elemInitData.startAddress, quint16(0));
        QCOMPARE(main->elemInitData.wordCount, quint16(0));
        QVERIFY(main->elemInitData.values.isEmpty());
    }

    void collectElemsByCode()
    {
        // The main program has two networks, whose last cells are MBUS and CALLM. The subroutine
        // has three networks, ending in OUT, MBUS and a two-row network.
        const QString main = rung(QStringLiteral("MBUS:K1,K0,D10")) + QStringLiteral("\n\n")
            + rung(QStringLiteral("CALLM:K1,D0,D1"));
        // Third network: a second row holds the CALLM; the first row's output column is empty.
        const QString sub = rung(QStringLiteral("OUT:Y000")) + QStringLiteral("\n\n")
            + rung(QStringLiteral("MBUS:K1,K1,D10")) + QStringLiteral("\n\n")
            + QStringLiteral("LD:X001 . . . . . . . . .\n") + rung(QStringLiteral("CALLM:K2,D0,D1"));
        QString error;
        QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, main, QSize(1200, 800), &error), qPrintable(error));
        QVERIFY2(m_fix.openProgram(PLCPRG_SUBROUTINE, sub, QSize(1200, 800), &error), qPrintable(error));

        // Each place reads "window index:" followed by placeOf. For example, "1:2,1,9" is the cell
        // in the second window's network 2, row 1, column 9.
        const auto places = [this](int code) {
            QStringList out;
            for (const GraphIOElemBase *cell : m_fix.main()->collectElemsByCode(code))
                out << QString::number(m_fix.main()->programWindows.indexOf(windowOf(cell)))
                        + QLatin1Char(':') + EditorFixture::placeOf(cell);
            return out;
        };
        // Each code is found once in each program, in the order the expected lists give.
        QCOMPARE(places(10206), (QStringList{"0:1,0,9", "1:2,1,9"}));
        QCOMPARE(places(10400), (QStringList{"0:0,0,9", "1:1,0,9"}));
        // Only the output column is looked at.
        const int ldCode = m_fix.cell(0, 0, 0)->code();
        // The code of the LD contact in column 0 matches nothing, because only output cells are
        // collected.
        QCOMPARE(places(ldCode), QStringList());
    }

    // A dock and a monitor widget are made to see closeToolWindows delete them. The QPointers
    // become null only if the widgets really were deleted.
    void closeToolWindows()
    {
        MainWindow *main = m_fix.main();
        main->monitorDock = new QDockWidget(QStringLiteral("软元件监视"), main);
        main->elementMonitor = new QWidget(main->monitorDock);
        QPointer<QWidget> monitor = main->elementMonitor;
        QPointer<QDockWidget> dock = main->monitorDock;
        QListWidget messages;
        messages.addItems({QStringLiteral("a"), QStringLiteral("b")});
        main->compileMessageList = &messages;
        main->closeToolWindows();
        // Both widgets are gone and the window's members are cleared too, so no member still
        // points at them.
        QVERIFY(!monitor && !dock);
        QVERIFY(!main->elementMonitor && !main->monitorDock);
        // The compile message list is emptied but not deleted; it is a local object here.
        QCOMPARE(messages.count(), 0);
        main->closeToolWindows(); // nothing left to close
        // Reset because messages is destroyed when the test returns.
        main->compileMessageList = nullptr;
    }

    // The tree holds nested folders, hidden files and a hidden folder, plus a symbolic link to a
    // folder outside it. Removal empties top but keeps top itself.
    void removeDirTree()
    {
        QTemporaryDir root;
        QTemporaryDir outside;
        const QString top = root.path() + QStringLiteral("/top");
        QVERIFY(QDir().mkpath(top + QStringLiteral("/a/b/c")));
        QVERIFY(QDir().mkpath(top + QStringLiteral("/.hidden")));
        QVERIFY(writeFile(top + QStringLiteral("/f.txt")));
        QVERIFY(writeFile(top + QStringLiteral("/.h")));
        QVERIFY(writeFile(top + QStringLiteral("/a/b/c/g.txt")));
        QVERIFY(writeFile(top + QStringLiteral("/.hidden/x")));
        QVERIFY(writeFile(outside.path() + QStringLiteral("/keep.txt")));
        // The link points at a folder whose keep.txt must still exist afterwards.
        QVERIFY(QFile::link(outside.path(), top + QStringLiteral("/a/link")));

        QVERIFY(MainWindow::removeDirTree(top));
        QVERIFY(QFileInfo(top).isDir());
        QCOMPARE(QDir(top).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot),
                 QStringList());
        // The link went, never what it points at.
        QVERIFY(QFile::exists(outside.path() + QStringLiteral("/keep.txt")));

        // A path that does not exist counts as success.
        QVERIFY(MainWindow::removeDirTree(root.path() + QStringLiteral("/missing")));
    }

    void removeDirTreeStopsAtAFileItCannotList()
    {
        // Skipped when run as root, since permissions do not hold there.
        if (::geteuid() == 0)
            QSKIP("file permissions do not hold for root");
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/sub")));
        const QString locked = root.path() + QStringLiteral("/sub/locked");
        QVERIFY(writeFile(locked));
        // The file is made read-only for its owner; removeDirTree then returns false and leaves
        // the file in place.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
        QVERIFY(!MainWindow::removeDirTree(root.path()));
        QVERIFY(QFile::exists(locked));
        // Write permission is given back so that QTemporaryDir can delete the tree when it is
        // destroyed.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Both '/' and '\\' count as separators, even mixed in one path. A path ending in a separator
    // gives an empty name, and the suffix keeps its case.
    void fileNameOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "/home/u/p.tvp" << "p.tvp";
        QTest::newRow("backslashes") << "C:\\proj\\a.TVP" << "a.TVP";
        QTest::newRow("mixed") << "C:\\proj/sub\\b.tvp" << "b.tvp";
        QTest::newRow("bare name") << "a.tvp" << "a.tvp";
        QTest::newRow("ends with a separator") << "/home/u/" << "";
    }

    void fileNameOfPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(MainWindow::fileNameOfPath(path), name);
    }

private:
    // Finds the program window whose canvas owns the cell. It returns nullptr when there is none,
    // which indexOf above turns into -1.
    QLadderMain *windowOf(const GraphIOElemBase *cell) const
    {
        for (QLadderMain *w : m_fix.main()->programWindows) {
            if (w->canvas() == cell->canvas)
                return w;
        }
        return nullptr;
    }

    // Declared before m_fix, so the fixture is destroyed first while m_host still exists.
    RecordingHostLinkWriter m_host;
    EditorFixture m_fix;
};

QTEST_MAIN(TestProjectState)
#include "tst_projectstate.moc"

// The main window's editing commands on a shown main window with a project open, reached by
// their keys, menu entries and tool buttons: the twelve insert commands with their edit or advance follow-ups, the monitor-mode guards at both
// levels, no current program, the copy rule, the commands while the instruction list is shown,
// the comment-edit switch, vertical lines and wires, the zoom metrics and the operand-replace
// redo step.

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/GraphIOElemVar.h"
#include "editor/EditorClipboard.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/MainWindowDriver.h"

using namespace ladder_test;

namespace {

const QString kContacts = QStringLiteral("LD:X000 . . . . . . . . .\n\n"
                                         "LD:X001 - - - - - - - - OUT:Y001");

} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    MainWindow *main() const { return m_fix.main(); }
    QPaintrArea *canvas() const
    {
        return main()->currentProgram ? main()->currentProgram->canvas() : nullptr;
    }
    GraphIOElemBase *cell(int net, int row, int column) const
    {
        const LadNetworkNode *n = canvas()->ladder()->networkAt(net * 1000);
        const LineHeadNode *r = n ? n->rowAt(row) : nullptr;
        return r ? r->cellAt(column) : nullptr;
    }
    // A project with the main program holding `text`, the cursor on the cell.
    void openProject(const QString &text)
    {
        main()->createProject(QStringLiteral("P"));
        QVERIFY(canvas());
        QString error;
        QVERIFY2(setProgramText(canvas()->ladder(), text, &error), qPrintable(error));
        canvas()->updateCanvasHeight();
        main()->undoStack->clear();
        QCoreApplication::processEvents();
    }
    // A left click in the middle of the cell, as the user points at it.
    void clickCell(int net, int row, int column)
    {
        GraphIOElemBase *c = cell(net, row, column);
        QVERIFY(c);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(c->posX + c->drawWidth() / 2, c->posY + 10));
        QCOMPARE(canvas()->currentElement(), c);
    }
    // The form's action of that name as a user reaches it (shortcut, menu entry or tool
    // button) when it is enabled; a disabled one cannot be reached, so its slot is called to
    // show that the command guards itself too.
    void run(const char *action)
    {
        QAction *a = main()->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(a, action);
        if (a->isEnabled()) {
            useAction(main(), a);
            return;
        }
        const QByteArray name = QByteArray("on_") + action + QByteArray("_triggered");
        QVERIFY2(QMetaObject::invokeMethod(main(), name.constData()), name.constData());
    }
    void press(const QKeySequence &key)
    {
        activate(main());
        canvas()->setFocus();
        QTest::keyClick(canvas(), key[0].key(), key[0].keyboardModifiers());
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->resize(1300, 860);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    void cleanupTestCase() { main()->closeProjectData(); }
    void cleanup()
    {
        g_editMode = EDITMODE_WRITE;
        setDisplayMode(DISPLAY_NORMAL, main()->programLadders);
        main()->applyZoom(1.0f);
        main()->ladderVisible = true;
        m_fix.prompt.asked.clear();
        m_fix.prompt.parents.clear();
        m_fix.prompt.dialogs.clear();
        m_fix.prompt.drivers.clear();
    }

    void insertCommand_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("identifier");
        QTest::addColumn<bool>("edits");
        QTest::newRow("F2 open contact") << QKeySequence(Qt::Key_F2) << 51 << true;
        QTest::newRow("Shift+F2 immediate open") << QKeySequence(Qt::SHIFT | Qt::Key_F2) << 52 << true;
        QTest::newRow("F3 closed contact") << QKeySequence(Qt::Key_F3) << 53 << true;
        QTest::newRow("Shift+F3 immediate closed") << QKeySequence(Qt::SHIFT | Qt::Key_F3) << 54 << true;
        QTest::newRow("F5 rising edge") << QKeySequence(Qt::Key_F5) << 55 << true;
        QTest::newRow("F6 falling edge") << QKeySequence(Qt::Key_F6) << 56 << true;
        QTest::newRow("Shift+F5 MEP") << QKeySequence(Qt::SHIFT | Qt::Key_F5) << 57 << false;
        QTest::newRow("Shift+F6 MEF") << QKeySequence(Qt::SHIFT | Qt::Key_F6) << 58 << false;
        QTest::newRow("F7 INV") << QKeySequence(Qt::Key_F7) << 59 << false;
        QTest::newRow("F9 wire") << QKeySequence(Qt::Key_F9) << 100 << false;
        QTest::newRow("F8 coil") << QKeySequence(Qt::Key_F8) << 9651 << true;
        QTest::newRow("Shift+F8 immediate coil") << QKeySequence(Qt::SHIFT | Qt::Key_F8) << 9652 << true;
    }
    // The element of the identifier stands at the cursor; contacts and coils open their edit
    // dialog, the others put the cursor one cell on with no dialog.
    void insertCommand()
    {
        QFETCH(QKeySequence, key);
        QFETCH(int, identifier);
        QFETCH(bool, edits);
        openProject(kContacts);
        clickCell(0, 0, 1);
        press(key);
        GraphIOElemBase *placed = canvas()->placedElement;
        QVERIFY(placed);
        QCOMPARE(placed->elemType(), identifier / 50);
        QCOMPARE(m_fix.prompt.dialogs.size(), edits ? 1 : 0);
        if (!edits) {
            QCOMPARE(placed->column, 1);
            QCOMPARE(canvas()->currentElement(), cell(0, 0, 2));
        }
    }

    // An inversion before the output column hands the cursor to the coil.
    void advanceToOutputColumn()
    {
        openProject(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000"));
        clickCell(0, 0, 8);
        run("action_ResultAnti");
        GraphIOElemBase *placed = canvas()->placedElement;
        QVERIFY(placed);
        QCOMPARE(placed->column, 8);
        QCOMPARE(canvas()->currentElement(), cell(0, 0, 9));
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
    }

    // F9 is refused by the main window, F2 by the canvas: the same warning, nothing placed.
    void monitorMode()
    {
        openProject(kContacts);
        clickCell(0, 0, 1);
        const QString before = programText(canvas()->ladder());
        g_editMode |= EDITMODE_MONITOR;
        for (const QKeySequence &key : {QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_F2),
                                        QKeySequence(Qt::Key_F10), QKeySequence(Qt::SHIFT | Qt::Key_F10),
                                        QKeySequence(Qt::SHIFT | Qt::Key_F9)}) {
            m_fix.prompt.asked.clear();
            main()->isSaved = true;
            press(key);
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
            QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("监视模式,不可进行此操作"));
            QVERIFY(main()->isSaved);
        }
        QCOMPARE(m_fix.prompt.parents.first(), static_cast<QWidget *>(main()));
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        QCOMPARE(programText(canvas()->ladder()), before);
    }

    // Without a current program every command does nothing and nothing fails; the comment
    // switch still switches the modes.
    void noCurrentProgram()
    {
        openProject(kContacts);
        QLadderMain *kept = main()->currentProgram;
        main()->currentProgram = nullptr;
        for (const char *slot :
             {"createOpenElem", "createcloseElem", "createcoilElem", "on_underlined_triggered",
              "on_action_ResultAnti_triggered", "on_action_DelelteLine_triggered",
              "on_action_InsertLine_triggered", "on_action_triggered", "on_action_2_triggered",
              "on_action_3_triggered", "on_action_NetWorkDelete_triggered",
              "on_action_NetWorkInsert_triggered", "on_copy_triggered", "on_cut_triggered",
              "on_paste_triggered", "on_drawVerticalLine_triggered",
              "on_deleteVerticalLine_triggered", "on_deleteDash_triggered",
              "on_Normal_cursor_triggered", "on_upToLowDisplay_triggered"}) {
            QVERIFY2(QMetaObject::invokeMethod(main(), slot), slot);
        }
        MainWindow::repaintCurrentProgram();
        main()->gotoElementAt(QPoint(30, 70));
        main()->on_action_Note_Edit_triggered();
        QVERIFY(g_editMode & EDITMODE_COMMENT);
        main()->on_action_Note_Edit_triggered();
        QCOMPARE(g_editMode, int(EDITMODE_WRITE));
        main()->makeProgramCurrent(kept);
        QCOMPARE(main()->undoStack->count(), 0);
        QVERIFY(m_fix.prompt.asked.isEmpty());
    }

    void copyRule_data()
    {
        QTest::addColumn<int>("cursorX");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<int>("kind");
        const QRect none = QPaintrArea::corners(-2, -2, -2, -2);
        // -1: nothing copied (the network copy with no network selected).
        QTest::newRow("margin, no selection: networks") << 5 << none << -1;
        QTest::newRow("x 19, selection: networks") << 19 << QPaintrArea::corners(20, 35, 1000, 240) << int(EditorClipboard::Networks);
        QTest::newRow("x 20: cells") << 20 << none << int(EditorClipboard::Cells);
        QTest::newRow("on a cell, inverted selection: cells") << 122 << QPaintrArea::corners(224, 65, 20, 65) << int(EditorClipboard::Cells);
    }
    void copyRule()
    {
        QFETCH(int, cursorX);
        QFETCH(QRect, selection);
        QFETCH(int, kind);
        openProject(kContacts);
        clickCell(0, 0, 0);
        canvas()->cursorPos.setX(cursorX);
        canvas()->cellSelection = selection;
        EditorClipboard::setPayload(QByteArray());
        run("copy");
        const QByteArray bytes = EditorClipboard::payload();
        QCOMPARE(bytes.isEmpty() ? -1 : int(bytes.at(0)), kind);
    }

    // While the instruction list is shown only "向前插入" still acts on the hidden ladder.
    void instructionListShown()
    {
        openProject(kContacts);
        clickCell(0, 0, 0);
        EditorClipboard::setPayload(QByteArray());
        main()->ladderVisible = false;
        for (const char *action : {"action_DelelteLine", "action_InsertLine", "action_NetWorkInsert",
                                   "action_NetWorkDelete", "copy", "cut", "paste"})
            run(action);
        QCOMPARE(main()->undoStack->count(), 0);
        QVERIFY(EditorClipboard::payload().isEmpty());
        run("action");
        QCOMPARE(main()->undoStack->count(), 1);
    }

    // Twice: write mode, normal display and the normal row height again; nothing modified.
    // Both ways every program window's canvas takes the height of its program's rows, the
    // shown one and the others alike.
    void commentEditSwitch()
    {
        openProject(kContacts);
        clickCell(0, 0, 0);
        main()->isSaved = true;
        QCOMPARE(main()->programWindows.size(), 3);
        const auto heightsFollow = [this] {
            for (QLadderMain *w : std::as_const(main()->programWindows)) {
                int height = 0;
                for (const LadNetworkNode *net : w->canvas()->ladder()->networks())
                    height += net->height;
                if (w->canvas()->canvasHeight != height + 10 * int(g_cellWidth))
                    return false;
            }
            return true;
        };
        run("action_Note_Edit");
        QCOMPARE(g_editMode, int(EDITMODE_COMMENT));
        QCOMPARE(g_displayMode, int(DISPLAY_COMMENT));
        QCOMPARE(int(g_cellHeight), int(g_commentRowHeight));
        QCOMPARE(canvas()->currentFrame.height(), int(g_commentRowHeight));
        QVERIFY(heightsFollow());
        run("action_Note_Edit");
        QCOMPARE(g_editMode, int(EDITMODE_WRITE));
        QCOMPARE(g_displayMode, int(DISPLAY_NORMAL));
        QCOMPARE(int(g_cellHeight), int(g_rowHeight));
        QVERIFY(heightsFollow());
        QVERIFY(main()->isSaved);
    }

    void verticalLines()
    {
        openProject(QStringLiteral("LD:X000 LDI:X001 - - - - - - - OUT:Y000\n"
                                   ".       LD:X002  . . . . . . . ."));
        clickCell(0, 0, 1);
        run("drawVerticalLine");
        QVERIFY(cell(0, 0, 1)->downElem);
        QCOMPARE(main()->undoStack->count(), 1);
        clickCell(0, 0, 1);
        main()->isSaved = true;
        run("deleteVerticalLine");
        QVERIFY(!cell(0, 0, 1)->downElem);
        QVERIFY(!main()->isSaved);
        // No line below: the project is marked all the same.
        clickCell(0, 0, 1);
        main()->isSaved = true;
        run("deleteVerticalLine");
        QVERIFY(!main()->isSaved);
    }

    void deleteWire_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<bool>("removed");
        QTest::newRow("wire: emptied, right current") << QStringLiteral("LD:X000 - - . . . . . . .") << 1 << 2 << true;
        QTest::newRow("contact: kept, right current") << QStringLiteral("LD:X000 - - . . . . . . .") << 0 << 1 << false;
        QTest::newRow("coil in the last column stays") << QStringLiteral("LD:X001 - - - - - - - - OUT:Y001") << 9 << 9 << false;
    }
    void deleteWire()
    {
        QFETCH(QString, program);
        QFETCH(int, column);
        QFETCH(int, currentAfter);
        QFETCH(bool, removed);
        openProject(program);
        clickCell(0, 0, column);
        const int type = cell(0, 0, column)->elemType();
        main()->isSaved = true;
        run("deleteDash");
        QCOMPARE(main()->undoStack->count(), removed ? 1 : 0);
        QCOMPARE(cell(0, 0, column)->elemType() != type, removed);
        QCOMPARE(canvas()->currentElement()->column, currentAfter);
        QVERIFY(!main()->isSaved);
    }

    void applyZoomMetrics()
    {
        openProject(kContacts);
        main()->applyZoom(1.0f);
        QCOMPARE(int(g_cellWidth), 102);
        QCOMPARE(int(g_cellHeight), 90);
        main()->on_action_Note_Edit_triggered(); // comment editing and comment display
        main()->applyZoom(1.0f);
        QCOMPARE(int(g_cellHeight), 189);
        main()->on_action_Note_Edit_triggered();
        main()->applyZoom(1.2f);
        QCOMPARE(int(g_cellWidth), 122);
        QCOMPARE(int(g_cellHeight), 108);
        QCOMPARE(cell(1, 0, 1)->posX, 20 + 122);
    }

    // The redo step does nothing while its command is being pushed, later it puts the
    // operands in, shows the program's tab and makes the element current.
    void operandReplaceRedo()
    {
        openProject(kContacts);
        GraphIOElemBase *contact = cell(1, 0, 0);
        QVector<stGraphIOElemVar> operands = contact->operands();
        QVERIFY(!operands.isEmpty());
        const QVector<stGraphIOElemVar> old = operands;
        operands[0].nAddr = 7;
        canvas()->pushGuard = true;
        main()->replaceElemOperands(main()->currentProgram, contact, operands);
        canvas()->pushGuard = false;
        QCOMPARE(contact->operands().first().nAddr, old.first().nAddr);
        clickCell(0, 0, 0);
        main()->replaceElemOperands(main()->currentProgram, contact, operands);
        QCOMPARE(contact->operands().first().nAddr, 7);
        QCOMPARE(canvas()->currentElement(), contact);
        QCOMPARE(main()->programTab->currentWidget(), main()->currentProgram);
    }

    void gotoElement()
    {
        openProject(kContacts);
        GraphIOElemBase *target = cell(1, 0, 9);
        QSignalSpy spy(main(), &MainWindow::scrollmove);
        const QPoint at(target->posX + 5, target->posY + 5);
        main()->gotoElementAt(at);
        QCOMPARE(canvas()->currentElement(), target);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toPoint(), at);
    }
};

QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"

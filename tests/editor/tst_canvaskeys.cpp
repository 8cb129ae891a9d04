// The canvas's keys as a user presses them, in write and monitor mode: one table of key to
// effect (cursor, undo steps, the program), Tab kept by the canvas, Ctrl+A, the wire toggles
// run cell by cell, letters opening the instruction entry (for a stand-in on an occupied
// cell), Delete after a click in the project tree, Delete of networks or cells by the
// selection, and F1 topics. The context menu by right click: its entries, shortcuts, check
// mark and enabling with no selection, cells, a whole network, monitor mode and a foreign
// clipboard, and an entry picked from it. A picture of the open menu goes to
// artefacts/editor/.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "app/HelpTopic.h"
#include "app/MainWindow.h"
#include "app/ProgramLauncher.h"
#include "common/CellMetrics.h"
#include "editor/EditorClipboard.h"
#include "editor/QLDInputDlg.h"
#include "editor/QLadderMain.h"
#include "editor/TLineEdit.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

// Three networks, one per blank-line-separated block, ten cells a row; a place "n,r,c" names
// network n, row r, column c, so 0,1,1 is LD:X002, 1,0,1 the W>=:D0,K5 compare and 2,0,9 the TON.
// A leading | on a token marks a vertical link at that cell.
const QString kProgram = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    ".       LD:X002   . . . . . . . .\n\n"
    "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
    "LD:X003 - - - - - - - - TON:TV5,K100");

} // namespace

class TestCanvasKeys : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    // Returns null when the program doesn't open; every test checks this with QVERIFY before using
    // the canvas.
    QPaintrArea *open(const QString &text = kProgram)
    {
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, text);
        if (w)
            m_fix.main()->setProjectSaved(true);
        return w ? w->canvas() : nullptr;
    }
    // The place must hold three comma-separated integers, as in "0,1,3"; fewer fields would index
    // past the end of the split list.
    void click(const QString &place)
    {
        const QStringList p = place.split(',');
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier,
                          m_fix.cellPoint(p[0].toInt(), p[1].toInt(), p[2].toInt()));
    }
    // Sends the key straight to the canvas, so the result doesn't depend on which widget has
    // focus.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(m_fix.canvas(), Qt::Key(k), mods);
    }
    // Gives the current cell in the same "n,r,c" form that click() takes, so both can be compared
    // directly with the table's strings.
    QString cursor() const { return EditorFixture::placeOf(m_fix.canvas()->currentElement()); }
    // The main window's undo stack; its count is the number of edits a key made, since each test
    // starts from a reset fixture.
    QUndoStack *stack() const { return m_fix.main()->undoStack; }
    // A right click at the cell: the press, then the menu request the window system sends.
    void rightClick(const QPoint &pos)
    {
        QPaintrArea *canvas = m_fix.canvas();
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, pos);
        // The event carries both the local and the global position; sendEvent delivers it at once,
        // so the menu has been built and handled when rightClick returns.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, canvas->mapToGlobal(pos));
        QApplication::sendEvent(canvas, &event);
    }
    // The last menu's entries: "text=1" enabled, "text=0" disabled; submenus' entries follow
    // their title as "title/entry".
    QStringList menuEntries() const
    {
        QStringList list;
        // contextMenu holds the menu the canvas built last; when none was built the list stays
        // empty.
        const QMenu *menu = m_fix.canvas()->contextMenu;
        if (!menu)
            return list;
        for (const QAction *a : menu->actions()) {
            // Separators appear as "-" so the list lines up with the expected order in menu().
            if (a->isSeparator()) {
                list << QStringLiteral("-");
                continue;
            }
            list << a->text() + (a->isEnabled() ? "=1" : "=0");
            // Only one level of submenus is walked; each submenu entry carries its own enabled
            // flag.
            if (a->menu()) {
                for (const QAction *s : a->menu()->actions())
                    list << a->text() + "/" + s->text() + (s->isEnabled() ? "=1" : "=0");
            }
        }
        return list;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Sets up the fixture once for all tests; on failure the fixture's error text becomes the
        // failure message.
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup()
    {
        // Runs after every test and every data row; clearing the system clipboard keeps a
        // plain-text or editor payload from one menu row out of the next.
        m_fix.reset();
        QGuiApplication::clipboard()->clear();
    }

    void keys_data()
    {
        // The key and its modifiers are stored as int so Qt's enums fit the data columns; keys()
        // casts them back.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("net0");   // network 0 afterwards; "" unchanged

        // Modifier combinations held as int to match the "mods" column.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        const int both = Qt::ControlModifier | Qt::ShiftModifier;
        // Row 0 as loaded; rows that change only row 1 reuse it for their expected network text.
        const QString row0 = QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n");
        QTest::newRow("Right") << int(Qt::Key_Right) << none << false << "0,0,0" << "0,0,1" << 0 << "";
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false << "0,0,1" << "0,0,0" << 0 << "";
        QTest::newRow("Down") << int(Qt::Key_Down) << none << false << "0,0,1" << "0,1,1" << 0 << "";
        QTest::newRow("Up") << int(Qt::Key_Up) << none << false << "0,1,1" << "0,0,1" << 0 << "";
        // From the empty cell right of LD:X002 a wire is drawn at column 2 and the cursor moves to
        // column 3, as one undo step.
        QTest::newRow("Ctrl+Right on an empty cell draws a wire") << int(Qt::Key_Right) << ctrl
            << false << "0,1,2" << "0,1,3" << 1 << row0 + ". LD:X002 - . . . . . . .";
        QTest::newRow("Ctrl+Left draws into the cell on the left") << int(Qt::Key_Left) << ctrl
            << false << "0,1,3" << "0,1,2" << 1 << row0 + ". LD:X002 - . . . . . . .";
        // Column 3 of row 0 already holds a wire, so the same key clears it to "." and still moves
        // right to 0,0,4.
        QTest::newRow("Ctrl+Right over a wire removes it") << int(Qt::Key_Right) << ctrl << false
            << "0,0,3" << "0,0,4" << 1
            << "LD:X000 |LDI:X001 - . - - - - - OUT:Y000\n. LD:X002 . . . . . . . .";
        // A contact is neither drawn over nor removed: the cursor moves and no undo step is made.
        QTest::newRow("Ctrl+Right on a contact moves on") << int(Qt::Key_Right) << ctrl << false
            << "0,0,0" << "0,0,1" << 0 << "";
        // Inserting column 0 shifts each row right by one; row 0 takes a wire at the front and
        // drops one of its seven wires, so OUT:Y000 stays in column 9 and the cursor follows its
        // cell to 0,1,1.
        QTest::newRow("Ctrl+Insert inserts a column") << int(Qt::Key_Insert) << ctrl << false
            << "0,1,0" << "0,1,1" << 1
            << "- LD:X000 |LDI:X001 - - - - - - OUT:Y000\n. . LD:X002 . . . . . . .";
        // Removing column 0 drops LD:X000; row 0 gains a wire before OUT:Y000 to keep ten cells,
        // and row 1 shifts left so LD:X002 lands in column 0.
        QTest::newRow("Ctrl+Delete removes a column") << int(Qt::Key_Delete) << ctrl << false
            << "0,0,0" << "0,0,0" << 1
            << "|LDI:X001 - - - - - - - - OUT:Y000\nLD:X002 . . . . . . . . ."; // X002 stays parallel
        // From 0,0,2 a link is drawn down into row 1, shown as "|-" in column 2, and the cursor
        // moves to 0,1,2.
        QTest::newRow("Ctrl+Down draws a link") << int(Qt::Key_Down) << ctrl << false
            << "0,0,2" << "0,1,2" << 1
            << "LD:X000 |LDI:X001 |- - - - - - - OUT:Y000\n. LD:X002 . . . . . . . .";
        QTest::newRow("Ctrl+C does nothing") << int(Qt::Key_C) << ctrl << false << "0,0,0"
            << "0,0,0" << 0 << "";
        // The empty row goes in above row 0, so the cursor keeps its cell, which is now 0,1,4.
        QTest::newRow("Shift+Insert inserts a row") << int(Qt::Key_Insert) << shift << false
            << "0,0,4" << "0,1,4" << 1
            << ". . . . . . . . . .\n" + row0 + ". LD:X002 . . . . . . . .";
        // With row 1 gone the parallel branch is gone too, so LDI:X001 loses its link mark and the
        // cursor moves up to 0,0,4.
        QTest::newRow("Shift+Delete deletes the row") << int(Qt::Key_Delete) << shift << false
            << "0,1,4" << "0,0,4" << 1 << "LD:X000 LDI:X001 - - - - - - - OUT:Y000";
        QTest::newRow("Shift+Right selects") << int(Qt::Key_Right) << shift << false << "0,0,0"
            << "0,0,1" << 0 << "";
        // The first network is deleted, so network 0 afterwards is the former network 1.
        QTest::newRow("Shift+F11 deletes the network") << int(Qt::Key_F11) << shift << false
            << "0,0,0" << "0,0,0" << 1 << "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2";
        // The new empty network comes before the current one and takes index 0; the cursor moves
        // to its first cell.
        QTest::newRow("F11 inserts a network") << int(Qt::Key_F11) << none << false << "0,0,3"
            << "0,0,0" << 1 << ". . . . . . . . . .";
        // The emptied cell stays in place as ".", keeping the row at ten cells.
        QTest::newRow("Delete empties the cell") << int(Qt::Key_Delete) << none << false
            << "0,1,1" << "0,1,1" << 1 << row0 + ". . . . . . . . . .";
        QTest::newRow("Ctrl+Shift+Right is a plain arrow") << int(Qt::Key_Right) << both << false
            << "0,1,2" << "0,1,3" << 0 << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << false << "0,0,2" << "0,0,2"
            << 0 << "";

        // In monitor mode each key below may move the cursor but edits nothing: no undo step and
        // the program text unchanged.
        QTest::newRow("monitor: Right") << int(Qt::Key_Right) << none << true << "0,0,0"
            << "0,0,1" << 0 << "";
        QTest::newRow("monitor: Ctrl+Right moves only") << int(Qt::Key_Right) << ctrl << true
            << "0,1,2" << "0,1,3" << 0 << "";
        QTest::newRow("monitor: Shift+Down moves only") << int(Qt::Key_Down) << shift << true
            << "0,0,1" << "0,1,1" << 0 << "";
        QTest::newRow("monitor: Delete") << int(Qt::Key_Delete) << none << true << "0,1,1"
            << "0,1,1" << 0 << "";
        QTest::newRow("monitor: F11") << int(Qt::Key_F11) << none << true << "0,0,0" << "0,0,0"
            << 0 << "";
        QTest::newRow("monitor: Ctrl+Insert") << int(Qt::Key_Insert) << ctrl << true << "0,0,0"
            << "0,0,0" << 0 << "";
        // A letter opens no entry dialog here; keys() checks that no dialog was recorded.
        QTest::newRow("monitor: letter") << int(Qt::Key_L) << none << true << "0,1,3" << "0,1,3"
            << 0 << "";
        QTest::newRow("monitor: Escape") << int(Qt::Key_Escape) << none << true << "0,0,0"
            << "0,0,0" << 0 << "";
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, monitor);
        QFETCH(QString, start);
        QFETCH(QString, cursor);
        QFETCH(int, steps);
        QFETCH(QString, net0);
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        // Whole-program text before the key, for rows whose net0 is empty.
        const QString before = programText(m_fix.program());
        // The click comes before any switch to monitor mode, so the start place is set the same
        // way in both modes.
        click(start);
        if (monitor)
            setEditMode(EDITMODE_MONITOR, false);
        this->key(key, Qt::KeyboardModifiers(mods));
        // setEditMode is a free function, so the mode outlives this canvas; restoring write mode
        // before the checks keeps later rows and tests in write mode even when a check fails.
        if (monitor)
            setEditMode(EDITMODE_WRITE, false);
        QCOMPARE(this->cursor(), cursor);
        QCOMPARE(stack()->count(), steps);
        // No key in the table may open a dialog.
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        // An empty net0 means the whole program is unchanged, not just network 0.
        if (net0.isEmpty())
            QCOMPARE(programText(m_fix.program()), before);
        else
            QCOMPARE(networkText(m_fix.program()->networkAt(0)),
                     networkText(programOf({net0})->networks().first()));
        LADDER_VERIFY_GRID(m_fix.program());
        // The cursor must still point into the program after edits that remove rows, columns or
        // networks.
        QVERIFY(canvas->inProgram(canvas->currentElement()));
    }

    // Tab and Shift+Tab never take the focus away from the canvas.
    void tabStays()
    {
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        click(QStringLiteral("0,0,0"));
        canvas->setFocus();
        // Focus arrives through the event loop, so the check waits for it.
        QTRY_VERIFY(canvas->hasFocus());
        key(Qt::Key_Tab);
        QVERIFY(canvas->hasFocus());
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(canvas->hasFocus());
        // Neither Tab nor Shift+Tab moves the cursor.
        QCOMPARE(cursor(), QStringLiteral("0,0,0"));
    }

    // Ctrl+A on three networks: from the first network's top-left corner to the right end of
    // the last row of the third.
    void selectAllKeys()
    {
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        // Starting in network 1 shows that Ctrl+A covers all networks, not only the current one.
        click(QStringLiteral("1,0,0"));
        key(Qt::Key_A, Qt::ControlModifier);
        const LadNetworkNode *first = m_fix.program()->networkAt(0);
        const GraphIOElemBase *last = m_fix.cell(2, 0, 9);
        // The far corner is the right edge of the TON cell (posX plus its drawn width) and the
        // bottom of its row (posY plus one cell height).
        QCOMPARE(canvas->cellSelection, QPaintrArea::corners(first->x, first->y,
                                                             last->posX + last->drawWidth(),
                                                             last->posY + int(g_cellHeight)));
    }

    // Ctrl+Right three times from an empty cell: three wires; Ctrl+Left three times back over
    // them removes them again.
    void wireRuns()
    {
        QPaintrArea *canvas = open(QStringLiteral(". . . . . . . . . ."));
        QVERIFY(canvas);
        click(QStringLiteral("0,0,2"));
        // Each Ctrl+Right wires the cell under the cursor and moves on: columns 2, 3 and 4 get
        // wires and the cursor ends at 5.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(networkText(m_fix.program()->networkAt(0)), QStringLiteral(". . - - - . . . . ."));
        QCOMPARE(cursor(), QStringLiteral("0,0,5"));
        // Each Ctrl+Left works on the cell to the left, so from column 5 it clears 4, then 3, then
        // 2, ending at 0,0,2.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(networkText(m_fix.program()->networkAt(0)), QStringLiteral(". . . . . . . . . ."));
        QCOMPARE(cursor(), QStringLiteral("0,0,2"));
        // Every toggle is its own undo step: three draws plus three removals.
        QCOMPARE(stack()->count(), 6);
    }

    void letters_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("standIn");
        // The places are an empty cell, a wire in row 0 and the LD:X002 contact.
        QTest::newRow("empty cell") << "0,1,3" << false;
        QTest::newRow("wire") << "0,0,4" << false;
        QTest::newRow("contact") << "0,1,1" << true;
    }

    // L opens the entry with that key; on an occupied cell the entry starts from an empty
    // stand-in and would replace the cell.
    void letters()
    {
        QFETCH(QString, place);
        QFETCH(bool, standIn);
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        click(place);
        GraphIOElemBase *cell = canvas->currentElement();
        QString typed;
        GraphIOElemBase *target = nullptr;
        // The driver runs when the dialog is shown; it records the dialog's target and the text
        // the letter put into the edit.
        m_fix.prompt.drivers << [&](QDialog *d) {
            auto *dialog = qobject_cast<QLDInputDlg *>(d);
            QVERIFY(dialog);
            target = dialog->targetElement();
            // Waits until the typed letter has reached the edit before reading it.
            QTRY_VERIFY(!dialog->eleEdit()->text().isEmpty());
            typed = dialog->eleEdit()->text();
        };
        key(Qt::Key_L);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QLDInputDlg"));
        // The first character is compared upper-cased, so the letter may arrive in either case.
        QCOMPARE(typed.left(1).toUpper(), QStringLiteral("L"));
        // In every row the dialog is aimed at the clicked cell.
        QCOMPARE(target, cell);
        Q_UNUSED(standIn);
        // Opening the entry commits nothing to the undo stack.
        QCOMPARE(stack()->count(), 0);
        // With Control among other modifiers, Z, Y and S open nothing.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
    }

    // Delete after a click in the tree: a function block is asked about and kept on No; a
    // subroutine goes through the program deletion, which asks its own question.
    void deleteAfterTreeClick()
    {
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        MainWindow *main = m_fix.main();
        // The tree's two groups as the project tree captions them.
        QTreeWidget tree;
        // The window's tree and group items are swapped for local ones here and put back at the
        // end.
        QTreeWidget *kept = main->projectTree;
        main->projectTree = &tree;
        auto *blocks = new QTreeWidgetItem(&tree, {MainWindow::tr("函数功能块")});
        auto *subs = new QTreeWidgetItem(&tree, {MainWindow::tr("子程序")});
        auto *block = new QTreeWidgetItem(blocks, {QStringLiteral("FB1")});
        auto *sub = new QTreeWidgetItem(subs, {QStringLiteral("SBR_9(SBR9)")});
        // The rule knows the groups by item.
        QTreeWidgetItem *keptBlocks = main->macroRootItem;
        QTreeWidgetItem *keptSubs = main->subGroupItem;
        main->macroRootItem = blocks;
        main->subGroupItem = subs;
        click(QStringLiteral("0,0,0"));
        const QString before = programText(m_fix.program());

        main->projectTree->setCurrentItem(block);
        main->treeClicked = true;
        // Answers are queued before the key; the prompt fixture hands out one per question, in
        // order.
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
        key(Qt::Key_Delete);
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("是否删除函数功能块?"));
        QCOMPARE(m_fix.prompt.asked.at(0).standardButtons, QMessageBox::Yes | QMessageBox::No);
        // The question is parented to the canvas.
        QCOMPARE(m_fix.prompt.parents.at(0), canvas);

        main->projectTree->setCurrentItem(sub);
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
        key(Qt::Key_Delete);
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        // For a subroutine the question names the tree item's caption.
        QCOMPARE(m_fix.prompt.asked.at(1).text, QStringLiteral("您确定删除程序 SBR_9(SBR9) ？"));
        // Both questions were answered No, so the program and the undo stack stay untouched.
        QCOMPARE(programText(m_fix.program()), before);
        QCOMPARE(stack()->count(), 0);
        main->projectTree = kept;
        main->macroRootItem = keptBlocks;
        main->subGroupItem = keptSubs;
    }

    // Delete with a selection over a network's top edge takes whole networks; inside one
    // network it takes the cells.
    void deleteBySelection()
    {
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        click(QStringLiteral("0,0,1"));
        // Shift+Down from LDI:X001 extends the selection down to LD:X002, a selection inside
        // network 0.
        key(Qt::Key_Down, Qt::ShiftModifier);
        key(Qt::Key_Delete);
        // Both cells are emptied; with LDI:X001 gone its link mark goes too, and the network count
        // stays at 3.
        QCOMPARE(networkText(m_fix.program()->networkAt(0)),
                 networkText(programOf({QStringLiteral("LD:X000 . - - - - - - - OUT:Y000\n"
                                                       ". . . . . . . . . .")})->networks().first()));
        QCOMPARE(m_fix.program()->networkCount, 3);
        const LadNetworkNode *n1 = m_fix.program()->networkAt(1000);
        click(QStringLiteral("0,1,0"));
        // The rectangle runs from 30 above n1's top to 40 below it, so it crosses the network's
        // top edge and the whole network is taken.
        canvas->cellSelection = QPaintrArea::corners(20, n1->y - 30, 300, n1->y + 40);
        key(Qt::Key_Delete);
        QCOMPARE(m_fix.program()->networkCount, 2);
        // One undo step for each Delete.
        QCOMPARE(stack()->count(), 2);
    }

    void helpKey_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("topic"); // "" the start page
        QTest::newRow("empty cell: general help") << "0,1,4" << "";
        // 1,0,1 is the W>=:D0,K5 compare contact.
        QTest::newRow("compare contact: its operator") << "1,0,1" << "CMPOP_GE";
    }

    // F1 with the help file present and a CHM viewer on the path: the viewer gets the topic of
    // the cell (none for the general help); without the file, the warning.
    void helpKey()
    {
        QFETCH(QString, place);
        QFETCH(QString, topic);
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        // An empty file marked executable, named kchmviewer, placed in a temporary directory so
        // that a lookup on PATH finds it.
        QFile viewer(bin.filePath(QStringLiteral("kchmviewer")));
        QVERIFY(viewer.open(QIODevice::WriteOnly));
        viewer.close();
        viewer.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        const QByteArray path = qgetenv("PATH");
        // PATH is set to just that directory.
        qputenv("PATH", bin.path().toLocal8Bit());
        QFile help(helpFilePath());
        // The help file is created only when it is missing; madeHelp records this so the test
        // removes only what it made and checks the missing-file warning only then.
        const bool madeHelp = !help.exists() && help.open(QIODevice::WriteOnly);
        help.close();
        RecordingLauncher launcher;
        // The installed launcher records each program start instead of running it; the test reads
        // the recorded starts below.
        ProgramLauncher::install(&launcher);
        click(place);
        key(Qt::Key_F1);
        // The launcher and PATH are put back before any comparison, so a failing check doesn't
        // leave them changed.
        ProgramLauncher::install(nullptr);
        qputenv("PATH", path);
        if (madeHelp)
            QFile::remove(helpFilePath());
        QCOMPARE(launcher.starts.size(), 1);
        // Arguments joined with spaces, so the topic page can be found as one substring.
        const QString args = launcher.starts.first().arguments.join(' ');
        if (topic.isEmpty())
            QVERIFY2(!args.contains("-showPage"), qPrintable(args));
        else
            QVERIFY2(args.contains("-showPage /CMPOP_GE.htm"), qPrintable(args));
        if (madeHelp) {
            // With the file just removed, F1 gives the warning; value(0) yields an empty entry
            // rather than failing when nothing was asked.
            key(Qt::Key_F1);
            QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("未找到帮助文档！"));
        }
        QVERIFY(canvas);
    }

    void menu_data()
    {
        QTest::addColumn<QString>("selection"); // "" none, "cells", "network"
        // editorData chooses between an editor cell payload and plain text on the clipboard.
        QTest::addColumn<bool>("editorData");
        QTest::addColumn<QStringList>("disabled");
        // The row and column entries, disabled whenever there is a selection.
        const QStringList rows = {"行删除", "行插入", "行插入/向前插入", "行插入/向后插入",
                                  "行插入/末尾追加", "列插入", "列删除"};
        QTest::newRow("no selection, editor data") << "" << true << QStringList{"网络复制"};
        // With plain text on the clipboard the paste entry is also disabled.
        QTest::newRow("no selection, foreign clipboard") << "" << false
            << QStringList{"粘贴", "网络复制"};
        QTest::newRow("two cells") << "cells" << true << (QStringList{"网络复制"} + rows);
        // A whole network selected disables the cell entries and the network insert group as well
        // as the row and column entries.
        QTest::newRow("a whole network") << "network" << true
            << (QStringList{"图元复制", "图元剪切", "粘贴", "图元删除", "网络插入"} + rows);
    }

    // The entries in order, with separators, and which are enabled.
    void menu()
    {
        QFETCH(QString, selection);
        QFETCH(bool, editorData);
        QFETCH(QStringList, disabled);
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        if (editorData)
            EditorClipboard::setPayload(EditorClipboard::writeCells({m_fix.cell(0, 0, 0)}, {}));
        else
            QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
        click(QStringLiteral("0,0,1"));
        if (selection == "cells") {
            // Shift+Right from 0,0,1 extends the selection to 0,0,2, giving two cells.
            key(Qt::Key_Right, Qt::ShiftModifier);
        } else if (selection == "network") {
            const LadNetworkNode *n0 = m_fix.program()->networkAt(0);
            // A click at x = 5, 40 below the network's top, lands in its left margin and selects
            // the whole network.
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, n0->y + 40));
        }
        // An empty choice closes the menu with no entry picked.
        m_fix.prompt.menuChoices << QString();
        rightClick(m_fix.cellPoint(0, 0, 1));
        QCOMPARE(m_fix.prompt.menus.size(), 1);
        QStringList expected;
        // Submenu entries follow their title, as menuEntries() lists them.
        const QStringList order = {"图元复制", "图元剪切", "粘贴", "图元删除", "-", "行删除", "行插入",
                                   "行插入/向前插入", "行插入/向后插入", "行插入/末尾追加",
                                   "列插入", "列删除", "-", "网络复制", "网络删除", "网络插入",
                                   "网络插入/向前插入", "网络插入/向后插入", "网络插入/末尾追加",
                                   "-", "注释显示"};
        for (const QString &e : order)
            expected << (e == "-" ? e : e + (disabled.contains(e) ? "=0" : "=1"));
        QCOMPARE(menuEntries(), expected);
        const QList<QAction *> actions = canvas->contextMenu->actions();
        // The first four entries carry the standard copy, cut, paste and delete shortcuts.
        QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(actions.at(1)->shortcut(), QKeySequence(QKeySequence::Cut));
        QCOMPARE(actions.at(2)->shortcut(), QKeySequence(QKeySequence::Paste));
        QCOMPARE(actions.at(3)->shortcut(), QKeySequence(QKeySequence::Delete));
        // The last entry is checkable and unchecked by default.
        QVERIFY(actions.last()->isCheckable());
        QVERIFY(!actions.last()->isChecked());
        if (selection.isEmpty() && editorData) {
            // The menu is sized to its entries before the picture is taken, and only in the row
            // with no selection and editor data.
            canvas->contextMenu->adjustSize();
            QVERIFY(!EditorFixture::writePicture(canvas->contextMenu, "canvas_context_menu").isEmpty());
        }
    }

    // Monitor mode: no menu; an entry picked: its slot runs; the comment display entry shows
    // its check mark.
    void menuRuns()
    {
        QPaintrArea *canvas = open();
        QVERIFY(canvas);
        click(QStringLiteral("0,1,1"));
        setEditMode(EDITMODE_MONITOR, false);
        rightClick(m_fix.cellPoint(0, 1, 1));
        setEditMode(EDITMODE_WRITE, false);
        // In monitor mode the right click opens no menu.
        QVERIFY(m_fix.prompt.menus.isEmpty());

        m_fix.prompt.menuChoices << QStringLiteral("图元剪切");
        rightClick(m_fix.cellPoint(0, 1, 1));
        // The cut makes one undo step and empties LD:X002's cell.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(networkText(m_fix.program()->networkAt(0)),
                 networkText(programOf({QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
                                                       ". . . . . . . . . .")})->networks().first()));
        m_fix.prompt.menuChoices << QStringLiteral("粘贴");
        rightClick(m_fix.cellPoint(0, 1, 5));
        QCOMPARE(stack()->count(), 2);
        // The pasted cell's code() matches that of 0,0,0, the LD:X000 contact.
        QCOMPARE(m_fix.cell(0, 1, 5)->code(), m_fix.cell(0, 0, 0)->code());

        m_fix.prompt.menuChoices << QStringLiteral("注释显示");
        rightClick(m_fix.cellPoint(0, 0, 0));
        // Picking the entry turns the comment display on.
        QVERIFY(isCommentDisplay());
        m_fix.prompt.menuChoices << QString();
        rightClick(m_fix.cellPoint(0, 0, 0));
        // The next menu, closed with no pick, shows the check mark.
        QVERIFY(canvas->contextMenu->actions().last()->isChecked());
        m_fix.prompt.menuChoices << QStringLiteral("注释显示");
        rightClick(m_fix.cellPoint(0, 0, 0));
        // Picking it again turns the display off, leaving it as menu() found it.
        QVERIFY(!isCommentDisplay());
    }
};

// Creates the application and runs the private slots in order; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestCanvasKeys)
#include "tst_canvaskeys.moc"

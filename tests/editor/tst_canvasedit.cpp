// The canvas's edits with their undo steps on a shown program window, the cursor set by real
// mouse clicks: placement with wires up to the output column, silent refusals, the PID box
// kept, deletions of cells and linked pairs, every row, column and network slot with the
// cursor afterwards, the network limit's message, vertical links and their toggles, Up and
// Down across networks, Shift+Up and Shift+Down, the saved flag of each undo and redo step,
// undo after a zoom change and an inserted row's undo after renumbering. Pictures of parallel
// branches and of a wire-filled row go to artefacts/editor/.

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/BitCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "editor/UndoCommands.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

const QString kEmpty = QStringLiteral(". . . . . . . . . .");
const QString kBranches = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    ".       |LD:X002  . . . . . . . .\n"
    ".       LD:X005   . . . . . . . .\n\n"
    "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
    "LD:X003 - - - - - - - - TON:TV5,K100\n\n"
    "LD:X004 - - - - - - - - PID");

// The first network of the shipped example's main program, as the example file writes it.
QString exampleFirstNetwork()
{
    QFile file(QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("examples/conveyor.ladder"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QStringList rows;
    bool inMain = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inMain)
                break;
            inMain = line.trimmed() == QLatin1String("[main]");
        } else if (inMain && line.trimmed().isEmpty() && !rows.isEmpty()) {
            break;
        } else if (inMain && !line.trimmed().isEmpty()) {
            rows << line;
        }
    }
    return rows.join(QLatin1Char('\n'));
}

QByteArray networkBytes(LadNetworkNode *net)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << net;
    return bytes;
}

} // namespace

class TestCanvasEdit : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    QPaintrArea *open(const QString &text)
    {
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, text);
        return w ? w->canvas() : nullptr;
    }
    void click(int net, int row, int column)
    {
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier,
                          m_fix.cellPoint(net, row, column));
    }
    QString net(int index) const
    {
        return networkText(m_fix.program()->networkAt(index * 1000));
    }
    QUndoStack *stack() const { return m_fix.main()->undoStack; }
    void undo() { m_fix.main()->undoAction->trigger(); }
    void redo() { m_fix.main()->redoAction->trigger(); }
    QString cursor() const { return EditorFixture::placeOf(m_fix.canvas()->currentElement()); }
    int code(const char *name) const { return m_fix.main()->orderMap.value(QLatin1String(name)); }
    // A right click on the cell that takes the canvas menu's entry of that text.
    void menuEntry(int net, int row, int column, const QString &entry)
    {
        QPaintrArea *canvas = m_fix.canvas();
        const QPoint pos = m_fix.cellPoint(net, row, column);
        m_fix.prompt.menuChoices << entry;
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, canvas->mapToGlobal(pos));
        QApplication::sendEvent(canvas, &event);
        QVERIFY(m_fix.prompt.menuChoices.isEmpty());
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup() { m_fix.reset(); }

    // A coil with the cursor in column 3 of an empty row: columns 3 to 8 become wires, the coil
    // stands in column 9, seven undo steps give the row back; the cursor stays in column 3.
    void coilOnInnerColumn()
    {
        QPaintrArea *canvas = open(kEmpty + "\n\n" + kEmpty);
        QVERIFY(canvas);
        click(0, 0, 3);
        canvas->receivOrder(9651, QStringLiteral("OUT"));
        QCOMPARE(net(0), QStringLiteral(". . . - - - - - - OUT:?"));
        QVERIFY(canvas->placedElement);
        QCOMPARE(canvas->placedElement, m_fix.cell(0, 0, 9));
        QCOMPARE(cursor(), QStringLiteral("0,0,3"));
        QCOMPARE(stack()->count(), 7);
        QVERIFY(!m_fix.main()->isSaved);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "edit_wires_before_coil").isEmpty());
        for (int i = 0; i < 7; ++i)
            undo();
        QCOMPARE(net(0), kEmpty);
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "edit_wires_undone").isEmpty());
        for (int i = 0; i < 7; ++i)
            redo();
        QCOMPARE(net(0), QStringLiteral(". . . - - - - - - OUT:?"));
    }

    void silentRefusals_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("identifier");
        QTest::newRow("contact on column 9") << kEmpty << 9 << 51;
        QTest::newRow("wire on a wire") << QStringLiteral("LD:X000 - . . . . . . . .") << 1 << 100;
        QTest::newRow("empty cell class") << kEmpty << 2 << 150;
        QTest::newRow("row head class") << kEmpty << 2 << 3150;
    }

    // Nothing changes, nothing is pushed, no message, no element to edit.
    void silentRefusals()
    {
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(int, identifier);
        QPaintrArea *canvas = open(row);
        QVERIFY(canvas);
        const QString before = net(0);
        m_fix.main()->setProjectSaved(true);
        click(0, 0, column);
        canvas->receivOrder(identifier, QStringLiteral("X"));
        QCOMPARE(net(0), before);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(!canvas->placedElement);
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QVERIFY(m_fix.main()->isSaved);
    }

    // A compare contact takes its mode from the identifier's upper bits.
    void compareMode()
    {
        QPaintrArea *canvas = open(kEmpty);
        QVERIFY(canvas);
        const int low = code("W>=") & 0xFFFF;
        click(0, 0, 0);
        canvas->receivOrder(code("W>="), QString());
        click(0, 0, 1);
        canvas->receivOrder(low | (code("W<>") & ~0xFFFF), QString());
        QCOMPARE(net(0), QStringLiteral("W>=:?,? W<>:?,? . . . . . . . ."));
    }

    // A box typed while column 9 holds a PID box: the wires stay, the PID box too.
    void pidBoxKept()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X004 . . . . . . . . PID"));
        QVERIFY(canvas);
        click(0, 0, 6);
        canvas->receivOrder(code("MOV"), QStringLiteral("MOV"));
        QCOMPARE(net(0), QStringLiteral("LD:X004 . . . . . - - - PID:?,?,?,?,?,?"));
        QVERIFY(!canvas->placedElement);
        QCOMPARE(stack()->count(), 3);
        // Neither a single deletion nor a one-row row deletion takes it.
        click(0, 0, 9);
        canvas->elemDel_ascend();
        QCOMPARE(stack()->count(), 3);
        canvas->lineDel_ascend();
        QCOMPARE(net(0), QStringLiteral(". . . . . . . . . PID:?,?,?,?,?,?"));
        undo();
        QCOMPARE(net(0), QStringLiteral("LD:X004 . . . . . - - - PID:?,?,?,?,?,?"));
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // A box typed onto a box replaces it in one step; the uses move.
    void boxOverBox()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - - - - - - - - MOV:K3,D2"));
        QVERIFY(canvas);
        click(0, 0, 9);
        canvas->receivOrder(code("ADD"), QStringLiteral("ADD"));
        QCOMPARE(net(0), QStringLiteral("LD:X000 - - - - - - - - ADD:?,?,?"));
        QCOMPARE(stack()->count(), 1);
        undo();
        QCOMPARE(net(0), QStringLiteral("LD:X000 - - - - - - - - MOV:K3,D2"));
    }

    void deletions_data()
    {
        QTest::addColumn<QString>("cursor");      // clicked cell
        QTest::addColumn<int>("down");            // Shift+Down presses
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("pushed");
        const QString pair = QStringLiteral("LD:X000 |LD:X001 . . . . . . . .\n"
                                            ".       LD:X002  . . . . . . . .");
        QTest::newRow("upper of a linked pair: the line stays")
            << "0,0,1" << 0 << QStringLiteral("LD:X000 |. . . . . . . . .\n. LD:X002 . . . . . . . .") << 1;
        QTest::newRow("lower of a linked pair: the line stays")
            << "0,1,1" << 0 << QStringLiteral("LD:X000 |LD:X001 . . . . . . . .\n. . . . . . . . . .") << 1;
        QTest::newRow("both cells: the line goes")
            << "0,0,1" << 1 << QStringLiteral("LD:X000 . . . . . . . . .\n. . . . . . . . . .") << 1;
        QTest::newRow("an empty cell: nothing") << "0,0,5" << 0 << pair << 0;
    }

    void deletions()
    {
        QFETCH(QString, cursor);
        QFETCH(int, down);
        QFETCH(QString, after);
        QFETCH(int, pushed);
        const QString pair = QStringLiteral("LD:X000 |LD:X001 . . . . . . . .\n"
                                            ".       LD:X002  . . . . . . . .");
        QPaintrArea *canvas = open(pair);
        QVERIFY(canvas);
        const QStringList p = cursor.split(',');
        click(p[0].toInt(), p[1].toInt(), p[2].toInt());
        for (int i = 0; i < down; ++i)
            canvas->extendSelectionDown();
        canvas->elemDel_ascend();
        QCOMPARE(networkText(m_fix.program()->networks().first()), networkText(programOf({after})->networks().first()));
        QCOMPARE(stack()->count(), pushed);
        LADDER_VERIFY_GRID(m_fix.program());
        if (pushed) {
            undo();
            QCOMPARE(networkText(m_fix.program()->networks().first()), networkText(programOf({pair})->networks().first()));
            LADDER_VERIFY_GRID(m_fix.program());
        }
    }

    // The delete-horizontal-line action on a contact changes nothing.
    void deleteWireOnContact()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - . . . . . . . ."));
        QVERIFY(canvas);
        click(0, 0, 0);
        canvas->deleteWire();
        QCOMPARE(stack()->count(), 0);
        click(0, 0, 1);
        canvas->deleteWire();
        QCOMPARE(net(0), QStringLiteral("LD:X000 . . . . . . . . ."));
        QCOMPARE(stack()->count(), 1);
    }

    void editSlots_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("texts");   // networks 0 and 1 afterwards, "|" between
        QTest::addColumn<QString>("cursor");
        const QString two = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\nLD:X001 . . . . . . . . .");
        QTest::newRow("row above") << "lineInser_ascend" << "0,1,2"
            << "LD:X000 - - - - - - - - OUT:Y000\n. . . . . . . . . .\nLD:X001 . . . . . . . . .|"
            << "0,2,2";
        QTest::newRow("row below on the last row appends") << "lineInserNext_ascend" << "0,1,0"
            << two + "\n. . . . . . . . . .|" << "0,1,0";
        QTest::newRow("row below") << "lineInserNext_ascend" << "0,0,0"
            << "LD:X000 - - - - - - - - OUT:Y000\n. . . . . . . . . .\nLD:X001 . . . . . . . . .|"
            << "0,0,0";
        QTest::newRow("row append from a middle row") << "lineAdd_ascend" << "0,0,4"
            << two + "\n. . . . . . . . . .|" << "0,0,4";
        QTest::newRow("row delete") << "lineDel_ascend" << "0,0,3"
            << "LD:X001 . . . . . . . . .|" << "0,0,3";
        QTest::newRow("only row emptied") << "lineDel_ascend" << "1,0,0" << two + "|" + kEmpty
            << "1,0,0";
        QTest::newRow("column insert") << "insColumn_ascend" << "0,0,1"
            << "LD:X000 - - - - - - - - OUT:Y000\nLD:X001 - . . . . . . . .|" << "0,0,2";
        QTest::newRow("column insert blocked at 8") << "insColumn_ascend" << "0,0,8" << two + "|"
            << "0,0,8";
        QTest::newRow("column remove") << "rmColumn_ascend" << "0,1,0"
            << "- - - - - - - - - OUT:Y000\n. . . . . . . . . .|" << "0,1,0";
        QTest::newRow("network before") << "insNet_ascend" << "1,0,0" << two + "|" + kEmpty
            << "1,0,0";
        QTest::newRow("network after the last appends") << "insNetNext_ascend" << "1,0,5"
            << two + "|LD:X002 . . . . . . . . ." << "1,0,0";
        QTest::newRow("network append") << "addNet_ascend" << "0,1,3"
            << two + "|LD:X002 . . . . . . . . ." << "0,1,3";
        QTest::newRow("network delete") << "delNetWorks_slot" << "0,1,3"
            << "LD:X002 . . . . . . . . .|" << "0,0,0";
    }

    // Each slot: the networks and the cursor afterwards; one undo step gives the program back.
    void editSlots()
    {
        QFETCH(QString, slot);
        QFETCH(QString, click);
        QFETCH(QString, texts);
        QFETCH(QString, cursor);
        const QString text = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n"
                                            "LD:X001 . . . . . . . . .\n\n"
                                            "LD:X002 . . . . . . . . .");
        QPaintrArea *canvas = open(text);
        QVERIFY(canvas);
        const QString start = programText(m_fix.program());
        const QStringList p = click.split(',');
        this->click(p[0].toInt(), p[1].toInt(), p[2].toInt());
        QVERIFY(QMetaObject::invokeMethod(canvas, slot.toLatin1().constData()));
        const QStringList parts = texts.split('|');
        QCOMPARE(net(0), networkText(programOf({parts[0]})->networks().first()));
        if (!parts[1].isEmpty())
            QCOMPARE(net(1), networkText(programOf({parts[1]})->networks().first()));
        QCOMPARE(this->cursor(), cursor);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(!m_fix.main()->isSaved);
        LADDER_VERIFY_GRID(m_fix.program());
        undo();
        QCOMPARE(programText(m_fix.program()), start);
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(canvas->inProgram(canvas->currentElement()));
    }

    // The example's first network: a column inserted at X001 and removed there again gives
    // the network back byte for byte, Y000's branch still linked to the rung; so do the undo
    // and redo of both steps.
    void columnRoundTripOnTheExample()
    {
        const QString example = exampleFirstNetwork();
        QVERIFY2(example.startsWith(QStringLiteral("LD:X000 |LDI:X001")), qPrintable(example));
        QPaintrArea *canvas = open(example);
        QVERIFY(canvas);
        LadNetworkNode *first = m_fix.program()->networkAt(0);
        const QByteArray before = networkBytes(first);
        menuEntry(0, 0, 1, QStringLiteral("列插入"));
        QCOMPARE(net(0), QStringLiteral("LD:X000 - |LDI:X001 - - - - - - OUT:Y000\n"
                                        "LD:Y000 - . . . . . . . ."));
        menuEntry(0, 0, 1, QStringLiteral("列删除"));
        QCOMPARE(net(0), networkText(programOf({example})->networks().first()));
        QVERIFY(networkBytes(first) == before);
        QVERIFY(m_fix.cell(0, 0, 1)->downElem == m_fix.cell(0, 1, 1));
        QCOMPARE(stack()->count(), 2);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "column_round_trip").isEmpty());
        undo();
        undo();
        QVERIFY(networkBytes(first) == before);
        redo();
        redo();
        QVERIFY(networkBytes(first) == before);
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // A comment on a network that an undone insertion made again: its redo finds the network
    // in its place, not the one the first insertion made.
    void commentOfReinsertedNetwork()
    {
        QPaintrArea *canvas = open(QString()); // the 16 empty networks of a new program
        QVERIFY(canvas);
        click(2, 0, 3);
        QTest::keyClick(canvas, Qt::Key_F11);
        QCOMPARE(stack()->count(), 1);
        const LadNetworkNode *inserted = m_fix.program()->networkAt(2000);
        m_fix.prompt.drivers << [](QDialog *d) {
            typeText(child<QTextEdit>(d, QStringLiteral("textEdit_2")), QStringLiteral("hello"));
            QVERIFY(clickChild(d, QStringLiteral("ptn_ok")));
        };
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(100, inserted->y + 2));
        QCOMPARE(m_fix.program()->networkAt(2000)->comment, QStringLiteral("hello"));
        QCOMPARE(stack()->count(), 2);
        undo();
        undo();
        QCOMPARE(m_fix.program()->networkCount, 16);
        redo();
        redo();
        QCOMPARE(m_fix.program()->networkCount, 17);
        QCOMPARE(m_fix.program()->networkAt(2000)->comment, QStringLiteral("hello"));
        QCOMPARE(m_fix.program()->networkAt(3000)->comment, QString());
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // With 1000 networks every network insertion shows the limit and pushes nothing.
    void networkLimit()
    {
        QPaintrArea *canvas = open(kEmpty);
        QVERIFY(canvas);
        setNetworkCount(m_fix.program(), 1000);
        canvas->updateCanvasHeight();
        m_fix.main()->setProjectSaved(true);
        click(0, 0, 0);
        canvas->insNet_ascend();
        canvas->insNetNext_ascend();
        canvas->addNet_ascend();
        QCOMPARE(stack()->count(), 0);
        QCOMPARE(m_fix.prompt.asked.size(), 3);
        QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("超出最大网络个数"));
        QVERIFY(m_fix.main()->isSaved);
    }

    // Monitor mode refuses the slots with their warning, and the undo and redo actions.
    void monitorRefusals()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 . . . . . . . . ."));
        QVERIFY(canvas);
        click(0, 0, 0);
        canvas->lineInser_ascend();
        setEditMode(EDITMODE_MONITOR, false);
        canvas->lineDel_ascend();
        canvas->receivOrder(51, QString());
        canvas->drawVLine();
        undo();
        setEditMode(EDITMODE_MONITOR, true);
        QCOMPARE(stack()->index(), 1);
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("监视模式下不可执行此操作"));
        QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.at(1).text, QStringLiteral("监视模式,不可进行此操作"));
        QCOMPARE(m_fix.program()->networks().first()->rowCount(), 2);
    }

    // A link from the last row appends a row first: two undo steps; column 0 and a cell with
    // a link draw nothing; removing and undoing gives both pointers back.
    void links()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 LD:X001 . . . . . . . ."));
        QVERIFY(canvas);
        click(0, 0, 0);
        canvas->drawVLine();
        QCOMPARE(stack()->count(), 0);
        click(0, 0, 1);
        canvas->drawVLine();
        QCOMPARE(net(0), QStringLiteral("LD:X000 |LD:X001 . . . . . . . .\n. . . . . . . . . ."));
        QCOMPARE(cursor(), QStringLiteral("0,1,1"));
        QCOMPARE(stack()->count(), 2);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "edit_link_drawn").isEmpty());
        click(0, 0, 1);
        canvas->drawVLine();
        QCOMPARE(stack()->count(), 2);
        GraphIOElemBase *upper = m_fix.cell(0, 0, 1), *lower = m_fix.cell(0, 1, 1);
        canvas->deleteVLineAtCursor();
        QVERIFY(!upper->downElem && !lower->upElem);
        QCOMPARE(cursor(), QStringLiteral("0,1,1"));
        undo();
        QCOMPARE(upper->downElem, lower);
        QCOMPARE(lower->upElem, upper);
        undo();
        QCOMPARE(net(0), QStringLiteral("LD:X000 LD:X001 . . . . . . . .\n. . . . . . . . . ."));
        undo();
        QCOMPARE(net(0), QStringLiteral("LD:X000 LD:X001 . . . . . . . ."));
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(m_fix.main()->isSaved == false);
    }

    // The upward toggle: nothing on row 0; elsewhere two presses draw and remove one link.
    void toggles()
    {
        QPaintrArea *canvas = open(QStringLiteral(". . . . . . . . . .\n. . . . . . . . . ."));
        QVERIFY(canvas);
        click(0, 0, 2);
        canvas->toggleVLineAbove();
        QCOMPARE(stack()->count(), 0);
        click(0, 1, 2);
        canvas->toggleVLineAbove();
        QCOMPARE(net(0), QStringLiteral(". . |. . . . . . . .\n. . . . . . . . . ."));
        QCOMPARE(cursor(), QStringLiteral("0,0,2"));
        click(0, 1, 2);
        canvas->toggleVLineAbove();
        QCOMPARE(net(0), QStringLiteral(". . . . . . . . . .\n. . . . . . . . . ."));
        canvas->toggleVLineBelow();
        QCOMPARE(net(0), QStringLiteral(". . |. . . . . . . .\n. . . . . . . . . ."));
        QCOMPARE(cursor(), QStringLiteral("0,1,2"));
        click(0, 0, 2);
        canvas->toggleVLineBelow();
        QCOMPARE(net(0), QStringLiteral(". . . . . . . . . .\n. . . . . . . . . ."));
    }

    // Up and Down cross network borders at the same x; Down on the very last row stays.
    void verticalMoves()
    {
        QPaintrArea *canvas = open(QStringLiteral(
            "LD:X000 . . . . . . . . .\n. . . . . . . . . .\n\n"
            "LD:X001 . . . . . . . . .\n\nLD:X002 . . . . . . . . .\n\nLD:X003 . . . . . . . . ."));
        QVERIFY(canvas);
        setNetworkCount(m_fix.program(), 4);
        canvas->updateCanvasHeight();
        click(3, 0, 4);
        canvas->cursorUp();
        QCOMPARE(cursor(), QStringLiteral("2,0,4"));
        canvas->cursorUp();
        canvas->cursorUp();
        QCOMPARE(cursor(), QStringLiteral("0,1,4"));
        canvas->cursorDown();
        QCOMPARE(cursor(), QStringLiteral("1,0,4"));
        click(3, 0, 4);
        canvas->cursorDown();
        QCOMPARE(cursor(), QStringLiteral("3,0,4"));
        click(0, 0, 4);
        canvas->cursorUp();
        QCOMPARE(cursor(), QStringLiteral("0,0,4"));
    }

    // Shift+Down three times from row 1 selects rows 1 to 4, Shift+Up then rows 1 to 3;
    // Shift+Down on the network's last row does nothing.
    void shiftSelection()
    {
        QString rows;
        for (int i = 0; i < 6; ++i)
            rows += kEmpty + (i < 5 ? "\n" : "");
        QPaintrArea *canvas = open(rows);
        QVERIFY(canvas);
        click(0, 1, 3);
        const GraphIOElemBase *c = m_fix.cell(0, 1, 3);
        const int ch = g_cellHeight;
        for (int i = 0; i < 3; ++i)
            canvas->extendSelectionDown();
        QCOMPARE(canvas->cellSelection,
                 QPaintrArea::corners(c->posX, c->posY, c->posX + c->drawWidth(), c->posY + 4 * ch));
        canvas->extendSelectionUp();
        QCOMPARE(canvas->cellSelection,
                 QPaintrArea::corners(c->posX, c->posY, c->posX + c->drawWidth(), c->posY + 3 * ch));
        click(0, 5, 3);
        canvas->selectionAnchor = nullptr;
        canvas->clearSelection();
        canvas->extendSelectionDown();
        QCOMPARE(cursor(), QStringLiteral("0,5,3"));
        QCOMPARE(canvas->cellSelection, QPaintrArea::corners(-2, -2, -2, -2));
    }

    // A selection over the tops of networks 1 and 2 deletes exactly those, in one step.
    void deleteSelectedNetworks()
    {
        QPaintrArea *canvas = open(kBranches);
        QVERIFY(canvas);
        const QString start = programText(m_fix.program());
        const LadNetworkNode *n1 = m_fix.program()->networkAt(1000);
        const LadNetworkNode *n2 = m_fix.program()->networkAt(2000);
        click(0, 0, 0);
        canvas->cellSelection = QPaintrArea::corners(20, n1->y - 5, 300, n2->y + 5);
        canvas->delNetWorks_slot();
        QCOMPARE(m_fix.program()->networkCount, 2);
        QCOMPARE(stack()->count(), 1);
        undo();
        QCOMPARE(programText(m_fix.program()), start);
        // The network holding the PID box is refused with its warning.
        click(3, 0, 0);
        canvas->delNetWorks_slot();
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("包含PID功能块,不能执行此操作!"));
        QCOMPARE(m_fix.program()->networkCount, 4);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "edit_parallel_branches").isEmpty());
    }

    void savedFlag_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("cell") << "elemDel_ascend";
        QTest::newRow("row") << "lineInser_ascend";
        QTest::newRow("row delete") << "lineDel_ascend";
        QTest::newRow("column") << "insColumn_ascend";
        QTest::newRow("link") << "drawVLine";
        QTest::newRow("network") << "insNet_ascend";
        QTest::newRow("network delete") << "delNetWorks_slot";
    }

    // Every undo and redo step changes the program, and so marks the project modified: a
    // hand-over before it must not hide it from the host.
    void savedFlag()
    {
        QFETCH(QString, slot);
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 LD:X001 . . . . . . . .\n"
                                                  "LD:X002 . . . . . . . . .\n\n") + kEmpty);
        QVERIFY(canvas);
        click(0, 0, 1);
        if (slot == "drawVLine")
            canvas->drawVLine();
        else
            QVERIFY(QMetaObject::invokeMethod(canvas, slot.toLatin1().constData()));
        QCOMPARE(stack()->count(), 1);
        m_fix.main()->setProjectSaved(true);
        undo();
        QVERIFY(!m_fix.main()->isSaved);
        m_fix.main()->setProjectSaved(true);
        redo();
        QVERIFY(!m_fix.main()->isSaved);
    }

    // An operand replacement and a comment change: their steps mark the project modified;
    // undoing the replacement on a cell without operands does nothing.
    void operandAndCommentSteps()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - . . . . . . . ."));
        QVERIFY(canvas);
        GraphIOElemBase *contact = m_fix.cell(0, 0, 0);
        const QVector<stGraphIOElemVar> before = contact->operands();
        QVector<stGraphIOElemVar> after = before;
        after[0].nAddr = 7;
        contact->setOperands(after);
        canvas->pushGuard = true;
        stack()->push(new replaceCommand(m_fix.main(), m_fix.window(), contact, before, after));
        canvas->pushGuard = false;
        QCOMPARE(net(0), QStringLiteral("LD:X007 - . . . . . . . ."));
        m_fix.main()->setProjectSaved(true);
        undo();
        QCOMPARE(net(0), QStringLiteral("LD:X000 - . . . . . . . ."));
        QCOMPARE(canvas->currentElement(), contact);
        QVERIFY(!m_fix.main()->isSaved);
        m_fix.main()->setProjectSaved(true);
        redo();
        QCOMPARE(net(0), QStringLiteral("LD:X007 - . . . . . . . ."));
        QVERIFY(!m_fix.main()->isSaved);

        GraphIOElemBase *wire = m_fix.cell(0, 0, 1);
        stack()->push(new replaceCommand(m_fix.main(), m_fix.window(), wire, before, {}));
        undo();
        QVERIFY(wire->operands().isEmpty());

        LadNetworkNode *network = m_fix.program()->networks().first();
        network->comment = QStringLiteral("new");
        canvas->pushGuard = true;
        stack()->push(new CommentCommand(canvas, network, QStringLiteral("new"), QString()));
        canvas->pushGuard = false;
        m_fix.main()->setProjectSaved(true);
        undo();
        QCOMPARE(network->comment, QString());
        QVERIFY(!m_fix.main()->isSaved);
        m_fix.main()->setProjectSaved(true);
        redo();
        QCOMPARE(network->comment, QStringLiteral("new"));
        QVERIFY(!m_fix.main()->isSaved);
    }

    // Undo after a zoom change puts the cells at their places at the current zoom.
    void undoAfterZoom()
    {
        QPaintrArea *canvas = open(kBranches);
        QVERIFY(canvas);
        const QString start = programText(m_fix.program());
        click(0, 1, 1);
        canvas->elemDel_ascend();
        click(0, 0, 4);
        canvas->receivOrder(code("OUT"), QString());
        m_fix.main()->applyZoom(1.2f);
        while (stack()->canUndo())
            undo();
        QCOMPARE(programText(m_fix.program()), start);
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // An inserted row's undo and redo after later steps renumbered the rows: those steps are
    // undone first, so the row goes and comes at its own place.
    void insertedRowAfterRenumbering()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 . . . . . . . . .\nLD:X001 . . . . . . . . ."));
        QVERIFY(canvas);
        const QString start = net(0);
        click(0, 1, 0);
        canvas->lineInserNext_ascend(); // last row: appended after row 1
        const QString appended = net(0);
        QCOMPARE(m_fix.program()->networks().first()->rowCount(), 3);
        click(0, 0, 0);
        canvas->lineInser_ascend(); // row 1 becomes row 2
        const QString both = net(0);
        undo();
        QCOMPARE(net(0), appended);
        undo();
        QCOMPARE(net(0), start);
        redo();
        redo();
        QCOMPARE(net(0), both);
        LADDER_VERIFY_GRID(m_fix.program());
    }
};

QTEST_MAIN(TestCanvasEdit)
#include "tst_canvasedit.moc"

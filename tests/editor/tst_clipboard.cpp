// Copy, cut and paste of cells and networks through the real clipboard on a shown program
// window: the payload's bytes, the motion tables that travel along and are adopted once, the
// target and fit rules of the cell paste with their refusals, rows appended for a block and
// taken back by undo, links inside a pasted or cut block, the network paste and its limit,
// pastes between two program windows, and payloads that are damaged or foreign, which change
// nothing. Pictures of a selected block, the block pasted elsewhere and a network paste go to
// artefacts/editor/.

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/EditorClipboard.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"
#include "motion/PulseTableReader.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "support/LadderFixture.h"
#include "tools/ElemCommentTable.h"

using namespace ladder_test;

namespace {

const QString kEmpty = QStringLiteral(". . . . . . . . . .");

using UseMap = QMap<QPair<int, int>, int>;

UseMap tableUses()
{
    UseMap uses;
    for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable)) {
        for (const ElemCommentEntry &row : g.rows) {
            if (row.useCount > 0)
                uses[{int(g.kind), int(row.address)}] += row.useCount;
        }
    }
    return uses;
}

UseMap recount(const QList<ZelPLCLadder *> &programs)
{
    const QVector<ElemCommentGroup> saved = g_elemCommentTable;
    g_elemCommentTable.clear();
    for (ZelPLCLadder *p : programs)
        addCommentRefsAll(p->networks());
    const UseMap uses = tableUses();
    g_elemCommentTable = saved;
    return uses;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

void putRaw(const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(EditorClipboard::formatName(), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    QPaintrArea *open(const QString &text, PLCPRG_TYPE_E kind = PLCPRG_MAIN)
    {
        QLadderMain *w = m_fix.openProgram(kind, text);
        if (!w)
            return nullptr;
        g_elemCommentTable.clear();
        for (QLadderMain *pw : std::as_const(m_fix.main()->programWindows))
            addCommentRefsAll(pw->canvas()->ladder()->networks());
        m_fix.main()->setProjectSaved(true);
        return w->canvas();
    }
    void click(int net, int row, int column)
    {
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier,
                          m_fix.cellPoint(net, row, column));
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(m_fix.canvas(), Qt::Key(k), mods);
    }
    QString net(int index) const
    {
        return networkText(m_fix.program()->networkAt(index * 1000));
    }
    static QString textOf(const QString &text) { return networkText(programOf({text})->networks().first()); }
    QUndoStack *stack() const { return m_fix.main()->undoStack; }
    void undo() { m_fix.main()->undoAction->trigger(); }
    void redo() { m_fix.main()->redoAction->trigger(); }
    QString cursor() const { return EditorFixture::placeOf(m_fix.canvas()->currentElement()); }
    QList<ZelPLCLadder *> programs() const
    {
        QList<ZelPLCLadder *> list;
        for (QLadderMain *w : std::as_const(m_fix.main()->programWindows))
            list << w->canvas()->ladder();
        return list;
    }
    bool usesRight() const { return tableUses() == recount(programs()); }
    // Clicks a cell and selects with Shift+Right and Shift+Down from it.
    void selectBlock(int net, int row, int column, int right, int down)
    {
        click(net, row, column);
        for (int i = 0; i < right; ++i)
            key(Qt::Key_Right, Qt::ShiftModifier);
        for (int i = 0; i < down; ++i)
            key(Qt::Key_Down, Qt::ShiftModifier);
    }
    // A TBL instruction in the cell naming a new registered table; the table's id.
    qint32 makeTbl(GraphIOElemBase *cell, qint32 id = 0)
    {
        ZelPulseTableData *table = createPulseTable(PULSE_TABLE_TBL);
        if (id)
            table->id = id;
        pulseTableIdMap.insert(table->id, table);
        QVector<stGraphIOElemVar> ops = cell->operands();
        ops.last().nAddr = table->id;
        cell->setOperands(ops);
        return table->id;
    }
    static void clearTables()
    {
        qDeleteAll(pulseTableIdMap);
        pulseTableIdMap.clear();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup()
    {
        m_fix.reset();
        clearTables();
        QGuiApplication::clipboard()->clear();
    }

    // Two plain cells: kind 0, one section at 7, the count 2, then the records (type, code).
    // A network copy whose rectangle holds no network top: kind 1, count 0.
    void payloadHeads()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 LDI:X001 . . . . . . . .\n\n") + kEmpty);
        QVERIFY(canvas);
        selectBlock(0, 0, 0, 1, 0);
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "clipboard_selected_block").isEmpty());
        m_fix.main()->on_copy_triggered();
        const QByteArray cells = EditorClipboard::payload();
        QCOMPARE(cells.left(11).toHex(' '), hex("00 01 00 00000007 00000002").toHex(' '));
        QByteArray record;
        QDataStream(&record, QIODevice::WriteOnly) << qint32(1) << qint32(m_fix.cell(0, 0, 0)->code());
        QCOMPARE(cells.mid(11, 8), record);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(m_fix.main()->isSaved);

        const LadNetworkNode *n0 = m_fix.program()->networkAt(0);
        canvas->cellSelection = QPaintrArea::corners(20, n0->y + 5, 300, n0->y + 60);
        canvas->netCopy_ascend();
        QCOMPARE(EditorClipboard::payload().toHex(' '),
                 hex("01 01 01 00000007 00000000").toHex(' '));
    }

    // One TBL: two sections, the table's record at the second offset; the same table named
    // twice travels twice and is adopted once; a paste in the same project adds none.
    void pulseTables()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - - - - - - - - TBL\n"
                                                  "LD:X001 - - - - - - - - TBL\n\n") + kEmpty);
        QVERIFY(canvas);
        const qint32 id = makeTbl(m_fix.cell(0, 0, 9), 4242);
        QVector<stGraphIOElemVar> ops = m_fix.cell(0, 1, 9)->operands();
        ops.last().nAddr = id;
        m_fix.cell(0, 1, 9)->setOperands(ops);

        click(0, 0, 9);
        m_fix.main()->on_copy_triggered();
        QByteArray bytes = EditorClipboard::payload();
        QCOMPARE(bytes.left(8).toHex(' '), hex("00 02 00 0000000C 03").toHex(' '));
        QDataStream in(bytes);
        in.skipRawData(8);
        qint32 offset = 0, count = 0, length = 0;
        qint16 type = 0;
        in >> offset;
        QVERIFY(offset > 12 && offset < bytes.size());
        in.device()->seek(offset);
        in >> count >> length >> type;
        QCOMPARE(count, 1);
        QCOMPARE(type, qint16(PULSE_TABLE_TBL));
        QCOMPARE(length, qint32(bytes.size() - offset - 4)); // the record with its length field

        // Both TBLs: the table twice in the payload.
        selectBlock(0, 0, 9, 0, 1);
        m_fix.main()->on_copy_triggered();
        bytes = EditorClipboard::payload();
        in.setDevice(nullptr);
        QDataStream in2(bytes);
        in2.skipRawData(8);
        in2 >> offset;
        in2.device()->seek(offset);
        in2 >> count;
        QCOMPARE(count, 2);

        // Same project: the pasted instructions name the table that is there.
        click(1, 0, 8);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(pulseTableIdMap.size(), 1);
        QCOMPARE(m_fix.cell(1, 1, 9)->operands().last().nAddr, id);
        QVERIFY(usesRight());

        // Another project (no tables): the table comes along, once.
        clearTables();
        click(0, 0, 8);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(pulseTableIdMap.size(), 1);
        QVERIFY(pulseTableIdMap.contains(id));
        QCOMPARE(pulseTableIdMap.value(id)->parentWidget, m_fix.main());
    }

    void cellPaste_data()
    {
        QTest::addColumn<QString>("source");   // network 0
        QTest::addColumn<QString>("block");    // "column,right,down" selected in network 0
        QTest::addColumn<QString>("target");   // network 1 before
        QTest::addColumn<QString>("at");       // clicked cell of network 1 "row,column"
        QTest::addColumn<QString>("after");    // network 1 after; "" refused
        QTest::addColumn<QString>("message");  // refusal text
        QTest::addColumn<QString>("cursor");   // current cell after the paste

        const QString pair = QStringLiteral(". . . LD:X001 LDI:X002 . . . . .");
        QTest::newRow("two cells onto column 7") << pair << "3,1,0" << kEmpty << "0,7"
            << ". . . . . . . LD:X001 LDI:X002 ." << "" << "1,0,7";
        QTest::newRow("two cells onto column 8") << pair << "3,1,0" << kEmpty << "0,8"
            << "" << "超出粘贴范围，请重新选择！" << "1,0,8";
        QTest::newRow("two cells onto column 9") << pair << "3,1,0" << kEmpty << "0,9"
            << "" << "超出粘贴范围，请重新选择！" << "1,0,9";
        QTest::newRow("a coil block keeps its columns")
            << "LD:X000 - - - - - - - - OUT:Y000" << "0,9,0"
            << "LD:X005 . . . . . . . . MOV:K1,D0" << "0,4"
            << "LD:X000 - - - - - - - - OUT:Y000" << "" << "1,0,0";
        QTest::newRow("one contact onto column 9") << "LD:X000 . . . . . . . . ." << "0,0,0"
            << kEmpty << "0,9" << "" << "元件不能放在该位置！" << "1,0,9";
        QTest::newRow("one coil onto column 3") << ". . . . . . . . . OUT:Y000" << "9,0,0"
            << kEmpty << "0,3" << "" << "元件不能放在该位置！" << "1,0,3";
        QTest::newRow("one cell takes the target's links")
            << "LD:X000 . . . . . . . . ." << "0,0,0"
            << "|LD:X003 . . . . . . . . .\nLD:X004 . . . . . . . . ." << "0,0"
            << "|LD:X000 . . . . . . . . .\nLD:X004 . . . . . . . . ." << "" << "1,0,0";
        QTest::newRow("a block's inner link stays, a link into it ends on the pasted cell")
            << "LD:X000 |LD:X001 . . . . . . . .\n.       LD:X002  . . . . . . . ."
            << "1,0,1"
            << ". . . |LD:X007 . . . . . .\n. . . . . . . . . .\n. . . . . . . . . ." << "1,3"
            << ". . . |LD:X007 . . . . . .\n. . . |LD:X001 . . . . . .\n. . . LD:X002 . . . . . ."
            << "" << "1,1,3";
        QTest::newRow("a PID box in the way refuses the whole block")
            << "LD:X000 - - - - - - - - OUT:Y000\nLD:X001 - - - - - - - - OUT:Y001" << "0,9,1"
            << "LD:X005 . . . . . . . . .\nLD:X006 . . . . . . . . PID" << "0,0"
            << "" << "元件不能放在该位置！" << "1,0,0";
    }

    // Each paste with the mouse and the main window's edit commands: the network afterwards or the
    // refusal with nothing changed; one undo step gives the network back, redo the paste.
    void cellPaste()
    {
        QFETCH(QString, source);
        QFETCH(QString, block);
        QFETCH(QString, target);
        QFETCH(QString, at);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(QString, cursor);
        QPaintrArea *canvas = open(source + "\n\n" + target);
        QVERIFY(canvas);
        const QStringList b = block.split(',');
        selectBlock(0, 0, b[0].toInt(), b[1].toInt(), b[2].toInt());
        m_fix.main()->on_copy_triggered();
        const QString sourceText = net(0);
        const QString before = net(1);
        const QStringList a = at.split(',');
        click(1, a[0].toInt(), a[1].toInt());
        m_fix.main()->on_paste_triggered();
        QCOMPARE(net(0), sourceText);
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(usesRight());
        if (after.isEmpty()) {
            QCOMPARE(net(1), before);
            QCOMPARE(stack()->count(), 0);
            QVERIFY(m_fix.main()->isSaved);
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            QCOMPARE(m_fix.prompt.asked.first().text, message);
            QCOMPARE(this->cursor(), cursor);
            return;
        }
        QCOMPARE(net(1), textOf(after));
        QCOMPARE(this->cursor(), cursor);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(!m_fix.main()->isSaved);
        QVERIFY(m_fix.prompt.asked.isEmpty());
        undo();
        QCOMPARE(net(1), before);
        QVERIFY(usesRight());
        LADDER_VERIFY_GRID(m_fix.program());
        redo();
        QCOMPARE(net(1), textOf(after));
        QVERIFY(usesRight());
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // A payload whose lower row starts left of its first cell needs room on the left.
    void blockReachingLeft()
    {
        QPaintrArea *canvas = open(QStringLiteral(". . LD:X001 . . . . . . .\nLD:X002 . . . . . . . . .\n\n")
                                   + kEmpty);
        QVERIFY(canvas);
        EditorClipboard::setPayload(EditorClipboard::writeCells({m_fix.cell(0, 0, 2), m_fix.cell(0, 1, 0)}, {}));
        click(1, 0, 1);
        canvas->paste_ascend();
        QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("超出粘贴范围，请重新选择！"));
        QCOMPARE(net(1), kEmpty);
        click(1, 0, 2);
        canvas->paste_ascend();
        QCOMPARE(net(1), textOf(QStringLiteral(". . LD:X001 . . . . . . .\nLD:X002 . . . . . . . . .")));
    }

    // Three rows pasted on a one-row network: two rows appended; undo takes them away again.
    void blockAppendsRows()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 . . . . . . . . .\nLD:X001 . . . . . . . . .\n"
                                                  "LD:X002 . . . . . . . . .\n\n") + kEmpty);
        QVERIFY(canvas);
        selectBlock(0, 0, 0, 0, 2);
        m_fix.main()->on_copy_triggered();
        click(1, 0, 3);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(net(1), textOf(QStringLiteral(". . . LD:X000 . . . . . .\n. . . LD:X001 . . . . . .\n"
                                               ". . . LD:X002 . . . . . .")));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(canvas->canvasHeight, [this] {
            int h = 0;
            for (const LadNetworkNode *n : m_fix.program()->networks())
                h += n->height;
            return h + 10 * int(g_cellWidth);
        }());
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "clipboard_block_pasted").isEmpty());
        undo();
        QCOMPARE(net(1), kEmpty);
        redo();
        QCOMPARE(m_fix.program()->networkAt(1000)->rowCount(), 3);
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(usesRight());
    }

    // A cut of a linked two-row block: empty cells without the link between them, the link
    // into the block from above ends on the upper empty cell; the cell at the cursor is
    // current; the payload pastes the pair back with its link; undo and redo.
    void cutLinkedBlock()
    {
        QPaintrArea *canvas = open(QStringLiteral("|LD:X000 . . . . . . . . .\n"
                                                  "|LD:X001 . . . . . . . . .\n"
                                                  "LD:X002  . . . . . . . . .\n\n") + kEmpty);
        QVERIFY(canvas);
        const QString start = net(0);
        selectBlock(0, 1, 0, 0, 1);
        m_fix.main()->on_cut_triggered();
        QCOMPARE(net(0), textOf(QStringLiteral("|LD:X000 . . . . . . . . .\n. . . . . . . . . .\n"
                                               ". . . . . . . . . .")));
        QCOMPARE(cursor(), QStringLiteral("0,2,0"));
        QVERIFY(canvas->inProgram(canvas->currentElement()));
        QVERIFY(!canvas->cutMode);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(usesRight());
        click(1, 0, 2);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(net(1), textOf(QStringLiteral(". . |LD:X001 . . . . . . .\n. . LD:X002 . . . . . . .")));
        undo();
        undo();
        QCOMPARE(net(0), start);
        QCOMPARE(net(1), kEmpty);
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(usesRight());
        redo();
        QCOMPARE(net(0), textOf(QStringLiteral("|LD:X000 . . . . . . . . .\n. . . . . . . . . .\n"
                                               ". . . . . . . . . .")));
        QVERIFY(usesRight());
    }

    // A cut of a single cell that links down: the empty cell carries the link; a paste at the
    // cursor right after puts the contact back (acting on the empty cell now current).
    void cutSingleThenPaste()
    {
        QPaintrArea *canvas = open(QStringLiteral("|LD:X000 . . . . . . . . .\nLD:X001 . . . . . . . . ."));
        QVERIFY(canvas);
        const QString start = net(0);
        click(0, 0, 0);
        m_fix.main()->on_cut_triggered();
        QCOMPARE(net(0), textOf(QStringLiteral("|. . . . . . . . . .\nLD:X001 . . . . . . . . .")));
        m_fix.main()->on_paste_triggered();
        QCOMPARE(net(0), start);
        QCOMPARE(stack()->count(), 2);
        QVERIFY(usesRight());
        LADDER_VERIFY_GRID(m_fix.program());
    }

    // PID boxes are never copied: in a selection (the clipboard keeps what it held) or alone.
    void pidRefusals()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n"
                                                  "LD:X001 - - - - - - - - PID\n"
                                                  "LD:X002 - - - - - - - - OUT:Y002"));
        QVERIFY(canvas);
        putRaw(QByteArray("kept"));
        selectBlock(0, 0, 9, 0, 2);
        m_fix.main()->on_cut_triggered();
        QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("待复制图元中包含PID功能块,不能执行此操作!"));
        QCOMPARE(EditorClipboard::payload(), QByteArray("kept"));
        QVERIFY(!canvas->cutMode);
        click(0, 1, 9);
        m_fix.main()->on_copy_triggered();
        QCOMPARE(m_fix.prompt.asked.value(1).text, QStringLiteral("待复制图元中包含PID功能块,不能复制!"));
        QCOMPARE(EditorClipboard::payload(), QByteArray("kept"));
        QCOMPARE(stack()->count(), 0);
    }

    // Monitor mode refuses copy, cut and paste; the refused cut leaves no cut mode behind.
    void monitorRefusals()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 . . . . . . . . ."));
        QVERIFY(canvas);
        click(0, 0, 0);
        setEditMode(EDITMODE_MONITOR, false);
        canvas->elemCut_ascend();
        canvas->paste_ascend();
        canvas->netCopy_ascend();
        setEditMode(EDITMODE_WRITE, false);
        QCOMPARE(m_fix.prompt.asked.size(), 3);
        for (const PromptMessage &m : std::as_const(m_fix.prompt.asked))
            QCOMPARE(m.text, QStringLiteral("监视模式下不可执行此操作"));
        QVERIFY(!canvas->cutMode);
        canvas->elemCopy_ascend();
        QCOMPARE(net(0), textOf(QStringLiteral("LD:X000 . . . . . . . . .")));
        QCOMPARE(stack()->count(), 0);
    }

    // Networks: a margin click selects network 0, the copy action copies it, a paste on a
    // cell of network 2 replaces network 2 and puts the rest behind it; undo and redo; a
    // paste into another program window.
    void networkPaste()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n\n"
                                                  "LD:X001 - - - - - - - - OUT:Y001\n\n"
                                                  "LD:X002 - - - - - - - - OUT:Y002\n\n"
                                                  "LD:X003 - - - - - - - - OUT:Y003"));
        QVERIFY(canvas);
        const QString start = programText(m_fix.program());
        const LadNetworkNode *n0 = m_fix.program()->networkAt(0);
        const LadNetworkNode *n1 = m_fix.program()->networkAt(1000);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, n0->y + 40));
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, n1->y + 40));
        canvas->cellSelection = canvas->selectNet(0, 1);
        canvas->cursorPos = QPoint(5, n0->y + 40);
        m_fix.main()->on_copy_triggered();
        QCOMPARE(EditorClipboard::payload().left(3).toHex(), QByteArray("010101"));
        click(2, 0, 4);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(m_fix.program()->networkCount, 5);
        QCOMPARE(net(2), textOf(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")));
        QCOMPARE(net(3), textOf(QStringLiteral("LD:X001 - - - - - - - - OUT:Y001")));
        QCOMPARE(net(4), textOf(QStringLiteral("LD:X003 - - - - - - - - OUT:Y003")));
        QCOMPARE(cursor(), QStringLiteral("2,0,4"));
        QVERIFY(usesRight());
        LADDER_VERIFY_GRID(m_fix.program());
        QVERIFY(!EditorFixture::writePicture(m_fix.window(), "clipboard_network_pasted").isEmpty());
        undo();
        QCOMPARE(programText(m_fix.program()), start);
        QVERIFY(usesRight());
        QVERIFY(canvas->inProgram(canvas->currentElement()));
        redo();
        QCOMPARE(m_fix.program()->networkCount, 5);
        QVERIFY(usesRight());

        // Another program window takes the same payload.
        QPaintrArea *other = open(kEmpty, PLCPRG_SUBROUTINE);
        QVERIFY(other && other != canvas);
        click(0, 0, 0);
        other->paste_ascend();
        QCOMPARE(networkText(other->ladder()->networkAt(0)), textOf(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000")));
        QCOMPARE(other->ladder()->networkCount, 2);
        QVERIFY(usesRight());
    }

    // A paste onto a place an earlier step made (a network appended, a row added) with a
    // network inserted in front of it afterwards: undo to the start and redo to the end give
    // the same program and right use counts, the redo of the earlier step having re-made that
    // place as other objects.
    void pasteOntoRemadePlace_data()
    {
        QTest::addColumn<bool>("networks");
        QTest::newRow("networks over an appended network") << true;
        QTest::newRow("block appending rows after an added row") << false;
    }
    void pasteOntoRemadePlace()
    {
        QFETCH(bool, networks);
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n\n"
                                                  "LD:X001 . . . . . . . . .\n"
                                                  "LD:X002 . . . . . . . . .\n"
                                                  "LD:X003 . . . . . . . . ."));
        QVERIFY(canvas);
        const QString start = programText(m_fix.program());
        if (networks) {
            canvas->cellSelection = canvas->selectNet(0, 1);
            canvas->cursorPos = QPoint(5, m_fix.program()->networkAt(0)->y + 40);
            m_fix.main()->on_copy_triggered();
            click(1, 0, 0);
            canvas->addNet_ascend(); // network 2
        } else {
            selectBlock(1, 0, 0, 0, 2);
            m_fix.main()->on_copy_triggered();
            click(0, 0, 0);
            canvas->lineAdd_ascend(); // row 1 of network 0
        }
        click(0, 0, 5);
        canvas->insNet_ascend(); // the made place moves one network on
        if (networks)
            click(3, 0, 4);
        else
            click(1, 1, 3);
        m_fix.main()->on_paste_triggered();
        QCOMPARE(stack()->count(), 3);
        const QString end = programText(m_fix.program());
        QVERIFY(usesRight());
        while (stack()->canUndo()) {
            undo();
            QVERIFY(usesRight());
        }
        QCOMPARE(programText(m_fix.program()), start);
        while (stack()->canRedo()) {
            redo();
            QVERIFY(usesRight());
            LADDER_VERIFY_GRID(m_fix.program());
        }
        QCOMPARE(programText(m_fix.program()), end);
        undo();
        QVERIFY(usesRight());
        redo();
        QCOMPARE(programText(m_fix.program()), end);
        QVERIFY(usesRight());
    }

    void networkPasteMessages()
    {
        QPaintrArea *canvas = open(kEmpty);
        QVERIFY(canvas);
        EditorClipboard::setPayload(EditorClipboard::writeNetworks(m_fix.program()->networks(), {}));
        canvas->cursorPos = QPoint(300, m_fix.program()->networkAt(0)->y + 2); // the header
        canvas->paste_ascend();
        canvas->cursorPos = QPoint(5, 2000); // margin, below the last network
        canvas->paste_ascend();
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("粘贴的位置不对，请重新选择网络区域！"));
        QCOMPARE(m_fix.prompt.asked.at(1).text, QStringLiteral("粘贴的位置不对，请选择网络区域！"));
        QCOMPARE(stack()->count(), 0);
    }

    // 999 networks take a paste of one network and refuse one of two with the model's text.
    void networkLimit()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 . . . . . . . . .\n\nLD:X001 . . . . . . . . ."));
        QVERIFY(canvas);
        QList<LadNetworkNode *> nets = m_fix.program()->networks();
        EditorClipboard::setPayload(EditorClipboard::writeNetworks(nets, {}));
        const QByteArray two = EditorClipboard::payload();
        EditorClipboard::setPayload(EditorClipboard::writeNetworks({nets.first()}, {}));
        const QByteArray one = EditorClipboard::payload();
        setNetworkCount(m_fix.program(), 999);
        canvas->updateCanvasHeight();
        g_elemCommentTable.clear();
        addCommentRefsAll(m_fix.program()->networks());
        click(0, 0, 0);
        putRaw(two);
        canvas->paste_ascend();
        QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("超出最大网络个数"));
        QCOMPARE(stack()->count(), 0);
        QVERIFY(usesRight());
        putRaw(one);
        canvas->paste_ascend();
        QCOMPARE(m_fix.program()->networkCount, 999);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(usesRight());
    }

    // Payloads that are short, foreign or damaged change nothing: program, use counts,
    // tables, undo stack, saved flag; no box.
    void damagedPayloads()
    {
        QPaintrArea *canvas = open(QStringLiteral("LD:X000 |LD:X001 - - - - - - - TBL\n"
                                                  ".       LD:X002  . . . . . . . .\n\n")
                                   + kEmpty);
        QVERIFY(canvas);
        makeTbl(m_fix.cell(0, 0, 9), 777);
        QList<QByteArray> bad;
        // Every truncation of a cell payload with a table, and of a network payload.
        selectBlock(0, 0, 0, 9, 1);
        m_fix.main()->on_copy_triggered();
        const QByteArray cells = EditorClipboard::payload();
        QCOMPARE(cells.left(2), hex("0002"));
        for (int n = 1; n < cells.size(); ++n)
            bad << cells.left(n);
        const QByteArray nets = EditorClipboard::writeNetworks({m_fix.program()->networkAt(0)}, {});
        for (int n = 1; n < nets.size(); ++n)
            bad << nets.left(n);
        bad << hex("00 01 00 00000007 7FFFFFFF") << hex("01 01 01 00000007 7FFFFFFF")
            << hex("00 01 00 00000007 FFFFFFFF") << hex("02 01 00 00000007 00000000")
            << hex("FF 01 00 00000007 00000000") << hex("00 00") << hex("00 7F 00 00000007")
            << hex("00 01 02 00000007 00000000") << hex("00 01 01 00000007 00000000")
            << hex("00 01 00 00000008 00000000");
        QByteArray badOffset = cells;
        badOffset.replace(8, 4, hex("7FFFFFFF"));
        bad << badOffset;
        badOffset.replace(8, 4, hex("00000005"));
        bad << badOffset;
        // A record patched: an unknown type, a contact out of its columns, a column of 12.
        GraphIOElemBase *contact = m_fix.cell(0, 0, 0);
        const auto patched = [&](int column) {
            const int keep = contact->column;
            contact->column = column;
            const QByteArray b = EditorClipboard::writeCells({contact}, {});
            contact->column = keep;
            return b;
        };
        bad << patched(9) << patched(12) << patched(-1);
        QByteArray unknownType = patched(0);
        unknownType.replace(11, 4, hex("00000063"));
        bad << unknownType;
        // Cells of two networks, a place twice.
        QByteArray twoNets = EditorClipboard::writeCells({contact, m_fix.cell(1, 0, 0)}, {});
        bad << twoNets << EditorClipboard::writeCells({contact, contact}, {});
        // A table section whose record has a type without a table class.
        QByteArray foreignTable = patched(0);
        foreignTable.replace(1, 6, hex("02 00 00000011"));
        foreignTable.insert(7, hex("03") + QByteArray(4, 0));
        {
            QDataStream s(&foreignTable, QIODevice::ReadWrite);
            s.device()->seek(8);
            s << qint32(foreignTable.size());
            s.device()->seek(foreignTable.size());
            s << qint32(1) << qint32(6) << qint16(250) << qint32(1);
        }
        bad << foreignTable;

        const QString before = programText(m_fix.program());
        const UseMap uses = tableUses();
        clearTables();
        for (int i = 0; i < bad.size(); ++i) {
            putRaw(bad.at(i));
            click(1, 0, 2);
            canvas->paste_ascend();
            click(0, 0, 0);
            canvas->paste_ascend();
            QVERIFY2(programText(m_fix.program()) == before, qPrintable(QString::number(i)));
            QVERIFY2(pulseTableIdMap.isEmpty(), qPrintable(QString::number(i)));
        }
        QCOMPARE(tableUses(), uses);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(m_fix.main()->isSaved);
        QVERIFY(m_fix.prompt.asked.isEmpty());

        // The whole payload itself is taken (a sanity check of the list above).
        putRaw(cells);
        click(1, 0, 0);
        canvas->paste_ascend();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(pulseTableIdMap.size(), 1);
    }

    // Text from another program: nothing to paste.
    void foreignClipboard()
    {
        QPaintrArea *canvas = open(kEmpty);
        QVERIFY(canvas);
        QGuiApplication::clipboard()->setText(QStringLiteral("LD X000"));
        QVERIFY(!EditorClipboard::hasPayload());
        click(0, 0, 0);
        canvas->paste_ascend();
        QCOMPARE(stack()->count(), 0);
        QVERIFY(m_fix.prompt.asked.isEmpty());
    }

};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"

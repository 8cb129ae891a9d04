// A seeded run of random edits on two program windows sharing the one undo stack: placements
// of every kind (wires up to the output column, PID boxes), deletions of single cells, linked
// pairs and blocks, row, column and network edits, link draws, removals and toggles, cursor
// moves, copies, cuts and pastes of cells and networks, runs of undo and redo through the main window's actions and monitor-mode stretches
// that change nothing. After every step the grids, the canvases and the use counts are checked;
// undo to the start gives the programs' exact streams back, redo to the end the streams
// before the undo run.
//
// EDIT_SEED fixes the seed (printed), EDIT_STEPS the number of steps.

#include <QAction>
#include <QBuffer>
#include <QMap>
#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderStream.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "tools/ElemCommentTable.h"

using namespace ladder_test;

namespace {

// Networks with parallel branches, boxes, a compare and a PID box.
const QString kProgramA = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    ".       |LD:X002  . . . . . . . .\n"
    ".       LD:X005   . . . . . . . .\n\n"
    "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
    "LD:X003 - - - - - - - - TON:TV5,K100\n\n"
    "LD:X004 - - - - - - - - PID");
const QString kProgramB = QStringLiteral(
    "LD:X010 - |LD:X011 - - - - - - OUT:Y001\n"
    "LDI:X012 - LD:M5 - - - - - - OUT:Y002\n\n"
    "LD:M1 - - - - - - - - ADD:D1,D2,D3");

QByteArray streamOf(ZelPLCLadder *program)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(program->networkCount);
    for (LadNetworkNode *net : program->networks())
        out << net;
    return bytes;
}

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

// The use counts a fresh count of every operand of the programs gives.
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

} // namespace

class TestEditRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void cleanup() { m_fix.reset(); }

    void randomEdits()
    {
        const QByteArray seedText = qgetenv("EDIT_SEED");
        const quint32 seed = seedText.isEmpty() ? QRandomGenerator::global()->generate()
                                                : seedText.toUInt();
        const int steps = qEnvironmentVariableIsSet("EDIT_STEPS")
            ? qEnvironmentVariableIntValue("EDIT_STEPS") : 1500;
        qInfo("random edits: EDIT_SEED=%u EDIT_STEPS=%d", seed, steps);
        QRandomGenerator rng(seed);

        QLadderMain *a = m_fix.openProgram(PLCPRG_MAIN, kProgramA);
        QVERIFY(a);
        QLadderMain *b = m_fix.openProgram(PLCPRG_SUBROUTINE, kProgramB);
        QVERIFY(b);
        m_windows = {a, b};
        MainWindow *main = m_fix.main();
        g_elemCommentTable.clear();
        for (QLadderMain *w : std::as_const(m_windows))
            addCommentRefsAll(w->canvas()->ladder()->networks());
        main->setProjectSaved(true);

        const QByteArray startA = streamOf(a->canvas()->ladder());
        const QByteArray startB = streamOf(b->canvas()->ladder());
        const UseMap startUses = tableUses();

        for (int step = 0; step < steps; ++step) {
            m_step = step;
            randomStep(rng);
            verifyState();
            if (QTest::currentTestFailed())
                return;
            m_fix.prompt.asked.clear();
            m_fix.prompt.parents.clear();
        }

        const QString endTextA = programText(a->canvas()->ladder());
        const QString endTextB = programText(b->canvas()->ladder());
        const QByteArray endA = streamOf(a->canvas()->ladder());
        const QByteArray endB = streamOf(b->canvas()->ladder());
        const UseMap endUses = tableUses();
        const int endIndex = main->undoStack->index(); // later steps were undone at the end
        while (main->undoStack->canUndo()) {
            main->undoAction->trigger();
            verifyState();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(streamOf(a->canvas()->ladder()) == startA);
        QVERIFY(streamOf(b->canvas()->ladder()) == startB);
        QCOMPARE(tableUses(), startUses);
        while (main->undoStack->index() < endIndex) {
            main->redoAction->trigger();
            verifyState();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(programText(a->canvas()->ladder()), endTextA);
        QCOMPARE(programText(b->canvas()->ladder()), endTextB);
        QVERIFY(streamOf(a->canvas()->ladder()) == endA);
        QVERIFY(streamOf(b->canvas()->ladder()) == endB);
        QCOMPARE(tableUses(), endUses);
    }

private:
    QList<ZelPLCLadder *> programs() const
    {
        QList<ZelPLCLadder *> list;
        for (QLadderMain *w : m_windows)
            list << w->canvas()->ladder();
        return list;
    }

    void verifyState()
    {
        const QString at = QStringLiteral("step %1: ").arg(m_step);
        for (QLadderMain *w : std::as_const(m_windows)) {
            QPaintrArea *canvas = w->canvas();
            ZelPLCLadder *p = canvas->ladder();
            const QString grid = programFaults(p);
            QVERIFY2(grid.isEmpty(), qPrintable(at + grid));
            GraphIOElemBase *cur = canvas->currentElement();
            QVERIFY2(!cur || canvas->inProgram(cur), qPrintable(at + "current cell outside"));
            QVERIFY2(canvas->networkRects.size() <= p->networkCount,
                     qPrintable(at + "more marks than networks"));
            int height = 0;
            for (const LadNetworkNode *net : p->networks())
                height += net->height;
            QVERIFY2(canvas->canvasHeight == height + 10 * int(g_cellWidth),
                     qPrintable(at + "canvas height"));
        }
        QVERIFY2(tableUses() == recount(programs()), qPrintable(at + "use counts"));
    }

    GraphIOElemBase *randomCell(QRandomGenerator &rng, QPaintrArea *canvas)
    {
        ZelPLCLadder *p = canvas->ladder();
        const int net = rng.bounded(p->networkCount);
        const LadNetworkNode *n = p->networkAt(net * 1000);
        const int row = rng.bounded(n->rowCount());
        return n->rowAt(row)->cellAt(rng.bounded(10));
    }

    void clickCell(QPaintrArea *canvas, GraphIOElemBase *cell)
    {
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                          QPoint(cell->posX + 5, cell->posY + 5));
    }

    int code(const char *name) { return m_fix.main()->orderMap.value(QLatin1String(name)); }

    void randomStep(QRandomGenerator &rng)
    {
        MainWindow *main = m_fix.main();
        QLadderMain *w = m_windows.at(rng.bounded(2));
        main->currentProgram = w;
        QPaintrArea *canvas = w->canvas();
        GraphIOElemBase *cell = randomCell(rng, canvas);
        if (rng.bounded(8) == 0)
            clickCell(canvas, cell);
        else
            canvas->setCurrentElement(cell);
        canvas->clearSelection();
        canvas->selectionAnchor = nullptr;
        canvas->rightPressed = false;

        const bool monitor = rng.bounded(40) == 0;
        QByteArray before;
        if (monitor) {
            before = streamOf(canvas->ladder());
            setEditMode(EDITMODE_MONITOR, false);
        }
        const int placements[] = {code("LD"), code("LDI"), code("MEP"), 100, code("OUT"),
                                  code("W>="), code("MOV"), code("TON"), code("ADD"),
                                  code("PID")};
        const int op = int(rng.bounded(monitor ? 12 : 29));
        if (qEnvironmentVariableIsSet("EDIT_TRACE"))
            qInfo("step %d: window %d op %d at %s%s", m_step, int(m_windows.indexOf(w)), op,
                  qPrintable(EditorFixture::placeOf(cell)), monitor ? " (monitor)" : "");
        switch (op) {
        case 0: case 1: case 2: case 3:
            canvas->receivOrder(placements[rng.bounded(int(std::size(placements)))], QString());
            break;
        case 4: canvas->elemDel_ascend(); break;
        case 5: // a block of cells, linked pairs among them
            for (int i = rng.bounded(4); i >= 0; --i)
                canvas->extendSelectionDown();
            for (int i = rng.bounded(3); i >= 0; --i)
                canvas->extendSelectionRight();
            canvas->elemDel_ascend();
            break;
        case 6: canvas->drawVLine(); break;
        case 7: canvas->deleteVLineAtCursor(); break;
        case 8: canvas->toggleVLineAbove(); break;
        case 9: canvas->toggleVLineBelow(); break;
        case 10: canvas->lineInser_ascend(); break;
        case 11: canvas->lineDel_ascend(); break;
        case 12: canvas->lineInserNext_ascend(); break;
        case 13: canvas->lineAdd_ascend(); break;
        case 14: canvas->insColumn_ascend(); break;
        case 15: canvas->rmColumn_ascend(); break;
        case 16: canvas->insNet_ascend(); break;
        case 17: canvas->insNetNext_ascend(); break;
        case 18: canvas->addNet_ascend(); break;
        case 19:
            if (rng.bounded(2)) {
                for (int i = rng.bounded(3); i >= 0; --i)
                    canvas->extendSelectionDown();
            } else if (const LadNetworkNode *next = canvas->ladder()->networkAt(
                           (cell->positionId / 1000 + 1) * 1000)) {
                // Over the tops of the cell's network and the next one.
                const LadNetworkNode *own = canvas->ladder()->networkAt(cell->positionId);
                canvas->cellSelection = QPaintrArea::corners(20, own->y, 300, next->y + 5);
            }
            if (canvas->ladder()->networkCount > 3)
                canvas->delNetWorks_slot();
            break;
        case 20: canvas->deleteWire(); break;
        case 21: case 22:
            for (int i = rng.bounded(6); i >= 0; --i)
                main->undoAction->trigger();
            break;
        case 23:
            for (int i = rng.bounded(6); i >= 0; --i)
                main->redoAction->trigger();
            break;
        case 24: case 25: // copy or cut of the current cell or of a block, linked pairs among them
            if (rng.bounded(2)) {
                for (int i = rng.bounded(3); i >= 0; --i)
                    canvas->extendSelectionDown();
                for (int i = rng.bounded(3); i >= 0; --i)
                    canvas->extendSelectionRight();
            }
            op == 24 ? canvas->elemCopy_ascend() : canvas->elemCut_ascend();
            break;
        case 26: { // copy of the cell's network, or of it and the next one
            const LadNetworkNode *own = canvas->ladder()->networkAt(cell->positionId);
            const LadNetworkNode *next = canvas->ladder()->networkAt(
                (cell->positionId / 1000 + 1) * 1000);
            const int bottom = next && rng.bounded(2)
                ? next->y + next->height - 1 : own->y + own->height - 1;
            canvas->cellSelection = QPaintrArea::corners(20, own->y, 300, bottom);
            canvas->netCopy_ascend();
            break;
        }
        case 27: case 28: // paste of whatever the clipboard holds, at the cell or over a block
            if (rng.bounded(3) == 0) {
                canvas->extendSelectionDown();
                canvas->extendSelectionRight();
            }
            canvas->paste_ascend();
            break;
        }
        if (rng.bounded(10) == 0)
            rng.bounded(2) ? canvas->cursorUp() : canvas->cursorDown();
        if (monitor) {
            if (rng.bounded(2))
                main->undoAction->trigger();
            else
                main->redoAction->trigger();
            setEditMode(EDITMODE_MONITOR, true);
            QVERIFY2(streamOf(canvas->ladder()) == before,
                     qPrintable(QStringLiteral("step %1: monitor mode changed the program").arg(m_step)));
        }
    }

    EditorFixture m_fix;
    QList<QLadderMain *> m_windows;
    int m_step = 0;
};

QTEST_MAIN(TestEditRandom)
#include "tst_editrandom.moc"

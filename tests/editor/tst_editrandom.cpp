// A seeded run of random edits on the three programs of an open project (main program,
// subroutine, interrupt program, each in its tab) sharing the one undo stack: placements of
// every kind (wires up to the output column, PID boxes), deletions of single cells, linked
// pairs and blocks, row, column and network edits, column insertions removed again at once,
// link draws, removals and toggles, cursor moves, copies, cuts and pastes of cells and
// networks, program, network and element comments, operand replace and batch replace, locking
// and unlocking programs in their properties, compiles (with a failing network among them),
// hand-overs to the host, the comment display switch, runs of undo and redo through the main
// window's actions and monitor-mode stretches that change nothing.
//
// After every step: the grids, the canvases and their heights, the use counts against a
// recount of all programs, no protected program current, shown or changed, the saved flag
// false after any change since the last hand-over and "ZEL9" sent once when it turned. Before
// every step that empties the undo stack (a lock, a compile) and at the end, undo to the start
// gives the programs' exact streams back and redo to the end the streams before the undo run.
// A compile normalises the drawing of every program without counting as an edit: the
// references (start, hand-over, locked programs) are taken again after it.
//
// EDIT_SEED fixes the seed (printed, and named in every failure), EDIT_STEPS the number of
// steps, EDIT_TRACE prints each step.

#include <QAction>
#include <QBuffer>
#include <QMap>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderStream.h"
#include "ladder/OperandText.h"
#include "ladder/BitCells.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "tools/ElemCommentTable.h"
#include "tools/QElemBatchReplaceDlg.h"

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
const QString kProgramC = QStringLiteral(
    "LD:M8000 - - - - - - - - MOV:D10,D11\n\n"
    "LD:X001 |LD:M2 - - - - - - - OUT:M3\n"
    ".       LDI:M4 - - - - - - - OUT:M4");

// Operands the replace steps move, and texts the comment steps write.
const char *const kOperands[] = {"X0", "X1", "X2", "Y0", "Y1", "M0", "M1", "M5", "M10", "D0",
                                 "D1", "D2", "D10", "TV5", "TV6"};
const char *const kTexts[] = {"", "hello", "第二行\n注释",
                              "A long comment that runs over more than one line of the header "
                              "at this width, so the networks below it move down"};
const char *const kCommentFields[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_5",
                                      "lineEdit_4"};

// The program's own stream form: network count, comment and every network (its comment, rows
// and cells).
QByteArray streamOf(ZelPLCLadder *program)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(program->networkCount) << program->comment;
    for (LadNetworkNode *net : program->networks())
        out << net;
    return bytes;
}

// The same without the places the layout gives (they follow the display mode and the zoom,
// which are no edits): every cell's record but its canvas position.
QByteArray placelessOf(ZelPLCLadder *program)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(program->networkCount) << program->comment;
    for (const LadNetworkNode *net : program->networks()) {
        out << net->comment << qint32(net->rowCount());
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                out << qint32(cell->elemType()) << qint32(cell->code()) << cell->name
                    << qint32(cell->positionId) << qint32(cell->column)
                    << bool(cell->downElem) << bool(cell->upElem);
                if (cell->elemType() == ELEM_COMPARE)
                    out << qint32(static_cast<const CompareElem *>(cell)->compareMode);
                for (const stGraphIOElemVar &op : cell->operands())
                    out << qint32(op.nWidth) << operandText(op);
            }
        }
    }
    return bytes;
}

QByteArray networkStream(LadNetworkNode *net)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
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

// The element comments of the table, as "kind/address:text".
QStringList elementComments()
{
    QStringList texts;
    for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable)) {
        for (const ElemCommentEntry &row : g.rows) {
            if (!row.comment.isEmpty())
                texts << QStringLiteral("%1/%2:%3").arg(g.kind).arg(row.address).arg(row.comment);
        }
    }
    return texts;
}

// What a hand-over gives the host of the programs and the comments.
struct ProjectState
{
    QList<QByteArray> streams;
    QStringList comments;
    bool operator==(const ProjectState &o) const
    {
        return streams == o.streams && comments == o.comments;
    }
};

int zel9Count(const RecordingHostLinkWriter &host)
{
    int n = 0;
    for (const QByteArray &m : host.messages())
        n += m == "ZEL9";
    return n;
}

} // namespace

class TestEditRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        m_fix.reset();
        HostLinkWriter::install(nullptr);
    }

    void randomEdits()
    {
        const QByteArray seedText = qgetenv("EDIT_SEED");
        m_seed = seedText.isEmpty() ? QRandomGenerator::global()->generate() : seedText.toUInt();
        const int steps = qEnvironmentVariableIsSet("EDIT_STEPS")
            ? qEnvironmentVariableIntValue("EDIT_STEPS") : 10000;
        qInfo("random edits: EDIT_SEED=%u EDIT_STEPS=%d", m_seed, steps);
        QRandomGenerator rng(m_seed);

        QString error;
        QVERIFY2(m_fix.openProject({kProgramA, kProgramB, kProgramC}, &error), qPrintable(error));
        MainWindow *main = m_fix.main();
        m_windows = QList<QLadderMain *>(main->programWindows.cbegin(), main->programWindows.cend());
        QCOMPARE(m_windows.size(), 3);
        handOver();
        takeStart();
        verifyState();

        for (int step = 0; step < steps; ++step) {
            m_step = step;
            const bool wasSaved = main->isSaved;
            m_host.clear();
            randomStep(rng);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(zel9Count(m_host) == (wasSaved && !main->isSaved ? 1 : 0),
                     qPrintable(where() + "ZEL9 not sent once when the project turned modified"));
            verifyState();
            if (QTest::currentTestFailed())
                return;
            m_fix.prompt.asked.clear();
            m_fix.prompt.parents.clear();
            m_fix.prompt.dialogs.clear();
            m_fix.prompt.drivers.clear();
        }
        m_step = steps;
        undoAndRedoAll();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!EditorFixture::writePicture(main, "random_end").isEmpty());
    }

private:
    QString where() const
    {
        return QStringLiteral("EDIT_SEED=%1 step %2: ").arg(m_seed).arg(m_step);
    }

    static ZelPLCLadder *programOf(const QLadderMain *w) { return w->canvas()->ladder(); }

    QList<ZelPLCLadder *> programs() const
    {
        QList<ZelPLCLadder *> list;
        for (QLadderMain *w : m_windows)
            list << programOf(w);
        return list;
    }

    QList<QByteArray> streams() const
    {
        QList<QByteArray> list;
        for (QLadderMain *w : m_windows)
            list << streamOf(programOf(w));
        return list;
    }

    ProjectState projectState() const
    {
        QList<QByteArray> list;
        for (QLadderMain *w : m_windows)
            list << placelessOf(programOf(w));
        return {list, elementComments()};
    }

    // The references after the undo stack was emptied: the start of the undo run.
    void takeStart()
    {
        m_start = streams();
        m_startTexts = texts();
        m_startUses = tableUses();
    }

    QStringList texts() const
    {
        QStringList list;
        for (QLadderMain *w : m_windows)
            list << programOf(w)->comment + QLatin1Char('\n') + programText(programOf(w));
        return list;
    }

    // Where the programs now differ from the start, in words.
    QString differences() const
    {
        const QList<QByteArray> now = streams();
        const QStringList nowTexts = texts();
        QString out;
        for (int i = 0; i < now.size(); ++i) {
            if (now.at(i) == m_start.value(i))
                continue;
            const QByteArray &a = m_start.at(i), &b = now.at(i);
            int k = 0;
            while (k < a.size() && k < b.size() && a.at(k) == b.at(k))
                ++k;
            out += QStringLiteral("\nprogram %1 (%2 and %3 bytes, from byte %4: %5 / %6) was:\n%7\nis:\n%8")
                       .arg(i).arg(a.size()).arg(b.size()).arg(k)
                       .arg(QString::fromLatin1(a.mid(k, 24).toHex()),
                            QString::fromLatin1(b.mid(k, 24).toHex()), m_startTexts.value(i),
                            nowTexts.at(i));
        }
        return out;
    }

    void verifyState()
    {
        const QString at = where();
        MainWindow *main = m_fix.main();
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
                     qPrintable(at + "canvas height of " + w->caption()));
            if (p->info.passwordSet) {
                QVERIFY2(main->currentProgram != w, qPrintable(at + "a protected program is current"));
                QVERIFY2(!w->isVisible(), qPrintable(at + "a protected program is shown"));
                QVERIFY2(placelessOf(p) == m_locked.value(w),
                         qPrintable(at + "a protected program was changed"));
            }
        }
        QVERIFY2(tableUses() == recount(programs()), qPrintable(at + "use counts"));
        QVERIFY2(main->isSaved == false || projectState() == m_handedOver,
                 qPrintable(at + "changed since the hand-over, the project counts as saved"));
    }

    // Undo to the start (the programs' streams and use counts as then), redo to the end (as
    // before the undo run), each step checked.
    void undoAndRedoAll()
    {
        MainWindow *main = m_fix.main();
        // The streams hold the cells' places: they are compared in the normal display, where
        // the start was taken.
        if (isCommentDisplay()) {
            action("action_Note_Edit")->trigger();
            verifyState();
        }
        const QList<QByteArray> end = streams();
        const UseMap endUses = tableUses();
        const int endIndex = main->undoStack->index(); // later steps were undone at the end
        while (main->undoStack->canUndo()) {
            const int before = main->undoStack->index();
            main->undoAction->trigger();
            QVERIFY2(main->undoStack->index() == before - 1, qPrintable(where() + "undo refused"));
            verifyState();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(streams() == m_start, qPrintable(where() + "undo to the start" + differences()));
        QVERIFY2(tableUses() == m_startUses, qPrintable(where() + "use counts at the start"));
        while (main->undoStack->index() < endIndex) {
            main->redoAction->trigger();
            verifyState();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(streams() == end, qPrintable(where() + "redo to the end"));
        QVERIFY2(tableUses() == endUses, qPrintable(where() + "use counts at the end"));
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

    QAction *action(const char *name)
    {
        return m_fix.main()->findChild<QAction *>(QLatin1String(name));
    }

    // ---- steps of the whole project ----

    // "ZEL2" from the host: the project goes to the host and counts as saved.
    void handOver()
    {
        m_fix.main()->readdataOfServer(QByteArray("ZEL2"));
        QVERIFY2(m_fix.main()->isSaved, qPrintable(where() + "not saved after the hand-over"));
        m_handedOver = projectState();
    }

    // The properties of the program: a password set (which empties the undo stack), or the
    // lock opened with it.
    void toggleLock(QLadderMain *w)
    {
        MainWindow *main = m_fix.main();
        ZelPLCLadder *p = programOf(w);
        const bool locking = !p->info.passwordSet;
        if (locking) {
            undoAndRedoAll();
            if (QTest::currentTestFailed())
                return;
        }
        main->selectedProgramCaption = w->caption();
        m_fix.prompt.drivers << [locking](QDialog *d) {
            if (locking) {
                auto *box = child<QAbstractButton>(d, QStringLiteral("bPassword"));
                QVERIFY(box); // its indicator: the text may be narrower than the box
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                retype(child<QLineEdit>(d, QStringLiteral("sPassWord1")), QStringLiteral("1234"));
                retype(child<QLineEdit>(d, QStringLiteral("sPassword2")), QStringLiteral("1234"));
                QVERIFY(clickChild(d, QStringLiteral("okButton")));
            } else {
                retype(child<QLineEdit>(d, QStringLiteral("sPassword3")), QStringLiteral("1234"));
                QVERIFY(clickChild(d, QStringLiteral("DeblockingBtn")));
                QVERIFY(clickChild(d, QStringLiteral("cancelButton")));
            }
        };
        main->setProperty();
        QVERIFY2(bool(p->info.passwordSet) == locking, qPrintable(where() + "lock not changed"));
        if (locking) {
            QVERIFY2(main->undoStack->count() == 0, qPrintable(where() + "steps kept over a lock"));
            m_locked[w] = placelessOf(p);
            takeStart();
        }
    }

    // F4, at times after a network of one lone contact was added to the current program: at a
    // failure the failing program is shown with its faulty cell in view, unless it is
    // protected.
    void compile(QRandomGenerator &rng)
    {
        MainWindow *main = m_fix.main();
        undoAndRedoAll();
        if (QTest::currentTestFailed())
            return;
        QPaintrArea *canvas = main->currentProgram ? main->currentProgram->canvas() : nullptr;
        if (canvas && rng.bounded(2)) {
            canvas->addNet_ascend();
            const LadNetworkNode *last = canvas->ladder()->networkAt(
                (canvas->ladder()->networkCount - 1) * 1000);
            canvas->setCurrentElement(last->firstRow->firstCell);
            canvas->receivOrder(code("LD"), QString());
        }
        const bool wasSaved = main->isSaved;
        action("action_ChangeToOrder")->trigger();
        if (!main->conversionOk && g_errorElem) {
            for (QLadderMain *w : std::as_const(m_windows)) {
                QPaintrArea *c = w->canvas();
                if (!c->inProgram(g_errorElem))
                    continue;
                if (programOf(w)->info.passwordSet) {
                    QVERIFY2(main->currentProgram != w, qPrintable(where() + "failing protected program current"));
                } else {
                    QVERIFY2(main->currentProgram == w && main->programTab->currentWidget() == w,
                             qPrintable(where() + "failing program not shown"));
                    QVERIFY2(c->currentElement() == g_errorElem,
                             qPrintable(where() + "cursor not on the faulty cell"));
                    const QRect cell(g_errorElem->posX, g_errorElem->posY, int(g_cellWidth),
                                     int(g_cellHeight));
                    QVERIFY2(c->visibleRegion().boundingRect().intersects(cell),
                             qPrintable(where() + "faulty cell out of view"));
                }
            }
        }
        QVERIFY2(main->undoStack->count() == 0, qPrintable(where() + "steps kept over a compile"));
        // The drawing of every program may be normalised: new references.
        takeStart();
        if (wasSaved && main->isSaved)
            m_handedOver = projectState();
        for (auto it = m_locked.begin(); it != m_locked.end(); ++it)
            it.value() = placelessOf(programOf(it.key()));
    }

    // A row of the batch replace dialog over all programs. The typing into its cells is the
    // operand find suite's; here the row is filled in and the button clicked.
    void batchReplace(QRandomGenerator &rng)
    {
        MainWindow *main = m_fix.main();
        main->on_action_BatchReplacement_triggered();
        QElemBatchReplaceDlg *dlg = main->batchReplaceDlg;
        if (!dlg || !dlg->isVisible())
            return; // no current program
        const QString from = QLatin1String(kOperands[rng.bounded(int(std::size(kOperands)))]);
        const QStringList row{from, QString(from.at(0)) + QString::number(rng.bounded(8)),
                              QString::number(1 + rng.bounded(4))};
        for (int c = 0; c < row.size(); ++c)
            dlg->table->setItem(0, c, new QTableWidgetItem(row.at(c)));
        QVERIFY(clickChild(dlg, QStringLiteral("pushButton")));
        dlg->hide();
    }

    // A click on a protected program's tab and the main window's network and row insertions:
    // nothing is shown or changed.
    void tryProtected(QLadderMain *w)
    {
        MainWindow *main = m_fix.main();
        QTabBar *bar = main->programTab->findChild<QTabBar *>();
        const int tab = main->programTab->indexOf(w);
        QVERIFY(bar && tab >= 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QVERIFY2(main->currentProgram != w, qPrintable(where() + "protected program current"));
        for (const char *name : {"action_NetWorkInsert", "action_InsertLine"})
            action(name)->trigger();
    }

    // ---- steps of the current program ----

    // The column inserted at the cell and removed there again: the network as it was, unless
    // column 8 held what the insertion cannot give back (a vertical link, or a cell other than
    // the filler a removal puts there).
    void columnPair(QPaintrArea *canvas, GraphIOElemBase *cell)
    {
        LadNetworkNode *net = canvas->ladder()->networkAt(cell->positionId);
        const int index = net->index, row = cell->positionId % 1000, column = cell->column;
        bool restorable = column < 8;
        for (const LineHeadNode *r = net->firstRow; r; r = r->nextRow) {
            const GraphIOElemBase *c8 = r->cellAt(8), *c9 = r->cellAt(9);
            restorable = restorable && !c8->upElem && !c8->downElem
                && (c8->elemType() == ELEM_HLINE) == (c9->elemType() != ELEM_NULL);
        }
        const QByteArray before = networkStream(net);
        canvas->insColumn_ascend();
        net = canvas->ladder()->networkAt(index * 1000);
        if (networkStream(net) == before)
            return; // refused: no room in column 8
        canvas->setCurrentElement(canvas->cellAt(index, row, column));
        canvas->rmColumn_ascend();
        if (restorable) {
            QVERIFY2(networkStream(canvas->ladder()->networkAt(index * 1000)) == before,
                     qPrintable(where() + "a column inserted and removed changed the network"));
        }
    }

    // The program comment or a network's, typed into the comment dialog that a double click
    // on its block opens.
    void comment(QRandomGenerator &rng, QPaintrArea *canvas)
    {
        ZelPLCLadder *p = canvas->ladder();
        const int n = rng.bounded(p->networkCount + 1);
        const LadNetworkNode *net = p->networkAt((n - 1) * 1000);
        const QPoint at = net ? QPoint(net->x + 60, net->y + 2) : QPoint(p->originX + 60, p->originY + 2);
        const int pick = rng.bounded(int(std::size(kTexts)));
        const QString text = QString::fromUtf8(kTexts[pick == 3 && rng.bounded(4) ? 1 : pick]);
        m_fix.prompt.drivers << [text](QDialog *d) {
            auto *edit = child<QTextEdit>(d, QStringLiteral("textEdit_2"));
            QVERIFY(edit);
            retype(edit, QString());
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(edit, Qt::Key_Return);
                typeText(edit, lines.at(i));
            }
            QVERIFY(clickChild(d, QStringLiteral("ptn_ok")));
        };
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    }

    // A double click on a coil, compare or box of the plain operand dialog: its comment fields
    // get new texts, the operands stay.
    void elementComment(QRandomGenerator &rng, QPaintrArea *canvas)
    {
        const QSet<int> plain{code("OUT"), code("MOV"), code("ADD"), code("W>="), code("TON")};
        QVector<GraphIOElemBase *> cells;
        for (const LadNetworkNode *net : canvas->ladder()->networks()) {
            for (const LineHeadNode *r = net->firstRow; r; r = r->nextRow) {
                for (GraphIOElemBase *c = r->firstCell; c; c = c->rightElem) {
                    if (plain.contains(c->code()) && !c->operands().isEmpty())
                        cells << c;
                }
            }
        }
        if (cells.isEmpty())
            return;
        GraphIOElemBase *cell = cells.at(rng.bounded(int(cells.size())));
        const QString text = QStringLiteral("c%1").arg(rng.bounded(100));
        m_fix.prompt.drivers << [text](QDialog *d) {
            for (const char *name : kCommentFields) {
                auto *field = child<QLineEdit>(d, QLatin1String(name));
                if (field && field->isVisible() && field->isEnabled())
                    retype(field, text);
            }
            QVERIFY2(clickChild(d, QStringLiteral("OK")), d->metaObject()->className());
        };
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(cell->posX + 5, cell->posY + 5));
    }

    // Replace at the current cell, or replace all over every unprotected program.
    void replace(QRandomGenerator &rng, QPaintrArea *canvas)
    {
        const QString from = QLatin1String(kOperands[rng.bounded(int(std::size(kOperands)))]);
        const QString to = QString(from.at(0)) + QString::number(rng.bounded(12));
        const QString points = QString::number(1 + rng.bounded(10));
        if (rng.bounded(2))
            canvas->replaceAll(0, false, false, from, to, points, QString());
        else
            canvas->replaceCurrent(0, false, false, from, to, points, QString());
    }

    void randomStep(QRandomGenerator &rng)
    {
        MainWindow *main = m_fix.main();
        QLadderMain *w = m_windows.at(rng.bounded(int(m_windows.size())));
        const int op = int(rng.bounded(40));
        const bool trace = qEnvironmentVariableIsSet("EDIT_TRACE");
        if (trace)
            qInfo("step %d: window %d op %d", m_step, int(m_windows.indexOf(w)), op);
        switch (op) { // the steps of the whole project
        case 35: batchReplace(rng); return;
        case 36: handOver(); return;
        case 37: action("action_Note_Edit")->trigger(); return;
        case 38:
            if (rng.bounded(3) == 0)
                toggleLock(w);
            return;
        case 39:
            if (rng.bounded(3) == 0)
                compile(rng);
            return;
        default: break;
        }
        // The program gate: a protected program cannot be taken.
        if (!main->makeProgramCurrent(w, MainWindow::ProgramShowTab | MainWindow::ProgramQuiet)) {
            tryProtected(w);
            return;
        }
        QPaintrArea *canvas = w->canvas();
        GraphIOElemBase *cell = randomCell(rng, canvas);
        if (rng.bounded(8) == 0)
            clickCell(canvas, cell);
        else
            canvas->setCurrentElement(cell);
        canvas->clearSelection();
        canvas->selectionAnchor = nullptr;
        canvas->rightPressed = false;
        if (trace)
            qInfo("  at %s", qPrintable(EditorFixture::placeOf(cell)));

        const bool monitor = op < 12 && rng.bounded(40) == 0;
        QByteArray before;
        if (monitor) {
            before = streamOf(canvas->ladder());
            setEditMode(EDITMODE_MONITOR, false);
        }
        const int placements[] = {code("LD"), code("LDI"), code("MEP"), 100, code("OUT"),
                                  code("W>="), code("MOV"), code("TON"), code("ADD"),
                                  code("PID")};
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
        case 29: case 30: comment(rng, canvas); break;
        case 31: elementComment(rng, canvas); break;
        case 32: case 33: columnPair(canvas, cell); break;
        case 34: replace(rng, canvas); break;
        }
        if (main->currentProgram == w && rng.bounded(10) == 0)
            rng.bounded(2) ? canvas->cursorUp() : canvas->cursorDown();
        if (monitor) {
            if (rng.bounded(2))
                main->undoAction->trigger();
            else
                main->redoAction->trigger();
            setEditMode(EDITMODE_MONITOR, true);
            QVERIFY2(streamOf(canvas->ladder()) == before,
                     qPrintable(where() + "monitor mode changed the program"));
        }
    }

    EditorFixture m_fix;
    RecordingHostLinkWriter m_host;
    QList<QLadderMain *> m_windows;
    QMap<QLadderMain *, QByteArray> m_locked; // streams of the protected programs
    QList<QByteArray> m_start;                // streams at the start of the undo run
    QStringList m_startTexts;                 // and the programs' texts then
    UseMap m_startUses;
    ProjectState m_handedOver;                // at the last hand-over
    quint32 m_seed = 0;
    int m_step = 0;
};

QTEST_MAIN(TestEditRandom)
#include "tst_editrandom.moc"

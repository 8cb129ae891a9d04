// The instruction-list view with a real program window on the offscreen platform: the exact
// lines (indent, step number, mnemonic column, operands), network headers and the blank line
// before later ones, hidden table ids, CALL captions, no address library, a protected program,
// Tab, the monitor and write modes, the editing slots, the sizes and the main window's action.

#include <QtTest>

#include <QListWidget>
#include <QScrollArea>
#include <QUndoCommand>
#include <QUndoStack>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "common/OpcodeMap.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderCompile.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/QOrder.h"
#include "ladder/QOrderList.h"
#include "ladder/ZelPLCLadder.h"

#include "support/EditorFixture.h"
#include "support/InstructionText.h"

using namespace ladder_test;

namespace {

// Collects every row's text in row order, so a whole view is checked with one QCOMPARE; an empty
// list gives an empty QStringList.
QStringList lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A parse failure only warns and returns the list as parseInstructionList left it, so the later
// comparison in the test reports the mismatch.
QVector<stOrderItem> listOf(const QString &text)
{
    QVector<stOrderItem> list;
    QString error;
    if (!parseInstructionList(text, &list, &error))
        qWarning("%s", qPrintable(error));
    return list;
}

// Builds an expected row as four spaces, the step right-aligned in 6 columns, two spaces, the
// mnemonic left-aligned in 10 columns, then four spaces before each operand; step 0, LD, X000
// gives "         0  LD            X000".
QString line(int step, const QString &mnemonic, const QStringList &operands = {})
{
    QString text = QStringLiteral("    %1  %2").arg(step, 6).arg(mnemonic, -10);
    for (const QString &op : operands)
        text += QStringLiteral("    ") + op;
    return text;
}

// The editor's sample program with its parallel branch closed, so that it passes the check.
QString passingProgram()
{
    // Each occurrence of the open branch text in the sample is replaced, and the result is
    // returned.
    return EditorFixture::sampleProgram().replace(QStringLiteral("|LDI:X001 -"),
                                                  QStringLiteral("|LDI:X001 |-"));
}

} // namespace

// One fixture serves every test; init and cleanup reset it, so each test starts from the same
// program state.
class tst_orderview : public QObject
{
    Q_OBJECT

    EditorFixture m_fx;

    // The current program's list set to text, and a view of it.
    std::unique_ptr<QOrder> viewOf(const QString &text)
    {
        // The list must be in place before the QOrder is built, because the view takes its rows at
        // construction, which emptyCases relies on when it restores settings right after building
        // one.
        m_fx.program()->instructionList = listOf(text);
        return std::make_unique<QOrder>(m_fx.main());
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Without a working fixture no test can run, so the setup error text becomes the failure
        // message.
        QVERIFY2(m_fx.setUp(&error), qPrintable(error));
        // Built once for the whole run, before any test turns codes into mnemonics.
        buildOpcodeMap();
    }
    void init() { m_fx.reset(); }
    void cleanup()
    {
        // watchAndWriteModes switches the global edit mode to monitor; restoring write mode here
        // keeps that from leaking into the next test.
        setEditMode(EDITMODE_WRITE, false);
        m_fx.reset();
    }

    void linesOfACompiledProgram();
    void lineForms();
    void hiddenTableIdsAndCaptions();
    void emptyCases_data();
    void emptyCases();
    void tabIsSwallowed();
    void watchAndWriteModes();
    void editingSlots();
    void sizes();
    void mainWindowAction();
    void compileRedrawsPrograms();
};

void tst_orderview::linesOfACompiledProgram()
{
    // The closed branch makes the program pass the check, so conversionOk can be asserted after
    // the compile.
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN, passingProgram()));
    m_fx.main()->convertAllLadders();
    QVERIFY(m_fx.main()->conversionOk);
    QOrder view(m_fx.main());
    // Top-level window flags let the view be shown and exposed on its own on the offscreen
    // platform.
    view.setWindowFlags(Qt::Window);
    view.resize(1200, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QListWidget *list = view.area()->listWidget();
    // Three networks give 15 rows: a header for each, a blank row before each header after the
    // first, and no blank row after the last network.
    QCOMPARE(lines(list), QStringList({
        QStringLiteral("Network  000  "),
        line(0, QStringLiteral("LD"), {QStringLiteral("X000")}),
        line(1, QStringLiteral("LDI"), {QStringLiteral("X001")}),
        line(2, QStringLiteral("OR"), {QStringLiteral("X002")}),
        line(3, QStringLiteral("ANB")),
        line(4, QStringLiteral("OUT"), {QStringLiteral("Y000")}),
        QString(),
        QStringLiteral("Network  001  "),
        line(0, QStringLiteral("LD"), {QStringLiteral("M10")}),
        line(1, QStringLiteral("AWGE"), {QStringLiteral("D0"), QStringLiteral("K5")}),
        line(2, QStringLiteral("MOV"), {QStringLiteral("K3"), QStringLiteral("D2")}),
        QString(),
        QStringLiteral("Network  002  "),
        line(0, QStringLiteral("LD"), {QStringLiteral("X003")}),
        line(1, QStringLiteral("TON"), {QStringLiteral("TV5"), QStringLiteral("K100")}),
    }));
    // The Part's own example line.
    QCOMPARE(list->item(1)->text(), QStringLiteral("         0  LD            X000"));
    // Header rows use the comment colour and font, while instruction rows use the variable font.
    QCOMPARE(list->item(0)->foreground().color(), g_qclrElemCommentClr);
    QCOMPARE(list->item(0)->font(), g_qfontCommentFont);
    QCOMPARE(list->item(1)->font(), g_qfontVariableFont);
    QVERIFY(!EditorFixture::writePicture(&view, QStringLiteral("orderview")).isEmpty());
}

void tst_orderview::lineForms()
{
    stOrderItem item = listOf(QStringLiteral("MOV K5,D10")).first();
    QCOMPARE(orderLineText(item, 7), QStringLiteral("         7  MOV           K5    D10"));
    // Wider step numbers push the mnemonic right.
    QCOMPARE(orderLineText(item, 123456), QStringLiteral("    123456  MOV           K5    D10"));
    // A seven-digit step does not fit the 6-column field; the field widens rather than cutting the
    // step, so everything after it moves one column right.
    QCOMPARE(orderLineText(item, 1234567), QStringLiteral("    1234567  MOV           K5    D10"));
    // Codes without a mnemonic give no line.
    for (quint32 code : {0u, 144u, 145u, 160u, 244u}) {
        item.opcode = code;
        QVERIFY(orderLineText(item, 0).isEmpty());
    }
}

void tst_orderview::hiddenTableIdsAndCaptions()
{
    // The subroutine is opened first so it is programWindows.first(), and opening main afterwards
    // makes main the current program.
    QVERIFY(m_fx.openProgram(PLCPRG_SUBROUTINE));
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    QCOMPARE(m_fx.main()->programWindows.first()->caption(), QStringLiteral("SBR_0(SBR0)"));
    QVector<stOrderItem> list = listOf(QStringLiteral("[CALL K10, CALL K11, ATCH K10,K3]"));
    stOrderItem tbl = listOf(QStringLiteral("MOV D0,K3")).first();
    tbl.opcode = 221; // TBL: its last operand is the table id
    // Index 4 lies after ATCH and before the item that closes the network.
    list.insert(4, tbl);
    m_fx.program()->instructionList = list;
    QOrder view(m_fx.main());
    // Only one network, so there is no blank row; the TBL row shows D0 alone because its table-id
    // operand K3 is hidden.
    QCOMPARE(lines(view.area()->listWidget()), QStringList({
        QStringLiteral("Network  000  "),
        line(0, QStringLiteral("CALL"), {QStringLiteral("SBR_0(SBR0)")}),
        line(1, QStringLiteral("CALL"), {QStringLiteral("K11")}),
        line(2, QStringLiteral("ATCH"), {QStringLiteral("SBR_0(SBR0)"), QStringLiteral("K3")}),
        line(3, mnemonicFromOpcode(221), {QStringLiteral("D0")}),
    }));
}

void tst_orderview::emptyCases_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("how"); // 0 as it is, 1 no address library, 2 protected program
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty list") << QString() << 0 << QStringList();
    // Each bracket pair yields a header even when it is empty, and the second header is preceded
    // by a blank row.
    QTest::newRow("markers only") << "[] []" << 0
        << QStringList({"Network  000  ", "", "Network  001  "});
    QTest::newRow("no address library") << "[LD X000, OUT Y000]" << 1 << QStringList();
    QTest::newRow("protected program") << "[LD X000, OUT Y000]" << 2 << QStringList();
}

void tst_orderview::emptyCases()
{
    QFETCH(QString, list);
    QFETCH(int, how);
    QFETCH(QStringList, expected);
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    m_fx.program()->instructionList = listOf(list);
    // The bound function is saved so it can be restored right after the view is built, before any
    // check can return early and leave a null pointer or a set password for later tests.
    const StrToAddrFn bound = g_pStrToAddr;
    if (how == 1)
        g_pStrToAddr = nullptr;
    if (how == 2)
        m_fx.program()->info.passwordSet = 1;
    QOrder view(m_fx.main());
    g_pStrToAddr = bound;
    m_fx.program()->info.passwordSet = 0;
    QCOMPARE(lines(view.area()->listWidget()), expected);
    // A protected program leaves the view without any items at all, not just without visible rows.
    if (how == 2)
        QVERIFY(view.area()->items().isEmpty());
}

void tst_orderview::tabIsSwallowed()
{
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    auto view = viewOf(QStringLiteral("[LD X000, OUT Y000]"));
    view->setWindowFlags(Qt::Window);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QOrderArea *area = view->area();
    // A strong focus policy lets the area take keyboard focus, so the test can show that Tab does
    // not move focus away.
    area->setFocusPolicy(Qt::StrongFocus);
    area->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QTest::keyClick(area, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent returning true shows that the area handled the Tab press itself.
    QVERIFY(QApplication::sendEvent(area, &tab));
    // No context menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &menu);
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_orderview::watchAndWriteModes()
{
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    auto view = viewOf(QStringLiteral("[LD X000, OUT Y000]"));
    QOrderArea *area = view->area();
    const QStringList before = lines(area->listWidget());
    // Entering monitor mode inserts one #244 row after each of the four items, which gives the 8
    // items checked below.
    area->watchMode();
    QCOMPARE(int(g_editMode), int(EDITMODE_MONITOR));
    QCOMPARE(instructionListText(area->items()),
             QStringLiteral("[#244, LD X000, #244 X000, OUT Y000, #244 Y000] #244"));
    QCOMPARE(lines(area->listWidget()), before); // monitor rows show no line
    // A second call while already monitoring adds no rows, so the count stays 8 instead of 12.
    area->watchMode(); // already monitoring: nothing
    QCOMPARE(area->items().size(), 8);
    // Outside monitor mode nothing else may change.
    area->listWidget()->setCurrentRow(1);
    // While monitoring, insert and delete leave the item count unchanged.
    area->lineInser_ascend();
    area->lineDel_ascend();
    QCOMPARE(area->items().size(), 8);
    // The main window's write mode drops the monitor rows.
    m_fx.main()->orderWindow = view.get();
    m_fx.main()->on_writeMode_triggered();
    m_fx.main()->orderWindow = nullptr;
    QCOMPARE(int(g_editMode), int(EDITMODE_WRITE));
    QCOMPARE(instructionListText(area->items()), QStringLiteral("[LD X000, OUT Y000]"));
    QCOMPARE(lines(area->listWidget()), before);
}

void tst_orderview::editingSlots()
{
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    auto view = viewOf(QStringLiteral("[LD X000, OUT Y000]"));
    QOrderArea *area = view->area();
    QListWidget *list = area->listWidget();
    // Without a current line nothing happens.
    area->lineInser_ascend();
    area->revOrder(QStringLiteral("LD X001"));
    // The 4 items include the two bracket items around the instructions, so an insert or change
    // without a current row adds nothing.
    QCOMPARE(area->items().size(), 4);

    list->setCurrentRow(1);
    area->lineInser_ascend();
    // The insert puts a code-0 item in front of the item behind row 1.
    QCOMPARE(instructionListText(area->items()), QStringLiteral("[#0, LD X000, OUT Y000]"));
    list->setCurrentRow(1);
    // The words after the operands are dropped, as the expected list shows.
    area->revOrder(QStringLiteral("LDI X007 ignored"));
    QCOMPARE(instructionListText(area->items()), QStringLiteral("[LDI X007, LD X000, OUT Y000]"));
    QCOMPARE(lines(list).at(1), line(0, QStringLiteral("LDI"), {QStringLiteral("X007")}));
    list->setCurrentRow(2);
    area->lineDel_ascend();
    QCOMPARE(instructionListText(area->items()), QStringLiteral("[LDI X007, OUT Y000]"));
    // An unknown mnemonic leaves a code-0 item, which shows no line.
    list->setCurrentRow(1);
    area->revOrder(QStringLiteral("NOPE X000"));
    // The item stays in the list with code 0 and shows no row, which leaves the header and one
    // instruction row.
    QCOMPARE(area->items().at(1).opcode, 0u);
    QCOMPARE(lines(list).size(), 2);
    // Deletion keeps one item.
    m_fx.program()->instructionList = listOf(QStringLiteral("LD X000"));
    QOrder single(m_fx.main());
    single.area()->listWidget()->setCurrentRow(0);
    single.area()->lineDel_ascend();
    // Deleting the only item is refused, so the list never becomes empty.
    QCOMPARE(single.area()->items().size(), 1);
    // Nothing reaches the program.
    QCOMPARE(instructionListText(m_fx.program()->instructionList), QStringLiteral("LD X000"));
    area->mouseDoubleClick(list->item(0));
}

void tst_orderview::sizes()
{
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN));
    auto view = viewOf(QStringLiteral("[LD X000, OUT Y000] [LD X001, OUT Y001]"));
    const int canvasHeight = m_fx.canvas()->height();
    QVERIFY(canvasHeight > 0);
    // Before the view is shown, the area's minimum size and the list's size follow the canvas
    // height.
    QCOMPARE(view->area()->minimumSize(), QSize(1400, canvasHeight));
    QCOMPARE(view->area()->listWidget()->size(), QSize(1000, canvasHeight));
    QCOMPARE(view->scrollArea()->backgroundRole(), QPalette::Dark);
    view->setWindowFlags(Qt::Window);
    view->resize(1200, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // The view's minimum size keeps it at least as tall as the canvas.
    QTRY_COMPARE(view->area()->size(), QSize(1500, qMax(30 * 8, canvasHeight)));
    QTRY_COMPARE(view->area()->listWidget()->size(), QSize(1500, canvasHeight + 30 * 8));
    // The list leaves wheel events to the scroll area.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setAccepted(true);
    QApplication::sendEvent(view->area()->listWidget()->viewport(), &wheel);
    // An unaccepted wheel event goes on to the scroll area, which does the scrolling.
    QVERIFY(!wheel.isAccepted());
}

void tst_orderview::mainWindowAction()
{
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN, passingProgram()));
    MainWindow *main = m_fx.main();
    main->on_orderAction_triggered();
    // The action compiles the program before it opens the view, so conversionOk is set here.
    QVERIFY(main->conversionOk);
    QPointer<QOrder> view = main->orderWindow;
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("指令表"));
    // 15 rows, the same as the compiled program in linesOfACompiledProgram.
    QCOMPARE(view->area()->listWidget()->count(), 15);
    main->on_orderAction_triggered(); // the same window again
    QCOMPARE(main->orderWindow, view.data());
    QSignalSpy closed(view.data(), &QOrder::windowClose);
    view->close();
    // Closing emits windowClose once, and the main window clears its pointer to the view.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!main->orderWindow);
    // QTRY_VERIFY keeps the event loop running, so a deletion that happens after close returns can
    // still empty the QPointer.
    QTRY_VERIFY(!view);
}

// A compile from the main window leaves every program window with the canonical drawing of its
// list: the undo steps are gone and the canvas holds no deleted cell.
void tst_orderview::compileRedrawsPrograms()
{
    // The branch joint is drawn at a column other than the one in the canonical drawing, so a
    // redraw changes the text.
    const QString drawn = QStringLiteral("LD:X000 - - - - - - - - |OUT:Y000\n"
                                         ".       . . . . . . . . OUT:Y001");
    QVERIFY(m_fx.openProgram(PLCPRG_SUBROUTINE, drawn));
    QVERIFY(m_fx.openProgram(PLCPRG_MAIN, drawn));
    // A selected cell and a pushed undo step give the compile something to clear that the checks
    // can then observe.
    m_fx.canvas()->setCurrentElement(m_fx.cell(0, 1, 9));
    m_fx.main()->undoStack->push(new QUndoCommand(QStringLiteral("edit")));
    m_fx.main()->convertAllLadders();
    QVERIFY(m_fx.main()->conversionOk);
    QCOMPARE(m_fx.main()->undoStack->count(), 0);
    QVERIFY(!m_fx.canvas()->currentElement());
    const QString canonical = QStringLiteral("LD:X000 |- - - - - - - - OUT:Y000\n"
                                             ". - - - - - - - - OUT:Y001");
    // Both program windows, subroutine and main, must come back with the canonical drawing and the
    // same list.
    for (QLadderMain *window : std::as_const(m_fx.main()->programWindows)) {
        const QString text = networkText(window->canvas()->ladder()->networks().first());
        // simplified() collapses runs of whitespace, so only the order of cells and wires is
        // compared.
        QCOMPARE(text.simplified(), QString(canonical).simplified());
        QCOMPARE(instructionListText(window->canvas()->ladder()->instructionList),
                 QStringLiteral("[LD X000, OUT Y000, OUT Y001]"));
    }
    QVERIFY(!EditorFixture::writePicture(m_fx.window(), QStringLiteral("compile_redrawn")).isEmpty());
}

QTEST_MAIN(tst_orderview)
#include "tst_orderview.moc"

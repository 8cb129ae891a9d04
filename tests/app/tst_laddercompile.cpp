// The ladder part of a compile from the main window: the texts of the rule-check results, the
// canvas showing a fault (or a warning when there is no faulty cell, none when the host
// ordered the compile), and the conversion of every program window that stops at the first
// failure and keeps the code image it had.

#include <QtTest>

#include <QScopeGuard>

#include <memory>

#include "app/MainWindow.h"
#include "common/OpcodeMap.h"
#include "editor/QLadderMain.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "editor/QPaintrArea.h"
#include "ladder/CodeImage.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderCompile.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"

#include "support/InstructionText.h"
#include "support/KeptOrDrawnAnew.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;

namespace {

const QString RUNG = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");

} // namespace

class tst_laddercompile : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    // A program window of the main window holding the program text.
    QLadderMain *window(PLCPRG_TYPE_E kind, const QString &text, quint16 number = PROGRAM_NUMBER_NEXT)
    {
        auto *w = new QLadderMain(kind, m_window.get(), number);
        QString error;
        if (!setProgramText(w->canvas()->ladder(), text, &error))
            qWarning("%s", qPrintable(error));
        m_window->programWindows.append(w);
        return w;
    }

private slots:
    void initTestCase()
    {
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    }
    void init()
    {
        resetLadderState();
        m_window.reset(new MainWindow);
        g_codeImage = stCodeImage();
    }
    void cleanup()
    {
        m_window.reset();
        g_errorElem = nullptr;
        g_tableElems.clear();
        pulseTableIdMap.clear();
        g_codeImage = stCodeImage();
    }

    void errorTexts_data();
    void errorTexts();
    void canvasShowsTheFault_data();
    void canvasShowsTheFault();
    void removedRowsTakeTheCursor();
    void replacedCellsTakeTheCursor();
    void keptCellsKeepTheCursor();
    void exampleKeptOrDrawnAnew();
    void allProgramsConverted();
    void firstFailureStops_data();
    void firstFailureStops();
    void unconvertibleProgramStops();
};

void tst_laddercompile::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "参数错误";
    QTest::newRow("2") << 2 << "开路错误或混连错误";
    QTest::newRow("3") << 3 << "短路错误";
    QTest::newRow("4") << 4 << "开路错误或混连错误";
    QTest::newRow("5") << 5 << "FOR_NEXT配对错误";
    QTest::newRow("6") << 6 << "循环层数超限";
    QTest::newRow("7") << 7 << "程序内标签个数超限";
    QTest::newRow("8") << 8 << "该机型不支持的指令";
    QTest::newRow("9") << 9 << "同一编号定时器多次使用";
    QTest::newRow("10") << 10 << "同一编号计数器多次使用";
    QTest::newRow("11") << 11 << "程序控制指令与其他输出指令不能在同一网络中使用";
    QTest::newRow("12") << 12 << "指令对应表格内容为空";
    QTest::newRow("13") << 13 << "顺控指令使用配对错误";
    QTest::newRow("14") << 14 << "该机型不支持的指令";
    QTest::newRow("15") << 15 << "未知错误";
    QTest::newRow("-1") << -1 << "未知错误";
}

void tst_laddercompile::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(m_window->getErrorMsg(code), text);
}

void tst_laddercompile::canvasShowsTheFault_data()
{
    QTest::addColumn<bool>("cellNamed");
    QTest::addColumn<bool>("fromHost");
    QTest::addColumn<int>("boxes");
    QTest::newRow("faulty cell") << true << false << 0;
    QTest::newRow("no faulty cell") << false << false << 1;
    QTest::newRow("no faulty cell, host compile") << false << true << 0;
}

void tst_laddercompile::canvasShowsTheFault()
{
    QFETCH(bool, cellNamed);
    QFETCH(bool, fromHost);
    QFETCH(int, boxes);
    ScriptedPrompt prompt;
    m_window->compileFromHost = fromHost;
    // An empty cell in the first row names it; a timer that lost its operands names none.
    QLadderMain *w = window(PLCPRG_MAIN, cellNamed ? QStringLiteral("LD:X000 . - - - - - - - OUT:Y000")
                                                   : QStringLiteral("LD:X000 - - - - - - - - TON:T5,K10"));
    if (!cellNamed)
        w->canvas()->ladder()->networks().first()->firstRow->lastCell->elemVars.clear();
    QPaintrArea *canvas = w->canvas();
    canvas->setCurrentElement(nullptr);
    const int code = canvas->checkLadder();
    QCOMPARE(code, cellNamed ? 4 : 9);
    QCOMPARE(canvas->currentElement(), cellNamed ? g_errorElem : nullptr);
    if (cellNamed)
        QCOMPARE(canvas->currentElement()->column, 1);
    QCOMPARE(prompt.asked.size(), boxes);
    if (boxes) {
        QCOMPARE(prompt.asked.first().icon, QMessageBox::Warning);
        QCOMPARE(prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked.first().text, QStringLiteral("无法完成检测,错误图元为空！"));
        QCOMPARE(prompt.parents.first(), static_cast<QWidget *>(canvas));
    }
}

// Rows the check and the conversion remove are deleted: the canvas's current cell does not
// stay in them.
void tst_laddercompile::removedRowsTakeTheCursor()
{
    const QString empty = QStringLiteral(". . . . . . . . . .");
    QLadderMain *w = window(PLCPRG_MAIN, RUNG + QLatin1Char('\n') + empty);
    QPaintrArea *canvas = w->canvas();
    ZelPLCLadder *p = canvas->ladder();
    // The check removes the empty row.
    GraphIOElemBase *gone = p->networks().first()->lastRow->cellAt(3);
    canvas->setCurrentElement(gone);
    canvas->entryTarget = gone;
    canvas->selectionAnchor = gone;
    canvas->workElements = {p->networks().first()->firstRow->firstCell, gone};
    QCOMPARE(canvas->checkLadder(), 0);
    QCOMPARE(p->networks().first()->rowCount(), 1);
    QCOMPARE(canvas->currentElement(), nullptr);
    QCOMPARE(canvas->entryTarget, nullptr);
    QCOMPARE(canvas->selectionAnchor, nullptr);
    QCOMPARE(canvas->workElements.size(), 1);
    // The conversion removes trailing rows of empty cells, links or not.
    setProgramText(p, RUNG + QLatin1Char('\n') + QStringLiteral("|. . . . . . . . . .\n") + empty);
    canvas->setCurrentElement(p->networks().first()->lastRow->firstCell);
    g_errorElem = canvas->currentElement();
    QVERIFY(p->convertToInstructionList());
    QCOMPARE(p->networks().first()->rowCount(), 1);
    QCOMPARE(canvas->currentElement(), nullptr);
    QCOMPARE(g_errorElem, nullptr);
}

// The drawing laid out again after a compile puts wires where the second row had empty cells:
// the canvas's cursor does not stay on a cell that went.
void tst_laddercompile::replacedCellsTakeTheCursor()
{
    QLadderMain *w = window(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - |OUT:Y000\n"
                                                        ".       . . . . . . . . OUT:Y001"));
    QPaintrArea *canvas = w->canvas();
    ZelPLCLadder *p = canvas->ladder();
    GraphIOElemBase *gone = p->networks().first()->lastRow->cellAt(4);
    QCOMPARE(gone->elemType(), int(ELEM_NULL));
    canvas->setCurrentElement(gone);
    canvas->selectionAnchor = gone;
    canvas->workElements = {gone};
    m_window->convertAllLadders();
    QVERIFY(m_window->conversionOk);
    QCOMPARE(networkText(p->networks().first()).simplified(),
             QStringLiteral("LD:X000 |- - - - - - - - OUT:Y000 . - - - - - - - - OUT:Y001"));
    QCOMPARE(canvas->currentElement(), nullptr);
    QCOMPARE(canvas->selectionAnchor, nullptr);
    QVERIFY(canvas->workElements.isEmpty());
}

// A network already drawn as its list lays it out keeps its cells through a compile: the
// cursor, selection anchor and work list of a canvas other than the current one stay on them.
void tst_laddercompile::keptCellsKeepTheCursor()
{
    QLadderMain *main = window(PLCPRG_MAIN, RUNG);
    QLadderMain *sub = window(PLCPRG_SUBROUTINE, QStringLiteral("LD:X001 - - - - - - - - OUT:Y001"), 10);
    m_window->makeProgramCurrent(main);
    QPaintrArea *canvas = sub->canvas();
    LineHeadNode *row = canvas->ladder()->networks().first()->firstRow;
    GraphIOElemBase *contact = row->firstCell;
    GraphIOElemBase *wire = row->cellAt(4);
    canvas->setCurrentElement(wire);
    canvas->selectionAnchor = contact;
    canvas->workElements = {contact, wire};
    m_window->convertAllLadders();
    QVERIFY(m_window->conversionOk);
    QCOMPARE(row->firstCell, contact);
    QCOMPARE(row->cellAt(4), wire);
    QCOMPARE(canvas->currentElement(), wire);
    QCOMPARE(canvas->selectionAnchor, contact);
    QCOMPARE(canvas->workElements, (QList<GraphIOElemBase *>{contact, wire}));
    // The current program's canvas loses its cursor, as every compile leaves it.
    QCOMPARE(main->canvas()->currentElement(), nullptr);
}

// The shipped example project's programs (examples/conveyor.ladder) compiled together keep
// their code image, download bytes and drawings whether drawn networks are kept or drawn anew.
void tst_laddercompile::exampleKeptOrDrawnAnew()
{
    // Its CALL names subroutine 10, which the check finds among the program windows.
    window(PLCPRG_SUBROUTINE, QString(), 10);
    QFile file(qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/examples/conveyor.ladder"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QString> sections;
    QString section;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2);
        else if (!line.startsWith(QLatin1Char('#')) && !section.isEmpty())
            sections[section] += line + QLatin1Char('\n');
    }
    QVERIFY(sections.contains(QStringLiteral("main")));
    // Its CALLM calls the block of the script's first "[block NAME]".
    FunctionBlockRecord block;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("block ")) && block.name.isEmpty())
            block.name = it.key().mid(6);
    }
    g_functionBlocks = {block};
    const auto noBlocks = qScopeGuard([] { g_functionBlocks.clear(); });
    const QString differs = keptDiffersFromDrawnAnew(
        {{PLCPRG_MAIN, PROGRAM_NUMBER_NEXT, sections.value(QStringLiteral("main")).trimmed()},
         {PLCPRG_SUBROUTINE, 10, sections.value(QStringLiteral("subroutine")).trimmed()},
         {PLCPRG_INTERRUPT, 100, sections.value(QStringLiteral("interrupt")).trimmed()}});
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void tst_laddercompile::allProgramsConverted()
{
    ScriptedPrompt prompt;
    pulseTableIdMap.insert(7, nullptr);
    QLadderMain *main = window(PLCPRG_MAIN, RUNG + QStringLiteral("\n\n") + RUNG);
    QLadderMain *sub = window(PLCPRG_SUBROUTINE, QStringLiteral("LD:X001 - - - - - - - - TBL:D0,Y000,M0,K7"), 10);
    m_window->convertAllLadders();
    QVERIFY(m_window->conversionOk);
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(instructionListText(main->canvas()->ladder()->instructionList),
             QStringLiteral("[LD X000, OUT Y000] [LD X000, OUT Y000]"));
    QCOMPARE(instructionListText(sub->canvas()->ladder()->instructionList),
             QStringLiteral("[LD X001, TBL D0,Y000,M0,K7]"));
    QCOMPARE(g_codeImage.nMagic, 123456u);
    QCOMPARE(g_codeImage.nMainCount, 8u);
    QCOMPARE(g_codeImage.nSubCount, 1u);
    QCOMPARE(g_codeImage.vecSubTable.first().nNumber, 10u);

    // The same programs through the widget-free sequence: the table ids the checks found.
    const LadderCompileResult r = compileLadders({main->canvas()->ladder(), sub->canvas()->ladder()});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.failedIndex, -1);
    QCOMPARE(r.converted.size(), 2);
    QCOMPARE(r.tableIds, QSet<int>{7});
    // Read before the rebuild, which deleted the cells the check listed.
    QVERIFY(g_tableElems.isEmpty());
    QCOMPARE(instructionListText(sub->canvas()->ladder()->instructionList),
             QStringLiteral("[LD X001, TBL D0,Y000,M0,K7]"));
}

void tst_laddercompile::firstFailureStops_data()
{
    QTest::addColumn<bool>("fromHost");
    QTest::newRow("user compile") << false;
    QTest::newRow("host compile") << true;
}

void tst_laddercompile::firstFailureStops()
{
    QFETCH(bool, fromHost);
    ScriptedPrompt prompt;
    m_window->compileFromHost = fromHost;
    g_codeImage.nMagic = 99; // kept after a failure
    window(PLCPRG_MAIN, RUNG);
    QLadderMain *bad = window(PLCPRG_SUBROUTINE, QStringLiteral("LD:X000 - - - - - - - - NEXT"), 10);
    QLadderMain *later = window(PLCPRG_INTERRUPT, QStringLiteral("LD:X000 - - - - - - - - NEXT"), 100);
    m_window->convertAllLadders();
    QVERIFY(!m_window->conversionOk);
    QCOMPARE(m_window->currentProgram, bad);
    QCOMPARE(m_window->compileMessage, QStringLiteral("FOR_NEXT配对错误,不能转换光标处内容！"));
    QCOMPARE(bad->canvas()->currentElement(), g_errorElem);
    QCOMPARE(bad->canvas()->currentElement(), bad->canvas()->ladder()->networks().first()->firstRow->lastCell);
    QVERIFY(bad->canvas()->ladder()->instructionList.isEmpty());
    QVERIFY(later->canvas()->currentElement() == nullptr);
    QCOMPARE(g_codeImage.nMagic, 99u);
    QCOMPARE(prompt.asked.size(), fromHost ? 0 : 1);
    if (!fromHost) {
        QCOMPARE(prompt.asked.first().text, m_window->compileMessage);
        // Titled and marked as the box a host compile shows for the same fault.
        QCOMPARE(prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked.first().icon, QMessageBox::Warning);
    }
}

// A program the check lets through but whose graph cannot be reduced stops the compile with
// code 4 at its output cell (reached here with a check that passes everything).
void tst_laddercompile::unconvertibleProgramStops()
{
    QLadderMain *main = window(PLCPRG_MAIN, QStringLiteral(". . . . .       |-  |. . . .\n"
                                                           ". . . . LD:X004 INV -  - - OUT:Y001"));
    ZelPLCLadder *p = main->canvas()->ladder();
    const LadderCompileResult r = compileLadders({p}, [](ZelPLCLadder *, int) { return 0; });
    QCOMPARE(r.code, int(SYNTAX_OPEN));
    QCOMPARE(r.failedIndex, 0);
    QVERIFY(r.converted.isEmpty());
    QCOMPARE(g_errorElem, p->networks().first()->lastRow->lastCell);
    QCOMPARE(g_codeImage.nMagic, 0u);
}

QTEST_MAIN(tst_laddercompile)
#include "tst_laddercompile.moc"

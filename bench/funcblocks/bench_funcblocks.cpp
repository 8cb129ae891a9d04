// The code editor of a large function block: colouring a whole 5000-line block (loading it),
// one keystroke in its middle with the repaint that follows, and one keystroke in its header
// in the main window, which renames the block from the header line of the whole text.
// The variable table's OK with 1000 rows, which re-points the named operands of 59 programs of
// 1000 networks each.
// Targets: highlight a 5000-line block in under 250 ms; one keystroke in under 16 ms; the
// variable table's OK in under 1 s.
// The PID monitor's refresh against a link monitoring 5,000 variables: its fourteen merged into
// the link's list and their values copied back, under 1 ms.
#include "app/MainWindow.h"
#include "bench/IdeBenchMain.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/HighlighterSyntax.h"
#include "funcblocks/PidMonitorList.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QCODETABLE.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "link/LinkSharedState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

// A block of 5000 lines of the kind users write: declarations, control flow, comments, strings.
QString largeBlock()
{
    const QStringList pattern = {
        "/* step %1: scale the input */",
        "static const unsigned int limit%1 = 100; // upper bound",
        "if (W[%2] > limit%1)",
        "{",
        "    FW[%2] = _PI * (float)W[%2] / 2.0f;",
        "    *B = 1;",
        "}",
        "else if (DW[%2] == 0) { const char *msg = \"zero\"; (void)msg; }",
        "for (signed short int i = 0; i < 4; i++) W[i] += i;",
        "switch (W[0]) { case 1: break; default: break; }",
    };
    QStringList lines = {"void Big(WORD W, BIT B)", "{"};
    for (int i = 0; lines.size() < 4999; ++i)
        lines << QString(pattern.at(i % pattern.size()))
                     .replace(QLatin1String("%1"), QString::number(i))
                     .replace(QLatin1String("%2"), QString::number(i % 8));
    lines << "}";
    return lines.join('\n');
}

void BM_HighlightBlock5000Lines(benchmark::State &state)
{
    QTextDocument doc;
    doc.setPlainText(largeBlock());
    HighlighterSyntax highlighter(&doc);
    for (auto _ : state)
        highlighter.rehighlight();
    state.counters["lines"] = doc.blockCount();
}
BENCHMARK(BM_HighlightBlock5000Lines)->Unit(benchmark::kMillisecond);

void BM_KeystrokeIn5000LineBlock(benchmark::State &state)
{
    CodeEditor editor;
    QFont font(QStringLiteral("Courier"), 10);
    font.setFixedPitch(true);
    editor.setFont(font);
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.setPlainText(largeBlock());
    new HighlighterSyntax(editor.document());
    editor.resize(1000, 700);
    editor.show();
    QTextCursor middle(editor.document()->findBlockByNumber(2500));
    middle.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(middle);
    editor.centerCursor();
    QCoreApplication::processEvents();

    auto press = [&editor](int key, const QString &text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &up);
        editor.viewport()->repaint();
        QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        press(Qt::Key_X, QStringLiteral("x"));
        state.PauseTiming();
        press(Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeIn5000LineBlock)->Unit(benchmark::kMillisecond);

// The block's editor in the main window's editor window: every keystroke in the header's name
// renames the block (the whole text split and every line tested) and keeps its record.
void BM_RenameKeystrokeIn5000LineBlock(benchmark::State &state)
{
    MainWindow &window = *g_mainWindow;
    window.macroItems << new QTreeWidgetItem(QStringList(QStringLiteral("Big")));
    window.openMacroEditWindow();
    window.addMacroCodeTab(largeBlock());
    CodeEditor *editor = window.macroEditors.value(0);
    if (!editor) {
        state.SkipWithError("no editor");
        return;
    }
    QTextCursor name(editor->document()->firstBlock());
    name.setPosition(int(QStringLiteral("void Big").size()));
    editor->setTextCursor(name);
    auto press = [editor](int key, const QString &text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &up);
    };
    for (auto _ : state) {
        press(Qt::Key_X, QStringLiteral("x"));
        state.PauseTiming();
        press(Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
    state.counters["renamed"] = g_functionBlocks.value(0).name == QLatin1String("Big") ? 1 : 0;
    g_functionBlocks.clear();
}
BENCHMARK(BM_RenameKeystrokeIn5000LineBlock)->Unit(benchmark::kMillisecond);

// A PID box whose fourteen variables come last in a list of 5,000 monitored D registers (the
// worst place for both searches): the merge finds them listed, the copy-back takes their bytes.
void BM_PidMonitorRefresh5000(benchmark::State &state)
{
    QVector<stGraphIOElemVar> ops(6);
    for (stGraphIOElemVar &op : ops)
        op.eRegType = REG_D;
    ops[2].nAddr = 8000;
    ops[3].nAddr = 7990;
    ops[4].nAddr = 7991;
    ops[5].nAddr = 7992;
    const QVector<stGraphIOElemVar> params = buildPidParamList(ops);
    QVector<stGraphIOElemVar> list;
    for (int i = 0; list.size() < 5000 - params.size(); ++i) {
        stGraphIOElemVar op;
        op.eRegType = REG_D;
        op.nAddr = i;
        op.vecValue = {quint8(i >> 8), quint8(i)};
        list.append(op);
    }
    mergeIntoMonitorList(list, params);
    for (stGraphIOElemVar &op : list)
        op.vecValue = op.nWidth == 4 ? QVector<quint8>{0, 1, 0, 0} : QVector<quint8>{0, 2};
    LinkSharedState link;
    link.setMonitorList(list);
    QVector<stGraphIOElemVar> shown = params;
    for (auto _ : state) {
        link.updateMonitorList([&](QVector<stGraphIOElemVar> &monitored) {
            mergeIntoMonitorList(monitored, params);
        });
        copyMonitoredValues(shown, link.monitorList());
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["listed"] = double(link.monitorList().size());
    state.counters["copied"] = shown.last().vecValue.size();
}
BENCHMARK(BM_PidMonitorRefresh5000)->Unit(benchmark::kMicrosecond);

// 1000 variables "qty0".."qty999" on D0..D999, and 59 programs of 1000 networks, each moving two
// of them: every operand of the project is named.
constexpr int kVariables = 1000;
constexpr int kPrograms = 59;
constexpr int kNetworks = 1000;

void openNamedProject()
{
    MainWindow *main = g_mainWindow;
    if (!main->programWindows.isEmpty())
        return;
    g_varTable.clear();
    for (int i = 0; i < kVariables; ++i) {
        VarTableEntry entry;
        entry.name = QStringLiteral("qty%1").arg(i);
        entry.address = QStringLiteral("d%1").arg(i);
        entry.operand.eRegType = REG_D;
        entry.operand.nAddr = i;
        entry.operand.strVarName = entry.name;
        entry.dataType = QStringLiteral("16位整数");
        g_varTable.append(entry);
    }
    QElapsedTimer clock;
    clock.start();
    for (int p = 0; p < kPrograms; ++p) {
        QStringList nets;
        for (int n = 0; n < kNetworks; ++n)
            nets << QStringLiteral("LD:X000 - - - - - - - - MOV:qty%1,qty%2").arg((p + n) % kVariables).arg(n % kVariables);
        auto *window = new QLadderMain(p == 0 ? PLCPRG_MAIN : PLCPRG_SUBROUTINE);
        ZelPLCLadder *program = window->canvas()->ladder();
        setNetworkCount(program, kNetworks);
        QString error;
        if (!setProgramText(program, nets.join(QStringLiteral("\n\n")), &error))
            qFatal("program text refused: %s", qPrintable(error));
        window->canvas()->updateCanvasHeight();
        main->programWindows.append(window);
        main->programLadders.append(program);
    }
    main->makeProgramCurrent(main->programWindows.first());
    qInfo("named project of %d x %d networks made in %lld ms", kPrograms, kNetworks, clock.elapsed());
}

// OK on the full table: its six checks per row, then every named operand of the project is
// re-pointed to its row's address and checked against its instruction. Every other OK moves
// all variables by one register, so each OK really changes the operands.
void BM_VarTableOk1000Rows(benchmark::State &state)
{
    openNamedProject();
    bool shifted = false;
    for (auto _ : state) {
        state.PauseTiming();
        shifted = !shifted;
        QCODETABLE dialog(g_mainWindow);
        for (int row = 0; row < kVariables; ++row)
            dialog.model->setData(dialog.model->index(row, 1), QStringLiteral("D%1").arg(row + (shifted ? 1 : 0)));
        state.ResumeTiming();
        dialog.findChild<QPushButton *>(QStringLiteral("qcodetable_OK"))->click();
    }
    GraphIOElemBase *move = g_mainWindow->programWindows.last()->canvas()->cellAt(kNetworks - 1, 0, 9);
    state.counters["lastAddr"] = move ? move->operands().at(0).nAddr : -1;
}
BENCHMARK(BM_VarTableOk1000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}

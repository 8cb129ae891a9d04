// The element initial-value and comment dialogs at their largest, as the user works them
// (offscreen; names are parsed by the libaddrcheck.so beside the program).
// Targets: "确定" with D0 and 8000 registers under 300 ms; a string typed into a cell of that
// window (every cell refilled) under 100 ms; a change of the comment dialog's filter over
// 16,000 comment rows under 100 ms.
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "tools/ElemCommentTable.h"
#include "tools/QElemInit.h"
#include "tools/QNoteView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

void setWindow(QElemInit &dialog, int start, int count)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->setText(QStringLiteral("D%1").arg(start));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QString::number(count));
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
}

// "确定" from an empty window to D0 with 8000 registers, painted.
void BM_ElemInitApplyD0x8000(benchmark::State &state)
{
    MainWindow main;
    QElemInit dialog;
    dialog.show();
    for (auto _ : state) {
        state.PauseTiming();
        setWindow(dialog, 0, 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        setWindow(dialog, 0, 8000);
        QCoreApplication::processEvents();
    }
    if (dialog.valueTable()->rowCount() != 1000)
        state.SkipWithError("the window was not applied");
}
BENCHMARK(BM_ElemInitApplyD0x8000)->Unit(benchmark::kMillisecond);

// A string typed into a row's string cell of the D0 x 8000 window: 16 bytes written and every
// cell of the 1000 rows refilled, painted.
void BM_ElemInitStringEditD0x8000(benchmark::State &state)
{
    MainWindow main;
    QElemInit dialog;
    dialog.show();
    setWindow(dialog, 0, 8000);
    QTableWidget *table = dialog.valueTable();
    int n = 0;
    for (auto _ : state) {
        QTableWidgetItem *cell = table->item(500 + n % 2, 9);
        table->setCurrentItem(cell); // arms the cell
        cell->setText(QStringLiteral("motor speed %1").arg(n++));
        QCoreApplication::processEvents();
    }
    if (!main.elemInitBytes.mid(2 * 4000, 5).startsWith("motor"))
        state.SkipWithError("the string was not stored");
}
BENCHMARK(BM_ElemInitStringEditD0x8000)->Unit(benchmark::kMillisecond);

// The comment dialog over D0..D7999 and M0..M7999, every row commented; the filter changes
// between all rows (16,000 listed) and the D rows (8000 listed).
void BM_NoteViewFilter16000(benchmark::State &state)
{
    g_elemCommentTable.clear();
    for (const qint32 kind : {qint32(REG_D), qint32(REG_M)}) {
        ElemCommentGroup group{kind, {}};
        for (int a = 0; a < 8000; ++a) {
            ElemCommentEntry e;
            e.address = quint16(a);
            e.comment = QStringLiteral("comment %1").arg(a);
            group.rows.append(e);
        }
        g_elemCommentTable.append(group);
    }
    MainWindow main;
    QNoteView dialog;
    dialog.show();
    auto *filter = dialog.findChild<QLineEdit *>(QStringLiteral("comboBox"));
    int n = 0;
    for (auto _ : state) {
        filter->setText(n++ % 2 ? QString() : QStringLiteral("D"));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NoteViewFilter16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bindAddrcheckLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/libaddrcheck.so")))
        qWarning("libaddrcheck.so not found beside the program: the comment dialog lists nothing");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

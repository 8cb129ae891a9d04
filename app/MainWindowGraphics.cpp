// The main window's imported-graphics commands.

#include "app/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "motion/GraphImport.h"
#include "motion/ImportedGraphics.h"

namespace {

// The element code collected in on_GraphImport_GraphDelete, whose elements keep an index into the
// imported-graphics list in their first operand.
constexpr int kBlockOp = 10532;

} // namespace

void MainWindow::on_action_GraphImport_triggered()
{
    // The dialog is made once and kept, so later runs show the same one.
    if (!graphImportDlg) {
        graphImportDlg = new GraphImport(this);
        connect(graphImportDlg, &GraphImport::GraphDelete, this,
                &MainWindow::on_GraphImport_GraphDelete);
        // It is centred on the primary screen only when made; without a screen it stays where Qt
        // puts it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = graphImportDlg->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            graphImportDlg->move(frame.topLeft());
        }
        // Whoever replaces the list (project close, graphics upload) discards the dialog.
        setImportedGraphicsViewDiscarder(
            [dialog = QPointer<GraphImport>(graphImportDlg)] { delete dialog.data(); });
    }
    if (runDialog(graphImportDlg) == QDialog::Accepted)
        setProjectSaved(false);
}

// Renumbers the blocks after graphic index is deleted. With index 2, a block pointing at 3 now
// points at 2, one at 2 gets -1, and one at 1 is left alone.
void MainWindow::on_GraphImport_GraphDelete(int index)
{
    const QVector<GraphIOElemBase *> blocks = collectElemsByCode(kBlockOp);
    for (GraphIOElemBase *block : blocks) {
        QVector<stGraphIOElemVar> operands = block->operands();
        if (operands.isEmpty())
            continue;
        qint32 &graphic = operands[0].nAddr;
        if (graphic > index)
            --graphic;
        else if (graphic == index)
            graphic = -1;
        else
            continue;
        // Only blocks whose index changed are written back; the others were skipped by the
        // continue.
        block->setOperands(operands);
    }
    if (currentProgram && currentProgram->canvas())
        currentProgram->canvas()->update();
    setProjectSaved(false);
}

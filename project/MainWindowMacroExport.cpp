// Export of function blocks as .tvc files into a folder the user confirms in the modeless
// folder dialog: the current block or every block, one file each.

#include "app/MainWindow.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "project/TvcFile.h"
#include "tools/QExportDlg.h"

namespace {

void showExportDialog(MainWindow *main)
{
    if (!main->exportDlg) {
        main->exportDlg = new QExportDlg(main);
        QObject::connect(main->exportDlg, &QExportDlg::ok, main, &MainWindow::macroExport_Event);
    }
    main->exportDlg->show();
}

void reportWriteFailure(const QString &name, const QString &reason)
{
    showMessage(nullptr, QMessageBox::Warning, MainWindow::tr("读取文件"),
                MainWindow::tr("无法读取文件%1:\n%2.").arg(name, reason));
}

} // namespace

void MainWindow::macroExport()
{
    exportAllMacros = false;
    showExportDialog(this);
}

void MainWindow::macroExportAll()
{
    exportAllMacros = true;
    showExportDialog(this);
}

bool MainWindow::exportMacroFile(const QString &folder, const QString &name, const QString &source)
{
    // A name is one file-name component; the path then stays in what the folder text names.
    if (!TvcFile::isFileNameComponent(name)) {
        reportWriteFailure(name, tr("文件名无效"));
        return false;
    }
    const QString path = folder + name + QStringLiteral(".tvc");
    if (QFileInfo::exists(path)) {
        const QMessageBox::StandardButton answer =
            showMessage(this, QMessageBox::Warning, tr("导出文件"), tr("文件已经存在，是否要覆盖"),
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            // After the dialog's own OK has closed it.
            QTimer::singleShot(0, this, [this] { showExportDialog(this); });
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportWriteFailure(name, file.errorString());
        return false;
    }
    const QByteArray bytes = TvcFile::encode(name, source);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        reportWriteFailure(name, reason);
        return false;
    }
    return true;
}

void MainWindow::macroExport_Event(QString folder)
{
    // The editors hold the newest texts while the editor window is open; once it is gone the
    // records do (the folder dialog is modeless and may be answered after the window closed).
    const bool fromEditors = macroEditors.size() == macroItems.size();
    auto sourceOf = [&](int i) {
        if (fromEditors)
            return macroEditors.at(i)->toPlainText();
        return i < g_functionBlocks.size() ? g_functionBlocks.at(i).source : QString();
    };
    if (exportAllMacros) {
        for (int i = 0; i < macroItems.size(); ++i) {
            if (!exportMacroFile(folder, macroItems.at(i)->text(0), sourceOf(i)))
                return;
        }
        return;
    }
    int current = -1;
    if (macroTab) {
        current = macroTab->currentIndex();
    } else if (projectTree && macroRootItem && projectTree->currentItem()) {
        current = macroRootItem->indexOfChild(projectTree->currentItem());
    }
    if (current < 0 || current >= macroItems.size())
        return;
    exportMacroFile(folder, macroItems.at(current)->text(0), sourceOf(current));
}

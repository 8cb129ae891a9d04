// The main window's compile control: the conversion for a download, the compile that leaves
// the download files in compile/ and reports to the host, the end of the function-block build
// it may start, and the two user actions "生成指令表" (F4) and "程序检查".

#include "app/MainWindow.h"

#include "app/HostCommand.h"
#include "common/ModelMemoryConfig.h"
#include "common/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileThread.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadFiles.h"
#include "link/EquipmentModel.h"
#include "tools/QProgramCheck.h"

namespace {

bool allMacrosCompiled(const QVector<CodeEditor *> &editors)
{
    for (const CodeEditor *editor : editors) {
        if (!editor->compiled)
            return false;
    }
    return true;
}

} // namespace

// Returns 0 when conversion passed and selectByCpuId returned false, 1 when it passed and
// selectByCpuId returned true, and 2 when conversion failed. The model is selected before the
// conversion runs.
int MainWindow::prepareModelAndConvert()
{
    const bool changed = EquipmentModel::selectByCpuId(g_modelMemory.CPUID);
    convertAllLadders();
    if (!conversionOk)
        return 2;
    return changed ? 1 : 0;
}

// Returns 0 when the download files were written, 1 when conversion or writing failed, and 2 when
// a macro build was started. With 2, the files are written later in CompileEnd, once the build
// thread reports its result.
int MainWindow::compileProject()
{
    convertAllLadders();
    if (!conversionOk)
        return 1;
    // With no macro editors, or with all of them already compiled, the download files are written
    // at once.
    if (!macroEditors.isEmpty() && !allMacrosCompiled(macroEditors)) {
        if (!compileThread) {
            // The thread is made once and reused, so later compiles do not connect its signals a
            // second time.
            compileThread = new CompileThread;
            connect(compileThread, &CompileThread::signalResultoutput, this, &MainWindow::CompileEnd);
            connect(compileThread, &CompileThread::signalMessage, this, &MainWindow::CompileMessage);
        }
        compileThread->startBuild();
        return 2;
    }
    return writeDownloadFiles() ? 0 : 1;
}

int MainWindow::compileForHost()
{
    // A result of 2 sends nothing here; the host is told later by CompileEnd or CompileMessage
    // when the build ends.
    compileFromHost = true;
    const int result = compileProject();
    compileFromHost = false;
    if (result == 0)
        SendDataToMainProcess(QByteArray(HostCode::CompileDone));
    else if (result == 1)
        SendDataToMainProcess(QByteArray(HostCode::CompileFailed));
    return result;
}

bool MainWindow::selectHmiModel(const QString &model)
{
    if (!EquipmentModel::setModel(model))
        return false;
    // A changed model marks the macros as not compiled, so the next compileProject starts the
    // build again.
    setMacrosCompiled(false);
    return true;
}

bool MainWindow::writeDownloadFiles()
{
    // What the last run left (a Modbus table that could not be encoded) is not this run's.
    compileMessage.clear();
    return ::writeDownloadFiles(!macroEditors.isEmpty(), compileMessage);
}

bool MainWindow::writeCodeFile() { return ::writeCodeFile(compileMessage); }
bool MainWindow::writeModbusFile() { return ::writeModbusFile(compileMessage); }
bool MainWindow::writeCommentFile() { return ::writeCommentFile(compileMessage); }
bool MainWindow::writeElemInitFile() { return ::writeElemInitFile(compileMessage); }
bool MainWindow::writeConfigFile() { return ::writeConfigFile(compileMessage); }
bool MainWindow::writeMacroFile(QString &error) { return ::writeMacroFile(error); }

// Runs when the build thread reports its result. It writes the download files and tells the host
// whether that worked; after a failure a warning box with the collected message follows unless the
// compile came from the host.
void MainWindow::CompileEnd()
{
    if (writeDownloadFiles()) {
        SendDataToMainProcess(QByteArray(HostCode::CompileDone));
        return;
    }
    SendDataToMainProcess(QByteArray(HostCode::CompileFailed));
    if (!compileFromHost)
        showMessage(this, QMessageBox::Warning, tr("警告"), compileMessage, QMessageBox::Ok);
}

void MainWindow::CompileMessage(const QString &text)
{
    // Every other build message is ignored; only the thread's failure text ends the compile with a
    // failure report.
    if (text != CompileThread::failedText())
        return;
    SendDataToMainProcess(QByteArray(HostCode::CompileFailed));
    if (!compileFromHost)
        showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

void MainWindow::on_action_ChangeToOrder_triggered()
{
    convertAllLadders();
    if (!conversionOk)
        return;
    quint32 programSize = 0;
    quint32 commentSize = 0;
    quint32 modbusSize = 0;
    CreateDownloadFile::measurePartSizes(programSize, commentSize, modbusSize);
    // While project info is shown, the box of sizes replaces both the limit check and the success
    // box.
    if (g_bShowProjectInfo && !compileFromHost) {
        showMessage(this, QMessageBox::NoIcon, QString(),
                    tr("数据区大小为: %n  个字节     ", nullptr, int(programSize)) + QLatin1Char('\n')
                        + tr("注释区大小为: %n  个字节     ", nullptr, int(commentSize)) + QLatin1Char('\n'),
                    QMessageBox::Ok);
        return;
    }
    // A size equal to its limit passes here.
    QString refusal;
    // The program size is checked first, so an oversized program hides an oversized comment part.
    // With a limit of 1000, a size of 1000 passes and 1001 is refused.
    if (programSize > g_programSizeLimit)
        refusal = tr("用户程序大小超出限制！");
    else if (commentSize > g_commentSizeLimit)
        refusal = tr("注释文件大小超出限制！");
    if (!refusal.isEmpty()) {
        // Callers that test conversionOk afterwards treat the oversize like a failed conversion.
        conversionOk = false;
        if (!compileFromHost)
            showMessage(this, QMessageBox::Warning, PromptService::productTitle(), refusal);
        return;
    }
    if (!compileFromHost)
        showMessage(this, QMessageBox::Information, QString(), tr("编译成功"), QMessageBox::Ok);
}

void MainWindow::on_programCheck_triggered()
{
    convertAllLadders();
    // A failed conversion opens no check dialog.
    if (!conversionOk)
        return;
    QProgramCheck dialog(this);
    runDialog(&dialog);
}

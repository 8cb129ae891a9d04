// The main window's side of the host link: the reader and writer of standard input and output,
// and the dispatcher that carries out each command block the host sends.

#include "app/MainWindow.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QTimer>

#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/ProcessCommunicationReadThread.h"
#include "app/ProcessCommunicationWriteThread.h"
#include "common/ModalOperation.h"
#include "common/PromptService.h"
#include "funcblocks/MacroBuildInput.h"
#include "ladder/LadderGlobals.h"
#include "link/EquipmentModel.h"

namespace {
constexpr int kReaderStartDelayMs = 50;
} // namespace

bool MainWindow::isProjectName(const QString &name)
{
    return isFileNameComponent(name);
}

void MainWindow::startHostLink()
{
    // Commands wait while a modal window is up, also one shown without the prompt service.
    ModalOperation::holdWhileModalWindowsShown();
    hostWriteThread = PipeHostLinkWriter::standardOutput().thread();
    hostReadThread = new ProcessCommunicationReadThread(this);
    connect(hostReadThread, &ProcessCommunicationReadThread::ProcessReadData, this,
            &MainWindow::readdataOfServer);
    // Fires only once events are processed: a run without an event loop never reads.
    QTimer::singleShot(kReaderStartDelayMs, this, &MainWindow::StartReadThread);
}

void MainWindow::StartReadThread()
{
    if (!hostReadThread || hostReadThread->isRunning())
        return;
    hostReadThread->running = true;
    hostReadThread->start(QThread::InheritPriority);
}

void MainWindow::readdataOfServer(QByteArray block)
{
    qDebug().noquote() << "PLC readdataOfServer =" << hostLogText(block);
    // Nothing acts on the project under an open dialog or box (a command's own box included):
    // what arrives meanwhile waits and runs in order once the last one has ended.
    ModalOperation::runOrQueue([this, block] {
        ModalOperation running;
        runHostCommand(block);
    });
}

void MainWindow::runHostCommand(const QByteArray &block)
{
    const HostCommand command = parseHostCommand(block);
    const QByteArray &code = command.code;
    if (code == HostCode::HandOver) {
        sendProjectToHost();
        SendDataToMainProcess(QByteArray(HostCode::HandOver));
    } else if (code == HostCode::OpenProject) {
        const QString path = hostText(command.first);
        const QString name = projectNameFromHostPath(path);
        if (openProjectFile(path, true, false) && isProjectName(name))
            projectName = name;
        selectHmiModel(QString::fromLatin1(command.second));
    } else if (code == HostCode::Compile) {
        if (isMonitorMode()) {
            SendDataToMainProcess(QByteArray(HostCode::CompileFailed));
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("监视模式下不可进行梯形图编译"),
                        QMessageBox::Ok);
            return;
        }
        if (compileForHost() == 1)
            showMessage(this, QMessageBox::Warning, tr("警告"), compileMessage, QMessageBox::Ok);
    } else if (code == HostCode::SetModel) {
        selectHmiModel(QString::fromLatin1(command.first));
    } else if (code == HostCode::NewProject) {
        const QString name = hostText(command.first);
        if (isProjectName(name))
            createProject(name);
    } else if (code == HostCode::CloseProject) {
        closeProjectData();
    }
}

void MainWindow::on_timelySave()
{
    // The timer is never started; the message carries no code.
    if (!projectItem)
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint16(0) << projectPath;
    writeProjectStream(stream);
    SendDataToMainProcess(bytes);
}

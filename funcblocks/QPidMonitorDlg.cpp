/*
 * Monitors a PID box's parameter block live through the monitoring link. The dialog rides on the
 * main window's monitor timer: every few ticks it merges its list into the link's monitor list and
 * later copies the fetched values back. Read fills the fields from those values, and Write parses
 * the fields and queues writes for the entries the user may set. Check starts a trend program,
 * accepts a local-socket connection only from that process and then sends it value blocks on
 * trendTimer.
 */
#include "funcblocks/QPidMonitorDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "app/ProgramLauncher.h"
#include "common/DataRoot.h"
#include "common/PromptService.h"
#include "funcblocks/LocalPeer.h"
#include "funcblocks/MonitorValueCodec.h"
#include "funcblocks/PidMonitorList.h"
#include "link/MonitoringLink.h"
#include "ladder/OperandText.h"
#include "link/LinkSharedState.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

namespace {

// After a copy-back the counter restarts at 1, so it takes four more ticks before the next merge.
// A full cycle is start, two waiting merges, the copy-back tick and those four: eight ticks, or
// 800 ms.
constexpr int kRefreshEveryTicks = 6;    // of the main window's 100 ms monitor timer
constexpr int kCopyBackTicks = 3;        // 300 ms for the monitor loop to fetch them
constexpr int kTrendPeriodMs = 100;
constexpr int kFirstUnwritten = 8;       // entries 9-11 (auto-tuning state, tuning samples,
constexpr int kLastUnwritten = 10;       // PID output) are written by the PLC only

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    return named(new QLabel(text, parent), name);
}

QLineEdit *makeEdit(const char *name, QWidget *parent)
{
    return named(new QLineEdit(parent), name);
}

QPushButton *makeButton(const char *name, const QString &text, const QRect &rect, QWidget *parent)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setGeometry(rect);
    // Without this, a button could become the default, and Enter in a value field would trigger
    // it.
    button->setAutoDefault(false);
    return button;
}

// A group with one value: its operand label and its field.
void valueGroup(QLabel *label, QLineEdit *edit)
{
    label->setGeometry(10, 28, 80, 21);
    edit->setGeometry(95, 28, 95, 21);
}

} // namespace

void Ui_QPidMonitorDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QPidMonitorDlg"));
    dialog->resize(586, 442);

    label = makeLabel("label", tr("PID回路："), dialog);
    label->setGeometry(20, 14, 70, 22);
    nLoop = makeEdit("nLoop", dialog);
    nLoop->setGeometry(90, 14, 90, 22);
    // Loop and mode are shown but cannot be edited; they come from the box's operands.
    nLoop->setEnabled(false);
    label_2 = makeLabel("label_2", tr("模式："), dialog);
    label_2->setGeometry(210, 14, 50, 22);
    nModel = named(new QComboBox(dialog), "nModel");
    nModel->setGeometry(260, 14, 110, 22);
    nModel->addItems({tr("手动模式"), tr("自动模式")});
    nModel->setEnabled(false);

    groupBox = named(new QGroupBox(tr("过程变量"), dialog), "groupBox");
    groupBox->setGeometry(10, 48, 350, 338);
    layoutWidget = named(new QWidget(groupBox), "layoutWidget");
    layoutWidget->setGeometry(10, 24, 150, 300);
    verticalLayout = named(new QVBoxLayout(layoutWidget), "verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    QLabel **labels[] = {&ldn, &ldn_2, &ldn_3, &ldn_4, &ldn_5, &ldn_6, &ldn_7, &ldn_8, &ldn_9, &ldn_10};
    const char *labelNames[] = {"ldn", "ldn_2", "ldn_3", "ldn_4", "ldn_5",
                                "ldn_6", "ldn_7", "ldn_8", "ldn_9", "ldn_10"};
    const QString labelTexts[] = {tr("比例增益KP："), tr("积分时间TI(MS)："), tr("微分时间TD(MS)："),
                                  tr("PID控制死区："), tr("采样时间(MS)："), tr("给定值低限："),
                                  tr("给定值高限："), tr("方向设置："), tr("自整定状态："),
                                  tr("整定采样点数：")};
    for (int i = 0; i < 10; ++i) {
        *labels[i] = makeLabel(labelNames[i], labelTexts[i], layoutWidget);
        verticalLayout->addWidget(*labels[i]);
    }
    splitter = named(new QSplitter(Qt::Vertical, groupBox), "splitter");
    splitter->setGeometry(170, 24, 165, 300);
    splitter->setHandleWidth(10);
    QLineEdit **edits[] = {&nD0, &nD1, &nD2, &nD3, &nD4, &nD5, &nD6, &nD7, &nD8, &nD9};
    const char *editNames[] = {"nD0", "nD1", "nD2", "nD3", "nD4", "nD5", "nD6", "nD7", "nD8", "nD9"};
    for (int i = 0; i < 10; ++i) {
        *edits[i] = makeEdit(editNames[i], splitter);
        splitter->addWidget(*edits[i]);
    }
    // Fields 8 to 10 show auto-tuning state, tuning sample count and PID output, which on_writeplc
    // never sends.
    nD8->setEnabled(false);
    nD9->setEnabled(false);
    nD9->setReadOnly(true);

    label_3 = makeLabel("label_3", tr("PID输出量："), dialog);
    label_3->setGeometry(20, 400, 100, 22);
    nD10 = makeEdit("nD10", dialog);
    nD10->setGeometry(180, 400, 165, 22);
    nD10->setEnabled(false);

    groupBox_2 = named(new QGroupBox(tr("目标/测定值"), dialog), "groupBox_2");
    groupBox_2->setGeometry(375, 48, 200, 64);
    nSVPV = makeEdit("nSVPV", groupBox_2);
    lSVPV = makeLabel("lSVPV", QStringLiteral("TextLabel"), groupBox_2);
    valueGroup(lSVPV, nSVPV);
    groupBox_3 = named(new QGroupBox(tr("输出"), dialog), "groupBox_3");
    groupBox_3->setGeometry(375, 122, 200, 64);
    nOut = makeEdit("nOut", groupBox_3);
    lOut = makeLabel("lOut", QStringLiteral("TextLabel"), groupBox_3);
    valueGroup(lOut, nOut);
    groupBox_5 = named(new QGroupBox(tr("输入"), dialog), "groupBox_5");
    groupBox_5->setGeometry(375, 196, 200, 64);
    nIn = makeEdit("nIn", groupBox_5);
    lIn = makeLabel("lIn", QStringLiteral("TextLabel"), groupBox_5);
    valueGroup(lIn, nIn);

    readplc = makeButton("readplc", tr("读取PLC数据"), {395, 276, 160, 28}, dialog);
    writeplc = makeButton("writeplc", tr("写入PLC数据"), {395, 314, 160, 28}, dialog);
    check = makeButton("check", tr("查看曲线图"), {395, 352, 160, 28}, dialog);
    close = makeButton("close", tr("关闭"), {395, 398, 160, 28}, dialog);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

QPidMonitorDlg::QPidMonitorDlg(const QVector<stGraphIOElemVar> &operands, QWidget *parent)
    : QDialog(parent), ui(new Ui_QPidMonitorDlg), m_operands(operands)
{
    ui->setupUi(this);
    // setupUi here does not connect slots by name, so the constructor does it.
    QMetaObject::connectSlotsByName(this);
    trendTimer = new QTimer(this);
    trendTimer->setObjectName(QStringLiteral("trendTimer"));
    connect(trendTimer, &QTimer::timeout, this, &QPidMonitorDlg::OnSendElemAddr);
    if (g_mainWindow) {
        serialThread = g_mainWindow->serialThread;
        usbThread = g_mainWindow->usbThread;
        if (QTimer *monitorTimer = g_mainWindow->monitorTimer) {
            // This connection is made after the main window's own slot on the same timer, so its
            // timeout reaches this slot after the monitor-list rebuild.
            connect(monitorTimer, &QTimer::timeout, this, &QPidMonitorDlg::OnupdateElemAddr);
            // The filter sees the timer's QEvent::Timer before QTimer emits timeout, and
            // eventFilter relies on that order.
            monitorTimer->installEventFilter(this);
        }
    }
    if (serialThread)
        connect(serialThread, &QSerialPortThread::message, this, &QPidMonitorDlg::onGetMessage);
    if (usbThread)
        connect(usbThread, &QUSBThread::message, this, &QPidMonitorDlg::onGetMessage);
    // Without a running link, the list stays empty and the title stays as designed; Read and Write
    // then do nothing because the list is shorter than 14.
    if (monitoringLink()) {
        buildParamList();
        setWindowTitle(tr("PID指令监控"));
    }
}

QPidMonitorDlg::~QPidMonitorDlg()
{
    // Ends a trend program that still runs; its end is no longer the dialog's business.
    if (process) {
        disconnect(process, nullptr, this, nullptr);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(3000);
        }
        delete process;
    }
    delete ui;
}

QString QPidMonitorDlg::trendChannelName()
{
    return QStringLiteral("PIDDataChannel");
}

QString QPidMonitorDlg::trendProgramPath()
{
    return QFileInfo(dataFilePath(QStringLiteral("pidwatch.exe"))).absoluteFilePath();
}

void QPidMonitorDlg::buildParamList()
{
    if (m_operands.size() < 6)
        return;
    ui->nLoop->setText(QString::number(m_operands.at(0).nAddr));
    const int mode = m_operands.at(1).nAddr;
    // Modes other than 0 and 1 leave the combo with no item shown.
    ui->nModel->setCurrentIndex(mode == 0 || mode == 1 ? mode : -1);
    ui->lIn->setText(operandText(m_operands.at(3)) + QLatin1Char(':'));
    ui->lOut->setText(operandText(m_operands.at(4)) + QLatin1Char(':'));
    ui->lSVPV->setText(operandText(m_operands.at(5)) + QLatin1Char(':'));
    // Entries 0 to 10 are the block rows, 11 the input, 12 the output and 13 the target; Read,
    // Write and the field mapping below depend on this order.
    paramList = ::buildPidParamList(m_operands);
}

// The main window's slot on the same timer rebuilds the link's monitor list from the program's
// rows in view on every tick, dropping what the dialog merged. So a refresh merges after that
// rebuild (this slot, connected later), merges again on each tick it waits, and copies the
// values back before the rebuild of its third tick (eventFilter): the link's loop has fetched
// them in between, and the GUI never waits.
void QPidMonitorDlg::OnupdateElemAddr()
{
    if (refreshRunning) {
        // The link check avoids stacking a warning on every waiting tick.
        if (monitoringLink())
            mergeMonitorList(paramList);
        return;
    }
    if (refreshTicks < kRefreshEveryTicks) {
        ++refreshTicks;
        return;
    }
    refreshRunning = true; // also while its warning is open
    copyBackTicks = 0;
    mergeMonitorList(paramList);
}

bool QPidMonitorDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The count increases only while a refresh runs, and the copy-back happens on the third timer
    // event after the start, before that tick's rebuild. The start tick itself is not counted,
    // since refreshRunning is set only after its filter call.
    if (event->type() == QEvent::Timer && g_mainWindow && watched == g_mainWindow->monitorTimer
        && refreshRunning && ++copyBackTicks >= kCopyBackTicks) {
        refreshValues();
        // Set to 1 rather than 0 because this tick's timeout slot runs right after and counts as a
        // waiting tick.
        refreshTicks = 1;
        refreshRunning = false;
    }
    return QDialog::eventFilter(watched, event);
}

void QPidMonitorDlg::mergeMonitorList(QVector<stGraphIOElemVar> entries)
{
    LinkSharedState *link = monitoringLink();
    if (!link) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("监视线程未启动，请先启动监视功能"));
        return;
    }
    // The merge runs inside updateMonitorList on the link's list; entries is captured by reference
    // and outlives the call.
    link->updateMonitorList([&](QVector<stGraphIOElemVar> &list) { mergeIntoMonitorList(list, entries); });
}

void QPidMonitorDlg::refreshValues()
{
    if (LinkSharedState *link = monitoringLink())
        copyMonitoredValues(paramList, link->monitorList());
}

void QPidMonitorDlg::on_readplc_clicked()
{
    // Fewer than 14 entries (no link when the dialog opened, or fewer than six operands) leaves
    // the fields as they are.
    if (paramList.size() < 14)
        return;
    // Entries 0 to 6 are the 32-bit values; formatting reads them as floats, the rest as integers.
    for (int i = 0; i < 7; ++i)
        paramList[i].bFloat = true;
    QLineEdit *const fields[] = {ui->nD0, ui->nD1, ui->nD2, ui->nD3, ui->nD4, ui->nD5, ui->nD6,
                                 ui->nD7, ui->nD8, ui->nD9, ui->nD10, ui->nIn, ui->nOut};
    // This shows the values of the last copy-back, not a fresh read from the PLC.
    for (int i = 0; i < 13; ++i)
        fields[i]->setText(formatPidValue(paramList.at(i).vecValue, i < 7));
    ui->nSVPV->setText(formatPidValue(paramList.at(13).vecValue, false));
}

void QPidMonitorDlg::on_writeplc_clicked()
{
    // Nothing is queued unless every field parses; a bad field gets the focus and a warning.
    if (!collectFields())
        return;
    LinkSharedState *link = monitoringLink();
    if (!link)
        return;
    for (int i = 0; i < paramList.size(); ++i) {
        // Entries 8 to 10 are skipped, so the PLC's tuning state, sample count and output are not
        // overwritten.
        if (i < kFirstUnwritten || i > kLastUnwritten)
            link->queueWrite(paramList.at(i));
    }
}

void QPidMonitorDlg::on_close_clicked()
{
    reject();
}

bool QPidMonitorDlg::collectFields()
{
    if (paramList.size() < 14)
        return false;
    QLineEdit *const fields[] = {ui->nD0, ui->nD1, ui->nD2, ui->nD3, ui->nD4, ui->nD5, ui->nD6, ui->nD7};
    for (int i = 0; i < 8; ++i) {
        if (!takeField(paramList[i].vecValue, fields[i], int(paramList.at(i).nWidth)))
            return false;
    }
    if (!takeField(paramList[11].vecValue, ui->nIn, int(paramList.at(11).nWidth)))
        return false;
    stGraphIOElemVar &out = paramList[12];
    // A bit output takes a decimal integer stored as one byte of its low 8 bits; for example, 257
    // gives 1.
    if (out.eRegType == REG_Y || out.eRegType == REG_M) {
        bool ok = false;
        const int value = ui->nOut->text().toInt(&ok, 10);
        if (!ok) {
            warnInputError();
            ui->nOut->setFocus(Qt::OtherFocusReason);
            ui->nOut->selectAll();
            return false;
        }
        out.vecValue = {quint8(value & 0xFF)};
    } else if (!takeField(out.vecValue, ui->nOut, int(out.nWidth))) {
        return false;
    }
    return takeField(paramList[13].vecValue, ui->nSVPV, int(paramList.at(13).nWidth));
}

bool QPidMonitorDlg::takeField(QVector<quint8> &target, QLineEdit *field, int width)
{
    // An empty result means the text was refused; the target keeps its old bytes.
    const QVector<quint8> bytes = textToValueBytes(field->text(), width);
    if (bytes.isEmpty()) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    target = bytes;
    return true;
}

QVector<quint8> QPidMonitorDlg::textToValueBytes(const QString &text, int width)
{
    const QVector<quint8> bytes = pidTextToValueBytes(text, width);
    if (bytes.isEmpty())
        warnInputError();
    return bytes;
}

void QPidMonitorDlg::warnInputError()
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("数值输入错误！"));
}

void QPidMonitorDlg::on_check_clicked()
{
    // While the program runs, a second click starts nothing.
    if (process && process->state() != QProcess::NotRunning)
        return; // the trend program runs already
    if (!process) {
        process = new QProcess(this);
        // Its output must not reach the IDE's own, which is the host link.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        connect(process, &QProcess::finished, this, &QPidMonitorDlg::OnFinished);
    }
    // Clearing both the old server and any name left behind lets listen take the channel name
    // again.
    closeChannel(); // a server left by a program that never started
    QLocalServer::removeServer(trendChannelName());
    server = new QLocalServer(this);
    // Only the same user may connect to the channel.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &QPidMonitorDlg::On_Newconnection);
    server->listen(trendChannelName());
    ProgramLauncher::current().start(*process, trendProgramPath(), {});
}

bool QPidMonitorDlg::fromTrendProgram(QLocalSocket *connection) const
{
    if (!process || process->state() != QProcess::Running)
        return false;
    const qint64 peer = localPeerProcessId(connection->socketDescriptor());
    // A connection counts only if its peer is the exact process that was started; if the peer id
    // cannot be read, or the program is not running, the connection is dropped.
    return peer > 0 && peer == process->processId();
}

void QPidMonitorDlg::On_Newconnection()
{
    while (server && server->hasPendingConnections()) {
        QLocalSocket *connection = server->nextPendingConnection();
        if (!fromTrendProgram(connection)) {
            connection->abort(); // closed unread
            connection->deleteLater();
            continue;
        }
        // A newer connection from the program replaces the older one.
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
        socket = connection;
        trendTimer->start(kTrendPeriodMs);
    }
}

void QPidMonitorDlg::OnSendElemAddr()
{
    if (!socket || !socket->isWritable())
        return;
    const QByteArray block = pidTrendBlock(paramList);
    // An empty block is not sent.
    if (!block.isEmpty())
        socket->write(block);
}

void QPidMonitorDlg::OnFinished(int exitCode)
{
    Q_UNUSED(exitCode);
    // With no server the channel is already closed, so there is nothing to do.
    if (!server)
        return;
    process->closeReadChannel(QProcess::StandardOutput);
    process->closeReadChannel(QProcess::StandardError);
    process->closeWriteChannel();
    closeChannel();
}

void QPidMonitorDlg::closeChannel()
{
    trendTimer->stop();
    if (socket) {
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
    }
    if (server) {
        // The close has to happen now rather than at deleteLater, so the channel name is free
        // before another server takes it.
        server->close(); // now, before another server takes the name
        server->deleteLater();
        server = nullptr;
    }
}

void QPidMonitorDlg::onGetMessage(QString text)
{
    Q_UNUSED(text);
}

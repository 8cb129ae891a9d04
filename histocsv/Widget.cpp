/*
 * Drives the histocsv window: it checks that a chosen file starts with the SQLite header, asks
 * before existing output files are replaced, then builds and starts one KelvoidThread per export.
 * The thread reports back through signals: progress codes go to slotSetBar, failures are gathered
 * in failures, and QThread::finished goes to slotExportFinished, which shows the failures
 * together. Only one worker exists at a time, and it is deleted when the next export starts or the
 * window is destroyed.
 */
#include "Widget.h"

#include "CsvText.h"
#include "KelvoidThread.h"
#include "Prompt.h"
#include "ui_Widget.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>

QString g_resultText;

namespace {
const char *const kConnectFail = "database connect fail";
// Length of "SQLite format", the text startExport expects at the start of the file.
const int kMagicLength = 13;
}

Widget::Widget(QWidget *parent)
    : QWidget(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral("Com.ico")));
    ui->radioButton->setChecked(true);
    ui->radioButton_2->setChecked(false);
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->pushButton_2->setIcon(QIcon(QStringLiteral("bitmap/fileopen.ico")));
    ui->m_EnddateTimeEdit->setDateTime(QDateTime::currentDateTime());
    // Though hidden, both editors still feed setTimeRange: the end holds the time the window
    // opened, and the start holds the form's value.
    ui->m_StartdateTimeEdit->hide();
    ui->m_EnddateTimeEdit->hide();
}

Widget::~Widget()
{
    delete worker;  // stops and waits for a running export
    delete ui;
}

bool Widget::isExporting() const
{
    return worker && !worker->isFinished();
}

void Widget::showMessage(const QString &text)
{
    Prompt::current()->message(this, QMessageBox::Critical, QString(), text, QMessageBox::Ok);
}

bool Widget::askOverwrite(const QString &text)
{
    return Prompt::current()->message(this, QMessageBox::Information, QString(), text,
                                      QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void Widget::on_radioButton_clicked()
{
    // The two buttons are kept exclusive by hand; startExport reads only radioButton to choose
    // history data.
    ui->radioButton->setChecked(true);
    ui->radioButton_2->setChecked(false);
}

void Widget::on_radioButton_2_clicked()
{
    ui->radioButton_2->setChecked(true);
    ui->radioButton->setChecked(false);
}

void Widget::on_pushButton_2_clicked()
{
    const QString path = Prompt::current()->openFileName(this, tr("select database file"),
                                                         QString(), tr("db (*.* )"));
    ui->lineEdit->setText(path);
}

void Widget::on_pushButton_clicked()
{
    const QString path = ui->lineEdit->text();
    if (path.isEmpty()) {
        showMessage(QStringLiteral("file is NULL"));
        return;
    }
    if (!QFile::exists(path)) {
        showMessage(QStringLiteral("file is not exist!"));
        return;
    }
    const int result = startExport(path);
    if (result == ReadFail)
        showMessage(QStringLiteral("read file fail"));
    else if (result == NotDatabase)
        showMessage(QStringLiteral("file is not database file"));
}

int Widget::startExport(const QString &path)
{
    if (isExporting())
        return Busy;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadFail;
    QByteArray magic = file.read(kMagicLength);
    file.close();
    // Only the bytes before a NUL are compared. A file opening with "SQLite format 3" yields
    // exactly "SQLite format" and passes, while a file shorter than 13 bytes or with an earlier
    // NUL yields shorter text and fails.
    const int zero = magic.indexOf('\0');
    if (zero >= 0)
        magic.truncate(zero);
    if (magic != "SQLite format")
        return NotDatabase;

    // An old file the user agrees to replace stays until the export has written its new one.
    QStringList replaced;
    // This is checked for either kind of export, before the kind is read, so declining here
    // returns AlarmFileKept.
    csvFile.setFileName(CsvText::alarmFileName(path));
    if (csvFile.exists()) {
        if (!askOverwrite(QStringLiteral("file exist,overwrite?")))
            return AlarmFileKept;
        replaced << csvFile.fileName();
    }

    const bool historyData = ui->radioButton->isChecked();
    const QString text = ui->comboBox->currentText();
    QString codec = QStringLiteral("GBK");
    // The match is exact and case-sensitive, so any other combo text gives GBK.
    if (text == QLatin1String("UTF8") || text == QLatin1String("UNICODE"))
        codec = text;

    delete worker;  // the previous export has ended
    worker = nullptr;
    KelvoidThread *next = historyData
        ? new KelvoidThread(path, QStringLiteral("hisdata"), nullptr, codec)
        : new KelvoidThread(path, QStringLiteral("hisalarm"), &csvFile, codec);
    if (historyData) {
        // tableNames is asked of the thread before it starts; a table file that is missing, or
        // that the user declines to replace, stays out of replaced.
        for (const QString &table : next->tableNames()) {
            const QString name = CsvText::tableFileName(path, table);
            if (QFile::exists(name) && askOverwrite(name + QStringLiteral(" exist,overwrite?")))
                replaced << name;
        }
    }
    next->setReplacedFiles(replaced);

    // Connections and the time range are set before start, so no early signal is missed.
    worker = next;
    connect(worker, &KelvoidThread::s_Bar, this, &Widget::slotSetBar);
    connect(worker, &KelvoidThread::s_WriteFail, this, &Widget::slotWriteFail);
    connect(worker, &KelvoidThread::s_ReadFail, this, &Widget::slotReadFail);
    connect(worker, &QThread::finished, this, &Widget::slotExportFinished);
    worker->setTimeRange(ui->m_StartdateTimeEdit->dateTime(), ui->m_EnddateTimeEdit->dateTime());
    ui->pushButton->setEnabled(false);
    failures.clear();
    emit exportStarting(worker);
    worker->start(QThread::InheritPriority);
    return Started;
}

void Widget::slotSetBar(int type, int value)
{
    // Type 0 sets the value and 1 the maximum, 2 and 3 show a connection failure, and other types
    // are ignored.
    switch (type) {
    case 0:
        ui->progressBar->setValue(value);
        break;
    case 1:
        ui->progressBar->setRange(0, value);
        break;
    case 2:
        showMessage(QString::fromLatin1(kConnectFail));
        break;
    case 3:
        showMessage(g_resultText.isEmpty() ? QString::fromLatin1(kConnectFail) : g_resultText);
        break;
    default:
        break;
    }
}

void Widget::slotWriteFail(const QString &fileName)
{
    failures << fileName + QStringLiteral(" write fail");
}

void Widget::slotReadFail(const QString &table, const QString &error)
{
    // An empty table name marks a failure to read the table list.
    failures << (table.isEmpty() ? QStringLiteral("table list read fail: %1").arg(error)
                                 : QStringLiteral("table %1 export fail: %2").arg(table, error));
}

void Widget::slotExportFinished()
{
    if (isExporting())
        return;
    ui->pushButton->setEnabled(true);
    if (worker && worker->isInterruptionRequested())
        failures.clear();  // the user ended the export
    if (!failures.isEmpty()) {
        const QString text = failures.join(QLatin1Char('\n'));
        failures.clear();
        showMessage(text);
    }
}

void Widget::stopExport()
{
    if (worker) {
        worker->requestInterruption();
        // This blocks until the thread returns, so csvFile, which the alarm thread writes, is
        // closed only after it.
        worker->wait();
    }
    if (csvFile.isOpen())
        csvFile.close();
}

void Widget::on_pushButton_3_clicked()
{
    stopExport();
    // close() runs closeEvent, which calls stopExport again; the worker has finished by then, so
    // wait returns at once.
    close();
}

void Widget::closeEvent(QCloseEvent *event)
{
    stopExport();
    event->accept();
}

#ifndef KELVOIDTHREAD_H
#define KELVOIDTHREAD_H

#include <QDateTime>
#include <QStringList>
#include <QThread>

class QFile;
class QSaveFile;
class KelVoidSQL;

// Worker of one export: reads the records of the time range in pages and writes them as CSV
// files beside the database. It reports to the form only through its signals; a stop request
// (QThread::requestInterruption) is honoured between pages and discards the unfinished file.
class KelvoidThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int PageSize = 200;

    enum BarType { Progress = 0, ConnectFail = 3 };

    // outFile: the history-alarm output file lent by the form (its name is used), or null
    // for history data, which writes one file per table.
    KelvoidThread(const QString &path, const QString &tableKind, QFile *outFile,
                  const QString &codecName);
    ~KelvoidThread() override;

    void setTimeRange(const QDateTime &start, const QDateTime &end);
    QStringList tableNames();

signals:
    void s_Bar(int type, int value);
    // An output file could not be created or written; its table was not exported.
    void s_WriteFail(const QString &fileName);

protected:
    void run() override;

private:
    struct TableExport;
    void exportToFile();
    void exportPerTable();
    bool writeTable(KelVoidSQL &sql, TableExport &job);

    QString dbPath;
    QString tableKind;
    QString codecName;
    QFile *outFile;
    QString outFileName;  // taken in the GUI thread; the worker never touches the lent file
    QDateTime startTime;
    QDateTime endTime;
};

#endif

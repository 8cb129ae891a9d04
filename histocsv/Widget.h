#ifndef WIDGET_H
#define WIDGET_H

#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

class KelvoidThread;
namespace Ui {
class Widget;
}

// Process-wide result text shown for progress code 3 (when set).
extern QString g_resultText;

// The one window of histocsv: choose a history database, its kind and an encoding, and
// start an export; the export itself runs in a KelvoidThread.
class Widget : public QWidget
{
    Q_OBJECT
public:
    enum StartResult { Started = 1, Busy = 0, ReadFail = -1, NotDatabase = -2, AlarmFileKept = -3 };

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    int startExport(const QString &path);
    void showMessage(const QString &text);

    KelvoidThread *exportWorker() const { return worker; }
    bool isExporting() const;

signals:
    // Sent just before a new export's thread starts.
    void exportStarting(KelvoidThread *worker);

public slots:
    void slotSetBar(int type, int value);

private slots:
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_pushButton_3_clicked();
    void slotWriteFail(const QString &fileName);
    void slotReadFail(const QString &table, const QString &error);
    void slotExportFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool askOverwrite(const QString &text);
    void stopExport();

    QFile csvFile;
    KelvoidThread *worker = nullptr;
    QStringList failures;  // of the running export, shown together when it ends
    Ui::Widget *ui;
};

#endif

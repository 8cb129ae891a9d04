#pragma once
// "PID指令监控": shows and changes the live values of one PID instruction while the PLC is
// monitored, through the link thread that monitors (its monitor list and write queue), and
// feeds the PID output, input and set value to the trend program over "PIDDataChannel".

#include <QCoreApplication>
#include <QDialog>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLocalServer;
class QLocalSocket;
class QProcess;
class QPushButton;
class QSerialPortThread;
class QSplitter;
class QTimer;
class QUSBThread;
class QVBoxLayout;
class QWidget;

struct Ui_QPidMonitorDlg
{
    Q_DECLARE_TR_FUNCTIONS(QPidMonitorDlg)

public:
    QLabel *label, *label_2, *label_3;
    QLineEdit *nLoop;
    QComboBox *nModel;
    QGroupBox *groupBox, *groupBox_2, *groupBox_3, *groupBox_5;
    QSplitter *splitter;
    QWidget *layoutWidget;
    QVBoxLayout *verticalLayout;
    QLabel *ldn, *ldn_2, *ldn_3, *ldn_4, *ldn_5, *ldn_6, *ldn_7, *ldn_8, *ldn_9, *ldn_10;
    QLineEdit *nD0, *nD1, *nD2, *nD3, *nD4, *nD5, *nD6, *nD7, *nD8, *nD9, *nD10;
    QLineEdit *nSVPV, *nOut, *nIn;
    QLabel *lSVPV, *lOut, *lIn;
    QPushButton *readplc, *writeplc, *close, *check;

    void setupUi(QDialog *dialog);
};

class QPidMonitorDlg : public QDialog
{
    Q_OBJECT
public:
    QPidMonitorDlg(const QVector<stGraphIOElemVar> &operands, QWidget *parent = nullptr);
    ~QPidMonitorDlg() override;

    // The trend channel's name and the trend program (absolute, in the data root).
    static QString trendChannelName();
    static QString trendProgramPath();

    const QVector<stGraphIOElemVar> &operands() const { return m_operands; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_readplc_clicked();
    void on_writeplc_clicked();
    void on_close_clicked();
    void on_check_clicked();
    void OnupdateElemAddr();
    void On_Newconnection();
    void OnSendElemAddr();
    void OnFinished(int exitCode);
    void onGetMessage(QString text);

private:
    void buildParamList();
    void mergeMonitorList(QVector<stGraphIOElemVar> entries);
    void refreshValues();
    bool collectFields();
    bool takeField(QVector<quint8> &target, QLineEdit *field, int width);
    QVector<quint8> textToValueBytes(const QString &text, int width);
    void warnInputError();
    // A connection is served only while the started trend program runs and only when that
    // program is its peer.
    bool fromTrendProgram(QLocalSocket *connection) const;
    void closeChannel();

    QSerialPortThread *serialThread = nullptr; // the main window's, not owned
    QUSBThread *usbThread = nullptr;
    QLocalServer *server = nullptr;
    QProcess *process = nullptr;
    QLocalSocket *socket = nullptr;
    Ui_QPidMonitorDlg *ui;
    QTimer *trendTimer = nullptr;
    QVector<stGraphIOElemVar> m_operands;
    QVector<stGraphIOElemVar> paramList;
    int refreshTicks = 1;
    bool refreshRunning = false; // from the merge until the values are copied back
    int copyBackTicks = 0;       // monitor ticks since the merge
};

#pragma once
// "软元件监视": the element monitor. Keeps the project's named monitor tables, shows one of them
// as rows of operands with their live values while the main window monitors the PLC, adds its
// operands to the busy link's monitor list and queues writes and force releases on that link.
// It never talks to the PLC itself.

#include <QList>
#include <QVector>
#include <QWidget>

#include "common/GraphIOElemVar.h"
#include "online/MonitorTables.h"

class QAction;
class QMenu;
class QSerialPortThread;
class QUSBThread;
class moniterdata;

namespace Ui {
class QelementMoniter;
}

class QelementMoniter : public QWidget
{
    Q_OBJECT
public:
    explicit QelementMoniter(QWidget *parent = nullptr);
    // Stores the rows shown into their table.
    ~QelementMoniter() override;

    // The main window's link threads: their messages can end monitoring. Not owned.
    void setLinkThreads(QSerialPortThread *serial, QUSBThread *usb);

    // On: as the start button; off: as the stop button.
    void setMonitoring(bool on);
    bool isMonitoring() const { return monitoring; }
    // The monitor tick: values of the link into the rows (when monitoring).
    void updateIfMonitoring();
    // The monitor tick, after the canvas rebuilt the link's list: the rows' operands merged in.
    void refreshLinkVariables();
    // The rows shown go into g_monitorTables[currentTable].
    void saveCurrentTable();

    // The text of a row's value for its display type.
    static QString valueText(const stGraphIOElemVar &var, int displayType);

    QList<moniterdata *> rows;     // rows of the table shown, in line order
    QVector<stGraphIOElemVar> linkList; // working copy of a link's monitor list
    int editedRow = -1;
    int currentTable = -1;
    bool monitoring = false;
    QMenu *tableMenu = nullptr;
    QAction *addTableAction = nullptr;
    QAction *deleteTableAction = nullptr;
    QAction *deleteAllTablesAction = nullptr;
    Ui::QelementMoniter *ui = nullptr;

public slots:
    void on_AddElement_clicked();
    void on_DeleteElement_clicked();
    void on_DeleteAll_clicked();
    void on_StartMoniter_clicked();
    void on_StopMoniter_clicked();
    void on_tablename_editingFinished();
    void on_tableWidget_cellDoubleClicked(int row, int column);

    void on_currentrowchanged(int row);
    void show_contextmenu();
    void listwidgetadditemslot();
    void listwidgetdeleteitemslot();
    void listwidgetdeleteallslot();
    void onGetMessage(const QString &text);

    void setValueChanged(GRAPH_IOELEM_VAR operand);
    void cancelforce(GRAPH_IOELEM_VAR operand);
    void dataTypeChanged(int type);

    void onUpdateList();
    void DoubleClickTable(int row, int column);

public:
    // What closing the window does before it closes (not a form button).
    void on_Close_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addRow(moniterdata *row);
    void discardRows();
    void loadRows(const QList<MonitorVariable> &records);
    QList<MonitorVariable> currentRows() const;
    QVector<stGraphIOElemVar> rowVariables() const;
    void fetchValues();
    void fillTableRow(int index);
    // The data-type column as wide as its widest choice box (and its head).
    void fitTypeColumn();
    void addTableItem(const QString &name);
    void appendTableRows();
    void rebuildTable();
    void clearTableLines();
    void mergeIntoLinkList(const QVector<stGraphIOElemVar> &operands);
    void putIntoLinkList(const stGraphIOElemVar &operand);
    void warn(const QString &text);
};

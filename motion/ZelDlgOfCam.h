#pragma once
// Editor of a cam table: the counter, the turn-count register, the maximum target value, the
// mapping choice with its address, and the grid of cam rows (target value, the Y or M bit
// switched, set or reset) with a context menu to add, insert, delete and move rows. OK checks
// everything and only then stores it into the table; Cancel stores nothing.

#include <QDialog>

class QAction;
class QMenu;
class Ui_ZelDlgOfCam;
class ZelPulseTableDataOfCam;
struct stCamRow;

class ZelDlgOfCam : public QDialog
{
    Q_OBJECT
public:
    ZelDlgOfCam(ZelPulseTableDataOfCam* table, QWidget* parent);
    ~ZelDlgOfCam() override;

    QMenu* menu() const { return tableMenu; }

private slots:
    void on_btn_Help_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_btn_OK_clicked();
    void on_btn_Cancel_clicked();
    void on_tableWidget_customContextMenuRequested(const QPoint& pos);
    void on_tableAddItem_triggered();
    void on_tableDeleteItem_triggered();
    void on_tableMoveUp_triggered();
    void on_tableMoveDown_triggered();
    void on_tableInsertItem_triggered();

private:
    void loadFromTable();
    void createRowCells(const stCamRow& row, int r);
    void showRow(const stCamRow& row, int r);
    // The grid row r checked into row; false after the row is selected and its message shown.
    bool readRow(stCamRow& row, int r);
    void exchangeRows(int a, int b);
    void warn(const QString& text);

    Ui_ZelDlgOfCam* ui;
    ZelPulseTableDataOfCam* table;
    QMenu* tableMenu = nullptr;
    QAction* actAdd = nullptr;
    QAction* actInsert = nullptr;
    QAction* actDelete = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
};

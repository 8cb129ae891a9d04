#pragma once
// Editor of a TBL table: the data start register, the pulse and direction outputs, the mode and
// the segments in a six-column grid with a context menu (add, insert, delete, move up, move
// down; at most 50 rows by these operations). Nothing reaches the table before OK has checked
// every field.

#include <QDialog>

class QAction;
class QMenu;
class QTableWidget;
class Ui_ZelDlgOfPulseTBL;
class ZelPulseTableOfTBL;
struct stTblSegment;

class ZelDlgOfPulseTBL : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 50;

    ZelDlgOfPulseTBL(ZelPulseTableOfTBL* table, QWidget* parent);
    ~ZelDlgOfPulseTBL() override;

    void loadFromTable(ZelPulseTableOfTBL* table);
    // Fresh cells in an existing row: "0", "0", wait signal, "M0", "1", "M1".
    void initRow(int row);

private slots:
    void on_btn_OK_clicked();
    void on_btn_cancel_clicked();
    void on_TBL_table_customContextMenuRequested(const QPoint& pos);
    void on_tableAddItem_triggered();
    void on_tableInsertItem_triggered();
    void on_tableDeleteItem_triggered();
    void on_tableMoveUp_triggered();
    void on_tableMoveDown_triggered();

private:
    void createMenu();
    void warn(const QString& text);
    bool roomForRow();
    void exchangeRows(int a, int b);
    // Checks row into segment; on failure the row is selected, the warning shown and the named
    // cell reset.
    bool collectRow(int row, stTblSegment& segment);
    bool refuseRow(int row, const QString& text, int column, const QString& reset);

    Ui_ZelDlgOfPulseTBL* ui;
    ZelPulseTableOfTBL* m_table;
    QTableWidget* m_grid;
    QMenu* m_menu = nullptr;
};
